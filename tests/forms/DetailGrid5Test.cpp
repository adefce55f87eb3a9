// The record editor's edit protocol on a real temporary database: the save under failure, the caller's
// transaction, the unsaved-changes prompt, the rights, the read-only mode and the delete.
#include <QTest>
#include <gtest/gtest.h>

#include "forms/BotaoSemAlteracao.h"
#include "forms/BrowseEditRules.h"
#include "forms/C_DetailGrid5.h"
#include "forms/ScreenKit.h"
#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbMemo.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

using db::DataSetState;
using ui::DialogResult;

// What a browse list hands its editor: a query with cached updates and its update statements.
struct Chamador {
    db::Query q;
    db::UpdateSQL upd;
    db::DataSource ds;

    // The query is left closed: the tests insert their rows first and then open it, since it reads
    // the table at that point.
    Chamador() {
        q.DatabaseName = QStringLiteral("Data_Base");
        q.SetSQL(QStringLiteral("SELECT CHAVE, NUMERO, CARACTER FROM TORQA.CLAUSULA_IN ORDER BY CHAVE"));
        q.CachedUpdates = true;
        q.UpdateObject = &upd;
        upd.InsertSQL.SetText(QStringLiteral(
            "INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (:CHAVE, :NUMERO, :CARACTER)"));
        // Both value columns are written, but the row is found by the key as it was read, so a key
        // changed in the editor is not stored.
        upd.ModifySQL.SetText(QStringLiteral(
            "UPDATE TORQA.CLAUSULA_IN SET NUMERO = :NUMERO, CARACTER = :CARACTER WHERE CHAVE = :OLD_CHAVE"));
        upd.DeleteSQL.SetText(QStringLiteral("DELETE FROM TORQA.CLAUSULA_IN WHERE CHAVE = :OLD_CHAVE"));
        ds.SetDataSet(&q);
    }
    db::Field* campo(const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); }
    // Fills the current row, which must already be in insert or edit state.
    void preenche(int chave, double numero, const QString& texto) {
        campo("CHAVE")->SetAsInteger(chave);
        campo("NUMERO")->SetAsFloat(numero);
        campo("CARACTER")->SetAsString(texto);
    }
};

class EditorTeste : public TF_DetailGrid5 {
public:
    // The two edits are created in the order Enter has to move through them, as Qt takes its
    // default tab order from creation. The memo and the grid are not bound to data; they serve the
    // keyboard and read-only tests.
    explicit EditorTeste(db::DataSource* ds) {
        EdChave = new ui::DbEdit(this);
        EdChave->setObjectName(QStringLiteral("EdChave"));
        EdCaracter = new ui::DbEdit(this);
        EdCaracter->setObjectName(QStringLiteral("EdCaracter"));
        Memo = new ui::DbMemo(this);
        Memo->setObjectName(QStringLiteral("Memo"));
        Grade = new ui::DbGrid(this);
        Grade->setObjectName(QStringLiteral("Grade"));
        EdChave->SetDataSource(ds);
        EdChave->SetDataField(QStringLiteral("CHAVE"));
        EdCaracter->SetDataSource(ds);
        EdCaracter->SetDataField(QStringLiteral("CARACTER"));
        for (QWidget* w : std::initializer_list<QWidget*>{EdChave, EdCaracter, Memo, Grade})
            ClientLayout()->addWidget(w);
    }
    ui::DbEdit* EdChave;
    ui::DbEdit* EdCaracter;
    ui::DbMemo* Memo;
    ui::DbGrid* Grade;
    int exibicoes = 0;

protected:
    // Counts after the base has finished, so the number tells how often the display steps ran to
    // their end.
    void FormShow() override {
        TF_DetailGrid5::FormShow();
        ++exibicoes;
    }
};

class ProtocoloEditor : public ::testing::Test {
protected:
    // Passes on the address of a member declared before the editor, so the data source is already
    // constructed here.
    ProtocoloEditor() : editor(&chamador.ds) {}

