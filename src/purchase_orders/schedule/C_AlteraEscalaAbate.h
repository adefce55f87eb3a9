#pragma once
// The controls of the slaughter schedule of a day: line and date, the lots in their sequence, the two move
// buttons and the day's head counts. TCF_AlteraEscalaAbate holds no behaviour.
#include "forms/C_EntryGrid5.h"

class QLabel;

namespace erp::ui {
class DbDateEdit;
class DbGrid;
class DbLookupCombo;
} // namespace erp::ui

class TCF_AlteraEscalaAbate : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_AlteraEscalaAbate(QWidget* parent = nullptr);

    erp::ui::DbLookupCombo* cxLinhaProducao;
    erp::ui::DbDateEdit* cxDataAbate;
    erp::ui::DbGrid* cxGrid1;
    QToolButton* SpeedButton3; // earlier
    QToolButton* SpeedButton1; // later
    QLabel* lblBois;
    QLabel* lblVacas;
    QLabel* lblTotal;
    QLabel* lblTotalPrevisto;

    erp::db::Query Q_Empresa;
    erp::db::DataSource DS_Empresa;
    erp::db::Query Q_Total;
    erp::db::Query Q_Parametros;
    erp::db::Query Q_CarcacaPesagem;
    erp::db::Query Q_Sequencia;
    erp::db::Query Q_Usuario;
    erp::db::Query Q_INAC;
};
