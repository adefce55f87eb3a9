#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/db/FieldType.h"

namespace erp::db {

class DataSet;

enum class FieldKind { Data, Calculated };

// A column of a dataset's current record. Values are read from the record being edited while the dataset
// is in edit or insert state, otherwise from the current record.
class Field {
public:
    Field(DataSet& dataSet, const QString& name, FieldType type, int index, FieldKind kind = FieldKind::Data);

    DataSet& Owner() const { return m_dataSet; }
    const QString& FieldName() const { return m_name; }
    FieldType DataType() const { return m_type; }
    void SetDataType(FieldType t) { m_type = t; }
    FieldKind Kind() const { return m_kind; }
    int Index() const { return m_index; }

    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void SetDisplayLabel(const QString& s) { m_displayLabel = s; }
    QString DisplayFormat; // "##,###,##0.00", "dd/mm/yyyy"
    QString EditFormat;
    QString EditMask;
    int DisplayWidth = 0;
    int Size = 0;
    int Alignment = 0; // 0 default, 1 left, 2 right, 3 centre
    bool Visible = true;
    bool ReadOnly = false;
    bool Required = false;
    QString Origin; // the table column the value was read from, empty for a computed value

    // Values
    QVariant Value() const; // typed: QString, qlonglong, double, QDateTime, QByteArray, bool; invalid = NULL
    void SetValue(const QVariant& v); // '' becomes NULL
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }
    QString AsString() const;
    void SetAsString(const QString& s);
    double AsFloat() const; // NULL → 0; a text that is no number raises EConvertError
    void SetAsFloat(double v) { SetValue(v); }
    int AsInteger() const;
    void SetAsInteger(int v) { SetValue(qlonglong(v)); }
    qint64 AsLargeInt() const;
    QDateTime AsDateTime() const; // NULL → invalid QDateTime
    void SetAsDateTime(const QDateTime& v);
    bool AsBoolean() const;
    void SetAsBoolean(bool v) { SetValue(v); }
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& b) { SetValue(b); }

    QVariant OldValue() const; // the value as read from the database (or NULL for an inserted row)
    QVariant NewValue() const { return Value(); }
    bool Modified() const; // differs from the value as read

    QString DisplayText() const; // formatted with DisplayFormat
    // The same texts for a stored value of any row (grids show every row; OnGetText is not run).
    QString AsStringOf(const QVariant& raw) const;
    QString DisplayTextOf(const QVariant& raw) const;
    QString Text() const; // edit text

    std::function<void(Field&)> OnChange;
    std::function<void(Field&)> OnValidate;
    std::function<void(Field&, QString& text, bool displayText)> OnGetText;

    // Raw value stored in the record (dates as days since 1899-12-30).
    QVariant RawValue() const;
    // Converts a value given by code or read from the database into the stored form of this field's type.
    QVariant toStored(const QVariant& v) const;

private:
    DataSet& m_dataSet;
    QString m_name;
    QString m_displayLabel;
    FieldType m_type;
    int m_index;
    FieldKind m_kind;
};

} // namespace erp::db
