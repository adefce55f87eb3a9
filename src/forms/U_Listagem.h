#pragma once
// The older list printout: one column per visible column of a standard data grid.
#include <QPointer>

#include "forms/U_Relatorio_Default.h"

class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();

    erp::report::Band* ColumnHeaderBand1;
    erp::report::Band* DetailBand1;

    // Prints the grid's dataset with its visible columns; a grid without a dataset gives an empty
    // listing without columns.
    void CriaRelatorio(erp::ui::DbGrid* Grid);

private:
    void AdicionaColuna(const erp::forms::PrintedColumn& Coluna);
};
