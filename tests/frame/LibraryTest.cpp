/*
 * Tests the module the way its host drives it: load, hand-over of the database session, opening of
 * screens, exit and unload. The fixture loads the module over a test database; one helper writes
 * hand-over rows and another passes the session's handle to DBSync, which reads those rows and
 * deletes them. A test screen registered under a screen name records how it was created, shown and
 * freed, and scripted dialogs collect the messages. Tests that use the database or open a screen
 * synchronise first.
 */
#include <gtest/gtest.h>

#include "forms/U_Erro.h"
#include "forms/U_PesquisaGlobal.h"
#include "forms/U_PesquisaGlobal2.h"
#include "forms/U_PesquisaGlobal5.h"
#include "forms/U_PesquisaGlobal5Report.h"
#include "frame/Library.h"
#include "frame/TestScreens.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Format.h"
#include "platform/db/DbError.h"
#include "platform/os/Os.h"
#include "platform/ui/Handlers.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

const QString kAvisoRelogio = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
const QString kTelaAusente = QStringLiteral("Tela ainda não disponível nesta versão.");

// The module as the host sees it: loaded over a test database whose session is the default one.
class Modulo : public ::testing::Test {
protected:
    // The members are built before this body runs, so the database and the scripted dialogs are
    // already in place when the module loads.
    Modulo() {
        ModuleLoad();
        TelaTeste::reinicia();
    }
    // Also runs after tests that have unloaded the module themselves, so ModuleUnload has to bear
    // a second call. The screen registrations and the fixed clock are global and would leak into
    // the next test. The database member is destroyed only after this body, when the module is
    // gone.
    ~Modulo() override {
        ModuleUnload();
        frame::registerScreen(QStringLiteral("orders"), nullptr);
        frame::registerScreen(QStringLiteral("parameters"), nullptr);
        os::Clock::clearFixed();
    }

    // Writes one hand-over row; N_VALUE gives its place in the parameter list, whatever the order
    // of insertion.
    void linha(const QString& nome, double ordem, const QString& valor) {
        db::Binds b;
        b.set(QStringLiteral("NOME"), nome);
        b.set(QStringLiteral("ORDEM"), ordem);
        b.set(QStringLiteral("VALOR"), valor);
        banco.exec(
            QStringLiteral(
                "INSERT INTO torqa.torqa_session (NAME, N_VALUE, C_VALUE) VALUES (:NOME, :ORDEM, :VALOR)"),
            b);
    }
    void sincroniza() { DBSync(0, banco.session().handle(), 0); }
    db::Database& database1() { return DataModule_Library->Database1; }

    ErpTestDatabase banco;
    ScopedDialogs dialogos;
};

