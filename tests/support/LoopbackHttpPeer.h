#pragma once
// A loopback HTTP peer that answers each request through a handler of the test, so that a fake
// service can answer by what it was asked. Plain HTTP on 127.0.0.1, one answer per connection.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace erp::test {

struct PeerRequest {
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray head;
    QByteArray body;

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

class LoopbackHttpPeer : public QObject {
public:
    using Handler = std::function<PeerResponse(const PeerRequest&)>;

    explicit LoopbackHttpPeer(Handler handler) : m_handler(std::move(handler)) {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString& path = QStringLiteral("/")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
    }
    const QList<PeerRequest>& requests() const { return m_requests; }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

private:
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
        const PeerResponse r = m_handler(request);
        socket->write("HTTP/1.1 " + QByteArray::number(r.status) + (r.status < 300 ? " OK" : " Error") +
                      "\r\nContent-Type: " + r.contentType + "\r\nContent-Length: " +
                      QByteArray::number(r.body.size()) + "\r\nConnection: close\r\n\r\n" + r.body);
        socket->disconnectFromHost();
    }

    Handler m_handler;
    QTcpServer m_server;
    QList<PeerRequest> m_requests;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace erp::test
