/*
 * Sends one message through an SMTP dialogue, written as straight code over an asynchronous
 * socket. send goes through the steps in order: connect, greeting, EHLO, TLS if due, login,
 * envelope, content. Each step after connecting is a command, which writes a line and has reply
 * collect the answer; reply and the connection steps block in waitUntil, which runs an event loop
 * until a condition holds. Bytes read beyond one reply stay in m_buffer for the next. A failed
 * step goes through fail, leaving the reason in m_error and the socket aborted.
 */
#include "platform/mail/SmtpClient.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QTimer>
#include <algorithm>
#include <cctype>

namespace erp::mail {

bool SmtpClient::fail(const QString& why) {
    if (m_error.isEmpty()) m_error = why;
    m_socket.abort();
    return false;
}

// done is called before the loop, on socket signals and once after it, so it must bear repeated
// calls; in reply it also moves bytes into m_buffer. It is asked before m_broken, so an answer
// that came in just before the server closed still counts.
bool SmtpClient::waitUntil(const std::function<bool()>& done) {
    if (done()) return true;
    if (m_broken) {
        if (m_error.isEmpty()) m_error = QStringLiteral("SMTP connection closed by the server");
        return false;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    auto check = [&] {
        if (done() || m_broken) loop.quit();
    };
    const auto c1 = QObject::connect(&m_socket, &QSslSocket::readyRead, &loop, check);
    const auto c2 = QObject::connect(&m_socket, &QSslSocket::connected, &loop, check);
    const auto c3 = QObject::connect(&m_socket, &QSslSocket::encrypted, &loop, check);
    const auto c4 = QObject::connect(&m_socket, &QSslSocket::disconnected, &loop, [&] {
        m_broken = true;
        loop.quit();
    });
    const auto c5 = QObject::connect(&m_socket, &QSslSocket::errorOccurred, &loop, [&] {
        m_broken = true;
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    timer.start(m_timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    for (const auto& c : {c1, c2, c3, c4, c5})
        QObject::disconnect(c);
    // Asked again because the last bytes may arrive together with the disconnect or the timeout.
    if (done()) return true;
    if (timedOut)
        m_error = QStringLiteral("SMTP server did not answer in time");
    else if (m_error.isEmpty())
        m_error = QStringLiteral("SMTP connection failed: ") + m_socket.errorString();
    return false;
}

// A complete reply: "250-first" lines up to "250 last".
bool SmtpClient::reply(int* code, QByteArray* text) {
    QByteArray lines;
    for (;;) {
        qsizetype end = -1;
        if (!waitUntil([&] {
                m_buffer += m_socket.readAll();
                end = m_buffer.indexOf('\n');
                // A reply line never runs this long; stop reading a peer that floods us.
                return end >= 0 || m_buffer.size() > 65536;
            }))
            return fail(m_error);
        if (end < 0) return fail(QStringLiteral("SMTP server sent an overlong reply"));
        QByteArray line = m_buffer.left(end).trimmed();
        m_buffer.remove(0, end + 1);
        if (line.size() < 3 || !std::isdigit(uchar(line[0])) || !std::isdigit(uchar(line[1])) ||
            !std::isdigit(uchar(line[2])))
            return fail(QStringLiteral("SMTP server sent an unreadable reply"));
        // A hyphen after the code announces more lines. "250-SIZE 1000" followed by "250 STARTTLS"
        // gives code 250 and the text lines "SIZE 1000" and "STARTTLS".
        lines += line.mid(4) + '\n';
        if (line.size() == 3 || line[3] != '-') {
            *code = line.left(3).toInt();
            if (text) *text = lines;
            return true;
        }
    }
}

bool SmtpClient::command(const QByteArray& line, int expected, const char* what, QByteArray* text) {
    // With an empty line nothing is written and the next reply is awaited, which is how send reads
    // the greeting.
    if (!line.isEmpty() && m_socket.write(line + "\r\n") < 0)
        return fail(QStringLiteral("SMTP connection failed: ") + m_socket.errorString());
    int code = 0;
    QByteArray answer;
    if (!reply(&code, &answer)) return false;
    if (text) *text = answer;
    if (code != expected) {
        // Named by the caller, never by the line: AUTH lines carry the credentials.
        return fail(QStringLiteral("SMTP server refused %1: %2 %3")
                        .arg(QString::fromLatin1(what))
                        .arg(code)
                        .arg(QString::fromUtf8(answer).trimmed()));
    }
    return true;
}

bool SmtpClient::ehlo() {
    QString name = QHostInfo::localHostName();
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.')) || c.unicode() > 0x7f)
            name.clear();
    QByteArray text;
    if (!command("EHLO " + (name.isEmpty() ? QByteArray("[127.0.0.1]") : name.toLatin1()), 250, "EHLO",
                 &text))
        return false;
    m_capabilities = QString::fromUtf8(text).toUpper().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return true;
}

bool SmtpClient::send(const Settings& settings, const QString& from, const QStringList& to,
                      const QByteArray& message) {
    m_error.clear();
    m_buffer.clear();
    m_broken = false;
    m_timeoutMs = settings.timeoutMs;
    m_socket.abort();
    m_socket.setPeerVerifyMode(QSslSocket::VerifyPeer);

    const bool implicitTls = settings.secure && settings.port == 465;
    if (implicitTls) {
        m_socket.connectToHostEncrypted(settings.host, quint16(settings.port));
        if (!waitUntil([&] { return m_socket.isEncrypted(); })) return fail(m_error);
    } else {
        m_socket.connectToHost(settings.host, quint16(settings.port));
        if (!waitUntil([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }))
            return fail(m_error);
    }
    if (!command(QByteArray(), 220, "the connection") || !ehlo()) return false;

    // A server that offers TLS gets it even when not asked: the password never goes in clear to it.
    const bool offersTls = m_capabilities.contains(QStringLiteral("STARTTLS"));
    if (!implicitTls && (settings.secure || offersTls)) {
        if (!offersTls) return fail(QStringLiteral("SMTP server offers no STARTTLS"));
        if (!command("STARTTLS", 220, "STARTTLS")) return false;
        // Anything received before the handshake came in clear and must not pass for a reply from
        // the encrypted connection.
        m_buffer.clear();
        m_socket.startClientEncryption();
        if (!waitUntil([&] { return m_socket.isEncrypted(); })) return fail(m_error);
        // The earlier list was given in clear and may differ now; a server may offer AUTH just
        // after TLS.
        if (!ehlo()) return false;
    }

    if (settings.authenticate) {
        QStringList mechanisms;
        // Both "AUTH PLAIN LOGIN" and the "AUTH=" form have a five-character prefix; cutting it
        // off leaves PLAIN and LOGIN.
        for (const QString& cap : m_capabilities)
            if (cap.startsWith(QLatin1String("AUTH ")) || cap.startsWith(QLatin1String("AUTH=")))
                mechanisms += cap.mid(5).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QByteArray user = settings.user.toUtf8();
        const QByteArray password = settings.password.toUtf8();
        if (mechanisms.contains(QStringLiteral("PLAIN"))) {
            // An empty authorisation identity, the user and the password, divided by zero bytes: a
            // and b become AGEAYg==.
            const QByteArray token = (QByteArray(1, '\0') + user + '\0' + password).toBase64();
            if (!command("AUTH PLAIN " + token, 235, "AUTH PLAIN")) return false;
        } else if (mechanisms.contains(QStringLiteral("LOGIN"))) {
            if (!command("AUTH LOGIN", 334, "AUTH LOGIN") ||
                !command(user.toBase64(), 334, "the user name") ||
                !command(password.toBase64(), 235, "the password"))
                return false;
        } else {
            return fail(QStringLiteral("SMTP server offers neither AUTH PLAIN nor AUTH LOGIN"));
        }
    }

    // Addresses go into the commands as given, so the caller must pass them without line breaks or
    // angle brackets. One refused recipient ends the call before DATA, so nobody gets the message.
    if (!command("MAIL FROM:<" + from.toUtf8() + ">", 250, "MAIL FROM")) return false;
    for (const QString& address : to)
        if (!command("RCPT TO:<" + address.toUtf8() + ">", 250, "RCPT TO")) return false;
    if (!command("DATA", 354, "DATA")) return false;

    // Dot-stuffing: a line that starts with "." gets a second one.
    QByteArray data;
    data.reserve(message.size() + 64);
    // Line ends are normalised to CRLF: a message of the lines "a" and ".b" splits into these two
    // and an empty last piece, and becomes "a", "..b" and an empty line, which the chop below
    // takes off. command then adds the CRLF after the lone dot that ends the content.
    for (const QByteArray& line : message.split('\n')) {
        QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l.startsWith('.')) l.prepend('.');
        data += l + "\r\n";
    }
    if (message.endsWith('\n')) data.chop(2);
    if (!command(data + ".", 250, "the message")) return false;

    // Sent: a missing or slow goodbye changes nothing.
    m_timeoutMs = std::min(m_timeoutMs, 2000);
    if (m_socket.write("QUIT\r\n") > 0) {
        int code = 0;
        reply(&code, nullptr);
    }
    m_socket.abort();
    // A failed goodbye has set m_error through reply, and errorString must be empty after a
    // success.
    m_error.clear();
    return true;
}

} // namespace erp::mail
