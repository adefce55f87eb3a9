/*
 * Builds a printed list from a grid's columns, aligning them by field type instead of by the
 * grid's settings. Both CriaRelatorio overloads set the dataset first, stop without one, and pass
 * their columns to AdicionaColuna.
 */
#include "forms/U_Listagem5.h"

#include "platform/db/DataSet.h"
#include "platform/ui/controls/DbGrid.h"

using erp::db::FieldType;

namespace {

bool isNumber(FieldType type) {
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return true;
    default:
        return false;
    }
}

} // namespace

TF_Listagem5::TF_Listagem5() {
    ColumnHeaderBand1 = &Bands().columnHeader();
    DetailBand1 = &Bands().detail();
    QRShape2->setVisible(false);
    FooterLine->setVisible(false);
    ShapeRodape->setVisible(false);
}

void TF_Listagem5::CriaRelatorio(erp::ui::DbGrid* Grid) {
    SetDataSet(Grid && Grid->dataSource() ? Grid->dataSource()->dataSet() : nullptr);
    if (!DataSet()) return;
    for (const erp::forms::PrintedColumn& coluna : erp::forms::printedColumns(*Grid))
        AdicionaColuna(coluna, false);
}

void TF_Listagem5::CriaRelatorio(erp::ui::DbGrid* Grid, TGridView View) {
    SetDataSet(Grid && Grid->dataSource() ? Grid->dataSource()->dataSet() : nullptr);
    if (!DataSet()) return;
    // A banded view leaves out the columns hidden in the grid; a table view prints them too.
    for (const erp::forms::PrintedColumn& coluna : erp::forms::printedColumns(*Grid))
        if (View == TGridView::TableView || coluna.visible) AdicionaColuna(coluna, true);
}

// Title and cells share one alignment. An Integer column goes right in either case; a String
// column goes right only with TextosADireita, so it is left-aligned for a standard grid and
// right-aligned for a view.
void TF_Listagem5::AdicionaColuna(const erp::forms::PrintedColumn& Coluna, bool TextosADireita) {
    const bool right =
        isNumber(Coluna.type) ||
        (TextosADireita && (Coluna.type == FieldType::String || Coluna.type == FieldType::DateTime));
    const Qt::Alignment alignment = right ? Qt::AlignRight : Qt::AlignLeft;
    AddColumn(Coluna, alignment, alignment);
}
