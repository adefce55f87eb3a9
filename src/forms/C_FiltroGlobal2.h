#pragma once
// The criteria filter of the browse lists: rows of field, operator, values and connector that become
// the WHERE block of the list's main query, every value bound. The statement is tested before the list
// reopens with it.
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Form.h"

namespace erp::ui {
class DbComboBox;
class DbEdit;
} // namespace erp::ui
namespace erp::forms {
class DbCtrlGrid;
}

class TF_FiltroGlobal2 : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    QFrame* Panel_ToolBar;
    QWidget* ToolBar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QFrame* Panel2;
    QLabel* Label_Titulo;
    QWidget* DBNavigator1;
    QToolButton* B_Insere;
    QToolButton* B_Remove;
    QFrame* Panel1;
    // Eight criteria rows at a time: field, operator, the two values, connector.
    erp::forms::DbCtrlGrid* DBCtrlGrid1;
    erp::ui::DbComboBox* DBComboBox1; // field
    erp::ui::DbComboBox* DBComboBox2; // operator
    erp::ui::DbEdit* DBEdit1;
    erp::ui::DbEdit* DBEdit2;
    erp::ui::DbComboBox* DBComboBox3; // connector

    erp::db::Query Q_Criterio;
    erp::db::UpdateSQL Upd_Criterio;
    erp::db::DataSource DS_Criterio;
    erp::db::Query QryTeste;

    // Whether the last Filtro changed the main query.
    bool OK = false;

    // Shows the dialog over the criteria rows; on OK rewrites, tests and reopens `MainQuery`.
    void Filtro(erp::db::Query& MainQuery);

    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert(erp::db::DataSet& DataSet);
    void DBEdit1Click();
    void DBEdit2Click();
    void DBComboBox2Change();

private:
    // The column labels of Panel2 over the controls they name, wherever the grid puts them.
    void alinhaRotulos();

    QLabel* m_rotuloCampo;
    QLabel* m_rotuloOperador;
    QLabel* m_rotuloValor;

    struct ParametroGuardado {
        QString nome;
        QVariant valor;
        erp::db::FieldType tipo;
    };

    QString CampoDefault;
    std::vector<ParametroGuardado> m_parametros;
};
