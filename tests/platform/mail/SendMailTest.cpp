/*
 * Sends mails through Enviar() and checks what arrived at a fake SMTP server or in the outbox
 * folder. Each test adjusts a Call, runs it, and reads either the server's records or the .eml
 * files, with MimeReader taking the message apart. An empty host sends the mail to the outbox; the
 * result is 1 for a mail delivered or stored and 0 for a failure. The fake server lives on the
 * test's own thread, so its events have to be processed while run() is busy.
 */
#include "platform/mail/SendMail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FakeSmtpServer.h"
#include "MimeReader.h"
#include "TestCertificate.h"
#include "platform/os/Os.h"

using namespace erp::mail;
using erp::test::FakeSmtpServer;
using erp::test::MimeMail;

namespace {

// The accented letter takes the subject through header encoding and back.
const QString kSubject = QStringLiteral("Referente à Ordem de Compra 4711");
// The space before the line break and the empty line must survive the transfer unchanged.
const QString kBody =
    QStringLiteral("Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF anexado "
                   "referente a Ordem de Compra 4711");
// Holds control bytes, bare line feeds and more than 3000 bytes, so any handling as text would
// show in the comparison.
const QByteArray kPdf = QByteArray("%PDF-1.4\n") + QByteArray(3000, '\x07') + "\n%%EOF\n";

// The defaults describe a mail that can be sent, apart from the empty host, which selects the
// outbox. A test changes only the fields it is about.
struct Call {
    QString smtpHost;
    int smtpPort = 0;
    QString user = QStringLiteral("comprador@frigo.com.br");
    QString password = QStringLiteral("s3nh@-Secreta");
    QString from = QStringLiteral("comprador@frigo.com.br");
    QString to = QStringLiteral("pecuarista@fazenda.com.br");
    QString subject = kSubject;
    QString attachment;
    QString body = kBody;
    int authenticate = 0;
    int secure = 0;

    int run() const {
        // Host and password each go in twice, while smtpPort stands only in the second group.
        // Changing either field in a test therefore changes both places.
        return Enviar(smtpHost, 110, from, password, smtpHost, smtpPort, user, password, from, QString(), to,
                      subject, attachment, body, authenticate, secure, QStringLiteral("text/plain"), 0, 1);
    }
};

// A private outbox and an attachment in the working folder, named as the caller names it.
class SendMail : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_outbox.isValid());
        m_oldOutbox = qgetenv("TORQA_MAIL_OUTBOX");
        // Has to be set before any send, or mails without a server would go to an outbox outside
        // the test's folder.
        qputenv("TORQA_MAIL_OUTBOX", QFile::encodeName(m_outbox.path()));
        // The process number keeps test programs running at the same time from sharing, or
        // deleting, each other's attachment.
        m_attachmentName = QStringLiteral("ORDEM_COMPRA_%1.PDF").arg(QCoreApplication::applicationPid());
        // The file lies in the working folder but the call gets the bare name, so the sender has
        // to resolve it against that folder.
        QFile file(erp::os::workingFolder() + m_attachmentName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kPdf);
        m_call.attachment = m_attachmentName;
    }
    void TearDown() override {
        // The working folder is not temporary, so the attachment has to be removed by hand.
        QFile::remove(erp::os::workingFolder() + m_attachmentName);
        if (m_oldOutbox.isNull())
            qunsetenv("TORQA_MAIL_OUTBOX");
        else
            qputenv("TORQA_MAIL_OUTBOX", m_oldOutbox);
    }

    QStringList outboxFiles() const { return QDir(m_outbox.path()).entryList({"*.eml"}, QDir::Files); }

    Call m_call;
    QTemporaryDir m_outbox;
    QByteArray m_oldOutbox;
    QString m_attachmentName;
};

// Compares a parsed mail with the texts that were sent: headers, one text part, one PDF part. A
// failed ASSERT leaves only this helper and the calling test goes on.
void expectReadable(const MimeMail& mail, const QString& from, const QString& to, const QString& subject,
                    const QString& body, const QString& attachmentName) {
    EXPECT_EQ(mail.headers.value("from"), from);
    EXPECT_EQ(mail.headers.value("to"), to);
    EXPECT_EQ(mail.headers.value("subject"), subject);
    EXPECT_EQ(mail.headers.value("mime-version"), "1.0");
    // Must come before the parts are indexed below.
    ASSERT_EQ(mail.parts.size(), 2);
    EXPECT_TRUE(mail.parts[0].headers.value("content-type").startsWith("text/plain; charset=UTF-8"));
    EXPECT_EQ(QString::fromUtf8(mail.parts[0].content), body);
    EXPECT_TRUE(mail.parts[1].headers.value("content-type").startsWith("application/pdf"));
    EXPECT_EQ(mail.parts[1].headers.value("content-disposition"),
              QStringLiteral("attachment; filename=\"%1\"").arg(attachmentName));
    EXPECT_EQ(mail.parts[1].content, kPdf);
}

} // namespace

