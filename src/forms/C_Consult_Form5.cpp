/*
 * Adds the consult buttons and a print dialog to the single-form base and offers title sorting for
 * a grid bound to a query. The search click is wired here, whereas CliqueTitulo waits for a
 * descendant to connect it; it rewrites the query's ordering in place and opens the query again.
 */
#include "forms/C_Consult_Form5.h"

#include "forms/FormParts.h"
#include "forms/SearchSql.h"
#include "platform/db/Query.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using erp::forms::addBarButton;
using erp::ui::connectHandler;

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    erp::forms::addBarDivider(ToolBar1);
    B_Localiza = addBarButton(ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                              QStringLiteral("Localiza um registro"));
    b_detalhe = addBarButton(ToolBar1, QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                             QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = addBarButton(ToolBar1, QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                             QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = addBarButton(ToolBar1, QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                             QStringLiteral("Exibir o gráfico da consulta"));
    // Stays hidden unless a descendant shows it.
    b_grafico->hide();

    PrintDialog1 = new QPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));

    // Connected during base construction, ahead of a descendant's own connection to the same
    // click, so the pending edit ends before the search reads the field.
    connectHandler(B_Localiza, &QToolButton::clicked, this, &TF_Consult_Form5::B_LocalizaClick);
}

void TF_Consult_Form5::B_LocalizaClick() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(erp::ui::DbGrid* Grid, const QString& FieldName) {
    erp::forms::WaitCursor hourglass;
    auto* query =
        Grid && Grid->dataSource() ? dynamic_cast<erp::db::Query*>(Grid->dataSource()->dataSet()) : nullptr;
    // A missing grid, a grid without a source, or a dataset that is not a Query makes the click do
    // nothing.
    if (!query) return;
    erp::forms::placeConsultOrderBy(query->SQL(), FieldName);
    query->Open();
}
