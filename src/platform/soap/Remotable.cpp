/*
 * Turns remotable objects and plain values into SOAP XML and back, following the element
 * descriptions in ClassInfo and the XML names in the type registry. Writing goes from writeObject
 * through writeProps to each element's write function, which comes back here for nested objects.
 * Reading goes from readObject, which matches child elements by name, to each element's read
 * function. The write context carries the style and a pending item namespace; the read context
 * carries the id index and the nesting depth. Classes must be registered before either direction
 * runs, since the lookups throw otherwise.
 */
#include "platform/soap/Remotable.h"

namespace erp::soap {

TRemotable::~TRemotable() = default;

TXMLDocument::TXMLDocument(const QByteArray& xml) : m_root(parseXml(xml)) {}

TXMLDocument::~TXMLDocument() = default;

QByteArray TXMLDocument::XML() const {
    return m_root->toXml().toUtf8();
}

// With inPlace the root element stands for the whole element, so ns and name are used only for the
// nil form. readDocument must be called with the same inPlace value, or it takes the wrong node as
// root.
void writeDocument(WriteContext& c, const QString& ns, const QString& name, const IXMLDocument& v,
                   bool inPlace) {
    if (!v) {
        writeNil(c, ns, name);
        return;
    }
    if (inPlace) {
        writeSoapNode(v->DocumentElement(), c.out);
        return;
    }
    c.out.start(ns, name);
    writeSoapNode(v->DocumentElement(), c.out);
    c.out.end();
}

// The node is written out and parsed again, so the document owns its tree and can outlive the
// answer it came from. Without inPlace only the first child element is taken; a nil or childless
// element gives a null document.
IXMLDocument readDocument(const SoapNode& n, bool inPlace) {
    if (n.nil) return {};
    if (inPlace) return std::make_shared<TXMLDocument>(n.toXml().toUtf8());
    if (n.children.empty()) return {};
    return std::make_shared<TXMLDocument>(n.children.front()->toXml().toUtf8());
}

// Ten fixed decimals guarantee a decimal point, so stripping zeros stops there and never eats into
// the integer part: 100 becomes "100.0000000000", then "100.", then "100", and 12.5 ends as
// "12.5". Anything that rounds to zero at ten decimals becomes "0".
void TXSDecimal::SetAsDouble(double v) {
    QString text = QString::number(v, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    m_xs = text;
}

QString TXSDateTime::NativeToXS() const {
    return m_value.toString(Qt::ISODateWithMs);
}

// The held value changes only after a successful parse; on failure the exception leaves the old
// one in place.
void TXSDateTime::XSToNative(const QString& xs) {
    QDateTime dt = QDateTime::fromString(xs.trimmed(), Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(xs.trimmed(), Qt::ISODate);
    if (!dt.isValid()) throw ESoapError(QStringLiteral("Data/hora inválida: \"%1\".").arg(xs));
    m_value = dt;
}

const SoapNode& ReadContext::resolve(const SoapNode& node) const {
    const QString href = node.attribute(QString(), QStringLiteral("href"));
    // Only local references are followed; a node without href, or whose href does not start with
    // "#", is its own value. The "#" is cut off because ids is keyed by the bare id.
    if (!href.startsWith(QLatin1Char('#'))) return node;
    const auto it = ids.find(href.mid(1));
    if (it == ids.end())
        throw ESoapError(QStringLiteral("Resposta SOAP inválida: referência \"%1\" sem destino.").arg(href));
    // A referenced node that refers on is not followed: that could loop.
    return *it->second;
}

QString boolText(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// The element stays open: the caller adds text or children and must call end. typeNs and typeName
// matter only in rpc style.
void startValue(WriteContext& c, const QString& ns, const QString& name, const QString& typeNs,
                const QString& typeName) {
    c.out.start(ns, name);
    if (!c.document) c.out.attribute(kXsiNs, QStringLiteral("type"), c.out.qualify(typeNs, typeName));
}

void writeNil(WriteContext& c, const QString& ns, const QString& name) {
    c.out.start(ns, name);
    c.out.attribute(kXsiNs, QStringLiteral("nil"), QStringLiteral("true"));
    c.out.end();
}

QString nodeText(const SoapNode& n) {
    return n.text;
}

// Surrounding blanks are accepted, but empty text or a fraction such as "1.0" throws; `what` only
// names the type in the message.
qint64 parseInteger(const SoapNode& n, const char* what) {
    bool ok = false;
    const qint64 v = n.text.trimmed().toLongLong(&ok);
    if (!ok)
        throw ESoapError(
            QStringLiteral("Valor \"%1\" inválido para %2.").arg(n.text, QString::fromLatin1(what)));
    return v;
}

void writeVariant(WriteContext& c, const QString& ns, const QString& name, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        writeNil(c, ns, name);
        return;
    }
    // Types without a case below go out as their text, marked as string.
    QString type = QStringLiteral("string");
    QString text = v.toString();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UChar:
        type = QStringLiteral("int");
        break;
    case QMetaType::LongLong:
        type = QStringLiteral("long");
        break;
    case QMetaType::Bool:
        type = QStringLiteral("boolean");
        text = boolText(v.toBool());
        break;
    case QMetaType::Double:
        type = QStringLiteral("double");
        // Seventeen significant digits let a double survive the round trip exactly; 0.1 is written
        // as 0.10000000000000001.
        text = QString::number(v.toDouble(), 'g', 17);
        break;
    case QMetaType::QDateTime:
        type = QStringLiteral("dateTime");
        text = v.toDateTime().toString(Qt::ISODateWithMs);
        break;
    default:
        break;
    }
    c.out.start(ns, name);
    c.out.attribute(kXsiNs, QStringLiteral("type"), c.out.qualify(kXsdNs, type));
    c.out.text(text);
    c.out.end();
}

QVariant readVariant(const SoapNode& n) {
    if (n.nil) return {};
    // The local name counts only within the XML Schema namespace, so a foreign type that happens
    // to be called "int" is kept as text.
    if (n.xsiType.ns == kXsdNs) {
        const QString& t = n.xsiType.local;
        if (t == QLatin1String("int") || t == QLatin1String("short") || t == QLatin1String("unsignedByte"))
            return int(parseInteger(n, "int"));
        if (t == QLatin1String("long")) return parseInteger(n, "long");
        if (t == QLatin1String("boolean"))
            return n.text.trimmed() == QLatin1String("true") || n.text.trimmed() == QLatin1String("1");
        if (t == QLatin1String("double")) return parseDouble(n);
        if (t == QLatin1String("dateTime")) {
            TXSDateTime dt;
            dt.XSToNative(n.text);
            return dt.AsDateTime();
        }
    }
    return n.text;
}

qint64 parseShort(const SoapNode& n) {
    const qint64 v = parseInteger(n, "short");
    // The check comes before the caller's cast to qint16, where 40000 would otherwise turn
    // silently into -25536.
    if (v < -32768 || v > 32767)
        throw ESoapError(QStringLiteral("Valor \"%1\" inválido para short.").arg(n.text));
    return v;
}

double parseDouble(const SoapNode& n) {
    bool ok = false;
    const double v = n.text.trimmed().toDouble(&ok);
    if (!ok) throw ESoapError(QStringLiteral("Valor \"%1\" inválido para double.").arg(n.text));
    return v;
}

namespace {

// The elements of `declaring` and of its bases, base first, each in the namespace of the class that
// declares it.
void writeProps(WriteContext& c, const TRemotable& object, const ClassInfo& declaring) {
    if (declaring.base) writeProps(c, object, declaring.base->declaring());
    // Looked up at each level of the recursion, so inherited elements keep the namespace of the
    // base class that declares them.
    const TypeInfo& holder = RemTypeRegistry().require(declaring.type, declaring.type.name());
    for (const PropInfo& p : declaring.props) {
        // An optional element without a stored test is still written, and a stored test on an
        // element not flagged optional is ignored.
        if ((p.flags & pfOptional) && p.stored && !p.stored(object)) continue;
        const QString elementNs = c.document && !(p.flags & pfUnqualified) ? holder.ns : QString();
        p.write(object, c, elementNs, RemTypeRegistry().arrayItemName(declaring.type, p.name));
    }
}

// The element that reads `child`, searched from the most derived class to its bases.
const PropInfo* propFor(const ClassInfo& declaring, const QString& local, std::type_index& holder) {
    // Own elements are tried before those of the base, so a redeclared name hides the inherited
    // one. Only local names are compared, not namespaces.
    for (const PropInfo& p : declaring.props) {
        if (p.name == local) {
            holder = declaring.type;
            return &p;
        }
        // An unbounded array has no wrapper and may be written under its item name, so that name
        // must lead back to the same element.
        if ((p.flags & pfUnbounded) && RemTypeRegistry().arrayItemName(declaring.type, p.name) == local) {
            holder = declaring.type;
            return &p;
        }
    }
    return declaring.base ? propFor(declaring.base->declaring(), local, holder) : nullptr;
}

} // namespace

// `object` must not be null; the pointer mapping writes nil before it gets here. The elements come
// from the object's own class description, so a derived object held by a base pointer writes its
// derived elements too.
void writeObject(WriteContext& c, const QString& ns, const QString& name, const TRemotable* object,
                 const TypeInfo& type) {
    c.itemNs.clear(); // a parameter's item namespace is for its own array only
    startValue(c, ns, name, type.ns, type.xmlName);
    writeProps(c, *object, object->remotableClass().declaring());
    c.out.end();
}

QByteArray ObjectToXml(const TRemotable& object, const QString& ns, const QString& element, bool document) {
    const std::type_index type = object.remotableClass().type;
    const TypeInfo& info = RemTypeRegistry().require(type, type.name());
    QByteArray bytes;
    XmlOut out(&bytes);
    WriteContext c{out, document, {}};
    writeObject(c, ns, element, &object, info);
    // Finishing the writer comes before the bytes are returned, while `out` still refers to them.
    out.finish();
    return bytes;
}

ReadContext::Level::Level(ReadContext& rc) : m_rc(rc) {
    if (++m_rc.depth > kMaxDepth) {
        // A constructor that throws gets no destructor call, so the count is taken back by hand.
        // Depth 64 is still allowed and the 65th level throws. Arrays count as levels too, so a
        // list of objects uses two.
        --m_rc.depth;
        throw ESoapError(QStringLiteral("Resposta SOAP inválida: referências encadeadas acima de %1 níveis.")
                             .arg(kMaxDepth));
    }
}

void readObject(const SoapNode& n, ReadContext& rc, TRemotable& object) {
    ReadContext::Level level(rc);
    const ClassInfo& declaring = object.remotableClass().declaring();
    RemTypeRegistry().require(declaring.type, declaring.type.name());
    for (const auto& child : n.children) {
        std::type_index holder = declaring.type;
        // Unknown children are skipped, so an answer may carry extra elements. A repeated element
        // calls read once per occurrence, which is how unbounded arrays grow.
        if (const PropInfo* p = propFor(declaring, child->name.local, holder))
            p->read(object, rc.resolve(*child), rc);
    }
}

void startArray(WriteContext& c, const QString& ns, const QString& name, const TypeInfo& arrayType,
                const XmlName& itemType, qsizetype count) {
    c.out.start(ns, name);
    if (c.document) return;
    c.out.attribute(kXsiNs, QStringLiteral("type"), c.out.qualify(kSoapEncNs, QStringLiteral("Array")));
    // The item count is part of the type text: three ints give the qualified name of int followed
    // by "[3]". The element stays open for the caller's items.
    c.out.attribute(kSoapEncNs, QStringLiteral("arrayType"),
                    c.out.qualify(itemType.ns, itemType.local) + QStringLiteral("[%1]").arg(count));
    Q_UNUSED(arrayType);
}

// Both the array and each item may be references. The pointers lead into the parsed answer and own
// nothing, so they are valid only while that tree lives.
std::vector<const SoapNode*> arrayItems(const SoapNode& n, ReadContext& rc) {
    const SoapNode& node = rc.resolve(n);
    std::vector<const SoapNode*> items;
    items.reserve(node.children.size());
    for (const auto& child : node.children)
        items.push_back(&rc.resolve(*child));
    return items;
}

} // namespace erp::soap
