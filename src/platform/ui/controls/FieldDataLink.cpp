/*
 * Keeps a control and its field in step. Dataset notifications end in load, which overwrites the
 * control and clears the pending flag; user changes go through edit, then modified, then
 * updateRecord, which writes to the field. Without a source the link is unbound and leaves the
 * control's content alone.
 */
#include "platform/ui/controls/FieldDataLink.h"

#include <QLineEdit>

#include "platform/ui/Handlers.h"
#include "platform/ui/controls/FieldBinding.h"

namespace erp::ui {

using db::DataSetState;

FieldDataLink::FieldDataLink(FieldBinding& control) : m_control(control) {}

FieldDataLink::~FieldDataLink() {
    if (source()) source()->removeLink(this);
}

void FieldDataLink::setDataSource(db::DataSource* source) {
    // Setting the same source again returns before load, so a pending value is kept.
    if (source == this->source()) return;
    if (this->source()) this->source()->removeLink(this);
    if (source) source->addLink(this);
    load();
}

void FieldDataLink::setFieldName(const QString& name) {
    m_fieldName = name;
    load();
}

db::DataSet* FieldDataLink::dataSet() const {
    return source() ? source()->dataSet() : nullptr;
}

db::Field* FieldDataLink::field() const {
    db::DataSet* ds = dataSet();
    if (!ds || !ds->Active() || m_fieldName.isEmpty()) return nullptr;
    return ds->FindField(m_fieldName);
}

bool FieldDataLink::editing() const {
    db::DataSet* ds = dataSet();
    return ds && (ds->State() == DataSetState::Edit || ds->State() == DataSetState::Insert);
}

bool FieldDataLink::canModify() const {
    if (m_control.ReadOnly()) return false;
    if (!bound()) return true;
    db::Field* f = field();
    // Checked in this order because a non-null field already proves that there is an open dataset
    // to ask.
    return f && !f->ReadOnly && f->Kind() == db::FieldKind::Data && dataSet()->CanModify();
}

bool FieldDataLink::edit() {
    if (!canModify()) return false;
    if (!bound() || editing()) return true;
    if (!source()->AutoEdit) return false;
    db::DataSet* ds = dataSet();
    runHandler([ds] { ds->Edit(); });
    // Judged by the resulting state, so an Edit that failed inside runHandler gives false.
    return editing();
}

void FieldDataLink::updateRecord() {
    if (!m_modified) return;
    db::Field* f = field();
    if (!f) {
        // With no field to write to, the pending value is given up.
        m_modified = false;
        return;
    }
    m_control.writeToField(*f);
    // Reached only when writeToField did not throw, so a refused value stays pending.
    m_modified = false;
}

void FieldDataLink::recordChanged(db::Field* changed) {
    if (!changed || changed == field()) load();
}

void FieldDataLink::load() {
    m_modified = false;
    // An unbound control keeps what code or the user put into it.
    if (!bound()) return;
    m_control.readFromField(field());
}

bool beginTypedEdit(FieldDataLink& link, QLineEdit& edit) {
    if (!link.bound() || link.editing()) return true;
    // Saved before edit(), because the state change it causes calls load and overwrites the text.
    const QString typed = edit.text();
    const int cursor = edit.cursorPosition();
    if (!link.edit()) {
        link.reset();
        return false;
    }
    edit.setText(typed);
    edit.setCursorPosition(cursor);
    return true;
}

} // namespace erp::ui
