/*
 * Looks up fields of in-memory rows by name, ignoring case; labels get the same effect from
 * upper-cased keys.
 */
#include "platform/report/VectorPipeline.h"

namespace erp::report {

VectorPipeline::VectorPipeline(QStringList fieldNames, QList<QVariantList> rows)
    : m_fields(std::move(fieldNames)), m_rows(std::move(rows)) {}

void VectorPipeline::setDisplayLabel(const QString& fieldName, const QString& label) {
    m_labels.insert(fieldName.toUpper(), label);
}

int VectorPipeline::indexOf(const QString& fieldName) const {
    // With duplicate names the first one wins.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant VectorPipeline::Value(const QString& fieldName) const {
    const int i = indexOf(fieldName);
    // Eof() must be ruled out before m_rows is indexed.
    if (i < 0 || Eof()) return {};
    const QVariantList& row = m_rows[m_pos];
    // A row may be shorter than the field list; its missing values read as null.
    return i < row.size() ? row[i] : QVariant();
}

QString VectorPipeline::DisplayLabel(const QString& fieldName) const {
    return m_labels.value(fieldName.toUpper(), fieldName);
}

} // namespace erp::report
