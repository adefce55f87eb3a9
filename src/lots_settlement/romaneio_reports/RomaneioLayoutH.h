#pragma once
// Romaneio report H: the weighings of a lot (or of several lots of an order, each on its own pages) with
// their species, band, typification and quality, the lot's totals and its two summaries (per species; per
// species, typification and quality, halves counting as half an animal).
#include <QString>
#include <memory>

#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"
#include "platform/report/QueryPipeline.h"

class QWidget;

namespace erp::lots_settlement {

class RomaneioLayoutH {
public:
    // `titulo`: "Romaneio de Abate" on the order detail, the settlement e-mail names its own.
    explicit RomaneioLayoutH(const QString& titulo = QStringLiteral("Romaneio de Abate"));
    ~RomaneioLayoutH();
    RomaneioLayoutH(const RomaneioLayoutH&) = delete;
    RomaneioLayoutH& operator=(const RomaneioLayoutH&) = delete;

    db::Query Q_RomaneioAbate;
    db::Query Q_ResumoRomaneioAbate;
    db::Query Q_ResumoRomaneioAbate2;

    report::BandedReport& rbRelatorioRomaneioAbate() { return *m_report; }

    // The weighings of one lot; without any shows "Não há dados para impressão do relatório!" and stops
    // silently (EAbort).
    void AbreLote(double id_lote_abate);
    // The weighings of an order's lots: all of them (`filtraLote` 0) or those listed under key 1 of
    // TORQA.CLAUSULA_IN (1). False when there is none.
    bool AbreOrdem(double id_ordem_compra_gado, int filtraLote);
    // The order detail's branch: the lot, then the preview owned by `dono`.
    void Visualizar(double id_lote_abate, QWidget* dono);
    // The opened report as a PDF under `arquivo`, without a dialog; the name written (empty: no pages).
    QString GravaPdf(const QString& arquivo);

    void rbRelatorioRomaneioAbateBeforePrint();
    void ppHeaderBand1BeforePrint();
    // Both summaries of one lot.
    void AbreResumos(const QVariant& id_lote_abate);

private:
    void monta(const QString& titulo);
    report::QueryPipeline m_pesagens{&Q_RomaneioAbate}, m_resumo{&Q_ResumoRomaneioAbate},
        m_resumo2{&Q_ResumoRomaneioAbate2};
    std::unique_ptr<report::BandedReport> m_report;
    report::ImageBox* ppImage1 = nullptr;
    report::Label* ppUsuario = nullptr;
};

} // namespace erp::lots_settlement
