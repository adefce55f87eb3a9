/*
 * Checks where an exception thrown by an event handler ends up when it runs under runHandler or
 * connectHandler. A silent abort vanishes; other errors go to the newest living TApplication, or
 * to a message box if there is no application object, no exception handler, or the handler itself
 * fails. Scripted dialogs record the boxes and the fixture's handler records the errors, so the
 * two lists show which way an error went.
 */
#include "platform/ui/Handlers.h"
#include "platform/core/Errors.h"
#include "platform/ui/Application.h"
#include "support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace erp::ui;
using erp::test::ScopedDialogs;

namespace {
class Handlers : public ::testing::Test {
protected:
    ScopedDialogs scripted;
    TApplication app;
    QStringList handled;

    void SetUp() override {
        app.SetOnException([this](const std::exception& e) { handled << QString::fromUtf8(e.what()); });
    }
};
} // namespace

TEST_F(Handlers, SilentAbortEndsQuietlyAndOtherErrorsReachTheApplicationHandler) {
    bool afterAbort = false;
    runHandler([&] {
        dialogs().MessageDlg("Informe a data.", MsgDlgType::Warning, MsgDlgButtons::Ok);
        Abort();
        afterAbort = true;
    });
    EXPECT_FALSE(afterAbort);
    EXPECT_TRUE(handled.isEmpty());
    EXPECT_EQ(scripted->texts(), QStringList{"Informe a data."});
    // Cleared so that the last check sees only boxes raised by the errors below, which should
    // raise none.
    scripted->clear();

    runHandler([] { throw std::runtime_error("ORA-20001: Ordem já aprovada"); });
    // A thrown value that is no std::exception is caught too and reported with a fixed text.
    runHandler([] { throw 42; });
    EXPECT_EQ(handled, (QStringList{"ORA-20001: Ordem já aprovada", "Unknown exception"}));
    EXPECT_TRUE(scripted->calls().empty());
}

TEST_F(Handlers, WithoutAHandlerOrWhenItFailsTheMessageIsShown) {
    // An empty function removes the handler installed by SetUp.
    app.SetOnException({});
    runHandler([] { throw std::runtime_error("falhou"); });

    app.SetOnException([](const std::exception&) { throw std::logic_error("tradutor falhou"); });
    // Only the handler's own failure is shown; the text "original" does not appear.
    runHandler([] { throw std::runtime_error("original"); });

    // The handler's own silent abort is quiet too.
    app.SetOnException([](const std::exception&) { throw erp::core::EAbort(); });
    runHandler([] { throw std::runtime_error("abortado pelo tradutor"); });

    EXPECT_EQ(scripted->texts(), (QStringList{"falhou", "tradutor falhou"}));
    EXPECT_EQ(scripted->calls()[0].type, MsgDlgType::Error);
}

TEST(HandlersWithoutApplication, TheNewestApplicationObjectTakesErrorsAndWithoutOneTheyAreShown) {
    ScopedDialogs scripted;
    // The Handlers fixture would create an application object, hence a plain TEST here.
    ASSERT_EQ(TApplication::instance(), nullptr);
    runHandler([] { throw std::runtime_error("antes do DBSync"); });
    EXPECT_EQ(scripted->texts(), QStringList{"antes do DBSync"});

    QStringList first, second;
    TApplication app;
    app.SetOnException([&](const std::exception& e) { first << e.what(); });
    {
        // Takes over as the current object until the block ends, so "a" goes to second; afterwards
        // app is current again and gets "b".
        TApplication newer;
        newer.SetOnException([&](const std::exception& e) { second << e.what(); });
        runHandler([] { throw std::runtime_error("a"); });
    }
    runHandler([] { throw std::runtime_error("b"); });
    EXPECT_EQ(second, QStringList{"a"});
    EXPECT_EQ(first, QStringList{"b"});
}

namespace {
struct Screen : QObject {
    QStringList seen;
    void B_NovoClick() {
        // Noted before the throw, to prove that the slot ran.
        seen << "novo";
        throw std::runtime_error("sem permissão");
    }
};
} // namespace

TEST_F(Handlers, ConnectedHandlersNeverLetAnExceptionReachQt) {
    QPushButton button;
    QLineEdit edit;
    Screen screen;
    QString typed;
    connectHandler(&button, &QPushButton::clicked, &screen, &Screen::B_NovoClick);
    connectHandler(&edit, &QLineEdit::textChanged, &screen, [&](const QString& text) {
        typed = text;
        Abort();
    });
    // A second slot on the same signal: the abort in the first must not keep this one from
    // running.
    connectHandler(&edit, &QLineEdit::textChanged, &screen, [] { throw std::runtime_error("mudou"); });

    // click() and setText() call the slots directly, so an exception that leaked would surface
    // here and fail the test.
    button.click();
    edit.setText("abc");

    EXPECT_EQ(screen.seen, QStringList{"novo"});
    EXPECT_EQ(typed, "abc");
    EXPECT_EQ(handled, (QStringList{"sem permissão", "mudou"}));
}

TEST_F(Handlers, ConnectionEndsWithItsContext) {
    QPushButton button;
    int clicks = 0;
    {
        Screen screen;
        connectHandler(&button, &QPushButton::clicked, &screen, [&] { ++clicks; });
        button.click();
    }
    // screen, the context, is gone and took the connection with it, so the count stays at 1.
    button.click();
    EXPECT_EQ(clicks, 1);
}
