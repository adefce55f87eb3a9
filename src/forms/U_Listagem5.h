#pragma once
// The newer list printout: one column per column of a standard data grid or of a grid view.
#include "forms/U_Relatorio_Default5.h"

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    // The grid pack's views that a list may show its rows in. Both are a DbGrid here; they differ
    // from the standard grid in which columns print and how they align.
    enum class TGridView { TableView, BandedView };

    TF_Listagem5();

    erp::report::Band* ColumnHeaderBand1;
    erp::report::Band* DetailBand1;

    // A standard data grid: every column, numbers right-aligned.
    void CriaRelatorio(erp::ui::DbGrid* Grid);
    // A table view (every column) or a banded view (visible columns); numbers, texts and date-times
    // right-aligned.
    void CriaRelatorio(erp::ui::DbGrid* Grid, TGridView View);

private:
    void AdicionaColuna(const erp::forms::PrintedColumn& Coluna, bool TextosADireita);
};
