// The modality editor over a real title and modality row on a temporary database: the bank tab shown by
// bank and layout, a payment code chosen from its list and saved with its caption, the database-list
// banks' chamber, Banrisul's save refusals, a PIX row's show and the locked mode.
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "EditorTituloFixture.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "support/ModalStep.h"

using namespace erp;
using namespace erp::test;

namespace {

// Opens the editor on stored and new rows and checks which tabs, captions, defaults and locks it
// settles on. Each test prepares the rows, arms a ModalStep, and then calls AlteraRegistro for an
// existing row or NovoRegistro for a new one; the step acts as the user and closes the editor. The
// two banks cover both kinds of payment code list: 237 uses a fixed list whose items are chosen by
// index, and 41 a list read from the database, whose items are looked up by caption. Dataset
// checks inside the step show unsaved state, and the queries after it show what was stored.
class EditorModalidadeTest : public test::EditorTituloFixture {
protected:
    EditorModalidadeTest() {
        for (const char* sql : {
                 // Both remit electronically with a layout: the paying bank's exit accepts only such banks.
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, "
                 "REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (237, 'Bradesco', 'CNAB 240', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, "
                 "REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (41, 'Banrisul', 'CNAB 240', 1)",
                 "INSERT INTO TORQA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO,"
                 " DESCRICAO_MODALIDADE) VALUES (41, '01', 'Crédito em Conta Corrente')",
                 "INSERT INTO TORQA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO,"
                 " DESCRICAO_MODALIDADE) VALUES (41, '05', 'Crédito em Conta Poupança')",
                 "INSERT INTO TORQA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO,"
                 " DESCRICAO_MODALIDADE) VALUES (41, '45', 'Transferências via PIX')",
             })
            banco.exec(QString::fromUtf8(sql));
    }

    // Hidden tabs stay in the widget and are still counted, so each one is asked whether it is
    // visible. Comparing the result with a single name therefore also proves that the others are
    // hidden.
    static QStringList abasVisiveis(QTabWidget* t) {
        QStringList r;
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i)) r << t->widget(i)->objectName();
        return r;
    }
};

TEST_F(EditorModalidadeTest, AStoredCnab240RowShowsItsTabAndSavesTheChosenCaptionByteForByte) {
    // The space and tab at the end belong to the caption. The editor finds the list item again by
    // this text, so trimming it on the way in or out would break the match with item 20.
    linha(237, "41", "TED - Outra Titularidade \t");
    Lista l;
    abreLinhas(l);
    Editor& e = editor(l);
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        EXPECT_EQ(abasVisiveis(f.PageControl1), QStringList{u("TabBradescoCNAB240")});
        EXPECT_EQ(f.leiaute_pagfor(), u("CNAB 240"));
        auto* cb = qobject_cast<ui::DbComboBox*>(f.controle(u("DBCBFormaLancamentoBradesco")));
        ASSERT_TRUE(cb);
        EXPECT_EQ(cb->currentIndex(), 20); // the stored caption, tab included, shows its item again
        auto* sub = qobject_cast<QTabWidget*>(f.controle(u("pgFormaLancBradesco")));
        EXPECT_EQ(sub->currentWidget()->objectName(), u("TabCreditoCCBradesco"));
        // Index and signal go together, as Qt does not raise activated for a change made in code,
        // and the editor changes the sub-tab in response to it.
        cb->setCurrentIndex(31);
        emit cb->activated(31); // "Tributo - IPVA\t"
        EXPECT_EQ(sub->currentWidget()->objectName(), u("TabIpvaBradeco"));
        EXPECT_EQ(abasVisiveis(sub), QStringList{u("TabIpvaBradeco")});
        f.B_Grava->click();
    });
    e.AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
    // The count matches only if code 25 and the caption with its closing tab were saved together.
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR_MODALIDADE",
                          "MODALIDADE_PAGAMENTO = '25' AND DESCRICAO_MODALIDADE = 'Tributo - IPVA\t'"),
              1);
}

