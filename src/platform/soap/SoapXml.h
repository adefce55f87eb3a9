#pragma once
// The XML side of SOAP: a small element tree read from an answer with hard limits, and a writer that
// keeps namespace prefixes in scope.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamWriter>
#include <map>
#include <memory>
#include <vector>

namespace erp::soap {

inline const QString kSoapEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kSoapEncNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

struct XmlName {
    QString ns;
    QString local;
    bool operator==(const XmlName&) const = default;
};

struct SoapNode {
    XmlName name;
    std::vector<std::pair<XmlName, QString>> attributes;
    QString text; // character data directly inside, concatenated
    std::vector<std::unique_ptr<SoapNode>> children;
    XmlName xsiType; // resolved from xsi:type; empty when absent
    bool nil = false;

    QString attribute(const QString& ns, const QString& local) const;
    // First child with this local name (any namespace); null when none.
    const SoapNode* child(const QString& local) const;
    // Serialised back to XML text, for fault details.
    QString toXml() const;
};

struct XmlLimits {
    qsizetype maxBytes = 16 * 1024 * 1024;
    int maxDepth = 64;
    int maxNodes = 500000;
};

class XmlOut;
// Writes `node` and everything inside it, with the prefixes `out` has in scope.
void writeSoapNode(const SoapNode& node, XmlOut& out);

// Parses a whole document. A DTD (and with it every entity declaration) is refused, as SOAP forbids
// it; so are answers over the limits. Throws ESoapError with the reason.
std::unique_ptr<SoapNode> parseXml(const QByteArray& bytes, const XmlLimits& limits = {});

// Writes elements with prefixes declared where first needed and forgotten when their element ends.
class XmlOut {
public:
    explicit XmlOut(QByteArray* target);
    ~XmlOut();

    // The namespace of an empty `ns` is none (unqualified).
    void start(const QString& ns, const QString& local);
    // Declares `prefix` for `ns` on the element just started; it stays in scope for its children.
    void declare(const QString& ns, const QString& prefix);
    void attribute(const QString& ns, const QString& local, const QString& value);
    // "prefix:local" for a type reference in an attribute value (declares the prefix when needed).
    QString qualify(const QString& ns, const QString& local);
    void text(const QString& text);
    void end();
    void finish();

private:
    QString prefixFor(const QString& ns, bool declareHere);

    QXmlStreamWriter m_writer;
    struct Scope {
        std::map<QString, QString> declared; // ns -> prefix
        QString qualifiedName;
    };
    std::vector<Scope> m_scopes;
    int m_next = 1;
    bool m_inStart = false;
};

} // namespace erp::soap
