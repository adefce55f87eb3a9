// The modality editor's code choice, paying bank, supplier write-back and PIX key fields over a real title
// and modality row: a PIX transfer on Itaú taking the supplier's key, a QR code on Bradesco CNAB 240 saved
// as typed, a refused paying bank, "&Atualizar Fornecedor" answered Yes and No, and the bank and branch
// searches opened by "..." and F3.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "EditorTituloFixture.h"
#include "forms/U_PesquisaGlobal.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "support/ModalStep.h"

using namespace erp;
using namespace erp::test;

namespace {

// Drives the modal editor from the inside and checks what reaches the database. The fixture's
// constructor seeds banks and supplier 10; a test then opens the list over a title, arms a
// ModalStep, and calls AlteraRegistro or NovoRegistro, which show the editor while the step's
// lambda plays the user. The step has to exist before that call, and it has to end by closing the
// editor so that the call can return. Inside the lambda the checks read the live dataset
// Q_Titulo_Modalidade, which the editor shares with the list's detail; checks after the call query
// the tables.
class EditorContaFavorecidoTest : public test::EditorTituloFixture {
protected:
    // Bank 104 gets a layout but no electronic remittance flag, which makes it the bank that the
    // paying bank's exit refuses and its search leaves out. Supplier 10 gets an account and a PIX
    // key that differ from the values in the tests' rows, so a copy in either direction shows.
    EditorContaFavorecidoTest() {
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, "
                 "REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (237, 'Bradesco', 'CNAB 240', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, "
                 "REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (341, 'Itaú', 'CNAB 240', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR) VALUES (104, 'Caixa', "
                 "'CNAB 240')",
                 "UPDATE TORQA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = '0042', DIGITO_AGENCIA "
                 "= '1',"
                 " CONTA_CORRENTE_FORNECEDOR = '001234', DIGITO_CONTA_CORRENTE = '9', TIPO_CHAVE = '02',"
                 " CHAVE_PIX = 'PRODUTOR@FAZENDA.COM.BR' WHERE CODIGO_FORNECEDOR = 10",
             })
            banco.exec(QString::fromUtf8(sql));
    }

    // Reads the stored supplier row, not a dataset of the editor, so it shows only what was really
    // written. The column name is spliced into the text because SQL cannot bind an identifier;
    // pass literals only.
    QString fornecedor(const char* coluna) {
        return banco
            .scalar(QStringLiteral("SELECT %1 FROM TORQA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10")
                        .arg(QString::fromLatin1(coluna)))
            .toString();
    }
    // Chooses `item` of a fixed list as a click on it does.
    static void escolhe(Editor& f, const char* lista, int item) {
        auto* cb = qobject_cast<ui::DbComboBox*>(f.controle(u(lista)));
        // A failed ASSERT leaves only this helper; the calling step carries on with the list
        // unchanged, so later failures there can be a consequence of this one.
        ASSERT_TRUE(cb);
        cb->setCurrentIndex(item);
        // Qt raises activated for a user's choice and not for an index set in code, so it is
        // emitted by hand; without it the editor would not react to the new item.
        emit cb->activated(item);
    }
};

// Adds the shared search form to the seeded banks. The editor's searches reach that form through
// the global F_PesquisaGlobal, so each test lends it a form of its own for as long as the test
// lives.
class PesquisasBancoTest : public EditorContaFavorecidoTest {
protected:
    PesquisasBancoTest() {
        // Members are built before the constructor body runs, so the global never points at an
        // unbuilt form.
        F_PesquisaGlobal = &pesquisa;
        // A fourth seeded bank that remits electronically. The lists of offered codes in the tests
        // below count on it, so another bank added here has to be added to them too.
        banco.exec(u("INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, "
                     "REMESSA_PAGAMENTO_ELETRONICO) VALUES (745, 'CITIBANK', 'CNAB 240', 1)"));
    }
    // The destructor body runs before the members are destroyed, so the global is emptied while
    // the form still exists and cannot dangle into the next test.
    ~PesquisasBancoTest() override { F_PesquisaGlobal = nullptr; }
    TF_PesquisaGlobal pesquisa;
};

