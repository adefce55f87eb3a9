/*
 * Builds the MIME text of a mail and splits a typed recipient list into addresses. toMime writes
 * the headers, a base64 body part and, if the attachment has a name, a second base64 part. Free
 * text for the headers passes through oneLine, directly or within encodeWords, so a line break in
 * a field does not start a new header. Boundary and message ID are random, so two calls give
 * different bytes.
 */
#include "platform/mail/MailMessage.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace erp::mail {
namespace {

// Replaces one character by one space, so the length stays the same: "A\r\nB" becomes "A", two
// spaces, "B".
QString oneLine(QString text) {
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
    return text;
}

bool isPlainAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// RFC 2047 encoded words, cut on character boundaries so every word decodes on its own.
QByteArray encodeWords(const QString& text) {
    const QString clean = oneLine(text);
    if (isPlainAscii(clean) && clean.size() <= 900) return clean.toLatin1();
    QByteArray out;
    QString chunk;
    auto flush = [&] {
        if (chunk.isEmpty()) return;
        // The leading space marks a continuation of the same header; readers drop it between two
        // encoded words.
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < clean.size(); ++i) {
        // Both halves of a surrogate pair stay together, since one half alone has no valid UTF-8
        // form.
        const bool pair = clean.at(i).isHighSurrogate() && i + 1 < clean.size();
        const QString piece = pair ? clean.mid(i, 2) : clean.mid(i, 1);
        // 45 bytes become 60 base64 characters, and the 12 of the wrapper make 72, within the 75
        // allowed for an encoded word.
        if ((chunk + piece).toUtf8().size() > 45) flush();
        chunk += piece;
        if (pair) ++i;
    }
    flush();
    return out;
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // 100 bytes encode to 136 characters in two lines; 136 + 2 + 2 reserves exactly the 140
    // needed.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray mimeTypeFor(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return "application/pdf";
    if (suffix == QLatin1String("txt")) return "text/plain";
    if (suffix == QLatin1String("xml")) return "application/xml";
    if (suffix == QLatin1String("xlsx"))
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    return "application/octet-stream";
}

// Only "type/subtype" made of token characters reaches the header.
QByteArray bodyType(const QString& contentType) {
    const QString t = contentType.trimmed().toLower();
    const qsizetype slash = t.indexOf(QLatin1Char('/'));
    // "text/html" passes, but "text/html; charset=x" falls back to text/plain; toMime adds the
    // charset itself.
    bool ok = slash > 0 && slash < t.size() - 1 && t.count(QLatin1Char('/')) == 1;
    for (QChar c : t)
        ok = ok && (c.isLetterOrNumber() || QStringLiteral("/-+.").contains(c)) && c.unicode() < 0x80;
    return ok ? t.toLatin1() : QByteArray("text/plain");
}

QByteArray randomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return raw.toHex();
}

} // namespace

// One bad address rejects the whole list. Empty pieces are skipped, so "a;;b" gives two entries,
// and a blank list is ok but empty.
QStringList splitAddresses(const QString& list, bool* ok) {
    QStringList out;
    *ok = true;
    for (const QString& piece : list.split(QLatin1Char(';'))) {
        const QString address = piece.trimmed();
        if (address.isEmpty()) continue;
        for (QChar c : address) {
            if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == QLatin1Char('<') ||
                c == QLatin1Char('>') || c == QLatin1Char(',')) {
                *ok = false;
                return {};
            }
        }
        out << address;
    }
    return out;
}

QByteArray MailMessage::toMime() const {
    // Base64 has no underscore, so an encoded line cannot match the boundary.
    const QByteArray boundary = "=_part_" + randomHex(12);
    const QString domain = from.section(QLatin1Char('@'), 1).isEmpty() ? QStringLiteral("localhost")
                                                                       : from.section(QLatin1Char('@'), 1);
    QByteArray m;
    m += "From: " + oneLine(from).toUtf8() + "\r\n";
    m += "To: " + oneLine(to.join(QStringLiteral(", "))).toUtf8() + "\r\n";
    m += "Subject: " + encodeWords(subject) + "\r\n";
    m += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "Message-ID: <" + randomHex(16) + "@" + oneLine(domain).toUtf8() + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
    m += "\r\n";
    m += "This is a multi-part message in MIME format.\r\n";

    m += "--" + boundary + "\r\n";
    m += "Content-Type: " + bodyType(contentType) + "; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += base64Lines(body.toUtf8());

    // The name decides: an empty file with a name is attached, data without a name is left out.
    if (!attachmentName.isEmpty()) {
        const QString name = oneLine(attachmentName).replace(QLatin1Char('"'), QLatin1Char('_'));
        const QByteArray quoted = isPlainAscii(name) ? name.toLatin1() : encodeWords(name);
        m += "--" + boundary + "\r\n";
        m += "Content-Type: " + mimeTypeFor(name) + "; name=\"" + quoted + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; filename=\"" + quoted + "\"\r\n\r\n";
        m += base64Lines(attachment);
    }
    // The closing "--" ends the last part, with or without an attachment.
    m += "--" + boundary + "--\r\n";
    return m;
}

} // namespace erp::mail
