/*
 * Turns dataset rows into ordered JSON objects and writes JSON values back into rows, with one
 * switch over the field type for each direction. Reading runs from the Retorna functions through
 * TDataSetConverter to valueOf for each field; writing runs from TJSONConverter through writeArray
 * and writeObject to writeField. Both sides name fields through keyOf, so incoming keys must
 * already be in lower case to match. A converter has to be bound before it is used, or it throws
 * EDataSetConverterException.
 */
#include "integrations/DataSetConverter4D.h"

#include <QScopeGuard>
#include <cmath>
#include <cstdio>

#include "platform/core/Format.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

using erp::db::DataSet;
using erp::db::Field;
using erp::db::FieldType;
using erp::net::OrderedJson;

namespace {

// Text that is too short or not numeric gives 0, because toInt returns 0 on failure. In
// "2024-05-17", position 5 with count 2 reads "05", which is 5.
int digits(const QString& text, int from, int count) {
    return text.mid(from, count).toInt();
}

// A stored date-time number (days since 1899-12-30, the fraction the time of day counted forward from
// midnight) as its wall-clock parts, without a round trip through the time zone.
struct Partes {
    int ano, mes, dia, hora, minuto, segundo;
};

// The sign belongs to the day alone and the fraction is taken as positive: 1.25 is 1899-12-31
// 06:00:00, and -1.25 is 1899-12-29 06:00:00.
Partes partesDe(double days) {
    const double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * 86400000.0);
    qint64 day = qint64(whole);
    // Rounding to milliseconds can fill up the day. 1.999999999999 gives 86400000 ms, which is
    // carried over to day 2 at 00:00:00; without the carry the hour would come out as 24.
    if (ms >= 86400000) {
        ms -= 86400000;
        ++day;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    const int s = int(ms / 1000);
    // For s = 3725 this gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, that is 01:02:05.
    return {date.year(), date.month(), date.day(), s / 3600, s / 60 % 60, s % 60};
}

// All six parts are always passed. A date-only format uses the first three, and printf ignores
// surplus arguments.
QString texto(const char* format, const Partes& p) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, format, p.ano, p.mes, p.dia, p.hora, p.minuto, p.segundo);
    return QString::fromLatin1(buf, n);
}

// Separate from texto because a format cannot skip the leading year, month and day to reach the
// time.
QString textoDaHora(const Partes& p) {
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hora, p.minuto, p.segundo);
    return QString::fromLatin1(buf, n);
}

QString keyOf(const Field& field) {
    return field.FieldName().toLower();
}

// A null field is not always a JSON null. Text gives an empty string, Integer, LargeInt and Float
// give 0, Boolean gives false and Blob an empty byte array, while BCD, Currency and the date and
// time types give a default-constructed OrderedJson. A reader of the JSON therefore cannot tell a
// null integer from a stored 0.
OrderedJson valueOf(const Field& field) {
    const bool null = field.IsNull();
    switch (field.DataType()) {
    case FieldType::String:
    case FieldType::Memo:
        return null ? OrderedJson(QString()) : OrderedJson(field.AsString());
    case FieldType::Integer:
    case FieldType::LargeInt:
        return null ? OrderedJson(0) : OrderedJson(field.AsLargeInt());
    case FieldType::Float:
        return null ? OrderedJson(0) : OrderedJson(field.AsFloat());
    case FieldType::BCD:
        return null ? OrderedJson() : OrderedJson(field.AsFloat());
    case FieldType::Currency:
        // Currency goes out as formatted text, not as a number, with at least two and at most four
        // decimals.
        return null ? OrderedJson()
                    : OrderedJson(erp::core::FormatFloat(QStringLiteral("0.00##"), field.AsFloat()));
    case FieldType::Boolean:
        return OrderedJson(!null && field.AsBoolean());
    case FieldType::Date:
        return null ? OrderedJson()
                    : OrderedJson(texto("%04d-%02d-%02d", partesDe(field.RawValue().toDouble())));
    case FieldType::DateTime:
        return null ? OrderedJson()
                    : OrderedJson(
                          texto("%04d-%02d-%02d %02d:%02d:%02d", partesDe(field.RawValue().toDouble())));
    case FieldType::Time:
        return null ? OrderedJson() : OrderedJson(textoDaHora(partesDe(field.RawValue().toDouble())));
    case FieldType::Blob:
        return OrderedJson::bytes(null ? QByteArray() : field.AsBytes());
    case FieldType::Unknown:
        break;
    }
    throw EDataSetConverterException(QStringLiteral("Cannot find type for field \"%1\"").arg(keyOf(field)));
}

