// The lots page's handlers on a temporary ERP database: the lot operations, the lot-price save rules in
// their order, the net weight from the newest weighings, the edit mode's rights and the live-weight
// negotiation with the regeneration of the lot's prices.
#include <QHash>
#include <gtest/gtest.h>

#include "lots_settlement/lots/LotesRegras.h"
#include "lots_settlement/lots/U_LotesOrdemCompra.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredPackages.h"
#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"

using namespace erp;
using namespace erp::lots_settlement;
using erp::ui::DialogResult;

namespace {

// Runs the lots page, TLotesOrdemCompra, on a temporary database with scripted dialogs and a
// context made of lambdas. The constructor seeds order 10 with lot 100 and price row 1000; a test
// then alters rows or fixture members, opens the page with AbreLotes or AbreNegociacao, edits a
// dataset and posts it or calls a button's handler. Outcomes are checked twice, in the page's own
// fields and by separate queries, because a refused save must leave the stored rows alone. The
// context reads the fixture's members and the order's row at each call, so a change made while the
// page is open reaches the next handler that asks.
class LotesFixture : public ::testing::Test {
protected:
    // Order 10 starts as a carcass-weight order (PESO_MORTO 1) bought by the kilogram, so line
    // totals are weight times price with no division by 15. The live-weight tests switch
    // PESO_MORTO to 0 themselves. Its two items carry different prices, 300 for species 1 and 280
    // for species 2, which lets a test tell from the price which item was used.
    LotesFixture() {
        for (const char* sql : {
                 "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, ATIVA_ALCADA_COMPRA) VALUES (1, 1)",
                 "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, "
                 "CODIGO_EMPRESA,"
                 " UNIDADE_COMPRA) VALUES (1, 1, 'KG')",
                 "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
                 "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (1, "
                 "'Boi', 'M', 1)",
                 "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (2, "
                 "'Vaca', 'F', 1)",
                 "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                 " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, TIPO_DESCONTO, PERCENTUAL_DESCONTO)"
                 " VALUES (1, 1, 1, 'Boi', 0, 40, 'P', 0)",
                 "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                 " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, TIPO_DESCONTO, PERCENTUAL_DESCONTO)"
                 " VALUES (2, 1, 2, 'Vaca', 0, 40, 'P', 0)",
                 "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO) VALUES "
                 "(1,"
                 " 'Macho', 0)",
                 "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, "
                 "'Padrão')",
                 "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, "
                 "CODIGO_EMPRESA,"
                 " SITUACAO, CODIGO_INDICE, ID_ENTIDADE_PROPRIETARIO, PESO_MORTO, CABECA, DATA_ABATE, "
                 "DATA_COMPRA) VALUES (10, 'C', 1, 'FE',"
                 " 1, 1, 1, 3, 46000, 45990)",
                 "INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, "
                 "ID_ORDEM_COMPRA_GADO,"
                 " ID_ESPECIE_GADO, QUANTIDADE, VALOR_ARROBA, SITUACAO) VALUES (1, 10, 1, 3, 300, 'O')",
                 "INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, "
                 "ID_ORDEM_COMPRA_GADO,"
                 " ID_ESPECIE_GADO, QUANTIDADE, VALOR_ARROBA, SITUACAO) VALUES (2, 10, 2, 1, 280, 'O')",
                 "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                 "SEQUENCIA,"
                 " DATA_ENCERRAMENTO) VALUES (100, 10, 7, 1, 46000)",
                 "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
                 " ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, "
                 "TIPO_PESO,"
                 " QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, DESCONTO_PESO, PESO_LIQUIDO,"
                 " VALOR_UNITARIO_ORIGINAL, VALOR_UNITARIO, VALOR_DESCONTO_FUNRURAL) VALUES (1000, 100, 1, "
                 "1, 1, 1,"
                 " 'M', 3, 3, 900, 0, 0, 900, 300, 300, 0)",
             })
            banco.exec(QString::fromUtf8(sql));
        // Five weighings of the row's keys, 100 to 500 kg, the newest the heaviest.
        for (int i = 1; i <= 5; ++i)
            banco.exec(QStringLiteral(
                           "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
                           " PESO1, PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO,"
                           " ID_QUALIDADE_CARCACA) VALUES (%1, 100, %2, 0, 1, 1, 1, 1)")
                           .arg(i)
                           .arg(i * 100));
        // The context looks parameters up in these hashes and not in the tables seeded above, so a
        // value both sides need has to be set in both places. Keys must be upper case, because the
        // lookups convert the requested name to upper case before searching.
        parametros[QStringLiteral("ATIVA_ALCADA_COMPRA")] = 1;
        compra[QStringLiteral("UNIDADE_COMPRA")] = QStringLiteral("KG");
    }

    // The lambdas capture the fixture, so the page must not outlive it; every test keeps its page
    // as a local variable. The search callback is not set here, and the test that needs one adds
    // its own before building the page.
    ContextoLotes contexto() {
        ContextoLotes c;
        c.ordem = [] { return 10.0; };
        c.empresa = [] { return 1.0; };
        // Queried again at each call and never cached, which is why a test can change PESO_MORTO
        // or SITUACAO by SQL under an open page.
        c.pesoMorto = [this] { return coluna("PESO_MORTO").toInt() == 1; };
        c.funruralLivre = [this] { return coluna("FUNRURAL_LIVRE").toInt() == 1; };
        c.situacaoOrdem = [this] { return coluna("SITUACAO").toString(); };
        c.idContratoMp = [this] { return coluna("ID_CONTRATO_MP").toDouble(); };
        c.participaProgramaBonus = [] { return 0; };
        c.aliquotaFunrural = [this] { return aliquota; };
        // A parameter that no test has set comes back as an invalid QVariant, which reads as 0 or
        // as an empty text.
        c.parametro = [this](const QString& n) { return parametros.value(n.toUpper()); };
        c.parametroCompra = [this](const QString& n) { return compra.value(n.toUpper()); };
        c.linhaProducao = [](const QString&) { return QVariant(0); };
        c.login = [this] { return conta; };
        // The argument is ignored: the flag alone decides whether a reason counts as given.
        c.justificativa = [this](double) { return justifica; };
        return c;
    }
    // The column name is pasted into the SQL text, so pass only literal column names. The value
    // comes from the stored order, whatever the page has loaded.
    QVariant coluna(const char* c) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 10")
                .arg(c));
    }
    // Reads the stored price row by its own query. While the page's row is still being edited this
    // shows the old value, so a test can tell a refused save from a written one.
    QVariant preco(const char* c) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = 1000")
                .arg(c));
    }
    // Posts the page's price row; true when it went through.
    bool grava(TLotesOrdemCompra& p) {
        // Only EAbort counts as a refusal. Another exception, such as a database error, passes
        // through and fails the test instead of looking like a rule that said no.
        try {
            p.Q_LoteAbatePreco.Post();
            return true;
        } catch (const core::EAbort&) {
            return false;
        }
    }

    test::ErpTestDatabase banco;
    // Keeps the texts of the dialogs shown and hands back the answers queued by a test. The texts
    // pile up until clear(), so a test with several steps clears them before each new expectation.
    test::ScopedDialogs dialogos;
    QHash<QString, QVariant> parametros, compra;
    double aliquota = 0;
    // The account the login callback returns; an empty text stands for a failed login.
    QString conta;
    bool justifica = false;
};

