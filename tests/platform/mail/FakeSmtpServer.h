/*
 * Plays the server side of an SMTP session inside the test process. Bytes from the socket are
 * buffered, cut into lines at CRLF and passed to handle(), where the current state decides whether
 * a line is a command, half of a login or message text. Tests set the public switches before the
 * client connects and read the recorded fields afterwards. Everything runs on Qt signals, so the
 * owning thread must process events while the client waits for an answer.
 */
#pragma once
// A loopback SMTP peer answering the plain-text dialogue, recording what the client sends.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>

namespace erp::test {

// Serves one client at a time: a new connection replaces m_peer, but the records and the line
// buffer are not cleared. Use a fresh server for each send whose records are compared.
class FakeSmtpServer {
public:
    // Capabilities announced after EHLO ("AUTH PLAIN LOGIN", "STARTTLS", ...).
    QStringList capabilities;
    // When false, every login is answered with 535, whatever the credentials are. They are
    // recorded all the same.
    bool acceptPassword = true;
    // Compared exactly, case included, with the address between the angle brackets of RCPT.
    QStringList refusedRecipients;
    // With a certificate, STARTTLS turns the connection into TLS.
    QSslCertificate certificate;
    // Must be the private key of the certificate above, and both must be set before the client
    // asks for STARTTLS.
    QSslKey key;

    // What arrived.
    QList<QByteArray> commands; // one line each, AUTH payloads included
    QByteArray data;            // the message, dot-stuffing undone
    QByteArray authUser, authPassword;
    // Set once the handshake has completed, not when STARTTLS is merely requested.
    bool encrypted = false;

    FakeSmtpServer() {
        // Without a port argument the system picks a free one, which port() then reports, so
        // several servers can exist side by side.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // The cast holds because Listener queues nothing but QSslSocket objects.
            m_peer = static_cast<QSslSocket*>(m_server.nextPendingConnection());
            m_state = State::Command;
            QObject::connect(m_peer, &QSslSocket::readyRead, [this] { onRead(); });
            QObject::connect(m_peer, &QSslSocket::encrypted, [this] { encrypted = true; });
            m_peer->write("220 fake ESMTP ready\r\n");
        });
    }
    int port() const { return m_server.serverPort(); }

private:
    enum class State { Command, AuthUser, AuthPassword, Data };

    void answer(const QByteArray& line) { m_peer->write(line + "\r\n"); }

    // TCP does not keep line borders: one read may bring half a line or several lines. Complete
    // lines are handled in order and an unfinished rest stays in m_pending for the next read.
    void onRead() {
        m_pending += m_peer->readAll();
        qsizetype end;
        while ((end = m_pending.indexOf("\r\n")) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 2);
            handle(line);
        }
    }

    void login(const QByteArray& user, const QByteArray& password) {
        authUser = user;
        authPassword = password;
        answer(acceptPassword ? "235 ok" : "535 authentication failed");
    }

    void handle(const QByteArray& line) {
        // Message text is tested for first, since a line of it may look like a command. It goes
        // into data and never into commands.
        if (m_state == State::Data) {
            if (line == ".") {
                m_state = State::Command;
                answer("250 queued");
            } else {
                // A client doubles a leading dot so that the line is not taken for the end mark:
                // "..x" is stored as ".x". The CRLF that onRead() removed is put back.
                data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
            }
            return;
        }
        commands << line;
        if (m_state == State::AuthUser) {
            m_user = QByteArray::fromBase64(line);
            m_state = State::AuthPassword;
            answer("334 UGFzc3dvcmQ6");
            return;
        }
        if (m_state == State::AuthPassword) {
            m_state = State::Command;
            login(m_user, QByteArray::fromBase64(line));
            return;
        }
        // The verb ends at the first space, or is the whole line when there is none, as in "QUIT".
        const QByteArray verb = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' ')).toUpper();
        if (verb == "EHLO") {
            QByteArray reply = "250-fake greets you";
            for (const QString& cap : capabilities)
                reply += "\r\n250-" + cap.toLatin1();
            // In a multi-line reply a hyphen after the code means that more follows, a space marks
            // the last line. The fixed 8BITMIME line therefore closes the reply even when no
            // capabilities are set.
            answer(reply + "\r\n250 8BITMIME");
        } else if (line.startsWith("AUTH PLAIN ")) {
            // The payload is three fields separated by NUL, with user and password second and
            // third. value() gives an empty array for a missing field.
            const QList<QByteArray> parts = QByteArray::fromBase64(line.mid(11)).split('\0');
            login(parts.value(1), parts.value(2));
        } else if (line == "AUTH LOGIN") {
            m_state = State::AuthUser;
            answer("334 VXNlcm5hbWU6");
        } else if (verb == "MAIL") {
            answer("250 sender ok");
        } else if (verb == "RCPT") {
            const QString address = QString::fromUtf8(line.mid(line.indexOf('<') + 1)).chopped(1);
            answer(refusedRecipients.contains(address) ? "550 no such user" : "250 recipient ok");
        } else if (verb == "DATA") {
            m_state = State::Data;
            answer("354 go ahead");
        } else if (verb == "STARTTLS" && !certificate.isNull()) {
            // The go-ahead must leave unencrypted, hence the flush before the handshake starts.
            // Plain-text bytes still in the buffer are dropped so that they cannot be read as
            // commands given under TLS.
            answer("220 ready to start TLS");
            m_peer->flush();
            m_pending.clear();
            m_peer->setLocalCertificate(certificate);
            m_peer->setPrivateKey(key);
            m_peer->startServerEncryption();
        } else if (verb == "QUIT") {
            answer("221 bye");
            m_peer->disconnectFromHost();
        } else {
            answer("502 not implemented");
        }
    }

    // Hands out QSslSocket peers, so that STARTTLS can upgrade them.
    class Listener : public QTcpServer {
    protected:
        // The stock implementation would create a QTcpSocket, which cannot start TLS. The server
        // is the socket's parent and deletes it.
        void incomingConnection(qintptr descriptor) override {
            auto* socket = new QSslSocket(this);
            socket->setSocketDescriptor(descriptor);
            addPendingConnection(socket);
        }
    };

    Listener m_server;
    QSslSocket* m_peer = nullptr;
    QByteArray m_pending;
    // User name from the first AUTH LOGIN line, kept until the password line arrives.
    QByteArray m_user;
    State m_state = State::Command;
};

} // namespace erp::test
