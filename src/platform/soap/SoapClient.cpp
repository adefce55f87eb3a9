/*
 * Carries out one SOAP call from arguments to decoded result. A request is built as UTF-8 XML,
 * re-encoded for the interface's registered charset, posted, and the answer parsed into a node
 * tree that is checked for a fault before anything is read from it. The interface's registration
 * decides both directions: how parameters are qualified and how the result element is located. The
 * answer's tree lives only inside invokeRaw, so the read callback must take what it needs before
 * returning.
 */
#include "platform/soap/SoapClient.h"

namespace erp::soap {

namespace {

// Maps unqualified id attributes to nodes, walking depth first. emplace keeps the first node when
// an id occurs twice. The map holds plain pointers into the tree, so it must not outlive the
// envelope. Recursion depth is bounded by the maxDepth that parseXml enforced on the same tree.
void indexIds(const SoapNode& node, std::map<QString, const SoapNode*>& ids) {
    const QString id = node.attribute(QString(), QStringLiteral("id"));
    if (!id.isEmpty()) ids.emplace(id, &node);
    for (const auto& c : node.children)
        indexIds(*c, ids);
}

// Matches on the local name alone, whatever the namespace; a missing child gives a null string.
QString childText(const SoapNode& node, const QString& local) {
    const SoapNode* c = node.child(local);
    return c ? c->text.trimmed() : QString();
}

[[noreturn]] void throwFault(const SoapNode& fault) {
    QString detail;
    if (const SoapNode* d = fault.child(QStringLiteral("detail"))) {
        // Element children are joined as XML; the plain text of the detail counts only when they
        // yield nothing.
        for (const auto& c : d->children)
            detail += c->toXml();
        if (detail.isEmpty()) detail = d->text.trimmed();
    }
    throw ERemotableException(childText(fault, QStringLiteral("faultcode")),
                              childText(fault, QStringLiteral("faultstring")),
                              childText(fault, QStringLiteral("faultactor")), detail);
}

} // namespace

// Only the first element of the body is tested for a fault. The caller owns the returned tree, and
// references from envelopeBody stay valid only as long as it does.
std::unique_ptr<SoapNode> parseEnvelope(const QByteArray& bytes, const XmlLimits& limits) {
    std::unique_ptr<SoapNode> root = parseXml(bytes, limits);
    if (root->name.local != QLatin1String("Envelope") || root->name.ns != kSoapEnvNs)
        throw ESoapError(
            QStringLiteral("Resposta SOAP inválida: o elemento raiz não é um envelope SOAP 1.1."));
    const SoapNode& body = envelopeBody(*root);
    if (!body.children.empty()) {
        const SoapNode& first = *body.children.front();
        if (first.name.local == QLatin1String("Fault") && first.name.ns == kSoapEnvNs) throwFault(first);
    }
    return root;
}

const SoapNode& envelopeBody(const SoapNode& envelope) {
    for (const auto& c : envelope.children)
        if (c->name.local == QLatin1String("Body") && c->name.ns == kSoapEnvNs) return *c;
    throw ESoapError(QStringLiteral("Resposta SOAP inválida: envelope sem corpo."));
}

// The name is not checked here: an unregistered interface fails at the first call that needs
// Interface().
THTTPRIO::THTTPRIO(const QString& interfaceName, const QString& url)
    : m_interface(interfaceName), m_url(url), m_http(std::make_unique<net::HttpClient>()) {}

THTTPRIO::~THTTPRIO() = default;

const InterfaceInfo& THTTPRIO::Interface() const {
    const InterfaceInfo* info = InvRegistry().find(m_interface);
    if (!info) throw ESoapError(QStringLiteral("Interface %1 não registrada").arg(m_interface));
    return *info;
}

QByteArray THTTPRIO::BuildRequest(const QString& operation, const std::vector<SoapArg>& args) const {
    const InterfaceInfo& iface = Interface();
    QByteArray bytes;
    XmlOut out(&bytes);
    // No namespace is in scope yet, so the prefix is spelled out by hand and bound by the declare
    // that follows. Later start calls with kSoapEnvNs then find SOAP-ENV instead of generating a
    // prefix. All declarations must precede Body, since they are attributes of the still open
    // Envelope tag.
    out.start(QString(), QStringLiteral("SOAP-ENV:Envelope"));
    out.declare(kSoapEnvNs, QStringLiteral("SOAP-ENV"));
    out.declare(kXsdNs, QStringLiteral("xsd"));
    out.declare(kXsiNs, QStringLiteral("xsi"));
    if (!iface.document) out.declare(kSoapEncNs, QStringLiteral("SOAP-ENC"));
    out.start(kSoapEnvNs, QStringLiteral("Body"));
    if (!iface.document) out.attribute(kSoapEnvNs, QStringLiteral("encodingStyle"), kSoapEncNs);
    out.start(iface.ns, operation);
    WriteContext c{out, iface.document, {}};
    const MethodInfo* method = iface.method(operation);
    for (const SoapArg& a : args) {
        // A parameter's element is the operation's; what it holds is in the namespace registered for it.
        const ParamInfo* info = method ? method->param(a.name) : nullptr;
        // Set per argument and cleared after its write, so one parameter's item namespace can't
        // leak into the next. In rpc mode, or for an unregistered parameter, it stays empty.
        c.itemNs = info && iface.document ? info->ns : QString();
        a.write(c, iface.document ? iface.ns : QString(), a.name, info ? info->arrayItemName : QString());
        c.itemNs.clear();
    }
    out.end();
    out.end();
    out.end();
    out.finish();
    return encodeEnvelope(bytes, iface.encoding);
}

QByteArray encodeEnvelope(const QByteArray& utf8, const QString& encoding) {
    if (encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) != 0) return utf8;
    QString text = QString::fromUtf8(utf8);
    // The old declaration is cut off because it names UTF-8; without one the whole text is kept.
    const qsizetype declEnd =
        text.startsWith(QLatin1String("<?xml")) ? text.indexOf(QLatin1String("?>")) : -1;
    QString body = declEnd < 0 ? text : text.mid(declEnd + 2);
    QString escaped;
    escaped.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        // A surrogate pair is joined into one code point and its second half skipped, so U+1F600
        // becomes the single reference &#128512; rather than two halves. U+00E7 fits in Latin-1
        // and stays one character, while U+20AC becomes &#8364;.
        const char32_t code = body[i].isHighSurrogate() && i + 1 < body.size()
                                  ? QChar::surrogateToUcs4(body[i], body[i + 1])
                                  : char32_t(body[i].unicode());
        if (code > 0xFFFF) ++i;
        if (code <= 0xFF)
            escaped += QChar(code);
        else
            escaped += QStringLiteral("&#%1;").arg(quint32(code));
    }
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + escaped.toLatin1();
}

