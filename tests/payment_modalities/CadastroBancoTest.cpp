// The bank register driven through its widgets on a temporary database: the list, the detail with its
// default account, the check layout typed after the save, the slip procedure, the map-row editor, a second
// writer and the delete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "forms/U_PesquisaGlobal5.h"
#include "payment_modalities/bank_register/U_Banco.h"
#include "payment_modalities/bank_register/U_BancoConfigBoleto.h"
#include "payment_modalities/bank_register/U_BancoDetalhe.h"
#include "payment_modalities/bank_register/U_BancoDetalheCheque.h"
#include "payment_modalities/bank_register/U_BancoNomeProcedureBoleto.h"
#include "platform/db/Session.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbText.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

using erp::test::ErpTestDatabase;
using erp::test::ModalStep;
using erp::test::ScopedDialogs;
using erp::ui::DialogResult;

namespace {

// Accented field values and messages are compared as QString, so the literals have to be decoded
// as UTF-8 before the comparison.
QString u(const char* t) {
    return QString::fromUtf8(t);
}

// The assertion returns from this helper alone. A window that fails to activate marks the test as
// failed, but the calling step goes on with its typing.
void ativa(QWidget& janela) {
    // Nested modal windows are not activated by the offscreen platform on their own.
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
}

// Selecting first makes the keys replace what a line edit holds, so typing 24 over 20 gives 24. A
// widget that is not a QLineEdit gets the keys with no selection made here.
void digita(QWidget* w, const QString& texto) {
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    QTest::keyClicks(w, texto);
}

// Tests that go through modal dialogs declare their ModalStep objects before the click that opens
// the first window, since that click returns only once the dialogs it opened are closed. Checking
// ran() afterwards catches a dialog that did not open, which would otherwise skip the expectations
// inside its step.
class CadastroBanco : public ::testing::Test {
protected:
    ErpTestDatabase db;
    ScopedDialogs dialogs;
    // Deleted in TearDown, which gtest runs before the fixture's members are destroyed, so the
    // list goes while db and dialogs still exist. If SetUp fails before the assignment, the null
    // pointer makes that delete do nothing.
    TF_Banco* lista = nullptr;

    void SetUp() override {
        // Parents go in before children: bank, agency, account. Bank 1 owns agency 10 with
        // accounts 12345 (key 20) and 67890 (key 21), while bank 237 has no agency at all. The map
        // row carries ORDEM 7, and the test that expects 8 as the next order depends on it.
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, QUANTIDADE_CHEQUES) VALUES (1, 'BANCO DO "
                 "BRASIL', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, QUANTIDADE_CHEQUES) VALUES (237, "
                 "'BRADESCO', "
                 "1)",
                 "INSERT INTO TORQA_FIN.AGENCIA (ID_AGENCIA, SEQUENCIAL_AGENCIA, CODIGO_BANCO) VALUES (10, "
                 "10, 1)",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE (ID_CONTA_CORRENTE, SEQUENCIAL_CONTA_CORRENTE, "
                 "SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME) VALUES (20, 20, 10, '12345', 'CONTA MOVIMENTO')",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE (ID_CONTA_CORRENTE, SEQUENCIAL_CONTA_CORRENTE, "
                 "SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME) VALUES (21, 21, 10, '67890', 'CONTA PAGAMENTOS')",
                 "INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, "
                 "NOME_CAMPO, "
                 "POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES (1, 7, 1, 'VALOR_DOCUMENTO', 10, 10, 'VALOR', 0)",
             })
            db.exec(u(sql));
        // Built after the seed rows, so they are there when the list first reads. The tests that
        // construct a form directly keep this same order: constructor, AfterConstruction(),
        // show().
        lista = new TF_Banco;
        lista->AfterConstruction();
        lista->show();
        QApplication::setActiveWindow(lista);
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista));
    }
    void TearDown() override { delete lista; }

    // Reads one column straight from the table, so an expectation sees the stored value and not
    // what a form still holds. A column name cannot be bound and is put into the SQL text, so pass
    // literals; the bank number is bound. A missing row gives a null QVariant, just like a NULL
    // column, so isNull() alone does not tell the two apart.
    QVariant valor(const char* coluna, int banco) {
        erp::db::ResultSet rs;
        erp::db::Binds b;
        b.set(u("B"), banco);
        db.session().execute(u("SELECT %1 FROM TORQA_FIN.BANCO WHERE CODIGO_BANCO = :B").arg(u(coluna)), b,
                             &rs);
        return rs.rows.empty() ? QVariant() : rs.rows.front().front();
    }
    // The assertion ends this helper and not the test, so after a failed Locate the test carries
    // on with whatever row is current.
    void vaiParaBanco(int banco) { ASSERT_TRUE(lista->MainTable.Locate(u("CODIGO_BANCO"), banco)); }
};