    // Writes straight to the table, so a query that is already open does not show the row until it
    // is reopened. The text is placed between quotes as it stands and must not contain an
    // apostrophe.
    void linha(int chave, const char* texto) {
        banco.exec(
            QStringLiteral("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (%1, 1, '%2')")
                .arg(chave)
                .arg(QString::fromUtf8(texto)));
    }
    // One value is used for all three rights, since arg replaces each occurrence of %1.
    void direitos(const char* valor) {
        banco.exec(QStringLiteral(
                       "INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE)"
                       " VALUES ('TESTE', %1, %1, %1)")
                       .arg(QString::fromLatin1(valor)));
    }
    // Rows as a second connection sees them: only what was committed.
    int confirmadas() {
        // A separate session is what makes the difference between written and committed visible: a
        // row inserted in an open transaction is not counted here.
        auto outra = banco.openSession(QStringLiteral("OUTRO"), 102);
        db::ResultSet rs;
        outra->execute(QStringLiteral("SELECT COUNT(*) FROM TORQA.CLAUSULA_IN"), {}, &rs);
        return rs.rows.front().front().toInt();
    }
    // Reads through the test database itself and not through a second session, so it does not
    // prove that a value was committed; confirmadas() is there for that.
    QString texto(int chave) {
        return banco
            .scalar(QStringLiteral("SELECT CARACTER FROM TORQA.CLAUSULA_IN WHERE CHAVE = %1").arg(chave))
            .toString();
    }

    // Destroyed in reverse order: the editor goes first, then the query and data source it uses,
    // and the database last.
    ErpTestDatabase banco;
    ScopedDialogs dialogos;
    Chamador chamador;
    EditorTeste editor;
};

// ---- the save under failure -------------------------------------------------------------------------

TEST_F(ProtocoloEditor, RecusaAntesDeGravarMostraAMensagemENaoGravaNada) {
    chamador.q.Open();
    // The check runs inside the post, before any statement is sent. It shows its own message and
    // then aborts, which stops the save without a second message.
    chamador.q.BeforePost = [](db::DataSet& d) {
        if (d.FieldByName(QStringLiteral("NUMERO"))->IsNull()) {
            ui::dialogs().MessageDlg(QStringLiteral("Informe o número."), ui::MsgDlgType::Warning,
                                     ui::MsgDlgButtons::Ok);
            ui::Abort();
        }
    };
    dialogos->answer(DialogResult::No); // closing afterwards: discard
    ModalStep<EditorTeste> passo([&](EditorTeste& f) {
        // NUMERO is left null, which is what the check above refuses.
        chamador.campo("CHAVE")->SetAsInteger(7);
        chamador.campo("CARACTER")->SetAsString(QStringLiteral("digitado"));
        f.B_Grava->click();
        // The refusal is silent after its own message; the editor stays with the typed values.
        EXPECT_TRUE(f.isVisible());
        // The post did not take place, so the row is still in its first insertion. Compare the
        // next test, where the failure comes after the post.
        EXPECT_EQ(chamador.q.State(), DataSetState::Insert);
        EXPECT_EQ(chamador.campo("CARACTER")->AsString(), QStringLiteral("digitado"));
        EXPECT_FALSE(banco.database().InTransaction());
        f.B_Sair->click();
    });
    editor.NovoRegistro(chamador.q);
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    EXPECT_EQ(dialogos->texts(), (QStringList{QStringLiteral("Informe o número."),
                                              QStringLiteral("Dados alterados. Deseja gravar o registro?")}));
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.CLAUSULA_IN")), 0);
    // Answering No also removes the unfinished row from the list of the caller.
    EXPECT_TRUE(chamador.q.IsEmpty());
}

TEST_F(ProtocoloEditor, ErroNoOnCommitDesfazTudoEVoltaAEdicao) {
    chamador.q.Open();
    // The hook runs inside the transaction of the save, after the row has been written. An
    // exception here must undo that write as well.
    editor.OnCommit = [](int) {
        throw db::EDatabaseError(QStringLiteral("ORA-20001: Complemento recusado"));
    };
    dialogos->answer(DialogResult::No);
    ModalStep<EditorTeste> passo([&](EditorTeste& f) {
        chamador.preenche(7, 2.5, QStringLiteral("digitado"));
        f.B_Grava->click();
        EXPECT_TRUE(f.isVisible());
        // The row had been posted to the cache before the failure, so it returns in edit state and
        // not in insert state. It remains a pending insertion for the rules that check the rights.
        EXPECT_EQ(chamador.q.State(), DataSetState::Edit);
        EXPECT_EQ(chamador.campo("CARACTER")->AsString(), QStringLiteral("digitado"));
        EXPECT_FALSE(banco.database().InTransaction());
        EXPECT_EQ(banco.count(QStringLiteral("TORQA.CLAUSULA_IN")), 0);
        f.B_Sair->click();
    });
    editor.NovoRegistro(chamador.q);
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(dialogos->texts().value(0), QStringLiteral("ORA-20001: Complemento recusado"));
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.CLAUSULA_IN")), 0);
    EXPECT_TRUE(chamador.q.IsEmpty());
}

