/*
 * Runs handlers so that the silent abort just ends them and any other exception goes to
 * TApplication::HandleEscaped.
 */
#include "platform/ui/Handlers.h"

#include "platform/core/Errors.h"
#include "platform/ui/Application.h"

namespace erp::ui {

void Abort() {
    throw core::EAbort();
}

void runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const core::EAbort&) {
    } catch (...) {
        TApplication::HandleEscaped(std::current_exception());
    }
}

} // namespace erp::ui
