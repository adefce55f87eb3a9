#pragma once
// Event handlers never let an exception reach Qt: the silent abort ends the action quietly,
// anything else goes to the application object's exception handler.
#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace erp::ui {

// Throws the silent abort: a handler that refuses shows its message, then calls this.
[[noreturn]] void Abort();

void runHandler(const std::function<void()>& handler);

namespace detail {
// Takes as many of the signal's arguments as the handler accepts, as Qt's connect expects.
template <typename F> struct RoutedHandler {
    F handler;
    template <typename... Args>
    auto operator()(Args&&... args) -> decltype(std::invoke(handler, std::forward<Args>(args)...), void()) {
        runHandler([&] { std::invoke(handler, std::forward<Args>(args)...); });
    }
};
} // namespace detail

// connectHandler(B_Novo, &QPushButton::clicked, this, [this] { ... })
// connectHandler(B_Novo, &QPushButton::clicked, this, &TF_X::B_NovoClick)
// The connection ends with `context`.
template <typename Sender, typename Signal, typename Context, typename Handler>
QMetaObject::Connection connectHandler(const Sender* sender, Signal signal, Context* context,
                                       Handler handler) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        auto bound = std::bind_front(handler, context);
        return QObject::connect(sender, signal, context,
                                detail::RoutedHandler<decltype(bound)>{std::move(bound)});
    } else {
        return QObject::connect(sender, signal, context, detail::RoutedHandler<Handler>{std::move(handler)});
    }
}

} // namespace erp::ui
