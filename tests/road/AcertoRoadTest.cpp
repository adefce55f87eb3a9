// The settlement's road in the demo: the supervisor opens the contract order whose settlement is still
// open, looks at its contract price with the producer's price lock on "Preço Contratual", opens "Acerto",
// the settlement and splits its net value into one instalment typed in the instalment editor; the order is
// left without a question, since the user changed nothing of it. Widgets only (see Road.h).
#include <gtest/gtest.h>

#include "platform/core/Format.h"
#include "platform/ui/controls/DbGrid.h"
#include "road/DemoSession.h"
#include "road/Road.h"

namespace erp::test::road {
namespace {

// What a grid's column shows on every row, joined.
QString coluna(QWidget& w, const QString& grade, const QString& titulo) {
    auto* g = Road::grid(w, grade);
    const int c = g ? Road::columnOf(*g, titulo) : -1;
    if (c < 0) return QStringLiteral("(no column %1 in %2)").arg(titulo, grade);
    QStringList vistos;
    for (int i = 0; i < g->model()->rowCount(); ++i)
        vistos << g->model()->index(i, c).data().toString();
    return vistos.join(QLatin1Char('|'));
}

Road& espera(Road& r, const QString& grade, const QString& titulo, const QString& esperado) {
    return r.check(grade + QLatin1Char(' ') + titulo, [=](QWidget& w) {
        const QString visto = coluna(w, grade, titulo);
        return visto == esperado ? QString()
                                 : QStringLiteral("shows \"%1\", not \"%2\"").arg(visto, esperado);
    });
}

TEST(AcertoRoad, PrecoContratualComHedgeEParcelaDoAcertoGravada) {
    DemoSession demo(QStringLiteral("SUPERVISOR"));
    const double numero =
        demo.scalar(QStringLiteral("SELECT MIN(A.ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ACERTO A,"
                                   " TORQA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO ="
                                   " A.ID_ORDEM_COMPRA_GADO AND A.ENCERRADO = 0 AND O.ID_CONTRATO_MP > 0"))
            .toDouble();
    ASSERT_GT(numero, 0);
    db::Binds n;
    n.set(QStringLiteral("N"), numero);
    const double liquido =
        demo.scalar(
                QStringLiteral("SELECT VALOR_LIQUIDO FROM TORQA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :N"),
                n)
            .toDouble();
    const QString valor = core::FormatFloat(QStringLiteral("##,###,##0.00"), liquido);

    Road r;
    r.in(QStringLiteral("TF_OrdemCompra"));
    r.clickItem(QStringLiteral("DBPlanner2"), numero);
    r.click(QStringLiteral("B_Altera"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).tab(QStringLiteral("Lotes Abate"));
    r.tab(QStringLiteral("Preço Contratual"));
    // The producer's price lock prices part of the order.
    espera(r, QStringLiteral("cxGridHedge"), QStringLiteral("Código"), QStringLiteral("HDG-2026-02"));
    espera(r, QStringLiteral("cxGridHedge"), QStringLiteral("Valor@"), QStringLiteral("323,50"));
    r.expectText(QStringLiteral("DBEditMediaHedge"), QStringLiteral("323,50"));
    r.expectText(QStringLiteral("btnLiberarAcerto"), QStringLiteral("Liberar Acerto"));

    r.tab(QStringLiteral("Acerto")).click(QStringLiteral("btnAcerto"));
    r.in(QStringLiteral("TF_Acerto")).clickCell(QStringLiteral("DBGrid1"), 0, QStringLiteral("Data"));
    r.click(QStringLiteral("B_Altera"));
    r.in(QStringLiteral("TF_AcertoDetalhe"));
    espera(r, QStringLiteral("DBGrid2"), QStringLiteral("Valor"), {});
    r.click(QStringLiteral("SpeedButton1"));
    r.in(QStringLiteral("TF_AcertoDetalheItem"));
    // Cash: due today, the cash commitment; the species picked in its list; the whole net value.
    r.clickOn(QStringLiteral("DBEdit1")).type(QStringLiteral("1")).key(Qt::Key_Tab);
    r.key(Qt::Key_Down).key(Qt::Key_Tab);
    r.clickOn(QStringLiteral("DBEdit3")).type(QStringLiteral("100")).key(Qt::Key_Tab);
    // The value, where the focus now is, as it is edited.
    r.expectText(QStringLiteral("DBEdit4"), core::FloatToStr(core::RoundHalfEven(liquido, 2)));
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_AcertoDetalhe"));
    espera(r, QStringLiteral("DBGrid2"), QStringLiteral("Valor"), valor);
    r.click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_Acerto")).click(QStringLiteral("B_Sair"));
    // Nothing about the order itself: its carcass rows' net weights agree with their weights.
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();

    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) || ' ' || MAX(F.CODIGO_FORMA_PAGAMENTO) || ' ' ||"
                                         " MAX(F.CODIGO_EMPENHO) || ' ' || MAX(F.SITUACAO_PAGAMENTO) FROM"
                                         " TORQA_PEC.ACERTO_FORMA_PAGAMENTO F, TORQA_PEC.ACERTO A WHERE"
                                         " F.ID_ACERTO = A.ID_ACERTO AND A.ID_ORDEM_COMPRA_GADO = :N"),
                          n)
                  .toString()
                  .toStdString(),
              "1 1 4105 C");
    EXPECT_NEAR(demo.scalar(QStringLiteral("SELECT SUM(F.VALOR) FROM TORQA_PEC.ACERTO_FORMA_PAGAMENTO F,"
                                           " TORQA_PEC.ACERTO A WHERE F.ID_ACERTO = A.ID_ACERTO AND"
                                           " A.ID_ORDEM_COMPRA_GADO = :N"),
                            n)
                    .toDouble(),
                liquido, 0.005);
}

} // namespace
} // namespace erp::test::road
