// The dialog bases: where Enter goes, the OK/Cancel prompts, the password prompt, the login proof.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/C_Consult_Form5.h"
#include "forms/C_Filter.h"
#include "forms/C_Filter5.h"
#include "forms/C_Form.h"
#include "forms/C_Form5.h"
#include "forms/C_Login.h"
#include "forms/EnterKeyRules.h"
#include "forms/U_AutenticaSenha.h"
#include "platform/db/Query.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbMemo.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

using namespace erp::forms;
using erp::test::ScopedDialogs;

namespace {

// Checks the dialog bases in two layers: first the Enter-key table and the sorting of widgets into
// targets, then live dialogs that get key presses and clicks. Dialogo puts the same four controls
// on whichever base it is given, so checkEnter can run one script and vary only what the memo
// should do. The modal tests arm a ModalStep before ShowModal, because ShowModal holds the caller
// until the dialog closes and the step has to work it from inside. The login and consult tests
// build the ErpTestDatabase first, since they reach the server through the "Data_Base" alias.
TEST(EnterKey, TableOfTheBases) {
    using enum EnterAction;
    // One row is one base, with the expected action for each kind of target. A new base needs its
    // own row here, as nothing else checks that the table covers the whole enum.
    struct Row {
        EnterBase base;
        EnterAction grid, memo, gridViewSite, other;
    } rows[] = {
        {EnterBase::SingleForm5, NextColumn, KeepKey, KeepKey, NextControl},
        {EnterBase::SingleForm, NextColumn, NextControl, NextControl, NextControl},
        {EnterBase::Filter, NextColumn, KeepKey, NextControl, NextControl},
        {EnterBase::Filter5, NextColumn, NextControl, NextControl, NextControlIfActive},
        {EnterBase::EntryGrid5, NextColumn, NextControl, NextControl, NextControl},
        {EnterBase::DetailGrid, NextColumn, KeepKey, NextControl, NextControl},
        {EnterBase::EntryGrid2, NextControl, NextControl, NextControl, NextControl},
    };
    // The base is printed as a number on failure, because the line alone would not tell which row
    // failed.
    for (const Row& r : rows) {
        EXPECT_EQ(enterAction(r.base, EnterTarget::DataGrid), r.grid) << int(r.base);
        EXPECT_EQ(enterAction(r.base, EnterTarget::Memo), r.memo) << int(r.base);
        EXPECT_EQ(enterAction(r.base, EnterTarget::GridViewSite), r.gridViewSite) << int(r.base);
        EXPECT_EQ(enterAction(r.base, EnterTarget::Other), r.other) << int(r.base);
    }

    // Both the project's controls and plain Qt ones are classified. A bare QTableView is a
    // GridViewSite and not a DataGrid, which matters: under SingleForm5 the first keeps the key
    // while the second moves to the next column.
    erp::ui::DbGrid grid;
    erp::ui::DbMemo memo;
    QPlainTextEdit plain;
    QTableView view;
    QLineEdit edit;
    EXPECT_EQ(enterTargetOf(&grid), EnterTarget::DataGrid);
    EXPECT_EQ(enterTargetOf(&memo), EnterTarget::Memo);
    EXPECT_EQ(enterTargetOf(&plain), EnterTarget::Memo);
    EXPECT_EQ(enterTargetOf(&view), EnterTarget::GridViewSite);
    EXPECT_EQ(enterTargetOf(&edit), EnterTarget::Other);
    EXPECT_EQ(enterTargetOf(nullptr), EnterTarget::Other);
    // A cell's editor lives inside the grid: its Enter moves to the next column, not to the next control.
    QLineEdit cellEditor(grid.viewport());
    // The editor's parent is the viewport and not the grid itself, so looking only at the widget
    // or its direct parent would not find the grid.
    EXPECT_EQ(enterTargetOf(&cellEditor), EnterTarget::DataGrid);
}

// A dialog of one of the bases with an edit, a memo, a second edit and a grid of two columns.
template <class Base> class Dialogo : public Base {
public:
    // Fields must be defined before CreateDataSet, and the one posted row gives the grid the cell
    // (0, 1) that checkEnter selects.
    Dialogo() {
        tabela.AddFieldDef(QStringLiteral("A"), erp::db::FieldType::String, 10);
        tabela.AddFieldDef(QStringLiteral("B"), erp::db::FieldType::String, 10);
        tabela.CreateDataSet();
        tabela.Append();
        tabela.FieldByName(QStringLiteral("A"))->SetAsString(QStringLiteral("a"));
        tabela.Post();
        fonte.SetDataSet(&tabela);
        // Qt's default focus order is the order of creation, so these four lines fix the path that
        // Enter follows: primeiro, memo, segundo, grade. Reordering them breaks checkEnter.
        primeiro = new QLineEdit(this);
        memo = new QPlainTextEdit(this);
        segundo = new QLineEdit(this);
        grade = new erp::ui::DbGrid(this);
        grade->setDataSource(&fonte);
        for (QWidget* w : {static_cast<QWidget*>(primeiro), static_cast<QWidget*>(memo),
                           static_cast<QWidget*>(segundo), static_cast<QWidget*>(grade)})
            this->ClientLayout()->addWidget(w);
    }
    // The grid is a child widget and is deleted by the QWidget destructor, after the members fonte
    // and tabela are gone. Detaching here keeps it from holding a dead data source.
    ~Dialogo() override { grade->setDataSource(nullptr); }

    erp::db::ClientDataset tabela;
    erp::db::DataSource fonte;
    QLineEdit* primeiro;
    QPlainTextEdit* memo;
    QLineEdit* segundo;
    erp::ui::DbGrid* grade;
};

struct EnterCase {
    const char* base;
    bool memoBreaksLine;
};

// Each step starts from the focus the step before it left, so the order matters: Enter in primeiro
// must reach the memo before the memo gets its own Enter. With memoBreaksLine the memo takes the
// key as text and keeps the focus; otherwise its text stays empty and segundo gets the focus.
template <class Base> void checkEnter(bool memoBreaksLine) {
    Dialogo<Base> form;
    form.show();

    form.primeiro->setFocus();
    QTest::keyClick(form.primeiro, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.memo) << "Enter in an edit moves on";

    QTest::keyClick(form.memo, Qt::Key_Return);
    if (memoBreaksLine) {
        EXPECT_EQ(form.memo->toPlainText(), QStringLiteral("\n"));
        EXPECT_EQ(form.focusWidget(), form.memo);
    } else {
        EXPECT_EQ(form.memo->toPlainText(), QString());
        EXPECT_EQ(form.focusWidget(), form.segundo);
    }

    // The grid has columns 0 and 1, so starting at column 1 tests the wrap: the next column is 0,
    // on a grid that keeps the focus.
    form.grade->setFocus();
    form.grade->setCurrentIndex(form.grade->model()->index(0, 1));
    QTest::keyClick(form.grade, Qt::Key_Return);
    EXPECT_EQ(form.grade->currentIndex().column(), 0) << "Enter in the last column wraps to the first";
    EXPECT_EQ(form.focusWidget(), form.grade);
}

// The flags repeat the Memo column of the table above: KeepKey is true, NextControl is false. The
// traces are needed because a failure inside checkEnter reports the same line for each base.
TEST(EnterKey, OnTheDialogs) {
    {
        SCOPED_TRACE("TF_Single_Form5");
        checkEnter<TF_Single_Form5>(true);
    }
    {
        SCOPED_TRACE("TF_Single_Form");
        checkEnter<TF_Single_Form>(false);
    }
    {
        SCOPED_TRACE("TFilter");
        checkEnter<TFilter>(true);
    }
    {
        SCOPED_TRACE("TFilter5");
        checkEnter<TFilter5>(false);
    }
}

// OK and Cancel first end the focused edit, so that what was typed reaches its field.
TEST(Filter5, ButtonsEndTheEditBeforeClosing) {
    for (const bool ok : {true, false}) {
        erp::db::ClientDataset tabela;
        tabela.AddFieldDef(QStringLiteral("MOTIVO"), erp::db::FieldType::String, 60);
        tabela.CreateDataSet();
        // The row is appended but not posted, so the check at the end reads the pending value of
        // the field.
        tabela.Append();
        erp::db::DataSource fonte(&tabela);
        TFilter5 form;
        auto* edit = new erp::ui::DbEdit(&form);
        edit->SetDataSource(&fonte);
        edit->SetDataField(QStringLiteral("MOTIVO"));
        auto* layout = new QVBoxLayout;
        layout->addWidget(edit);
        // addLayout takes ownership, so the inner layout is created without a parent. The cast is
        // unchecked and holds only while the dialog's own layout is a QVBoxLayout.
        static_cast<QVBoxLayout*>(form.layout())->addLayout(layout);

        erp::test::ModalStep<> acao([&](QWidget&) {
            form.activateWindow();
            // Focus events come only to an active window, so typing waits for activation. A failed
            // ASSERT leaves just this lambda, not the test.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            edit->setFocus();
            // The text is still only in the editor at this point. A click() from code does not
            // move the focus to the button, so the test does not count on the edit losing focus by
            // itself.
            QTest::keyClicks(edit, QStringLiteral("Acima da tabela"));
            (ok ? form.SpeedButton2 : form.SpeedButton1)->click();
        });
        const int result = form.ShowModal();
        EXPECT_TRUE(acao.ran());
        EXPECT_FALSE(acao.leftOpen());
        EXPECT_EQ(result, ok ? erp::ui::mrOk : erp::ui::mrCancel);
        EXPECT_EQ(tabela.FieldByName(QStringLiteral("MOTIVO"))->AsString(),
                  QStringLiteral("Acima da tabela"));
        edit->SetDataSource(nullptr);
    }
}

// One run of the dialog covers both answers: three spaces count as blank and are refused, then a
// password with outer spaces is accepted.
TEST(AutenticaSenha, BlankPasswordIsRefusedAndTheDialogStays) {
    ScopedDialogs dialogs;
    TF_AutenticaSenha form;
    form.edtEmail->setText(QStringLiteral("compras@empresa.com.br"));
    EXPECT_EQ(form.Caption(), QStringLiteral("Autenticação da Senha de Email"));
    EXPECT_EQ(form.B_Sair->text(), QStringLiteral("C&ancelar"));

    erp::test::ModalStep<> acao([&](QWidget&) {
        EXPECT_EQ(form.B_Sair->x(), 70) << "the exit button goes after Confirmar";
        form.edtSenha->setText(QStringLiteral("   "));
        form.B_Confirma->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.Autenticou);
        // After the refusal the focus is back in the password edit, ready for another try.
        EXPECT_EQ(form.focusWidget(), form.edtSenha);
        form.edtSenha->setText(QStringLiteral(" s3nha "));
        form.B_Confirma->click();
    });
    form.ShowModal();
    EXPECT_TRUE(acao.ran());
    EXPECT_FALSE(acao.leftOpen());
    EXPECT_TRUE(form.Autenticou);
    EXPECT_EQ(form.edtSenha->text(), QStringLiteral(" s3nha ")) << "the caller reads the password as typed";
    // A single message in the list shows that the second, accepted confirmation was silent.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Informe a senha e confirme!")});
    EXPECT_EQ(dialogs->calls().front().type, erp::ui::MsgDlgType::Information);