// A save that finds a transaction open ends it together with its own work. On success two rows are
// committed, 99 from the caller and 7 from the editor; on failure both are undone and the second
// session counts 0.
TEST_F(ProtocoloEditor, TransacaoDoChamadorTerminaJuntoComOSalvamento) {
    struct Caso {
        const char* nome;
        bool falha;
        int confirmadas;
    };
    for (const Caso& c : {Caso{"sucesso", false, 2}, Caso{"falha", true, 0}}) {
        SCOPED_TRACE(c.nome);
        // Each round starts from an empty table, and reopening the query drops the rows of the
        // round before.
        banco.exec(QStringLiteral("DELETE FROM TORQA.CLAUSULA_IN"));
        chamador.q.Close();
        chamador.q.Open();
        editor.OnCommit = [&c](int operacao) {
            // The hook is told which operation is being committed: 0 for a save, 1 for a deletion.
            EXPECT_EQ(operacao, 0);
            if (c.falha) throw db::EDatabaseError(QStringLiteral("falhou"));
        };
        // The caller's own statement, in its own open transaction, before the save.
        banco.database().StartTransaction();
        banco.exec(QStringLiteral("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (99, 0)"));
        chamador.q.Insert();
        chamador.preenche(7, 1, QStringLiteral("novo"));
        // Grava is called without NovoRegistro here, so the table it works on has to be set by
        // hand.
        editor.MainTable = &chamador.q;
        if (c.falha) {
            EXPECT_THROW(editor.Grava(), db::EDatabaseError);
            EXPECT_EQ(chamador.q.State(), DataSetState::Edit);
            // The failed row is still in the cache. No editor is closed in this test, so the test
            // itself discards it.
            chamador.q.CancelUpdates();
        } else {
            editor.Grava();
            EXPECT_FALSE(chamador.q.UpdatesPending());
            EXPECT_EQ(chamador.q.State(), DataSetState::Browse);
        }
        EXPECT_FALSE(banco.database().InTransaction());
        EXPECT_EQ(confirmadas(), c.confirmadas);
    }
}

TEST_F(ProtocoloEditor, GravaLevaOTextoDigitadoERodaASaidaDoCampoUmaVez) {
    chamador.q.Open();
    int saidas = 0;
    QString visto;
    // The handler reads the field and not the edit, so it shows whether the typed text had reached
    // the row before the exit handler ran.
    editor.SetOnExit(editor.EdCaracter, [&](QObject* sender) {
        ++saidas;
        EXPECT_EQ(sender, editor.EdCaracter);
        visto = chamador.campo("CARACTER")->AsString();
    });
    ModalStep<EditorTeste> passo([&](EditorTeste& f) {
        chamador.campo("CHAVE")->SetAsInteger(3);
        f.EdCaracter->setFocus();
        // The keys go to the control, not to the field. The value gets into the row when the edit
        // hands it over, which the save has to bring about.
        QTest::keyClicks(f.EdCaracter, QStringLiteral("xyz"));
        // The focus stays in the edit during a click made from code, so the save runs the exit
        // handler in place of a real focus change. The later closing must not run it a second
        // time.
        f.B_Grava->click();
    });
    editor.NovoRegistro(chamador.q);
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(visto, QStringLiteral("xyz"));
    EXPECT_EQ(texto(3), QStringLiteral("xyz"));
    EXPECT_TRUE(editor.OnExit(editor.EdCaracter) != nullptr); // attached again
}

