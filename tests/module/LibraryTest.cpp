#include <gtest/gtest.h>

#include "forms/U_Erro.h"
#include "forms/U_PesquisaGlobal.h"
#include "forms/U_PesquisaGlobal2.h"
#include "forms/U_PesquisaGlobal5.h"
#include "forms/U_PesquisaGlobal5Report.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/advances/TituloAdiantamento.h"
#include "module/Library.h"
#include "module/Screens.h"
#include "module/TestScreens.h"
#include "payables/detail/TituloDetalheGanchos.h"
#include "platform/core/Format.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/os/Os.h"
#include "platform/ui/Handlers.h"
#include "purchase_orders/parameters/U_Parametro.h"
#include "support/ErpTestDatabase.h"
#include "support/ErrorAssertions.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

const QString kClockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
const QString kNoScreen = QStringLiteral("Tela ainda não disponível nesta versão.");

// The module as the host sees it: loaded over a test database whose session is the default one.
class Module : public ::testing::Test {
protected:
    Module() {
        ModuleLoad();
        TestScreen::reset();
    }
    // Some tests have already unloaded the module by now, so unloading must bear a second call.
    // The fixed clock is global and would otherwise reach the next test.
    ~Module() override {
        ModuleUnload();
        os::Clock::clearFixed();
    }

    // Writes one row the way the host leaves it for DBSync: the name carries the *BDE* marker, and
    // the number gives the position in the parameter list.
    void handOverRow(const QString& name, double order, const QString& value) {
        db::Binds b;
        b.set(QStringLiteral("NOME"), name);
        b.set(QStringLiteral("ORDEM"), order);
        b.set(QStringLiteral("VALOR"), value);
        erp.exec(
            QStringLiteral(
                "INSERT INTO torqa.torqa_session (NAME, N_VALUE, C_VALUE) VALUES (:NOME, :ORDEM, :VALOR)"),
            b);
    }
    void sync() { DBSync(0, erp.session().handle(), 0); }
    db::Database& database1() { return DataModule_Library->Database1; }

    ErpTestDatabase erp;
    ScopedDialogs dialogs;
};

TEST_F(Module, LoadMakesTheHiddenGlobalFormsAndAClosedDataModule) {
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

    // The globals become null when their forms are freed, so code that runs after an unload can
    // test them.
    ModuleUnload();
    EXPECT_FALSE(F_PesquisaGlobal || F_PesquisaGlobal5Report || F_Erro || DataModule_Library);
}

// The rows are inserted out of order to show that the number decides. The marker is cut from the
// name at the front and, as with BLOB SIZE, at the end; a row without it is not the module's and
// survives.
TEST_F(Module, HandOverRowsBecomeTheParameterListInOrderAndAreDeleted) {
    handOverRow(QStringLiteral("*BDE*USER NAME"), 2, QStringLiteral("TESTE"));
    handOverRow(QStringLiteral("*BDE*SERVER NAME"), 1, QStringLiteral("/srv/erp.db"));
    handOverRow(QStringLiteral("*BDE*BLOB SIZE*BDE*"), 3, QStringLiteral("8192"));
    handOverRow(QStringLiteral("OUTRA SESSAO"), 0, QStringLiteral("fica"));

    sync();

    EXPECT_EQ(database1().Params(),
              (QStringList{"SERVER NAME=/srv/erp.db", "USER NAME=TESTE", "BLOB SIZE=8192"}));
    EXPECT_EQ(erp.count(QStringLiteral("torqa.torqa_session"), QStringLiteral("NAME LIKE '*BDE*%'")), 0);
    EXPECT_EQ(erp.count(QStringLiteral("torqa.torqa_session")), 1);
    // The alias uses the host's handle itself, even though the parameters name a server and a
    // user.
    EXPECT_EQ(database1().Handle(), erp.session().handle());
    // Every query of the module now runs in the host's session.
    EXPECT_EQ(RetornaUsuarioBanco(), QStringLiteral("TESTE"));
    EXPECT_TRUE(dialogs->calls().empty());
}

