#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/FieldType.h"

namespace erp::db {

class Binds;

// A named statement parameter. Dates are bound as the platform's date-time number.
class Param {
public:
    explicit Param(const QString& name) : m_name(name) {}
    const QString& Name() const { return m_name; }
    FieldType DataType = FieldType::Unknown;

    QVariant Value() const { return m_value; }
    void SetValue(const QVariant& v) { m_value = v; }
    bool IsNull() const { return !m_value.isValid() || m_value.isNull(); }
    void Clear() { m_value = QVariant(); }
    void SetAsString(const QString& s) {
        DataType = FieldType::String;
        m_value = s.isEmpty() ? QVariant() : QVariant(s);
    }
    void SetAsFloat(double v) {
        DataType = FieldType::Float;
        m_value = v;
    }
    void SetAsInteger(qint64 v) {
        DataType = FieldType::Integer;
        m_value = qlonglong(v);
    }
    void SetAsDateTime(const QDateTime& v) {
        DataType = FieldType::DateTime;
        m_value = v.isValid() ? QVariant(v) : QVariant();
    }
    void SetAsDate(const QDate& v) {
        DataType = FieldType::Date;
        m_value = v.isValid() ? QVariant(v.startOfDay()) : QVariant();
    }
    void SetAsBlob(const QByteArray& b) {
        DataType = FieldType::Blob;
        m_value = b;
    }
    // The whole file as the BLOB value; an unreadable file raises EDatabaseError naming it.
    void LoadFromFile(const QString& fileName);
    QString AsString() const { return m_value.toString(); }
    double AsFloat() const { return m_value.toDouble(); }
    qint64 AsInteger() const { return m_value.toLongLong(); }

private:
    QString m_name;
    QVariant m_value;
};

// The parameters of a statement, in order of first appearance; a repeated name is one parameter.
class Params {
public:
    int Count() const { return int(m_items.size()); }
    Param& operator[](int i) { return *m_items.at(size_t(i)); }
    const Param& operator[](int i) const { return *m_items.at(size_t(i)); }
    Param* FindParam(const QString& name) const;
    Param& ParamByName(const QString& name) const; // raises "Parameter 'X' not found"
    // Rebuilds the list for new names, keeping the values of the names that stay.
    void Rebuild(const std::vector<QString>& names);
    void AddTo(Binds& binds) const;

private:
    std::vector<std::unique_ptr<Param>> m_items;
};

} // namespace erp::db
