#pragma once
#include <stdexcept>
#include <string>

#include <QString>

#include "platform/core/Errors.h"

namespace erp::mail {

// A mail-layer failure the caller must see: an unusable key, a password text that does not decrypt.
class ERP_SHARED_TYPE EMailError : public std::runtime_error {
public:
    explicit EMailError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

} // namespace erp::mail
