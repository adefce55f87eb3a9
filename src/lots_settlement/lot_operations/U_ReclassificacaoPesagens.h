#pragma once
// "Reclassificação Pesagens": the grid of a lot's weighings whose species, typifications and qualities the
// user corrects before confirming, and the closing of the lot; "Quantidade Animais Mortos Lote", run by
// the closing when the company asks for the dead animals. The handlers are `TReclassificacaoPesagens` and
// `TLoteAbateQuantidadeMortos`; these are their widgets.
#include <QPointer>

#include "lots_settlement/lot_operations/ReclassificacaoPesagens.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QLabel;
class QToolButton;

namespace erp::ui {
class DbEdit;
class DbGrid;
} // namespace erp::ui

class TF_LoteAbateQuantidadeMortos : public erp::ui::TForm {
    Q_OBJECT
public:
    TF_LoteAbateQuantidadeMortos(erp::lots_settlement::TLoteAbateQuantidadeMortos& mortos,
                                 QWidget* parent = nullptr);

    QWidget* ToolBar1;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    erp::ui::DbEdit* DBEdit1; // Mortos Viagem, read-only
    erp::ui::DbEdit* DBEdit9; // Mortos Sequestro
    erp::ui::DbEdit* DBEditTotal;
    erp::ui::DbEdit* DBEditPesoViagem;
    erp::ui::DbEdit* DBEditPesoSequestro;
    erp::ui::DbEdit* DBEditPesoTotal;

    void B_GravaClick();
    void B_SairClick();

protected:
    void FormShow() override;

private:
    erp::lots_settlement::TLoteAbateQuantidadeMortos& m_mortos;
    erp::db::DataSource m_fonte;
};

class TF_ReclassificacaoPesagens : public erp::ui::TForm {
    Q_OBJECT
public:
    // `idLoteAbate`: the lot of the order detail's current price row; `parametro`: a column of the
    // company's parameters; `empresaAtual`: the company the session works for.
    TF_ReclassificacaoPesagens(std::function<double()> idLoteAbate,
                               std::function<QVariant(const QString&)> parametro, double empresaAtual,
                               QWidget* parent = nullptr);

    erp::lots_settlement::TReclassificacaoPesagens reclassificacao;

    QWidget* ToolBar1;
    QToolButton* B_Confirma;
    QToolButton* btnEncerrarLote;
    QToolButton* B_Sair; // "&Sair"
    erp::ui::DbGrid* CXG_Pesagens;
    QLabel* pnlmensagem;

    void B_ConfirmaClick();
    void btnEncerrarLoteClick();

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

private:
    void montaColunas();
    void mostraEstado();

    erp::db::DataSource DS_Pesagens;
    double m_empresaAtual;
    bool m_encerrado = false; // closed by "Encerrar Lote": leaves without asking again
};

constinit inline QPointer<TF_ReclassificacaoPesagens> F_ReclassificacaoPesagens;
constinit inline QPointer<TF_LoteAbateQuantidadeMortos> F_LoteAbateQuantidadeMortos;
