/*
 * Runs a callback when plain F3 is pressed in a widget, through an event filter parented to it.
 */
#include "payment_modalities/TeclaF3.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace erp::payment_modalities {

namespace {

class TeclaF3 : public QObject {
public:
    TeclaF3(QWidget* edit, std::function<void()> acao) : QObject(edit), m_acao(std::move(acao)) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Shift+F3, for example, still reaches the widget.
        if (k->key() != Qt::Key_F3 || k->modifiers() != Qt::NoModifier) return false;
        m_acao();
        return true;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

void teclaF3(QWidget* edit, std::function<void()> acao) {
    // The widget deletes the filter; after a second call the newer filter runs first and consumes
    // F3.
    new TeclaF3(edit, std::move(acao));
}

} // namespace erp::payment_modalities
