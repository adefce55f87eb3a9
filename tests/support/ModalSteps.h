#pragma once
// Drives a modal form from a test: the step runs once a modal form of class F is up, inside its loop,
// and usually ends by closing it (a step may queue further steps with `depois`, for a form that stays
// open on purpose). A form still open long after its steps is closed, so that a failed expectation cannot
// hang the test; `ficouAberto` tells. The step is dropped with the object.
//
//   NoModal<TF_DetailGrid5> passo([&](TF_DetailGrid5& f) { ...; f.B_Grava->click(); });
//   editor.NovoRegistro(q);
//   EXPECT_TRUE(passo.executou());
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace erp::test {

template <class F> class NoModal {
public:
    explicit NoModal(std::function<void(F&)> step) : m_step(std::move(step)) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    ~NoModal() { m_timer.stop(); }
    NoModal(const NoModal&) = delete;
    NoModal& operator=(const NoModal&) = delete;

    bool executou() const { return m_ran; }
    bool ficouAberto() const { return m_leftOpen; }

private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_ran) {
            if (!m_form || modal != m_form || !m_form->isVisible()) {
                m_timer.stop();
            } else if (++m_ticks > 2000) {
                m_timer.stop();
                m_leftOpen = true;
                m_form->done(0);
            }
            return;
        }
        auto* form = dynamic_cast<F*>(modal);
        if (!form || !form->isVisible()) return;
        m_ran = true;
        m_form = form;
        m_step(*form);
    }

    std::function<void(F&)> m_step;
    QTimer m_timer;
    QPointer<F> m_form;
    int m_ticks = 0;
    bool m_ran = false;
    bool m_leftOpen = false;
};

// Runs `step` once the events queued so far have been handled (a modal close that was refused, say).
inline void depois(std::function<void()> step) {
    QTimer::singleShot(0, std::move(step));
}

} // namespace erp::test
