#pragma once

#include "platform/report/DataPipeline.h"

namespace erp::db {
class DataSet;
class Field;
} // namespace erp::db

namespace erp::report {

// A report's rows read straight from a dataset: the report moves the dataset's cursor, as a
// screen's reports always did, and reads the typed values, display texts and labels of its fields.
// A closed dataset (or none) has no rows.
class QueryPipeline : public DataPipeline {
public:
    explicit QueryPipeline(db::DataSet* dataSet = nullptr) : m_dataSet(dataSet) {}

    db::DataSet* dataSet() const { return m_dataSet; }
    void setDataSet(db::DataSet* dataSet) { m_dataSet = dataSet; }

    void First() override;
    void Next() override;
    bool Eof() const override;
    QVariant Value(const QString& fieldName) const override;
    // Every field of the dataset, in field order.
    QStringList FieldNames() const override;
    // Formatted by the field itself (its display format and text handler).
    QString DisplayText(const QString& fieldName) const override;
    QString DisplayLabel(const QString& fieldName) const override;

private:
    db::Field* field(const QString& fieldName) const;
    bool active() const;

    db::DataSet* m_dataSet;
};

} // namespace erp::report
