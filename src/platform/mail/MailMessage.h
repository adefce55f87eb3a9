#pragma once
// One outgoing message and its MIME form (multipart/mixed: the body, then the attachment).
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace erp::mail {

struct MailMessage {
    QString from;
    QStringList to;
    QString subject;
    QString body;
    QString contentType = QStringLiteral("text/plain");
    QString attachmentName; // the name the addressee sees; empty: no attachment
    QByteArray attachment;
    QDateTime date;

    // CRLF lines, headers folded and encoded, parts in base64. Header values never carry a line break.
    QByteArray toMime() const;
};

// "a@x; b@y;" as a list of addresses; an address that could break a header or a command
// (blanks, angle brackets, control characters) makes the whole list invalid (empty result, ok false).
QStringList splitAddresses(const QString& list, bool* ok);

} // namespace erp::mail
