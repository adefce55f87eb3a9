/*
 * Turns the raw bytes of a mail into headers and parts that a test can compare. readMime() cuts
 * the message at the first blank line, has readHeaders() unfold and decode the head, then splits
 * the body at the boundary and treats each part the same way. It reads one level of parts, a
 * quoted boundary and UTF-8 encoded words in base64; other forms stay as they are.
 */
#pragma once
// Just enough MIME reading to check what an addressee's mail program would show.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>

namespace erp::test {

struct MimePart {
    QMap<QByteArray, QString> headers; // lower-case names, unfolded, encoded words decoded
    QByteArray content;                // transfer encoding undone
};

struct MimeMail {
    QMap<QByteArray, QString> headers;
    QList<MimePart> parts;
};

inline QString decodeWords(QString value) {
    static const QRegularExpression word(QStringLiteral(R"(=\?UTF-8\?B\?([A-Za-z0-9+/=]*)\?=)"));
    // White space between two neighbouring encoded words only separates them and is not part of
    // the text, so it goes before decoding. Afterwards it could not be told from real spaces.
    value.replace(QRegularExpression(QStringLiteral(R"(\?=\s+=\?)")), QStringLiteral("?==?"));
    QString out;
    // End of the last decoded word. The text between words is copied from here unchanged.
    qsizetype at = 0;
    for (auto it = word.globalMatch(value); it.hasNext();) {
        const auto m = it.next();
        out += value.mid(at, m.capturedStart() - at);
        out += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        at = m.capturedEnd();
    }
    return out + value.mid(at);
}

inline QMap<QByteArray, QString> readHeaders(const QByteArray& block) {
    QMap<QByteArray, QString> headers;
    QByteArray last;
    for (const QByteArray& line : block.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l.isEmpty()) continue;
        // A line starting with white space continues the previous header. The white space is kept,
        // as it may be a real space in the value.
        if ((l.startsWith(' ') || l.startsWith('\t')) && !last.isEmpty()) {
            headers[last] += QString::fromUtf8(l);
            continue;
        }
        const qsizetype colon = l.indexOf(':');
        last = l.left(colon).toLower();
        // A header that occurs twice keeps its last value.
        headers[last] = QString::fromUtf8(l.mid(colon + 1).trimmed());
    }
    // Decoding waits until all lines are joined, because a long value is folded between its
    // encoded words.
    for (auto it = headers.begin(); it != headers.end(); ++it)
        it.value() = decodeWords(it.value());
    return headers;
}

inline MimeMail readMime(const QByteArray& message) {
    MimeMail mail;
    const qsizetype split = message.indexOf("\r\n\r\n");
    mail.headers = readHeaders(message.left(split));
    const auto m = QRegularExpression(QStringLiteral(R"(boundary="([^"]+)\")"))
                       .match(mail.headers.value("content-type"));
    // Without a quoted boundary the mail is returned with headers only and no parts.
    if (!m.hasMatch()) return mail;
    const QByteArray boundary = "--" + m.captured(1).toLatin1();
    const QList<QByteArray> chunks = message.mid(split + 4).split('\n');
    QByteArray current;
    bool inPart = false;
    auto finish = [&] {
        // At the first boundary no part is open yet, so text before it is ignored.
        if (!inPart) return;
        MimePart part;
        const qsizetype end = current.indexOf("\r\n\r\n");
        part.headers = readHeaders(current.left(end));
        // Base64 decoding skips the line breaks. Content that is not base64 keeps them, including
        // the one just before the boundary.
        const QByteArray raw = current.mid(end + 4);
        part.content = part.headers.value("content-transfer-encoding")
                                   .compare(QStringLiteral("base64"), Qt::CaseInsensitive) == 0
                           ? QByteArray::fromBase64(raw)
                           : raw;
        mail.parts << part;
    };
    for (const QByteArray& line : chunks) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l == boundary || l == boundary + "--") {
            finish();
            current.clear();
            // The closing boundary, with "--" at its end, opens no new part, so whatever follows
            // is dropped. A part that no boundary closes is not added.
            inPart = l == boundary;
            continue;
        }
        if (inPart) current += l + "\r\n";
    }
    return mail;
}

} // namespace erp::test