    // The same form is run again while Autenticou is still true from the first run, so leaving by
    // B_Sair must end with it false.
    erp::test::ModalStep<> cancela([&](QWidget&) { form.B_Sair->click(); });
    form.ShowModal();
    EXPECT_FALSE(form.Autenticou);
}

// The typed account is proved by a second connection to the server of "Data_Base"; the password
// edit turns what is typed into lower case.
TEST(Login, ProvesTheTypedAccountOnASecondConnection) {
    erp::test::ErpTestDatabase db;
    TCF_Login login;
    login.Edit1->setText(QStringLiteral("teste"));
    // The keys are sent one by one because the lower-casing is checked on typed input.
    QTest::keyClicks(login.Edit2, QStringLiteral("SeGrEdO"));
    EXPECT_EQ(login.Edit2->text(), QStringLiteral("segredo"));

    ASSERT_TRUE(login.ConectaLogin());
    // The account was entered as "teste" and the session reports "TESTE", so the case of the user
    // name does not have to match.
    EXPECT_EQ(login.Database_Login.session().user(), QStringLiteral("TESTE"));
    EXPECT_NE(login.Database_Login.Handle(), db.database().Handle()) << "a connection of its own";
    // The alias must still lead to the main database; a login connection that took it over would
    // redirect the other queries.
    EXPECT_EQ(erp::db::Database::FindByAlias(QStringLiteral("Data_Base")), &db.database());

    login.Edit2->clear();
    QTest::keyClicks(login.Edit2, QStringLiteral("Errada"));
    EXPECT_FALSE(login.ConectaLogin());
    // The earlier success left this connection open, so a failed attempt has to leave it closed
    // rather than still logged in as the previous account.
    EXPECT_FALSE(login.Database_Login.Connected());

    // A correct password with an unknown user gives the same plain false as a wrong password.
    login.Edit1->setText(QStringLiteral("NINGUEM"));
    login.Edit2->setText(QStringLiteral("segredo"));
    EXPECT_FALSE(login.ConectaLogin());
}