TEST_F(LotesFixture, NetWeightSumsTheNewestWeighingsOfTheRow) {
    TLotesOrdemCompra p(contexto());
    p.AbreLotes();
    p.Q_LoteAbatePreco.Edit();
    // Two settled heads make the sum take two weighings, 500 + 400 = 900. All three heads of the
    // row would give 500 + 400 + 300 = 1200.
    p.Q_LoteAbatePreco.FieldByName(QStringLiteral("QUANTIDADE_ACERTO"))->SetAsFloat(2);
    p.AtualizaPesoLiquido();
    // The two newest by key (500 and 400), not whichever two rows the limit met first.
    EXPECT_DOUBLE_EQ(p.Q_LoteAbatePreco.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat(), 900.0);
    // The percentage comes off first and the kilograms after it: 900 less 10 % is 810, less 5 kg
    // is 805. The other order would give 895 × 0.9 = 805.5.
    p.Q_LoteAbatePreco.FieldByName(QStringLiteral("DESCONTO EFETUADO"))->SetAsFloat(10);
    p.Q_LoteAbatePreco.FieldByName(QStringLiteral("DESCONTO_PESO"))->SetAsFloat(5);
    p.AtualizaPesoLiquido();
    EXPECT_DOUBLE_EQ(p.Q_LoteAbatePreco.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat(), 805.0);
}