// One click on B_Novo drives three nested dialogs. The save in the detail opens the check layout,
// and SpeedButton1 there opens the position dialog. Each step ends by closing its own window,
// which lets the one below go on.
TEST_F(CadastroBanco, NewBankGetsTheLayoutDefaultsAndKeepsPositionsTypedAfterTheSave) {
    ModalStep<TF_BancoDetalhe> detalhe([&](TF_BancoDetalhe& f) {
        ativa(f);
        digita(f.DBEdit1, u("104"));
        // Typed in lower case on purpose: the stored name is expected as CAIXA ECONOMICA.
        digita(f.DBEdit2, u("caixa economica"));
        f.B_Grava->click();
    });
    ModalStep<TF_BancoDetalheCheque> cheque([&](TF_BancoDetalheCheque& f) {
        ativa(f);
        // A saved bank without layout values opens with zeros.
        EXPECT_EQ(f.DBEdit1->text(), u("0"));
        digita(f.DBEdit1, u("30"));
        digita(f.DBEdit2, u("80"));
        f.SpeedButton1->click();
        f.B_Sair->click();
    });
    ModalStep<TF_BancoDetalheChequeValores> item([&](TF_BancoDetalheChequeValores& f) {
        ativa(f);
        EXPECT_EQ(f.AdrockDBSpinEdit2->text(), u("0"));
        digita(f.AdrockDBSpinEdit1, u("5"));
        digita(f.AdrockDBSpinEdit2, u("60"));
        f.B_Cancel->click(); // Cancel keeps what was typed
    });
    lista->B_Novo->click();
    ASSERT_TRUE(detalhe.ran());
    ASSERT_TRUE(cheque.ran());
    ASSERT_TRUE(item.ran());
    // An empty list means that none of the three dialogs raised a message box on the way.
    EXPECT_EQ(dialogs->texts(), QStringList{});
    EXPECT_EQ(valor("NOME", 104).toString(), u("CAIXA ECONOMICA"));
    EXPECT_EQ(valor("QUANTIDADE_CHEQUES", 104).toInt(), 1);
    EXPECT_EQ(valor("QUANTIDADE_LINHAS", 104).toInt(), 30);
    EXPECT_EQ(valor("LARGURA", 104).toInt(), 80);
    EXPECT_EQ(valor("LINHA_VALOR", 104).toInt(), 5);
    EXPECT_EQ(valor("COLUNA_VALOR", 104).toInt(), 60);
    // A sample of positions nobody typed, from the first, second and third check. The null test
    // comes first because toInt() turns NULL into 0 as well, and the rule here is a stored zero.
    for (const char* c : {"LINHA_ANO", "COLUNA_NOMINAL_CHEQUE2", "COLUNA_ANO_CHEQUE3", "IMPRESSAO_OITAVOS"}) {
        EXPECT_FALSE(valor(c, 104).isNull()) << c;
        EXPECT_EQ(valor(c, 104).toInt(), 0) << c;
    }
}

