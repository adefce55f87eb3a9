#pragma once
// A synchronous SMTP client: it runs its own event loop (user input excluded) until the dialogue ends,
// so peers served by the same thread, loopback fakes included, keep answering.
#include <QByteArray>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <functional>

namespace erp::mail {

class SmtpClient {
public:
    struct Settings {
        QString host;
        int port = 25;
        bool secure = false;       // port 465: TLS from the start; any other port: STARTTLS, required
        bool authenticate = false; // AUTH PLAIN when offered, else AUTH LOGIN
        QString user;
        QString password;
        int timeoutMs = 30000; // for each step of the dialogue
    };

    // Envelope sender, recipients (every one must be accepted), and the message as CRLF lines.
    bool send(const Settings& settings, const QString& from, const QStringList& to,
              const QByteArray& message);
    // Why the last send failed; never holds the password.
    QString errorString() const { return m_error; }

private:
    bool waitUntil(const std::function<bool()>& done);
    bool reply(int* code, QByteArray* text);
    bool command(const QByteArray& line, int expected, const char* what, QByteArray* text = nullptr);
    bool ehlo();
    bool fail(const QString& why);

    QSslSocket m_socket;
    QByteArray m_buffer;
    QStringList m_capabilities;
    QString m_error;
    int m_timeoutMs = 30000;
    bool m_broken = false;
};

} // namespace erp::mail
