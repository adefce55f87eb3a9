/*
 * Produces the PDF bytes of an order's two documents, each call with a RelatorioOrdemCompra of its
 * own, so reports open elsewhere are not disturbed. The widget argument is not used.
 */
#include "purchase_orders/report/RelatoriosOrdemCompra.h"

#include "purchase_orders/report/U_OrdemCompraRelatorio.h"

namespace erp::purchase_orders {

QByteArray relatorioOrdemCompraPdf(QWidget*, double idOrdemCompra) {
    RelatorioOrdemCompra relatorios;
    return relatorios.Pdf(relatorios.ppReport1, idOrdemCompra);
}

QByteArray anexoAprovacaoPdf(QWidget*, double idOrdemCompra) {
    RelatorioOrdemCompra relatorios;
    // This opening serves only to read the approval flag; Pdf opens the order again for the report
    // itself.
    relatorios.AbreRelatorio(idOrdemCompra);
    const bool aprovacao =
        !relatorios.Q_Relatorio.IsEmpty() &&
        relatorios.Q_Relatorio.FieldByName(QStringLiteral("APROVACAO_ORDEM_COMPRA"))->AsInteger() == 1;
    relatorios.FechaRelatorio();
    if (!aprovacao) return {};
    return relatorios.Pdf(relatorios.ppReportAnexo, idOrdemCompra);
}

} // namespace erp::purchase_orders
