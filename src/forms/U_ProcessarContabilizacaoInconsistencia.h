/*
 * Declares a form that puts a query, a data source, a grid and a print button together with a
 * report and a data pipeline. The form owns the report and the pipeline through unique_ptr.
 */
#pragma once
// The list of the accounting inconsistencies recorded for this session, with its printout.
#include <QPointer>
#include <memory>

#include "forms/C_Form5.h"
#include "platform/db/Query.h"

namespace erp::ui {
class DbGrid;
}
namespace erp::report {
class BandedReport;
class DataPipeline;
class Label;
} // namespace erp::report

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    // Defined out of line because BandedReport and DataPipeline are only declared here, and
    // unique_ptr needs the complete types to delete them.
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    erp::db::Query Q_Inconsistencia;
    erp::db::DataSource DataSource1;
    erp::ui::DbGrid* DBGrid1;
    QToolButton* B_Imprime;
    std::unique_ptr<erp::report::BandedReport> Relatorio;
    erp::report::Label* pplbEmpresa;
    erp::report::Label* pplbPeriodo;

    void B_ImprimeClick();
    void RelatorioBeforePrint();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void buildReport();
    // Declared last, so it is destroyed first, before Relatorio, DataSource1 and Q_Inconsistencia.
    std::unique_ptr<erp::report::DataPipeline> m_pipeline;
};

constinit inline QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;
