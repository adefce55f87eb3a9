#pragma once
#include "platform/ui/Dialogs.h"
#include <functional>
#include <optional>

namespace erp::ui {

// Real dialogs over the active window, captioned and labelled in the interface language.
class GuiDialogs : public Dialogs {
public:
    void ShowMessage(const QString& text) override;
    DialogResult MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                            const QString& caption = {}) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value, bool password) override;
    bool OpenFile(const QString& caption, const QString& filter, QString& path) override;
    bool SaveFile(const QString& caption, const QString& filter, QString& path) override;
    bool ShellOpen(const QString& pathOrUrl) override;

    // What a window frame takes beside its title (icon, minimise, maximise and close), so that a message box
    // is never narrower than its title.
    static constexpr int kTitleFrameRoom = 140;

    // '\r', '\n' and "\r\n" all become one line break.
    static QString displayText(const QString& text);

    // The file choosers' loop: `ask` shows a chooser starting at a path and gives the chosen file (none when
    // cancelled); a file of the database is refused through `refuse` and the chooser asked again in its
    // folder.
    static bool chooseOutsideTheDatabase(QString& path,
                                         const std::function<std::optional<QString>(const QString&)>& ask,
                                         const std::function<void(const QString&)>& refuse);
};

} // namespace erp::ui
