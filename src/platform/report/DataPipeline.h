#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace erp::report {

// A cursor over rows that reports read from; screens adapt their datasets to it.
class DataPipeline {
public:
    virtual ~DataPipeline() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // Case-insensitive field name; an invalid QVariant is NULL.
    virtual QVariant Value(const QString& fieldName) const = 0;
    virtual QStringList FieldNames() const = 0;
    // The value as shown to users; the default formats Value() with DefaultText().
    virtual QString DisplayText(const QString& fieldName) const;
    // The caption of a field in headers and exports; the default is the field name.
    virtual QString DisplayLabel(const QString& fieldName) const;

    // Brazilian text of a value without a mask: "1234,5", "31/12/2024", "31/12/2024 08:30:00".
    static QString DefaultText(const QVariant& value);
};

} // namespace erp::report
