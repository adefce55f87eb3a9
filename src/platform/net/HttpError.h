#pragma once
#include <stdexcept>
#include <string>
#include <utility>

#include <QString>

#include "platform/core/Errors.h"
#include "platform/net/HttpResponse.h"

namespace erp::net {

// A call that did not end with a 2xx status. Either the server answered (status and body kept in
// `response()`) or the transport failed ("Socket Error # 10061" + line break + text; status 0).
class ERP_SHARED_TYPE EHttpError : public std::runtime_error {
public:
    EHttpError(const QString& message, HttpResponse response, int socketError = 0)
        : std::runtime_error(message.toStdString()), m_response(std::move(response)),
          m_socketError(socketError) {}

    QString Message() const { return QString::fromUtf8(what()); }
    int status() const { return m_response.status; }
    QByteArray body() const { return m_response.body; }
    const HttpResponse& response() const { return m_response; }
    // The socket error number for transport failures, 0 when the server answered.
    int socketError() const { return m_socketError; }

private:
    HttpResponse m_response;
    int m_socketError;
};

} // namespace erp::net