TEST_F(EditorModalidadeTest, ANewRowShowsNoTabUntilItsBankIsTypedAndTheDatabaseListDecidesTheChamber) {
    Lista l;
    abreLinhas(l);
    Editor& e = editor(l);
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        EXPECT_TRUE(abasVisiveis(f.PageControl1).isEmpty());
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        // Writing to the dataset does not fire the edit box's exit, so the exit is called by hand;
        // that call checks the bank and shows its tab.
        q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetValue(41);
        f.DBEdit2Exit();
        EXPECT_EQ(abasVisiveis(f.PageControl1), QStringList{u("tabBanrisul")});
        auto* l41 = qobject_cast<ui::DbLookupCombo*>(f.controle(u("cmbBanrisulModalidade")));
        ASSERT_TRUE(l41);
        const int poupanca = l41->findText(u("Crédito em Conta Poupança"));
        // findText gives -1 for a missing caption, which would make the choice below clear the
        // list instead of selecting an item.
        ASSERT_GE(poupanca, 0);
        l41->setCurrentIndex(poupanca);
        emit l41->activated(poupanca);
        EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), u("05"));
        EXPECT_EQ(q.FieldByName("DESCRICAO_MODALIDADE")->AsString(), u("Crédito em Conta Poupança"));
        // The savings code 05 settles the chamber by itself: 700 goes into the column and the
        // radio group is disabled, so the user cannot contradict it.
        EXPECT_EQ(q.FieldByName("CODIGO_COMPENSACAO")->AsString(), u("700"));
        EXPECT_FALSE(f.controle(u("rgpBanrisulCamaraCompensacao"))->isEnabled());
        // A PIX chamber on a code other than PIX is refused with its caption; nothing is saved.
        auto* camara = qobject_cast<ui::DbRadioGroup*>(f.controle(u("rgpBanrisulCamaraCompensacao")));
        const int um = l41->findText(u("Crédito em Conta Corrente"));
        l41->setCurrentIndex(um);
        emit l41->activated(um);
        // Set after the payment code, because choosing a code can itself change the chamber, as
        // the savings code has just done.
        camara->SetItemIndex(2);
        dialogos->clear();
        f.B_Grava->click();
        ASSERT_EQ(dialogos->calls().size(), 1u);
        EXPECT_EQ(
            dialogos->calls()[0].text,
            u("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
        EXPECT_EQ(dialogos->calls()[0].caption, u(".:: Opção Não Disponível ::."));
        EXPECT_TRUE(f.isVisible());
        // A refused save must leave the editor open and the row still being inserted, so the user
        // can correct it and save again.
        EXPECT_EQ(q.State(), db::DataSetState::Insert);
        // Choosing savings again puts the chamber back to 700, which removes the conflict; the
        // second save then goes through without a message.
        l41->setCurrentIndex(poupanca);
        emit l41->activated(poupanca);
        dialogos->clear();
        f.B_Grava->click();
        EXPECT_EQ(dialogos->texts(), QStringList());
    });
    e.NovoRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
    // Joining the three columns lets one comparison check bank, code and chamber. No filter is
    // needed, as the test stores a single row.
    EXPECT_EQ(
        banco
            .scalar(
                u("SELECT CODIGO_BANCO_MODALIDADE || '/' || MODALIDADE_PAGAMENTO || '/' || CODIGO_COMPENSACAO"
                  " FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE"))
            .toString(),
        u("41/05/700"));
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR_MODALIDADE",
                          "DESCRICAO_MODALIDADE = 'Crédito em Conta Poupança'"),
              1);
}

TEST_F(EditorModalidadeTest, APixRowKeepsNoBankAccountAndALockedTitleOpensDisabled) {
    // A PIX row that still carries a bank account and a QR text, which the editor has to clear
    // from the dataset when it shows the row.
    linha(237, "45", "Pix Transferência",
          u(", CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, PIX_QRCODE"), u(", 237, '45871', 'qr'"),
          3);
    Lista l;
    abreLinhas(l);
    Editor& e = editor(l);
    // Set before the editor opens, since the lock is applied while it is being shown.
    l.detalhe().v_nota_entrada_fechado = true;
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        EXPECT_TRUE(q.FieldByName("CONTA_CORRENTE_FORNECEDOR")->IsNull());
        EXPECT_TRUE(q.FieldByName("PIX_QRCODE")->IsNull());
        auto* sub = qobject_cast<QTabWidget*>(f.controle(u("pgFormaLancBradesco")));
        EXPECT_EQ(abasVisiveis(sub), QStringList{u("TabPix")});
        EXPECT_FALSE(f.B_Grava->isEnabled());
        EXPECT_FALSE(f.DBEdit2->isEnabled());
        EXPECT_FALSE(f.controle(u("DBM_chave_pix"))->isEnabled());
        f.B_Sair->click();
    });
    // Queued before the editor opens because clearing the fields at the show alters the row, and
    // leaving an altered row can raise the question about saving.
    dialogos->answer(ui::DialogResult::No);
    e.AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
    // The QR text was emptied only in the dataset; leaving without a save keeps it in the table.
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR_MODALIDADE", "PIX_QRCODE = 'qr'"), 1);
}

