// The order list's state actions on a temporary database: close, cancel and approve with their undo, their
// checks and messages, the price justification, automatic approval and the approval history.
#include "purchase_orders/dialogs/U_JustificativasOrdemCompra.h"
#include "purchase_orders/states/OrdemCompraEstadosFixture.h"

#include <QPlainTextEdit>

#include "platform/ui/controls/DbMemo.h"

namespace erp::test {
namespace {

namespace msg = purchase_orders::msg;
using ui::DialogResult;

// Clicks the state buttons of the order list and compares the order's columns, the list's row, the
// approval history, the webhook calls and the dialog texts with what the action should leave. One
// button serves an action and its undo, and the state of the current row decides which of them
// runs. The tests seed parameters and orders first, open the list on an order, queue the answers
// and then click. Where parameters or orders change between cases, the list is deleted and opened
// again. The erros list is checked at the end to catch errors that reached the user without
// failing the action itself.
class EstadosLista : public OrdemCompraEstadosFixture {};

TEST_F(EstadosLista, FecharEDesfazerOFechamento) {
    ordemPronta(5);
    permissao(1);
    TF_OrdemCompra& l = lista(5);
    EXPECT_TRUE(l.SpeedButton1->isEnabled());
    // TESTE holds the approval right here, so the button is off because of the pending state
    // alone.
    EXPECT_FALSE(l.SpeedButton4->isEnabled());

    dialogos->answer(DialogResult::Yes);
    l.SpeedButton1->click();
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaFechar});
    EXPECT_EQ(situacao(5), "FE");
    EXPECT_EQ(coluna("USUARIO_FECHAMENTO", 5).toString(), "TESTE");
    // The closing date is compared as a day number without a time of day, which is why it can
    // equal today exactly.
    EXPECT_DOUBLE_EQ(coluna("DATA_FECHAMENTO", 5).toDouble(), dia(hoje));
    // The row is read next to the column because the list must show the new state without being
    // opened again.
    EXPECT_EQ(linha(l, "Situação"), "FE");
    EXPECT_EQ(linha(l, "Número Ordem Compra"), "5") << "the list stays on the order";
    EXPECT_TRUE(l.SpeedButton1->isEnabled());
    EXPECT_EQ(l.SpeedButton1->toolTip(), QStringLiteral("Desfazer fechamento"));
    EXPECT_TRUE(l.SpeedButton4->isEnabled()) << "a closed order can be approved by who holds the right";
    // A closed order cannot be cancelled directly; the closing has to be undone first.
    EXPECT_FALSE(l.SpeedButton2->isEnabled());
    EXPECT_TRUE(historico(5).isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();

    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    // The same button now undoes the closing, as the row stands at FE. Only one answer is queued,
    // matching the single question.
    l.SpeedButton1->click();
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaDesfazerFechar});
    EXPECT_EQ(situacao(5), "PE");
    EXPECT_TRUE(coluna("DATA_FECHAMENTO", 5).isNull());
    EXPECT_EQ(linha(l, "Situação"), "PE");
    EXPECT_EQ(l.SpeedButton1->toolTip(), QStringLiteral("Fecha Ordem Compra"));

    // Answering No changes nothing.
    dialogos->clear();
    dialogos->answer(DialogResult::No);
    l.SpeedButton1->click();
    EXPECT_EQ(situacao(5), "PE");
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// The closing stores the approval attachment of a company that approves its orders, once per order, and the
// producer's acceptance PDF of a futures deal.
TEST_F(EstadosLista, FechamentoGuardaAnexoDeAprovacaoEPdfDoAceite) {
    // Turns on the producer's acceptance, which together with the futures flag on order 5 calls
    // for the second PDF.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACEITE_NEGOCIACAO_FUTURA = 1 "
                              "WHERE CODIGO_EMPRESA IN (1, 2)"));
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"), 1));
    pagamento(50, 5, 100);
    // The printed order lists the items: one item makes it.
    auto item = [this](int ordem) {
        // The order number is also used as the item's own key, which keeps the items of orders 5
        // and 6 apart.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
                           " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA)"
                           " VALUES (%1, %1, 2, 10, 16, 300)")
                .arg(ordem));
    };
    item(5);
    // Reads the attachments stored for one order; in the rows returned, column 0 is the key, 1 the
    // name and 2 the content.
    auto anexos = [this](int ordem) {
        db::ResultSet rs;
        banco.session().execute(
            QStringLiteral("SELECT ID_WORKFLOW_ANEXO, NOME_ANEXO, ANEXO FROM TORQA_GER.WORKFLOW_ANEXO"
                           " WHERE ID_TABELA_BASE = 8 AND CHAVE = %1")
                .arg(ordem),
            {}, &rs);
        return rs.rows;
    };
    TF_OrdemCompra& l = lista(5);
    dialogos->answer(DialogResult::Yes);
    l.SpeedButton1->click();
    ASSERT_EQ(situacao(5), "FE");
    auto linhas = anexos(5);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][1].toString(), "OC_MATERIA_PRIMA5");
    EXPECT_TRUE(linhas[0][2].toByteArray().startsWith("%PDF"));
    // The key is kept to tell a replaced attachment from one left untouched, since name and count
    // would look the same.
    const QVariant primeiro = linhas[0][0];
    EXPECT_TRUE(coluna("PDF_ACEITE_NEGOCIACAO_M_FUTURO", 5).toByteArray().startsWith("%PDF"));

    // Closed again after an undo: the attachment is replaced, not added.
    for (int i = 0; i < 2; ++i) {
        // The first pass undoes the closing and the second closes again, so the order ends at FE
        // with its attachment made a second time.
        dialogos->answer(DialogResult::Yes);
        l.SpeedButton1->click();
    }
    ASSERT_EQ(situacao(5), "FE");
    linhas = anexos(5);
    ASSERT_EQ(linhas.size(), 1u);
    // One row with a different key means that the old attachment was removed and a new one
    // inserted.
    EXPECT_NE(linhas[0][0], primeiro);
    EXPECT_TRUE(linhas[0][2].toByteArray().startsWith("%PDF"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();

    // A company that does not approve its orders stores no attachment; an order that is no futures deal
    // gets no acceptance PDF.
    banco.exec(QStringLiteral(
        "UPDATE TORQA_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 0 WHERE CODIGO_EMPRESA = 1"));
    // Order 6 is a plain order without the futures flag. The acceptance parameter is still on, so
    // the missing PDF comes from the order and the missing attachment from the company's setting.
    insereOrdem(6, hoje);
    pagamento(60, 6, 100);
    item(6);
    // Deleting the list ends the life of l; from here on l2 has to be used.
    delete F_OrdemCompra.data();
    TF_OrdemCompra& l2 = lista(6);
    dialogos->answer(DialogResult::Yes);
    l2.SpeedButton1->click();
    EXPECT_EQ(situacao(6), "FE");
    EXPECT_TRUE(anexos(6).empty());
    EXPECT_TRUE(coluna("PDF_ACEITE_NEGOCIACAO_M_FUTURO", 6).isNull());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// Every check refuses with its message before anything is written.
TEST_F(EstadosLista, ChecagensDoFechamento) {
    // respostas is the number of Yes answers to queue: 0 where the refusal comes before the
    // confirmation, 1 where it comes after it.
    struct Caso {
        const char* nome;
        std::vector<double> porcentagens;
        bool monitoramentoObrigatorio;
        int respostas; // confirmations the case reaches
        QString mensagem;
    };
    // A sum below 100 is refused before the question: 60 + 39.5 gives 99,5 % in the message, and
    // 60 + 39.99 shows that 99,99 % is not rounded up to 100. A sum above it, 60 + 40.01, is
    // refused after the question. The last case has exactly 100 % and lacks just the monitoring
    // number.
    const Caso casos[] = {
        {"sem formas de pagamento", {}, false, 0, msg::percentualFechamento(0)},
        {"99,5 %",
         {60, 39.5},
         false,
         0,
         QStringLiteral(
             "Somente é permitido fazer o fechamento da ordem de compra caso o percentual de pagamento "
             "seja igual a 100%! \rPercentual informado na Ordem de Compra: 99,5%!")},
        {"99,99 %", {60, 39.99}, false, 0, msg::percentualFechamento(99.99)},
        {"100,01 %", {60, 40.01}, false, 1, msg::PercentualAcima},
        {"sem número de monitoramento", {100}, true, 1, msg::NumeroMonitoramento},
    };
    int id = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Orders run from 11 to 15 and their payment forms start at ten times that number, such as
        // 110 and 111, so the keys of different cases do not meet.
        ++id;
        insereOrdem(id, hoje);
        int forma = id * 10;
        for (double p : c.porcentagens)
            pagamento(forma++, id, p);
        // The parameter is written in all cases, not just when it is on, so that no case depends
        // on the one before.
        banco.exec(
            QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET OBRIGAT_NUMERO_MONITORAMENTO ="
                           " %1 WHERE CODIGO_EMPRESA = 1")
                .arg(c.monitoramentoObrigatorio ? 1 : 0));
        TF_OrdemCompra& l = lista(id);
        dialogos->clear();
        for (int i = 0; i < c.respostas; ++i)
            dialogos->answer(DialogResult::Yes);
        l.SpeedButton1->click();
        ASSERT_FALSE(dialogos->texts().isEmpty());
        // The last text is compared because cases with a confirmation have that question in front
        // of the refusal.
        EXPECT_EQ(dialogos->texts().last(), c.mensagem);
        EXPECT_EQ(situacao(id), "PE");
        EXPECT_EQ(linha(l, "Situação"), "PE");
        delete F_OrdemCompra.data();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// The instalment's value is measured against the cash of its due date. Instalment 50 asks for 600
// and fits; instalment 51 asks for 1500.5 and exceeds the day's 1234.5.
TEST_F(EstadosLista, CaixaDaAlcadaPorParcela) {
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1 WHERE CODIGO_EMPRESA = 1"));
    insereOrdem(5, hoje);
    pagamentoA30Dias(50, 5, 60)
        .com(QStringLiteral("VALOR_PARCELA"), 600)
        .com(QStringLiteral("CAIXA_DISPONIVEL"), 600)
        .grava(banco);
    // The 400 stored on the instalment differs from the day's 1234.5 on purpose: the expected
    // message quotes 1.234,50, the figure of the daily allowance row.
    pagamentoA30Dias(51, 5, 40)
        .com(QStringLiteral("VALOR_PARCELA"), 1500.5)
        .com(QStringLiteral("CAIXA_DISPONIVEL"), 400)
        .grava(banco);
    db::Binds b;
    b.set(QStringLiteral("DATA"), dia(hoje.addDays(30)));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.ALCADA_COMPRA_DIARIA (ID_ALCADA_COMPRA_DIARIA, CODIGO_EMPRESA,"
                       " DATA, CAIXA_DISPONIVEL) VALUES (1, 1, :DATA, 1234.5)"),
        b);
    TF_OrdemCompra& l = lista(5);
    // No answer is queued because the refusal comes before the confirmation, so the message is the
    // single text recorded.
    l.SpeedButton1->click();
    EXPECT_EQ(
        dialogos->texts(),
        QStringList{QStringLiteral("Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" "
                                   "com vencimento ") +
                    hoje.addDays(30).toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral(" excedeu o \"Caixa Disponível\" para esta data na empresa 1!\rValor "
                                   "Parcela: 1.500,50, Caixa Disponível: 1.234,50")});
    EXPECT_EQ(situacao(5), "PE");

    // Without the allowance the same instalment passes.
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0 WHERE CODIGO_EMPRESA = 1"));
    // The list is opened again after the parameter change, so the second closing starts from the
    // new setting.
    delete F_OrdemCompra.data();
    TF_OrdemCompra& l2 = lista(5);
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    l2.SpeedButton1->click();
    EXPECT_EQ(situacao(5), "FE");
}

TEST_F(EstadosLista, PlanejamentoFinalizadoImpedeDesfazer) {
    ordemPronta(5, QStringLiteral("FE"));
    // This transport row for order 5 is what blocks the undo. The refusal comes before the
    // question, so no answer is queued.
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.TRANSPORTE_ANIMAL VALUES (1, 5, 46000)"));
    TF_OrdemCompra& l = lista(5);
    l.SpeedButton1->click();
    EXPECT_EQ(dialogos->texts(), QStringList{msg::PlanejamentoFinalizado});
    EXPECT_EQ(situacao(5), "FE");
}

TEST_F(EstadosLista, DesfazerFechamentoDeNegocioFuturoVoltaAceiteParaPendente) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACEITE_NEGOCIACAO_FUTURA = 1 "
                              "WHERE CODIGO_EMPRESA = 1"));
    // The order starts closed with situation R, an answer and a justification already filled in,
    // so that the undo has something to clear.
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("FE"))
                    .com(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"), 1)
                    .com(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"), QStringLiteral("R"))
                    .com(QStringLiteral("RESPOSTA_NEGOCIACAO_M_FUTURO"), 46000.5)
                    .com(QStringLiteral("JUSTIFICA_RECUSA_NEGOCIACAO"), QStringLiteral("Preço baixo")));
    pagamento(50, 5, 100);
    TF_OrdemCompra& l = lista(5);
    dialogos->answer(DialogResult::Yes);
    l.SpeedButton1->click();
    EXPECT_EQ(situacao(5), "PE");
    // Undoing the closing puts the negotiation back to P and empties the earlier answer with its
    // justification. The next closing then does not inherit them.
    EXPECT_EQ(coluna("SITUACAO_NEGOCIACAO_M_FUTURO", 5).toString(), "P");
    EXPECT_TRUE(coluna("RESPOSTA_NEGOCIACAO_M_FUTURO", 5).isNull());
    EXPECT_TRUE(coluna("JUSTIFICA_RECUSA_NEGOCIACAO", 5).isNull());
    EXPECT_EQ(linha(l, "DESCR_SIT_NEGOCIACAO_M_FUTURO"), "Pendente");
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// Prices above the table: the closing needs a reason; without one (empty, or the dialog cancelled) it is
// undone, with one it stays closed and keeps the reason.
TEST_F(EstadosLista, JustificativaDePrecoAcimaDaTabela) {
    // confirma chooses the button that leaves the dialog: B_Sair keeps the text, B_Cancelar drops
    // it.
    struct Caso {
        const char* nome;
        QString texto;
        bool confirma;
        const char* situacao;
    };
    // Three blanks count as no reason even when confirmed, and a real text is worth nothing when
    // the dialog is cancelled. Only the confirmed text leaves the order at FE.
    const Caso casos[] = {
        {"vazia", QStringLiteral("   "), true, "PE"},
        {"cancelada", QStringLiteral("Mercado aquecido"), false, "PE"},
        {"informada", QStringLiteral("Mercado aquecido"), true, "FE"},
    };
    int id = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        ordemPronta(id);
        // The item in situation AM is what makes the closing ask for a reason; the price tables
        // are not filled in this test.
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
                                  " ID_ORDEM_COMPRA_GADO, SITUACAO) VALUES (%1, %1, 'AM')")
                       .arg(id));
        TF_OrdemCompra& l = lista(id);
        dialogos->clear();
        dialogos->answer(DialogResult::Yes);
        // The dialog appears after the Yes to the closing, within the same click, so the step has
        // to be ready beforehand.
        ModalStep<TF_OrdemCompraJustificativaPreco> passo([&](TF_OrdemCompraJustificativaPreco& f) {
            f.MemoJustificativa->setPlainText(c.texto);
            (c.confirma ? f.B_Sair : f.B_Cancelar)->click();
        });
        l.SpeedButton1->click();
        EXPECT_TRUE(passo.ran());
        EXPECT_EQ(situacao(id), c.situacao);
        EXPECT_EQ(linha(l, "Situação"), c.situacao);
        if (QLatin1String(c.situacao) == QLatin1String("FE")) {
            EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaFechar});
            EXPECT_EQ(coluna("JUSTIFICATIVA_ACIMA_TABELA", id).toString(), c.texto);
            EXPECT_EQ(coluna("USUARIO_FECHAMENTO", id).toString(), "TESTE");
        } else {
            // Both ways of giving no reason end in the same message, shown after the confirmation.
            EXPECT_EQ(dialogos->texts(), (QStringList{msg::ConfirmaFechar, msg::InformeJustificativaPreco}));
            EXPECT_TRUE(coluna("JUSTIFICATIVA_ACIMA_TABELA", id).isNull());
            // The closing date has to be empty too: going back to PE alone would leave traces of a
            // closing that was undone.
            EXPECT_TRUE(coluna("DATA_FECHAMENTO", id).isNull());
        }
        delete F_OrdemCompra.data();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// Here the reason is asked for because of the negotiated price, not the item's situation. The