TEST_F(SendMail, WithoutServerTheMessageGoesToTheOutbox) {
    // The closing semicolon leaves an empty last entry, which must vanish. The other two addresses
    // appear in the header separated by a comma.
    m_call.to = QStringLiteral("pecuarista@fazenda.com.br; gerente@fazenda.com.br;");
    ASSERT_EQ(m_call.run(), 1);

    const QStringList files = outboxFiles();
    ASSERT_EQ(files.size(), 1);
    QFile file(m_outbox.filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray eml = file.readAll();
    // The Call carries a password even without a server, and it must not end up in the stored
    // message.
    EXPECT_FALSE(eml.contains(m_call.password.toUtf8()));
    expectReadable(erp::test::readMime(eml), m_call.from, "pecuarista@fazenda.com.br, gerente@fazenda.com.br",
                   kSubject, kBody, m_attachmentName);

    ASSERT_EQ(m_call.run(), 1); // a second send never overwrites the first
    EXPECT_EQ(outboxFiles().size(), 2);
}

TEST_F(SendMail, UnusableArgumentsSendNothing) {
    struct Case {
        const char* why;
        void (*change)(Call&);
    };
    // Each case spoils one argument of a call that would otherwise succeed. The lambdas capture
    // nothing, so they convert to the plain function pointer in Case.
    const Case cases[] = {
        {"no addressee", [](Call& c) { c.to = " ; "; }},
        {"addressee that would break the header", [](Call& c) { c.to = "a@x.com\r\nBcc: b@y.com"; }},
        {"addressee with angle brackets", [](Call& c) { c.to = "a@x.com> <b@y.com"; }},
        {"two senders", [](Call& c) { c.from = "a@x.com;b@y.com"; }},
        {"missing attachment", [](Call& c) { c.attachment = "NAO_EXISTE.PDF"; }},
    };
    for (const Case& test : cases) {
        // A copy, so that one case's change does not reach the next.
        Call call = m_call;
        test.change(call);
        EXPECT_EQ(call.run(), 0) << test.why;
    }
    // The host is empty in all cases, so a mail that was accepted by mistake would have left a
    // file here.
    EXPECT_TRUE(outboxFiles().isEmpty());
}

TEST_F(SendMail, SmtpDialogueCarriesTheCutTextsAndTheMessage) {
    FakeSmtpServer server;
    m_call.smtpHost = QStringLiteral("127.0.0.1");
    m_call.smtpPort = server.port();
    // 250 letters and the 13 characters of the domain make 263, so the cut to 255 falls inside the
    // domain and leaves "@frig".
    const QString longFrom = QString(250, QLatin1Char('c')) + QStringLiteral("@frigo.com.br");
    m_call.from = longFrom;
    // The first address and its semicolon take 26 characters, the whole list 281.
    m_call.to = QStringLiteral("pecuarista@fazenda.com.br;") + QString(240, QLatin1Char('g')) +
                QStringLiteral("@fazenda.com.br");
    m_call.subject = kSubject + QString(300, QLatin1Char('!'));
    // Unlike sender, addressees and subject, the body must arrive in full.
    m_call.body = kBody + QString(600, QLatin1Char('b'));

    ASSERT_EQ(m_call.run(), 1);

    const QString from = longFrom.left(255);
    // The list is cut before it is split, so the second address keeps 255 - 26 = 229 characters.
    // These are all the letter g, and even without a domain the address is sent as it stands.
    const QString second = m_call.to.left(255).section(QLatin1Char(';'), 1);
    ASSERT_EQ(second.size(), 255 - 26);
    QStringList verbs;
    for (const QByteArray& c : server.commands)
        verbs << QString::fromUtf8(c.left(4));
    // One RCPT for each addressee, and no AUTH because the call did not ask for it.
    EXPECT_EQ(verbs, QStringList({"EHLO", "MAIL", "RCPT", "RCPT", "DATA", "QUIT"}));
    EXPECT_EQ(server.commands.value(1), "MAIL FROM:<" + from.toUtf8() + ">");
    EXPECT_EQ(server.commands.value(2), "RCPT TO:<pecuarista@fazenda.com.br>");
    EXPECT_EQ(server.commands.value(3), "RCPT TO:<" + second.toUtf8() + ">");
    expectReadable(erp::test::readMime(server.data), from, "pecuarista@fazenda.com.br, " + second,
                   m_call.subject.left(255), m_call.body, m_attachmentName);
    // A mail delivered to a server leaves no copy in the outbox.
    EXPECT_TRUE(outboxFiles().isEmpty());
}

TEST_F(SendMail, AuthenticatesWithTheOfferedMechanism) {
    struct Case {
        QString offered;
        QByteArray expectedFirst;
    };
    // PLAIN is preferred when both are offered. AUTH=LOGIN, written with an equals sign, must be
    // understood too. PLAIN sends its payload on the command line, hence the space at the end of
    // the expected text; LOGIN sends it on later lines.
    const Case cases[] = {
        {"AUTH PLAIN LOGIN", "AUTH PLAIN "},
        {"AUTH LOGIN", "AUTH LOGIN"},
        {"AUTH=LOGIN", "AUTH LOGIN"},
    };
    for (const Case& test : cases) {
        // A new server each round, because the records of the previous one would still hold its
        // commands and login.
        FakeSmtpServer server;
        server.capabilities = {test.offered};
        m_call.smtpHost = QStringLiteral("localhost");
        m_call.smtpPort = server.port();
        m_call.authenticate = 1;
        // Semicolon and colon must not split the password. It is cut by characters, not bytes: 255
        // characters with one two-byte letter arrive as 256 bytes.
        m_call.password = QStringLiteral("sênha:com;tudo") + QString(300, QLatin1Char('p'));
        ASSERT_EQ(m_call.run(), 1) << test.offered.toStdString();
        ASSERT_GE(server.commands.size(), 3);
        EXPECT_TRUE(server.commands[1].startsWith(test.expectedFirst)) << server.commands[1].constData();
        EXPECT_EQ(server.authUser, m_call.user.toUtf8());
        EXPECT_EQ(server.authPassword, m_call.password.left(255).toUtf8());
        EXPECT_FALSE(server.data.isEmpty());
    }
}

TEST_F(SendMail, RefusalsEndTheSendAndNeverLogThePassword) {
    // The message handler is a plain function pointer, so its lambda cannot capture and reaches
    // only a static list. Clearing it keeps a repeated run in the same process from counting old
    // lines.
    static QStringList logged;
    logged.clear();
    // From here until the old handler returns, Qt's messages go to the list and are not printed.
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });

    struct Case {
        const char* why;
        void (*setUp)(FakeSmtpServer&, Call&);
        // Start of the last command the server may have seen. An empty text skips the check.
        const char* lastCommand;
    };
    const Case cases[] = {
        {"password refused",
         [](FakeSmtpServer& s, Call& c) {
             s.capabilities = {"AUTH PLAIN"};
             s.acceptPassword = false;
             c.authenticate = 1;
         },
         "AUTH PLAIN"},
        {"password refused after AUTH LOGIN",
         [](FakeSmtpServer& s, Call& c) {
             // With LOGIN the last recorded line is the encoded password itself, so there is no
             // command to compare.
             s.capabilities = {"AUTH LOGIN"};
             s.acceptPassword = false;
             c.authenticate = 1;
         },
         "" /* the password line */},
        {"no mechanism offered", [](FakeSmtpServer&, Call& c) { c.authenticate = 1; }, "EHLO"},
        {"secure connection asked, no STARTTLS offered",
         [](FakeSmtpServer& s, Call& c) {
             // A login is offered, but secure was asked for and STARTTLS is missing. The dialogue
             // must end after EHLO, before the password is sent unencrypted.
             s.capabilities = {"AUTH PLAIN"};
             c.authenticate = 1;
             c.secure = 1;
         },
         "EHLO"},
        {"recipient refused",
         [](FakeSmtpServer& s, Call& c) {
             // The first addressee is accepted, the second refused. One refusal ends the whole
             // mail, so DATA is never reached.
             s.refusedRecipients = {"b@y.com"};
             c.to = "a@x.com;b@y.com";
         },
         "RCPT"},
    };
    for (const Case& test : cases) {
        FakeSmtpServer server;
        Call call = m_call;
        call.smtpHost = QStringLiteral("127.0.0.1");
        call.smtpPort = server.port();
        test.setUp(server, call);
        EXPECT_EQ(call.run(), 0) << test.why;
        ASSERT_FALSE(server.commands.isEmpty()) << test.why;
        if (*test.lastCommand) {
            EXPECT_TRUE(server.commands.last().startsWith(test.lastCommand))
                << test.why << ": " << server.commands.last().constData();
        }
        EXPECT_TRUE(server.data.isEmpty()) << test.why;
    }
    qInstallMessageHandler(previous);

    // Each refused send logs exactly one message, neither none nor several.
    ASSERT_EQ(logged.size(), int(std::size(cases)));
    const QString password = m_call.password;
    for (const QString& line : logged) {
        EXPECT_FALSE(line.contains(password)) << line.toStdString();
        // None of the cases changes the password, so the fixture's value is the one they used. It
        // is searched for in plain form and as the base64 text that AUTH LOGIN sends.
        EXPECT_FALSE(line.contains(QString::fromLatin1(password.toUtf8().toBase64()))) << line.toStdString();
    }
}