// A JSON null clears a field of any type. Otherwise the type decides how strict the check is:
// floats, currency, dates and blobs throw on the wrong kind of value, text takes anything, and
// integers and booleans have a lenient fallback.
void writeField(Field& field, const OrderedJson& value) {
    if (value.isNull()) {
        field.Clear();
        return;
    }
    // A lambda, so the message is built only when a value is really refused.
    const auto invalid = [&] {
        return EDataSetConverterException(QStringLiteral("Valor [%1] inválido para o campo [%2]")
                                              .arg(value.isString() || value.isNumber()
                                                       ? value.toString()
                                                       : QString::fromUtf8(value.toJson()),
                                                   keyOf(field)));
    };
    switch (field.DataType()) {
    case FieldType::String:
    case FieldType::Memo:
        // Values that are neither text nor numbers are stored as their JSON source, so true
        // becomes the text "true".
        field.SetAsString(value.isString() || value.isNumber() ? value.toString()
                                                               : QString::fromUtf8(value.toJson()));
        return;
    case FieldType::Integer:
    case FieldType::LargeInt: {
        bool ok = false;
        // Read through text, so a number in quotes is accepted too. What does not parse as a whole
        // number, such as "12x", is stored as 0 without an error.
        const qint64 n = value.toString().toLongLong(&ok);
        field.SetValue(qlonglong(ok ? n : 0));
        return;
    }
    case FieldType::Float:
    case FieldType::BCD:
        if (!value.isNumber()) throw invalid();
        field.SetAsFloat(value.toDouble());
        return;
    case FieldType::Currency:
        if (!value.isNumber()) throw invalid();
        // Rounded to four decimals before it is stored: 1.23456 becomes 1.2346.
        field.SetAsFloat(erp::core::RoundHalfAway(value.toDouble(), 4));
        return;
    case FieldType::Boolean:
        // A value that is neither a boolean nor a number leaves the field as it was and raises no
        // error.
        if (value.isBool())
            field.SetAsBoolean(value.toBool());
        else if (value.isNumber())
            field.SetAsBoolean(value.toDouble() != 0);
        return;
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time: {
        if (!value.isString()) throw invalid();
        const QString text = value.toString();
        const QDateTime dt = field.DataType() == FieldType::Date       ? ISODateToDate(text)
                             : field.DataType() == FieldType::DateTime ? ISOTimeStampToDateTime(text)
                                                                       : ISOTimeToTime(text);
        // An impossible date such as "2024-02-30" makes an invalid QDateTime and is refused here.
        if (!dt.isValid()) throw invalid();
        field.SetAsDateTime(dt);
        return;
    }
    case FieldType::Blob: {
        if (!value.isArray()) throw invalid();
        // Each array element becomes one byte by narrowing, so 255 and -1 store the same byte.
        QByteArray bytes;
        for (int i = 0; i < value.size(); ++i)
            bytes.append(char(value.at(i).toInt64()));
        field.SetAsBytes(bytes);
        return;
    }
    case FieldType::Unknown:
        break;
    }
    throw invalid();
}

} // namespace

QString DateToISODate(const QDateTime& value) {
    return value.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString DateTimeToISOTimeStamp(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString TimeToISOTime(const QDateTime& value) {
    return value.time().toString(QStringLiteral("hh:mm:ss"));
}

QDateTime ISODateToDate(const QString& text) {
    // Only the digit positions count: the separators are not checked, and text after the tenth
    // character is ignored.
    return QDateTime(QDate(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2)), QTime(0, 0));
}

QDateTime ISOTimeStampToDateTime(const QString& text) {
    // Missing time digits read as 0, so "2024-05-17" alone gives midnight of that day. Position 10
    // is not looked at, so a blank or a "T" there both work.
    return QDateTime(QDate(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2)),
                     QTime(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2)));
}

QDateTime ISOTimeToTime(const QString& text) {
    // The platform's time alone: day 0 (1899-12-30) at that hour.
    return QDateTime(QDate(1899, 12, 30), QTime(digits(text, 0, 2), digits(text, 3, 2), digits(text, 6, 2)));
}

TDataSetConverter::~TDataSetConverter() {
    release();
}

// Leaves the converter unbound. A dataset that is not owned is only forgotten, not deleted.
void TDataSetConverter::release() {
    if (fOwns) delete fDataSet;
    fDataSet = nullptr;
    fOwns = false;
}

TDataSetConverter& TDataSetConverter::Bind(DataSet* dataSet, bool owns) {
    // Binding the same dataset again must not free it; in that case only the ownership flag
    // changes.
    if (dataSet != fDataSet) release();
    fDataSet = dataSet;
    fOwns = owns;
    return *this;
}

QStringList TDataSetConverter::keysOf(const DataSet& dataSet) {
    QStringList keys;
    keys.reserve(dataSet.FieldCount());
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        keys << keyOf(*dataSet.Fields(i));
    return keys;
}

// keys must come from keysOf on the same dataset, because keys[i] is paired with Fields(i) by
// index alone.
OrderedJson TDataSetConverter::recordOf(const DataSet& dataSet, const QStringList& keys) const {
    OrderedJson object = OrderedJson::object();
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        object.set(keys[i], valueOf(*dataSet.Fields(i)));
    return object;
}

std::optional<OrderedJson> TDataSetConverter::RecordAsObject() {
    if (!fDataSet) throw EDataSetConverterException(QStringLiteral("DataSet Uninformed."));
    // An empty dataset gives no value at all, not an empty object, so callers must test the
    // optional before using it.
    if (fDataSet->IsEmpty()) return std::nullopt;
    return recordOf(*fDataSet, keysOf(*fDataSet));
}