// The consult dialogs sort the grid's query by the clicked title, ascending, at the markers.
TEST(ConsultForm, TitleClickSortsTheGridsQuery) {
    erp::test::ErpTestDatabase db;
    TF_Consult_Form5 form;
    erp::db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL().Add(QStringLiteral("SELECT * FROM (SELECT ID_ENTIDADE, NOME FROM TORQA_VEN.ENTIDADE)"));
    erp::db::DataSource fonte(&q);
    auto* grade = new erp::ui::DbGrid(&form);
    grade->setDataSource(&fonte);
    q.Open();
    // The query starts without any markers; the click adds both of them and the ordering after the
    // SQL, and leaves the query open again.
    form.CliqueTitulo(grade, QStringLiteral("NOME"));
    ASSERT_TRUE(q.Active());
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next())
        nomes << q.FieldByName(QStringLiteral("NOME"))->AsString();
    EXPECT_EQ(nomes, (QStringList{"AGROPECUARIA INATIVA LTDA", "Nome com Acentuação", "PRODUTOR ATIVO"}));
    EXPECT_EQ(q.SQL().lines(),
              (QStringList{"SELECT * FROM (SELECT ID_ENTIDADE, NOME FROM TORQA_VEN.ENTIDADE)",
                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    // The form is not shown in this test, so isVisible would be false for any button. isVisibleTo
    // asks whether it would appear along with the form.
    EXPECT_FALSE(form.b_grafico->isVisibleTo(&form));
    EXPECT_EQ(form.B_Localiza->toolTip(), QStringLiteral("Localiza um registro"));
    // The form was declared before q and fonte and so outlives them; the grid it owns must let go
    // of the source first.
    grade->setDataSource(nullptr);
}

} // namespace
