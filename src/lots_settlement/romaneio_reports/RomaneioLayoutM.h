#pragma once
// Romaneio report M of a slaughter lot: every weighing by species with the species' and the lot's totals,
// then per species its bands, typifications and qualities, the value of the animals and the condemned
// carcasses. Owned by the order detail (one instance per form: the logo is loaded once).
#include <QString>
#include <memory>

#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"
#include "platform/report/QueryPipeline.h"

class QWidget;

namespace erp::lots_settlement {

class RomaneioLayoutM {
public:
    RomaneioLayoutM();
    ~RomaneioLayoutM();
    RomaneioLayoutM(const RomaneioLayoutM&) = delete;
    RomaneioLayoutM& operator=(const RomaneioLayoutM&) = delete;

    db::Query Q_LayoutM;
    db::Query Q_TotalGeral;
    db::Query Q_Classificacao;
    db::Query Q_Tipificacao;
    db::Query Q_Qualidade;
    db::Query Q_TotalGeral_Classi;
    db::Query Q_Animais_Detalhe;
    db::Query Q_Condenados;

    report::BandedReport& ppLayout_M() { return *m_report; }

    // Opens the lot's data; without a weighing shows "Não há dados para impressão do relatório!" and
    // stops silently (EAbort).
    void AbreDados(double idLoteAbate);
    // The dispatch's branch: the data, then the preview owned by `dono`, released afterwards.
    void Visualizar(double idLoteAbate, QWidget* dono);

    void Q_LayoutMAfterOpen();
    void ppGroupHeaderBand2BeforePrint();
    void Q_CondenadosAfterOpen();
    void ppLayout_MBeforePrint();

private:
    void monta();
    report::QueryPipeline m_principal{&Q_LayoutM}, m_totalGeral{&Q_TotalGeral},
        m_classificacao{&Q_Classificacao}, m_tipificacao{&Q_Tipificacao}, m_qualidade{&Q_Qualidade},
        m_totalClassi{&Q_TotalGeral_Classi}, m_animais{&Q_Animais_Detalhe}, m_condenados{&Q_Condenados};
    std::unique_ptr<report::BandedReport> m_report;
    report::ImageBox* ppImageLayoutM = nullptr;
    int m_tagLogo = 0;
    report::Label* ppNomeUsuario = nullptr;
    report::BandedReport* m_porEspecie = nullptr;
    report::BandedReport* m_subCondenados = nullptr;
};

} // namespace erp::lots_settlement
