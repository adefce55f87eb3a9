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
    Query.Close();
    Query.SQL().Clear();
    for (const QString& line : wrappedSearchSql(SQL, OrderField))
        Query.SQL().Add(line);
    Query.Open();

    m_style = Style;
    showSearch(Style == pgWordSearch);
    if (Style == pgWordSearch) {
        fillFields({kRowId});
        selectDefaults(DefaultField, DefaultOperator);
    }

    QVariant result;
    if (ShowModal() == erp::ui::mrOk && ResultField >= 1 && ResultField <= Query.FieldCount())
        result = Query.Fields(ResultField - 1)->Value();
    Query.Close();
    return result;
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    fitColumns();
    for (int column = 0; column < DBGrid1->dataModel()->columnCount(); ++column)
        if (DBGrid1->columnFieldName(column).compare(kRowId, Qt::CaseInsensitive) == 0)
            DBGrid1->setColumnVisible(column, false);
}

void TF_PesquisaGlobal5::FormShow() {
    if (m_style == pgWordSearch) {
        Word_Search->setFocus();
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
    if (Query.RecordCount() == 1)
        SetModalResult(erp::ui::mrOk);
    else if (Query.RecordCount() > 1)
        Query.First();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const QString& FieldName) {
    placeOrderBy(Query.SQL(), FieldName);
    Query.Open();
}
