#pragma once
#include <stdexcept>

#include <QString>

#include "platform/core/Errors.h"

namespace erp::serial {

// A port that could not be opened or configured as asked; the text names the port and the cause.
class ERP_SHARED_TYPE ESerialError : public std::runtime_error {
public:
    explicit ESerialError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

} // namespace erp::serial