std::optional<OrderedJson> TDataSetConverter::RowsAsArray() {
    if (!fDataSet) throw EDataSetConverterException(QStringLiteral("DataSet Uninformed."));
    DataSet& ds = *fDataSet;
    if (ds.IsEmpty()) return std::nullopt;
    // Taken before First() moves the cursor, so the walk can end on the row where it began.
    const auto bookmark = ds.GetBookmark();
    erp::db::DisabledControlsGuard controls(ds);
    // Runs on an exception as well. Being declared after controls, it is destroyed first, so the
    // cursor is back in place before the controls guard is released.
    const auto back = qScopeGuard([&] {
        if (ds.BookmarkValid(bookmark)) ds.GotoBookmark(bookmark);
    });
    // Keys once per walk, not once per row.
    const QStringList keys = keysOf(ds);
    OrderedJson array = OrderedJson::array();
    for (ds.First(); !ds.Eof(); ds.Next())
        array.append(recordOf(ds, keys));
    return array;
}

TJSONConverter& TJSONConverter::Bind(const OrderedJson& value) {
    fJSON = value;
    return *this;
}

void TJSONConverter::AppendTo(DataSet& dataSet) {
    if (!fJSON) throw EDataSetConverterException(QStringLiteral("JSON Value Uninformed."));
    writeValue(*fJSON, dataSet);
}

void TJSONConverter::UpdateIn(DataSet& dataSet) {
    if (!fJSON) throw EDataSetConverterException(QStringLiteral("JSON Value Uninformed."));
    // Makes writeObject edit existing rows instead of appending. The guard resets it even when a
    // write throws, so a later AppendTo on this converter still appends.
    fIsRecord = true;
    const auto reset = qScopeGuard([this] { fIsRecord = false; });
    writeValue(*fJSON, dataSet);
}

// Whatever is not an array is handled as a single object at position 0, which means the current
// row in an update.
void TJSONConverter::writeValue(const OrderedJson& value, DataSet& dataSet) {
    if (value.isArray()) {
        int position = 0;
        writeArray(value, dataSet, position);
    } else {
        writeObject(value, dataSet, 0);
    }
}

// position is the zero-based row for the next object. In a flat array it equals the index, and an
// element that is no object writes nothing but still uses up its row: in [a, 5, c], c goes to
// position 2.
void TJSONConverter::writeArray(const OrderedJson& array, DataSet& dataSet, int& position) {
    for (int i = 0; i < array.size(); ++i) {
        const OrderedJson& element = array.at(i);
        if (element.isArray()) {
            writeArray(element, dataSet, position);
        } else if (element.isObject()) {
            writeObject(element, dataSet, position);
        }
        if (!dataSet.IsEmpty()) ++position;
    }
}

void TJSONConverter::writeObject(const OrderedJson& object, DataSet& dataSet, int position) {
    // Record numbers start at 1, so position 2 selects record 3. Position 0 moves nothing: the
    // first object of an update is written to the row the cursor is on.
    if (position > 0 && dataSet.RecordCount() > 1) dataSet.SetRecNo(position + 1);
    if (fIsRecord)
        dataSet.Edit();
    else
        dataSet.Append();
    const QStringList keys = object.keys();
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        Field& field = *dataSet.Fields(i);
        const QString key = keyOf(field);
        // Fields without a key in the object are left untouched, and keys without a field are
        // ignored because the loop walks the fields.
        if (!keys.contains(key)) continue;
        try {
            writeField(field, object[key]);
        } catch (const EDataSetConverterException&) {
            // Already carries the value and the field name, so it passes unchanged. Other standard
            // exceptions, such as those from the field's setters, are turned into this type below,
            // so callers have one type to catch.
            throw;
        } catch (const std::exception&) {
            const OrderedJson& v = object[key];
            throw EDataSetConverterException(
                QStringLiteral("Valor [%1] inválido para o campo [%2]")
                    .arg(v.isString() || v.isNumber() ? v.toString() : QString::fromUtf8(v.toJson()), key));
        }
    }
    // Reached only when every matching field was written; after an exception the row is left
    // unposted.
    dataSet.Post();
}

std::unique_ptr<TDataSetConverter> TConverter::ForDataSet(DataSet* dataSet, bool owns) const {
    auto converter = TDataSetConverter::New();
    converter->Bind(dataSet, owns);
    return converter;
}

std::unique_ptr<TJSONConverter> TConverter::ForJSON(const OrderedJson& value) const {
    auto converter = TJSONConverter::New();
    converter->Bind(value);
    return converter;
}

std::optional<OrderedJson> RetornaJsonObject(DataSet& query) {
    // The query is bound without ownership, so the temporary converter, which dies at the end of
    // this statement, does not delete the caller's dataset.
    return TConverter::New()->ForDataSet(&query)->RecordAsObject();
}

std::optional<OrderedJson> RetornaJsonArray(DataSet& query) {
    return TConverter::New()->ForDataSet(&query)->RowsAsArray();
}
