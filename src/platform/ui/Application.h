#pragma once
// The module's own application object (the host owns the QApplication): it owns the module's
// forms and data module and holds the handler that every escaping exception reaches.
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace erp::ui {

class TApplication : public QObject {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(const std::exception&)>;

    explicit TApplication(QObject* parent = nullptr);
    // Frees what it owns, newest first.
    ~TApplication() override;

    // The newest living application object, or null.
    static TApplication* instance();

    // The window handle the host hands over.
    WId Handle() const { return m_handle; }
    void SetHandle(WId handle) { m_handle = handle; }

    // Empty means the default: the message through the dialogs service.
    const ExceptionHandler& OnException() const { return m_onException; }
    void SetOnException(ExceptionHandler handler) { m_onException = std::move(handler); }

    // The silent abort is ignored; anything else goes to OnException. Never throws.
    void HandleException(std::exception_ptr error);
    // Hands `error` to the application object, or shows it when there is none yet.
    static void HandleEscaped(std::exception_ptr error);
    static void ShowException(const std::exception& error);

    // Takes ownership: freed with the application object unless freed before.
    void Own(QObject* object);

    // Makes a T owned by the application object. `reference` points to it before its creation
    // handler (AfterConstruction) runs, and is cleared when it is freed.
    template <class T, class R, class... Args> T* CreateForm(QPointer<R>& reference, Args&&... args) {
        static_assert(std::is_base_of_v<QObject, T> && std::is_base_of_v<R, T>);
        T* object = new T(std::forward<Args>(args)...);
        Own(object);
        reference = object;
        if constexpr (requires { object->AfterConstruction(); }) object->AfterConstruction();
        return object;
    }

    template <class T, class... Args> T* CreateForm(Args&&... args) {
        QPointer<T> reference;
        return CreateForm<T>(reference, std::forward<Args>(args)...);
    }

private:
    static void deliver(std::exception_ptr error, const ExceptionHandler& handler);

    std::vector<QPointer<QObject>> m_owned;
    ExceptionHandler m_onException;
    WId m_handle = 0;
    TApplication* m_previous = nullptr;
};

} // namespace erp::ui