TEST_F(EditorContaFavorecidoTest, AnItauPixTransferTakesTheSuppliersKeyAndAPhoneKeyIsTypedWithItsPrefix) {
    // The row starts as an account credit with a bank and account filled in, so that the change to
    // PIX has something to clear.
    linha(341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ",
          u(", CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR"), u(", 341, '45871'"));
    Lista l;
    abreLinhas(l);
    // Set inside the step and checked after the editor closes: if the editor never came up, none
    // of the checks in the lambda would run and the test would otherwise pass.
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        // Item 21 of the Itaú list stands for code 45. The choice alone, before any save, has to
        // bring in the supplier's key and its type and empty the favoured account.
        escolhe(f, "dbFormaLancamentoItau", 21);
        EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), u("45"));
        EXPECT_EQ(q.FieldByName("CHAVE_PIX")->AsString(), u("PRODUTOR@FAZENDA.COM.BR"));
        EXPECT_EQ(q.FieldByName("TIPO_CHAVE")->AsString(), u("02"));
        EXPECT_TRUE(q.FieldByName("CONTA_CORRENTE_FORNECEDOR")->IsNull());
        EXPECT_TRUE(q.FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull());
        auto* sub = qobject_cast<QTabWidget*>(f.controle(u("pgFormaLancItau")));
        EXPECT_EQ(sub->currentWidget()->objectName(), u("tbPIX"));
        // A phone key: the type change empties the key on Itaú; digits only, "+55" first.
        auto* tipo = qobject_cast<ui::DbRadioGroup*>(f.controle(u("cxTipoChave")));
        ASSERT_TRUE(tipo);
        // As with the lists, the index is set and the signal is then emitted by hand, so that the
        // editor handles the change of key type.
        tipo->SetItemIndex(0);
        emit tipo->itemIndexChanged(0);
        EXPECT_TRUE(q.FieldByName("CHAVE_PIX")->IsNull());
        auto* chave = qobject_cast<QPlainTextEdit*>(f.controle(u("memoChave")));
        ASSERT_TRUE(chave);
        chave->setFocus();
        // Of the typed 64a-999 the letter and the hyphen are dropped, leaving 64999; with the
        // prefix the field holds +5564999, and the same text is later expected in the table.
        QTest::keyClicks(chave, u("64a-999"));
        EXPECT_EQ(chave->toPlainText(), u("+5564999"));
        f.B_Grava->click();
    });
    // Returns once the step has closed the editor through B_Grava, so the queries below see the
    // saved row.
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
    EXPECT_EQ(modalidade("CHAVE_PIX"), u("+5564999"));
    EXPECT_EQ(modalidade("MODALIDADE_PAGAMENTO"), u("45"));
}

TEST_F(EditorContaFavorecidoTest, AQrCodeOnBradescoCnab240IsSavedAsTyped) {
    // The key, key type, account type and purpose are filled beforehand; the first two must be
    // empty once the QR code is chosen.
    linha(237, "01", "Crédito em Conta Corrente", u(", TIPO_CHAVE, CHAVE_PIX, TIPO_CONTA, FINALIDADE_DOC"),
          u(", '02', 'X@Y', '1', '01'"));
    // Mixes capitals, small letters, a space, dots, hyphens and asterisks, so changing the case or
    // filtering characters while typing would show in the comparison.
    const QString qr =
        u("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
          "5913Fulano de Tal6008BRASILIA62070503***63041D3D");
    Lista l;
    abreLinhas(l);
    ModalStep<Editor> passo([&](Editor& f) {
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        escolhe(f, "DBCBFormaLancamentoBradesco", 17);
        EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), u("47"));
        EXPECT_TRUE(q.FieldByName("CHAVE_PIX")->IsNull());
        EXPECT_TRUE(q.FieldByName("TIPO_CHAVE")->IsNull());
        auto* campo = qobject_cast<QPlainTextEdit*>(f.controle(u("DBM_pix_qrcode")));
        ASSERT_TRUE(campo);
        campo->setFocus();
        // Typed key by key, so the text passes through the field's own input handling instead of
        // being set in one go.
        QTest::keyClicks(campo, qr);
        f.B_Grava->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_EQ(modalidade("PIX_QRCODE").toUtf8(), qr.toUtf8());
}

TEST_F(EditorContaFavorecidoTest, APayingBankWithoutRemittanceIsRefusedWithEveryTabHidden) {
    Lista l;
    abreLinhas(l);
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetValue(341);
        // Bank 341 is accepted first, so the refusal of 104 has to take back the page fitted for
        // an accepted bank and not merely leave a blank editor blank. SetValue bypasses the edit
        // box, hence the direct call of its exit.
        f.DBEdit2Exit();
        q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetValue(104);
        // Drops anything recorded so far, so the list compared below holds the refusal's message
        // alone.
        dialogos->clear();
        EXPECT_THROW(f.DBEdit2Exit(), core::EAbort);
        EXPECT_EQ(dialogos->texts(), QStringList{u("Banco não Localizado! Por favor, verifique!")});
        for (int i = 0; i < f.PageControl1->count(); ++i)
            EXPECT_FALSE(f.PageControl1->isTabVisible(i))
                << f.PageControl1->widget(i)->objectName().toStdString();
        dialogos->answer(ui::DialogResult::No); // leaving: the changed row is not saved
        f.B_Sair->click();
    });
    editor(l).NovoRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
}

