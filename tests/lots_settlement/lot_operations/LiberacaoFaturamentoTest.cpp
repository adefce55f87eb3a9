// The release of a lot for invoicing through its handler on a temporary database: the checks in their
// order with their exact messages and nothing released, the release and its undo with what the screen
// changes, and a failing procedure that leaves the lot and the screen as they were.
#include <QHash>
#include <functional>
#include <gtest/gtest.h>

#include "lots_settlement/lot_operations/LiberacaoFaturamento.h"
#include "lots_settlement/lot_operations/LoteOperacoesFixture.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"

using namespace erp;
using namespace erp::lots_settlement;
using erp::ui::DialogResult;

namespace {

// Drives the release button's handler with a context whose callbacks either return fixture fields
// or write a word to telas, so the order of the screen changes can be compared as a list. The
// handler takes lot 100 and a flag by reference: true asks for a release, false for an undo, and
// it flips only when the operation succeeds. Whether the lot is released is read from the
// database, not from the flag. Confirmations are queued before each click, and a test may alter a
// field between clicks because the callbacks read it afresh.
class LiberacaoTest : public test::LoteOperacoesFixture {
protected:
    ContextoLiberacao contexto() {
        ContextoLiberacao c;
        c.ordem = [] { return 10.0; };
        c.empresa = [] { return 1.0; };
        c.dataAbate = [] { return QVariant(46000.0); };
        c.pesoMorto = [this] { return pesoMorto; };
        c.idContratoMp = [] { return 0.0; };
        // Read at each call, so a repair made between two clicks is seen by the same handler
        // object.
        c.liberadoParaAcerto = [this] { return liberadoAcerto; };
        c.comissaoVisivel = [this] { return comissaoVisivel; };
        c.comissaoPreenchida = [] { return false; };
        c.parametroCompra = [this](const QString& n) { return compra.value(n); };
        c.gravaPendentes = [this] { telas << QStringLiteral("grava"); };
        // Refuses by throwing, as the handler expects no return value from it.
        c.ValidaValorCota = [this] {
            if (cotaRecusa) throw core::EAbort();
        };
        c.BloqueiaGradePrecoLote = [this] { telas << QStringLiteral("bloqueia"); };
        // The flag is written as 1 or 0, so "negociacao 0" is a lock and "negociacao 1" an unlock.
        c.liberaDadosNegociacao = [this](bool l) { telas << QStringLiteral("negociacao %1").arg(l); };
        c.HabilitaValorComissao = [this](bool l) { telas << QStringLiteral("comissao %1").arg(l); };
        c.AtualizaVinculoRecebimento = [this] { telas << QStringLiteral("vinculo"); };
        c.habilitaAlteraPrecos = [this](bool l) { telas << QStringLiteral("precos %1").arg(l); };
        c.reabreLotes = [this] { telas << QStringLiteral("lotes"); };
        // Kept apart from telas: the tests check its final state, not its place in the order.
        c.liberandoFaturamento = [this](bool l) { liberando = l; };
        return c;
    }
    bool liberado() { return !lote("DATA_LIBERACAO_FAT").isNull(); }
    // Returns an empty text when no dialog was shown, so a missing message fails the comparison
    // instead of reading past the end.
    QString ultima() { return dialogos->calls().empty() ? QString() : dialogos->calls().back().text; }

