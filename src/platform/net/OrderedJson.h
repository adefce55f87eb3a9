#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "platform/core/Errors.h"

namespace erp::net {

// Text that is not JSON.
class ERP_SHARED_TYPE EJsonError : public std::runtime_error {
public:
    explicit EJsonError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// A JSON value whose objects keep their members in insertion order (QJsonObject sorts them) and whose
// numbers keep the digits they were given or read with.
class OrderedJson {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    OrderedJson() = default; // null
    OrderedJson(bool value);
    OrderedJson(int value);
    OrderedJson(qint64 value);
    OrderedJson(double value); // shortest text that reads back the same
    OrderedJson(const QString& value);
    OrderedJson(const char* value);

    static OrderedJson object();
    static OrderedJson array();
    // A number written exactly as given ("10.50", "00123" is refused: not a JSON number).
    static OrderedJson number(const QString& digits);
    // Bytes as an array of numbers 0-255.
    static OrderedJson bytes(const QByteArray& data);

    // Throws EJsonError on malformed text.
    static OrderedJson parse(const QByteArray& text);
    static OrderedJson parse(const QString& text) { return parse(text.toUtf8()); }
    // Compact: no blanks between tokens.
    QByteArray toJson() const;

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }

    bool toBool(bool defaultValue = false) const;
    // A string's text, or a number's digits as given; empty for other types.
    QString toString() const;
    double toDouble(double defaultValue = 0) const;
    qint64 toInt64(qint64 defaultValue = 0) const;

    // Object members. `set` keeps an existing key in its place.
    OrderedJson& set(const QString& key, const OrderedJson& value);
    bool contains(const QString& key) const;
    // Null when absent or not an object.
    const OrderedJson& operator[](const QString& key) const;
    QStringList keys() const;
    // A copy whose object keys (at every depth) are lower-cased with QString::toLower.
    OrderedJson withLowerCaseKeys() const;

    // Array elements (size() also counts an object's members).
    OrderedJson& append(const OrderedJson& value);
    int size() const;
    // Null when out of range or not an array.
    const OrderedJson& at(int index) const;
    const OrderedJson& first() const { return at(0); }

    // Same type and same text (numbers by their digits, objects in order).
    bool operator==(const OrderedJson& other) const;

private:
    static const OrderedJson& nullValue();
    void write(QByteArray& out) const;

    Type m_type = Type::Null;
    bool m_bool = false;
    QString m_text; // string value or number digits
    QList<OrderedJson> m_items;
    QStringList m_keys; // parallel to m_items for objects
};

} // namespace erp::net
