#pragma once
// Calls a handler when a control gets one of the given events (a click, entering it), through the
// event routing, without the control's own class knowing of it. The control still gets the event.
#include <QEvent>
#include <QObject>
#include <functional>
#include <initializer_list>
#include <vector>

namespace erp::forms {

class ControlEvents : public QObject {
public:
    // Owned by `control`.
    static void on(QObject* control, std::initializer_list<QEvent::Type> types,
                   std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ControlEvents(QObject* control, std::initializer_list<QEvent::Type> types, std::function<void()> handler);
    std::vector<QEvent::Type> m_types;
    std::function<void()> m_handler;
};

} // namespace erp::forms
