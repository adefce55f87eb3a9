// The finance clerk's road to the settlement report. He may only view orders: the list taken back to a
// settled order's slaughter day by a typed base date, the order opened from the planner, its "Acerto"
// page, "Imprimir Acerto", a typed advance, the preview closed, then the settlement queued by e-mail with
// the romaneio. Widgets only (see Road.h).
#include <gtest/gtest.h>

#include "road/DemoSession.h"
#include "road/Road.h"

namespace erp::test::road {
namespace {

TEST(AcertoRelatorioRoad, VisualizaEEnviaOAcertoComORomaneio) {
    DemoSession demo(QStringLiteral("FINANCEIRO"));
    // The latest settled order of company 1's first line; it lies before the list's first day.
    const double numero =
        demo.scalar(QStringLiteral(
                        "SELECT MAX(O.ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ORDEM_COMPRA_GADO O,"
                        " TORQA_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND"
                        " NVL(A.CANCELADO, 0) = 0 AND O.CODIGO_EMPRESA = 1 AND O.ID_LINHA_PRODUCAO = 1 AND"
                        " O.DATA_ABATE = (SELECT MAX(O2.DATA_ABATE) FROM TORQA_PEC.ORDEM_COMPRA_GADO O2,"
                        " TORQA_PEC.ACERTO A2 WHERE A2.ID_ORDEM_COMPRA_GADO = O2.ID_ORDEM_COMPRA_GADO AND"
                        " O2.CODIGO_EMPRESA = 1 AND O2.ID_LINHA_PRODUCAO = 1)"))
            .toDouble();
    ASSERT_GT(numero, 0);
    db::Binds n;
    n.set(QStringLiteral("N"), numero);

    // The day it was slaughtered, as the user types it into the list's base date.
    const QString abate =
        demo.scalar(QStringLiteral("SELECT TO_CHAR(DATA_ABATE, 'DD/MM/YYYY') FROM"
                                   " TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :N"),
                    n)
            .toString();
    ASSERT_EQ(abate.size(), 10);
    Road r;
    r.in(QStringLiteral("TF_OrdemCompra")).clickOn(QStringLiteral("cxDatePeriodo"));
    r.type(abate);
    r.click(QStringLiteral("B_Localiza"));
    r.check(QStringLiteral("base date"), [abate](QWidget& w) {
        const QString t = Road::shownText(w, QStringLiteral("cxDatePeriodo"));
        return t == abate ? QString() : QStringLiteral("shows ") + t;
    });
    r.clickItem(QStringLiteral("DBPlanner2"), numero);
    r.click(QStringLiteral("B_Altera"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    r.expectText(QStringLiteral("DBText5"), QString::number(qint64(numero)));
    r.tab(QStringLiteral("Lotes Abate")).tab(QStringLiteral("Acerto"));
    r.click(QStringLiteral("SpeedButton5"));
    r.in(QStringLiteral("TF_Print_Form5"));
    r.clickOn(QStringLiteral("edtValorAdiantamento")).clear().type(QStringLiteral("1500"));
    r.click(QStringLiteral("B_Visualiza"));
    r.in(QStringLiteral("TF_Preview")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_Print_Form5")).click(QStringLiteral("chkRomaneioDoAbate"));
    r.click(QStringLiteral("B_Envia"));
    r.answer(QStringLiteral("Deseja enviar o acerto para o email do Pecuarista?"), QStringLiteral("Sim"));
    r.in(QStringLiteral("TF_Print_Form5")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();

    // One e-mail to the producer, queued in the clerk's name, with the settlement and the romaneio.
    const double notificacao =
        demo.scalar(QStringLiteral("SELECT MAX(ID_NOTIFICACAO) FROM TORQA.NOTIFICACAO WHERE ENVIADO = 0 AND"
                                   " TIPO = 'E' AND ID_PROCESSO_NOTIFICACAO = 8 AND DESTINATARIO LIKE '%@%'"
                                   " AND USUARIO_CRIACAO = 'FINANCEIRO'"))
            .toDouble();
    ASSERT_GT(notificacao, 0);
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA.NOTIFICACAO")).toInt(), 1);
    db::Binds id;
    id.set(QStringLiteral("ID"), notificacao);
    id.set(QStringLiteral("N"), numero);
    const QByteArray acerto =
        demo.scalar(QStringLiteral("SELECT ANEXO FROM TORQA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = :ID AND"
                                   " NOME_ARQUIVO = 'ACERTO_OC' || :N || '.PDF'"),
                    id)
            .toByteArray();
    EXPECT_TRUE(acerto.startsWith("%PDF")) << acerto.left(16).toStdString();
    EXPECT_GE(
        demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO ="
                                   " :ID AND NOME_ARQUIVO LIKE 'ROMANEIO_DE_ABATE_ACERTO_OC' || :N || '%'"),
                    id)
            .toInt(),
        1);
}

} // namespace
} // namespace erp::test::road
