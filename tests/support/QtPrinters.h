#pragma once
// Readable QString and QVariant values in GoogleTest's failure messages.
#include <QString>
#include <QVariant>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isValid() && !v.isNull() ? v.toString().toStdString() : std::string("NULL"));
    if (v.isValid()) *os << " (" << v.typeName() << ')';
}
QT_END_NAMESPACE