    bool pesoMorto = true;
    double liberadoAcerto = 0;
    bool comissaoVisivel = false;
    bool cotaRecusa = false;
    bool liberando = false;
    // A parameter that is not set comes back as an invalid QVariant. With none set, liberadoAcerto
    // 0 stops nothing, as the tests that release without touching it show.
    QHash<QString, QVariant> compra;
    QStringList telas;
};

// Every fault at once; each click is refused by the earliest check still failing, with its message, and
// nothing is released until the last fault is mended.
TEST_F(LiberacaoTest, TheChecksRefuseInTheirOrderWithTheirMessages) {
    // A pen of the order's receipt without a lot.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO)"
                       " VALUES (1, 10)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO,"
                              " ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO, QUANTIDADE) VALUES (1, 1, 1, 3)"));
    // The pen row has no ID_LOTE_ABATE, which makes it unallocated. Its number 12 and the species
    // of its receipt item appear in the expected message as "12 - ( Boi )".
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL,"
                              " ID_ITEM_RECEBIMENTO_GADO, NUMERO_CURRAL) VALUES (1, 1, '12')"));
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET USUARIO_ENCERRAMENTO = NULL"));
    // These parameters bring in the settlement and discount-negotiation checks, which the other
    // tests pass without meeting.
    compra[QStringLiteral("UTILIZA_CONTRATO_MP")] = 2;
    compra[QStringLiteral("CONTROLE_DESCONTO")] = 1;
    // 0.004 and 0.9 are above zero and still have to be refused as if they were not filled, so
    // both limits are tested just above zero.
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 0.004, ESPECIE_PAUTA = NULL,"
                       " DESCONTO = NULL, PESO_LIQUIDO = 0.9"));
    // The commission is required only while its field is visible; comissaoPreenchida stays false
    // throughout, so hiding the field is what lifts the last refusal.
    comissaoVisivel = true;

    // Returns a function that runs the statement later, when its step is mended. Keeping the bare
    // pointer is enough because the texts are literals.
    auto sql = [this](const char* t) { return [this, t] { banco.exec(QString::fromUtf8(t)); }; };
    // The steps stand in the order of the handler's checks. Each repair removes one fault only, so
    // the next click gets exactly one check further.
    const struct {
        bool confirma; // reached after the confirmation
        const char* mensagem;
        std::function<void()> conserto;
    } passos[] = {
        {false,
         "Atenção!\r\rExiste Curral não alocado para o Abate:\r12 - ( Boi )\r\rVerifique a Escala do Abate!",
         sql("UPDATE TORQA_PEC.LOTE_ABATE_CURRAL SET ID_LOTE_ABATE = 100")},
        {false,
         "Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não foi encerrado no Abate.",
         sql("UPDATE TORQA_PEC.LOTE_ABATE SET USUARIO_ENCERRAMENTO = 'BALANCA'")},
        {true,
         "Atenção! Ordem de Compra não liberada para acerto, verifique na aba Preço Contratual.\rProcesso "
         "Interrompido",
         [this] { liberadoAcerto = 1; }},
        {true,
         "Operação não permitida! Não existe negociação de desconto cadastrada para a \rEspécie: Boi\r"
         "Classificação: Leve\rTipificação: Macho\rQualidade: Padrão\rProcesso Interrompido",
         [this] {
             // The negotiation needs two rows: a discount table for the band, typification and
             // quality named in the message, and its link to order 10.
             banco.exec(
                 QStringLiteral("INSERT INTO TORQA_PEC.TABELA_DESCONTO (ID_TABELA_DESCONTO, CODIGO_EMPRESA,"
                                " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA)"
                                " VALUES (1, 1, 1, 1, 1)"));
             banco.exec(
                 QStringLiteral("INSERT INTO TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO (ID_OC_TABELA_DESCONTO,"
                                " ID_ORDEM_COMPRA_GADO, ID_TABELA_DESCONTO) VALUES (1, 10, 1)"));
         }},
        {true,
         "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.\r"
         "Processo Interrompido",
         sql("UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 300")},
        {true, "Existe Classificação sem Espécie Pauta Preenchida.\rProcesso Interrompido",
         sql("UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET ESPECIE_PAUTA = 1")},
        {true, "Existe Classificação sem Desconto Preenchido.\rProcesso Interrompido",
         sql("UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET DESCONTO = 0")},
        {true,
         "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero.\rProcesso "
         "Interrompido",
         sql("UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET PESO_LIQUIDO = 900")},
        {true,
         "É necessário informar o Valor da Comissão para poder liberar a Ordem de Compra para Faturamento!\r"
         "Processo Interrompido",
         [this] { comissaoVisivel = false; }},
    };
    // One handler serves all the clicks, so a refusal must not leave anything behind in it that
    // would change the next click.
    TLiberacaoFaturamento l(contexto());
    bool liberar = true;
    for (const auto& p : passos) {
        SCOPED_TRACE(p.mensagem);
        dialogos->clear();
        // The first two refusals come before the question, so an answer is queued only for the
        // steps that reach it.
        if (p.confirma) dialogos->answer(DialogResult::Yes);
        l.b_LiberaFaturamentoClick(100, liberar);
        EXPECT_EQ(ultima(), QString::fromUtf8(p.mensagem));
        EXPECT_EQ(dialogos->calls().back().caption, QStringLiteral("Atenção"));
        // The flag has to stay true, or the next click would ask for an undo instead of a release.
        EXPECT_TRUE(liberar);
        EXPECT_FALSE(liberado());
        EXPECT_FALSE(liberando);
        // Mended after the checks of its own step, so the last fault is gone only once the loop
        // ends.
        p.conserto();
    }
    // Every fault mended: released.
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    // Each refused click may have written to telas; clearing leaves the successful click's calls
    // alone.
    telas.clear();
    l.b_LiberaFaturamentoClick(100, liberar);
    EXPECT_TRUE(liberado());
    EXPECT_FALSE(liberar);
    // Pending edits are saved first, then the screen is locked, and the receiving link is
    // refreshed last.
    EXPECT_EQ(telas, (QStringList{"grava", "bloqueia", "precos 0", "negociacao 0", "lotes", "comissao 0",
                                  "vinculo"}));
}

