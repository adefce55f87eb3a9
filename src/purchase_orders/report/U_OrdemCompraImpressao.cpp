// The order list's print button: the order report of the current order in the preview.
#include "forms/U_Preview.h"
#include "platform/report/ReportOutput.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/report/U_OrdemCompraRelatorio.h"

using erp::purchase_orders::RelatorioOrdemCompra;

RelatorioOrdemCompra& TF_OrdemCompra::Relatorios() {
    if (!m_relatorios) m_relatorios = new RelatorioOrdemCompra(this);
    return *m_relatorios;
}

void TF_OrdemCompra::B_PrintClick() {
    RelatorioOrdemCompra& r = Relatorios();
    QPointer<TF_Preview> preview;
    struct Fim {
        RelatorioOrdemCompra& r;
        QPointer<TF_Preview>& preview;
        ~Fim() {
            delete preview.data();
            r.Q_Relatorio.Close();
            r.Q_RelatorioAdiantamento.Close();
        }
    } fim{r, preview};
    r.AbreRelatorio(MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat());
    preview = new TF_Preview(this);
    preview->AfterConstruction();
    F_Preview = preview;
    erp::report::print(r.ppReport1, erp::report::Device::Screen);
}