TEST_F(ProtocoloEditor, NovoGravaInsereOutraLinhaERodaOsPassosDeExibicao) {
    chamador.q.Open();
    ModalStep<EditorTeste> passo([&](EditorTeste& f) {
        chamador.preenche(1, 1, QStringLiteral("primeira"));
        // Saves the current row and starts another without closing the window. The display steps
        // run again for the new row, so the count goes from one to two.
        f.B_Novo->click();
        EXPECT_EQ(texto(1), QStringLiteral("primeira"));
        EXPECT_EQ(chamador.q.State(), DataSetState::Insert);
        EXPECT_EQ(f.exibicoes, 2);
        f.B_Sair->click(); // the new row is still empty: nothing to ask
    });
    editor.NovoRegistro(chamador.q);
    ASSERT_TRUE(passo.ran());
    // The second row was left empty and disappears on closing; the saved one remains in the list.
    EXPECT_EQ(chamador.q.RecordCount(), 1);
    EXPECT_EQ(dialogos->calls().size(), 0u);
}

// ---- closing with unsaved changes
// --------------------------------------------------------------------------

TEST_F(ProtocoloEditor, FecharComAlteracoesPergunta) {
    // Each case lists its answers in the order they are used, one for each attempt to close. The
    // last two values are what the table and the list of the caller must show afterwards.
    struct Caso {
        const char* nome;
        std::vector<DialogResult> respostas;
        bool falhaAoGravar;
        const char* gravado;
        const char* naLista;
    };
    const Caso casos[] = {
        {"Cancelar mantém a tela; depois Não",
         {DialogResult::Cancel, DialogResult::No},
         false,
         "ANTIGO",
         "ANTIGO"},
        {"Não descarta", {DialogResult::No}, false, "ANTIGO", "ANTIGO"},
        {"Sim grava", {DialogResult::Yes}, false, "NOVO", "NOVO"},
        {"Sim com falha mantém a tela em edição; depois Não",
         {DialogResult::Yes, DialogResult::No},
         true,
         "ANTIGO",
         "ANTIGO"},
    };
    linha(1, "ANTIGO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos->clear();
        for (DialogResult r : c.respostas)
            dialogos->answer(r);
        // All cases share one row, and the case that saves leaves NOVO in it, so it is set back
        // before each round and the query is reopened to read it.
        banco.exec(QStringLiteral("UPDATE TORQA.CLAUSULA_IN SET CARACTER = 'ANTIGO'"));
        editor.OnCommit = [&c](int) {
            if (c.falhaAoGravar) throw db::EDatabaseError(QStringLiteral("falhou"));
        };
        chamador.q.Close();
        chamador.q.Open();
        ModalStep<EditorTeste> passo([&](EditorTeste& f) {
            chamador.campo("CARACTER")->SetAsString(QStringLiteral("NOVO"));
            f.B_Sair->click();
            // Two answers mean that the first attempt leaves the window open. The checks are
            // queued to run after that attempt has been dealt with, and the second click then
            // closes the window.
            if (c.respostas.size() > 1)
                later([&] {
                    EXPECT_TRUE(f.isVisible());
                    // The state is the same after Cancel and after a failed save: still editing,
                    // with the typed value in place.
                    EXPECT_EQ(chamador.q.State(), DataSetState::Edit);
                    EXPECT_EQ(chamador.campo("CARACTER")->AsString(), QStringLiteral("NOVO"));
                    f.B_Sair->click();
                });
        });
        editor.AlteraRegistro(chamador.q);
        ASSERT_TRUE(passo.ran());
        EXPECT_FALSE(passo.leftOpen());
        // The question is counted by its text, because the case with the failed save also shows
        // the error message.
        EXPECT_EQ(dialogos->texts().count(QStringLiteral("Dados alterados. Deseja gravar o registro?")),
                  int(c.respostas.size()));
        EXPECT_EQ(texto(1), QString::fromLatin1(c.gravado));
        // The row in the list must agree with the table: after No the typed value is gone from the
        // cache too.
        EXPECT_EQ(chamador.campo("CARACTER")->AsString(), QString::fromLatin1(c.naLista));
        EXPECT_EQ(chamador.q.State(), DataSetState::Browse);
        EXPECT_FALSE(chamador.q.UpdatesPending());
    }
}

