#pragma once
// The cash available for cattle purchases over the seven working days from a base date, from the
// company's daily allowance rows.
#include <QDate>

#include "forms/C_Consult_Form5.h"
#include "platform/db/Query.h"

class QDateEdit;
class QLabel;

class TF_DisponibilidadeCaixaDetalhe : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_DisponibilidadeCaixaDetalhe(QWidget* parent = nullptr);

    double vCodigoEmpresa = 0;

    QLabel* Label1;
    QDateEdit* cxDatalInicioVigencia;
    erp::ui::DbGrid* cxGrid1;
    erp::db::Query Q_AlcadaCompraDiaria;
    erp::db::DataSource DS_AlcadaCompraDiaria;

    // Reopens the days with vCodigoEmpresa and the base date.
    void B_LocalizaClick();
    void cxDatalInicioVigenciaPropertiesEditValueChanged();

private:
    QDate m_hoje;
};
