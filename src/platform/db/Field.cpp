/*
 * Converts between the form a row stores and the types callers use. Reads take the raw value of
 * the current row from the dataset and convert it on the way out; writes are brought to the stored
 * form and handed to DataSet::setFieldValue. Date types are stored as a number of days in a
 * double, and empty text is stored as null. The functions that take a raw value do not touch the
 * current row, so they can format a value from any row.
 */
#include "platform/db/Field.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"

namespace erp::db {

using erp::core::DateTimeToDays;
using erp::core::DaysToDateTime;

Field::Field(DataSet& dataSet, const QString& name, FieldType type, int index, FieldKind kind)
    : m_dataSet(dataSet), m_name(name), m_type(type), m_index(index), m_kind(kind) {}

QVariant Field::RawValue() const {
    const auto* values = m_dataSet.currentValues();
    // No current values, or a row with fewer values than columns, reads as null instead of
    // indexing out of range.
    if (!values || m_index >= int(values->size())) return {};
    return (*values)[size_t(m_index)];
}

namespace {
bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Brings text, dates and numbers to one double, dates as their day count. Nulls are expected to be
// handled by the caller, since they would come out as 0.
double toDouble(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return erp::core::StrToFloat(v.toString());
    case QMetaType::QDateTime:
        return DateTimeToDays(v.toDateTime());
    case QMetaType::QDate:
        return erp::core::DateToDays(v.toDate());
    default:
        return v.toDouble();
    }
}
} // namespace

namespace {
// Beyond the 64-bit range a typed code stays a number, for the column's declared precision to refuse it.
QVariant integerOrNumber(double d) {
    // The bounds lie just inside the 64-bit limit of about 9.223e18, because converting a double
    // beyond it is undefined. 1e19 therefore stays a double, and so does NaN, which fails both
    // comparisons.
    if (d > -9.2e18 && d < 9.2e18) return qlonglong(d);
    return d;
}
} // namespace

// Chooses the stored form by the column's type, not by the type of the value passed in. An invalid
// QVariant is the stored null.
QVariant Field::toStored(const QVariant& v) const {
    if (isNull(v)) return {};
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo: {
        const QString s =
            v.typeId() == QMetaType::Double ? erp::core::FloatToStr(v.toDouble()) : v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Integer:
    case FieldType::LargeInt:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty()) return {};
            // Typed text with a fraction is not a whole number: refused, never cut ("2,5" is not 2).
            double d = 0;
            try {
                d = toDouble(s);
            } catch (const erp::core::EConvertError&) {
                // Reported again as an invalid integer, so the message fits the column rather than
                // the float parser used here.
                throw erp::core::EConvertError::InvalidInteger(s);
            }
            if (std::isfinite(d) && d != std::trunc(d)) throw erp::core::EConvertError::InvalidInteger(s);
            return integerOrNumber(d);
        }
        // A computed double is rounded, unlike typed text: 2.5 becomes 3 and -2.5 becomes -3.
        if (v.typeId() == QMetaType::Double) return integerOrNumber(std::round(v.toDouble()));
        return v.toLongLong();
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty()) return {};
            if (isDateType(m_type)) return DateTimeToDays(erp::core::StrToDate(s));
        }
        return toDouble(v);
    case FieldType::Boolean:
        // Only "1" and "true" in any case count as true; other text, such as "yes", is stored as
        // false.
        return v.typeId() == QMetaType::QString
                   ? QVariant(v.toString() == QLatin1String("1") ||
                              v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                   : QVariant(v.toBool());
    case FieldType::Blob: {
        const QByteArray b = v.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    case FieldType::Unknown:
        // With no declared type the value is kept as given, except that empty text becomes null
        // and a QDateTime becomes its day count.
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return {};
        if (v.typeId() == QMetaType::QDateTime) return DateTimeToDays(v.toDateTime());
        return v;
    }
    return v;
}

// Returns the value in the column's natural type, whatever type the row holds: a date column gives
// a QDateTime, not the stored day count. Null gives an invalid QVariant for every type.
QVariant Field::Value() const {
    const QVariant raw = RawValue();
    if (isNull(raw)) return {};
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
        return raw.typeId() == QMetaType::Double ? QVariant(erp::core::FloatToStr(raw.toDouble()))
                                                 : QVariant(raw.toString());
    case FieldType::Integer:
    case FieldType::LargeInt:
        return raw.typeId() == QMetaType::Double ? QVariant(qlonglong(raw.toDouble()))
                                                 : QVariant(raw.toLongLong());
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return raw.toDouble();
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time:
        return DaysToDateTime(raw.toDouble());
    case FieldType::Boolean:
        return raw.toBool();
    case FieldType::Blob:
        return raw.toByteArray();
    case FieldType::Unknown:
        return raw;
    }
    return raw;
}

void Field::SetValue(const QVariant& v) {
    // The CalcFields state is exempt, so that calculation can fill a read-only field.
    if (ReadOnly && m_dataSet.State() != DataSetState::CalcFields)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(m_name));
    m_dataSet.setFieldValue(*this, toStored(v));
}

bool Field::IsNull() const {
    return isNull(RawValue());
}

QString Field::AsString() const {
    return AsStringOf(RawValue());
}

