/*
 * Keeps track of the newest application object and brings escaped exceptions to the user. An
 * exception goes from HandleEscaped to the current object's HandleException and on to deliver,
 * which calls the installed handler or, without one, shows the message through the dialogs
 * service. Objects given to Own are freed in reverse order when the application object goes, and
 * the object that was current before it takes over again.
 */
#include "platform/ui/Application.h"

#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"

#include <stdexcept>

namespace erp::ui {

namespace {
TApplication* s_current = nullptr;
}

TApplication::TApplication(QObject* parent) : QObject(parent), m_previous(s_current) {
    s_current = this;
}

TApplication::~TApplication() {
    // A form may free others it owns; QPointer skips what is already gone.
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
        if (QObject* object = it->data()) delete object;
    m_owned.clear();
    if (s_current == this) s_current = m_previous;
}

TApplication* TApplication::instance() {
    return s_current;
}

void TApplication::Own(QObject* object) {
    // Entries of objects freed earlier are dropped here, so the list does not grow with each form
    // opened and closed.
    std::erase_if(m_owned, [](const QPointer<QObject>& p) { return p.isNull(); });
    m_owned.emplace_back(object);
}

void TApplication::ShowException(const std::exception& error) {
    dialogs().MessageDlg(QString::fromUtf8(error.what()), MsgDlgType::Error, MsgDlgButtons::Ok);
}

void TApplication::HandleException(std::exception_ptr error) {
    deliver(std::move(error), m_onException);
}

void TApplication::HandleEscaped(std::exception_ptr error) {
    if (TApplication* app = instance())
        app->HandleException(std::move(error));
    else
        deliver(std::move(error), {});
}

void TApplication::deliver(std::exception_ptr error, const ExceptionHandler& handler) {
    auto report = [&handler](const std::exception& e) {
        if (handler)
            handler(e);
        else
            ShowException(e);
    };
    try {
        try {
            // Rethrowing gives access to the type inside the exception_ptr. The second try is
            // needed because a catch clause does not cover what its sibling clauses throw, such as
            // a failing handler.
            std::rethrow_exception(error);
        } catch (const core::EAbort&) {
        } catch (const std::exception& e) {
            report(e);
        } catch (...) {
            report(std::runtime_error("Unknown exception"));
        }
    } catch (const core::EAbort&) {
    } catch (const std::exception& e) {
        // The handler itself failed: fall back to the plain message.
        try {
            ShowException(e);
        } catch (...) {
        }
    } catch (...) {
    }
}

} // namespace erp::ui
