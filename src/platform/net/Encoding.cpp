/*
 * Two text helpers: an MD5 hex digest and a percent decoder that leaves malformed sequences as
 * they are.
 */
#include "platform/net/Encoding.h"

#include <QCryptographicHash>

namespace erp::net {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

QString md5Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString percentDecode(const QString& text) {
    // QByteArray::fromPercentEncoding garbles "%" not followed by two hex digits; keep those as written.
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // i + 2 must still lie inside the text: "%41" gives 4 * 16 + 1 = 65, "A", while "100%" and
        // "%zz" stay as written.
        const int high = i + 2 < in.size() ? hexValue(in[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(in[i + 2]) : -1;
        if (in[i] == '%' && low >= 0) {
            out += char(high * 16 + low);
            i += 2;
        } else {
            out += in[i];
        }
    }
    // Read as UTF-8 only once all bytes are there, since one character may span several sequences:
    // %C3%A9 is é.
    return QString::fromUtf8(out);
}

} // namespace erp::net