// table price is 300 and the margin 10, so the limit is 310.
TEST_F(EstadosLista, NegociadoAcimaDaTabelaMaisMargemPedeJustificativa) {
    ordemPronta(5);
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO VALUES (1, 1, 'Tabela', 'A', 0, NULL, NULL, 0)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM VALUES (1, 1, 1, 300, 10, 'A')"));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC VALUES (1, 5, 1, 300, 310, 'A')"));
    TF_OrdemCompra& l = lista(5);
    dialogos->answer(DialogResult::Yes);
    // At table plus margin exactly no reason is asked.
    l.SpeedButton1->click();
    EXPECT_EQ(situacao(5), "FE");
    dialogos->clear();
    // This Yes answers the undo, which brings the order back to PE so that it can be closed again
    // with another price.
    dialogos->answer(DialogResult::Yes);
    l.SpeedButton1->click();
    ASSERT_EQ(situacao(5), "PE");

    // One cent above 300 + 10 is enough to bring up the dialog, while 310 itself passed without
    // it.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC SET VALOR_NEGOCIADO = 310.01"));
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    ModalStep<TF_OrdemCompraJustificativaPreco> passo([&](TF_OrdemCompraJustificativaPreco& f) {
        f.MemoJustificativa->setPlainText(QStringLiteral("Lote especial"));
        f.B_Sair->click();
    });
    l.SpeedButton1->click();
    EXPECT_TRUE(passo.ran());
    EXPECT_EQ(coluna("JUSTIFICATIVA_ACIMA_TABELA", 5).toString(), "Lote especial");
}

