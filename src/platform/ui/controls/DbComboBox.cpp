/*
 * Binds a list of captions to a text field, remembering in m_index the item last read or chosen,
 * so that a new choice can be compared with it and undone.
 */
#include "platform/ui/controls/DbComboBox.h"

#include <QKeyEvent>

#include "platform/db/Field.h"
#include "platform/ui/controls/FieldDataLink.h"

namespace erp::ui {

DbComboBox::DbComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, &DbComboBox::userChose);
}

void DbComboBox::readFromField(db::Field* field) {
    m_index = field ? findText(field->AsString(), Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    setCurrentIndex(m_index);
}

void DbComboBox::writeToField(db::Field& field) {
    field.SetAsString(currentIndex() >= 0 ? currentText() : QString());
}

void DbComboBox::userChose(int index) {
    if (!dataLink().bound()) return;
    // Picking the same item again must not put the row into edit.
    if (index == m_index) return;
    if (!dataLink().edit()) {
        // The list has already moved to the new item, so a refused edit has to restore the old
        // one.
        setCurrentIndex(m_index);
        return;
    }
    setCurrentIndex(index); // going into edit showed the field's item again
    m_index = index;
    commitChoice();
}

void DbComboBox::showPopup() {
    if (!dataLink().canModify()) return;
    QComboBox::showPopup();
}

void DbComboBox::keyPressEvent(QKeyEvent* event) {
    // Tab and Backtab still work, so the focus can leave a locked list.
    if (!dataLink().canModify() && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DbComboBox::wheelEvent(QWheelEvent* event) {
    if (!dataLink().canModify()) return;
    QComboBox::wheelEvent(event);
}

} // namespace erp::ui
