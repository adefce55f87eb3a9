#include "platform/ui/Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>
#include <stdexcept>

namespace erp::ui {

TForm::TForm(QWidget* parent) : QDialog(parent) {
    // Key preview needs the keys before the focused control sees them.
    qApp->installEventFilter(this);
}

TForm::~TForm() {
    qApp->removeEventFilter(this);
}

void TForm::AfterConstruction() {
    if (m_created) return;
    m_created = true;
    runHandler([this] { FormCreate(); });
}

void TForm::Show() {
    AfterConstruction();
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal() {
    AfterConstruction();
    if (isVisible() || m_inModal) throw std::logic_error("Cannot make a visible window modal");
    m_modalResult = mrNone;
    m_freeAfterModal = false;
    m_inModal = true;
    QPointer<TForm> self(this);
    try {
        exec();
    } catch (...) {
        // An error that left the modal loop took the dialog's loop with it, but the dialog still points
        // at it: hidden as a plain widget, so that neither a later close nor its delete stops that loop.
        if (self) {
            m_inModal = false;
            QWidget::setVisible(false);
        }
        throw;
    }
    if (!self) return mrCancel;
    m_inModal = false;
    if (m_freeAfterModal) deleteLater();
    return m_modalResult;
}

void TForm::SetModalResult(int result) {
    m_modalResult = result;
    if (!m_inModal || result == mrNone || m_closeModalQueued) return;
    m_closeModalQueued = true;
    QMetaObject::invokeMethod(this, &TForm::closeModal, Qt::QueuedConnection);
}

void TForm::closeModal() {
    m_closeModalQueued = false;
    if (!m_inModal || m_modalResult == mrNone) return;
    try {
        bool canClose = true;
        FormCloseQuery(canClose);
        TCloseAction action = TCloseAction::caNone;
        if (canClose) {
            action = TCloseAction::caHide;
            FormClose(action);
        }
        if (action == TCloseAction::caNone) {
            m_modalResult = mrNone;
            return;
        }
        m_freeAfterModal = action == TCloseAction::caFree;
        m_finishing = true;
        QDialog::done(m_modalResult);
        m_finishing = false;
    } catch (...) {
        m_finishing = false;
        m_modalResult = mrNone;
        TApplication::HandleEscaped(std::current_exception());
    }
}

void TForm::Close() {
    if (m_inModal) {
        SetModalResult(mrCancel);
        return;
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) return;
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    switch (action) {
    case TCloseAction::caNone:
        break;
    case TCloseAction::caHide:
        hide();
        break;
    case TCloseAction::caMinimize:
        showMinimized();
        break;
    case TCloseAction::caFree:
        hide();
        deleteLater();
        break;
    }
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) runHandler([this] { FormShow(); });
}

void TForm::closeEvent(QCloseEvent* event) {
    // Our own ending of a modal run closes for real; the close box and close() ask the form.
    if (m_finishing) {
        event->accept();
        return;
    }
    event->ignore();
    runHandler([this] { Close(); });
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this) return false;
    // Only the first delivery counts; a key a control ignores travels up to its parents.
    QWidget* target = focusWidget() ? focusWidget() : this;
    if (widget != target || (widget != this && !m_keyPreview)) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = keyEvent->key();
    runHandler([&] { FormKeyDown(key, keyEvent->modifiers()); });
    return key == 0;
}

} // namespace erp::ui