// With these two parameters the closing goes on to the approval by itself. A single Yes takes the
// order from PE to AP, without the login or a second question.
TEST_F(EstadosLista, AprovacaoAutomaticaDentroDaTolerancia) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2,"
                              " APROVACAO_PRECO_ACIMA_WF = 1 WHERE CODIGO_EMPRESA = 1"));
    ordemPronta(5);
    TF_OrdemCompra& l = lista(5);
    dialogos->answer(DialogResult::Yes);
    l.SpeedButton1->click();
    EXPECT_EQ(situacao(5), "AP");
    // The automatic approval still leaves its AP row in the history, although it calls no webhook.
    EXPECT_EQ(historico(5), QStringList{QStringLiteral("AP")});
    EXPECT_TRUE(webhooks.isEmpty()) << "no approval procedure and no webhook here";
    EXPECT_EQ(linha(l, "Situação"), "AP");
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();

    // Configured so while the company does not use approvals: refused, the order stays closed.
    banco.exec(QStringLiteral(
        "UPDATE TORQA_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 0 WHERE CODIGO_EMPRESA = 1"));
    // The same parameters meet a company without approvals: the closing itself stands and the
    // approval is turned down, which is why the order ends at FE with an empty history.
    ordemPronta(6);
    delete F_OrdemCompra.data();
    TF_OrdemCompra& l2 = lista(6);
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    l2.SpeedButton1->click();
    EXPECT_EQ(dialogos->texts(), (QStringList{msg::ConfirmaFechar, msg::AprovacaoAutomaticaSemAprovacao}));
    EXPECT_EQ(situacao(6), "FE");
    EXPECT_TRUE(historico(6).isEmpty());
}

