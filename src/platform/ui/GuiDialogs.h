#pragma once
#include "platform/ui/Dialogs.h"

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

    // '\r', '\n' and "\r\n" all become one line break.
    static QString displayText(const QString& text);
};

} // namespace erp::ui
