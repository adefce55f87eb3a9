// The older record editor: its overridable save and insert, fixed messages, consult mode, and the rights
// that its overrides cannot bypass.
#include <QTest>
#include <gtest/gtest.h>

#include "forms/BrowseEditRules.h"
#include "forms/C_DetailGrid2.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

using db::DataSetState;
using ui::DialogResult;

// An editor that replaces the save, as the payment-modality editor does, and counts the calls.
class Editor2Teste : public TF_DetailGrid2 {
public:
    // Binds the edit to the data source before a dataset is attached to it; the fixture attaches
    // one later. The edit is a child of the form, which deletes it.
    explicit Editor2Teste(db::DataSource* ds) {
        EdCaracter = new ui::DbEdit(this);
        EdCaracter->setObjectName(QStringLiteral("EdCaracter"));
        EdCaracter->SetDataSource(ds);
        EdCaracter->SetDataField(QStringLiteral("CARACTER"));
        ClientLayout()->addWidget(EdCaracter);
    }
    // Counts before calling the base, so a save that fails is counted too. A count of zero
    // therefore means that the override was not reached at all.
    void Grava() override {
        ++gravacoes;
        TF_DetailGrid2::Grava();
    }
    // Replaces the base insertion completely. MainTable must already be set when this runs.
    // Filling NUMERO leaves the new row changed from the start.
    void Novo() override {
        ++inclusoes;
        MainTable->Insert();
        MainTable->FieldByName(QStringLiteral("NUMERO"))->SetAsInteger(0);
    }
    ui::DbEdit* EdCaracter;
    int gravacoes = 0;
    int inclusoes = 0;
};

class Editor2 : public ::testing::Test {
protected:
    // Opens the query over one stored row. Edits stay in the cache of q until a save applies them
    // through the statements of upd.
    Editor2() : editor(&ds) {
        banco.exec(QStringLiteral(
            "INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (1, 1, 'ANTIGO')"));
        q.DatabaseName = QStringLiteral("Data_Base");
        q.SetSQL(QStringLiteral("SELECT CHAVE, NUMERO, CARACTER FROM TORQA.CLAUSULA_IN ORDER BY CHAVE"));
        q.CachedUpdates = true;
        q.UpdateObject = &upd;
        upd.InsertSQL.SetText(QStringLiteral(
            "INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (:CHAVE, :NUMERO, :CARACTER)"));
        // The change writes CARACTER alone and finds the row by the key value it had when it was
        // read.
        upd.ModifySQL.SetText(
            QStringLiteral("UPDATE TORQA.CLAUSULA_IN SET CARACTER = :CARACTER WHERE CHAVE = :OLD_CHAVE"));
        upd.DeleteSQL.SetText(QStringLiteral("DELETE FROM TORQA.CLAUSULA_IN WHERE CHAVE = :OLD_CHAVE"));
        ds.SetDataSet(&q);
        q.Open();
    }
    // Reads the table directly, so it shows what was stored and not what q holds in its cache.
    QString texto(int chave) {
        return banco
            .scalar(QStringLiteral("SELECT CARACTER FROM TORQA.CLAUSULA_IN WHERE CHAVE = %1").arg(chave))
            .toString();
    }

    // The order of declaration matters: the database exists before the query that opens on it, and
    // the editor is destroyed before the data source it is bound to.
    ErpTestDatabase banco;
    ScopedDialogs dialogos;
    db::Query q;
    db::UpdateSQL upd;
    db::DataSource ds;
    Editor2Teste editor;
};

TEST_F(Editor2, OSalvamentoDoDescendenteRodaEmTodoOProtocolo) {
    // The step runs while the editor is open, so it must be set up before the call that opens it.
    // That call returns when the window has closed.
    ModalStep<Editor2Teste> passo([&](Editor2Teste& f) {
        EXPECT_EQ(f.inclusoes, 1);
        q.FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(2);
        f.B_Novo->click(); // saves through the override, inserts through the override
        EXPECT_EQ(f.gravacoes, 1);
        EXPECT_EQ(f.inclusoes, 2);
        q.FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(3);
        f.B_Sair->click(); // the changed new row: asked, and Yes saves through the override
    });
    // The answer is queued in advance, because NovoRegistro blocks until the editor closes.
    dialogos->answer(DialogResult::Yes);
    editor.NovoRegistro(q);
    ASSERT_TRUE(passo.ran());
    // One save came from B_Novo and one from the Yes on closing. With the row of the fixture that
    // makes three rows in the table.
    EXPECT_EQ(editor.gravacoes, 2);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.CLAUSULA_IN")), 3);
    EXPECT_EQ(dialogos->texts(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});

    ModalStep<Editor2Teste> alteracao([&](Editor2Teste& f) {
        q.FieldByName(QStringLiteral("CARACTER"))->SetAsString(QStringLiteral("NOVO"));
        f.B_Grava->click();
    });
    // AlteraRegistro works on the current row, so the query is moved back to row 1 first.
    q.Locate(QStringLiteral("CHAVE"), 1);
    editor.AlteraRegistro(q);
    ASSERT_TRUE(alteracao.ran());
    EXPECT_EQ(editor.gravacoes, 3);
    EXPECT_EQ(texto(1), QStringLiteral("NOVO"));
}