TEST_F(EstadosLista, CancelarEDesfazerOCancelamento) {
    ordemPronta(5);
    TF_OrdemCompra& l = lista(5);
    dialogos->answer(DialogResult::Yes);
    // The reason is typed while the cancelling click is still running, so the step is set up
    // before it.
    ModalStep<TF_JustificativaOrdemCompraGado> passo([&](TF_JustificativaOrdemCompraGado& f) {
        f.DBMemo1->setPlainText(QStringLiteral("Produtor desistiu"));
        f.B_Sair->click();
    });
    l.SpeedButton2->click();
    EXPECT_TRUE(passo.ran());
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaCancelar});
    EXPECT_EQ(situacao(5), "CA");
    EXPECT_EQ(coluna("JUSTIFICATIVA_CANCELAMENTO", 5).toString(), "Produtor desistiu");
    EXPECT_EQ(l.SpeedButton2->toolTip(), QStringLiteral("Desfazer cancelamento"));
    EXPECT_FALSE(l.SpeedButton1->isEnabled());

    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    l.SpeedButton2->click();
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaDesfazerCancelar});
    EXPECT_EQ(situacao(5), "PE");
    EXPECT_TRUE(coluna("JUSTIFICATIVA_CANCELAMENTO", 5).isNull());
    // The row is checked as well as the column, because a reason left over in the list would
    // differ from the database at the next write.
    EXPECT_TRUE(linha(l, "justificativa_cancelamento").isEmpty());

    // The row goes on as the database has it: closing it now writes it without a conflict.
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    l.SpeedButton1->click();
    EXPECT_EQ(situacao(5), "FE");
    EXPECT_TRUE(coluna("JUSTIFICATIVA_CANCELAMENTO", 5).isNull());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// Runs the same refusal once for a receipt and once for an invoice, so each of them is shown to be
