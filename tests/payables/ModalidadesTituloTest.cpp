// The payment-modality rows of a title through their dataset's events on a temporary database: the
// wallet value when they open, the defaults of a new row, the value check against the title.
#include <QToolButton>
#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "forms/EditorSupport.h"
#include "payables/modalities/ModalidadesTitulo.h"
#include "payables/values/ValoresTitulo.h"
#include "platform/core/Errors.h"
#include "platform/ui/controls/DbEdit.h"
#include "support/ScopedState.h"

using namespace erp;
using erp::test::Lista;

namespace {

// Each test makes a title, opens it in a Lista, sets the detail's mode and only then opens the
// modality rows with abreLinhas, since much of what is checked happens during that open.
class ModalidadesTituloTest : public test::TituloFixture {
protected:
    ModalidadesTituloTest() {
        payables::registraValoresTitulo();
        payables::registraModalidadesTitulo();
    }
    ~ModalidadesTituloTest() override { payables::limpaGanchosTitulo(); }
    // Closes first so that it can run again: rows changed by plain SQL are seen only after a
    // reopen. The key comes from the title's current row, so l.abre must have run.
    void abreLinhas(Lista& l) {
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        q.Close();
        q.ParamByName("SEQUENCIAL_TITULO_PAGAR")
            .SetValue(l.q().FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
        q.Open();
    }
    // Adds a row to title 8, whatever the test, with bank 1 and modality '01'. The value is
    // written with two fixed decimals; the default format keeps six significant digits and would
    // turn 32902.74 into 32902.7.
    void modalidade(int id, double valor, const char* retorno = nullptr) {
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                           " SEQUENCIAL_TITULO_PAGAR, VALOR, MODALIDADE_PAGAMENTO, CODIGO_BANCO_MODALIDADE)"
                           " VALUES (%1, 8, %2, '01', 1)")
                .arg(id)
                .arg(valor, 0, 'f', 2));
        if (retorno)
            banco.exec(QStringLiteral(
                           "INSERT INTO TORQA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO,"
                           " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO)"
                           " VALUES (%1, 8, %1, '%2')")
                           .arg(id)
                           .arg(QString::fromLatin1(retorno)));
    }
    test::ScopedClock relogio{QDateTime(QDate(2026, 12, 18), QTime(10, 0))};
};

TEST_F(ModalidadesTituloTest, TheWalletValueIsShownInViewOnlyModeAndSavedOnlyWhenEditable) {
    titulo(8);
    {
        // The block ends the first list before the second one opens the same title, so the second
        // starts from what the database holds.
        Lista l;
        l.abre(8);
        l.detalhe().AtivaOuDesativa = 0;
        abreLinhas(l);
        EXPECT_EQ(l.q().State(), db::DataSetState::Browse);
        EXPECT_FALSE(l.detalhe().SpeedButton1->isEnabled());
        // Viewing may show an amount but must not store it: the column stays null and the title
        // stays in Browse.
        EXPECT_TRUE(banco.scalar("SELECT VALOR_CARTEIRA FROM TORQA_FIN.TITULO_PAGAR").isNull());
    }
    Lista l;
    l.abre(8);
    l.detalhe().AtivaOuDesativa = 1;
    l.q().Edit();
    abreLinhas(l);
    EXPECT_TRUE(l.detalhe().SpeedButton1->isEnabled());
    // With no rows the whole title of 100 is in the wallet. The amount is already in the table
    // though the test never posts, and the title must still be in edit afterwards.
    EXPECT_DOUBLE_EQ(banco.scalar("SELECT VALOR_CARTEIRA FROM TORQA_FIN.TITULO_PAGAR").toDouble(), 100);
    EXPECT_TRUE(erp::forms::editando(l.q()));
    EXPECT_FALSE(l.lista->v_atualiza_modalidade);
}

TEST_F(ModalidadesTituloTest, PendingRowsCoverTheTitleUntilTheBankRejectsThem) {
    titulo(8);
    // A row of 100 on a title of 100 leaves 0 to launch, which turns the button off. The bank's
    // 'R' takes the row out of the sum, so 100 is left again and the button returns.
    modalidade(900, 100);
    Lista l;
    l.abre(8);
    l.detalhe().AtivaOuDesativa = 1;
    abreLinhas(l);
    EXPECT_FALSE(l.detalhe().SpeedButton1->isEnabled());
    banco.exec("INSERT INTO TORQA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO,"
               " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (1, 8, 900, 'R')");
    abreLinhas(l);
    EXPECT_TRUE(l.detalhe().SpeedButton1->isEnabled());
    // The favoured party stays as it is once the title has modality rows.
    EXPECT_FALSE(l.detalhe().edtFavorecido->isEnabled());
}

TEST_F(ModalidadesTituloTest, WhatIsLeftIsComparedInCents) {
    // 42,794.48 less 9,891.74 paid outside the modalities less 32,902.74 launched: nothing left, whatever
    // the binary remainder of the subtraction (7e-12 here).
    titulo(8);
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR = 42794.48");
    banco.exec("INSERT INTO TORQA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA,"
               " VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 8, 46010, 9891.74, 9891.74)");
    modalidade(900, 32902.74);
    Lista l;
    l.abre(8);
    l.detalhe().AtivaOuDesativa = 1;
    abreLinhas(l);
    EXPECT_FALSE(l.detalhe().SpeedButton1->isEnabled());
    l.detalhe().SpeedButton1->setEnabled(true); // as the show's own rules may leave it
    payables::ConteudoAbaTitulo* aba = l.detalhe().conteudoAba(payables::AbaTitulo::Modalidades);
    ASSERT_NE(aba, nullptr);
    // Applying the edit mode works the button out again, so the state forced above must not
    // survive while nothing is left.
    aba->aplicaModo(1);
    EXPECT_FALSE(l.detalhe().SpeedButton1->isEnabled());
}

TEST_F(ModalidadesTituloTest, ANewRowProposesWhatIsLeftAndTheValueIsCheckedInCents) {
    titulo(8);
    modalidade(900, 60);
    Lista l;
    l.abre(8);
    l.detalhe().AtivaOuDesativa = 1;
    abreLinhas(l);
    auto& q = l.detalhe().Q_Titulo_Modalidade;
    q.Append();
    // The title's 100 less the 60 already launched.
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR")->AsFloat(), 40);
    EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "01");
    EXPECT_EQ(q.FieldByName("DESCRICAO_MODALIDADE")->AsString(), "Crédito Conta Corrente");
    EXPECT_EQ(q.FieldByName("TIPO_CONTA")->AsString(), "1");
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 8);
    q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetValue(104);
    // 60 + 40.01 is 100.01, one cent over the title.
    q.FieldByName("VALOR")->SetValue(40.01);
    dialogos->clear();
    EXPECT_THROW(q.Post(), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{"O valor a pagar não pode ser maior que o valor do título!"});
    // The refused row stays in Insert, so the value can be corrected and the same row posted
    // below.
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    q.FieldByName("VALOR")->SetValue(40.0);
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR = 8 AND VALOR = 40"),
              1);

    // Editing the row checks against its new value, not the stored one.
    abreLinhas(l);
    q.First(); // the new row took the sequence's first value
    q.Edit();
    // 60 + 41 is 101 and is refused, whereas the stored 40 would have passed. 35 is accepted
    // because 60 + 35 is 95; counting the stored 40 as well would give 135.
    q.FieldByName("VALOR")->SetValue(41.0);
    EXPECT_THROW(q.Post(), core::EAbort);
    q.FieldByName("VALOR")->SetValue(35.0);
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR_MODALIDADE", "VALOR = 35"), 1);
}

} // namespace
