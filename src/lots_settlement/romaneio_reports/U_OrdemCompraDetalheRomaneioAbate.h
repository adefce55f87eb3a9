#pragma once
// Romaneio N of a slaughter lot: one line per slaughtered animal, then the lot's weight and yield summary,
// the occurrences that discounted kilos, the carcass price rows and the negotiation, each totalled per
// species. Holds the report and its queries only; it is never shown itself.
#include <memory>

#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"
#include "platform/report/QueryPipeline.h"

class QWidget;

namespace erp::lots_settlement {

class TF_OrdemCompraDetalheRomaneioAbate {
public:
    TF_OrdemCompraDetalheRomaneioAbate();
    ~TF_OrdemCompraDetalheRomaneioAbate();
    TF_OrdemCompraDetalheRomaneioAbate(const TF_OrdemCompraDetalheRomaneioAbate&) = delete;
    TF_OrdemCompraDetalheRomaneioAbate& operator=(const TF_OrdemCompraDetalheRomaneioAbate&) = delete;

    db::Query QRelatorio;
    db::Query Q_Ocorrencias;
    db::Query Q_ResumoAbate;
    db::Query Q_Negociacao;

    report::BandedReport& ppReport() { return *m_report; }

    // Opens the four queries on the lot.
    void AbreDados(double id_lote_abate);
    // Fills and previews the report of one lot (preview owned by `dono`).
    void visualizarRomaneio(double id_lote_abate, QWidget* dono = nullptr);

    void ppReportBeforePrint();
    void ppTitleBand2BeforePrint();

private:
    void monta();
    report::QueryPipeline m_relatorio{&QRelatorio}, m_ocorrencias{&Q_Ocorrencias}, m_resumo{&Q_ResumoAbate},
        m_negociacao{&Q_Negociacao};
    std::unique_ptr<report::BandedReport> m_report;
    report::ImageBox* ppImage1 = nullptr;
    report::Label* ppNomeUsuario = nullptr;
    report::Label* pplblNegociacao = nullptr;
    report::Label* pplblValorUnitario = nullptr;
};

} // namespace erp::lots_settlement
