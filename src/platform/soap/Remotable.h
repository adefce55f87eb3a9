#pragma once
// Remotable classes and the value mapping between C++ types and XML Schema types. A remotable class
// describes its elements once (name, flags, field, setter, stored test) in a ClassInfo; the serializer
// reads that description in declaration order.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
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
    // Namespace of the items of the array about to be written, as registered for an operation's array
    // parameter; the first array or object written takes it out. Empty: the array type's namespace.
    QString itemNs;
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
    const ClassInfo* base = nullptr;   // a derived class: the base's elements come first, in its namespace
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

// An XML document held by shared reference: whoever holds the last reference frees it.
class ERP_SHARED_TYPE TXMLDocument {
public:
    // Throws ESoapError when `xml` is not a well-formed document.
    explicit TXMLDocument(const QByteArray& xml);
    ~TXMLDocument();
    const SoapNode& DocumentElement() const { return *m_root; }
    QByteArray XML() const;

private:
    std::unique_ptr<SoapNode> m_root;
};
using IXMLDocument = std::shared_ptr<TXMLDocument>;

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
qint64 parseShort(const SoapNode& n);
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
ERP_SOAP_SCALAR(qint16, "short", QString::number(v), qint16(parseShort(n)))
ERP_SOAP_SCALAR(quint8, "unsignedByte", QString::number(v), quint8(parseInteger(n, "unsignedByte")))
ERP_SOAP_SCALAR(double, "double", QString::number(v, 'g', 17), parseDouble(n))
ERP_SOAP_SCALAR(bool, "boolean", boolText(v),
                nodeText(n).trimmed() == QLatin1String("true") || nodeText(n).trimmed() == QLatin1String("1"))
ERP_SOAP_SCALAR(StreamBody, "base64Binary", QString::fromLatin1(v.bytes.toBase64()),
                StreamBody{QByteArray::fromBase64(nodeText(n).toLatin1())})
#undef ERP_SOAP_SCALAR

// An untyped element (xsd:anyType): a simple value written with its XML Schema type, so that the
// reader knows it; read back by that type (int, long, boolean, double, dateTime), else as text.
void writeVariant(WriteContext& c, const QString& ns, const QString& name, const QVariant& v);
QVariant readVariant(const SoapNode& n);
template <> struct XsType<QVariant> {
    static void write(WriteContext& c, const QString& ns, const QString& name, const QVariant& v,
                      const QString&) {
        writeVariant(c, ns, name, v);
    }
    static void read(const SoapNode& n, ReadContext&, QVariant& v) { v = readVariant(n); }
};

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

// A document element: the document's root inside the element, or in its place for a reference to a
// global element (flag ref); no document is a nil element.
void writeDocument(WriteContext& c, const QString& ns, const QString& name, const IXMLDocument& v,
                   bool inPlace);
IXMLDocument readDocument(const SoapNode& n, bool inPlace);
template <> struct XsType<IXMLDocument> {
    static void write(WriteContext& c, const QString& ns, const QString& name, const IXMLDocument& v,
                      const QString&) {
        writeDocument(c, ns, name, v, false);
    }
    static void read(const SoapNode& n, ReadContext&, IXMLDocument& v) { v = readDocument(n, false); }
};

