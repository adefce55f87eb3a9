#pragma once
// The order's two printed documents over the order list's report queries: ppReport1, the purchase order
// given to the producer (previewed, e-mailed, stored as the futures acceptance), and ppReportAnexo, the
// approval attachment with table prices, tolerances, negotiated prices and payment forms. The list holds
// one; the screens that only need the bytes make their own for the call.
#include <QByteArray>
#include <QObject>

#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"
#include "platform/report/QueryPipeline.h"

namespace erp::purchase_orders {

class RelatorioOrdemCompra : public QObject {
public:
    explicit RelatorioOrdemCompra(QObject* parent = nullptr);
    ~RelatorioOrdemCompra() override;

    erp::db::Query Q_Relatorio;
    erp::db::Query Q_RelatorioAdiantamento;
    erp::db::Query QNegociacaoEspecie;
    erp::db::Query Q_Forma_Pagamento;
    erp::report::QueryPipeline ppDBPipelineRelatorio{&Q_Relatorio};
    erp::report::QueryPipeline ppDBPipelineRelatorioAdiantamento{&Q_RelatorioAdiantamento};
    erp::report::QueryPipeline ppDBPipelineNegpciacaoEspecie{&QNegociacaoEspecie};
    erp::report::QueryPipeline ppDBPipelineFormaPagamento{&Q_Forma_Pagamento};

    erp::report::BandedReport ppReport1{&ppDBPipelineRelatorio};
    erp::report::BandedReport ppReportAnexo{&ppDBPipelineRelatorio};
    // Elements the band handlers change.
    erp::report::ImageBox* ppImage1 = nullptr;       // logo of ppReport1
    erp::report::ImageBox* ppImageAnexo = nullptr;   // image area of ppReportAnexo
    int ppImage1Tag = 0;                             // 1 once the logo is loaded
    erp::report::Label* ppLabelTitulo = nullptr;     // "Ordem de Compra Nº"
    erp::report::Band* ppGroupHeaderBand2 = nullptr; // the attachment's justification box

    // Q_Relatorio reopened for the order; the other queries open as their bands print.
    void AbreRelatorio(double idOrdemCompra);
    // Closes every report query.
    void FechaRelatorio();

    // The report as PDF bytes for order `idOrdemCompra` (queries closed afterwards, also on failure);
    // empty when the order has no report row. Raises ReportError on a report or file error.
    QByteArray Pdf(erp::report::BandedReport& relatorio, double idOrdemCompra);

    void ppReport1BeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppGroupFooterBand1BeforePrint(erp::report::BandedReport& relatorio);
    void ppGroupHeaderBand2BeforePrint();

private:
    bool m_itensAbertos = false; // the items of an order are printing: their titles head each new page
    void montaRelatorio();
    void montaAnexo();
    void abrePorOrdem(erp::db::Query& q, const QVariant& idOrdemCompra);
};

} // namespace erp::purchase_orders
