#pragma once
// The settlement reports built in code: layout A (`ppRelatorioA`, one receipt for the listed lots) and
// layouts B/C (`ppRelatorioB`) and contract (`ppRelatorioContrato`), grouped on the lot sequence, with
// their band rules. They read the datasets of DadosAcertoRelatorio.
#include <QImage>
#include <functional>
#include <memory>

#include "lots_settlement/settlement_report/DadosAcertoRelatorio.h"
#include "platform/report/BandedReport.h"
#include "platform/report/QueryPipeline.h"

namespace erp::lots_settlement {

class RelatoriosAcerto {
public:
    explicit RelatoriosAcerto(DadosAcertoRelatorio& dados);
    ~RelatoriosAcerto();
    RelatoriosAcerto(const RelatoriosAcerto&) = delete;
    RelatoriosAcerto& operator=(const RelatoriosAcerto&) = delete;

    report::BandedReport& ppRelatorioA() { return *m_a; }
    report::BandedReport& ppRelatorioB() { return *m_b; }
    report::BandedReport& ppRelatorioContrato() { return *m_contrato; }
    report::BandedReport* relatorio(LayoutAcerto l);

    // Set by the dialog before each run.
    bool agruparPorIdade = false;
    bool imprimirContasBancarias = false;
    // The company logo, read the first time a report prints (a failure leaves the picture empty).
    std::function<QImage()> logotipo;
    std::function<QString()> usuario;
    // CODIGO_PAIS_EMPRESA of the configuration: any country but 55 shows the currency.
    std::function<QVariant()> codigoPais;

private:
    struct Partes;
    void montaA();
    void montaB(bool contrato);
    void antesA();
    void antesResumoA();
    void antesRodapeGrupo(bool contrato);
    void carregaLogo();

    DadosAcertoRelatorio& m_d;
    std::unique_ptr<Partes> m_p;
    std::unique_ptr<report::BandedReport> m_a, m_b, m_contrato;
    bool m_logoLido = false;
    QImage m_logo;
};

} // namespace erp::lots_settlement