TEST_F(Editor2, ExclusaoSemprePergunta) {
    // Answers are used up in order: No keeps the row, and Yes on the second call deletes it.
    dialogos->answer(DialogResult::No).answer(DialogResult::Yes);
    editor.ExcluiRegistro(q);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.CLAUSULA_IN")), 1);
    editor.ExcluiRegistro(q);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.CLAUSULA_IN")), 0);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(dialogos->texts(), (QStringList{QStringLiteral("Deseja excluir registro?"),
                                              QStringLiteral("Deseja excluir registro?")}));
}

TEST_F(Editor2, ConsultaHabilitaTudoAoFechar) {
    // Two controls are disabled by hand beforehand. This editor enables them all when consult mode
    // ends, unlike TF_DetailGrid5, which gives back the state each one had.
    editor.B_Novo->setEnabled(false);
    editor.Grava1->setEnabled(false);
    ModalStep<Editor2Teste> passo([](Editor2Teste& f) {
        EXPECT_FALSE(f.B_Grava->isEnabled());
        EXPECT_FALSE(f.Novo1->isEnabled());
        f.B_Sair->click();
    });
    editor.ConsultaRegistro(q); // no FirstTabField: opens all the same
    ASSERT_TRUE(passo.ran());
    for (QToolButton* b : {editor.B_Novo, editor.B_Grava})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(editor.Novo1->isEnabled());
    EXPECT_TRUE(editor.Grava1->isEnabled());
}

TEST_F(Editor2, DireitosValemMesmoComPassosSobrescritos) {
    banco.exec(
        QStringLiteral("INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE)"
                       " VALUES ('TESTE', 1, 1, 1)"));
    // The right is checked before the overridden Novo is called, so the insertion count stays at
    // zero.
    EXPECT_THROW(editor.NovoRegistro(q), core::EAbort);
    EXPECT_EQ(editor.inclusoes, 0);

    ModalStep<Editor2Teste> passo([&](Editor2Teste& f) {
        for (QToolButton* b : {f.B_Novo, f.B_Grava})
            EXPECT_FALSE(b->isEnabled());
        q.FieldByName(QStringLiteral("CARACTER"))->SetAsString(QStringLiteral("NOVO"));
        // A click on a disabled button does nothing in Qt, so the signal is emitted directly. The
        // refusal must come before the virtual Grava, or the override would have counted a save.
        emit f.B_Grava->clicked(); // reached anyway
        EXPECT_EQ(f.gravacoes, 0);
        f.B_Sair->click();
    });
    editor.AlteraRegistro(q);
    ASSERT_TRUE(passo.ran());

    EXPECT_THROW(editor.ExcluiRegistro(q), core::EAbort);
    // One message for each refused attempt, in order. No question about unsaved changes appears,
    // although CARACTER was changed.
    EXPECT_EQ(dialogos->texts(),
              (QStringList{forms::kSemDireitoIncluir, forms::kSemDireitoAlterar, forms::kSemDireitoExcluir}));
    EXPECT_EQ(texto(1), QStringLiteral("ANTIGO"));
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.CLAUSULA_IN")), 1);
}

TEST_F(Editor2, SaidaDoCampoSoParaEdicaoDeDados) {
    int saidas = 0;
    ModalStep<Editor2Teste> passo([&](Editor2Teste& f) {
        // The window opens with its first edit focused: the handler counts from a window without one.
        if (QWidget* foco = f.focusWidget()) foco->clearFocus();
        f.SetOnExit(f.EdCaracter, [&](QObject*) { ++saidas; });
        q.FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(2);
        f.ExecutaOnExit(); // no data-aware edit active: nothing runs
        EXPECT_EQ(saidas, 0);
        f.EdCaracter->setFocus();
        QTest::keyClicks(f.EdCaracter, QStringLiteral("tecla"));
        // A click made from code does not move the focus, so the save itself has to run the exit
        // handler and carry the typed text into the row. The count of one shows that closing does
        // not run it again.
        f.B_Grava->click();
    });
    editor.NovoRegistro(q);
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(texto(2), QStringLiteral("tecla"));
}

TEST_F(Editor2, SomenteLeituraRecusaADigitacaoComAMensagem) {
    // Forbids changes alone; insertion and deletion stay allowed.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE)"
                       " VALUES ('TESTE', 0, 1, 0)"));
    ModalStep<Editor2Teste> passo([&](Editor2Teste& f) {
        f.activateWindow();
        // The edit receives real keyboard focus once its window is active, so the test waits for
        // that before typing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.EdCaracter->setFocus();
        QTest::keyClicks(f.EdCaracter, QStringLiteral("n"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("CARACTER"))->AsString(), QStringLiteral("ANTIGO"));
        f.B_Sair->click();
    });
    editor.AlteraRegistro(q);
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(dialogos->texts(), QStringList{forms::kSemDireitoAlterar});
}

} // namespace
} // namespace erp::test
