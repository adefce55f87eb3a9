// The order list's print button: the order report of the current order in the preview.
#include "forms/U_Preview.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/report/U_OrdemCompraRelatorio.h"

using erp::purchase_orders::RelatorioOrdemCompra;

RelatorioOrdemCompra& TF_OrdemCompra::Relatorios() {
    if (!m_relatorios) m_relatorios = new RelatorioOrdemCompra(this);
    return *m_relatorios;
}

void TF_OrdemCompra::B_PrintClick() {
    RelatorioOrdemCompra& r = Relatorios();
    struct Fim {
        RelatorioOrdemCompra& r;
        ~Fim() {
            r.Q_Relatorio.Close();
            r.Q_RelatorioAdiantamento.Close();
        }
    } fim{r};
    r.AbreRelatorio(MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat());
    erp::forms::ShowInOwnPreview(this, r.ppReport1);
}
