/*
 * Sorts a variant into the kind of value it holds by its runtime type. Nullness is tested first
 * and wins over the type.
 */
#include "platform/core/ValueKind.h"

namespace erp::core {

ValueKind KindOf(const QVariant& value) {
    // A typed null, such as a null QString or QDate, is Null here and not Text or Date.
    if (!value.isValid() || value.isNull()) return ValueKind::Null;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Real;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return ValueKind::Integer;
    case QMetaType::QDate:
        return ValueKind::Date;
    case QMetaType::QDateTime:
        return ValueKind::DateTime;
    case QMetaType::Bool:
        return ValueKind::Boolean;
    case QMetaType::QByteArray:
        return ValueKind::Binary;
    default:
        return ValueKind::Text;
    }
}

} // namespace erp::core
