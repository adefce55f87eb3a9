#pragma once
#include <stdexcept>

#include <QString>

#include "platform/core/Errors.h"

namespace erp::soap {

// A SOAP call that could not be made or understood: an unregistered type, an answer that is not a
// SOAP envelope, too big or too deeply nested.
class ERP_SHARED_TYPE ESoapError : public std::runtime_error {
public:
    explicit ESoapError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// The service answered with a SOAP fault. The text is the fault string.
class ERP_SHARED_TYPE ERemotableException : public ESoapError {
public:
    ERemotableException(const QString& faultCode, const QString& faultString, const QString& faultActor,
                        const QString& faultDetail)
        : ESoapError(faultString), m_code(faultCode), m_actor(faultActor), m_detail(faultDetail) {}

    QString FaultCode() const { return m_code; }
    QString FaultActor() const { return m_actor; }
    // The detail element's content as XML text.
    QString FaultDetail() const { return m_detail; }

private:
    QString m_code;
    QString m_actor;
    QString m_detail;
};

} // namespace erp::soap
