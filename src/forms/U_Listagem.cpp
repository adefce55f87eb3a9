/*
 * Turns the dataset and the visible columns of a grid into a printed list, each column keeping the
 * grid's own alignments for title and cells.
 */
#include "forms/U_Listagem.h"

#include "platform/db/DataSet.h"
#include "platform/ui/controls/DbGrid.h"

TF_Listagem::TF_Listagem() {
    ColumnHeaderBand1 = &Bands().columnHeader();
    DetailBand1 = &Bands().detail();
    QRShape1->setVisible(false);
    FooterLine->setVisible(false);
}

void TF_Listagem::CriaRelatorio(erp::ui::DbGrid* Grid) {
    SetDataSet(Grid && Grid->dataSource() ? Grid->dataSource()->dataSet() : nullptr);
    // Also reached with a null grid, so this return must stay ahead of the dereference below.
    if (!DataSet()) return;
    for (const erp::forms::PrintedColumn& coluna : erp::forms::printedColumns(*Grid))
        if (coluna.visible) AdicionaColuna(coluna);
}

void TF_Listagem::AdicionaColuna(const erp::forms::PrintedColumn& Coluna) {
    AddColumn(Coluna, Coluna.titleAlignment, Coluna.alignment);
}
