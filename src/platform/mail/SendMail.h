#pragma once
// The host's mail call: one message with one attachment. With an SMTP host it goes to that server;
// without one it is written as an .eml file into the outbox folder.
#include <QString>

namespace erp::mail {

// Returns 1 when the message was sent (or placed in the outbox), 0 otherwise; never throws.
// Every text but the body is cut to 255 characters. The POP3 arguments, `senderName` and the two
// trailing numbers are accepted as callers pass them and select nothing here.
// `smtpUser`/`smtpPassword` log in when `authenticate` is 1; `secure` 1 means TLS (from the start
// on port 465, STARTTLS on any other port), certificates verified. `to` may list several addresses
// separated by ";". A relative `attachment` is looked for in erp::os::workingFolder(), then in the
// current folder; an empty one sends no attachment, a missing one fails the call.
int Enviar(const QString& pop3Host, int pop3Port, const QString& pop3User, const QString& pop3Password,
           const QString& smtpHost, int smtpPort, const QString& smtpUser, const QString& smtpPassword,
           const QString& fromAddress, const QString& senderName, const QString& to, const QString& subject,
           const QString& attachment, const QString& body, int authenticate, int secure,
           const QString& contentType, int option1, int option2);

// Why the last Enviar of this thread returned 0, in the mail layer's words and never with the password;
// empty after a call that worked.
QString lastSendError();

// The setting TORQA_MAIL_OUTBOX, else "outbox" under erp::os::workingFolder(); with a trailing separator.
QString outboxFolder();

} // namespace erp::mail