TEST_F(ProtocoloEditor, LinhaAlteradaEDesfeitaNaoPergunta) {
    linha(1, "ANTIGO");
    chamador.q.Open();
    ModalStep<EditorTeste> passo([&](EditorTeste& f) {
        // The value goes from ANTIGO to NOVO and back, so the row is in edit state but equal to
        // what was read, and closing has nothing to ask.
        chamador.campo("CARACTER")->SetAsString(QStringLiteral("NOVO"));
        chamador.campo("CARACTER")->SetAsString(QStringLiteral("ANTIGO"));
        f.B_Sair->click();
    });
    editor.AlteraRegistro(chamador.q);
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    EXPECT_EQ(dialogos->calls().size(), 0u);
}

// ---- rights
// ------------------------------------------------------------------------------------------------

TEST_F(ProtocoloEditor, SemDireitoOProtocoloRecusaENadaEGravado) {
    linha(1, "ANTIGO");
    direitos("1");
    chamador.q.Open();

    // Insert: refused before the editor shows.
    ModalStep<EditorTeste> nuncaExibido([](EditorTeste& f) { f.B_Sair->click(); });
    EXPECT_THROW(editor.NovoRegistro(chamador.q), core::EAbort);
    EXPECT_FALSE(nuncaExibido.ran());
    EXPECT_EQ(chamador.q.State(), DataSetState::Browse);

    // Change: the editor opens read-only, and a save reached anyway is refused.
    ModalStep<EditorTeste> passo([&](EditorTeste& f) {
        EXPECT_FALSE(f.B_Grava->isEnabled());
        chamador.campo("CARACTER")->SetAsString(QStringLiteral("NOVO"));
        // Runs the save as a button handler would: the refusal ends inside the handler and does
        // not escape into the step.
        ui::runHandler([&] { f.Grava(); });
        EXPECT_EQ(chamador.q.State(), DataSetState::Edit);
        f.B_Sair->click(); // without the update right closing asks nothing
    });
    editor.AlteraRegistro(chamador.q);
    ASSERT_TRUE(passo.ran());

    // Delete: refused before the question.
    EXPECT_THROW(editor.ExcluiRegistro(chamador.q, true, 0), core::EAbort);

    // There is one refusal for each attempt and no question at all, which shows that the delete
    // right is checked before asking.
    EXPECT_EQ(dialogos->texts(),
              (QStringList{forms::kSemDireitoIncluir, forms::kSemDireitoAlterar, forms::kSemDireitoExcluir}));
    EXPECT_EQ(texto(1), QStringLiteral("ANTIGO"));
    EXPECT_EQ(chamador.q.RecordCount(), 1);
    EXPECT_EQ(chamador.campo("CARACTER")->AsString(), QStringLiteral("ANTIGO"));
    EXPECT_FALSE(chamador.q.UpdatesPending());
}

