#pragma once
#include <stdexcept>
#include <string>

#include <QString>

#include "platform/core/Errors.h"

namespace erp::db {

// A database error carrying the server's message text ("ORA-20001: ..." for business errors raised by
// stored procedures).
class ERP_SHARED_TYPE EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const std::string& message) : std::runtime_error(message) {}
    explicit EDatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// A business error as a stored procedure raises it: "ORA-<code>: <text>".
inline EDatabaseError RaiseApplicationError(int code, const QString& text) {
    return EDatabaseError(QStringLiteral("ORA-%1: %2").arg(code < 0 ? -code : code).arg(text));
}

} // namespace erp::db
