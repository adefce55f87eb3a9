#pragma once
// Reading the monitoring service's answers: an answer that is not the JSON a step expects fails with a
// clear message and nothing of it is taken.
#include <QString>

#include "platform/net/OrderedJson.h"

struct TMonitoramento;

namespace erp::integrations::niceplanet {

// What the password and the token become wherever a sent or received text is kept.
inline const QString kMascara = QStringLiteral("********");

// {"status":"error","message":texto}: what a request that did not get an answer hands back.
QString objetoErro(const QString& texto);
// The answer as an object; anything else fails naming the resource.
net::OrderedJson leObjeto(const QString& texto, const QString& recurso);
// The answer as a list. The error object of a failed request, or any object with a "message", fails with
// that message; anything else that is not a list fails naming the resource.
net::OrderedJson leLista(const QString& texto, const QString& recurso);
// The first element of a list answer, which must be an object.
net::OrderedJson primeiroDaLista(const QString& texto, const QString& recurso);
// A request's error object (status "error" with a message) fails with its message.
void recusaErroDeTransporte(const net::OrderedJson& lido);
// A decimal id given as text; empty or unreadable gives 0.
double numero(const QString& texto);
// Strings as they stand, numbers by their digits, true/false as words; null and absent give empty.
QString texto(const net::OrderedJson& valor);
// The monitoring members of one element, each on its own; the element must be an object.
void leMonitoramento(const net::OrderedJson& M, TMonitoramento& R);

} // namespace erp::integrations::niceplanet
