#pragma once
// Base of the consult dialogs: a search button and title-click sorting; the detail, print and chart
// buttons are the descendants' to wire.
#include <QPrintDialog>

#include "forms/C_Form5.h"

namespace erp::ui {
class DbGrid;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;
    QPrintDialog* PrintDialog1;

    // Ends the edit of the focused control; the descendant's search runs after it.
    void B_LocalizaClick();
    // Sorts the grid's query by the clicked column, ascending. Descendants connect it to their
    // grids' title clicks.
    void CliqueTitulo(erp::ui::DbGrid* Grid, const QString& FieldName);
};
