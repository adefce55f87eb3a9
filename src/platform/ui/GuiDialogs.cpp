/*
 * Shows messages, questions and file choosers as Qt dialogs over the active window. Messages and
 * questions take their button labels from InterfaceLanguage and are widened until their title
 * fits. OpenFile and SaveFile share runFileDialog, which hands a chooser and a refusal box to
 * chooseOutsideTheDatabase; that loop ends when the user cancels or picks a file that the database
 * session does not refuse. ShellOpen shows nothing itself and passes the path or URL to the
 * desktop.
 */
#include "platform/ui/GuiDialogs.h"

#include "platform/db/Session.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include "platform/ui/InterfaceLanguage.h"

namespace erp::ui {

namespace {

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* parentWindow() {
    return QApplication::activeWindow();
}

QMessageBox::Icon iconFor(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning:
        return QMessageBox::Warning;
    case MsgDlgType::Error:
        return QMessageBox::Critical;
    case MsgDlgType::Information:
        return QMessageBox::Information;
    case MsgDlgType::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Qt sizes a box by its text and buttons only, so a short message cut its title ("Info...ção"). A spacer
// across the box's grid keeps it as wide as the title plus the room the window frame takes for its icon and
// buttons.
void widenForTitle(QMessageBox& box) {
    // The grid is an inner detail of QMessageBox, so the cast is checked; with another layout the
    // box just keeps its own width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont title = box.font(); // frames mostly draw their titles bold
    title.setBold(true);
    // A title 90 pixels wide asks for 90 + 140 = 230 pixels.
    const int width = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + GuiDialogs::kTitleFrameRoom;
    // rowCount() is one past the last row, so the spacer gets a row of its own and spans every
    // column without moving the text or the buttons. Its height is 0, and the layout takes
    // ownership of it.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The suffix of the filter's first pattern ("*.xlsx" gives "xlsx"), for names typed without one.
QString defaultSuffix(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([A-Za-z0-9]+))"));
    const auto match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool runFileDialog(QFileDialog::AcceptMode mode, const QString& caption, const QString& filter,
                   QString& path) {
    // Each round builds a new dialog, so nothing typed or selected before a refusal carries over
    // except the start path.
    const auto ask = [&](const QString& start) -> std::optional<QString> {
        QFileDialog dialog(parentWindow(), caption, start, filter);
        dialog.setAcceptMode(mode);
        // Opening demands a file that exists; saving must also accept a new name.
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        // With "xlsx" as the suffix, a typed "relatorio" comes back as "relatorio.xlsx". This has
        // to happen inside the dialog, so that the database check sees the final name.
        if (mode == QFileDialog::AcceptSave) dialog.setDefaultSuffix(defaultSuffix(filter));
        // A folder only sets where the chooser opens; a file path is also proposed as the name.
        if (!start.isEmpty() && !QFileInfo(start).isDir()) dialog.selectFile(start);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    const auto refuse = [&](const QString& refusal) {
        QMessageBox::warning(parentWindow(), caption, refusal);
    };
    return GuiDialogs::chooseOutsideTheDatabase(path, ask, refuse);
}

} // namespace

// The loop touches no widget itself: choosing and refusing come in as functions, so it can run
// without a screen.
bool GuiDialogs::chooseOutsideTheDatabase(QString& path,
                                          const std::function<std::optional<QString>(const QString&)>& ask,
                                          const std::function<void(const QString&)>& refuse) {
    // The loop works on a copy, so cancelling, even after a refusal, leaves the caller's path as
    // it was.
    QString start = path;
    for (;;) {
        const std::optional<QString> chosen = ask(start);
        if (!chosen) return false;
        // The database's own files are never offered to an export or an import: say why and ask again.
        const QString refusal = db::Session::databaseFileRefusal(*chosen);
        // An empty refusal means the file may be used; otherwise it is the text to show.
        if (refusal.isEmpty()) {
            path = *chosen;
            return true;
        }
        refuse(refusal);
        // Only the folder is kept, so the refused file is not proposed again.
        start = QFileInfo(*chosen).absolutePath();
    }
}

QString GuiDialogs::displayText(const QString& text) {
    QString shown = text;
    // Pairs go first: replacing single '\r' first would turn "a\r\nb" into "a\n\nb", with an empty
    // line between.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void GuiDialogs::ShowMessage(const QString& text) {
    // A plain message informs: it takes that caption, not the program's name.
    QMessageBox box(QMessageBox::NoIcon, InterfaceLanguage::Caption(MsgDlgType::Information),
                    displayText(text), QMessageBox::NoButton, parentWindow());
    // Without this Qt guesses the format, and a message containing tags such as "<b>" could lose
    // them to formatting.
    box.setTextFormat(Qt::PlainText);
    auto* ok = box.addButton(InterfaceLanguage::ButtonText(DialogResult::Ok), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    widenForTitle(box);
    box.exec();
}

DialogResult GuiDialogs::MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                                    const QString& caption) {
    QMessageBox box(iconFor(type), caption.isEmpty() ? InterfaceLanguage::Caption(type) : caption,
                    displayText(text), QMessageBox::NoButton, parentWindow());
    box.setTextFormat(Qt::PlainText);

    // The order of this list matters: the first entry becomes the default button, the last one the
    // answer to Esc.
    std::vector<std::pair<QPushButton*, DialogResult>> choices;
    auto add = [&](DialogResult result, QMessageBox::ButtonRole role) {
        // Buttons are added with our own text and not as Qt's standard ones, so that their labels
        // follow the interface language.
        choices.emplace_back(box.addButton(InterfaceLanguage::ButtonText(result), role), result);
    };
    switch (buttons) {
    case MsgDlgButtons::Ok:
        add(DialogResult::Ok, QMessageBox::AcceptRole);
        break;
    case MsgDlgButtons::OkCancel:
        add(DialogResult::Ok, QMessageBox::AcceptRole);
        add(DialogResult::Cancel, QMessageBox::RejectRole);
        break;
    case MsgDlgButtons::YesNo:
        add(DialogResult::Yes, QMessageBox::YesRole);
        add(DialogResult::No, QMessageBox::NoRole);
        break;
    case MsgDlgButtons::YesNoCancel:
        add(DialogResult::Yes, QMessageBox::YesRole);
        add(DialogResult::No, QMessageBox::NoRole);
        add(DialogResult::Cancel, QMessageBox::RejectRole);
        break;
    }
    // The first button is the default; Esc and the close box answer with the last one
    // (Cancel, else No, else OK).
    box.setDefaultButton(choices.front().first);
    box.setEscapeButton(choices.back().first);
    widenForTitle(box);
    box.exec();

    // For buttons added this way the number exec() returns does not tell which was chosen, so the
    // clicked button is looked up.
    for (const auto& [button, result] : choices)
        if (box.clickedButton() == button) return result;
    // Reached when no listed button was clicked; it answers as Esc would, so YesNo gives No and
    // YesNoCancel gives Cancel.
    return choices.back().second;
}

// The current `value` is the proposed text. An empty answer that is accepted still returns true,
// so callers that need some text must check for it.
bool GuiDialogs::InputQuery(const QString& caption, const QString& prompt, QString& value, bool password) {
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(value);
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(InterfaceLanguage::ButtonText(DialogResult::Ok));
    dialog.setCancelButtonText(InterfaceLanguage::ButtonText(DialogResult::Cancel));
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.textValue();
    return true;
}

bool GuiDialogs::OpenFile(const QString& caption, const QString& filter, QString& path) {
    return runFileDialog(QFileDialog::AcceptOpen, caption, filter, path);
}

bool GuiDialogs::SaveFile(const QString& caption, const QString& filter, QString& path) {
    return runFileDialog(QFileDialog::AcceptSave, caption, filter, path);
}

bool GuiDialogs::ShellOpen(const QString& pathOrUrl) {
    // A one-letter scheme is a drive letter, not a URL.
    const QUrl url(pathOrUrl);
    if (url.isValid() && url.scheme().size() > 1) return QDesktopServices::openUrl(url);
    // Text without a scheme, such as "relatorio.pdf", has a scheme length of 0 and also comes
    // here. fromLocalFile keeps '#' and '%' as parts of the file name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrUrl));
}

} // namespace erp::ui
