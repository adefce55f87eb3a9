#pragma once
// The older browse-list base: its filter is a criterion written in the filter builder and kept as text
// (also applied by the program without the dialog), a title click alternates the order, one row can be
// brought up to date in place, and the buttons follow the rights only. The descendant provides the main
// query; it overrides the handlers the base attaches (calling the base's first) and attaches its own to
// B_Novo.
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/Form.h"

namespace erp::db {
class Query;
}
namespace erp::ui {
class DbGrid;
}

class TF_EntryGrid2 : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);
    ~TF_EntryGrid2() override;

    QFrame* Panel_ToolBar;
    QWidget* ToolBar1;
    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;
    QAction* Permisses1;

    erp::db::Query* MainTable = nullptr;
    // The query the filter and the title click rewrite: MainTable unless set before showing.
    erp::db::Query* MainTableFiltro = nullptr;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    erp::ui::DbGrid* Grid = nullptr;
    erp::ui::DbGrid* cxGridTV = nullptr;
    erp::ui::DbGrid* cxGridBandTV = nullptr;
    QString Log_Torqa;

    void SetMaintableFiltro(erp::db::Query* Query) { MainTableFiltro = Query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    virtual void B_AlteraClick();
    virtual void B_ExcluiClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Altera1Click();
    void Exclui1Click();
    void Filtro1Click();
    void Imprime1Click();
    void Sair1Click();

    // The filter without the dialog, with a fixed condition on top of the user's criterion.
    void AplicaFiltro(const QString& Condicao);
    void OnCliqueTitulo(erp::ui::DbGrid* Grid, const QString& FieldName);
    // Brings the current row of MainTable up to date with the database, keeping its place.
    void AtualizaValueFields(const QString& CampoChave);

    void FormKeyPress(int& Key);

protected:
    QVBoxLayout* ClientLayout() const { return m_client; }

    void FormCreate() override;
    void FormShow() override;
    // Closes MainTable; the descendant that owns it calls this from its destructor.
    void FormDestroy();
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // Runs the builder (shown, or hidden with `condicao`) and reopens the filtered query on a change.
    void filtra(bool oculto, const QString& condicao);

    QVBoxLayout* m_client;
};
