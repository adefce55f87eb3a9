#pragma once
// Moves one order to a new slaughter date and loading date through the order procedure that moves it.
#include <QDate>

#include "forms/C_Form5.h"
#include "platform/db/Query.h"

class QLabel;

namespace erp::ui {
class DbDateEdit;
}

class TF_OrdemCompraReprogramar : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_OrdemCompraReprogramar(QWidget* AOwner, double AID);

    QLabel* Label1;
    QLabel* Label2;
    erp::ui::DbDateEdit* edtDataAbate;
    erp::ui::DbDateEdit* edtDataEmbarque;
    QToolButton* btnReprogramar;

    erp::db::Query Q_OrdemCompra;
    erp::db::Query Q_Parametro;
    erp::db::Query Q_ExecutaAlteracao;

    // The local computer's date, against which the new dates are checked.
    QDate hoje = QDate::currentDate();

    void btnReprogramarClick();

protected:
    void FormShow() override;

private:
    bool ValidaReprogramacao();

    double FIDOrdemCompraGado = 0;
};
