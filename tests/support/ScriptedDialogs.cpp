/*
 * Plays the user for code that shows dialogs: each call is recorded first, then answered from the
 * front of a queue filled by the test. Button answers serve MessageDlg and text or cancel answers
 * serve the prompts and file choosers; a missing or unfitting answer fails the test and falls back
 * to the cancelling outcome, so the code under test still returns. ScopedDialogs swaps this
 * service in and out.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace erp::test {

using ui::DialogResult;
using ui::MsgDlgButtons;

namespace {
bool offers(MsgDlgButtons buttons, DialogResult result) {
    switch (buttons) {
    case MsgDlgButtons::Ok:
        return result == DialogResult::Ok;
    case MsgDlgButtons::OkCancel:
        return result == DialogResult::Ok || result == DialogResult::Cancel;
    case MsgDlgButtons::YesNo:
        return result == DialogResult::Yes || result == DialogResult::No;
    case MsgDlgButtons::YesNoCancel:
        return result != DialogResult::Ok;
    }
    return false;
}

// What closing the box would give: Cancel, else No.
DialogResult escapeResult(MsgDlgButtons buttons) {
    return buttons == MsgDlgButtons::YesNo ? DialogResult::No : DialogResult::Cancel;
}
} // namespace

ScriptedDialogs& ScriptedDialogs::answer(DialogResult result) {
    m_answers.push_back({result, false, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerText(const QString& text) {
    m_answers.push_back({std::nullopt, true, text});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerCancel() {
    // A default Answer has neither a result nor accepted text, which answerPrompt reads as cancel.
    m_answers.push_back({});
    return *this;
}

QStringList ScriptedDialogs::texts() const {
    QStringList result;
    for (const auto& call : m_calls)
        result << call.text;
    return result;
}

// Pending answers go too, so the check in ~ScopedDialogs no longer counts them.
void ScriptedDialogs::clear() {
    m_answers.clear();
    m_calls.clear();
}

// ADD_FAILURE does not leave the function, so callers get nullopt and must choose a fallback
// themselves.
std::optional<ScriptedDialogs::Answer> ScriptedDialogs::next(const QString& what) {
    if (m_answers.empty()) {
        ADD_FAILURE() << "No scripted answer for the dialog: " << what.toStdString();
        return std::nullopt;
    }
    Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void ScriptedDialogs::ShowMessage(const QString& text) {
    m_calls.push_back({Kind::ShowMessage, text, {}});
}

DialogResult ScriptedDialogs::MessageDlg(const QString& text, ui::MsgDlgType type, MsgDlgButtons buttons,
                                         const QString& caption) {
    m_calls.push_back({Kind::MessageDlg, text, caption, type, buttons});
    // Returns before next(), so a scripted Yes stays queued for the question that follows an
    // OK-only box.
    if (buttons == MsgDlgButtons::Ok) return DialogResult::Ok;
    const auto answer = next(text);
    if (!answer) return escapeResult(buttons);
    // A text or cancel answer has no result and fails here as well. The unfitting answer is
    // already used up, so later dialogs keep their place in the script.
    if (!answer->result || !offers(buttons, *answer->result)) {
        ADD_FAILURE() << "The scripted answer does not fit the buttons of: " << text.toStdString();
        return escapeResult(buttons);
    }
    return *answer->result;
}

// `value` changes only on acceptance; after a cancel or a failure it keeps what the caller put in.
bool ScriptedDialogs::answerPrompt(const QString& what, QString& value) {
    const auto answer = next(what);
    if (!answer) return false;
    if (answer->result) {
        ADD_FAILURE() << "A button answer was scripted for the prompt: " << what.toStdString();
        return false;
    }
    if (!answer->accepted) return false;
    value = answer->text;
    return true;
}

bool ScriptedDialogs::InputQuery(const QString& caption, const QString& prompt, QString& value, bool) {
    m_calls.push_back({Kind::InputQuery, prompt, caption});
    return answerPrompt(prompt, value);
}

// The recorded text is the filter, while a failure message names the caption.
bool ScriptedDialogs::OpenFile(const QString& caption, const QString& filter, QString& path) {
    m_calls.push_back({Kind::OpenFile, filter, caption});
    return answerPrompt(caption, path);
}

bool ScriptedDialogs::SaveFile(const QString& caption, const QString& filter, QString& path) {
    m_calls.push_back({Kind::SaveFile, filter, caption});
    return answerPrompt(caption, path);
}

// Reports success, so the caller carries on as if the target had opened.
bool ScriptedDialogs::ShellOpen(const QString& pathOrUrl) {
    m_calls.push_back({Kind::ShellOpen, pathOrUrl, {}});
    return true;
}

ScopedDialogs::ScopedDialogs() {
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // Taken before the move, which leaves `dialogs` empty; the installed service owns the object
    // from then on.
    m_dialogs = dialogs.get();
    m_previous = ui::setDialogs(std::move(dialogs));
}

ScopedDialogs::~ScopedDialogs() {
    // Must come before the swap: putting the previous service back ends the ownership that keeps
    // m_dialogs valid.
    EXPECT_EQ(m_dialogs->pending(), 0u) << "Scripted dialog answers were never used";
    ui::setDialogs(std::move(m_previous));
}

} // namespace erp::test
