// The advances' road as the buyer drives it: a pending order picked in the list, a new advance paid by PIX
// with a phone key typed with blanks and a letter (dropped as typed), saved, its receipt previewed and
// closed; then a payee account of the order with its bank picked by F3, saved. Widgets only (see Road.h).
#include <gtest/gtest.h>

#include "platform/ui/controls/DbGrid.h"
#include "road/DemoSession.h"
#include "road/Road.h"
#include "road/RoadSteps.h"

namespace erp::test::road {
namespace {

TEST(AdiantamentoRoad, PixGravadoComReciboEContaDoFavorecido) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    const double numero = ordemPendente(demo);
    ASSERT_GT(numero, 0);
    db::Binds n;
    n.set(QStringLiteral("N"), numero);

    Road r;
    novoAdiantamentoPix(r, numero, QStringLiteral("1500,50"), QStringLiteral("64 9x9910-0099"));
    r.check(QStringLiteral("the advance in the grid"), [](QWidget& w) {
        auto* g = Road::grid(w, QStringLiteral("DBGridAdiantamento"));
        const int c = g ? Road::columnOf(*g, QStringLiteral("Valor")) : -1;
        QStringList vistos;
        for (int i = 0; c >= 0 && i < g->model()->rowCount(); ++i)
            vistos << g->model()->index(i, c).data().toString();
        return vistos.contains(QStringLiteral("1.500,50"))
                   ? QString()
                   : QStringLiteral("its values: %1").arg(vistos.join(QStringLiteral(", ")));
    });
    r.click(QStringLiteral("SpeedButton8"));
    r.in(QStringLiteral("TF_Preview")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).tab(QStringLiteral("Contas Bancárias"));
    r.click(QStringLiteral("btn_NovoContaBancaria"));
    r.in(QStringLiteral("TF_OrdemCompraContaFavorecido")).clickText(QStringLiteral("Pessoa Física"));
    r.clickOn(QStringLiteral("DBEdit3")).key(Qt::Key_F3).search({});
    r.clickOn(QStringLiteral("DBEdit4")).type(QStringLiteral("4521"));
    r.clickOn(QStringLiteral("DBEdit8")).type(QStringLiteral("7"));
    r.clickOn(QStringLiteral("DBEdit5")).type(QStringLiteral("88123"));
    r.clickOn(QStringLiteral("DBEdit9")).type(QStringLiteral("4"));
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    // The advance and the account are stored on their own: the order itself was not changed, so leaving
    // asks nothing.
    r.click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();

    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE"
                                         " ID_ORDEM_COMPRA_GADO = :N AND CHAVE_PIX IS NOT NULL"),
                          n)
                  .toInt(),
              1);
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT CHAVE_PIX FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE"
                                         " ID_ORDEM_COMPRA_GADO = :N"),
                          n)
                  .toString()
                  .toStdString(),
              "+5564999100099");
    EXPECT_NEAR(demo.scalar(QStringLiteral("SELECT VALOR FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE"
                                           " ID_ORDEM_COMPRA_GADO = :N AND CHAVE_PIX IS NOT NULL"),
                            n)
                    .toDouble(),
                1500.50, 0.001);
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT TIPO FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE"
                                         " ID_ORDEM_COMPRA_GADO = :N AND CHAVE_PIX IS NOT NULL"),
                          n)
                  .toString()
                  .toStdString(),
              "COMPRA");
    EXPECT_EQ(
        demo.scalar(QStringLiteral("SELECT C.AGENCIA || '-' || C.DIGITO_AGENCIA || '/' || C.CONTA || '-'"
                                   " || C.DIGITO_CONTA FROM TORQA_PEC.ACERTO_CONTA_BANCARIA A JOIN"
                                   " TORQA_FIN.CONTA_CORRENTE_ENTIDADE C ON"
                                   " C.ID_CONTA_CORRENTE_ENTIDADE = A.ID_CONTA_CORRENTE_ENTIDADE"
                                   " WHERE A.ID_ORDEM_COMPRA_GADO = :N"),
                    n)
            .toString()
            .toStdString(),
        "4521-7/88123-4");
    // The PIX key answered into the owner's registered accounts.
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE WHERE"
                                         " CHAVE_PIX = '+5564999100099'"))
                  .toInt(),
              1);
}

} // namespace
} // namespace erp::test::road
