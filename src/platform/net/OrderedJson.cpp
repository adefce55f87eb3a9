#include "platform/net/OrderedJson.h"

#include <charconv>
#include <cmath>

namespace erp::net {

namespace {

// Walks the JSON number grammar from left to right and accepts only when the whole text is used
// up. "-0.5e+3" passes; "1.", ".5" and "+1" do not.
bool isJsonNumber(const QByteArray& s) {
    int i = 0;
    const int n = s.size();
    auto digit = [&](int k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
    if (i < n && s[i] == '-') ++i;
    if (!digit(i)) return false;
    // A leading zero stands alone: for "00123" the index stops at 1 of 5 and the final check
    // refuses it.
    if (s[i] == '0')
        ++i;
    else
        while (digit(i))
            ++i;
    if (i < n && s[i] == '.') {
        ++i;
        if (!digit(i)) return false;
        while (digit(i))
            ++i;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digit(i)) return false;
        while (digit(i))
            ++i;
    }
    return i == n;
}

void writeString(QByteArray& out, const QString& text) {
    out += '"';
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += "\\u00" + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    out += '"';
}

// One-pass reader: m_i is the offset of the next unread byte, shared by all the methods, and every
// failure leaves by exception, so a Parser serves for one document.
class Parser {
public:
    explicit Parser(const QByteArray& text) : m_s(text) {}

