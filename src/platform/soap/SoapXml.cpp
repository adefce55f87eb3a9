/*
 * Converts between XML bytes and the SoapNode tree, and writes namespaced XML as a stream. Reading
 * enforces the size, depth and node limits while the tree grows, and resolves xsi:type while the
 * prefixes in scope are still known. Writing keeps a stack of scopes, one per open element, so
 * that a namespace already bound is reused and a new one gets a generated prefix. Calls on XmlOut
 * must nest: start first, then declarations and attributes, then text or children, then end.
 */
#include "platform/soap/SoapXml.h"

#include <QXmlStreamReader>

#include "platform/soap/SoapError.h"

namespace erp::soap {

// Both namespace and local name must match; an absent attribute can't be told from an empty one by
// isEmpty.
QString SoapNode::attribute(const QString& ns, const QString& local) const {
    for (const auto& [n, v] : attributes)
        if (n.local == local && n.ns == ns) return v;
    return {};
}

const SoapNode* SoapNode::child(const QString& local) const {
    for (const auto& c : children)
        if (c->name.local == local) return c.get();
    return nullptr;
}

// Text is written ahead of the children, so the position of text between child elements is not
// kept. Prefixes are chosen anew by XmlOut, which is why namespace declarations are left out of
// the copied attributes.
void writeSoapNode(const SoapNode& node, XmlOut& out) {
    out.start(node.name.ns, node.name.local);
    for (const auto& [n, v] : node.attributes)
        if (n.ns != QLatin1String("http://www.w3.org/2000/xmlns/")) out.attribute(n.ns, n.local, v);
    if (!node.text.isEmpty()) out.text(node.text);
    for (const auto& c : node.children)
        writeSoapNode(*c, out);
    out.end();
}

namespace {

// Searches from the innermost element outwards, so a redeclared prefix hides the outer one. For
// "xsd:string" the colon is at 3, giving prefix "xsd" and local "string". Without a colon the
// empty prefix looks up the default namespace; an undeclared prefix yields an empty namespace, not
// an error.
XmlName resolveQName(const QString& value, const std::vector<std::map<QString, QString>>& scopes) {
    const int colon = value.indexOf(QLatin1Char(':'));
    const QString prefix = colon < 0 ? QString() : value.left(colon);
    const QString local = colon < 0 ? value : value.mid(colon + 1);
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        const auto found = it->find(prefix);
        if (found != it->end()) return {found->second, local};
    }
    return {QString(), local};
}
} // namespace

QString SoapNode::toXml() const {
    QByteArray bytes;
    {
        XmlOut out(&bytes);
        writeSoapNode(*this, out);
        out.finish();
    }
    QString text = QString::fromUtf8(bytes);
    // XmlOut begins with an XML declaration, which has no place in a fragment, so everything
    // through "?>" is dropped.
    if (text.startsWith(QLatin1String("<?xml"))) text = text.mid(text.indexOf(QLatin1String("?>")) + 2);
    return text.trimmed();
}

