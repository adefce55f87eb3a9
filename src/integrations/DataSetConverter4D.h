#pragma once
// Rows of a dataset as JSON objects and arrays, and JSON objects and arrays written back into rows. Keys
// are the field names in lower case, both ways.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/net/OrderedJson.h"

namespace erp::db {
class DataSet;
}

class EDataSetConverterException : public std::runtime_error {
public:
    explicit EDataSetConverterException(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// "YYYY-MM-DD", "yyyy-mm-dd hh:nn:ss", "hh:nn:ss", and back by the fixed positions of those forms.
QString DateToISODate(const QDateTime& value);
QString DateTimeToISOTimeStamp(const QDateTime& value);
QString TimeToISOTime(const QDateTime& value);
QDateTime ISODateToDate(const QString& text);
QDateTime ISOTimeStampToDateTime(const QString& text);
QDateTime ISOTimeToTime(const QString& text);

class TDataSetConverter {
public:
    static std::unique_ptr<TDataSetConverter> New() { return std::make_unique<TDataSetConverter>(); }
    TDataSetConverter() = default;
    ~TDataSetConverter();
    TDataSetConverter(const TDataSetConverter&) = delete;
    TDataSetConverter& operator=(const TDataSetConverter&) = delete;

    // Releases what was bound before; an owned dataset is freed then, or with the converter.
    TDataSetConverter& Bind(erp::db::DataSet* dataSet, bool owns = false);

    // The current row; none when the dataset is empty.
    std::optional<erp::net::OrderedJson> RecordAsObject();
    // Every row in order, coming back to the current one; none when the dataset is empty.
    std::optional<erp::net::OrderedJson> RowsAsArray();

private:
    static QStringList keysOf(const erp::db::DataSet& dataSet);
    erp::net::OrderedJson recordOf(const erp::db::DataSet& dataSet, const QStringList& keys) const;
    void release();

    erp::db::DataSet* fDataSet = nullptr;
    bool fOwns = false;
};

class TJSONConverter {
public:
    static std::unique_ptr<TJSONConverter> New() { return std::make_unique<TJSONConverter>(); }

    // An object or an array; binding one clears the other.
    TJSONConverter& Bind(const erp::net::OrderedJson& value);

    // Each object becomes a new row.
    void AppendTo(erp::db::DataSet& dataSet);
    // Each object is written over the row at its position.
    void UpdateIn(erp::db::DataSet& dataSet);

private:
    void writeValue(const erp::net::OrderedJson& value, erp::db::DataSet& dataSet);
    void writeArray(const erp::net::OrderedJson& array, erp::db::DataSet& dataSet, int& position);
    void writeObject(const erp::net::OrderedJson& object, erp::db::DataSet& dataSet, int position);

    std::optional<erp::net::OrderedJson> fJSON;
    bool fIsRecord = false;
};

class TConverter {
public:
    static std::unique_ptr<TConverter> New() { return std::make_unique<TConverter>(); }
    std::unique_ptr<TDataSetConverter> ForDataSet() const { return TDataSetConverter::New(); }
    std::unique_ptr<TDataSetConverter> ForDataSet(erp::db::DataSet* dataSet, bool owns = false) const;
    std::unique_ptr<TJSONConverter> ForJSON() const { return TJSONConverter::New(); }
    std::unique_ptr<TJSONConverter> ForJSON(const erp::net::OrderedJson& value) const;
};

// The current row of an open query as an object, and all its rows as an array; none when it is empty.
std::optional<erp::net::OrderedJson> RetornaJsonObject(erp::db::DataSet& query);
std::optional<erp::net::OrderedJson> RetornaJsonArray(erp::db::DataSet& query);