// XML name of an item type, for SOAP-encoded array types and default item element names.
template <typename T> XmlName xsItemType() {
    if constexpr (std::is_same_v<T, QString>)
        return {kXsdNs, QStringLiteral("string")};
    else if constexpr (std::is_same_v<T, int>)
        return {kXsdNs, QStringLiteral("int")};
    else if constexpr (std::is_same_v<T, qint64>)
        return {kXsdNs, QStringLiteral("long")};
    else if constexpr (std::is_same_v<T, qint16>)
        return {kXsdNs, QStringLiteral("short")};
    else if constexpr (std::is_same_v<T, quint8>)
        return {kXsdNs, QStringLiteral("unsignedByte")};
    else if constexpr (std::is_same_v<T, QVariant>)
        return {kXsdNs, QStringLiteral("anyType")};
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

// Arrays: QList shares its items by reference count, as the run time's dynamic arrays do. `A` is the
// registered array type: a QList itself, or a named array (TArray) where two arrays hold one item type.
template <typename A, typename T> struct XsArray {
    static void write(WriteContext& c, const QString& ns, const QString& name, const QList<T>& v,
                      const QString& itemName) {
        const TypeInfo& t = RemTypeRegistry().require(typeid(A), typeid(A).name());
        const QString paramItemNs = std::exchange(c.itemNs, QString());
        const XmlName item = xsItemType<T>();
        startArray(c, ns, name, t, item, v.size());
        // Document style puts the items in their own type's namespace (the array's, or the one registered
        // for the parameter); rpc leaves them unqualified.
        const QString itemNs = !c.document ? QString() : !paramItemNs.isEmpty() ? paramItemNs : t.ns;
        const QString element = !itemName.isEmpty() ? itemName
                                : c.document        ? item.local
                                                    : QStringLiteral("item");
        for (const T& value : v)
            XsType<T>::write(c, itemNs, element, value, {});
        c.out.end();
    }
    // An unbounded element: one element per item, no wrapper.
    static void writeInline(WriteContext& c, const QString& ns, const QString& element, const QList<T>& v) {
        RemTypeRegistry().require(typeid(A), typeid(A).name());
        for (const T& value : v)
            XsType<T>::write(c, ns, element, value, {});
    }
    static void read(const SoapNode& n, ReadContext& rc, QList<T>& v) {
        RemTypeRegistry().require(typeid(A), typeid(A).name());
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
    static void readItem(const SoapNode& n, ReadContext& rc, QList<T>& v) {
        RemTypeRegistry().require(typeid(A), typeid(A).name());
        T value{};
        XsType<T>::read(n, rc, value);
        v.append(value);
    }
};

template <typename T> struct XsType<QList<T>> : XsArray<QList<T>, T> {};

// A named array type: a list that the type registry tells apart from other lists of the same items.
struct TArrayBase {};
template <typename T> class TArray : public QList<T>, public TArrayBase {
public:
    using Item = T;
    using QList<T>::QList;
    TArray() = default;
    TArray(const QList<T>& items) : QList<T>(items) {} // NOLINT: lists convert as they share
};
template <typename A> struct XsType<A, std::enable_if_t<std::is_base_of_v<TArrayBase, A>>> {
    using Item = typename A::Item;
    using Base = XsArray<A, Item>;
    static void write(WriteContext& c, const QString& ns, const QString& name, const A& v,
                      const QString& itemName) {
        Base::write(c, ns, name, v, itemName);
    }
    static void writeInline(WriteContext& c, const QString& ns, const QString& element, const A& v) {
        Base::writeInline(c, ns, element, v);
    }
    static void read(const SoapNode& n, ReadContext& rc, A& v) {
        QList<Item> items;
        Base::read(n, rc, items);
        v = A(items);
    }
    static void readItem(const SoapNode& n, ReadContext& rc, A& v) { Base::readItem(n, rc, v); }
};

template <typename T> struct IsXsArray : std::is_base_of<TArrayBase, T> {};
template <typename T> struct IsXsArray<QList<T>> : std::true_type {};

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
    // A derived class: the elements of `Base` are written before its own.
    template <typename Base> ClassBuilder& derivesFrom() {
        m_info.base = &Base::classInfo();
        return *this;
    }
    template <typename T, typename S>
    ClassBuilder& prop(const QString& name, T C::*field, void (C::*setter)(S), bool (C::*stored)() const,
                       int flags) {
        PropInfo p;
        p.name = name;
        p.flags = flags;
        if (stored) p.stored = [stored](const TRemotable& o) { return (static_cast<const C&>(o).*stored)(); };
        const QString elementName = name;
        if constexpr (IsXsArray<T>::value) {
            if (flags & pfUnbounded) {
                p.write = [field, elementName](const TRemotable& o, WriteContext& c, const QString& ns,
                                               const QString& itemName) {
                    XsType<T>::writeInline(c, ns, itemName.isEmpty() ? elementName : itemName,
                                           static_cast<const C&>(o).*field);
                };
                // Each repeated element is one more item.
                p.read = [field, setter](TRemotable& o, const SoapNode& n, ReadContext& rc) {
                    T items = static_cast<C&>(o).*field;
                    XsType<T>::readItem(n, rc, items);
                    (static_cast<C&>(o).*setter)(items);
                };
                m_info.props.push_back(std::move(p));
                return *this;
            }
        }
        if constexpr (std::is_same_v<T, IXMLDocument>) {
            const bool inPlace = flags & pfRef;
            p.write = [field, elementName, inPlace](const TRemotable& o, WriteContext& c, const QString& ns,
                                                    const QString&) {
                writeDocument(c, ns, elementName, static_cast<const C&>(o).*field, inPlace);
            };
            p.read = [setter, inPlace](TRemotable& o, const SoapNode& n, ReadContext&) {
                (static_cast<C&>(o).*setter)(readDocument(n, inPlace));
            };
            m_info.props.push_back(std::move(p));
            return *this;
        }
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
