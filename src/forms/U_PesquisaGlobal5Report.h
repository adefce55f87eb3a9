#pragma once
// Search form for report filters: the caller describes the search in parametrosPesquisa, the list
// may offer check boxes for several rows and, for a statement with an active flag, narrow it to
// active or inactive rows. Returns the picked values as texts.
#include <QCheckBox>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "forms/SearchForm.h"

struct TParametrosPesquisa {
    QString Sql;
    // With multiple selection: the position (from 0, SEL being 0) of the column returned.
    int ResultField = 1;
    int DefaultField = 2;    // from 1
    int DefaultOperator = 3; // from 1: "Contendo"
    QString nomeCampoAtivo;  // upper case; the column holding 1 (active) or 0
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public erp::forms::FieldSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QToolButton* B_Localiza;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    erp::ui::DbGrid* cxGrid1DBTableView1;

    // Grid columns: the check box, nine data columns, the hidden active flag.
    static constexpr int grdColunSelecionado = 0;
    static constexpr int grdAtivo = 10;

    // The texts picked, or nothing when the user cancels or the search fails (its error is shown).
    std::optional<QStringList> Open();

    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void FormShow() override;
    void Search() override;
    void GridDoubleClick() override;

private:
    void resetParametros();
    void openWrapped();
    void bindColumns();
    std::optional<QStringList> chosenTexts();
    // Sets SEL on every row, in the grid's order, and comes back to the current one.
    void markAll(const std::function<QString(const QString&)>& newValue);
};

constinit inline QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
