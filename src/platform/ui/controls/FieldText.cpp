#include "platform/ui/controls/FieldText.h"

#include "platform/core/Format.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace erp::ui {

using namespace erp::core;
using db::FieldType;

namespace {
bool isNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

} // namespace

double numberOf(const QVariant& raw) {
    if (raw.typeId() == QMetaType::QString) {
        double d = 0;
        return TryStrToFloat(raw.toString(), d) ? d : 0.0;
    }
    return raw.toDouble();
}

QString displayTextAt(const db::DataSet& dataSet, int row, const db::Field& field) {
    if (row == dataSet.RecNo() - 1) return field.DisplayText();
    if (row < 0 || row >= dataSet.RecordCount()) return {};
    return field.DisplayTextOf(dataSet.valueAt(row, field.Index()));
}

QString keyText(const QVariant& value) {
    if (isNull(value)) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FloatToStr(value.toDouble());
    case QMetaType::QDateTime:
        return FloatToStr(DateTimeToDays(value.toDateTime()));
    case QMetaType::QDate:
        return FloatToStr(DateToDays(value.toDate()));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

} // namespace erp::ui
