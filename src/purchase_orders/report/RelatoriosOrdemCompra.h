#pragma once
// The order's printed documents as PDF bytes, for the screens that store or send them: the order report
// given to the producer (also the futures acceptance PDF and the e-mailed order) and the approval
// attachment of the workflow. Both raise on a report or file error.
#include <QByteArray>

class QWidget;

namespace erp::purchase_orders {

// The order report of order `idOrdemCompra`.
QByteArray relatorioOrdemCompraPdf(QWidget* dono, double idOrdemCompra);

// The approval attachment of order `idOrdemCompra`; empty when the order's company does not send orders
// for approval (`aprovacao_ordem_compra` other than 1), so there is nothing to store.
QByteArray anexoAprovacaoPdf(QWidget* dono, double idOrdemCompra);

} // namespace erp::purchase_orders
