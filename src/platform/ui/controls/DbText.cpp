/*
 * Shows the field's text as plain characters, markup included, and goes blank without a field.
 */
#include "platform/ui/controls/DbText.h"

#include "platform/db/Field.h"

namespace erp::ui {

DbText::DbText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    SetReadOnly(true);
}

void DbText::readFromField(db::Field* field) {
    setText(field ? field->DisplayText() : QString());
}

} // namespace erp::ui
