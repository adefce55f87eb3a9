#pragma once
// The titles of one entry invoice, with what is open and what was paid of each (read only).
#include "forms/C_Form5.h"
#include "platform/db/Query.h"

namespace erp::ui {
class DbGrid;
}

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* parent = nullptr);

    int pb_Sequencial_Nota_Entrada = 0;
    erp::db::Query Q_VencimentosNotaEntrada;
    erp::db::DataSource DS_VencimentosNotaEntrada;
    erp::ui::DbGrid* DBGrid1;

    void Q_VencimentosNotaEntradaBeforeOpen();
    void Q_VencimentosNotaEntradaAfterOpen();

protected:
    void FormShow() override;
};