TEST_F(LotesFixture, AReleasedLotRefusesTheSaveAndDropsTheRowsChanges) {
    TLotesOrdemCompra p(contexto());
    p.AbreLotes();
    // The release is written after AbreLotes, so the lot the page has loaded still looks
    // unreleased. The save has to consult the stored lot to refuse.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = 46001"));
    p.Q_LoteAbatePreco.Edit();
    p.Q_LoteAbatePreco.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(310);
    EXPECT_FALSE(grava(p));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::LoteLiberado});
    // This refusal cancels the edit and the field is back at 300. The head-count and reason rules
    // in the next test refuse too, but leave the row open with what the user typed.
    EXPECT_DOUBLE_EQ(p.Q_LoteAbatePreco.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat(), 300.0);
    EXPECT_DOUBLE_EQ(preco("VALOR_UNITARIO").toDouble(), 300.0);
}

TEST_F(LotesFixture, ARefusedSaveWritesNothingNotEvenTheItemsSituation) {
    // The two purchase parameters together make a changed price put the order's items in situation
    // 'A'. The third makes a changed price need a reason. With all three on, a single edit passes
    // through the marking rule and both refusing rules.
    compra[QStringLiteral("VALIDAR_COTA_OC")] = 1;
    compra[QStringLiteral("UTILIZA_LIBERACAO_PRECO")] = 1;
    parametros[QStringLiteral("UTILIZA_MOTIVO_RECLASSIFICACAO")] = 1;
    TLotesOrdemCompra p(contexto());
    p.AbreLotes();
    // Counts over the whole table, which holds just the two seeded items, both starting as 'O'.
    // The result is therefore 0 or 2 when the marking is all or nothing.
    const auto itensAguardando = [this] {
        return banco.count(QStringLiteral("TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"),
                           QStringLiteral("SITUACAO = 'A'"));
    };

    // Rule 8: more settled heads than the lot has.
    p.Q_LoteAbatePreco.Edit();
    p.Q_LoteAbatePreco.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(310);
    // The lot has 3 heads and this row is its only one, so 4 exceeds the lot by one.
    p.Q_LoteAbatePreco.FieldByName(QStringLiteral("QUANTIDADE_ACERTO"))->SetAsFloat(4);
    QString focado;
    // Stands in for the grid's focus. The refusal must also lead the user to the cell that caused
    // it.
    p.focaPreco = [&focado](const QString& campo) { focado = campo; };
    EXPECT_FALSE(grava(p));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::QuantidadeMaior});
    EXPECT_EQ(focado, QStringLiteral("QUANTIDADE_ACERTO"));
    // The marking is rule 7 and comes before the rule that refused. If it were written as soon as
    // its turn came, 2 items would be waiting here for a price that was never saved.
    EXPECT_EQ(itensAguardando(), 0);

    // Rule 9: the price changed without a reason.
    dialogos->clear();
    // There is no new Edit() because the refused row is still open and still holds the price of
    // 310. Correcting the heads is enough to reach the next rule.
    p.Q_LoteAbatePreco.FieldByName(QStringLiteral("QUANTIDADE_ACERTO"))->SetAsFloat(3);
    EXPECT_FALSE(grava(p));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::Justificativa});
    EXPECT_EQ(itensAguardando(), 0);
    EXPECT_DOUBLE_EQ(preco("VALOR_UNITARIO").toDouble(), 300.0);

    // With the reason, rule 7 marks the items and the row is written at once.
    dialogos->clear();
    // The same open row is posted a third time and only the answer about the reason differs, so
    // the earlier refusal came from the missing reason alone.
    justifica = true;
    EXPECT_TRUE(grava(p));
    EXPECT_TRUE(dialogos->texts().isEmpty());
    // Both items of the order are marked, including the one of species 2, although the price row
    // is of species 1.
    EXPECT_EQ(itensAguardando(), 2);
    EXPECT_DOUBLE_EQ(preco("VALOR_UNITARIO").toDouble(), 310.0);
    // The totals are read again after the save. The 900 is the row's kept net weight; a recount
    // from its three newest weighings would have made it 1200.
    EXPECT_DOUBLE_EQ(p.Q_TotalLAPreco.FieldByName(QStringLiteral("TOTAL_GERAL"))->AsFloat(), 900 * 310.0);
}

