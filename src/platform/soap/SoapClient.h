#pragma once
// A SOAP 1.1 client over the HTTP layer, driven by the registrations of its interface: namespace,
// SOAP action, document/literal or rpc/encoded, result element names. A SOAP fault comes back as
// ERemotableException; an answer that is no SOAP envelope as ESoapError.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/soap/Remotable.h"

namespace erp::soap {

// One argument of a call: its name and how its value is written.
struct SoapArg {
    QString name;
    std::function<void(WriteContext&, const QString& ns, const QString& name, const QString& itemName)> write;
};

template <typename T> SoapArg Arg(const QString& name, const T& value) {
    return {name, [value](WriteContext& c, const QString& ns, const QString& element,
                          const QString& itemName) { XsType<T>::write(c, ns, element, value, itemName); }};
}

// The bytes of an envelope written for an interface registered with `encoding`: ISO-8859-1 rewrites the
// declaration and writes characters beyond Latin-1 as character references; anything else stays UTF-8.
ERP_SHARED_TYPE QByteArray encodeEnvelope(const QByteArray& utf8, const QString& encoding);

class ERP_SHARED_TYPE THTTPRIO {
public:
    explicit THTTPRIO(const QString& interfaceName, const QString& url = {});
    ~THTTPRIO();
    THTTPRIO(const THTTPRIO&) = delete;
    THTTPRIO& operator=(const THTTPRIO&) = delete;

    QString URL() const { return m_url; }
    void SetURL(const QString& url) { m_url = url; }
    net::HttpClient& HTTPWebNode() { return *m_http; }
    const InterfaceInfo& Interface() const;

    // The request envelope of a call, as it would be sent.
    QByteArray BuildRequest(const QString& operation, const std::vector<SoapArg>& args) const;

    // Sends the call and reads the result element; objects in the result (and in its arrays) belong to
    // the caller. An answer without a result element gives the empty value.
    template <typename R> R Invoke(const QString& operation, const std::vector<SoapArg>& args) {
        R result{};
        invokeRaw(operation, args,
                  [&](const SoapNode& node, ReadContext& rc) { XsType<R>::read(node, rc, result); });
        return result;
    }
    void InvokeVoid(const QString& operation, const std::vector<SoapArg>& args) {
        invokeRaw(operation, args, {});
    }

    XmlLimits& Limits() { return m_limits; }

private:
    void invokeRaw(const QString& operation, const std::vector<SoapArg>& args,
                   const std::function<void(const SoapNode&, ReadContext&)>& read);

    QString m_interface;
    QString m_url;
    std::unique_ptr<net::HttpClient> m_http;
    XmlLimits m_limits;
};

// Reads an envelope: the body's first element, or ERemotableException for a fault.
// Exposed for tests of hostile answers.
ERP_SHARED_TYPE std::unique_ptr<SoapNode> parseEnvelope(const QByteArray& bytes,
                                                        const XmlLimits& limits = {});
ERP_SHARED_TYPE const SoapNode& envelopeBody(const SoapNode& envelope);

} // namespace erp::soap