// The audit rows go to the log file on its own connection; the hand-over after them still clears its rows.
TEST_F(Module, AHandOverAfterAnAuditRowClearsItsRows) {
    handOverRow(QStringLiteral("*BDE*USER NAME"), 1, QStringLiteral("TESTE"));
    sync();
    // Stays open through the audit entry and the second hand-over, so both have to work while a
    // query is still being read.
    db::Query lista(&database1());
    lista.SetSQL(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORQA_FIS.EMPRESA ORDER BY 1"));
    lista.Open();
    // Auditing is off after a load, so the flag has to be set before the log call. It is global
    // and is put back at the end.
    FlagAuditoria = true;
    QString observacao = QStringLiteral("Ordem 15 alterada");
    GravaLogAuditoria(observacao, QStringLiteral("ALTERAR"), QStringLiteral("F_OrdemCompra"));
    ASSERT_EQ(erp.count(QStringLiteral("TORQA.LOG_TORQA")), 1);

    // The first row was deleted by the first hand-over, so this is a new one; the audit row must
    // outlast its removal.
    handOverRow(QStringLiteral("*BDE*USER NAME"), 1, QStringLiteral("TESTE"));
    EXPECT_NO_THROW(sync());
    EXPECT_EQ(erp.count(QStringLiteral("torqa.torqa_session")), 0);
    EXPECT_EQ(erp.count(QStringLiteral("TORQA.LOG_TORQA")), 1);
    FlagAuditoria = false;
}

TEST_F(Module, WithoutHandOverRowsTheParametersAreEmptyAndTheLanguagePortuguese) {
    sync();
    EXPECT_TRUE(database1().Params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
}

TEST_F(Module, LanguageComesFromTheHandOverWithPortugueseAsFallback) {
    const struct {
        const char* value; // null: no row
        int language;
    } cases[] = {{"3", 3}, {"2", 2}, {"1", 1}, {"X", 1}, {nullptr, 1}};
    for (const auto& c : cases) {
        // Starting from 3 makes the fallback visible: DBSync has to set 1 itself and cannot merely
        // leave the old language in place.
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(3);
        // Each sync deletes the row it read, so the last case really has none.
        if (c.value) handOverRow(QStringLiteral("*BDE*LANGUAGE"), 1, QString::fromLatin1(c.value));
        sync();
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), c.language)
            << (c.value ? c.value : "none");
    }
}

// The module works in the default session; a valid handle of another open session raises a
// database error instead of switching to it.
TEST_F(Module, AHandleOfAnotherSessionIsRefused) {
    auto other = erp.openSession(QStringLiteral("OUTRO"), 102);
    EXPECT_DB_ERROR(DBSync(0, other->handle(), 0), "Database handle owned by a different session");
}

