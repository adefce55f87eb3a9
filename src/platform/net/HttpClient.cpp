/*
 * Performs HTTP requests as blocking calls on top of Qt's asynchronous network manager. Each verb
 * builds its request from the stored credentials and headers, starts it and passes the reply to
 * run, which waits in an event loop, gathers the body under a size limit and sorts the outcome. A
 * 2xx status returns a response; other statuses, transport failures and oversized answers throw
 * EHttpError. Cookies, headers and credentials stay in the object from one request to the next.
 */
#include "platform/net/HttpClient.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "platform/net/MultipartForm.h"

namespace erp::net {

namespace {

constexpr int kDefaultSafetyTimeout = 60000;

struct SocketFailure {
    int code;
    QString text;
};

// The socket error numbers the calling screens know (they test for 10061 by position).
SocketFailure socketFailure(QNetworkReply::NetworkError error, bool timedOut, const QString& qtText) {
    // Tested first: the timeout ends the request by abort, which Qt reports as a cancelled
    // operation, and that would fall to the default below.
    if (timedOut) return {10060, QStringLiteral("Connection timed out.")};
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return {10061, QStringLiteral("Connection refused.")};
    case QNetworkReply::HostNotFoundError:
        return {11001, QStringLiteral("Host not found.")};
    case QNetworkReply::TimeoutError:
        return {10060, QStringLiteral("Connection timed out.")};
    case QNetworkReply::RemoteHostClosedError:
        return {10054, QStringLiteral("Connection reset by peer.")};
    default:
        return {10053, qtText};
    }
}

} // namespace

