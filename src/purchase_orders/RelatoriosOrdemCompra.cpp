#include "RelatoriosOrdemCompra.h"

// Placeholders until the report layouts land: no document yet, so nothing is stored or sent.
namespace erp::purchase_orders {

QByteArray relatorioOrdemCompraPdf(QWidget*, double) {
    return {};
}

QByteArray anexoAprovacaoPdf(QWidget*, double) {
    return {};
}

} // namespace erp::purchase_orders