TEST_F(CadastroBanco, TypedAccountShowsItsNameAndWritesItsKeyOnSave) {
    vaiParaBanco(1);
    ModalStep<TF_BancoDetalhe> detalhe([&](TF_BancoDetalhe& f) {
        ativa(f);
        digita(f.DBEdit4, u("67890"));
        // Moving the focus away is what makes the account field look its number up; the name is
        // read right after that. Without the move the label would still show the previous state.
        f.DBEdit3->setFocus();
        EXPECT_EQ(f.DBText3->text(), u("CONTA PAGAMENTOS"));
        // A number no account has: no name, the key stays.
        digita(f.DBEdit4, u("55555"));
        f.DBEdit3->setFocus();
        EXPECT_EQ(f.DBText3->text(), QString());
        digita(f.DBEdit4, u("12345"));
        f.DBEdit3->setFocus();
        f.B_Grava->click();
    });
    // Saving an existing bank opens the check layout too, so a step has to close it or the click
    // on B_Altera would not return.
    ModalStep<TF_BancoDetalheCheque> cheque([](TF_BancoDetalheCheque& f) {
        ativa(f);
        f.B_Sair->click();
    });
    lista->B_Altera->click();
    ASSERT_TRUE(detalhe.ran());
    // Key 20 belongs to 12345, the last number typed. Neither 67890 (key 21) nor the unknown 55555
    // leaves a trace.
    EXPECT_EQ(valor("SEQUENCIAL_CONTA_CORRENTE", 1).toInt(), 20);
    EXPECT_EQ(dialogs->texts(), QStringList{});

    // The same unknown number on a bank without a default account: the save goes through and the
    // key stays NULL.
    vaiParaBanco(237);
    ModalStep<TF_BancoDetalhe> outro([&](TF_BancoDetalhe& f) {
        ativa(f);
        digita(f.DBEdit4, u("55555"));
        f.DBEdit3->setFocus();
        f.B_Grava->click();
    });
    ModalStep<TF_BancoDetalheCheque> cheque2([](TF_BancoDetalheCheque& f) {
        ativa(f);
        f.B_Sair->click();
    });
    lista->B_Altera->click();
    ASSERT_TRUE(outro.ran());
    EXPECT_TRUE(valor("SEQUENCIAL_CONTA_CORRENTE", 237).isNull());
}

TEST_F(CadastroBanco, ARowChangedByAnotherWorkstationIsRefusedAndNothingIsLost) {
    vaiParaBanco(237);
    // A second session plays the other workstation, so its update does not pass through the form's
    // dataset.
    auto outraEstacao = db.openSession();
    ModalStep<TF_BancoDetalhe> detalhe([&](TF_BancoDetalhe& f) {
        ativa(f);
        digita(f.DBEdit3, u("www.bradesco.com.br"));
        // The update has to run between the opening of the dialog and the save, so that the row
        // the dialog read is out of date when it is written.
        outraEstacao->execute(
            u("UPDATE TORQA_FIN.BANCO SET NOME = 'BRADESCO S.A.' WHERE CODIGO_BANCO = 237"));
        f.B_Grava->click();
        // Refused: still open, the typed page still in the row.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.MainTable->FieldByName(u("HOME_PAGE"))->AsString(), u("www.bradesco.com.br"));
        // The answer is set before the click because the question about the unsaved change comes
        // up while B_Sair is being handled.
        dialogs->answer(DialogResult::No);
        f.B_Sair->click();
    });
    lista->B_Altera->click();
    ASSERT_TRUE(detalhe.ran());
    ASSERT_FALSE(dialogs->texts().isEmpty());
    EXPECT_TRUE(
        dialogs->texts().front().contains(u("O registro foi alterado ou excluído por outro usuário.")))
        << dialogs->texts().front().toStdString();
    // The other session's name stands and the typed page was not written, so the refused save
    // changed no part of the row.
    EXPECT_EQ(valor("NOME", 237).toString(), u("BRADESCO S.A."));
    EXPECT_TRUE(valor("HOME_PAGE", 237).isNull());
}

// B_Boleto opens the procedure dialog from inside the detail's step, and the detail is saved only
// after that dialog has closed. The name is then read back from the bank's row.
TEST_F(CadastroBanco, SlipProcedureIsAPlainNameStoredWithTheBank) {
    vaiParaBanco(1);
    ModalStep<TF_BancoDetalhe> detalhe([&](TF_BancoDetalhe& f) {
        ativa(f);
        f.PageControl1->setCurrentIndex(1);
        f.B_Boleto->click();
        f.B_Grava->click();
    });
    ModalStep<TF_BancoNomeProcedureBoleto> procedimento([&](TF_BancoNomeProcedureBoleto& f) {
        ativa(f);
        // A semicolon and blanks do not belong in a procedure name, so OK is refused and the
        // dialog stays open. The dotted name of three parts typed next is accepted.
        digita(f.DBEdit1, u("X; DROP TABLE TORQA_FIN.BANCO"));
        f.B_Ok->click();
        EXPECT_TRUE(f.isVisible());
        digita(f.DBEdit1, u("TORQA_FIN.PKG_BOLETO.IMPRIME"));
        f.B_Ok->click();
    });
    ModalStep<TF_BancoDetalheCheque> cheque([](TF_BancoDetalheCheque& f) {
        ativa(f);
        f.B_Sair->click();
    });
    lista->B_Altera->click();
    ASSERT_TRUE(procedimento.ran());
    // Exactly one box, the refusal of the first text. The second OK and the save add none.
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_EQ(valor("PROCEDURE_IMPRIME_BOLETO", 1).toString(), u("TORQA_FIN.PKG_BOLETO.IMPRIME"));
}

