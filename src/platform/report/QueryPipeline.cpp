/*
 * Feeds a report from a dataset, passing row moves and value reads on only while the dataset is
 * set and active. Otherwise moves do nothing and reads come back empty.
 */
#include "platform/report/QueryPipeline.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace erp::report {

bool QueryPipeline::active() const {
    return m_dataSet && m_dataSet->Active();
}

db::Field* QueryPipeline::field(const QString& fieldName) const {
    return active() ? m_dataSet->FindField(fieldName) : nullptr;
}

void QueryPipeline::First() {
    if (active()) m_dataSet->First();
}

void QueryPipeline::Next() {
    if (active()) m_dataSet->Next();
}

bool QueryPipeline::Eof() const {
    // True also when inactive or empty, so a loop testing Eof before each row ends at once.
    return !active() || m_dataSet->IsEmpty() || m_dataSet->Eof();
}

QVariant QueryPipeline::Value(const QString& fieldName) const {
    const db::Field* f = field(fieldName);
    return f ? f->Value() : QVariant();
}

// Needs a dataset but not an active one, unlike the value reads.
QStringList QueryPipeline::FieldNames() const {
    QStringList names;
    if (!m_dataSet) return names;
    for (int i = 0; i < m_dataSet->FieldCount(); ++i)
        names << m_dataSet->Fields(i)->FieldName();
    return names;
}

QString QueryPipeline::DisplayText(const QString& fieldName) const {
    const db::Field* f = field(fieldName);
    return f ? f->DisplayText() : QString();
}

// Also works on an inactive dataset; an unknown field falls back to the base class's label.
QString QueryPipeline::DisplayLabel(const QString& fieldName) const {
    const db::Field* f = m_dataSet ? m_dataSet->FindField(fieldName) : nullptr;
    return f ? f->DisplayLabel() : DataPipeline::DisplayLabel(fieldName);
}

} // namespace erp::report
