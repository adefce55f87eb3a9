#pragma once
// A loopback HTTP peer that records each request and answers it with a canned response.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <optional>

namespace erp::test {

struct RecordedRequest {
    QByteArray method;
    QByteArray target;
    QByteArray head; // request line and headers as sent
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

inline QByteArray cannedResponse(int status, const QByteArray& reason, const QByteArray& body = {},
                                 const QByteArray& extraHeaders = {}) {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" +
           extraHeaders + "\r\n" + body;
}

class CannedHttpServer : public QObject {
public:
    // An empty response means: read the request and never answer.
    // With a TLS configuration it speaks HTTPS.
    explicit CannedHttpServer(QList<QByteArray> responses, std::optional<QSslConfiguration> tls = {})
        : m_responses(std::move(responses)) {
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

    QString url(const QString& path = "/") const {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(qobject_cast<QSslServer*>(m_server.get()) ? "https" : "http")
            .arg(m_server->serverPort())
            .arg(path);
    }
    const QList<RecordedRequest>& requests() const { return m_requests; }

private:
    void onData(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        RecordedRequest request;
        request.head = buffer.left(end);
        const qsizetype length = request.header("Content-Length").toLongLong();
        if (buffer.size() < end + 4 + length) return;
        request.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        const QList<QByteArray> first = request.head.left(request.head.indexOf("\r\n")).split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        const int index = int(m_requests.size());
        m_requests.append(request);
        const QByteArray response = m_responses.value(std::min<int>(index, int(m_responses.size()) - 1));
        if (response.isEmpty()) return;
        socket->write(response);
        socket->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> m_server;
    QList<QByteArray> m_responses; // one per request; the last repeats
    QList<RecordedRequest> m_requests;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace erp::test
