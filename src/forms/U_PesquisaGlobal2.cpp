/*
 * Searches a wrapped statement by one chosen field and returns a column of the row picked. The
 * base form's openAndChoose runs the dialog, while Search and the title click each change the
 * statement held in Query and then open it to refresh the list.
 */
#include "forms/U_PesquisaGlobal2.h"

#include "forms/FormParts.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using namespace erp::forms;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : FieldSearchForm(parent,
                      {QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("DBGrid1"),
                       QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), QString()},
                      operadoresPesquisa2()) {
    DBGrid1 = grid();
    B_Pesquisa = searchButton();
    erp::ui::connectHandler(DBGrid1, &erp::ui::DbGrid::titleClicked, this,
                            &TF_PesquisaGlobal2::DBGrid1TitleClick);
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    // The empty list stands where TF_PesquisaGlobal5 names ROWID; here no field is singled out.
    return openAndChoose(wrappedSearchSql(SQL), Style, {}, ResultField, DefaultField, DefaultOperator);
}

void TF_PesquisaGlobal2::FormShow() {
    // isVisibleTo asks whether the box would show once the form does, so the answer holds even
    // while the form itself is not yet on screen.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    Search();
}

void TF_PesquisaGlobal2::Search() {
    WaitCursor hourglass;
    placeCondition();
    Query.Open();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(const QString& FieldName) {
    placeOrderBy(Query.SQL(), FieldName);
    Query.Open();
}
