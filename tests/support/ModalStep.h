#pragma once
// Drives the next modal dialog from inside its modal loop, as a user would: the test scripts what happens
// once a modal window of class F (any window by default) is up, then calls the code that shows it. The
// step runs once, with the window active so that its keys reach their shortcuts, and usually ends by
// closing it; it may queue further steps with `later`, for a window that stays open on purpose. A window
// still open long after its step is closed, so that a failed expectation cannot hang the test; `leftOpen`
// tells. The step is dropped with the object.
//
//   ModalStep<TF_DetailGrid5> step([&](TF_DetailGrid5& f) { ...; f.B_Grava->click(); });
//   editor.NovoRegistro(q);
//   EXPECT_TRUE(step.ran());
//
//   ModalStep<> any([&](QWidget& window) { static_cast<QDialog&>(window).reject(); });
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace erp::test {

template <class F = QWidget> class ModalStep {
public:
    explicit ModalStep(std::function<void(F&)> step) : m_step(std::move(step)) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    ~ModalStep() { m_timer.stop(); }
    ModalStep(const ModalStep&) = delete;
    ModalStep& operator=(const ModalStep&) = delete;

    bool ran() const { return m_ran; }
    // The step left its window open and it had to be closed.
    bool leftOpen() const { return m_leftOpen; }

private:
    // Turns of the loop a window may stay open after its step (a refused close, queued steps).
    static constexpr int kPatience = 2000;

    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_ran) {
            if (!m_window || modal != m_window || !m_window->isVisible()) {
                m_timer.stop();
            } else if (++m_ticks > kPatience) {
                m_timer.stop();
                m_leftOpen = true;
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
            }
            return;
        }
        auto* window = dynamic_cast<F*>(modal);
        if (!window || !modal->isVisible()) return;
        m_ran = true;
        m_window = modal;
        if (!modal->isActiveWindow()) {
            modal->activateWindow();
            (void)QTest::qWaitForWindowActive(modal);
        }
        m_step(*window);
    }

    std::function<void(F&)> m_step;
    QTimer m_timer;
    QPointer<QWidget> m_window;
    int m_ticks = 0;
    bool m_ran = false;
    bool m_leftOpen = false;
};

// Runs `step` once the events queued so far have been handled (a modal close that was refused, say).
inline void later(std::function<void()> step) {
    QTimer::singleShot(0, std::move(step));
}

} // namespace erp::test