TEST_F(ProtocoloEditor, SomenteLeituraVariasVezesDevolveOsControlesAoIncluir) {
    linha(1, "ANTIGO");
    direitos("1");
    chamador.q.Open();
    editor.B_Novo->setEnabled(false); // a state of the descendant's own, to be given back as it was
    // A tool button of the descendant is locked; one that prints (changes nothing) stays usable.
    auto* propria = forms::named(new QToolButton(&editor), "Propria");
    // The type makes the difference: a plain tool button is locked in read-only mode, while a
    // BotaoSemAlteracao stays enabled.
    auto* imprime = forms::named(new forms::BotaoSemAlteracao(&editor), "Imprime");
    // The editor is opened twice because the second opening must again start from the original
    // states. If it took the locked states for the original ones, the controls would stay locked
    // afterwards.
    for (int abertura = 1; abertura <= 2; ++abertura) {
        SCOPED_TRACE(abertura);
        ModalStep<EditorTeste> passo([&](EditorTeste& f) {
            EXPECT_FALSE(f.B_Grava->isEnabled());
            EXPECT_FALSE(f.Grava1->isEnabled());
            EXPECT_FALSE(f.Novo1->isEnabled());
            EXPECT_FALSE(f.Adiciona1->isEnabled());
            EXPECT_TRUE(f.B_Sair->isEnabled());
            EXPECT_TRUE(f.Sair1->isEnabled());
            // The grid is locked by its own read-only flag, whereas the bound edits are not; they
            // turn away typing with a message, as the next test shows.
            EXPECT_TRUE(f.Grade->isReadOnly());
            EXPECT_FALSE(f.EdCaracter->ReadOnly()); // data-aware edits stay editable
            EXPECT_FALSE(propria->isEnabled());
            EXPECT_TRUE(imprime->isEnabled());
            f.B_Sair->click();
        });
        editor.AlteraRegistro(chamador.q);
        ASSERT_TRUE(passo.ran());
        EXPECT_EQ(chamador.q.State(), DataSetState::Browse);
    }

    // Without a row in the rights table nothing is forbidden. The same editor must pick this up at
    // its next opening.
    banco.exec(QStringLiteral("DELETE FROM TORQA.DIREITO_USUARIO_PROGRAMA"));
    const int exibicoes = editor.exibicoes;
    ModalStep<EditorTeste> inclusao([&](EditorTeste& f) {
        EXPECT_TRUE(f.B_Grava->isEnabled());
        EXPECT_TRUE(f.Grava1->isEnabled());
        EXPECT_TRUE(f.Novo1->isEnabled());
        EXPECT_TRUE(f.Adiciona1->isEnabled());
        // B_Novo was disabled before the first opening, so it comes back disabled, while the
        // controls that read-only mode had locked are enabled again.
        EXPECT_FALSE(f.B_Novo->isEnabled());
        EXPECT_FALSE(f.Grade->isReadOnly());
        chamador.preenche(2, 1, QStringLiteral("incluída"));
        f.B_Grava->click();
    });
    editor.NovoRegistro(chamador.q);
    ASSERT_TRUE(inclusao.ran());
    EXPECT_EQ(editor.exibicoes, exibicoes + 1); // the show handler is attached again
    EXPECT_EQ(texto(2), QStringLiteral("incluída"));
    // The remembered states are used up when they are given back; entries left here would be
    // applied again later.
    EXPECT_EQ(editor.SavedObjects().Count(), 0);
}

// What is typed into a read-only editor would be dropped on closing: the editor says so at the first key.
TEST_F(ProtocoloEditor, SomenteLeituraRecusaADigitacaoComAMensagem) {
    linha(1, "ANTIGO");
    direitos("1");
    chamador.q.Open();
    ModalStep<EditorTeste> passo([&](EditorTeste& f) {
        f.activateWindow();
        // The window must be active before the edit can take the focus, and without the focus the
        // keys would prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.EdCaracter->setFocus();
        ASSERT_TRUE(f.EdCaracter->hasFocus());
        // X and Backspace would each change the text, so each one is refused with a message; End
        // just moves the cursor and gives none. That makes the two messages expected below.
        QTest::keyClick(f.EdCaracter, Qt::Key_X);
        QTest::keyClick(f.EdCaracter, Qt::Key_Backspace);
        QTest::keyClick(f.EdCaracter, Qt::Key_End); // moving is no change
        EXPECT_EQ(f.EdCaracter->text(), QStringLiteral("ANTIGO"));
        EXPECT_EQ(chamador.campo("CARACTER")->AsString(), QStringLiteral("ANTIGO"));
        f.B_Sair->click();
    });
    editor.AlteraRegistro(chamador.q);
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(dialogos->texts(), QStringList(2, forms::kSemDireitoAlterar));
}

TEST_F(ProtocoloEditor, ConsultaDevolveOEstadoDeCadaBotao) {
    linha(1, "ANTIGO");
    chamador.q.Open();
    // Disabled by hand, so that the test can tell a restored state from a button that was simply
    // enabled.
    editor.B_Novo->setEnabled(false);
    ModalStep<EditorTeste> passo([&](EditorTeste& f) {
        for (QWidget* b : {static_cast<QWidget*>(f.B_Grava), static_cast<QWidget*>(f.B_Novo)})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(f.Grava1->isEnabled());
        EXPECT_FALSE(f.Novo1->isEnabled());
        f.B_Sair->click();
    });
    editor.ConsultaRegistro(chamador.q);
    ASSERT_TRUE(passo.ran());
    // Consult mode had disabled all four controls. B_Novo returns to the disabled state it had
    // before, and the other three return to enabled.
    EXPECT_FALSE(editor.B_Novo->isEnabled());
    EXPECT_TRUE(editor.B_Grava->isEnabled());
    EXPECT_TRUE(editor.Grava1->isEnabled());
    EXPECT_TRUE(editor.Novo1->isEnabled());
}

