#pragma once
// The one switch on a value's type that reports, exports and field texts share.
#include <QVariant>

namespace erp::core {

enum class ValueKind { Null, Integer, Real, Date, DateTime, Boolean, Binary, Text };

// Null for an invalid or null variant; Text for strings and any type not named here.
ValueKind KindOf(const QVariant& value);

inline bool IsNumber(ValueKind kind) {
    return kind == ValueKind::Integer || kind == ValueKind::Real;
}

} // namespace erp::core
