#include "road/RoadSteps.h"

#include "road/DemoSession.h"
#include "road/Road.h"

namespace erp::test::road {

double ordemPendente(DemoSession& demo) {
    return demo
        .scalar(QStringLiteral("SELECT MIN(C.ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ORDEM_COMPRA_GADO C"
                               " WHERE C.SITUACAO = 'PE' AND C.CODIGO_EMPRESA = 1 AND C.DATA_ABATE >="
                               " TRUNC(SYSDATE) AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.ACERTO A WHERE"
                               " A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)"))
        .toDouble();
}

void novoAdiantamentoPix(Road& r, double ordem, const QString& valor, const QString& telefone) {
    r.in(QStringLiteral("TF_OrdemCompra")).clickItem(QStringLiteral("DBPlanner2"), ordem);
    r.click(QStringLiteral("B_Altera"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).tab(QStringLiteral("Adiantamentos"));
    r.click(QStringLiteral("SpeedButton18"));
    r.in(QStringLiteral("TF_OrdemCompraAdiantamento"));
    r.clickOn(QStringLiteral("DBEdit1")).type(valor);
    r.key(Qt::Key_Tab).key(Qt::Key_Down); // COMPRA
    r.clickText(QStringLiteral("PIX")).clickText(QStringLiteral("Telefone"));
    r.clickOn(QStringLiteral("MemoChavePix")).type(telefone);
    r.click(QStringLiteral("B_Grava"));
    r.answer(QStringLiteral("Deseja incluir no cadastro de contas correntes?"), QStringLiteral("Sim"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
}

} // namespace erp::test::road
