/*
 * Turns field values into display texts, numbers and comparison keys. The functions keep no state,
 * and reading another row does not move the dataset's current record.
 */
#include "platform/ui/controls/FieldText.h"

#include "platform/core/Format.h"
#include "platform/core/ValueKind.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace erp::ui {

using namespace erp::core;
using db::FieldType;

double numberOf(const QVariant& raw) {
    if (raw.typeId() == QMetaType::QString) {
        double d = 0;
        return TryStrToFloat(raw.toString(), d) ? d : 0.0;
    }
    return raw.toDouble();
}

QString displayTextAt(const db::DataSet& dataSet, int row, const db::Field& field) {
    // Rows count from 0 and RecNo from 1: with RecNo 3, row 2 is the current one.
    if (row == dataSet.RecNo() - 1) return field.DisplayText();
    if (!dataSet.HasRow(row)) return {};
    return field.DisplayTextOf(dataSet.valueAt(row, field.Index()));
}

QString keyText(const QVariant& value) {
    switch (KindOf(value)) {
    case ValueKind::Null:
        return {};
    case ValueKind::Integer:
    case ValueKind::Real:
        return FloatToStr(value.toDouble());
    case ValueKind::DateTime:
        // Dates and date-times both become day numbers, so a date and midnight of that day share a
        // key.
        return FloatToStr(DateTimeToDays(value.toDateTime()));
    case ValueKind::Date:
        return FloatToStr(DateToDays(value.toDate()));
    case ValueKind::Boolean:
        // True therefore shares its key with the number 1.
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ValueKind::Binary:
    case ValueKind::Text:
        break;
    }
    return value.toString();
}

} // namespace erp::ui
