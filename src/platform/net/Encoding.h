#pragma once
#include <QByteArray>
#include <QString>

namespace erp::net {

// MD5 of the bytes as 32 lower-case hex characters.
QString md5Hex(const QByteArray& bytes);
// Decodes %XX sequences (the bytes read as UTF-8); "+" stays "+", unlike form decoding.
QString percentDecode(const QString& text);

} // namespace erp::net
