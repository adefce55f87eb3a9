/*
 * Look-ups here query the demo database at once, while the step builders queue clicks and keys on
 * a Road, which acts on them when it runs. A look-up's result tells a builder where to click: an
 * order's key picks the planner item, and a row is the number of rows sorting before it, which
 * suits the 0-based rows of clickCell. Builders chain, each leaving the road on the window the
 * next steps need.
 */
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
    // Both keys go to whatever has the focus, so they must follow the typing in DBEdit1: Tab
    // leaves it and Down picks in the next control.
    r.key(Qt::Key_Tab).key(Qt::Key_Down); // COMPRA
    r.clickText(QStringLiteral("PIX")).clickText(QStringLiteral("Telefone"));
    r.clickOn(QStringLiteral("MemoChavePix")).type(telefone);
    r.click(QStringLiteral("B_Grava"));
    // This answer has to be queued, since a message box that no step expects fails the road.
    r.answer(QStringLiteral("Deseja incluir no cadastro de contas correntes?"), QStringLiteral("Sim"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
}

AdiantamentoDoTitulo adiantamentoDoTitulo(DemoSession& demo, double titulo) {
    db::Binds t;
    t.set(QStringLiteral("T"), titulo);
    AdiantamentoDoTitulo a;
    a.ordem = demo.scalar(QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO"
                                         " WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                          t)
                  .toDouble();
    // Counts the order's advances with an earlier payment date or, on the same date, a smaller ID:
    // the third one gets 2. A title without an advance also gets 0, so ordem being 0 is what tells
    // it apart.
    a.linha = demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A,"
                                         " TORQA_PEC.ADIANTAMENTO_COMPRA_GADO B"
                                         " WHERE B.SEQUENCIAL_TITULO_PAGAR = :T"
                                         " AND A.ID_ORDEM_COMPRA_GADO = B.ID_ORDEM_COMPRA_GADO"
                                         " AND (A.DATA_PAGAMENTO < B.DATA_PAGAMENTO OR"
                                         " (A.DATA_PAGAMENTO = B.DATA_PAGAMENTO AND"
                                         " A.ID_ADIANTAMENTO_COMPRA_GADO < B.ID_ADIANTAMENTO_COMPRA_GADO))"),
                          t)
                  .toInt();
    return a;
}

void abreTituloDoAdiantamento(Road& r, const AdiantamentoDoTitulo& adiantamento) {
    r.in(QStringLiteral("TF_OrdemCompra")).clickItem(QStringLiteral("DBPlanner2"), adiantamento.ordem);
    r.click(QStringLiteral("B_Altera"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).tab(QStringLiteral("Adiantamentos"));
    r.clickCell(QStringLiteral("DBGridAdiantamento"), adiantamento.linha, QStringLiteral("Valor"));
    r.click(QStringLiteral("SpeedButton7"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe"));
}

ModalidadeDoTitulo modalidadeDoBanco(DemoSession& demo, int banco) {
    db::Binds b;
    b.set(QStringLiteral("B"), banco);
    ModalidadeDoTitulo m;
    m.titulo = demo.scalar(QStringLiteral(
                               "SELECT MIN(M.SEQUENCIAL_TITULO_PAGAR) FROM"
                               " TORQA_FIN.TITULO_PAGAR_MODALIDADE M, TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A"
                               " WHERE M.CODIGO_BANCO_MODALIDADE = :B"
                               " AND A.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"),
                           b)
                   .toDouble();
    // No title for this bank: titulo stays 0 and linha -1, which clickCell would take as the
    // current row, so test titulo before opening anything.
    if (m.titulo <= 0) return m;
    m.adiantamento = adiantamentoDoTitulo(demo, m.titulo);
    b.set(QStringLiteral("T"), m.titulo);
    // Rows of the title with an ID below the bank's first one: with IDs 10, 11 and 12, where 12 is
    // the bank's first, this gives 2. It holds while the grid lists by ID.
    m.linha =
        demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M WHERE"
                                   " M.SEQUENCIAL_TITULO_PAGAR = :T AND M.ID_TITULO_PAGAR_MODALIDADE <"
                                   " (SELECT MIN(ID_TITULO_PAGAR_MODALIDADE) FROM"
                                   " TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :T"
                                   " AND CODIGO_BANCO_MODALIDADE = :B)"),
                    b)
            .toInt();
    return m;
}

void abreModalidade(Road& r, const ModalidadeDoTitulo& modalidade) {
    abreTituloDoAdiantamento(r, modalidade.adiantamento);
    r.tab(QStringLiteral("Modalidade Pagamento"));
    r.clickCell(QStringLiteral("DBGrid3"), modalidade.linha, QStringLiteral("Modalidade"));
    r.click(QStringLiteral("SpeedButton2"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
}

} // namespace erp::test::road