// Enter in the procedure name passes on to the buttons, as in the register's other dialogs.
TEST_F(CadastroBanco, EnterPassesOnInTheSlipProcedureDialog) {
    vaiParaBanco(1);
    // Built directly on the list's data source and shown without a modal loop, so the test can
    // look at the focus between keystrokes.
    TF_BancoNomeProcedureBoleto f(&lista->DS_MainTable, lista);
    f.AfterConstruction();
    f.show();
    ativa(f);
    f.DBEdit1->setFocus();
    QTest::keyClicks(f.DBEdit1, u("PKG_BOLETO"));
    QTest::keyClick(f.DBEdit1, Qt::Key_Return);
    // Enter moves the focus to OK without pressing it, which is why the dialog must still be
    // visible and the text unchanged.
    EXPECT_EQ(QApplication::focusWidget(), f.B_Ok);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.DBEdit1->text(), u("PKG_BOLETO"));
    f.B_Cancel->click();
    // Drops an edit still pending on the shared table before TearDown deletes the list.
    lista->MainTable.Cancel();
}

TEST_F(CadastroBanco, MapRowOfANewBankSavesTheBankFirstAndNamesOnlyModalityColumns) {
    ModalStep<TF_BancoDetalhe> detalhe([&](TF_BancoDetalhe& f) {
        ativa(f);
        digita(f.DBEdit1, u("756"));
        digita(f.DBEdit2, u("sicoob"));
        // Adds a map row while the bank is still unsaved. The row needs the bank's code, so the
        // bank is stored first: its name is found in the table later although B_Grava of the
        // detail is never clicked in this test.
        f.SpeedButton2->click();
        // The new row is in the grid of the bank just saved.
        EXPECT_EQ(f.Q_Config_Boleto.RecordCount(), 1);
        f.B_Sair->click();
    });
    ModalStep<TF_BancoConfigBoleto> linha([&](TF_BancoConfigBoleto& f) {
        ativa(f);
        // The seeded order 7 belongs to bank 1 and bank 756 has no rows yet, so 7 + 1 = 8 shows
        // that the count runs across banks.
        EXPECT_EQ(f.DBEdit1->text(), u("8")); // one past the largest order of any bank
        digita(f.DBEdit2, u("NAO_EXISTE"));
        // Leaving the field checks the column name. The unknown one raises a box and the focus
        // comes back to DBEdit2.
        f.DBEdit3->setFocus();
        EXPECT_EQ(f.focusWidget(), f.DBEdit2);
        digita(f.DBEdit2, u("campo_livre"));
        digita(f.DBEdit3, u("campo livre"));
        digita(f.DBEdit4, u("20"));
        digita(f.DBEdit5, u("25"));
        f.B_Grava->click();
    });
    lista->B_Novo->click();
    ASSERT_TRUE(linha.ran());
    // value(0) gives an empty string when no box appeared, so a missing message fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(dialogs->texts().value(0), u("Nome de Campo Inválido!"));
    EXPECT_EQ(valor("NOME", 756).toString(), u("SICOOB"));
    // TIPO, ORDEM and the key were not typed: the form supplies 0, 8 and a key from 1000 up, clear
    // of the seeded key 1. The name and description typed in lower case are stored in upper case.
    EXPECT_EQ(
        db.count(u("TORQA_FIN.CONFIG_BOLETO"),
                 u("CODIGO_BANCO = 756 AND NOME_CAMPO = 'CAMPO_LIVRE' AND DESCRICAO = 'CAMPO LIVRE' AND "
                   "POSICAO = 20 AND TAMANHO = 25 AND TIPO = 0 AND ORDEM = 8 AND "
                   "SEQUENCIAL_CONFIG_BOLETO >= 1000")),
        1);
}

