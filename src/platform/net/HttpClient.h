#pragma once
#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QPair>
#include <QString>

#include "platform/net/HttpError.h"
#include "platform/net/HttpResponse.h"

class QNetworkReply;
class QNetworkRequest;

namespace erp::net {

class MultipartForm;

// Synchronous HTTP on the calling thread: each call runs a local event loop (user input held back)
// until the answer arrives. Certificates are verified, redirects are handed back, not followed.
// A status outside 200-299 and any transport failure throw EHttpError.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sent with every request, without waiting for a challenge.
    void setBasicAuth(const QString& user, const QString& password);
    void clearBasicAuth();
    // Sent byte for byte; a second call with the same name replaces the value.
    void setHeader(const QByteArray& name, const QByteArray& value);
    void clearHeaders();

    // The caller's own limit in milliseconds (0: none). The safety limit still applies when shorter.
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    int effectiveTimeout() const;
    // TORQA_HTTP_TIMEOUT_MS, default 60000.
    static int safetyTimeout();

    // The largest answer body taken, in bytes (0: no limit): a larger one is dropped while it arrives and
    // the call fails naming `service`.
    void setResponseLimit(qint64 bytes, const QString& service) {
        m_responseLimit = bytes;
        m_service = service;
    }
    qint64 responseLimit() const { return m_responseLimit; }
    // A limit in bytes from the environment variable `name`, `fallback` when unset or not a positive number.
    static qint64 limitSetting(const char* name, qint64 fallback);

    QNetworkCookieJar* cookieJar() const { return m_cookies; }

    HttpResponse get(const QString& url);
    HttpResponse post(const QString& url, const QString& body,
                      const QByteArray& contentType = "application/json; charset=utf-8");
    HttpResponse post(const QString& url, const MultipartForm& form);
    // The body sent byte for byte, in the encoding `contentType` names.
    HttpResponse postBytes(const QString& url, const QByteArray& body, const QByteArray& contentType);
    HttpResponse put(const QString& url, const QString& body,
                     const QByteArray& contentType = "application/json; charset=utf-8");
    // DELETE carrying a body, as some services expect.
    HttpResponse sendDelete(const QString& url, const QString& body,
                            const QByteArray& contentType = "application/json; charset=utf-8");

private:
    QNetworkRequest request(const QString& url, const QByteArray& contentType) const;
    HttpResponse run(QNetworkReply* reply);

    QNetworkAccessManager m_manager;
    QNetworkCookieJar* m_cookies; // owned by m_manager
    QByteArray m_authorization;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    int m_timeout = 0;
    qint64 m_responseLimit = 0;
    QString m_service;
};

} // namespace erp::net