TEST_F(Modulo, LoadMakesTheHiddenGlobalFormsAndAClosedDataModule) {
    ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report &&
                F_Erro);
    ASSERT_TRUE(DataModule_Library);
    for (QWidget* w : {static_cast<QWidget*>(F_PesquisaGlobal), static_cast<QWidget*>(F_PesquisaGlobal2),
                       static_cast<QWidget*>(F_PesquisaGlobal5),
                       static_cast<QWidget*>(F_PesquisaGlobal5Report), static_cast<QWidget*>(F_Erro)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_FALSE(database1().Connected());
    EXPECT_EQ(database1().DatabaseName(), QStringLiteral("Data_Base"));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
    EXPECT_EQ(core::ShortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_FALSE(FlagAuditoria);

    // Unloading must also clear the global pointers, or later code would take a freed form for a
    // live one.
    ModuleUnload();
    EXPECT_FALSE(F_PesquisaGlobal || F_PesquisaGlobal5Report || F_Erro || DataModule_Library);
}

TEST_F(Modulo, HandOverRowsBecomeTheParameterListInOrderAndAreDeleted) {
    // Inserted with positions 2, 1, 3 so that sorting is visible: SERVER NAME has to come first.
    // The *BDE* mark is cut from the front of the name and, in the third row, from the end as
    // well.
    linha(QStringLiteral("*BDE*USER NAME"), 2, QStringLiteral("TESTE"));
    linha(QStringLiteral("*BDE*SERVER NAME"), 1, QStringLiteral("/srv/erp.db"));
    linha(QStringLiteral("*BDE*BLOB SIZE*BDE*"), 3, QStringLiteral("8192"));
    // Without the mark the row belongs to someone else; it must stay out of the list and survive
    // the clean-up.
    linha(QStringLiteral("OUTRA SESSAO"), 0, QStringLiteral("fica"));

    sincroniza();

    EXPECT_EQ(database1().Params(),
              (QStringList{"SERVER NAME=/srv/erp.db", "USER NAME=TESTE", "BLOB SIZE=8192"}));
    EXPECT_EQ(banco.count(QStringLiteral("torqa.torqa_session"), QStringLiteral("NAME LIKE '*BDE*%'")), 0);
    EXPECT_EQ(banco.count(QStringLiteral("torqa.torqa_session")), 1);
    // The same handle, not a second connection: the module works inside the host's session.
    EXPECT_EQ(database1().Handle(), banco.session().handle());
    // Every query of the module now runs in the host's session.
    EXPECT_EQ(RetornaUsuarioBanco(), QStringLiteral("TESTE"));
    EXPECT_TRUE(dialogos->calls().empty());
}

TEST_F(Modulo, WithoutHandOverRowsTheParametersAreEmptyAndTheLanguagePortuguese) {
    sincroniza();
    EXPECT_TRUE(database1().Params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
}

TEST_F(Modulo, LanguageComesFromTheHandOverWithPortugueseAsFallback) {
    const struct {
        const char* valor; // null: no row
        int idioma;
    } casos[] = {{"3", 3}, {"2", 2}, {"1", 1}, {"X", 1}, {nullptr, 1}};
    for (const auto& c : casos) {
        // Starting from 3 makes the fallback visible: a result of 1 must have been set by this
        // hand-over and cannot be left from before.
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(3);
        // No clean-up is needed between rounds, since DBSync deletes the row it has read. The
        // value X is not a number and falls back to 1, as a missing row does.
        if (c.valor) linha(QStringLiteral("*BDE*LANGUAGE"), 1, QString::fromLatin1(c.valor));
        sincroniza();
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), c.idioma)
            << (c.valor ? c.valor : "none");
    }
}

TEST_F(Modulo, AHandleOfAnotherSessionIsRefused) {
    // A valid handle, but of a second session that is not the default one; being open is not
    // enough to be accepted.
    auto outra = banco.openSession(QStringLiteral("OUTRO"), 102);
    try {
        DBSync(0, outra->handle(), 0);
        // Without this line the test would pass silently if nothing were thrown.
        FAIL() << "attached a foreign handle";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Database handle owned by a different session"));
    }
}

TEST_F(Modulo, AfterDBSyncEscapingErrorsShowTheDatabaseTextAndTheSilentAbortNothing) {
    sincroniza();
    QStringList mostrados;
    auto falha = [&](std::function<void()> handler) {
        // The error form is modal, so this step has to read its text and close it from inside, or
        // runHandler would not return. For the silent abort no window opens and the step adds
        // nothing to the list.
        test::ModalStep<> leitor([&](QWidget& janela) {
            auto* erro = qobject_cast<TF_Erro*>(&janela);
            ASSERT_NE(erro, nullptr);
            mostrados << erro->Memo1->toPlainText();
            erro->Close();
        });
        ui::runHandler(handler);
    };
    falha([] { throw db::RaiseApplicationError(20001, QStringLiteral("Ordem já está fechada.")); });
    falha([] { ui::Abort(); });
    falha([] { throw std::runtime_error("Sequence X não existe!"); });
    // Three handlers failed but only two texts were shown. The database error appears as its bare
    // message, without the number 20001.
    EXPECT_EQ(mostrados, (QStringList{"Ordem já está fechada.", "Sequence X não existe!"}));
    EXPECT_TRUE(dialogos->texts().isEmpty());
}

// Server at 10:00; the local clock moved by `deslocamento` seconds.
struct CasoRelogio {
    qint64 deslocamento;
    bool exibe;
};

TEST_F(Modulo, AModalScreenNeedsTheClocksWithinThreeHoursAndIsFreedAfterwards) {
    const QDateTime servidor(QDate(2024, 3, 15), QTime(10, 0));
    banco.session().setClock([servidor] { return servidor; });
    TelaTeste::registra(QStringLiteral("orders"));
    sincroniza();

    // The limit is inclusive and works both ways: 10800 seconds pass and 10801 do not, ahead or
    // behind. The last case has the same time of day two days earlier, so the date must count as
    // well.
    const CasoRelogio casos[] = {{3 * 3600, true},      {-3 * 3600, true},      {0, true},
                                 {3 * 3600 + 1, false}, {-3 * 3600 - 1, false}, {-2 * 86400, false}};
    for (const auto& c : casos) {
        TelaTeste::reinicia();
        dialogos->clear();
        os::Clock::setFixed(servidor.addSecs(c.deslocamento));
        Ex_F_OrdemCompra(0, 1);
        EXPECT_EQ(TelaTeste::exibicoesModais, c.exibe ? 1 : 0) << c.deslocamento;
        EXPECT_EQ(dialogos->texts(), c.exibe ? QStringList{} : QStringList{kAvisoRelogio}) << c.deslocamento;
        // Expected in the refused cases too: the screen is created even when the clocks keep it
        // from being shown, so that path has to free it as well.
        EXPECT_TRUE(TelaTeste::instanciaDuranteCriacao);
        EXPECT_TRUE(TelaTeste::instancia.isNull()) << "the modal screen must be freed";
    }
}

TEST_F(Modulo, ModelessScreensIgnoreTheClocksButReadTheServersAndStayUntilUnload) {
    int leituras = 0;
    banco.session().setClock([&leituras] {
        ++leituras;
        return QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    });
    // Five days ahead of the server, far beyond what a modal screen would accept.
    os::Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    TelaTeste::registra(QStringLiteral("parameters"));
    sincroniza();

    Ex_F_Parametro(0, 0);
    // The static pointer moves on to the second screen, so the first is kept here. QPointer turns
    // null when the object is deleted, which the end of the test relies on.
    QPointer<TelaTeste> primeira = TelaTeste::instancia;
    Ex_F_Parametro(0, 0);

    ASSERT_TRUE(primeira && TelaTeste::instancia);
    EXPECT_NE(primeira.data(), TelaTeste::instancia.data());
    EXPECT_TRUE(primeira->isVisible());
    EXPECT_TRUE(TelaTeste::instancia->isVisible());
    // At least one reading for each opening; the exact number is left open.
    EXPECT_GE(leituras, 2);
    EXPECT_TRUE(dialogos->calls().empty());

    // Closing only hides; the application object frees both at unload.
    TelaTeste::instancia->Close();
    EXPECT_TRUE(TelaTeste::instancia && !TelaTeste::instancia->isVisible());
    ModuleUnload();
    EXPECT_TRUE(primeira.isNull());
    EXPECT_TRUE(TelaTeste::instancia.isNull());
}

TEST_F(Modulo, AScreenNotBuiltYetSaysSoInsteadOfFailing) {
    sincroniza();
    // No screen was registered, so each opening, modal or not, must end in the message and not in
    // an exception.
    Ex_F_OrdemCompra(0, 1);
    Ex_F_Parametro(0, 0);
    EXPECT_EQ(dialogos->texts(), (QStringList{kTelaAusente, kTelaAusente}));
}

TEST_F(Modulo, LibExitFreesTheSearchFormsErrorFormAndDataModuleButNotTheReportSearch) {
    TelaTeste::registra(QStringLiteral("orders"));
    sincroniza();
    // The second argument 0 opens the screen modeless, so it is still alive when LibExit runs.
    Ex_F_OrdemCompra(0, 0);

    LibExit();

    EXPECT_TRUE(F_PesquisaGlobal.isNull());
    EXPECT_TRUE(F_PesquisaGlobal2.isNull());
    EXPECT_TRUE(F_PesquisaGlobal5.isNull());
    EXPECT_TRUE(F_Erro.isNull());
    EXPECT_TRUE(DataModule_Library.isNull());
    // LibExit leaves the report search form and the open screen in place; only the unload below
    // frees them. Code running between the two calls must not rely on the data module any more.
    EXPECT_FALSE(F_PesquisaGlobal5Report.isNull());
    EXPECT_FALSE(TelaTeste::instancia.isNull());
    // The host's session outlives the module's database component.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM DUAL")).toInt(), 1);

    ModuleUnload();
    EXPECT_TRUE(F_PesquisaGlobal5Report.isNull());
    EXPECT_TRUE(TelaTeste::instancia.isNull());
}

} // namespace
} // namespace erp::test