TEST_F(CadastroBanco, MapRowNamingAColumnTheModalityRowLacksIsNotSaved) {
    vaiParaBanco(1);
    ModalStep<TF_BancoDetalhe> detalhe([&](TF_BancoDetalhe& f) {
        ativa(f);
        // Opens the existing map row of bank 1 for editing, in the same dialog that SpeedButton2
        // uses for a new one.
        f.SpeedButton3->click();
        f.B_Sair->click();
    });
    ModalStep<TF_BancoConfigBoleto> linha([&](TF_BancoConfigBoleto& f) {
        ativa(f);
        digita(f.DBEdit2, u("SEM_COLUNA"));
        f.B_Grava->click(); // the exit's box, then the save's refusal
        EXPECT_TRUE(f.isVisible());
        dialogs->answer(DialogResult::No);
        f.B_Sair->click();
    });
    lista->B_Altera->click();
    ASSERT_TRUE(linha.ran());
    // Only the first two boxes are compared, because leaving with a pending change can add its own
    // question after them.
    EXPECT_EQ(dialogs->texts().mid(0, 2),
              (QStringList{u("Nome de Campo Inválido!"), u("Nome de Campo Inválido!")}));
    EXPECT_EQ(db.count(u("TORQA_FIN.CONFIG_BOLETO"), u("NOME_CAMPO = 'VALOR_DOCUMENTO'")), 1);
}

// A click on a column title orders the list by that column, the next reading of the list keeps the order.
TEST_F(CadastroBanco, TitleClickOrdersTheListByThatColumn) {
    // Inserted behind the list's back, so the list has to be read again through B_Localiza before
    // the third bank shows.
    db.exec(u(
        "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, QUANTIDADE_CHEQUES) VALUES (33, 'SANTANDER', 1)"));
    lista->B_Localiza->click();
    // Takes the codes from column 0 of the grid's model from top to bottom, so it reports the
    // order shown.
    const auto codigos = [&] {
        QList<int> c;
        for (int r = 0; r < lista->DBGrid1->model()->rowCount(); ++r)
            c << lista->DBGrid1->model()->index(r, 0).data().toInt();
        return c;
    };
    ASSERT_EQ(codigos(), (QList<int>{1, 33, 237}));
    QHeaderView* titulos = lista->DBGrid1->horizontalHeader();
    const int nome = 1;
    // A header view receives mouse events on its viewport. Ten pixels in from the left edge of the
    // section keeps the click off the border, where a press would start a resize.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(nome) + 10, titulos->height() / 2));
    EXPECT_EQ(dialogs->texts(), QStringList{});
    // By name the order is BANCO DO BRASIL, BRADESCO, SANTANDER, hence 1, 237, 33, which differs
    // from the order by code.
    EXPECT_EQ(codigos(), (QList<int>{1, 237, 33}));
    lista->B_Localiza->click();
    EXPECT_EQ(codigos(), (QList<int>{1, 237, 33}));
}

// In a check item's dialog Enter passes from the line to the column, as everywhere else, and what is typed
// replaces the stored values: neither runs on into what the edit already held.
TEST_F(CadastroBanco, CheckPositionsTypedReplaceTheStoredOnesAndEnterPassesOn) {
    vaiParaBanco(1);
    // The values are set in the shared dataset without a post. Both dialogs work on this same row
    // through DS_MainTable, and the expectations read it from there, not from the database.
    lista->MainTable.Edit();
    lista->MainTable.FieldByName(u("QUANTIDADE_LINHAS"))->SetAsInteger(20);
    lista->MainTable.FieldByName(u("LINHA_DATA"))->SetAsInteger(4);
    lista->MainTable.FieldByName(u("COLUNA_DATA"))->SetAsInteger(9);
    // Hides the helper of the same name on purpose. It selects nothing and types into whatever has
    // the focus, so replacing the old value depends on the dialogs themselves.
    const auto digita = [](const QString& texto) { QTest::keyClicks(QApplication::focusWidget(), texto); };
    TF_BancoDetalheCheque cheque(&lista->DS_MainTable, lista);
    cheque.AfterConstruction();
    cheque.show();
    ativa(cheque);
    ASSERT_TRUE(cheque.DBEdit1->hasFocus());
    digita(u("24"));
    TF_BancoDetalheChequeData item(&lista->DS_MainTable, &cheque);
    item.AfterConstruction();
    item.show();
    ativa(item);
    ASSERT_TRUE(item.AdrockDBSpinEdit1->hasFocus());
    digita(u("3"));
    // Enter has to move from line to column: 3 replaces the stored 4, then 62 replaces the stored
    // 9. If the focus stayed, 62 would land in the line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    digita(u("62"));
    item.B_Ok->click();
    cheque.B_Sair->click();
    EXPECT_EQ(lista->MainTable.FieldByName(u("QUANTIDADE_LINHAS"))->AsInteger(), 24);
    EXPECT_EQ(lista->MainTable.FieldByName(u("LINHA_DATA"))->AsInteger(), 3);
    EXPECT_EQ(lista->MainTable.FieldByName(u("COLUNA_DATA"))->AsInteger(), 62);
    lista->MainTable.Cancel();
}

