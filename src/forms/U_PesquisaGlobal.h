#pragma once
// The oldest global search form: the caller puts its own statement into Query (with a text
// parameter WordSearch where the word search applies), sets ResultField and WordSearch, then calls
// Open. The whole chosen row stays available through GetResults.
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVariant>

#include "forms/SearchForm.h"

class TF_PesquisaGlobal : public erp::forms::SearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    erp::ui::DbGrid* DBGrid1;
    QToolButton* B_Pesquisa;
    QLabel* Label1; // "Modo de Pesquisa:"
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;

    int ResultField = 1; // counted from 1
    bool WordSearch = false;

    // Column ResultField of the row chosen, or Null when cancelled.
    QVariant Open();
    // Column `index` (counted from 1) of the row last chosen; Null when there is none.
    QVariant GetResults(int index) const;

    void B_PesquisaClick();
    void DBGrid1TitleClick(const QString& FieldName);

protected:
    void FormShow() override;
    void Search() override;

private:
    void bindWordSearch();
    QVariantList Results;
};

constinit inline QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