// Pending edits are saved before the question, so they stay saved after a No. None of the locking
// calls may appear.
TEST_F(LiberacaoTest, NoLeavesTheLotAsItWasButRefreshesTheReceivingLink) {
    TLiberacaoFaturamento l(contexto());
    bool liberar = true;
    dialogos->answer(DialogResult::No);
    l.b_LiberaFaturamentoClick(100, liberar);
    EXPECT_FALSE(liberado());
    EXPECT_TRUE(liberar);
    EXPECT_EQ(telas, (QStringList{"grava", "vinculo"}));
}

// Counts that only some rows meet: the invoice species stops only a lot cancelled for invoicing; rendering
// and empty rows are not counted; a live-weight order needs no more carcass heads than live heads.
TEST_F(LiberacaoTest, CountsSkipRenderingAndEmptyRowsAndTheInvoiceSpeciesOnlyStopsCancelledLots) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET ID_ESPECIE_GADO_NOTA = NULL"));
    // Neither this row nor the next has a price, discount or net weight. If either were counted,
    // one of the classification checks would refuse the final release.
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
        "ID_CLASSIFICACAO_PESAGEM,"
        " ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, TIPO_PESO, QUANTIDADE) VALUES (1001, 100, 1, 1, 9, 'M', 2)"));
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
        "ID_CLASSIFICACAO_PESAGEM,"
        " ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, TIPO_PESO, QUANTIDADE) VALUES (1002, 100, 1, 1, 1, 'M', 0)"));
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET SITUACAO_LOTE = 'C'"));
    TLiberacaoFaturamento l(contexto());
    bool liberar = true;
    dialogos->answer(DialogResult::Yes);
    l.b_LiberaFaturamentoClick(100, liberar);
    EXPECT_EQ(ultima(),
              QStringLiteral("Existe Classificação sem Espécie Nota Preenchida.\rProcesso Interrompido"));
    EXPECT_FALSE(liberado());

    // Only the lot's situation changes; the invoice species is still empty, and now the release
    // has to go through.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET SITUACAO_LOTE = 'A'"));
    dialogos->answer(DialogResult::Yes);
    l.b_LiberaFaturamentoClick(100, liberar);
    EXPECT_TRUE(liberado());
}