// An error that escapes a handler is shown in the module's error form, with its message alone in
// the memo. Abort ends the handler silently: it adds no entry between the two texts.
TEST_F(Module, AfterDBSyncEscapingErrorsShowTheDatabaseTextAndTheSilentAbortNothing) {
    sync();
    QStringList shown;
    auto fail = [&](std::function<void()> handler) {
        // The reader is armed before the handler runs, because the error form is modal and would
        // otherwise block the test. It notes the text and closes the form.
        test::ModalStep<> reader([&](QWidget& window) {
            auto* errorForm = qobject_cast<TF_Erro*>(&window);
            ASSERT_NE(errorForm, nullptr);
            shown << errorForm->Memo1->toPlainText();
            errorForm->Close();
        });
        ui::runHandler(handler);
    };
    fail([] { throw db::RaiseApplicationError(20001, QStringLiteral("Ordem já está fechada.")); });
    fail([] { ui::Abort(); });
    fail([] { throw std::runtime_error("Sequence X não existe!"); });
    EXPECT_EQ(shown, (QStringList{"Ordem já está fechada.", "Sequence X não existe!"}));
    // The errors went through the form, not through a message box.
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// Server at 10:00; the local clock moved by `offset` seconds.
struct ClockCase {
    // Positive when the local clock is ahead of the server's.
    qint64 offset;
    bool shows;
};

// The limit is inclusive and works in both directions: 10,800 seconds still open the screen,
// 10,801 give the warning. The case of two days back shows that the date counts, not just the time
// of day, which is equal there.
TEST_F(Module, AModalScreenNeedsTheClocksWithinThreeHoursAndIsFreedAfterwards) {
    const QDateTime server(QDate(2024, 3, 15), QTime(10, 0));
    erp.session().setClock([server] { return server; });
    TestScreen::registerAs(QStringLiteral("orders"));
    sync();

    const ClockCase cases[] = {{3 * 3600, true},      {-3 * 3600, true},      {0, true},
                               {3 * 3600 + 1, false}, {-3 * 3600 - 1, false}, {-2 * 86400, false}};
    for (const auto& c : cases) {
        TestScreen::reset();
        dialogs->clear();
        os::Clock::setFixed(server.addSecs(c.offset));
        // The 1 asks for a modal screen; the tests that pass 0 get a modeless one.
        Ex_F_OrdemCompra(0, 1);
        EXPECT_EQ(TestScreen::modalShows, c.shows ? 1 : 0) << c.offset;
        EXPECT_EQ(dialogs->texts(), c.shows ? QStringList{} : QStringList{kClockWarning}) << c.offset;
        // Holds for the refused cases as well: the screen is created even when it is never shown,
        // and must then be freed too.
        EXPECT_TRUE(TestScreen::instanceDuringCreation);
        EXPECT_TRUE(TestScreen::instance.isNull()) << "the modal screen must be freed";
    }
}

// The clocks are five days apart, which would stop a modal screen, yet no warning appears. The
// server's time is still read, at least once for each of the two calls.
TEST_F(Module, ModelessScreensIgnoreTheClocksButReadTheServersAndStayUntilUnload) {
    int reads = 0;
    erp.session().setClock([&reads] {
        ++reads;
        return QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    });
    os::Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    TestScreen::registerAs(QStringLiteral("parameters"));
    sync();

    Ex_F_Parametro(0, 0);
    // Keeps hold of the first screen, since the next creation overwrites the static pointer. The
    // second call makes another screen instead of raising the first.
    QPointer<TestScreen> first = TestScreen::instance;
    Ex_F_Parametro(0, 0);

    ASSERT_TRUE(first && TestScreen::instance);
    EXPECT_NE(first.data(), TestScreen::instance.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(TestScreen::instance->isVisible());
    EXPECT_GE(reads, 2);
    EXPECT_TRUE(dialogs->calls().empty());

    // Closing only hides; the application object frees both at unload.
    TestScreen::instance->Close();
    EXPECT_TRUE(TestScreen::instance && !TestScreen::instance->isVisible());
    ModuleUnload();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(TestScreen::instance.isNull());
}

TEST_F(Module, AScreenNotBuiltYetSaysSoInsteadOfFailing) {
    // Both screens exist: without their lines they stand for ones not built yet.
    module::registerScreen(QStringLiteral("orders"), nullptr);
    module::registerScreen(QStringLiteral("parameters"), nullptr);
    sync();
    Ex_F_OrdemCompra(0, 1);
    Ex_F_Parametro(0, 0);
    EXPECT_EQ(dialogs->texts(), (QStringList{kNoScreen, kNoScreen}));
}

TEST_F(Module, LoadingRegistersTheModulesScreensAndUnloadingForgetsEveryScreen) {
    EXPECT_NE(module::findScreen(QStringLiteral("parameters")), nullptr);
    EXPECT_NE(module::findScreen(QStringLiteral("orders")), nullptr);
    TestScreen::registerAs(QStringLiteral("orders"));
    TestScreen::registerAs(QStringLiteral("parameters"));

    ModuleUnload();
    EXPECT_EQ(module::findScreen(QStringLiteral("orders")), nullptr);
    EXPECT_EQ(module::findScreen(QStringLiteral("parameters")), nullptr);

    // Loaded again, the module's own screen is back in place of the stand-in.
    ModuleLoad();
    sync();
    Ex_F_Parametro(0, 0);
    EXPECT_TRUE(F_Parametro);
    EXPECT_TRUE(TestScreen::instance.isNull());
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// A reload starts from the seams the module wires, not from what the last run left plugged in.
TEST_F(Module, LoadingWiresTheSeamsAndUnloadingLeavesNoneBehind) {
    EXPECT_NE(lots_settlement::geradorTituloAdiantamento(), nullptr);
    // A stand-in for one tab, as a test would plug in.
    payables::registraAbaTitulo(payables::AbaTitulo::Anexos, [] { return nullptr; });

    // Both kinds of hook have to go: the one wired by the load and the tab plugged in afterwards.
    ModuleUnload();
    EXPECT_EQ(lots_settlement::geradorTituloAdiantamento(), nullptr);
    EXPECT_EQ(payables::fabricaAbaTitulo(payables::AbaTitulo::Anexos), nullptr);

    ModuleLoad();
    EXPECT_NE(lots_settlement::geradorTituloAdiantamento(), nullptr);
    const payables::FabricaAbaTitulo* anexos = payables::fabricaAbaTitulo(payables::AbaTitulo::Anexos);
    ASSERT_NE(anexos, nullptr);
    EXPECT_NE((*anexos)(), nullptr);
}

// LibExit is the first stage of shutdown: the search forms, the error form and the data module go,
// while the report search and an open modeless screen stay until the unload.
TEST_F(Module, LibExitFreesTheSearchFormsErrorFormAndDataModuleButNotTheReportSearch) {
    TestScreen::registerAs(QStringLiteral("orders"));
    sync();
    Ex_F_OrdemCompra(0, 0);

    LibExit();

    EXPECT_TRUE(F_PesquisaGlobal.isNull());
    EXPECT_TRUE(F_PesquisaGlobal2.isNull());
    EXPECT_TRUE(F_PesquisaGlobal5.isNull());
    EXPECT_TRUE(F_Erro.isNull());
    EXPECT_TRUE(DataModule_Library.isNull());
    EXPECT_FALSE(F_PesquisaGlobal5Report.isNull());
    EXPECT_FALSE(TestScreen::instance.isNull());
    // The host's session outlives the module's database component.
    EXPECT_EQ(erp.scalar(QStringLiteral("SELECT COUNT(*) FROM DUAL")).toInt(), 1);

    // Unloading after LibExit must cope with the globals already freed and still remove what was
    // left.
    ModuleUnload();
    EXPECT_TRUE(F_PesquisaGlobal5Report.isNull());
    EXPECT_TRUE(TestScreen::instance.isNull());
}

} // namespace
} // namespace erp::test