TEST_F(LotesFixture, ChangingTheInvoiceSpeciesFillsAnEmptyAdjustedPrice) {
    // The adjusted price is emptied before the page loads the row, while the original price stays
    // at 300. The save must then replace the original and fill the empty one.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 0"));
    TLotesOrdemCompra p(contexto());
    p.AbreLotes();
    p.Q_LoteAbatePreco.Edit();
    // Species 2 is the order's second item, priced at 280, so both prices of the row should end at
    // 280. No reason is asked for, since this test leaves that parameter unset.
    p.Q_LoteAbatePreco.FieldByName(QStringLiteral("ID_ESPECIE_GADO_NOTA"))->SetAsFloat(2);
    EXPECT_TRUE(grava(p));
    EXPECT_DOUBLE_EQ(preco("VALOR_UNITARIO_ORIGINAL").toDouble(), 280.0);
    EXPECT_DOUBLE_EQ(preco("VALOR_UNITARIO").toDouble(), 280.0);
}

TEST_F(LotesFixture, FunruralOfTheLotRoundsHalvesAwayFromZeroInTheTotals) {
    // 5 kg at 1.00 and a rate of 2.5 %: 0.125 of Funrural, 0.13 as the database rounds it.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET PESO_LIQUIDO = 5, VALOR_UNITARIO = 1"));
    // Set before the page opens, because AbreLotes already computes the totals checked below.
    aliquota = 2.5;
    TLotesOrdemCompra p(contexto());
    p.AbreLotes();
    EXPECT_DOUBLE_EQ(p.Q_TotalLAPreco.FieldByName(QStringLiteral("VALOR_FUNRURAL"))->AsFloat(), 0.13);
    // The grand total is 5 kg × 1.00 with nothing taken off: the Funrural is shown beside it, not
    // deducted from it.
    EXPECT_DOUBLE_EQ(p.Q_TotalLAPreco.FieldByName(QStringLiteral("TOTAL_GERAL"))->AsFloat(), 5.0);
    // The screen's own figure of the row rounds the same half to even.
    EXPECT_DOUBLE_EQ(Redonda(2, 0.125), 0.12);
}