TEST_F(EditorContaFavorecidoTest, UpdatingTheSuppliersAccountAsksAndLogs) {
    // The row's account differs from the supplier's in bank, branch, account and account digit;
    // the branch digit is 1 on both sides.
    linha(341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ",
          u(", CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,"
            " CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR"),
          u(", 341, '0077', '1', '000555', '2'"));
    Lista l;
    abreLinhas(l);
    ModalStep<Editor> passo([&](Editor& f) {
        ASSERT_TRUE(f.B_AtualizaCadForn->isEnabled());
        dialogos->clear();
        // The answer is queued before the click, because the question is asked and answered within
        // the click itself.
        dialogos->answer(ui::DialogResult::No);
        f.B_AtualizaCadForn->click();
        // After No the supplier still has branch 0042 and not the row's 0077.
        EXPECT_EQ(fornecedor("CODIGO_AGENCIA"), u("0042"));
        // Starts the record afresh, so the texts checked below belong to the Yes round only: the
        // question first, then the confirmation.
        dialogos->clear();
        dialogos->answer(ui::DialogResult::Yes);
        f.B_AtualizaCadForn->click();
        EXPECT_EQ(dialogos->texts(),
                  (QStringList{u("Confirma a atualização dos dados referente \r a banco, agência "
                                 "e conta-corrente no cadastro do fornecedor?"),
                               u("Dados atualizados!")}));
        f.B_Sair->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_EQ(fornecedor("CODIGO_BANCO"), u("341"));
    EXPECT_EQ(fornecedor("CODIGO_AGENCIA"), u("0077"));
    EXPECT_EQ(fornecedor("CONTA_CORRENTE_FORNECEDOR"), u("000555"));
    // The write-back covers the bank account only; the supplier's PIX key stays.
    EXPECT_EQ(fornecedor("CHAVE_PIX"), u("PRODUTOR@FAZENDA.COM.BR"));
    // Four columns change: bank 1 to 341, branch 0042 to 0077, account 001234 to 000555 and its
    // digit 9 to 2. The count is taken after both clicks, so it also shows that the refused one
    // logged nothing.
    EXPECT_EQ(banco.count("TORQA_MAT.FORNECEDOR_CONTA_LOG", "CODIGO_FORNECEDOR = 10"), 4);
    // The row's own save was not part of it: cancelled, the row keeps what it had.
    EXPECT_EQ(modalidade("CODIGO_AGENCIA_FORNECEDOR"), u("0077"));
}

TEST_F(PesquisasBancoTest, TheFavouredBankIsPickedByItsButtonOrF3AndNamed) {
    linha(341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ");
    Lista l;
    abreLinhas(l);
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        auto* edit = qobject_cast<QLineEdit*>(f.controle(u("dbeCodBancoFornItau")));
        auto* botao = qobject_cast<QToolButton*>(f.controle(u("psqBancoItau1")));
        ASSERT_TRUE(edit && botao);
        ASSERT_TRUE(edit->isVisible());
        // One search: how it is opened, what is typed in it, which key is picked, the codes it
        // should offer, and the bank code and name the row should hold afterwards.
        struct Caso {
            bool f3;
            const char* palavra;
            const char* chave; // empty: the search is closed
            QStringList oferecidas;
            const char* banco;
            const char* nome;
        };
        // The cases run in order on the same row and build on each other. The first filters by
        // citi and takes 745, the second takes 237 from the unfiltered list, and the third closes
        // the search, so it expects the 237 left by the second.
        const Caso casos[] = {
            {false, "citi", "745", {u("745")}, "745", "CITIBANK"},
            {true, "", "237", {u("1"), u("104"), u("237"), u("341"), u("745")}, "237", "Bradesco"},
            {true, "", "", {u("1"), u("104"), u("237"), u("341"), u("745")}, "237", "Bradesco"},
        };
        for (const Caso& c : casos) {
            QStringList oferecidas;
            // Armed anew for each case and before the key or click, since the search is modal and
            // the opening call does not return until it closes.
            ModalStep<TF_PesquisaGlobal> busca([&](TF_PesquisaGlobal& p) {
                oferecidas = escolheNaPesquisa(p, u(c.palavra), 2, u(c.chave));
            });
            if (c.f3) {
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_F3);
            } else {
                botao->click();
            }
            EXPECT_TRUE(busca.ran()) << c.chave;
            // Both lists are sorted as text before comparing, so the order in which the search
            // shows the banks is not part of the test.
            oferecidas.sort();
            QStringList esperadas = c.oferecidas;
            esperadas.sort();
            EXPECT_EQ(oferecidas, esperadas) << c.chave;
            EXPECT_EQ(q.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsString(), u(c.banco)) << c.chave;
            EXPECT_EQ(q.FieldByName("BANCO_CREDITO")->AsString(), u(c.nome)) << c.chave;
            EXPECT_EQ(edit->text(), u(c.banco)) << c.chave;
        }
        f.B_Grava->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
    EXPECT_EQ(modalidade("CODIGO_BANCO_FORNECEDOR"), u("237"));
}

TEST_F(PesquisasBancoTest, ThePayingBankSearchOffersOnlyRemittanceBanksAndShowsTheTab) {
    Lista l;
    abreLinhas(l);
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        QStringList oferecidas;
        ModalStep<TF_PesquisaGlobal> busca(
            [&](TF_PesquisaGlobal& p) { oferecidas = escolheNaPesquisa(p, {}, 2, u("237")); });
        f.DBEdit2->setFocus();
        QTest::keyClick(f.DBEdit2, Qt::Key_F3);
        ASSERT_TRUE(busca.ran());
        oferecidas.sort();
        // The favoured bank's search offers all five banks, while this one leaves out 104, which
        // was seeded without the remittance flag.
        EXPECT_EQ(oferecidas, (QStringList{u("237"), u("341"), u("745")})); // not 1 nor 104
        EXPECT_EQ(q.FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(), 237);
        EXPECT_EQ(q.FieldByName("BANCO_MODALIDADE")->AsString(), u("Bradesco"));
        // Picking the bank also loads its layout, and the layout together with the bank decides
        // which tab is shown.
        EXPECT_EQ(f.leiaute_pagfor(), u("CNAB 240"));
        EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->currentIndex()));
        EXPECT_EQ(f.PageControl1->currentWidget()->objectName(), u("TabBradescoCNAB240"));
        // The "..." button, cancelled: nothing changes.
        ModalStep<TF_PesquisaGlobal> fecha(
            [&](TF_PesquisaGlobal& p) { escolheNaPesquisa(p, u("Ita"), 2, QString()); });
        f.SpeedButton6->click();
        EXPECT_TRUE(fecha.ran());
        EXPECT_EQ(q.FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(), 237);
        dialogos->answer(ui::DialogResult::No);
        f.B_Sair->click();
    });
    editor(l).NovoRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
}

