/*
 * Turns masked typing into a date and exchanges it with a field. Typing only raises m_typing; the
 * text is parsed when Enter, a loss of focus or a write to the field asks for it. show() is the
 * one place that stores the date, and it also lowers the flag and announces a change.
 */
#include "platform/ui/controls/DbDateEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/FieldDataLink.h"

namespace erp::ui {

namespace {
const QString kFormat = QStringLiteral("dd/mm/yyyy");
}

DbDateEdit::DbDateEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("99/99/9999; "));
    connect(this, &QLineEdit::textEdited, this, &DbDateEdit::userEdited);
}

QDate DbDateEdit::parse() const {
    const QString typed = text();
    bool anyDigit = false;
    for (QChar c : typed)
        anyDigit = anyDigit || c.isDigit();
    // A mask without digits means an empty date, not an error.
    if (!anyDigit) return {};
    const QString compact = displayText().simplified().remove(QLatin1Char(' '));
    QString trimmed = compact;
    // An unfinished entry such as "12/05/" is reduced to "12/05", and StrToDate decides whether
    // that is a date.
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    try {
        return core::StrToDate(trimmed).date();
    } catch (const core::EConvertError&) {
        throw core::EConvertError::InvalidDate(displayText());
    }
}

bool DbDateEdit::valueIsValid() const {
    try {
        parse();
        return true;
    } catch (const core::EConvertError&) {
        return false;
    }
}

void DbDateEdit::show(const QDate& date) {
    m_typing = false;
    setText(date.isValid() ? core::FormatDateTime(kFormat, date.startOfDay()) : QString());
    // The text is rewritten before this test, so typing the same date again still restores its
    // normal form, without a signal.
    if (date == m_date) return;
    m_date = date;
    emit dateChanged(m_date);
}

void DbDateEdit::SetDate(const QDate& date) {
    const QDate shown = date.isValid() ? date : QDate();
    show(shown);
    if (dataLink().editing() && dataLink().canModify()) {
        dataLink().modified();
        runHandler([this] { dataLink().updateRecord(); });
    }
}

void DbDateEdit::readFromField(db::Field* field) {
    show(field ? field->AsDateTime().date() : QDate());
}

void DbDateEdit::writeToField(db::Field& field) {
    // Text still being typed is taken first; if it is no date, parse() throws and the field keeps
    // its value.
    if (m_typing) show(parse());
    if (m_date.isValid())
        field.SetAsDateTime(m_date.startOfDay());
    else
        field.Clear();
}

void DbDateEdit::userEdited() {
    FieldDataLink& link = dataLink();
    if (!beginTypedEdit(link, *this)) return;
    m_typing = true;
    link.modified();
}

// Takes the typed text as the value; false (after the error was shown) when it is no date.
bool DbDateEdit::takeTyped() {
    if (!m_typing) return true;
    bool ok = true;
    runHandler([&] {
        try {
            show(parse());
        } catch (...) {
            // Records the failure for the code below, then rethrows so that runHandler can report
            // it.
            ok = false;
            throw;
        }
    });
    if (!ok) {
        // Queued, so that the focus change now under way finishes before the focus is taken back.
        QMetaObject::invokeMethod(
            this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return false;
    }
    if (dataLink().bound()) {
        dataLink().modified();
        return commitEdit(this);
    }
    return true;
}

void DbDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) takeTyped();
    QLineEdit::keyPressEvent(event);
}

void DbDateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A pop-up or another window is no exit from the field, so the typed text stays pending.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    takeTyped();
}

} // namespace erp::ui
