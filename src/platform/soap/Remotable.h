#pragma once
// Remotable classes and the value mapping between C++ types and XML Schema types. A remotable class
// describes its elements once (name, flags, field, setter, stored test) in a ClassInfo; the serializer
// reads that description in declaration order.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/soap/Registry.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/SoapXml.h"

namespace erp::soap {

class TRemotable;

// How the request is written: document/literal (elements qualified, nil written as xsi:nil) or
// rpc/encoded (unqualified elements carrying xsi:type, SOAP-encoded arrays).
struct WriteContext {
    XmlOut& out;
    bool document = true;
};

struct ReadContext {
    // rpc answers may carry values out of line ("href" to an "id"); indexed once per answer.
    std::map<QString, const SoapNode*> ids;
    const SoapNode& resolve(const SoapNode& node) const;

    // References may loop back to an object being read: nesting is counted and bounded.
    int depth = 0;
    static constexpr int kMaxDepth = 64;
    struct Level {
        explicit Level(ReadContext& rc);
        ~Level() { --m_rc.depth; }
        ReadContext& m_rc;
    };
};

struct PropInfo {
    QString name;
    int flags = 0;
    std::function<bool(const TRemotable&)> stored; // empty: always written
    // Writes the element `name` in namespace `ns` ("" unqualified).
    std::function<void(const TRemotable&, WriteContext&, const QString& ns, const QString& itemName)> write;
    std::function<void(TRemotable&, const SoapNode&, ReadContext&)> read;
};

struct ClassInfo {
    const ClassInfo* parent = nullptr; // an element class: the elements are its holder's
    std::vector<PropInfo> props;
    std::function<TRemotable*()> create;
    std::type_index type = typeid(void);
    // The class that declares the elements, and with it their namespace.
    const ClassInfo& declaring() const { return parent ? parent->declaring() : *this; }
};

// Base of every remotable class. Holders free what they own in their own destructors.
class ERP_SHARED_TYPE TRemotable {
public:
    virtual ~TRemotable();
    virtual const ClassInfo& remotableClass() const = 0;
};

// Value objects of decimal and dateTime elements, owned by the element that holds them.
class ERP_SHARED_TYPE TXSDecimal {
public:
    TXSDecimal() = default;
    virtual ~TXSDecimal() = default;
    explicit TXSDecimal(const QString& xs) : m_xs(xs) {}
    QString NativeToXS() const { return m_xs.isEmpty() ? QStringLiteral("0") : m_xs; }
    void XSToNative(const QString& xs) { m_xs = xs.trimmed(); }
    double AsDouble() const { return NativeToXS().toDouble(); }
    void SetAsDouble(double v);

private:
    QString m_xs;
};

class ERP_SHARED_TYPE TXSDateTime {
public:
    TXSDateTime() = default;
    virtual ~TXSDateTime() = default;
    explicit TXSDateTime(const QDateTime& dt) : m_value(dt) {}
    QString NativeToXS() const;
    void XSToNative(const QString& xs);
    QDateTime AsDateTime() const { return m_value; }
    void SetAsDateTime(const QDateTime& dt) { m_value = dt; }

private:
    QDateTime m_value;
};

// A byte sequence written as base64 text (the message namespace's StreamBody).
struct StreamBody {
    QByteArray bytes;
};

// ---- value mapping ----

template <typename T, typename = void> struct XsType; // left undefined: an unmapped type does not compile

QString boolText(bool v);

// Writes the start of an element, with xsi:type in rpc style.
void startValue(WriteContext& c, const QString& ns, const QString& name, const QString& typeNs,
                const QString& typeName);
void writeNil(WriteContext& c, const QString& ns, const QString& name);
QString nodeText(const SoapNode& n);
qint64 parseInteger(const SoapNode& n, const char* what);
double parseDouble(const SoapNode& n);

#define ERP_SOAP_SCALAR(T, XSNAME, TOTEXT, FROMNODE)                                                         \
    template <> struct XsType<T> {                                                                           \
        static void write(WriteContext& c, const QString& ns, const QString& name, const T& v,               \
                          const QString&) {                                                                  \
            startValue(c, ns, name, kXsdNs, QStringLiteral(XSNAME));                                         \
            c.out.text(TOTEXT);                                                                              \
            c.out.end();                                                                                     \
        }                                                                                                    \
        static void read(const SoapNode& n, ReadContext&, T& v) { v = FROMNODE; }                            \
    };

ERP_SOAP_SCALAR(QString, "string", v, nodeText(n))
ERP_SOAP_SCALAR(int, "int", QString::number(v), int(parseInteger(n, "int")))
ERP_SOAP_SCALAR(qint64, "long", QString::number(v), parseInteger(n, "long"))
ERP_SOAP_SCALAR(quint8, "unsignedByte", QString::number(v), quint8(parseInteger(n, "unsignedByte")))
ERP_SOAP_SCALAR(double, "double", QString::number(v, 'g', 17), parseDouble(n))
ERP_SOAP_SCALAR(bool, "boolean", boolText(v),
                nodeText(n).trimmed() == QLatin1String("true") || nodeText(n).trimmed() == QLatin1String("1"))
ERP_SOAP_SCALAR(StreamBody, "base64Binary", QString::fromLatin1(v.bytes.toBase64()),
                StreamBody{QByteArray::fromBase64(nodeText(n).toLatin1())})
#undef ERP_SOAP_SCALAR

// Enumerations travel as their values' names, as registered.
template <typename E> struct XsType<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void write(WriteContext& c, const QString& ns, const QString& name, const E& v, const QString&) {
        const TypeInfo& t = RemTypeRegistry().require(typeid(E), typeid(E).name());
        startValue(c, ns, name, t.ns, t.xmlName);
        c.out.text(t.enumNames.value(int(v)));
        c.out.end();
    }
    static void read(const SoapNode& n, ReadContext&, E& v) {
        const TypeInfo& t = RemTypeRegistry().require(typeid(E), typeid(E).name());
        const int index = int(t.enumNames.indexOf(nodeText(n).trimmed()));
        if (index < 0)
            throw ESoapError(QStringLiteral("Valor \"%1\" inválido para %2.").arg(nodeText(n), t.xmlName));
        v = E(index);
    }
};

