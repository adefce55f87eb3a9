#pragma once
// What every data-aware control implements: the field it shows, how the value goes into the control and
// back into the field, read-only, and whether the control's value is one the field can take. The control
// owns a FieldDataLink that does the rest, so no screen copies fields into controls by hand.
#include <QString>
#include <memory>

namespace erp::db {
class DataSource;
class Field;
} // namespace erp::db

class QWidget;

namespace erp::ui {

class FieldDataLink;

class FieldBinding {
public:
    FieldBinding();
    virtual ~FieldBinding();
    FieldBinding(const FieldBinding&) = delete;
    FieldBinding& operator=(const FieldBinding&) = delete;

    db::DataSource* DataSource() const;
    void SetDataSource(db::DataSource* source);
    const QString& DataField() const;
    void SetDataField(const QString& name);
    // The bound field, or null (unbound, closed dataset, unknown name).
    db::Field* field() const;

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);

    // False while the control holds a value its field cannot take (a half-typed date).
    virtual bool valueIsValid() const { return true; }

    // Value in: shows the field's value, or nothing when `field` is null. Never counts as a user change.
    virtual void readFromField(db::Field* field) = 0;
    // Value out: stores the control's value into the field. May throw what the field refuses.
    virtual void writeToField(db::Field& field) = 0;

    FieldDataLink& dataLink() { return *m_link; }
    const FieldDataLink& dataLink() const { return *m_link; }

protected:
    virtual void readOnlyChanged() {}
    // Writes the pending value now. A refusal goes through the error routing, then the focus comes back to
    // `control`; returns false. Used on focus-out.
    bool commitEdit(QWidget* control);
    // For controls whose choice is written at once (check box, radio group, combos): writes it, and on a
    // refusal shows the field's value again. Returns false when refused.
    bool commitChoice();

private:
    std::unique_ptr<FieldDataLink> m_link;
    bool m_readOnly = false;
};

} // namespace erp::ui
