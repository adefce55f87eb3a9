#pragma once
// The one link between a data-aware control and its field: it refreshes the control when the dataset moves
// or the field changes, puts the dataset into edit when the user starts changing the value, and writes the
// control's pending value into the field when the focus leaves or before the row is posted.
#include <QString>

#include "platform/db/DataSet.h"

class QLineEdit;

namespace erp::ui {

class FieldBinding;

class FieldDataLink : public db::DataLink {
public:
    explicit FieldDataLink(FieldBinding& control);
    ~FieldDataLink() override;
    FieldDataLink(const FieldDataLink&) = delete;
    FieldDataLink& operator=(const FieldDataLink&) = delete;

    void setDataSource(db::DataSource* source);
    const QString& fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);

    db::DataSet* dataSet() const;
    // Looked up each time: reopening a dataset with other columns rebuilds its fields.
    db::Field* field() const;
    bool bound() const { return source() != nullptr; }
    bool editing() const;
    // The field can take a value from the user now or after an Edit: the dataset is open and writable and
    // the field is a writable data field.
    bool canModify() const;

    // The user is about to change the value. Unbound controls may always change. A bound one puts the
    // dataset into edit when the data source allows it (AutoEdit); false means the change must not happen.
    bool edit();
    // The control now holds a value that differs from the field.
    void modified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Writes a pending value into the field; what the field refuses is thrown and the value stays pending.
    void updateRecord();
    // Drops a pending value and shows the field's.
    void reset() { load(); }

    void activeChanged() override { load(); }
    void dataSetChanged() override { load(); }
    void dataSetScrolled() override { load(); }
    void recordChanged(db::Field* field) override;
    void stateChanged() override { load(); }
    void updateData() override { updateRecord(); }

private:
    void load();

    FieldBinding& m_control;
    QString m_fieldName;
    bool m_modified = false;
};

// The first key typed into a line edit puts the row into edit, which reloads the control: the typed text
// and the cursor survive. False when the row may not be edited (the control shows the field again).
bool beginTypedEdit(FieldDataLink& link, QLineEdit& edit);

} // namespace erp::ui
