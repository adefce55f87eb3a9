#include "platform/ui/controls/DbMemo.h"

#include <QFocusEvent>
#include <QTextCursor>
#include <algorithm>

#include "platform/db/Field.h"
#include "platform/ui/controls/FieldDataLink.h"

namespace erp::ui {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::userEdited);
}

void DbMemo::SetMaxLength(int length) {
    m_maxLength = length;
    if (m_maxLength > 0 && toPlainText().size() > m_maxLength)
        setTextQuietly(toPlainText().left(m_maxLength));
}

void DbMemo::setTextQuietly(const QString& text) {
    m_loading = true;
    setPlainText(text);
    m_loading = false;
}

void DbMemo::readFromField(db::Field* field) {
    // Rows written elsewhere break lines with CR LF.
    QString text = field ? field->AsString() : QString();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setTextQuietly(text);
}

void DbMemo::writeToField(db::Field& field) {
    field.SetAsString(toPlainText());
}

void DbMemo::userEdited() {
    if (m_loading) return;
    QString typed = toPlainText();
    QTextCursor cursor = textCursor();
    int position = cursor.position();
    if (m_maxLength > 0 && typed.size() > m_maxLength) {
        typed.truncate(m_maxLength);
        position = std::min(position, int(typed.size()));
        setTextQuietly(typed);
    }
    FieldDataLink& link = dataLink();
    if (link.bound() && !link.editing()) {
        if (!link.edit()) {
            link.reset();
            return;
        }
        setTextQuietly(typed);
    }
    if (toPlainText() == typed && textCursor().position() != position) {
        cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
    }
    link.modified();
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    commitEdit(this);
}

} // namespace erp::ui
