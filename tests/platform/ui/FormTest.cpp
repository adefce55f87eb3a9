/*
 * Puts real TForm windows through creation, showing, closing and key input, and reads the order of
 * the handler calls back from a log kept by the test form. ShowModal blocks until the form closes,
 * so modal tests queue their steps first and the steps then run inside its event loop. The Forms
 * fixture adds scripted dialogs and a TApplication that collects error texts, which separates an
 * error handled there from one that escapes to the caller. A form closed with caFree dies through
 * the event queue, so its end is checked only after freeDeferred.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Application.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace erp::ui;
using erp::test::ScopedDialogs;

namespace {

// Logs its handler calls, while its public fields decide how the handlers answer, so one class can
// play a refusing, failing or key-consuming form.
class TF_Teste : public TForm {
public:
    // global is the pointer that CreateForm is to fill, kept to check it during creation. Without
    // controls, Edit and B_Ok stay null and the form has no child that could take the focus.
    explicit TF_Teste(QPointer<TF_Teste>* global = nullptr, bool withControls = true) : m_global(global) {
        if (withControls) {
            auto* layout = new QVBoxLayout(this);
            Edit = new QLineEdit(this);
            B_Ok = new QPushButton(QStringLiteral("OK"), this);
            // In a QDialog, Enter clicks an auto-default button, which here would set a modal
            // result.
            B_Ok->setAutoDefault(false);
            layout->addWidget(Edit);
            layout->addWidget(B_Ok);
            QObject::connect(B_Ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
        }
    }

    QLineEdit* Edit = nullptr;
    QPushButton* B_Ok = nullptr;
    QStringList log;
    bool allowClose = true;
    TCloseAction action = TCloseAction::caHide;
    bool throwOnShow = false;
    bool globalSetAtCreate = false;
    std::vector<int> keys;
    // Matches none of the keys the tests send, so by default no key is consumed.
    int consumedKey = -1;

protected:
    void FormCreate() override {
        log << "create";
        // Compared by identity, because the same global may still point to an earlier instance.
        globalSetAtCreate = m_global && m_global->data() == this;
    }
    void FormShow() override {
        log << "show";
        // Thrown after the log entry, so a failed show still counts as a call.
        if (throwOnShow) throw std::runtime_error("falha ao exibir");
    }
    void FormCloseQuery(bool& canClose) override {
        log << "closequery";
        canClose = allowClose;
    }
    void FormClose(TCloseAction& closeAction) override {
        log << "close";
        closeAction = action;
    }
    void FormKeyDown(int& key, Qt::KeyboardModifiers) override {
        keys.push_back(key);
        // The key is passed by reference: zero tells the caller that it is consumed, and the
        // control then does not get it.
        if (key == consumedKey) key = 0;
    }

private:
    QPointer<TF_Teste>* m_global;
};

// The step runs once control is back in an event loop, and is dropped if context is destroyed
// before that.
void later(QObject* context, std::function<void()> step) {
    QMetaObject::invokeMethod(context, std::move(step), Qt::QueuedConnection);
}

// Ends a modal run that the test failed to end, so that a fault fails instead of hanging.
void watchdog(QWidget* form) {
    // With the form as context, the timer dies with it. The form is hidden rather than closed
    // because a close query could refuse.
    QTimer::singleShot(5000, form, [form] {
        ADD_FAILURE() << "modal form still open";
        form->hide();
    });
}

// Sends the event at once, straight to target. The text matters because a line edit inserts the
// event's text, not its key code.
void press(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}

// Deferred deletions wait for an event loop, and the test body runs outside one, so they are
// flushed by hand for all objects.
void freeDeferred() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Forms : public ::testing::Test {
protected:
    // Declared before app and so destroyed after it: the scripted dialogs are still there while
    // app frees its forms.
    ScopedDialogs scripted;
    TApplication app;
    QStringList handled;
    void SetUp() override {
        app.SetOnException([this](const std::exception& e) { handled << QString::fromUtf8(e.what()); });
    }
};

} // namespace

TEST(Application, FreesWhatItOwnsNewestFirstSkippingWhatIsAlreadyGone) {
    QStringList freed;
    {
        TApplication app;
        std::vector<QObject*> owned;
        for (const char* name : {"F_PesquisaGlobal", "F_Erro", "DataModule_Library"}) {
            owned.push_back(new QObject);
            // name is captured by value because the signal fires after the loop has ended; the
            // literal it points to lives on.
            QObject::connect(owned.back(), &QObject::destroyed, [&freed, name] { freed << name; });
            app.Own(owned.back());
        }
        // F_Erro goes first, by hand, while app still has it on its list. Leaving the block then
        // frees DataModule_Library and F_PesquisaGlobal, newest first, without touching F_Erro
        // again.
        delete owned[1];
    }
    EXPECT_EQ(freed, (QStringList{"F_Erro", "DataModule_Library", "F_PesquisaGlobal"}));
}

TEST(Application, CreateFormSetsTheGlobalBeforeTheCreationHandlerAndTheGlobalClearsWhenFreed) {
    QPointer<TF_Teste> F_Teste;
    QPointer<TF_Teste> first;
    {
        TApplication app;
        // The global is passed twice: once for CreateForm to fill, once as the constructor
        // argument that lets the form look at it.
        first = app.CreateForm<TF_Teste>(F_Teste, &F_Teste);
        EXPECT_TRUE(first->globalSetAtCreate);
        TF_Teste* second = app.CreateForm<TF_Teste>(F_Teste, &F_Teste);
        EXPECT_EQ(F_Teste.data(), second);
        EXPECT_FALSE(first.isNull()) << "an earlier instance stays alive";

        second->Show();
        // Showing a visible form is not a new show, so the log has a single "show".
        second->Show();
        EXPECT_EQ(second->log, (QStringList{"create", "show"}));

        delete second; // a modal screen is freed by its caller
        EXPECT_TRUE(F_Teste.isNull());
    }
    EXPECT_TRUE(first.isNull());
}

TEST_F(Forms, ModalResultClosesOnlyWhenTheCloseQueryAllows) {
    TF_Teste form;
    form.allowClose = false;
    watchdog(&form);
    later(&form, [&] {
        form.B_Ok->click();
        // Queued again so that the refusal of mrOk is over before the result is checked: it must
        // be back to mrNone.
        later(&form, [&] {
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.ModalResult(), mrNone);
            form.allowClose = true;
            form.SetModalResult(mrYes);
        });
    });
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_FALSE(form.isVisible());
    // The first "closequery" refused mrOk and has no "close" after it; the second let mrYes
    // through.
    EXPECT_EQ(form.log, (QStringList{"create", "show", "closequery", "closequery", "close"}));

    // A second run starts from no result.
    later(&form, [&] { form.Close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(Forms, ClosingAModalFormByItsCloseBoxGivesCancelAndCaFreeFreesItAfterwards) {
    auto* form = new TF_Teste;
    QPointer<TF_Teste> guard(form);
    form->action = TCloseAction::caFree;
    watchdog(form);
    // This is QWidget's close(), the path of the close box, and not the form's own Close().
    later(form, [form] { form->close(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    // The form is still readable here, since caFree only schedules the deletion.
    EXPECT_EQ(form->log, (QStringList{"create", "show", "closequery", "close"}));
    freeDeferred();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(Forms, ClosingAModelessFormFollowsTheCloseQueryAndTheCloseAction) {
    struct Case {
        bool allowClose;
        TCloseAction action;
        bool byCloseBox;
        bool visibleAfter;
        bool freedAfter;
    };
    // In the third row the query refuses, so the form stays visible; in the fourth it agrees, but
    // caNone keeps the form open all the same.
    const Case cases[] = {
        {true, TCloseAction::caHide, false, false, false}, {true, TCloseAction::caHide, true, false, false},
        {false, TCloseAction::caHide, false, true, false}, {true, TCloseAction::caNone, true, true, false},
        {true, TCloseAction::caFree, false, false, true},  {true, TCloseAction::caFree, true, false, true},
    };
    for (const Case& c : cases) {
        auto* form = new TF_Teste;
        QPointer<TF_Teste> guard(form);
        form->allowClose = c.allowClose;
        form->action = c.action;
        form->Show();
        // A form already shown cannot be run modally; the failed call must leave it usable for the
        // rest of the case.
        EXPECT_THROW(form->ShowModal(), std::logic_error);
        if (c.byCloseBox)
            form->close();
        else
            form->Close();
        freeDeferred();
        SCOPED_TRACE(::testing::Message() << "action " << int(c.action) << " close box " << c.byCloseBox);
        EXPECT_EQ(guard.isNull(), c.freedAfter);
        // Asks guard, not form, because form dangles once caFree has taken effect.
        if (guard) {
            EXPECT_EQ(guard->isVisible(), c.visibleAfter);
            delete form;
        }
    }
}

// An error no handler caught leaves the modal loop through the caller: the form is closed and can be freed.
TEST_F(Forms, AnErrorLeavingTheModalLoopLeavesTheFormClosedAndFreeable) {
    auto* form = new TF_Teste;
    QPointer<TF_Teste> guard(form);
    watchdog(form);
    QTimer::singleShot(0, form, [] { throw std::runtime_error("falha no passo"); });
    EXPECT_THROW(form->ShowModal(), std::runtime_error);
    ASSERT_FALSE(guard.isNull());
    EXPECT_FALSE(form->isVisible());
    // A widget left modal would go on blocking input to the other windows.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Closing a form that is already closed must neither throw nor free it, as it is deleted right
    // after.
    form->Close();
    delete form;
    EXPECT_TRUE(guard.isNull());
}

TEST_F(Forms, ErrorsOfTheShowHandlerGoToTheApplicationObject) {
    TF_Teste form;
    form.throwOnShow = true;
    form.Show();
    // Hidden in between so that the second Show counts as a new one; hide() runs neither the close
    // query nor the close handler.
    form.hide();
    form.Show();
    EXPECT_EQ(form.log, (QStringList{"create", "show", "show"}));
    EXPECT_EQ(handled, (QStringList{"falha ao exibir", "falha ao exibir"}));
}

TEST_F(Forms, KeyPreviewLetsTheFormSeeTheControlsKeysFirst) {
    TF_Teste form;
    form.SetKeyPreview(true);
    form.consumedKey = Qt::Key_A;
    form.Show();
    form.Edit->setFocus();
    ASSERT_EQ(form.focusWidget(), form.Edit);

    press(form.Edit, Qt::Key_A, "a"); // consumed by the form
    press(form.Edit, Qt::Key_B, "b");
    press(form.Edit, Qt::Key_F5); // ignored by the edit, travels up: still seen once
    EXPECT_EQ(form.keys, (std::vector<int>{Qt::Key_A, Qt::Key_B, Qt::Key_F5}));
    EXPECT_EQ(form.Edit->text(), "b");

    form.SetKeyPreview(false);
    form.keys.clear();
    press(form.Edit, Qt::Key_C, "c");
    // The edit ignores F5 and passes it up, yet with preview off the form's handler is not called
    // for a key that began in a child.
    press(form.Edit, Qt::Key_F5);
    EXPECT_TRUE(form.keys.empty());
    EXPECT_EQ(form.Edit->text(), "bc");
}

TEST_F(Forms, WithoutKeyPreviewTheFormSeesKeysSentToItself) {
    TF_Teste form(nullptr, false);
    form.Show();
    // With a focused child, this test would no longer show the form receiving its own keys.
    ASSERT_EQ(form.focusWidget(), nullptr);
    press(&form, Qt::Key_Return);
    EXPECT_EQ(form.keys, std::vector<int>{Qt::Key_Return});
}
