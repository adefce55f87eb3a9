/*
 * Joins a data-aware control to the FieldDataLink it owns: source, field name and field all live
 * in the link, while the read-only flag lives here. Both commit methods push the control's value
 * through the link's updateRecord inside runHandler and report whether the field took it.
 */
#include "platform/ui/controls/FieldBinding.h"

#include <QMetaObject>
#include <QWidget>

#include "platform/ui/Handlers.h"
#include "platform/ui/controls/FieldDataLink.h"

namespace erp::ui {

FieldBinding::FieldBinding() : m_link(std::make_unique<FieldDataLink>(*this)) {}

FieldBinding::~FieldBinding() = default;

db::DataSource* FieldBinding::DataSource() const {
    return m_link->source();
}

void FieldBinding::SetDataSource(db::DataSource* source) {
    m_link->setDataSource(source);
}

const QString& FieldBinding::DataField() const {
    return m_link->fieldName();
}

void FieldBinding::SetDataField(const QString& name) {
    m_link->setFieldName(name);
}

db::Field* FieldBinding::field() const {
    return m_link->field();
}

void FieldBinding::SetReadOnly(bool on) {
    if (m_readOnly == on) return;
    m_readOnly = on;
    readOnlyChanged();
}

bool FieldBinding::commitEdit(QWidget* control) {
    if (!m_link->isModified()) return true;
    bool ok = true;
    runHandler([&] {
        try {
            m_link->updateRecord();
        } catch (...) {
            // Notes the refusal, then rethrows so that runHandler still receives the error.
            ok = false;
            throw;
        }
    });
    // The focus is leaving right now; take it back once that has finished.
    if (!ok && control)
        QMetaObject::invokeMethod(
            control, [control] { control->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    return ok;
}

bool FieldBinding::commitChoice() {
    // Needed first, since updateRecord returns at once when nothing is marked as modified.
    m_link->modified();
    bool ok = true;
    runHandler([&] {
        try {
            m_link->updateRecord();
        } catch (...) {
            ok = false;
            throw;
        }
    });
    // commitEdit leaves a refused value pending for correction; here it is dropped.
    if (!ok) m_link->reset();
    return ok;
}

} // namespace erp::ui