// enough by itself.
TEST_F(EstadosLista, CancelarComRecebimentoOuNotaEhRecusadoAntesDaPergunta) {
    for (const char* tabela : {"RECEBIMENTO_GADO", "NOTA_FISCAL_PRODUTOR"}) {
        SCOPED_TRACE(tabela);
        // The dependent rows are deleted before the order, and order 5 is then inserted afresh, so
        // that each pass has a row in one of the two tables.
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.RECEBIMENTO_GADO"));
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.NOTA_FISCAL_PRODUTOR"));
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ORDEM_COMPRA_GADO"));
        insereOrdem(5, hoje);
        // The table name also forms the key column: RECEBIMENTO_GADO gives ID_RECEBIMENTO_GADO.
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.%1 (ID_%1, ID_ORDEM_COMPRA_GADO) VALUES (1, 5)")
                       .arg(QLatin1String(tabela)));
        TF_OrdemCompra& l = lista(5);
        dialogos->clear();
        l.SpeedButton2->click();
        EXPECT_EQ(dialogos->texts(), QStringList{msg::RecebimentoOuNota});
        // The refusal is shown as information, and as it comes before the question no answer is
        // queued.
        EXPECT_EQ(dialogos->calls().front().type, ui::MsgDlgType::Information);
        EXPECT_EQ(situacao(5), "PE");
        delete F_OrdemCompra.data();
    }
}

