#pragma once
// The purchase-order webhook: the order's head, payment forms and items as one JSON message, sent to the
// resource "OrdemCompraAnimais" of the integration API "ValtorinWebhooks".
#include <QString>
#include <memory>

#include "platform/db/Query.h"
#include "platform/net/OrderedJson.h"

class TOrdemCompraAnimais {
public:
    TOrdemCompraAnimais();
    ~TOrdemCompraAnimais();
    TOrdemCompraAnimais(const TOrdemCompraAnimais&) = delete;
    TOrdemCompraAnimais& operator=(const TOrdemCompraAnimais&) = delete;

    // "OK" when nothing is configured or the outside system accepted the message, otherwise the failure's
    // text. Raises only when the client's own connection or the resource lookup fails.
    QString Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais, const QString& AOperacao,
                                    const QString& AJsonRetorno);

    // The message of one order, as it is sent (for a key whose head row was found).
    erp::net::OrderedJson MontaMensagem(const QString& AId_OrdemCompraAnimais, const QString& AOperacao);

    erp::db::Query TDadosOrdemCompraAnimais;
    erp::db::Query TFormaPagamentoOrdemCompraAnimais;
    erp::db::Query TItemOrdemCompraAnimal;

private:
    void AbreConsultas(double id);
    void TItemOrdemCompraAnimalAfterOpen(erp::db::DataSet& dataSet);
};

// Sends the order after its approval ("I") or after the approval was undone ("D") when the resource is
// configured; raises "Erro ao comunicar com o WebHooks \r" + the failure otherwise, so that the caller
// rolls the approval back.
void EnviaWebhookOrdemCompra(const QString& AId, const QString& AOperacao);
