/*
 * Keeps a text box within an optional length and passes what is typed to the bound field. Keys and
 * pastes are held back before they enter the text; userEdited cuts whatever still gets past them,
 * puts the row into edit and marks the link modified. The text is committed later, when the focus
 * leaves. Text the class sets itself goes through setTextQuietly, so that it does not count as
 * typing.
 */
#include "platform/ui/controls/DbMemo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

#include "platform/db/Field.h"
#include "platform/ui/controls/FieldDataLink.h"

namespace erp::ui {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // A user tabbing through a form goes on to the next control instead of typing a tab into the text.
    setTabChangesFocus(true);
    // Connected before the room message: slots run in the order of connection, so text over the
    // limit is cut before the room is worked out.
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::userEdited);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_maxLength > 0) emit roomChanged(roomText());
    });
}

QString DbMemo::roomText() const {
    if (m_maxLength <= 0) return {};
    const int room = m_maxLength - length();
    if (room <= 0) return QStringLiteral("Limite de %1 caracteres atingido").arg(m_maxLength);
    return QStringLiteral("Restam %1 de %2 caracteres").arg(room).arg(m_maxLength);
}

// At the limit a key that would add text is not taken: the text is never rewritten whole per key, so fast
// typing past the limit stays fast.
void DbMemo::keyPressEvent(QKeyEvent* event) {
    // With a selection the key replaces text instead of only adding to it, so it is let through
    // even at the limit.
    if (m_maxLength > 0 && !isReadOnly() && !textCursor().hasSelection() && length() >= m_maxLength) {
        const QString text = event->text();
        const bool adds = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                          (!text.isEmpty() && text.at(0).isPrint());
        if (adds && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DbMemo::insertFromMimeData(const QMimeData* source) {
    if (m_maxLength <= 0 || !source || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    // The selection is about to be replaced, so it counts as room: limit 10, length 9 and 3
    // selected leave 4.
    const int room = m_maxLength - length() + int(textCursor().selectedText().size());
    if (room <= 0) return;
    textCursor().insertText(source->text().left(room));
}

void DbMemo::SetMaxLength(int length) {
    m_maxLength = length;
    if (m_maxLength > 0 && toPlainText().size() > m_maxLength)
        setTextQuietly(toPlainText().left(m_maxLength));
}

// textChanged is emitted inside setPlainText, so the flag is up exactly while userEdited would see
// it.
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
    // Text and cursor position are taken before edit(), which may load the field's old value over
    // them; the typed text is put back afterwards.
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
    // setPlainText sends the cursor to the start, so it returns to where the user was typing.
    if (toPlainText() == typed && textCursor().position() != position) {
        cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
    }
    link.modified();
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Switching windows or opening a popup, such as the context menu, does not end the edit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    commitEdit(this);
}

} // namespace erp::ui
