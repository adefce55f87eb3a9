#pragma once
// The host's small main window: opens the module's two screens and quits.
#include <QWidget>
#include <functional>

namespace erp::host {

class ModuleLoader;

class HostWindow : public QWidget {
    Q_OBJECT
public:
    HostWindow(ModuleLoader& module, bool modal, const QString& user, const QString& database);

    // Runs an export; an error of its own steps reaches the host, which shows it.
    static void call(const std::function<void()>& exportCall, QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ModuleLoader& m_module;
    bool m_modal;
};

} // namespace erp::host