// Starts from an order already at FE, so the approval is tested without the closing and its own
// effects.
TEST_F(EstadosLista, AprovarEDesfazerAAprovacao) {
    ordemPronta(5, QStringLiteral("FE"));
    permissao(1);
    TF_OrdemCompra& l = lista(5);
    ASSERT_TRUE(l.SpeedButton4->isEnabled());

    dialogos->answer(DialogResult::Yes);
    clica(l.SpeedButton4);
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaAprovar});
    EXPECT_EQ(situacao(5), "AP");
    EXPECT_EQ(coluna("USUARIO_APROVACAO", 5).toString(), "TESTE");
    EXPECT_EQ(historico(5), QStringList{QStringLiteral("AP")});
    EXPECT_EQ(webhooks, QStringList{QStringLiteral("5:I")});
    EXPECT_EQ(linha(l, "Situação"), "AP");
    EXPECT_EQ(l.SpeedButton4->toolTip(), QStringLiteral("Desfazer aprovação"));
    EXPECT_FALSE(l.SpeedButton1->isEnabled());

    // The closing data are emptied behind the list so that the values found after the undo must
    // have been written by the undo itself.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET DATA_FECHAMENTO = NULL,"
                              " USUARIO_FECHAMENTO = NULL"));
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    clica(l.SpeedButton4);
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaDesfazerAprovar});
    EXPECT_EQ(situacao(5), "FE");
    EXPECT_EQ(historico(5), (QStringList{QStringLiteral("AP"), QStringLiteral("CA")}));
    EXPECT_EQ(webhooks, (QStringList{QStringLiteral("5:I"), QStringLiteral("5:D")}));
    EXPECT_EQ(coluna("USUARIO_FECHAMENTO", 5).toString(), "TESTE") << "the undo's closing user";
    EXPECT_DOUBLE_EQ(coluna("DATA_FECHAMENTO", 5).toDouble(), dia(hoje));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();

    // No keeps everything as it is.
    dialogos->clear();
    dialogos->answer(DialogResult::No);
    clica(l.SpeedButton4);
    // The login succeeds here and the No comes afterwards, so a proven account alone must not
    // change the state or add to the history.
    EXPECT_EQ(situacao(5), "FE");
    EXPECT_EQ(historico(5).size(), 2);
}