TEST_F(PesquisasBancoTest, TheCitibankBranchIsPickedAndItsNameShown) {
    // Branch 008 is stored in the row, so its name has to be on the label as soon as the editor
    // opens, before any search.
    linha(745, "073", "Crédito em Conta Corrente", u(", CODIGO_FILIAL"), u(", '008'"));
    Lista l;
    abreLinhas(l);
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        auto* rotulo = qobject_cast<QLabel*>(f.controle(u("lblFilialCitiBank")));
        auto* edit = qobject_cast<QLineEdit*>(f.controle(u("dbeFilialCitiBank")));
        auto* botao = qobject_cast<QToolButton*>(f.controle(u("psqFilialCitiBank")));
        ASSERT_TRUE(rotulo && edit && botao);
        EXPECT_TRUE(rotulo->isVisible());
        EXPECT_EQ(rotulo->text(), u("BRASILIA"));
        bool semPalavra = false;
        ModalStep<TF_PesquisaGlobal> busca([&](TF_PesquisaGlobal& p) {
            // Noted while the search is up, because its controls can no longer be judged as
            // visible once it has closed.
            semPalavra = !p.Word_Search->isVisible();
            escolheNaPesquisa(p, {}, 1, u("003"));
        });
        botao->click();
        ASSERT_TRUE(busca.ran());
        EXPECT_TRUE(semPalavra);
        EXPECT_EQ(q.FieldByName("CODIGO_FILIAL")->AsString(), u("003"));
        EXPECT_EQ(rotulo->text(), u("RIO DE JANEIRO"));
        // A second pick with another branch, 016 after 003, so that the label and the saved value
        // can only come from the F3 search.
        ModalStep<TF_PesquisaGlobal> tecla(
            [&](TF_PesquisaGlobal& p) { escolheNaPesquisa(p, {}, 1, u("016")); });
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F3);
        ASSERT_TRUE(tecla.ran());
        EXPECT_EQ(rotulo->text(), u("RIBEIRÃO PRETO"));
        f.B_Grava->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
    EXPECT_EQ(modalidade("CODIGO_FILIAL"), u("016"));
}

} // namespace