QString Field::AsStringOf(const QVariant& raw) const {
    if (isNull(raw)) return {};
    switch (m_type) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return erp::core::FloatToStr(raw.toDouble());
    case FieldType::Date:
        return erp::core::DateToStr(DaysToDateTime(raw.toDouble()));
    case FieldType::DateTime: {
        const QDateTime dt = DaysToDateTime(raw.toDouble());
        // A time of exactly midnight is left out, so a DateTime without a time part reads as a
        // plain date.
        if (dt.time().msecsSinceStartOfDay() == 0) return erp::core::DateToStr(dt);
        return erp::core::FormatDateTime(erp::core::ShortDateFormat() + QStringLiteral(" hh:nn:ss"), dt);
    }
    case FieldType::Time:
        return erp::core::FormatDateTime(QStringLiteral("hh:nn:ss"), DaysToDateTime(raw.toDouble()));
    case FieldType::Boolean:
        return raw.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
        return QString::fromUtf8(raw.toByteArray());
    default:
        // Text and integer columns may still hold a double, for instance a whole number too large
        // for 64 bits.
        if (raw.typeId() == QMetaType::Double) return erp::core::FloatToStr(raw.toDouble());
        return raw.toString();
    }
}

void Field::SetAsString(const QString& s) {
    // Empty text clears a field of any type, including Boolean, where toStored would turn it into
    // false.
    SetValue(s.isEmpty() ? QVariant() : QVariant(s));
}

double Field::AsFloat() const {
    const QVariant raw = RawValue();
    // Null reads as 0, so callers that must tell the two apart need IsNull.
    if (isNull(raw)) return 0.0;
    return toDouble(raw);
}

int Field::AsInteger() const {
    return int(AsLargeInt());
}

qint64 Field::AsLargeInt() const {
    const QVariant raw = RawValue();
    if (isNull(raw)) return 0;
    // Returned directly because a double is exact only up to 2^53: 9007199254740993 would come
    // back as 9007199254740992.
    if (raw.typeId() == QMetaType::LongLong) return raw.toLongLong();
    if (raw.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 v = raw.toString().trimmed().toLongLong(&ok);
        // Text must be a whole number: "12.5" raises here, while a stored double of 12.5 is cut to
        // 12 below.
        if (!ok) throw erp::core::EConvertError::InvalidInteger(raw.toString());
        return v;
    }
    return qint64(raw.toDouble());
}

QDateTime Field::AsDateTime() const {
    const QVariant raw = RawValue();
    if (isNull(raw)) return {};
    if (raw.typeId() == QMetaType::QString) return erp::core::StrToDate(raw.toString());
    return DaysToDateTime(raw.toDouble());
}

void Field::SetAsDateTime(const QDateTime& v) {
    if (!v.isValid())
        SetValue(QVariant());
    else
        m_dataSet.setFieldValue(*this, DateTimeToDays(v));
}

bool Field::AsBoolean() const {
    const QVariant raw = RawValue();
    if (isNull(raw)) return false;
    // Text follows the same rule as toStored, so "5" is false although the number 5 is true.
    if (raw.typeId() == QMetaType::QString)
        return raw.toString() == QLatin1String("1") ||
               raw.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return raw.toDouble() != 0;
}

QByteArray Field::AsBytes() const {
    const QVariant raw = RawValue();
    if (raw.typeId() == QMetaType::QString) return raw.toString().toUtf8();
    return raw.toByteArray();
}

// Gives an invalid QVariant both when the row has no original values and when the original was
// null. Types not converted here come back as stored.
QVariant Field::OldValue() const {
    const QVariant* v = m_dataSet.originalValue(m_index);
    if (!v || isNull(*v)) return {};
    if (isDateType(m_type)) return DaysToDateTime(v->toDouble());
    if (m_type == FieldType::Float || m_type == FieldType::Currency) return v->toDouble();
    return *v;
}

bool Field::Modified() const {
    const QVariant* old = m_dataSet.originalValue(m_index);
    const QVariant now = RawValue();
    // Without an original value to compare with, as in an inserted row, any non-null value counts
    // as a change.
    if (!old) return !isNull(now);
    // Null against null is unchanged; null against a value is a change in either direction.
    if (isNull(*old) || isNull(now)) return isNull(*old) != isNull(now);
    return *old != now;
}

QString Field::DisplayText() const {
    QString text;
    if (OnGetText) {
        // The handler replaces all formatting, even for null, and text it leaves untouched shows
        // as blank. The last argument is true for display and false when Text() asks for the
        // editing form.
        OnGetText(const_cast<Field&>(*this), text, true);
        return text;
    }
    return DisplayTextOf(RawValue());
}

// Applies DisplayFormat to dates and numbers and otherwise falls back to AsStringOf. OnGetText is
// not consulted here.
QString Field::DisplayTextOf(const QVariant& raw) const {
    if (isNull(raw)) return {};
    if (!DisplayFormat.isEmpty()) {
        if (isDateType(m_type))
            return erp::core::FormatDateTime(DisplayFormat, DaysToDateTime(raw.toDouble()));
        if (isNumericType(m_type) || raw.typeId() == QMetaType::Double ||
            raw.typeId() == QMetaType::LongLong) {
            // A number held as text is parsed before formatting; text that does not parse is shown
            // as it is instead of raising an error.
            double v = 0;
            if (raw.typeId() != QMetaType::QString)
                v = raw.toDouble();
            else if (!erp::core::TryStrToFloat(raw.toString(), v))
                return raw.toString();
            return erp::core::FormatFloat(DisplayFormat, v);
        }
    }
    return AsStringOf(raw);
}

QString Field::Text() const {
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<Field&>(*this), text, false);
        return text;
    }
    // The null check matters because AsFloat gives 0 for null, which would put a number into an
    // empty editor.
    if (!EditFormat.isEmpty() && isNumericType(m_type) && !IsNull())
        return erp::core::FormatFloat(EditFormat, AsFloat());
    return AsString();
}

} // namespace erp::db