// Both lookups and the request are done before posting, so an unregistered interface fails without
// network traffic. An empty read, as InvokeVoid passes, still has the answer checked for faults
// and an empty body.
void THTTPRIO::invokeRaw(const QString& operation, const std::vector<SoapArg>& args,
                         const std::function<void(const SoapNode&, ReadContext&)>& read) {
    const InterfaceInfo& iface = Interface();
    const QByteArray request = BuildRequest(operation, args);
    m_http->setHeader("SOAPAction", '"' + iface.soapAction(operation).toUtf8() + '"');
    net::HttpResponse response;
    try {
        const bool latin1 = iface.encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0;
        response = m_http->postBytes(m_url, request,
                                     latin1 ? "text/xml; charset=ISO-8859-1" : "text/xml; charset=utf-8");
    } catch (const net::EHttpError& e) {
        // A fault travels with status 500; any other failure stays the HTTP layer's.
        if (e.status() != 500 || e.body().isEmpty()) throw;
        try {
            // Called only for its exception: a parsable fault replaces the HTTP error.
            parseEnvelope(e.body(), m_limits);
        } catch (const ERemotableException&) {
            // ERemotableException derives from ESoapError, so this handler has to come first or
            // the fault would be swallowed below.
            throw;
        } catch (const ESoapError&) {
        }
        // The inner handler has ended by now, so this rethrows the original EHttpError, for a 500
        // whose body holds no fault.
        throw;
    }
    const std::unique_ptr<SoapNode> envelope = parseEnvelope(response.body, m_limits);
    const SoapNode& body = envelopeBody(*envelope);
    if (body.children.empty())
        throw ESoapError(QStringLiteral("Resposta SOAP sem conteúdo para %1.").arg(operation));
    if (!read) return;
    ReadContext rc;
    // The index must be filled before resolve is called; it covers the body only.
    indexIds(body, rc.ids);
    const SoapNode& wrapper = *body.children.front();
    const SoapNode* result = nullptr;
    // Document style finds the result by name, by default the operation plus "Result" (GetCode
    // gives GetCodeResult). Rpc style takes the wrapper's first child, whatever it is called. If
    // neither is found, read is not called and the caller's value stays empty.
    if (iface.document) {
        const MethodInfo* m = iface.method(operation);
        const QString name =
            m && !m->returnName.isEmpty() ? m->returnName : operation + QStringLiteral("Result");
        result = wrapper.child(name);
    } else if (!wrapper.children.empty()) {
        result = wrapper.children.front().get();
    }
    if (result) read(rc.resolve(*result), rc);
}

} // namespace erp::soap
