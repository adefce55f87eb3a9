#pragma once
// The host's small main window: opens the module's two screens, the demo's bar-code reader, and quits.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace erp::serial {
class JanelaLeitorSimulado;
class LeitorSimulado;
} // namespace erp::serial

namespace erp::host {

class ModuleLoader;

class HostWindow : public QWidget {
    Q_OBJECT
public:
    // `leitor`: the simulated reader the demo offers a window for (none: no such entry).
    HostWindow(ModuleLoader& module, bool modal, const QString& user, const QString& database,
               serial::LeitorSimulado* leitor = nullptr);
    ~HostWindow() override;

    // Runs an export; an error of its own steps reaches the host, which shows it.
    static void call(const std::function<void()>& exportCall, QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void abreLeitor();

    ModuleLoader& m_module;
    bool m_modal;
    serial::LeitorSimulado* m_leitor;
    QPointer<serial::JanelaLeitorSimulado> m_janelaLeitor;
};

} // namespace erp::host
