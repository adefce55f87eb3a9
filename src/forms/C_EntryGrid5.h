#pragma once
// Base of the browse lists: the main query with its update statements, the user's rights, New, Edit,
// Delete, Find, Filter, Print and Close, the criteria rows of the filter dialog, column-title sorting
// and the list printout. Descendants add their grid and controls, override the handlers the base attaches
// (calling the base's first) and attach their own to B_Novo.
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Form.h"
#include "platform/ui/LangDispatcher.h"

namespace erp::ui {
class DbGrid;
}

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    QFrame* Panel_ToolBar;
    QWidget* ToolBar1;
    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Localiza;
    QToolButton* B_Pesquisa_Principal;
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

    erp::db::Query MainTable;
    erp::db::DataSource DS_MainTable;
    erp::db::UpdateSQL UPD_MainTable;
    erp::db::Query Q_Criterio_Filtro2;
    erp::db::UpdateSQL Upd_Criterio;
    erp::ui::TsiLang* siLang_F_EntryGrid5;

    // The grid B_Print prints; the descendant sets the one it shows.
    erp::ui::DbGrid* Grid = nullptr;
    erp::ui::DbGrid* cxGridTV = nullptr;
    erp::ui::DbGrid* cxGridBandTV = nullptr;

    void Ativa_Desativa_Botoes();

    void MainTableAfterOpen(erp::db::DataSet& DataSet);
    void MainTableAfterPost(erp::db::DataSet& DataSet);
    void MainTableAfterDelete(erp::db::DataSet& DataSet);

    virtual void B_AlteraClick();
    virtual void B_ExcluiClick();
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Altera1Click();
    void Exclui1Click();
    void Filtro1Click();
    void Imprime1Click();
    void Sair1Click();

    // Title clicks: the query behind the grid is reopened in the clicked column's order.
    void CliqueTitulo(erp::ui::DbGrid* Grid, const QString& FieldName);
    // The same for a grid view: the view's focused column, descending when it is sorted ascending.
    void CliqueTituloCxGrid(erp::ui::DbGrid* View, int Column);

    // Empties `Destino` and appends every row of `Origem`, field by field by position.
    static void CopiaDataSet(erp::db::DataSet& Destino, erp::db::DataSet& Origem);

    // The listing's title: the translated "Listagem " and the form's caption.
    QString TituloListagem() const;

    void FormKeyPress(int& Key);

protected:
    // Where the descendant puts its grid and controls, under the tool bar.
    QVBoxLayout* ClientLayout() const { return m_client; }

    void FormCreate() override;
    void FormShow() override;
    void FormClose(erp::ui::TCloseAction& Action) override;
    void FormDestroy();
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // B_Localiza keeps the current row, found again when the descendant reopens MainTable in its handler:
    // the list stays where the user was, also on the row an editor has just inserted.
    struct LinhaGuardada {
        QString campos;
        std::vector<QVariant> valores;
        int recNo = 0;
    };
    void guardaLinhaAtual();
    void voltaParaLinhaGuardada();

    QVBoxLayout* m_client;
    std::optional<LinhaGuardada> m_linhaGuardada;
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
