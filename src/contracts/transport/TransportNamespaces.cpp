/*
 * Pairs an environment variable name with a built-in default for each namespace and passes both to
 * one helper, which reads the environment again on each call and keeps nothing between calls.
 */
#include "contracts/transport/TransportNamespaces.h"

#include <QByteArray>

namespace erp::contracts::transport {

namespace {
QString setting(const char* variable, const char* fallback) {
    const QByteArray value = qgetenv(variable);
    // A variable set to an empty value counts as unset, so an empty TORQA_NS_REST_CLIENT_SEGMENT
    // still gives "Cliente". Overrides are decoded as UTF-8; the defaults are plain ASCII, which
    // Latin-1 reads unchanged.
    return value.isEmpty() ? QString::fromLatin1(fallback) : QString::fromUtf8(value);
}
} // namespace

QString DataContractNamespaceRoot() {
    return setting("TORQA_NS_DATA_CONTRACT_ROOT", "http://schemas.datacontract.org");
}

QString SerializationNamespaceRoot() {
    return setting("TORQA_NS_SERIALIZATION_ROOT", "http://schemas.microsoft.com");
}

QString DefaultServiceNamespace() {
    return setting("TORQA_NS_DEFAULT_SERVICE", "http://tempuri.org/");
}

QString TrackingServiceRoot() {
    return setting("TORQA_NS_TRACKING_ROOT", "http://rastreamento.parceiro.invalid");
}

QString PaymentCardServiceNamespace() {
    return setting("TORQA_NS_PAYMENT_CARD", "http://cartaofrete.parceiro.invalid/ws");
}

QString TraceabilityServiceNamespace() {
    return setting("TORQA_NS_TRACEABILITY", "http://rastreabilidade.parceiro.invalid/");
}

QString RestClientNamespaceSegment() {
    return setting("TORQA_NS_REST_CLIENT_SEGMENT", "Cliente");
}

} // namespace erp::contracts::transport
