#pragma once
// Older twin of TF_PesquisaGlobal5: the search keeps its result on screen, ROWID stays listed, and
// there is no first ordering.
#include <QPointer>
#include <QVariant>

#include "forms/SearchForm.h"

class TF_PesquisaGlobal2 : public erp::forms::FieldSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    erp::ui::DbGrid* DBGrid1;
    QToolButton* B_Pesquisa;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void B_PesquisaClick();
    void DBGrid1TitleClick(const QString& FieldName);

protected:
    void FormShow() override;
    void Search() override;
};

constinit inline QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