TEST_F(LotesFixture, CancelAndReturnOfALotLandWithTheBudgetOrNotAtAll) {
    // Lot 101 is given neither heads nor prices. The approval parameter makes the cancel button
    // visible, but it is enabled only for a lot empty of both, so lot 100 with its price row would
    // not do here.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE,"
                       " SEQUENCIA) VALUES (101, 10, 8, 2)"));
    TLotesOrdemCompra p(contexto());
    p.AbreLotes();
    // Buttons and handlers act on the focused lot. If the lot were not found, everything below
    // would run on another one, hence the ASSERT.
    ASSERT_TRUE(p.Q_LoteAbate.Locate(QStringLiteral("ID_LOTE_ABATE"), 101));
    EXPECT_TRUE(p.botoes.cancelaVisivel && p.botoes.cancelaHabilitado);
    EXPECT_FALSE(p.botoes.retornaVisivel);

    // The budget's reprocessing fails: the lot keeps its situation.
    auto& pacotes = db::StoredPackages::instance();
    const QString nome = QStringLiteral("TORQA_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC");
    db::StoredRoutine original = pacotes.take(db::StoredPackages::Kind::Procedure, nome, 2);
    int reprocessos = 0;
    // This stub fails in the way a stored procedure raising an application error does, which lets
    // the test watch what the cancellation leaves behind.
    pacotes.registerProcedure(nome, 2, [](db::Session&, const db::StoredArgs&) -> QVariant {
        throw db::RaiseApplicationError(20999, QStringLiteral("saldo indisponível"));
    });
    dialogos->answer(DialogResult::Yes);
    // The error leaves the handler, and the lot's SITUACAO must still be null. Cancelling and
    // reprocessing the budget form one unit: a cancelled lot with a stale balance must not be
    // possible.
    EXPECT_THROW(p.btnCancelaLoteClick(), db::EDatabaseError);
    EXPECT_TRUE(
        banco.scalar(QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 101"))
            .isNull());

    // The failing stub is removed before the counting one is registered under the same kind, name
    // and number.
    pacotes.take(db::StoredPackages::Kind::Procedure, nome, 2);
    pacotes.registerProcedure(nome, 2, [&reprocessos](db::Session&, const db::StoredArgs&) {
        ++reprocessos;
        return QVariant();
    });
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    p.btnCancelaLoteClick();
    // The question names the lot by its NUMERO_LOTE, 8, and not by its key, 101.
    EXPECT_EQ(dialogos->texts(), QStringList{msg::CancelaLote.arg(8)});
    EXPECT_EQ(
        banco.scalar(QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 101")),
        QVariant(QStringLiteral("C")));
    EXPECT_EQ(reprocessos, 1);
    // The buttons follow the new situation at once, without moving the focus away and back.
    EXPECT_TRUE(p.botoes.retornaVisivel);

    // A pending order only changes the lot.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'PE'"));
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    p.btnRetornaLoteClick();
    EXPECT_EQ(dialogos->texts(), QStringList{msg::RetornaLote.arg(8)});
    EXPECT_EQ(
        banco.scalar(QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 101")),
        QVariant(QStringLiteral("A")));
    EXPECT_EQ(reprocessos, 1);
    pacotes.take(db::StoredPackages::Kind::Procedure, nome, 2);
    pacotes.registerProcedure(nome, 2, original);
}

// Once the receipt exists, order 10 meets both grounds for refusal, a receipt and a lot. Only the
// receipt's message may then appear, which fixes the order of the checks. Order 11 has neither, so
// it is accepted silently.
TEST_F(LotesFixture, ANewLotIsRefusedForAReceivedOrderFirstThenForAnOrderWithALot) {
    TLotesOrdemCompra p(contexto());
    EXPECT_FALSE(p.LancarLoteAbatePreco(10));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::LoteExiste});
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO)"
                       " VALUES (1, 10)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO,"
                              " ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO, QUANTIDADE) VALUES (1, 1, 1, 3)"));
    dialogos->clear();
    EXPECT_FALSE(p.LancarLoteAbatePreco(10));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::LoteRecebido});
    dialogos->clear();
    EXPECT_TRUE(p.LancarLoteAbatePreco(11));
    EXPECT_TRUE(dialogos->texts().isEmpty());
}

TEST_F(LotesFixture, TheEditModeUsesTheRightsOfTheAccountThatSignedInFoundByEquality) {
    banco.exec(QStringLiteral("INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                              " PERMITE_ALTERAR_PRECOS_LOTE) VALUES (1, 'Joao', 'JOAOXSILVA', 1)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                              " PERMITE_ALTERAR_PRECOS_LOTE) VALUES (2, 'Chefe', 'SUPERVISOR', 1)"));
    TLotesOrdemCompra p(contexto());
    p.AbreLotes();
    // An empty account must leave the edit mode off, whatever rights the stored employees have.
    conta.clear(); // a failed login
    p.SpeedButton1Click();
    EXPECT_FALSE(p.login_alteracao_LoteAbatePreco);

    conta = QStringLiteral("JOAO_SILVA"); // matches JOAOXSILVA only as a LIKE pattern
    p.SpeedButton1Click();
    // Signing in and having the right are separate: the edit mode opens for an account with no
    // matching employee, but the adjusted price stays closed.
    EXPECT_TRUE(p.login_alteracao_LoteAbatePreco);
    EXPECT_FALSE(p.permite_alterar_precos_lote);
    EXPECT_FALSE(p.edicao[size_t(ColunaPreco::UnitAjustado)]->editavel);

    p.Q_LoteAbatePreco.Cancel();
    // The stored name is SUPERVISOR, so the comparison ignores case while still demanding the
    // whole name.
    conta = QStringLiteral("supervisor");
    p.SpeedButton1Click();
    EXPECT_TRUE(p.permite_alterar_precos_lote);
    EXPECT_TRUE(p.edicao[size_t(ColunaPreco::UnitAjustado)]->editavel);
    EXPECT_TRUE(p.edicao[size_t(ColunaPreco::QtdeNota)]->editavel);
    // The right concerns prices and quantities only. On a carcass-weight order the classification
    // cell stays closed even to an employee who has it.
    EXPECT_FALSE(p.edicao[size_t(ColunaPreco::Clas)]->editavel);
}

