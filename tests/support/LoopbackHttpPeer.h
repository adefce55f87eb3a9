#pragma once
// A loopback HTTP peer for tests: it records each request and answers it through a handler of the test,
// so that a fake service can answer by what it was asked. Plain HTTP, or HTTPS with a TLS configuration,
// on 127.0.0.1; one answer per connection.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <optional>

namespace erp::test {

struct PeerRequest {
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray head;   // request line and headers as sent
    QByteArray body;

    // Value of the first header of that name (ignoring case), empty if absent.
    QByteArray header(const QByteArray& name) const {
        const QList<QByteArray> lines = head.split('\n');
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

struct PeerResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/xml; charset=utf-8";
};

// A whole response as it goes on the wire.
inline QByteArray cannedResponse(int status, const QByteArray& reason, const QByteArray& body = {},
                                 const QByteArray& extraHeaders = {}) {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" +
           extraHeaders + "\r\n" + body;
}

class LoopbackHttpPeer : public QObject {
public:
    using Handler = std::function<PeerResponse(const PeerRequest&)>;
    // Answers with the bytes it returns; empty means: read the request and never answer.
    using RawHandler = std::function<QByteArray(const PeerRequest&)>;

    explicit LoopbackHttpPeer(Handler handler) : LoopbackHttpPeer(raw(std::move(handler))) {}

    explicit LoopbackHttpPeer(RawHandler handler, std::optional<QSslConfiguration> tls = {})
        : m_handler(std::move(handler)) {
        if (tls) {
            auto server = std::make_unique<QSslServer>();
            server->setSslConfiguration(*tls);
            m_server = std::move(server);
        } else {
            m_server = std::make_unique<QTcpServer>();
        }
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        });
    }

    quint16 port() const { return m_server->serverPort(); }
    QString url(const QString& path = QStringLiteral("/")) const {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(qobject_cast<QSslServer*>(m_server.get()) ? "https" : "http")
            .arg(port())
            .arg(path);
    }
    const QList<PeerRequest>& requests() const { return m_requests; }
    void setHandler(Handler handler) { m_handler = raw(std::move(handler)); }

private:
    static RawHandler raw(Handler handler) {
        return [handler = std::move(handler)](const PeerRequest& request) {
            const PeerResponse r = handler(request);
            return cannedResponse(r.status, r.status < 300 ? "OK" : "Error", r.body,
                                  "Content-Type: " + r.contentType + "\r\n");
        };
    }

    void onData(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        PeerRequest request;
        request.head = buffer.left(end);
        const qsizetype length = request.header("Content-Length").toLongLong();
        if (buffer.size() < end + 4 + length) return;
        request.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        const QList<QByteArray> first = request.head.left(request.head.indexOf("\r\n")).split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        m_requests.append(request);
        const QByteArray response = m_handler(request);
        if (response.isEmpty()) return;
        socket->write(response);
        socket->disconnectFromHost();
    }

    RawHandler m_handler;
    std::unique_ptr<QTcpServer> m_server;
    QList<PeerRequest> m_requests;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace erp::test