// Any failing step of the approval leaves the order as it was and nothing of the approval written.
TEST_F(EstadosLista, AprovacaoEmUmaTransacao) {
    // Each field brings about one failure: falhaWebhook makes the fixture's webhook throw that
    // text, outroMudou changes the order behind the list, and historicoFalha blocks the history
    // row.
    struct Caso {
        const char* nome;
        QString falhaWebhook;
        bool outroMudou; // the order changed state behind the list: the procedure refuses
        bool historicoFalha;
    };
    const Caso casos[] = {
        {"webhook recusado", QStringLiteral("Recusado"), false, false},
        {"webhook sem resposta", QStringLiteral("Tempo esgotado"), false, false},
        {"procedimento recusa", {}, true, false},
        {"histórico não gravado", {}, false, true},
    };
    int id = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        ordemPronta(id, QStringLiteral("FE"));
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.PERMISSAO_APROVACAO"));
        permissao(1);
        // The list is opened before the order is changed below, so its row still says FE and the
        // button can be clicked.
        TF_OrdemCompra& l = lista(id);
        falhaWebhook = c.falhaWebhook;
        if (c.outroMudou)
            banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'CA' WHERE"
                                      " ID_ORDEM_COMPRA_GADO = %1")
                           .arg(id));
        // Takes the key that the approval will want next. If NEXTVAL gives 4 here, this row is
        // stored as 5, and the approval's own insert then draws 5 and collides.
        if (c.historicoFalha)
            banco.exec(
                QStringLiteral("INSERT INTO TORQA_PEC.HISTORICO_APROVACAO_COMPRA VALUES ((SELECT"
                               " TORQA_PEC.SQ_HISTORICO_APROVACAO_COMPRA.NEXTVAL + 1 FROM DUAL), %1, 'XX')")
                    .arg(id));
        // Read after the blocking row was inserted, because that XX row belongs to what must still
        // be there at the end.
        const QStringList historicoAntes = historico(id);
        erros.clear();
        dialogos->clear();
        dialogos->answer(DialogResult::Yes);
        clica(l.SpeedButton4);
        // Exactly one error has to reach the user; without it the later lines would index an empty
        // list.
        ASSERT_EQ(erros.size(), 1);
        if (!c.falhaWebhook.isEmpty()) {
            EXPECT_EQ(erros.front(), QStringLiteral("Erro ao comunicar com o WebHooks \r") + c.falhaWebhook);
        }
        // When the order was cancelled behind the list, that change has to survive the rollback;
        // in the other cases the order stays closed.
        EXPECT_EQ(situacao(id), c.outroMudou ? "CA" : "FE");
        EXPECT_TRUE(coluna("USUARIO_APROVACAO", id).isNull());
        EXPECT_EQ(historico(id), historicoAntes);
        // A failed approval must not leave its transaction open, or later work would run inside
        // it.
        EXPECT_FALSE(banco.database().InTransaction());
        EXPECT_EQ(linha(l, "Situação"), situacao(id)) << "the row shows what the database kept";
        delete F_OrdemCompra.data();
    }
    falhaWebhook.clear();
}

