#pragma once
#include "support/QtPrinters.h"
// A dialogs service for tests: answers from a script, in order, and records every call.
//
//   ScopedDialogs dialogs;                       // installed until the end of the scope
//   dialogs->answer(DialogResult::Yes).answerText("motivo");
//   ... run the handler ...
//   EXPECT_EQ(dialogs->texts(), QStringList{"Confirma?", "Informe o motivo"});
#include "platform/ui/Dialogs.h"

#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace erp::test {

class ScriptedDialogs : public ui::Dialogs {
public:
    enum class Kind { ShowMessage, MessageDlg, InputQuery, OpenFile, SaveFile, ShellOpen };

    struct Call {
        Kind kind;
        QString text;    // message, prompt, filter or opened path
        QString caption; // caption of prompts and file choosers
        ui::MsgDlgType type = ui::MsgDlgType::Information;
        ui::MsgDlgButtons buttons = ui::MsgDlgButtons::Ok;
    };

    // Script the next answers, in the order the dialogs will appear. A message with only an OK
    // button needs none and takes none.
    ScriptedDialogs& answer(ui::DialogResult result);
    // Accepts the next prompt or file chooser with this text or path.
    ScriptedDialogs& answerText(const QString& text);
    // Cancels the next prompt or file chooser.
    ScriptedDialogs& answerCancel();

    const std::vector<Call>& calls() const { return m_calls; }
    // The texts of every call, in order.
    QStringList texts() const;
    // Answers scripted but not used yet.
    size_t pending() const { return m_answers.size(); }
    void clear();

    void ShowMessage(const QString& text) override;
    ui::DialogResult MessageDlg(const QString& text, ui::MsgDlgType type, ui::MsgDlgButtons buttons,
                                const QString& caption = {}) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value, bool password) override;
    bool OpenFile(const QString& caption, const QString& filter, QString& path) override;
    bool SaveFile(const QString& caption, const QString& filter, QString& path) override;
    // Recorded, never performed.
    bool ShellOpen(const QString& pathOrUrl) override;

private:
    struct Answer {
        std::optional<ui::DialogResult> result;
        // A prompt's accepted text; neither a result nor an accepted text means cancel. (A plain
        // QString: GCC 12 sees optional<QString> copies as maybe-uninitialized.)
        bool accepted = false;
        QString text;
    };
    std::optional<Answer> next(const QString& what);
    bool answerPrompt(const QString& what, QString& value);

    std::deque<Answer> m_answers;
    std::vector<Call> m_calls;
};

// Installs a fresh ScriptedDialogs for its lifetime and puts the previous service back.
// Fails the test when scripted answers were never used.
class ScopedDialogs {
public:
    ScopedDialogs();
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

    ScriptedDialogs* operator->() const { return m_dialogs; }
    ScriptedDialogs& operator*() const { return *m_dialogs; }

private:
    ScriptedDialogs* m_dialogs;
    std::unique_ptr<ui::Dialogs> m_previous;
};

} // namespace erp::test