TEST_F(CadastroBanco, DeleteAsksFirst) {
    vaiParaBanco(237);
    dialogs->answer(DialogResult::No);
    lista->B_Exclui->click();
    EXPECT_EQ(db.count(u("TORQA_FIN.BANCO"), u("CODIGO_BANCO = 237")), 1);
    // Located again so that the second attempt does not depend on where the refused one left the
    // cursor.
    vaiParaBanco(237);
    dialogs->answer(DialogResult::Yes);
    lista->B_Exclui->click();
    EXPECT_EQ(db.count(u("TORQA_FIN.BANCO"), u("CODIGO_BANCO = 237")), 0);
    // One question for each attempt; the confirmed delete raises no further box.
    EXPECT_EQ(dialogs->texts().size(), 2);
}

} // namespace

namespace {

// The searches: the bank's accounts (the bank typed, bound) and the modality row's column names.
TEST_F(CadastroBanco, SearchesOfferTheBanksAccountsAndTheModalityColumns) {
    TF_PesquisaGlobal5 pesquisa;
    // The forms reach the search window through this global pointer, so it has to be set before a
    // search button is clicked.
    F_PesquisaGlobal5 = &pesquisa;
    pesquisa.AfterConstruction();
    vaiParaBanco(1);
    QStringList contas, campos;
    ModalStep<TF_BancoDetalhe> detalhe([&](TF_BancoDetalhe& f) {
        ativa(f);
        f.b_conta->click();
        EXPECT_EQ(f.DBText3->text(), u("CONTA PAGAMENTOS"));
        f.SpeedButton3->click();
        f.B_Sair->click();
    });
    ModalStep<TF_PesquisaGlobal5> buscaConta([&](TF_PesquisaGlobal5& p) {
        for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
            contas << p.Query.FieldByName(u("Número Conta"))->AsString();
        // The loop above leaves the query at its end, so the wanted row is located again before OK
        // takes the current one.
        p.Query.Locate(u("Número Conta"), u("67890"));
        p.B_OK->click();
    });
    ModalStep<TF_BancoConfigBoleto> linha([&](TF_BancoConfigBoleto& f) {
        ativa(f);
        // Declared inside this step because both searches use the same form type. It starts
        // waiting only after the account search has been dealt with.
        ModalStep<TF_PesquisaGlobal5> buscaCampo([&](TF_PesquisaGlobal5& p) {
            for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                campos << p.Query.FieldByName(u("Nome do Campo"))->AsString();
            p.Query.Locate(u("Nome do Campo"), u("CAMPO_LIVRE"));
            p.B_OK->click();
        });
        f.B_Campo->click();
        EXPECT_EQ(f.DBEdit2->text(), u("CAMPO_LIVRE")) << dialogs->texts().join(u("|")).toStdString();
        dialogs->answer(DialogResult::No);
        f.B_Sair->click();
    });
    lista->B_Altera->click();
    // Cleared before the assertion below, which may leave the test early; otherwise the global
    // would point at a destroyed local.
    F_PesquisaGlobal5 = nullptr;
    ASSERT_TRUE(linha.ran());
    EXPECT_EQ(contas, (QStringList{u("12345"), u("67890")}));
    EXPECT_TRUE(campos.contains(u("VALOR_DOCUMENTO")));
    EXPECT_TRUE(campos.contains(u("CODIGO_BANCO_MODALIDADE")));
    EXPECT_FALSE(campos.contains(u("SEQUENCIAL_TITULO_PAGAR_X")));
    EXPECT_EQ(db.count(u("TORQA_FIN.CONFIG_BOLETO"), u("NOME_CAMPO = 'VALOR_DOCUMENTO'")), 1);
}

} // namespace