// ---- delete
// ------------------------------------------------------------------------------------------------

TEST_F(ProtocoloEditor, ExclusaoSoComSimEDesfeitaPorFalha) {
    linha(1, "ANTIGO");
    chamador.q.Open();

    // With false as the second argument no question is shown and the third argument serves as the
    // answer. With true the user is asked, and the tests pass 0 there.
    editor.ExcluiRegistro(chamador.q, false, ui::mrNo);
    dialogos->answer(DialogResult::No);
    editor.ExcluiRegistro(chamador.q, true, 0);
    EXPECT_EQ(chamador.q.RecordCount(), 1);

    editor.OnCommit = [](int operacao) {
        EXPECT_EQ(operacao, 1);
        throw db::EDatabaseError(QStringLiteral("falhou"));
    };
    // The exception undoes the deletion in the table and also puts the row back in the list, so
    // both still count one row.
    EXPECT_THROW(editor.ExcluiRegistro(chamador.q, false, ui::mrYes), db::EDatabaseError);
    EXPECT_EQ(chamador.q.RecordCount(), 1);
    EXPECT_EQ(confirmadas(), 1);

    // Replaces the failing hook with one that does nothing, so that the next deletion can be
    // committed.
    editor.OnCommit = [](int) {};
    dialogos->answer(DialogResult::Yes);
    editor.ExcluiRegistro(chamador.q, true, 0);
    EXPECT_TRUE(chamador.q.IsEmpty());
    EXPECT_FALSE(chamador.q.UpdatesPending());
    EXPECT_FALSE(banco.database().InTransaction());
    EXPECT_EQ(confirmadas(), 0);
    // Two questions for four calls: the two that brought their answer along did not ask.
    EXPECT_EQ(dialogos->texts(), (QStringList{QStringLiteral("Deseja excluir registro?"),
                                              QStringLiteral("Deseja excluir registro?")}));
}

// ---- keys and languages ------------------------------------------------------------------------------

TEST_F(ProtocoloEditor, EnterPassaAoProximoControleMenosNoMemo) {
    chamador.q.Open();
    ModalStep<EditorTeste> passo([&](EditorTeste& f) {
        f.EdChave->setFocus();
        // The key is passed by reference. Setting it to 0 marks it as used, so that it has no
        // further effect once the focus has moved on.
        int tecla = Qt::Key_Return;
        f.FormKeyPress(tecla);
        EXPECT_EQ(tecla, 0);
        EXPECT_EQ(f.focusWidget(), f.EdCaracter);
        f.Memo->setFocus();
        // In the memo Enter has to remain a line break, so the key comes back unchanged and the
        // focus stays.
        tecla = Qt::Key_Return;
        f.FormKeyPress(tecla);
        EXPECT_EQ(tecla, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.Memo);
        // The new row was not filled in, so the editor closes without a question and no answer
        // needs to be queued.
        f.B_Sair->click();
    });
    editor.NovoRegistro(chamador.q);
    ASSERT_TRUE(passo.ran());
}

TEST_F(ProtocoloEditor, TextosNasTresLinguas) {
    ui::TsiLangDispatcher idioma;
    // Once the dispatcher is connected, changing its language is enough: the captions are updated
    // without reopening the form.
    editor.siLang_F_DetailGrid5->SetLangDispatcher(&idioma);
    idioma.SetActiveLanguage(ui::TsiLangDispatcher::Spanish);
    EXPECT_EQ(editor.B_Novo->text(), QStringLiteral("&Nuevo"));
    EXPECT_EQ(editor.Adiciona1->text(), QStringLiteral("&Añade"));
    EXPECT_EQ(editor.B_Grava->text(), QStringLiteral("&Grava"));
    // Message texts are not held by a control, so they are looked up by key and follow the active
    // language in the same way.
    EXPECT_EQ(editor.siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_1")),
              QStringLiteral("Desea gravar el registro?"));
    idioma.SetActiveLanguage(ui::TsiLangDispatcher::English);
    EXPECT_EQ(editor.Sair1->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(editor.Exclui1->text(), QStringLiteral("&Delete"));
    EXPECT_EQ(editor.siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_0")),
              QStringLiteral("Do you delete record?"));
}

} // namespace
} // namespace erp::test