TEST_F(SendMail, UnreachableServerReturnsZero) {
    quint16 port = 0;
    {
        // Leaving the block closes the listener, so the port is known to be valid but nobody
        // answers on it.
        QTcpServer probe; // a port that was free a moment ago, closed again
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    m_call.smtpHost = QStringLiteral("127.0.0.1");
    m_call.smtpPort = port;
    EXPECT_EQ(m_call.run(), 0);
    // A failed delivery is reported by the result alone and not diverted to the outbox.
    EXPECT_TRUE(outboxFiles().isEmpty());
}

// Asked for or not, TLS is started when the server offers it.
TEST_F(SendMail, SecureConnectionStartsTlsWithAVerifiedCertificate) {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
    const auto tls = erp::test::TestCertificate::make();
    ASSERT_FALSE(tls.certificate.isNull());
    ASSERT_FALSE(tls.key.isNull());
    // Both values must give the same dialogue, since the server offers STARTTLS in either case.
    for (const int secure : {1, 0}) {
        SCOPED_TRACE(secure);
        m_call.smtpHost = QStringLiteral("localhost");
        m_call.secure = secure;
        m_call.authenticate = 1;
        // Each round uses two servers with different ports, so the port in the call has to be set
        // again for each.
        auto serve = [&](FakeSmtpServer& server) {
            server.capabilities = {"STARTTLS", "AUTH PLAIN"};
            server.certificate = tls.certificate;
            server.key = tls.key;
            m_call.smtpPort = server.port();
        };

        {
            // A certificate nobody vouches for: nothing more is said, the password least of all.
            FakeSmtpServer server;
            serve(server);
            EXPECT_EQ(m_call.run(), 0);
            // The handshake fails on the client's side, so STARTTLS stays the last command and no
            // login follows.
            EXPECT_EQ(server.commands.last(), "STARTTLS");
            EXPECT_TRUE(server.authPassword.isEmpty());
        }

        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(tls.certificate);
        // A socket takes over the default configuration when it is created, so the certificate has
        // to be added before the send starts.
        QSslConfiguration::setDefaultConfiguration(trusting);
        FakeSmtpServer server;
        serve(server);
        const int result = [&] {
            // Puts the old configuration back as soon as the send ends, even by an exception.
            // Otherwise the next round's first server would be accepted when it has to be refused.
            const auto restore = qScopeGuard([&saved] { QSslConfiguration::setDefaultConfiguration(saved); });
            return m_call.run();
        }();

        EXPECT_EQ(result, 1);
        EXPECT_TRUE(server.encrypted);
        QStringList verbs;
        for (const QByteArray& c : server.commands)
            verbs << QString::fromUtf8(c.left(c.indexOf(' ') < 0 ? c.size() : c.indexOf(' ')));
        // The second EHLO is needed because what was announced before TLS no longer counts. AUTH
        // comes only after it, on the encrypted connection.
        EXPECT_EQ(verbs, QStringList({"EHLO", "STARTTLS", "EHLO", "AUTH", "MAIL", "RCPT", "DATA", "QUIT"}));
        EXPECT_EQ(server.authPassword, m_call.password.toUtf8());
        // value(1) gives an empty part when there is none, so a missing attachment fails the
        // comparison and does not crash the test.
        EXPECT_EQ(erp::test::readMime(server.data).parts.value(1).content, kPdf);
    }
}
