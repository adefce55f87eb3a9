/*
 * Runs a handler when one control gets one of a chosen set of events, by sitting on that control
 * as an event filter.
 */
#include "forms/ControlEvents.h"

#include <algorithm>

#include "platform/ui/Handlers.h"

namespace erp::forms {

ControlEvents::ControlEvents(QObject* control, std::initializer_list<QEvent::Type> types,
                             std::function<void()> handler)
    : QObject(control), m_types(types), m_handler(std::move(handler)) {
    control->installEventFilter(this);
}

void ControlEvents::on(QObject* control, std::initializer_list<QEvent::Type> types,
                       std::function<void()> handler) {
    // No pointer is kept: the control is the parent and deletes the filter with itself.
    new ControlEvents(control, types, std::move(handler));
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && std::find(m_types.begin(), m_types.end(), event->type()) != m_types.end())
        ui::runHandler(m_handler);
    return false;
}

} // namespace erp::forms
