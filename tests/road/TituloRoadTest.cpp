// The title of an advance as the buyer drives it: a pending order picked in the planner, a new advance paid
// by PIX saved on the advances page, "Título" clicked on it, a remark typed into the new title and the
// title saved; then "Título" again reopens the stored title for alteration with the remark, and it is left
// unchanged. Widgets only (see Road.h).
#include <gtest/gtest.h>

#include "platform/ui/controls/DbGrid.h"
#include "road/DemoSession.h"
#include "road/Road.h"
#include "road/RoadSteps.h"

namespace erp::test::road {
namespace {

TEST(TituloRoad, TituloDoAdiantamentoGravadoEReaberto) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    const double ordem = ordemPendente(demo);
    ASSERT_GT(ordem, 0);
    const QString observacao = QStringLiteral("Adiantamento combinado na compra.");

    Road r;
    // An advance of 2.345,60 paid by PIX, saved: the grid's current row.
    novoAdiantamentoPix(r, ordem, QStringLiteral("2345,60"), QStringLiteral("64 99910-0098"));
    r.click(QStringLiteral("SpeedButton7"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe"));
    r.clickOn(QStringLiteral("DBMemo_Observacao")).type(observacao);
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    r.check(QStringLiteral("the advance shows its title's key"), [&](QWidget& w) {
        auto* g = Road::grid(w, QStringLiteral("DBGridAdiantamento"));
        const int c = g ? Road::columnOf(*g, QStringLiteral("Chave")) : -1;
        if (c < 0) return QStringLiteral("no column Chave");
        const QString chave = g->model()->index(g->currentIndex().row(), c).data().toString();
        return chave.isEmpty() ? QStringLiteral("the advance's row has no key") : QString();
    });
    // Reopened: the stored title in the detail, with what was typed.
    r.click(QStringLiteral("SpeedButton7"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe"));
    r.expectText(QStringLiteral("DBMemo_Observacao"), observacao);
    r.click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    // The advance and its title are stored on their own: the order itself was not changed, so leaving
    // asks nothing.
    r.click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();

    db::Binds b;
    b.set(QStringLiteral("O"), ordem);
    const QVariant adiantamento = demo.scalar(QStringLiteral("SELECT ID_ADIANTAMENTO_COMPRA_GADO FROM"
                                                             " TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE"
                                                             " ID_ORDEM_COMPRA_GADO = :O AND VALOR = 2345.6"),
                                              b);
    ASSERT_FALSE(adiantamento.isNull());
    b.set(QStringLiteral("A"), adiantamento);
    const QVariant titulo = demo.scalar(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM"
                                                       " TORQA_PEC.ADIANTAMENTO_COMPRA_GADO"
                                                       " WHERE ID_ADIANTAMENTO_COMPRA_GADO = :A"),
                                        b);
    ASSERT_FALSE(titulo.isNull());
    db::Binds t;
    t.set(QStringLiteral("T"), titulo);
    t.set(QStringLiteral("A"), adiantamento);
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT T.OBSERVACAO FROM TORQA_FIN.TITULO_PAGAR T"
                                         " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T"),
                          t)
                  .toString(),
              observacao);
    // The title carries the advance's value, payment date and origin; one title for the advance.
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR T,"
                                         " TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A"
                                         " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T"
                                         " AND A.ID_ADIANTAMENTO_COMPRA_GADO = :A AND T.ORIGEM = 'A'"
                                         " AND T.VALOR = A.VALOR AND T.DATA_VENCIMENTO = A.DATA_PAGAMENTO"),
                          t)
                  .toInt(),
              1);
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR T"
                                         " WHERE T.OBSERVACAO = 'Adiantamento combinado na compra.'"))
                  .toInt(),
              1);
}

} // namespace
} // namespace erp::test::road