// The added live-weight row is complete in price, weight, discount and species, so the head count
// is the one thing left to refuse.
TEST_F(LiberacaoTest, ALiveWeightOrderWithMoreCarcassThanLiveHeadsIsRefused) {
    pesoMorto = false;
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, "
        "ID_CLASSIFICACAO_PESAGEM,"
        " ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, TIPO_PESO, QUANTIDADE, PESO, DESCONTO, PESO_LIQUIDO,"
        " VALOR_UNITARIO, ID_ESPECIE_GADO_NOTA, ESPECIE_PAUTA) VALUES (1001, 100, 1, 1, 1, 'V', 2, 1000, 0, "
        "1000,"
        " 10, 1, 1)"));
    TLiberacaoFaturamento l(contexto());
    bool liberar = true;
    dialogos->answer(DialogResult::Yes);
    l.b_LiberaFaturamentoClick(100, liberar);
    EXPECT_EQ(ultima(),
              QStringLiteral("Quantidades divergentes entre peso vivo e peso morto da Espécie Boi.\r"
                             "Processo Interrompido"));
    EXPECT_FALSE(liberado());
    // Raising the live heads from 2 to 3 is enough: equal numbers pass, and only an excess of
    // carcass heads is refused.
    banco.exec(QStringLiteral(
        "UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 3 WHERE ID_LOTE_ABATE_PRECO = 1001"));
    dialogos->answer(DialogResult::Yes);
    l.b_LiberaFaturamentoClick(100, liberar);
    EXPECT_TRUE(liberado());
}

// The quota is validated after the Yes and before the procedure. The EAbort passes through the
// handler to the caller, with the lot, the flag and the releasing state untouched.
TEST_F(LiberacaoTest, AQuotaRefusalStopsBeforeTheProcedure) {
    cotaRecusa = true;
    TLiberacaoFaturamento l(contexto());
    bool liberar = true;
    dialogos->answer(DialogResult::Yes);
    EXPECT_THROW(l.b_LiberaFaturamentoClick(100, liberar), core::EAbort);
    EXPECT_FALSE(liberado());
    EXPECT_TRUE(liberar);
    EXPECT_FALSE(liberando);
}

TEST_F(LiberacaoTest, UndoClearsTheReleaseAndUnlocksTheScreen) {
    // The lot starts out released, and the flag passed as false below matches it, which makes the
    // click an undo.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = 46001"));
    TLiberacaoFaturamento l(contexto());
    AcaoLiberacao acao;
    // Captures what the button should show next; after an undo it has to offer the release again.
    l.mostraAcao = [&](const AcaoLiberacao& a) { acao = a; };
    bool liberar = false;
    dialogos->answer(DialogResult::Yes);
    l.b_LiberaFaturamentoClick(100, liberar);
    EXPECT_EQ(dialogos->calls().front().text,
              QStringLiteral("Deseja desfazer a liberação da ordem de compra para o faturamento?"));
    EXPECT_FALSE(liberado());
    EXPECT_TRUE(liberar);
    EXPECT_EQ(acao.dica, QStringLiteral("Libera Ordem de Compra para o Faturamento."));
    // Unlocking does not mirror the release exactly: the price grid is not blocked, and the lots
    // are reopened before the negotiation is unlocked.
    EXPECT_EQ(telas, (QStringList{"grava", "precos 1", "lotes", "negociacao 1", "comissao 1", "vinculo"}));
}

// Another user released the lot in between: the procedure refuses, and the lot, the button and the screen
// stay as they were.
TEST_F(LiberacaoTest, AFailingProcedureLeavesTheLotAndTheScreenAsTheyWere) {
    TLiberacaoFaturamento l(contexto());
    bool liberar = true;
    // Sets the workflow's release date and not the one liberado() reads, so the handler still
    // offers a release and the refusal comes from the procedure.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT_WF = 46001"));
    dialogos->answer(DialogResult::Yes);
    // Caught by hand because the message is checked as well as the type; reaching the line after
    // the click is itself a failure.
    try {
        l.b_LiberaFaturamentoClick(100, liberar);
        ADD_FAILURE() << "released twice";
    } catch (const db::EDatabaseError& e) {
        // Searches within the text, so anything the database layer puts around the procedure's own
        // message does not matter.
        EXPECT_TRUE(
            QString::fromStdString(e.what()).contains(QStringLiteral("Lote já liberado para faturamento.")));
    }
    EXPECT_TRUE(liberar);
    EXPECT_FALSE(liberando);
    EXPECT_TRUE(lote("DATA_LIBERACAO_FAT").isNull());
    // Saving pending edits comes before the procedure and is all that happened. Unlike after a No,
    // not even the receiving link is refreshed.
    EXPECT_EQ(telas, QStringList{"grava"});
    EXPECT_FALSE(banco.database().InTransaction());
}

} // namespace
