#pragma once
// Namespaces of the outside transport-management service's contracts. The contracts fix only the paths
// that follow the data-contract base and the two platform hosts; these are our values for the rest.
#include <QString>

namespace erp::contracts::fiscal {

// The namespace that the service interfaces are registered with; SOAP actions begin with it.
inline const QString kServiceNamespace = QStringLiteral("http://tempuri.org/");
// Every data-contract namespace is this base followed by a path such as "/2004/07/DIZ.WebService".
inline const QString kDataContractBase = QStringLiteral("http://schemas.datacontract.org");
inline const QString kArraysNamespace =
    QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
inline const QString kMessageNamespace = QStringLiteral("http://schemas.microsoft.com/Message");

} // namespace erp::contracts::fiscal
