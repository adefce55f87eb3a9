/*
 * Searches a wrapped statement by one chosen field and closes by itself when a search leaves a
 * single row. Both Open overloads end in the base form's openAndChoose; Search and the title click
 * change the statement in Query and open it again. After each opening QueryAfterOpen hides ROWID
 * and fits the columns.
 */
#include "forms/U_PesquisaGlobal5.h"

#include "forms/FormParts.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using namespace erp::forms;

namespace {
const QString kRowId = QStringLiteral("ROWID");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : FieldSearchForm(parent,
                      {QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("DBGrid1"),
                       QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                       QStringLiteral("Localiza um registro")},
                      operadoresPesquisa5()) {
    DBGrid1 = grid();
    B_Localiza = searchButton();
    enableSearchWithText();
    Query.AfterOpen = [this](erp::db::DataSet&) { QueryAfterOpen(); };
    erp::ui::connectHandler(DBGrid1, &erp::ui::DbGrid::titleClicked, this,
                            &TF_PesquisaGlobal5::DBGrid1TitleClick);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    // The style decides where the focus goes when the form shows.
    m_style = Style;
    return openAndChoose(wrappedSearchSql(SQL, OrderField), Style, {kRowId}, ResultField, DefaultField,
                         DefaultOperator);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const std::vector<std::pair<QString, QVariant>>& Valores) {
    // The values are stored before the other overload runs the statement that needs them. That
    // call passes no OrderField, so this form of Open asks for no first ordering.
    m_valores = Valores;
    return Open(SQL, ResultField, DefaultField, DefaultOperator, Style);
}

// Runs on every opening, not just the first, so the column stays hidden after a search or a
// reordering. ROWID is hidden before the widths are fitted, and its name is matched in either
// case.
void TF_PesquisaGlobal5::QueryAfterOpen() {
    for (int column = 0; column < DBGrid1->dataModel()->columnCount(); ++column)
        if (DBGrid1->columnFieldName(column).compare(kRowId, Qt::CaseInsensitive) == 0)
            DBGrid1->setColumnVisible(column, false);
    fitColumns();
}

void TF_PesquisaGlobal5::FormShow() {
    if (m_style == pgWordSearch) {
        Word_Search->setFocus();
        // Selecting the text lets the first key typed replace the word already there.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    Search();
}

void TF_PesquisaGlobal5::Search() {
    WaitCursor hourglass;
    placeCondition();
    Query.Open();
    // A single match counts as the user's choice and closes the form. Several put the cursor on
    // the first; none leaves the form open for another word.
    if (Query.RecordCount() == 1)
        SetModalResult(erp::ui::mrOk);
    else if (Query.RecordCount() > 1)
        Query.First();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const QString& FieldName) {
    placeOrderBy(Query.SQL(), FieldName);
    Query.Open();
}