HttpClient::HttpClient() : m_cookies(new QNetworkCookieJar(&m_manager)) {
    m_manager.setCookieJar(m_cookies);
    // Redirects are not followed; a 302 ends in run as an EHttpError that carries the response.
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient() = default;

void HttpClient::setBasicAuth(const QString& user, const QString& password) {
    m_authorization = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void HttpClient::clearBasicAuth() {
    m_authorization.clear();
}

namespace {
// A line break in a header would end it and start another of the caller's choosing.
void refuseLineBreaks(const QByteArray& name, const QByteArray& value) {
    auto breaks = [](const QByteArray& b) { return b.contains('\r') || b.contains('\n'); };
    if (name.isEmpty() || breaks(name) || breaks(value))
        throw EHttpError(QStringLiteral("Cabeçalho HTTP inválido (\"%1\"): nome vazio ou quebra de linha no "
                                        "nome ou no valor.")
                             .arg(QString::fromUtf8(name).simplified()),
                         HttpResponse{});
}
} // namespace

void HttpClient::setHeader(const QByteArray& name, const QByteArray& value) {
    refuseLineBreaks(name, value);
    for (auto& h : m_headers)
        if (h.first == name) {
            h.second = value;
            return;
        }
    m_headers.append({name, value});
}

void HttpClient::clearHeaders() {
    m_headers.clear();
}

int HttpClient::safetyTimeout() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TORQA_HTTP_TIMEOUT_MS", &ok);
    return ok && ms > 0 ? ms : kDefaultSafetyTimeout;
}

// An unset, malformed, zero or negative setting gives the fallback, so writing 0 does not switch a
// limit off.
qint64 HttpClient::limitSetting(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 bytes = qEnvironmentVariable(name).trimmed().toLongLong(&ok);
    return ok && bytes > 0 ? bytes : fallback;
}

// The object's own timeout can shorten the wait but not lengthen it: with a ceiling of 60000, 5000
// stays 5000, while 0 and 90000 both give 60000.
int HttpClient::effectiveTimeout() const {
    const int safety = safetyTimeout();
    return m_timeout > 0 && m_timeout < safety ? m_timeout : safety;
}

QNetworkRequest HttpClient::request(const QString& url, const QByteArray& contentType) const {
    QNetworkRequest req{QUrl(url)};
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The services speak HTTP/1.1; keep the wire plain.
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Credentials go only where the caller put them, never from a cache or a prompt.
    req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    if (!contentType.isEmpty()) {
        refuseLineBreaks("Content-Type", contentType);
        req.setRawHeader("Content-Type", contentType);
    }
    // setRawHeader replaces an equal name, so a caller's own Authorization or Content-Type header,
    // set last, wins over the ones above.
    if (!m_authorization.isEmpty()) req.setRawHeader("Authorization", m_authorization);
    for (const auto& [name, value] : m_headers)
        req.setRawHeader(name, value);
    return req;
}

HttpResponse HttpClient::get(const QString& url) {
    return run(m_manager.get(request(url, {})));
}

HttpResponse HttpClient::post(const QString& url, const QString& body, const QByteArray& contentType) {
    return run(m_manager.post(request(url, contentType), body.toUtf8()));
}

HttpResponse HttpClient::postBytes(const QString& url, const QByteArray& body,
                                   const QByteArray& contentType) {
    return run(m_manager.post(request(url, contentType), body));
}

HttpResponse HttpClient::post(const QString& url, const MultipartForm& form) {
    return run(m_manager.post(request(url, form.contentType()), form.body()));
}

HttpResponse HttpClient::put(const QString& url, const QString& body, const QByteArray& contentType) {
    return run(m_manager.put(request(url, contentType), body.toUtf8()));
}

HttpResponse HttpClient::sendDelete(const QString& url, const QString& body, const QByteArray& contentType) {
    // A custom request, because deleteResource takes no body.
    return run(m_manager.sendCustomRequest(request(url, contentType), "DELETE", body.toUtf8()));
}

HttpResponse HttpClient::run(QNetworkReply* reply) {
    // The reply belongs to run, and the guard deletes it on a return and on each throw.
    std::unique_ptr<QNetworkReply> guard(reply);
    bool timedOut = false;
    bool tooLarge = false;
    QByteArray body;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    // abort makes the reply emit finished, which quits the loop. The timer is not restarted on
    // progress, so it limits the whole exchange, not a pause.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // The body is taken as it arrives, so that an answer past the limit is dropped before it is whole.
    auto take = [&] {
        if (tooLarge) return;
        // Without a Content-Length this is 0 and the bytes are counted instead. With a limit of
        // 1000, 900 held and 200 waiting make 1100 and the answer is dropped; exactly 1000 passes,
        // and a limit of 0 or less checks nothing.
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (m_responseLimit > 0 &&
            (declared > m_responseLimit || body.size() + reply->bytesAvailable() > m_responseLimit)) {
            // Set before abort, whose signals can enter this function again.
            tooLarge = true;
            body.clear();
            reply->abort();
            return;
        }
        body += reply->readAll();
    };
    // Connected too so that a declared length past the limit ends the request before body data is
    // gathered.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, take);
    QObject::connect(reply, &QIODevice::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit finished again, and the loop would wait in
    // vain.
    if (!reply->isFinished()) {
        timer.start(effectiveTimeout());
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();
    // Picks up what is still unread after the last signal.
    take();

    HttpResponse response;
    if (tooLarge)
        throw EHttpError(QStringLiteral("A resposta de %1 passou do limite de %2 bytes e foi descartada.")
                             .arg(m_service.isEmpty() ? reply->url().host() : m_service)
                             .arg(m_responseLimit),
                         std::move(response));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An answer cut on the way (the connection closed or failed before its end) is a transport failure.
    const bool cut = reply->error() != QNetworkReply::NoError &&
                     reply->error() < QNetworkReply::ProxyConnectionRefusedError;
    // Qt also reports a 404 as an error, but with a number above the transport range, so cut stays
    // false and it is treated as a response with a status.
    if (status.isValid() && !timedOut && !cut) {
        response.status = status.toInt();
        response.body = std::move(body);
        for (const auto& pair : reply->rawHeaderPairs())
            response.headers.append({pair.first, pair.second});
        if (response.status >= 200 && response.status <= 299) return response;
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        throw EHttpError(QStringLiteral("HTTP/1.1 %1 %2").arg(response.status).arg(reason).trimmed(),
                         std::move(response));
    }
    const SocketFailure failure = socketFailure(reply->error(), timedOut, reply->errorString());
    // The number follows a fixed prefix of 15 characters, so its position does not shift: "Socket
    // Error # 10061".
    throw EHttpError(QStringLiteral("Socket Error # %1\n%2").arg(failure.code).arg(failure.text),
                     std::move(response), failure.code);
}

} // namespace erp::net