    OrderedJson document() {
        OrderedJson v = value();
        blanks();
        // Blanks may follow the value, but nothing else: "1 2" fails here at offset 2.
        if (m_i != m_s.size()) fail("unexpected text after the value");
        return v;
    }

private:
    // Reports the current m_i, so callers that have already moved on step back first to point at
    // the offending text.
    [[noreturn]] void fail(const char* what) const {
        throw EJsonError(QStringLiteral("Invalid JSON at offset %1: %2").arg(m_i).arg(QLatin1String(what)));
    }
    void blanks() {
        while (m_i < m_s.size() &&
               (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n' || m_s[m_i] == '\r'))
            ++m_i;
    }
    // Blanks are skipped even when the character does not match and false is returned.
    bool take(char c) {
        blanks();
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    void expect(char c, const char* what) {
        if (!take(c)) fail(what);
    }
    bool word(const char* w) {
        const int len = int(qstrlen(w));
        // Near the end of the text mid() returns fewer bytes, so the comparison fails without
        // reading past it. What follows the word is not looked at here: in "truex" the x is
        // refused by whoever reads next.
        if (m_s.mid(m_i, len) != w) return false;
        m_i += len;
        return true;
    }

    OrderedJson value() {
        // Bounds the recursion, so deeply nested input ends in an error and not in an exhausted
        // stack. Level 512 is accepted, level 513 throws. The count goes down only on a normal
        // return, as an exception abandons the whole parse.
        if (++m_depth > 512) fail("nested too deeply");
        blanks();
        if (m_i >= m_s.size()) fail("value expected");
        OrderedJson v;
        const char c = m_s[m_i];
        if (c == '{') {
            ++m_i;
            v = OrderedJson::object();
            // The empty object is settled first, because after this point, and after each comma, a
            // member name is required; that is why a trailing comma is refused.
            if (!take('}')) {
                do {
                    blanks();
                    if (m_i >= m_s.size() || m_s[m_i] != '"') fail("member name expected");
                    const QString key = string();
                    expect(':', "':' expected");
                    // A repeated name overwrites: {"a":1,"b":2,"a":3} is read as a=3, b=2, with a
                    // still first.
                    v.set(key, value());
                } while (take(','));
                expect('}', "'}' expected");
            }
        } else if (c == '[') {
            ++m_i;
            v = OrderedJson::array();
            if (!take(']')) {
                do
                    v.append(value());
                while (take(','));
                expect(']', "']' expected");
            }
        } else if (c == '"') {
            v = OrderedJson(string());
        } else if (word("true")) {
            v = OrderedJson(true);
        } else if (word("false")) {
            v = OrderedJson(false);
        } else if (word("null")) {
            v = OrderedJson();
        } else {
            // Whatever is no other kind of value ends up here. The run of number characters is
            // gathered loosely and then judged by isJsonNumber(), so an unknown character gives an
            // empty run and is refused too.
            const int start = m_i;
            while (m_i < m_s.size() &&
                   (QByteArrayView("+-.eE").contains(m_s[m_i]) || (m_s[m_i] >= '0' && m_s[m_i] <= '9')))
                ++m_i;
            const QByteArray digits = m_s.mid(start, m_i - start);
            if (!isJsonNumber(digits)) {
                // Back to the start of the run, so that the reported offset is where the value
                // begins.
                m_i = start;
                fail("value expected");
            }
            v = OrderedJson::number(QString::fromLatin1(digits));
        }
        --m_depth;
        return v;
    }

    unsigned hex4() {
        if (m_i + 4 > m_s.size()) fail("bad \\u escape");
        bool ok = false;
        const unsigned u = m_s.mid(m_i, 4).toUInt(&ok, 16);
        if (!ok) fail("bad \\u escape");
        m_i += 4;
        return u;
    }

    // Expects m_i on the opening quote and leaves it after the closing one. Bytes are gathered
    // first and decoded together at the end, since a character may span several bytes.
    QString string() {
        ++m_i; // opening quote
        QByteArray out;
        while (true) {
            if (m_i >= m_s.size()) fail("unterminated string");
            const char c = m_s[m_i++];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_i >= m_s.size()) fail("unterminated string");
            switch (m_s[m_i++]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t code = hex4();
                if (code >= 0xD800 && code <= 0xDBFF && m_s.mid(m_i, 2) == "\\u") {
                    const int save = m_i;
                    m_i += 2;
                    const unsigned low = hex4();
                    if (low >= 0xDC00 && low <= 0xDFFF)
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    else
                        m_i = save;
                }
                out += QString::fromUcs4(&code, 1).toUtf8();
                break;
            }
            default:
                --m_i;
                fail("bad escape");
            }
        }
        return QString::fromUtf8(out);
    }

    // A reference, not a copy: the text must outlive the Parser, as the local in
    // OrderedJson::parse does.
    const QByteArray& m_s;
    int m_i = 0;
    int m_depth = 0;
};

} // namespace

OrderedJson::OrderedJson(bool value) : m_type(Type::Bool), m_bool(value) {}
OrderedJson::OrderedJson(int value) : m_type(Type::Number), m_text(QString::number(value)) {}
OrderedJson::OrderedJson(qint64 value) : m_type(Type::Number), m_text(QString::number(value)) {}
OrderedJson::OrderedJson(double value) : m_type(Type::Number) {
    // JSON has no notation for infinity or NaN, and toJson() writes m_text unchecked, so they must
    // be stopped here.
    if (!std::isfinite(value)) throw EJsonError(QStringLiteral("JSON has no number for %1").arg(value));
    char buf[64];
    // to_chars ignores the locale, so the decimal separator is a point, and its shortest form of a
    // double fits easily in 64 characters.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    m_text = QString::fromLatin1(buf, end - buf);
}
OrderedJson::OrderedJson(const QString& value) : m_type(Type::String), m_text(value) {}
// Without this overload a string literal would pick the bool constructor, since pointer to bool is
// a built-in conversion and is preferred to building a QString.
OrderedJson::OrderedJson(const char* value) : OrderedJson(QString::fromUtf8(value)) {}

OrderedJson OrderedJson::object() {
    OrderedJson v;
    v.m_type = Type::Object;
    return v;
}

OrderedJson OrderedJson::array() {
    OrderedJson v;
    v.m_type = Type::Array;
    return v;
}

OrderedJson OrderedJson::number(const QString& digits) {
    if (!isJsonNumber(digits.toLatin1()))
        throw EJsonError(QStringLiteral("'%1' is not a JSON number").arg(digits));
    OrderedJson v;
    v.m_type = Type::Number;
    v.m_text = digits;
    return v;
}

OrderedJson OrderedJson::bytes(const QByteArray& data) {
    OrderedJson v = array();
    // The cast keeps byte 0xFF at 255; a signed char would give -1.
    for (const char c : data)
        v.append(OrderedJson(int(static_cast<unsigned char>(c))));
    return v;
}

OrderedJson OrderedJson::parse(const QByteArray& text) {
    QByteArray s = text;
    // The byte order mark is not JSON and the parser would refuse it. Error offsets therefore
    // count from the byte after it.
    if (s.startsWith("\xEF\xBB\xBF")) s.remove(0, 3);
    return Parser(s).document();
}

QByteArray OrderedJson::toJson() const {
    QByteArray out;
    write(out);
    return out;
}

// Appends to the caller's buffer, so nested values need no temporary strings. Number text goes out
// unquoted and unescaped, which relies on every constructor and number() having stored valid
// digits.
void OrderedJson::write(QByteArray& out) const {
    switch (m_type) {
    case Type::Null:
        out += "null";
        break;
    case Type::Bool:
        out += m_bool ? "true" : "false";
        break;
    case Type::Number:
        out += m_text.toLatin1();
        break;
    case Type::String:
        writeString(out, m_text);
        break;
    case Type::Array:
        out += '[';
        for (int i = 0; i < m_items.size(); ++i) {
            if (i) out += ',';
            m_items[i].write(out);
        }
        out += ']';
        break;
    case Type::Object:
        out += '{';
        for (int i = 0; i < m_items.size(); ++i) {
            if (i) out += ',';
            writeString(out, m_keys[i]);
            out += ':';
            m_items[i].write(out);
        }
        out += '}';
        break;
    }
}

bool OrderedJson::toBool(bool defaultValue) const {
    return m_type == Type::Bool ? m_bool : defaultValue;
}

QString OrderedJson::toString() const {
    return m_type == Type::String || m_type == Type::Number ? m_text : QString();
}

double OrderedJson::toDouble(double defaultValue) const {
    bool ok = false;
    const double d = m_type == Type::Number ? m_text.toDouble(&ok) : 0;
    return ok ? d : defaultValue;
}

qint64 OrderedJson::toInt64(qint64 defaultValue) const {
    bool ok = false;
    // Digits with a fraction or an exponent, such as "10.50" or "1e3", do not convert and yield
    // the default, as do values beyond 64 bits.
    const qint64 n = m_type == Type::Number ? m_text.toLongLong(&ok) : 0;
    return ok ? n : defaultValue;
}

// Searches the keys one by one, so the cost grows with the number of members. A null value is not
// turned into an object: start from object().
OrderedJson& OrderedJson::set(const QString& key, const OrderedJson& value) {
    if (m_type != Type::Object) throw EJsonError(QStringLiteral("Not a JSON object"));
    const int i = m_keys.indexOf(key);
    if (i >= 0) {
        m_items[i] = value;
    } else {
        m_keys.append(key);
        m_items.append(value);
    }
    return *this;
}

bool OrderedJson::contains(const QString& key) const {
    return m_type == Type::Object && m_keys.contains(key);
}

// Returns a reference into this object, or to the shared null, so a chain such as v["a"]["b"]
// works even when "a" is absent. Do not keep it across a change to the object.
const OrderedJson& OrderedJson::operator[](const QString& key) const {
    const int i = m_type == Type::Object ? m_keys.indexOf(key) : -1;
    return i >= 0 ? m_items[i] : nullValue();
}

QStringList OrderedJson::keys() const {
    return m_keys;
}

OrderedJson OrderedJson::withLowerCaseKeys() const {
    OrderedJson v = *this;
    // Children are converted first, in arrays as well as objects; scalars have no items and come
    // back as they are.
    for (int i = 0; i < v.m_items.size(); ++i)
        v.m_items[i] = v.m_items[i].withLowerCaseKeys();
    if (m_type == Type::Object) {
        // Keys equal once lower-cased collapse: the later value, in the first one's place.
        OrderedJson merged = object();
        for (int i = 0; i < v.m_items.size(); ++i)
            merged.set(v.m_keys[i].toLower(), v.m_items[i]);
        return merged;
    }
    return v;
}

OrderedJson& OrderedJson::append(const OrderedJson& value) {
    if (m_type != Type::Array) throw EJsonError(QStringLiteral("Not a JSON array"));
    m_items.append(value);
    return *this;
}

int OrderedJson::size() const {
    return int(m_items.size());
}

const OrderedJson& OrderedJson::at(int index) const {
    // The type check matters because objects fill m_items too: size() counts their members, yet
    // at() gives null for them.
    return m_type == Type::Array && index >= 0 && index < m_items.size() ? m_items[index] : nullValue();
}

// Compares spelling, not numeric value: 1.0 and 1 differ, as do objects with the same members in
// another order.
bool OrderedJson::operator==(const OrderedJson& other) const {
    return m_type == other.m_type && m_bool == other.m_bool && m_text == other.m_text &&
           m_keys == other.m_keys && m_items == other.m_items;
}

const OrderedJson& OrderedJson::nullValue() {
    // A single instance, built on first use, lets lookups return a reference without creating
    // anything in the tree.
    static const OrderedJson null;
    return null;
}

} // namespace erp::net
