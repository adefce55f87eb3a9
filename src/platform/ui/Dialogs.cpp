/*
 * Holds the one dialogs service, creates the GUI one on first use, and lets setDialogs swap it.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/GuiDialogs.h"

namespace erp::ui {

namespace {
std::unique_ptr<Dialogs>& installed() {
    static std::unique_ptr<Dialogs> service;
    return service;
}
} // namespace

Dialogs::~Dialogs() = default;

Dialogs& dialogs() {
    auto& service = installed();
    if (!service) service = std::make_unique<GuiDialogs>();
    return *service;
}

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> service) {
    // Null when no service has been created or installed yet.
    auto previous = std::move(installed());
    installed() = std::move(service);
    return previous;
}

} // namespace erp::ui