// The key cells' searches change a live-weight row open for editing: a band of the row's species and the
// order's company, a typification with its discount (the net weight follows), a quality; a search closed
// without a choice changes nothing, and outside the edit mode or on a carcass-weight order none opens.
TEST_F(LotesFixture, KeySearchesOfALiveWeightRowFillItsKeysAndTheirTexts) {
    // The order and the row must both be live weight; with only one of them changed, the
    // classification cell would not open. The inserted rows carry key 2 or 3, so that each choice
    // differs from the seeded key 1.
    for (const char* sql : {
             "UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0",
             "UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET TIPO_PESO = 'V', PERCENTUAL_APROVEITAMENTO = 50",
             "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
             " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (3, 1, 1, 'Boi pesado', 41, 60)",
             "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO) VALUES (2,"
             " 'Castrado', 4)",
             "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (2, "
             "'Contusão')",
             "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
             "PERMITE_ALTERAR_PRECOS_LOTE)"
             " VALUES (2, 'Chefe', 'SUPERVISOR', 1)",
         })
        banco.exec(QString::fromUtf8(sql));
    QStringList pesquisas;
    QVariantList escolhas;
    ContextoLotes c = contexto();
    // Replaces the search window: it records the table searched and the values bound to it, then
    // returns the next queued choice. An invalid QVariant means closed without a choice, and that
    // is also the answer once the queue is empty.
    c.pesquisa = [&](const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores) {
        // simplified() reduces line breaks and runs of spaces to single spaces. The text after
        // FROM then starts with a space, so piece 0 is empty and piece 1 is the table's name.
        QString p = sql.simplified().section(QStringLiteral("FROM"), 1).section(QLatin1Char(' '), 1, 1);
        for (const auto& [nome, valor] : valores)
            p += QStringLiteral(" %1=%2").arg(nome, valor.toString());
        pesquisas << p;
        return escolhas.isEmpty() ? QVariant() : escolhas.takeFirst();
    };
    TLotesOrdemCompra p(std::move(c));
    p.AbreLotes();
    p.PageControlPrecosLoteChange(true);
    ASSERT_EQ(p.Q_LoteAbatePreco.RecordCount(), 1);
    p.ClassificacaoButtonClick(); // not in the edit mode yet
    EXPECT_TRUE(pesquisas.isEmpty());

    conta = QStringLiteral("SUPERVISOR");
    p.SpeedButton1Click();
    ASSERT_TRUE(p.edicao[size_t(ColunaPreco::Clas)]->editavel);
    db::Query& q = p.Q_LoteAbatePreco;
    auto campo = [&q](const char* nome) {
        return q.FieldByName(QString::fromUtf8(nome))->Value().toString();
    };
    // Consumed in the order of the clicks below: no choice, band 3, typification 2, quality 2.
    escolhas = {QVariant(), 3, 2, 2};
    p.ClassificacaoButtonClick(); // closed without a choice
    EXPECT_EQ(campo("CLASSIFICACAO"), QStringLiteral("Boi"));
    p.ClassificacaoButtonClick();
    EXPECT_EQ(campo("ID_CLASSIFICACAO_PESAGEM"), QStringLiteral("3"));
    EXPECT_EQ(campo("CLASSIFICACAO"), QStringLiteral("Boi pesado"));
    EXPECT_EQ(campo("ESPECIE PESAGEM"), QStringLiteral("Boi"));
    p.TipificacaoButtonClick();
    // The cell shows the first three letters of 'Castrado', not the whole description.
    EXPECT_EQ(campo("TIPIFICACAO"), QStringLiteral("Cas"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("DESCONTO"))->AsFloat(), 4.0);
    // The typification's discount applies to the gross weight: 900 less 4 %.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat(), 864.0);
    p.QualidadeButtonClick();
    EXPECT_EQ(campo("DESCRICAO"), QStringLiteral("Contusão"));
    // The band search appears twice because the one closed without a choice ran as well. It is
    // bound to species and company; the other two searches take no values.
    EXPECT_EQ(
        pesquisas,
        (QStringList{QStringLiteral("TORQA_PEC.CLASSIFICACAO_PESAGEM ID_ESPECIE_GADO=1 CODIGO_EMPRESA=1"),
                     QStringLiteral("TORQA_PEC.CLASSIFICACAO_PESAGEM ID_ESPECIE_GADO=1 CODIGO_EMPRESA=1"),
                     QStringLiteral("TORQA_PEC.TIPIFICACAO_GADO"),
                     QStringLiteral("TORQA_PEC.QUALIDADE_CARCACA")}));
    ASSERT_TRUE(grava(p));
    EXPECT_EQ(preco("ID_CLASSIFICACAO_PESAGEM").toInt(), 3);
    EXPECT_EQ(preco("ID_TIPIFICACAO_GADO").toInt(), 2);
    EXPECT_EQ(preco("ID_QUALIDADE_CARCACA").toInt(), 2);

    // A carcass-weight order: the buttons do nothing.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 1"));
    pesquisas.clear();
    p.QualidadeButtonClick();
    EXPECT_TRUE(pesquisas.isEmpty());
}