void writeObject(WriteContext& c, const QString& ns, const QString& name, const TRemotable* object,
                 const TypeInfo& type);
void readObject(const SoapNode& n, ReadContext& rc, TRemotable& object);
// One object as a standalone element, as the serializer writes it inside a request.
ERP_SHARED_TYPE QByteArray ObjectToXml(const TRemotable& object, const QString& ns, const QString& element,
                                       bool document = true);

// Objects: pointers to remotable classes (and to the two value classes).
template <typename T> struct XsType<T*, std::enable_if_t<std::is_base_of_v<TRemotable, T>>> {
    static void write(WriteContext& c, const QString& ns, const QString& name, T* const& v, const QString&) {
        const TypeInfo& t = RemTypeRegistry().require(typeid(T), typeid(T).name());
        if (!v) {
            writeNil(c, ns, name);
            return;
        }
        writeObject(c, ns, name, v, t);
    }
    static void read(const SoapNode& n, ReadContext& rc, T*& v) {
        const TypeInfo& t = RemTypeRegistry().require(typeid(T), typeid(T).name());
        const SoapNode& node = rc.resolve(n);
        if (node.nil) {
            v = nullptr;
            return;
        }
        std::unique_ptr<TRemotable> made(t.classInfo->create());
        readObject(node, rc, *made);
        v = static_cast<T*>(made.release());
    }
};

template <typename V> struct XsValueObject {
    static void write(WriteContext& c, const QString& ns, const QString& name, V* const& v, const char* xs) {
        if (!v) {
            writeNil(c, ns, name);
            return;
        }
        startValue(c, ns, name, kXsdNs, QString::fromLatin1(xs));
        c.out.text(v->NativeToXS());
        c.out.end();
    }
    static void read(const SoapNode& n, ReadContext& rc, V*& v) {
        const SoapNode& node = rc.resolve(n);
        if (node.nil) {
            v = nullptr;
            return;
        }
        v = new V;
        v->XSToNative(nodeText(node));
    }
};
template <> struct XsType<TXSDecimal*> {
    static void write(WriteContext& c, const QString& ns, const QString& name, TXSDecimal* const& v,
                      const QString&) {
        XsValueObject<TXSDecimal>::write(c, ns, name, v, "decimal");
    }
    static void read(const SoapNode& n, ReadContext& rc, TXSDecimal*& v) {
        XsValueObject<TXSDecimal>::read(n, rc, v);
    }
};
template <> struct XsType<TXSDateTime*> {
    static void write(WriteContext& c, const QString& ns, const QString& name, TXSDateTime* const& v,
                      const QString&) {
        XsValueObject<TXSDateTime>::write(c, ns, name, v, "dateTime");
    }
    static void read(const SoapNode& n, ReadContext& rc, TXSDateTime*& v) {
        XsValueObject<TXSDateTime>::read(n, rc, v);
    }
};

