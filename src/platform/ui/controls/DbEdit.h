#pragma once
// One-line edit bound to a field. Shows the field's display text, and its edit text while focused; typing
// puts the dataset into edit; the text goes into the field when the focus leaves or the row is posted.
// Without a data source it is a plain edit.
#include <QLineEdit>

#include "platform/ui/controls/FieldBinding.h"

namespace erp::ui {

class DbEdit : public QLineEdit, public FieldBinding {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);

    // Typed and pasted letters become upper case.
    bool UpperCase() const { return m_upperCase; }
    void SetUpperCase(bool on);

    // setMaxLength limits the text; left at Qt's default, a string field's size is used.

    void readFromField(db::Field* field) override;
    void writeToField(db::Field& field) override;

protected:
    void readOnlyChanged() override { setReadOnly(ReadOnly()); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void userEdited();
    void show(db::Field* field);

    bool m_upperCase = false;
};

} // namespace erp::ui
