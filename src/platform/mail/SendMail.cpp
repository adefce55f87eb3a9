/*
 * Checks one mail order, builds its MIME text and either hands it to an SMTP server or stores it
 * as a file. Enviar is the outer shell: it shortens the texts, catches what is thrown, keeps the
 * reason per thread and logs failures. The inner send does the work and reports through its result
 * and the error text. With a blank host the path ends in writeOutbox; otherwise SmtpClient runs
 * the dialogue. The addresses and the attachment are checked before either path, so a bad one
 * leaves no file and opens no connection.
 */
#include "platform/mail/SendMail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSaveFile>
#include <exception>

#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/Os.h"

Q_LOGGING_CATEGORY(lcMail, "erp.mail")

namespace erp::mail {
namespace {

constexpr int kTextLimit = 255;

thread_local QString t_lastError;

QString cut(const QString& text) {
    return text.left(kTextLimit);
}

// One log line per failure, whatever the addressee text holds.
QString loggable(QString text) {
    for (QChar& c : text)
        if (c.unicode() < 0x20) c = QLatin1Char(' ');
    return text;
}

QString attachmentPath(const QString& name) {
    if (QFileInfo(name).isAbsolute()) return name;
    // Joined without a separator, so the working folder must already end in one. If the file is in
    // neither place, the path in the current folder is returned and opening it fails.
    const QString inWorking = os::workingFolder() + name;
    return QFileInfo::exists(inWorking) ? inWorking : QDir::current().absoluteFilePath(name);
}

bool writeOutbox(const QByteArray& mime, QString* error) {
    const QString folder = outboxFolder();
    // Noted before mkpath, because afterwards the folder exists either way, and an existing folder
    // keeps its permissions.
    const bool existed = QFileInfo::exists(folder);
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("outbox folder %1 cannot be created").arg(folder);
        return false;
    }
    // The messages are the user's own: a folder made here and every message in it are owner-only.
    if (!existed) QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The time makes names sort by date; the 16 random hex digits keep two messages of the same
    // millisecond apart.
    const QString stamp = os::Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString name = QStringLiteral("%1-%2.eml")
                             .arg(stamp)
                             .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    QSaveFile file(folder + name); // complete or absent: a reader never sees half a message
    // The permissions are narrowed before the content is written. If a step fails before commit,
    // QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(mime) != mime.size() || !file.commit()) {
        *error = QStringLiteral("outbox file %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

int send(const QString& smtpHost, int smtpPort, const QString& smtpUser, const QString& smtpPassword,
         const QString& fromAddress, const QString& to, const QString& subject, const QString& attachment,
         const QString& body, int authenticate, int secure, const QString& contentType, QString* error) {
    MailMessage message;
    bool ok = false;
    const QStringList sender = splitAddresses(fromAddress, &ok);
    if (!ok || sender.size() != 1) {
        *error = QStringLiteral("invalid sender address");
        return 0;
    }
    message.from = sender.first();
    message.to = splitAddresses(to, &ok);
    if (!ok || message.to.isEmpty()) {
        *error = QStringLiteral("invalid or missing addressee");
        return 0;
    }
    message.subject = subject;
    message.body = body;
    message.contentType = contentType;
    message.date = os::Clock::now();
    if (!attachment.trimmed().isEmpty()) {
        QFile file(attachmentPath(attachment));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("attachment %1: %2").arg(file.fileName(), file.errorString());
            return 0;
        }
        message.attachment = file.readAll();
        // The bare file name goes into the message, not the path: docs/report.pdf gives
        // report.pdf.
        message.attachmentName = QFileInfo(attachment).fileName();
    }
    const QByteArray mime = message.toMime();

    if (smtpHost.trimmed().isEmpty()) return writeOutbox(mime, error) ? 1 : 0;

    // SmtpClient narrows the port to 16 bits, where 70000 would turn into 4464, so the range is
    // checked here. 0 is let through to mean the default.
    if (smtpPort < 0 || smtpPort > 65535) {
        *error = QStringLiteral("invalid SMTP port %1").arg(smtpPort);
        return 0;
    }
    SmtpClient::Settings settings;
    settings.host = smtpHost.trimmed();
    settings.secure = secure == 1;
    // 0 picks 465 with TLS and 25 without; 465 also makes the client start with TLS, while secure
    // with 587 uses STARTTLS.
    settings.port = smtpPort != 0 ? smtpPort : (settings.secure ? 465 : 25);
    settings.authenticate = authenticate == 1;
    settings.user = smtpUser;
    settings.password = smtpPassword;
    SmtpClient client;
    if (!client.send(settings, message.from, message.to, mime)) {
        *error = client.errorString();
        return 0;
    }
    return 1;
}

} // namespace

QString lastSendError() {
    return t_lastError;
}

QString outboxFolder() {
    const QString setting = qEnvironmentVariable("TORQA_MAIL_OUTBOX");
    const QString folder = setting.isEmpty() ? os::workingFolder() + QStringLiteral("outbox") : setting;
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

int Enviar(const QString& /*pop3Host*/, int /*pop3Port*/, const QString& /*pop3User*/,
           const QString& /*pop3Password*/, const QString& smtpHost, int smtpPort, const QString& smtpUser,
           const QString& smtpPassword, const QString& fromAddress, const QString& /*senderName*/,
           const QString& to, const QString& subject, const QString& attachment, const QString& body,
           int authenticate, int secure, const QString& contentType, int /*option1*/, int /*option2*/) {
    QString error;
    int result = 0;
    try {
        result = send(cut(smtpHost), smtpPort, cut(smtpUser), cut(smtpPassword), cut(fromAddress), cut(to),
                      cut(subject), cut(attachment), body, authenticate, secure, cut(contentType), &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unexpected failure");
    }
    // Set on success too, so an old reason is not read as that of a call that worked.
    t_lastError = result == 1 ? QString() : error;
    // The reason only: the password never reaches the log.
    if (result != 1)
        qCWarning(lcMail).noquote() << "mail to" << loggable(cut(to)) << "not sent:" << loggable(error);
    return result;
}

} // namespace erp::mail
