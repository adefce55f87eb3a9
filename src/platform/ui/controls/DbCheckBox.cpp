/*
 * Binds a check box to a field's text, using two flags to tell loading and user clicks apart from
 * changes made by code.
 */
#include "platform/ui/controls/DbCheckBox.h"

#include "platform/db/Field.h"
#include "platform/ui/controls/FieldDataLink.h"

namespace erp::ui {

DbCheckBox::DbCheckBox(QWidget* parent) : DbCheckBox(QString(), parent) {}

DbCheckBox::DbCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QCheckBox::toggled, this, &DbCheckBox::toggledByCode);
}

void DbCheckBox::readFromField(db::Field* field) {
    // setChecked emits toggled at once; the flag keeps a value just read from being written back.
    m_loading = true;
    setChecked(field && field->AsString() == ValueChecked);
    m_loading = false;
}

void DbCheckBox::writeToField(db::Field& field) {
    field.SetAsString(isChecked() ? ValueChecked : ValueUnchecked);
}

void DbCheckBox::nextCheckState() {
    // When editing is refused, the tick stays as it was.
    if (!dataLink().edit()) return;
    m_byUser = true;
    QCheckBox::nextCheckState();
    m_byUser = false;
    commitChoice();
}

// Checked from code while the row is being edited goes into the field too.
void DbCheckBox::toggledByCode() {
    if (m_loading || m_byUser) return;
    if (dataLink().editing() && dataLink().canModify()) commitChoice();
}

} // namespace erp::ui
