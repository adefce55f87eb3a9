#pragma once
// Every message, confirmation and file chooser of the module goes through this service, so that
// tests can answer them in order and assert the exact texts.
#include <QString>
#include <memory>

namespace erp::ui {

enum class MsgDlgType { Warning, Error, Information, Confirmation };
enum class MsgDlgButtons { Ok, YesNo, YesNoCancel, OkCancel };
// Values are the platform's modal results, so a routine may hand one back as a number (Yes = 6).
enum class DialogResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

class Dialogs {
public:
    virtual ~Dialogs();

    // Texts break lines at '\r' or '\n'.
    virtual void ShowMessage(const QString& text) = 0;
    // An empty caption gives the type's own title in the interface language ("Aviso", "Erro", ...);
    // screens may name theirs.
    virtual DialogResult MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                                    const QString& caption = {}) = 0;
    // Returns false when cancelled; `value` is changed only when accepted.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value,
                            bool password = false) = 0;
    // `filter` uses Qt's syntax ("Planilhas (*.xlsx);;Todos (*.*)"); `path` is the start and the answer.
    virtual bool OpenFile(const QString& caption, const QString& filter, QString& path) = 0;
    virtual bool SaveFile(const QString& caption, const QString& filter, QString& path) = 0;
    // Opens a file with its associated program, or a URL.
    virtual bool ShellOpen(const QString& pathOrUrl) = 0;
};

// The process-wide service; the GUI implementation unless one was installed.
Dialogs& dialogs();
// Installs `service` (null brings back the GUI one) and returns the one it replaces.
std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> service);

} // namespace erp::ui