TEST_F(LotesFixture, LiveWeightNegotiationSavesAChangedYieldAndRegeneratesThePrices) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0"));
    // The five weighings add up to 1500 kg, and 1500 / 3000 is the 50 % expected in RENDIMENTO
    // below. That is a computed yield, separate from the negotiated one, which is seeded with the
    // same figure.
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET PESO_FAZENDA = 3000, RENDIMENTO_NEGOCIADO = 50"));
    TLotesOrdemCompra p(contexto());
    p.AbreNegociacao();
    ASSERT_FALSE(p.Q_LoteAbateNegociacao.IsEmpty());
    EXPECT_DOUBLE_EQ(p.Q_LoteAbateNegociacao.FieldByName(QStringLiteral("RENDIMENTO"))->AsFloat(), 50.0);

    // Nothing changed: nothing written, no message.
    p.Q_LoteAbateNegociacao.Edit();
    // EAbort ends the post silently. Unchanged data is dropped without a message and without
    // generating any live-weight row.
    EXPECT_THROW(p.Q_LoteAbateNegociacao.Post(), core::EAbort);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.LOTE_ABATE_PRECO"), QStringLiteral("TIPO_PESO = 'V'")),
              0);

    // Only the yield changed: kept, and the lot's live-weight rows come from it.
    p.Q_LoteAbateNegociacao.Edit();
    p.Q_LoteAbateNegociacao.FieldByName(QStringLiteral("RENDIMENTO_NEGOCIADO"))->SetAsFloat(52);
    p.Q_LoteAbateNegociacao.Post();
    EXPECT_DOUBLE_EQ(
        banco
            .scalar(QStringLiteral(
                "SELECT RENDIMENTO_NEGOCIADO FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 100"))
            .toDouble(),
        52.0);
    // 3000 kg at 52 % gives 1560. The sum over the rows is checked, so the test does not depend on
    // how the weight is split among them.
    EXPECT_DOUBLE_EQ(
        banco
            .scalar(QStringLiteral("SELECT SUM(PESO_LIQUIDO) FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE"
                                   " TIPO_PESO = 'V'"))
            .toDouble(),
        1560.0);
    EXPECT_TRUE(dialogos->texts().isEmpty());

    // No farm weight left: a yield of 0, no division.
    p.Q_LoteAbateNegociacao.Edit();
    // This save goes through, so 0 becomes the stored farm weight that the last check compares
    // against.
    p.Q_LoteAbateNegociacao.FieldByName(QStringLiteral("PESO_FAZENDA"))->SetAsFloat(0);
    p.Q_LoteAbateNegociacao.Post();
    EXPECT_DOUBLE_EQ(p.Q_LoteAbateNegociacao.FieldByName(QStringLiteral("RENDIMENTO"))->AsFloat(), 0.0);

    // Released meanwhile: refused with the warning, the stored lot unchanged.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = 46001"));
    p.Q_LoteAbateNegociacao.Edit();
    p.Q_LoteAbateNegociacao.FieldByName(QStringLiteral("PESO_FAZENDA"))->SetAsFloat(2000);
    EXPECT_THROW(p.Q_LoteAbateNegociacao.Post(), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{msg::NegociacaoLiberada});
    EXPECT_DOUBLE_EQ(
        banco
            .scalar(QStringLiteral("SELECT PESO_FAZENDA FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 100"))
            .toDouble(),
        0.0);
}

} // namespace
