#include "platform/report/DataPipeline.h"

#include "platform/core/Format.h"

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
    if (!value.isValid() || value.isNull()) return {};
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return core::FloatToStr(value.toDouble());
    case QMetaType::QDate: // UTC: no time-zone look-up just to print a day
        return core::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                    QDateTime(value.toDate(), QTime(0, 0), Qt::UTC));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return core::FormatDateTime(dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                             : QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                    dt);
    }
    case QMetaType::QByteArray:
        return {}; // binary data has no text
    default:
        return value.toString();
    }
}

} // namespace erp::report
