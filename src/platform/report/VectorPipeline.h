/*
 * Keeps a table in memory and walks it with a single cursor, which Value() reads from. Fields and
 * row values are matched by position, so both must be in the same order.
 */
#pragma once

#include "platform/report/DataPipeline.h"

#include <QList>

namespace erp::report {

// Rows held in memory: for tests, and for reports over values computed in code.
class VectorPipeline : public DataPipeline {
public:
    VectorPipeline() = default;
    explicit VectorPipeline(QStringList fieldNames, QList<QVariantList> rows = {});

    // Existing rows are left as they are, so their values now answer to the new names by position.
    void setFields(QStringList fieldNames) { m_fields = std::move(fieldNames); }
    void addRow(QVariantList values) { m_rows.push_back(std::move(values)); }
    void setDisplayLabel(const QString& fieldName, const QString& label);
    int rowCount() const { return static_cast<int>(m_rows.size()); }

    void First() override { m_pos = 0; }
    // The cursor stops one past the last row; a row added at that point becomes the current one.
    void Next() override {
        if (m_pos < m_rows.size()) ++m_pos;
    }
    bool Eof() const override { return m_pos >= m_rows.size(); }
    QVariant Value(const QString& fieldName) const override;
    QStringList FieldNames() const override { return m_fields; }
    QString DisplayLabel(const QString& fieldName) const override;

private:
    int indexOf(const QString& fieldName) const;

    QStringList m_fields;
    QList<QVariantList> m_rows;
    QHash<QString, QString> m_labels; // upper-cased field name -> label
    qsizetype m_pos = 0;
};

} // namespace erp::report