// The re-authentication proves the session's own account; the right is that account's for the order's
// company, read when the approval runs.
TEST_F(EstadosLista, ReautenticacaoEPermissaoDaEmpresaDaOrdem) {
    struct Caso {
        const char* nome;
        QString usuario, senha;
        int empresaPermitida;
        QStringList mensagens;
    };
    // A wrong password and another user's valid account end alike: the dialog reports a mismatch
    // and stays open, clica cancels it, and the second message follows. In the last case teste is
    // accepted despite its small letters, but the right is held for company 2 while the order
    // belongs to company 1.
    const Caso casos[] = {
        {"senha errada",
         QStringLiteral("TESTE"),
         QStringLiteral("errada"),
         1,
         {msg::SenhaNaoCombina, msg::UsuarioSenhaNaoConferem}},
        {"outro usuário válido",
         QStringLiteral("OUTRO"),
         QStringLiteral("outro"),
         1,
         {msg::SenhaNaoCombina, msg::UsuarioSenhaNaoConferem}},
        {"permissão só em outra empresa",
         QStringLiteral("teste"),
         QStringLiteral("segredo"),
         2,
         {msg::SemPermissaoOperacao}},
    };
    ordemPronta(5, QStringLiteral("FE"));
    // This right serves to enable the button when the list opens. The loop then replaces it
    // without opening the list again, so a refusal shows that the right was read at the click.
    permissao(1);
    TF_OrdemCompra& l = lista(5);
    ASSERT_TRUE(l.SpeedButton4->isEnabled());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.PERMISSAO_APROVACAO"));
        permissao(c.empresaPermitida);
        dialogos->clear();
        // No answer is queued: the login and the right are checked before the approval question,
        // so none of these cases gets as far as asking it.
        clica(l.SpeedButton4, c.usuario, c.senha);
        EXPECT_EQ(dialogos->texts(), c.mensagens);
        EXPECT_EQ(situacao(5), "FE");
        EXPECT_TRUE(historico(5).isEmpty());
        EXPECT_TRUE(webhooks.isEmpty());
    }
}

} // namespace
} // namespace erp::test
