#pragma once
// The namespaces of the transport partners' contracts. Each is a setting read once, at load: the
// environment variable named beside it overrides the default, which is ours (the partners publish theirs).
#include <QString>

namespace erp::contracts::transport {

// Scheme and host of the data-contract namespaces (TORQA_NS_DATA_CONTRACT_ROOT).
QString DataContractNamespaceRoot();
// Scheme and host of the serialization-arrays namespace (TORQA_NS_SERIALIZATION_ROOT).
QString SerializationNamespaceRoot();
// Target namespace of the cargo, trip-monitoring, invoice-care and route-planning services, ending in a
// slash (TORQA_NS_DEFAULT_SERVICE).
QString DefaultServiceNamespace();
// Scheme and host of the delivery-tracking service (TORQA_NS_TRACKING_ROOT).
QString TrackingServiceRoot();
// Target namespace of the freight payment-card service (TORQA_NS_PAYMENT_CARD).
QString PaymentCardServiceNamespace();
// Target namespace of the traceability service, ending in a slash (TORQA_NS_TRACEABILITY).
QString TraceabilityServiceNamespace();
// The last segment of the cargo service's namespace of a client firm's REST records, after
// "/2004/07/Dominio.ObjetosDeValor.WebService.Rest." (TORQA_NS_REST_CLIENT_SEGMENT).
QString RestClientNamespaceSegment();

} // namespace erp::contracts::transport