std::unique_ptr<SoapNode> parseXml(const QByteArray& bytes, const XmlLimits& limits) {
    // Checked before the reader sees a single byte.
    if (bytes.size() > limits.maxBytes)
        throw ESoapError(QStringLiteral("Resposta SOAP muito grande (%1 bytes).").arg(bytes.size()));
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(true);
    std::unique_ptr<SoapNode> root;
    // stack holds the open elements and scopes their prefix bindings; both are pushed and popped
    // together, so their sizes match. The pointers in stack are not owners.
    std::vector<SoapNode*> stack;
    std::vector<std::map<QString, QString>> scopes;
    int nodes = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        // Refusing any DTD means a document can't declare entities that expand inside it.
        case QXmlStreamReader::DTD:
            throw ESoapError(
                QStringLiteral("Resposta SOAP inválida: declarações de tipo de documento não são aceitas."));
        case QXmlStreamReader::EntityReference:
            throw ESoapError(QStringLiteral("Resposta SOAP inválida: entidade não declarada."));
        case QXmlStreamReader::StartElement: {
            // stack.size() is the number of open ancestors: with maxDepth 2, an element inside two
            // others is refused. The node count below covers the whole document instead.
            if (int(stack.size()) >= limits.maxDepth)
                throw ESoapError(QStringLiteral("Resposta SOAP inválida: aninhamento acima de %1 níveis.")
                                     .arg(limits.maxDepth));
            if (++nodes > limits.maxNodes)
                throw ESoapError(QStringLiteral("Resposta SOAP inválida: elementos demais."));
            std::map<QString, QString> scope;
            for (const auto& d : reader.namespaceDeclarations())
                scope[d.prefix().toString()] = d.namespaceUri().toString();
            // Pushed before the attributes are read, because xsi:type may use a prefix declared on
            // its own element.
            scopes.push_back(std::move(scope));
            auto node = std::make_unique<SoapNode>();
            node->name = {reader.namespaceUri().toString(), reader.name().toString()};
            for (const auto& a : reader.attributes()) {
                node->attributes.push_back(
                    {{a.namespaceUri().toString(), a.name().toString()}, a.value().toString()});
                if (a.namespaceUri() == kXsiNs && a.name() == QLatin1String("type"))
                    node->xsiType = resolveQName(a.value().toString(), scopes);
                if (a.namespaceUri() == kXsiNs && a.name() == QLatin1String("nil"))
                    node->nil = a.value() == QLatin1String("true") || a.value() == QLatin1String("1");
            }
            // Moving the unique_ptr leaves the node where it is on the heap, so raw stays valid
            // once the root or parent owns it.
            SoapNode* raw = node.get();
            if (stack.empty()) {
                if (root)
                    throw ESoapError(QStringLiteral("Resposta SOAP inválida: mais de um elemento raiz."));
                root = std::move(node);
            } else {
                stack.back()->children.push_back(std::move(node));
            }
            stack.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            scopes.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Appends, since the reader may deliver an element's text in several pieces, for
            // example around child elements. Whitespace is kept; text outside the root is ignored.
            if (!stack.empty()) stack.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // A malformed document ends the loop early, so the partial tree must be discarded here.
    if (reader.hasError())
        throw ESoapError(QStringLiteral("Resposta SOAP inválida: %1 (linha %2).")
                             .arg(reader.errorString())
                             .arg(reader.lineNumber()));
    if (!root) throw ESoapError(QStringLiteral("Resposta SOAP vazia."));
    return root;
}

// The target is written through its pointer and must outlive this object.
XmlOut::XmlOut(QByteArray* target) : m_writer(target) {
    m_writer.writeStartDocument();
}

XmlOut::~XmlOut() = default;

// Finds the innermost prefix bound to a namespace. If there is none, it returns a null string, or
// with declareHere binds a new prefix on the current element, which works only while that
// element's start tag is still open.
QString XmlOut::prefixFor(const QString& ns, bool declareHere) {
    for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
        const auto found = it->declared.find(ns);
        if (found != it->declared.end()) return found->second;
    }
    if (!declareHere) return {};
    const QString prefix = QStringLiteral("NS%1").arg(m_next++);
    declare(ns, prefix);
    return prefix;
}

void XmlOut::start(const QString& ns, const QString& local) {
    // Pushed first so that a declaration made below belongs to this element and disappears with it
    // in end().
    m_scopes.push_back({});
    if (ns.isEmpty()) {
        m_scopes.back().qualifiedName = local;
        m_writer.writeStartElement(local);
        return;
    }
    QString prefix = prefixFor(ns, false);
    const bool fresh = prefix.isNull();
    // The tag needs its prefix before xmlns can be written, as attributes can only follow the
    // opened element. So the number is taken now and the declaration comes after
    // writeStartElement.
    if (fresh) prefix = QStringLiteral("NS%1").arg(m_next++);
    m_scopes.back().qualifiedName = prefix + QLatin1Char(':') + local;
    m_writer.writeStartElement(m_scopes.back().qualifiedName);
    if (fresh) declare(ns, prefix);
}

// Needs an open element: it records into the top scope and writes an attribute to the start tag.
void XmlOut::declare(const QString& ns, const QString& prefix) {
    m_scopes.back().declared[ns] = prefix;
    m_writer.writeAttribute(QStringLiteral("xmlns:") + prefix, ns);
}

void XmlOut::attribute(const QString& ns, const QString& local, const QString& value) {
    if (ns.isEmpty())
        m_writer.writeAttribute(local, value);
    else
        m_writer.writeAttribute(prefixFor(ns, true) + QLatin1Char(':') + local, value);
}

// Returns the prefixed name without writing it, but may add an xmlns attribute, so call it before
// the element gets text or children.
QString XmlOut::qualify(const QString& ns, const QString& local) {
    if (ns.isEmpty()) return local;
    return prefixFor(ns, true) + QLatin1Char(':') + local;
}

void XmlOut::text(const QString& text) {
    m_writer.writeCharacters(text);
}

// Dropping the scope forgets its prefixes, so a sibling using the same namespace declares it
// again.
void XmlOut::end() {
    m_writer.writeEndElement();
    m_scopes.pop_back();
}

void XmlOut::finish() {
    m_writer.writeEndDocument();
}

} // namespace erp::soap
