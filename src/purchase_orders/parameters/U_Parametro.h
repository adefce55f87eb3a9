#pragma once
// The list of the purchasing parameters, one row per company the user may see. New, Alter, Delete and a
// double click on the grid run the record editor TF_ParametroDetalhe over MainTable; MainTable's insert
// defaults and save checks live here, since the editor works on this list's query.
#include <QPointer>

#include "forms/C_EntryGrid5.h"

namespace erp::ui {
class DbGrid;
}

class TF_Parametro : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Parametro(QWidget* parent = nullptr);

    erp::ui::DbGrid* DBGrid1;

    // The one handler of New, Alter, Delete and of a double click on the grid; `Sender` tells which.
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_PrintClick() override;
    void DBGrid1TitleClick(const QString& FieldName);

    void MainTableAfterInsert(erp::db::DataSet& DataSet);
    void MainTableBeforePost(erp::db::DataSet& DataSet);
    void MainTableBeforeDelete(erp::db::DataSet& DataSet);
};

constinit inline QPointer<TF_Parametro> F_Parametro;