TEST_F(EditorModalidadeTest, AFavouredPartyFreezesTheAccountAndANewRowKeepsTheLastLayout) {
    // The favoured party is put on the title before the list is opened, so the editor finds it
    // there when it shows the row.
    banco.exec(QStringLiteral(
        "UPDATE TORQA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 50 WHERE SEQUENCIAL_TITULO_PAGAR = 8"));
    linha(237, "01", "Crédito em Conta Corrente\t", {}, {}, 4);
    Lista l;
    abreLinhas(l);
    Editor& e = editor(l);
    ModalStep<Editor> edicao([&](Editor& f) {
        auto* conta = qobject_cast<ui::DbEdit*>(f.controle(u("dbCcFornBradesco")));
        // The account field and the person type turn read-only, whereas the bank search and the
        // supplier update button are disabled.
        EXPECT_TRUE(conta->ReadOnly());
        EXPECT_FALSE(f.controle(u("psqBancoBradesco"))->isEnabled());
        EXPECT_FALSE(f.B_AtualizaCadForn->isEnabled());
        EXPECT_TRUE(qobject_cast<ui::DbRadioGroup*>(f.controle(u("rgTipoPessoaBradesco")))->ReadOnly());
        f.B_Sair->click();
    });
    e.AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(edicao.ran());
    // A new row has no paying bank yet: no tab, and the layout of the last opening stays.
    ModalStep<Editor> nova([&](Editor& f) {
        EXPECT_TRUE(abasVisiveis(f.PageControl1).isEmpty());
        // The layout was loaded by the first opening, on bank 237. The editor object is the same
        // one for both calls, so with no bank to look up the value carries over.
        EXPECT_EQ(f.leiaute_pagfor(), u("CNAB 240"));
        f.B_Sair->click();
    });
    dialogos->answer(ui::DialogResult::No);
    e.NovoRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(nova.ran());
    // Still only the row inserted at the start, so the new one was dropped on leaving.
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR_MODALIDADE"), 1);
}

TEST_F(EditorModalidadeTest, ARefusingExitEndsThePageFittingWhereItWasCalled) {
    Lista l;
    abreLinhas(l);
    Editor& e = editor(l);
    int recusas = 0;
    // The editor calls its field routines through this map by name, so an entry can stand in for
    // one of them. This one counts its calls and refuses by throwing, in the middle of the page
    // fitting.
    e.rotinas[u("edtBanrisulBancoFornecedorExit")] = [&] {
        ++recusas;
        throw core::EAbort();
    };
    ModalStep<Editor> passo([&](Editor& f) {
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetValue(41);
        q.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetValue(104);
        // The abort has to travel out through the paying bank's exit; if it were swallowed on the
        // way, the rest of the fitting would run and fill the defaults checked below.
        EXPECT_THROW(f.DBEdit2Exit(), core::EAbort);
        EXPECT_EQ(recusas, 1);
        // The credit sub-tab shown so far stays; the defaults and the common tail did not run.
        auto* sub = qobject_cast<QTabWidget*>(f.controle(u("pgcBanrisulTipoDocumentos")));
        EXPECT_EQ(abasVisiveis(sub), QStringList{u("tabBanrisulContaCorrente")});
        EXPECT_TRUE(q.FieldByName("TIPO_PESSOA_FAVORECIDO")->IsNull());
        EXPECT_TRUE(q.FieldByName("INDICATIVO_FORMA_PAGAMENTO")->IsNull());
        // Without the refusal the same fitting runs to its end.
        e.rotinas.clear();
        // Called directly on the same row with the map now empty, so the defaults F and 01 that
        // were missing after the abort can only come from this complete run.
        f.AjustaTelaModalidade();
        EXPECT_EQ(q.FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString(), u("F"));
        EXPECT_EQ(q.FieldByName("INDICATIVO_FORMA_PAGAMENTO")->AsString(), u("01"));
        f.B_Sair->click();
    });
    dialogos->answer(ui::DialogResult::No);
    e.NovoRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(passo.ran());
}

} // namespace
