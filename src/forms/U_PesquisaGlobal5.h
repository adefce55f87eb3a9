#pragma once
// The global search form: wraps a statement, offers a word search on one of its columns, and returns
// one column of the row the user picks.
#include <QPointer>
#include <QVariant>

#include "forms/SearchForm.h"

class TF_PesquisaGlobal5 : public erp::forms::FieldSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    erp::ui::DbGrid* DBGrid1;
    QToolButton* B_Localiza;

    // The value of column ResultField (counted from 1) of the row chosen, or Null when cancelled.
    // DefaultField and DefaultOperator are positions in the field and operator lists, from 1.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {});
    // The same over a statement with parameters of its own, bound to `Valores` (name, value).
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const std::vector<std::pair<QString, QVariant>>& Valores);

    void B_LocalizaClick();
    void DBGrid1TitleClick(const QString& FieldName);

protected:
    void FormShow() override;
    void Search() override;

private:
    void QueryAfterOpen();
    pgStyle m_style = pgWordSearch;
};

constinit inline QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
