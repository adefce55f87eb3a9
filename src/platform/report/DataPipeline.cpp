/*
 * Turns a field's value into the text a reader sees when no mask applies. DisplayText() reads
 * through the virtual Value(), so a pipeline that overrides neither text method still shows the
 * formats of DefaultText() and uses field names as captions.
 */
#include "platform/report/DataPipeline.h"

#include "platform/core/Format.h"
#include "platform/core/ValueKind.h"

#include <QDate>
#include <QDateTime>

namespace erp::report {

QString DataPipeline::DisplayText(const QString& fieldName) const {
    return DefaultText(Value(fieldName));
}

QString DataPipeline::DisplayLabel(const QString& fieldName) const {
    return fieldName;
}

QString DataPipeline::DefaultText(const QVariant& value) {
    switch (core::KindOf(value)) {
    case core::ValueKind::Null:
    case core::ValueKind::Binary: // binary data has no text
        return {};
    case core::ValueKind::Real:
        return core::FloatToStr(value.toDouble());
    case core::ValueKind::Date: // UTC: no time-zone look-up just to print a day
        return core::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                    QDateTime(value.toDate(), QTime(0, 0), Qt::UTC));
    case core::ValueKind::DateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight counts as no time: 31/12/2024 00:00:00 prints as 31/12/2024.
        // In these masks nn is the minutes, since mm is the month.
        return core::FormatDateTime(dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                             : QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                    dt);
    }
    case core::ValueKind::Integer:
    case core::ValueKind::Boolean:
    case core::ValueKind::Text:
        break;
    }
    return value.toString();
}

} // namespace erp::report
