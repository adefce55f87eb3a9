#pragma once
// Acts on the next modal dialog from inside its modal loop, as a user would: the test scripts what
// happens once the dialog is up, then calls the code that shows it. A dialog the action leaves open
// is closed on the next turn of the loop, so that a failed expectation cannot hang the test.
//
//   ModalAction acao([](QWidget* janela) { ...; static_cast<TF_X*>(janela)->B_OK->click(); });
//   form.Open(...);
//   EXPECT_TRUE(acao.ran());
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/ui/Form.h"

namespace erp::test {

class ModalAction {
public:
    explicit ModalAction(std::function<void(QWidget*)> action) : m_action(std::move(action)) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    ~ModalAction() { m_timer.stop(); }
    ModalAction(const ModalAction&) = delete;
    ModalAction& operator=(const ModalAction&) = delete;

    bool ran() const { return m_ran; }
    // The action left its dialog open and it had to be closed.
    bool leftOpen() const { return m_leftOpen; }

private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_ran) {
            if (!m_dialog || m_dialog != modal || !modal->isVisible()) {
                m_timer.stop();
                return;
            }
            // A form that has its modal result closes on a later turn of the loop.
            auto* form = qobject_cast<ui::TForm*>(modal);
            if (form && form->ModalResult() != ui::mrNone && ++m_waited < 100) return;
            m_timer.stop();
            m_leftOpen = true;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
            return;
        }
        if (!modal || !modal->isVisible()) return;
        m_ran = true;
        m_dialog = modal;
        // As a user would find it: the dialog active, so that its keys reach their shortcuts.
        modal->activateWindow();
        (void)QTest::qWaitForWindowActive(modal);
        m_action(modal);
    }

    std::function<void(QWidget*)> m_action;
    QTimer m_timer;
    QPointer<QWidget> m_dialog;
    bool m_ran = false;
    bool m_leftOpen = false;
    int m_waited = 0;
};

} // namespace erp::test
