#pragma once
// The slaughter romaneio of a lot: the order detail's weighing datasets of the lot it prints, the print
// button's dispatch by the configured layout, the text layouts on the matrix-printer component, and the
// romaneio files of the settlement e-mail.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/db/Query.h"
#include "platform/report/MatrixPrinter.h"

namespace erp::lots_settlement {

// Typed so that a lot and a company can never change places in a call.
struct IdLoteAbate {
    double valor = 0;
};
struct CodigoEmpresa {
    double valor = 0;
};

class TRomaneio {
public:
    TRomaneio();

    // The order detail's romaneio datasets (the lot it prints).
    db::Query Q_PesagemCarcaca;
    db::Query Q_Principal;
    db::Query Q_Totalizacao;
    db::Query Q_TotalEspecie;
    db::Query Q_CalcTotalClassif;
    db::Query Q_TotalTipificacao;
    db::Query Q_TotalQualidade;
    db::Query Q_TotalLayout_D;

    // The weighing range the totals count; the print button sets the last, the layouts the first.
    double primeira_cabeca = 0;
    double ultima_cabeca = 0;
    // The detail's text-report component (66 lines of 90 columns).
    report::MatrixPrinter RDprint1;

    // The print button: the focused lot, the order's company (F_OrdemCompra.Q_Empresa) and its slaughter
    // date. Layouts H, M and N are reports of their own, reached through `relatorio`.
    void SpeedButton3Click(IdLoteAbate lote, CodigoEmpresa empresa, const QDateTime& dataAbate);
    std::function<void(const QString& layout, IdLoteAbate lote)> relatorio;

    void ImprimeRomaneioPadrao();
    void ImprimeRomaneioLayoutL();
    void ImprimeRomaneioLayoutK();
    void ImprimeRomaneioLayoutG(IdLoteAbate lote);
    static void ImprimeRomaneioLayoutJ(report::MatrixPrinter& rd, bool imprimir, const QString& arquivo,
                                       IdLoteAbate lote);
    static void ImprimeRomaneioLayoutI(report::MatrixPrinter& rd, bool imprimir, const QString& arquivo,
                                       IdLoteAbate lote);
    static void ImprimeRomaneioEmailPadrao(report::MatrixPrinter& rd, bool imprimir, const QString& arquivo,
                                           CodigoEmpresa empresa, IdLoteAbate lote);
    static void ImprimeRomaneioEmailLayoutG(report::MatrixPrinter& rd, bool imprimir, const QString& arquivo,
                                            IdLoteAbate lote);

    // The romaneio files of the settlement e-mail of order `ordem`, one per lot, under their own names in
    // the user's working folder; nothing is printed. Layout H (a PDF report) writes none here.
    static QStringList ArquivosRomaneioAcerto(double ordem, const std::vector<double>& lotes,
                                              CodigoEmpresa empresa);
    static QString NomeArquivoRomaneio(double ordem, double lote);

private:
    CodigoEmpresa m_empresa;
    QDateTime m_dataAbate;
    void abrePrincipal(double lote);
};

} // namespace erp::lots_settlement