// XML name of an item type, for SOAP-encoded array types and default item element names.
template <typename T> XmlName xsItemType() {
    if constexpr (std::is_same_v<T, QString>)
        return {kXsdNs, QStringLiteral("string")};
    else if constexpr (std::is_same_v<T, int>)
        return {kXsdNs, QStringLiteral("int")};
    else if constexpr (std::is_same_v<T, qint64>)
        return {kXsdNs, QStringLiteral("long")};
    else if constexpr (std::is_same_v<T, double>)
        return {kXsdNs, QStringLiteral("double")};
    else if constexpr (std::is_same_v<T, bool>)
        return {kXsdNs, QStringLiteral("boolean")};
    else if constexpr (std::is_pointer_v<T>) {
        const TypeInfo& t = RemTypeRegistry().require(typeid(std::remove_pointer_t<T>),
                                                      typeid(std::remove_pointer_t<T>).name());
        return {t.ns, t.xmlName};
    } else {
        const TypeInfo& t = RemTypeRegistry().require(typeid(T), typeid(T).name());
        return {t.ns, t.xmlName};
    }
}

void startArray(WriteContext& c, const QString& ns, const QString& name, const TypeInfo& arrayType,
                const XmlName& itemType, qsizetype count);
std::vector<const SoapNode*> arrayItems(const SoapNode& n, ReadContext& rc);

// Arrays: QList shares its items by reference count, as the run time's dynamic arrays do.
template <typename T> struct XsType<QList<T>> {
    static void write(WriteContext& c, const QString& ns, const QString& name, const QList<T>& v,
                      const QString& itemName) {
        const TypeInfo& t = RemTypeRegistry().require(typeid(QList<T>), typeid(QList<T>).name());
        const XmlName item = xsItemType<T>();
        startArray(c, ns, name, t, item, v.size());
        // Document style qualifies the items like their array; rpc leaves them unqualified.
        const QString itemNs = c.document ? ns : QString();
        const QString element = !itemName.isEmpty() ? itemName
                                : c.document        ? item.local
                                                    : QStringLiteral("item");
        for (const T& value : v)
            XsType<T>::write(c, itemNs, element, value, {});
        c.out.end();
    }
    static void read(const SoapNode& n, ReadContext& rc, QList<T>& v) {
        RemTypeRegistry().require(typeid(QList<T>), typeid(QList<T>).name());
        ReadContext::Level level(rc);
        QList<T> result;
        try {
            for (const SoapNode* item : arrayItems(n, rc)) {
                T value{};
                XsType<T>::read(*item, rc, value);
                result.append(value);
            }
        } catch (...) {
            if constexpr (std::is_pointer_v<T>) qDeleteAll(result);
            throw;
        }
        v = result;
    }
};

// Describes a class's elements in declaration order:
//   ClassBuilder<P>(info).prop("CIOT", &P::FCIOT, &P::SetCIOT, &P::IsCIOTStored, pfOptional | pfNillable)
template <typename C> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : m_info(info) {
        m_info.type = typeid(C);
        m_info.create = [] { return static_cast<TRemotable*>(new C); };
    }
    // An element class: no elements of its own.
    template <typename Holder> ClassBuilder& elementOf() {
        m_info.parent = &Holder::classInfo();
        return *this;
    }
    // `field` is read; `setter` stores a value read from XML; `stored` (may be null) decides optional
    // elements.
    template <typename T, typename S>
    ClassBuilder& prop(const QString& name, T C::*field, void (C::*setter)(S), bool (C::*stored)() const,
                       int flags) {
        PropInfo p;
        p.name = name;
        p.flags = flags;
        if (stored) p.stored = [stored](const TRemotable& o) { return (static_cast<const C&>(o).*stored)(); };
        const QString elementName = name;
        p.write = [field, elementName](const TRemotable& o, WriteContext& c, const QString& ns,
                                       const QString& itemName) {
            XsType<T>::write(c, ns, elementName, static_cast<const C&>(o).*field, itemName);
        };
        p.read = [setter](TRemotable& o, const SoapNode& n, ReadContext& rc) {
            T value{};
            XsType<T>::read(n, rc, value);
            (static_cast<C&>(o).*setter)(value);
        };
        m_info.props.push_back(std::move(p));
        return *this;
    }

private:
    ClassInfo& m_info;
};

// static const ClassInfo info = describeClass<P>([](ClassBuilder<P>& b) { b.prop(...); });
template <typename C, typename F> ClassInfo describeClass(F fill) {
    ClassInfo info;
    ClassBuilder<C> builder(info);
    fill(builder);
    return info;
}

} // namespace erp::soap
