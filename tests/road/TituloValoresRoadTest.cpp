// The road of an advance's title in dollars as the buyer drives it: the order picked in the list, its
// advance's "Título" reopening the title, its exchange closing on "Documento", its payment history printed
// to the preview, its PIX modality row, a fine percentage typed that becomes the fine, then out without
// saving. Widgets only (see Road.h).
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QRegularExpression>

#include "platform/ui/controls/DbGrid.h"
#include "road/DemoSession.h"
#include "road/Road.h"
#include "road/RoadSteps.h"

namespace erp::test::road {
namespace {

TEST(TituloValoresRoad, TituloEmDolarComHistoricoImpressoEPix) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    // The demo's title in dollars, of an advance of a pending order.
    const double titulo =
        demo.scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM TORQA_FIN.TITULO_PAGAR"
                                   " WHERE ORIGEM = 'A' AND CODIGO_INDICE = 2"))
            .toDouble();
    ASSERT_GT(titulo, 0);
    db::Binds t;
    t.set(QStringLiteral("T"), titulo);
    const AdiantamentoDoTitulo adiantamento = adiantamentoDoTitulo(demo, titulo);
    const double valor =
        demo.scalar(
                QStringLiteral("SELECT VALOR FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                t)
            .toDouble();

    Road r;
    abreTituloDoAdiantamento(r, adiantamento);
    r.check(QStringLiteral("the exchange closing of a dollar title"), [](QWidget& w) {
        QWidget* p = Road::find(w, QStringLiteral("pnlFechamentoCambio"));
        return p && p->isVisible() ? QString() : QStringLiteral("the exchange-closing panel is hidden");
    });
    r.tab(QStringLiteral("Histórico Pagamento"));
    r.expectCell(QStringLiteral("DBGrid1"), 0, QStringLiteral("Moeda"), QStringLiteral("US$"));
    r.check(QStringLiteral("the foreign panel"), [](QWidget& w) {
        QWidget* p = Road::find(w, QStringLiteral("pMoedaEstrangeira"));
        return p && p->isVisible() ? QString() : QStringLiteral("the foreign-currency panel is hidden");
    });
    r.click(QStringLiteral("b_imprimir"));
    r.in(QStringLiteral("TF_Preview")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe")).tab(QStringLiteral("Modalidade Pagamento"));
    r.expectCell(QStringLiteral("DBGrid3"), 0, QStringLiteral("Modalidade"), QStringLiteral("45"));
    r.tab(QStringLiteral("Documento"));
    r.clickOn(QStringLiteral("DBEdit_PercMulta")).clear().type(QStringLiteral("2")).key(Qt::Key_Tab);
    r.check(QStringLiteral("the fine follows its percentage"), [valor](QWidget& w) {
        const QString multa = Road::shownText(w, QStringLiteral("DBEdit_Multa"));
        const QString esperado =
            QString::number(valor * 0.02, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        return multa.contains(esperado) ? QString() : QStringLiteral("the fine shows \"%1\"").arg(multa);
    });
    r.click(QStringLiteral("B_Sair"));
    r.answer(QStringLiteral("Deseja gravar"), QStringLiteral("Não"));
    // Only the title was touched: the order itself was not changed, so leaving it asks nothing.
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();
    // Nothing of the typed fine was stored.
    EXPECT_DOUBLE_EQ(
        demo.scalar(
                QStringLiteral(
                    "SELECT NVL(MULTA, 0) FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                t)
            .toDouble(),
        0);
}

// A national advance's title opened from its order: the open value is shown as the other amounts are, and
// the modality grid shows its titles whole.
TEST(TituloValoresRoad, ValorAbertoFormatadoETitulosDaGradeDeModalidades) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    const double titulo =
        demo.scalar(
                QStringLiteral("SELECT MIN(T.SEQUENCIAL_TITULO_PAGAR) FROM TORQA_FIN.TITULO_PAGAR T,"
                               " TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A WHERE T.ORIGEM = 'A' AND"
                               " T.CODIGO_INDICE = 1 AND T.VALOR >= 1000 AND"
                               " A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND EXISTS (SELECT 1"
                               " FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M WHERE"
                               " M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"))
            .toDouble();
    ASSERT_GT(titulo, 0);

    Road r;
    abreTituloDoAdiantamento(r, adiantamentoDoTitulo(demo, titulo));
    r.check(QStringLiteral("the amounts' format"), [](QWidget& w) {
        static const QRegularExpression valor(QStringLiteral(R"(^\d{1,3}(\.\d{3})+,\d{2}$)"));
        for (const char* nome : {"txtValorLiquido", "txtValorAberto"}) {
            const QString mostrado = Road::shownText(w, QString::fromLatin1(nome)).trimmed();
            if (!valor.match(mostrado).hasMatch())
                return QStringLiteral("%1 shows \"%2\"").arg(QString::fromLatin1(nome), mostrado);
        }
        return QString();
    });
    r.tab(QStringLiteral("Modalidade Pagamento"));
    r.check(QStringLiteral("whole titles"), [](QWidget& w) {
        auto* grade = qobject_cast<ui::DbGrid*>(Road::find(w, QStringLiteral("DBGrid3")));
        if (!grade) return QStringLiteral("no modality grid");
        QHeaderView* topo = grade->horizontalHeader();
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            if (grade->isColumnHidden(c)) continue;
            const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
            if (grade->columnWidth(c) < topo->fontMetrics().horizontalAdvance(titulo))
                return QStringLiteral("\"%1\" is cut").arg(titulo);
        }
        return QString();
    });
    r.click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();
}

} // namespace
} // namespace erp::test::road
