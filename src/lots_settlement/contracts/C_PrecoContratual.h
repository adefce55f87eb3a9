#pragma once
// The page "Preço Contratual" of the order detail: its controls, built into the detail's page, over the
// contract page object's datasets and the order list's row.
#include <QPointer>

#include "lots_settlement/contracts/U_PrecoContratual.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace erp::ui {
class DbEdit;
class DbGrid;
} // namespace erp::ui

namespace erp::lots_settlement {

class TPaginaPrecoContratual : public purchase_orders::PaginaPrecoContratual {
public:
    TPaginaPrecoContratual(TF_OrdemCompraDetalhe& detalhe, TF_OrdemCompra& lista, QWidget* pagina);
    ~TPaginaPrecoContratual() override;

    void atualizaPrecosContratos() override { precos.atualizaPrecosContratos(); }
    void mostraLiberacao() override { precos.mostraLiberacao(); }
    void btnLiberarAcertoClick() override { precos.btnLiberarAcertoClick(); }
    QStringList camposPrecoContrato() const override { return kCamposPrecoContrato; }
    void mostraPaginaAcerto() override;
    // The sales contracts' values take the detail's display routine.
    void Q_ContratoVendaAfterOpen(db::DataSet& d);

    TPrecoContratual precos;
    db::DataSource DS_Indice;
    db::DataSource DS_ContratoHedge;

    ui::DbGrid* cxGridIndicadores;
    ui::DbGrid* cxGridHedge;
    QToolButton* btnAddContrato;
    QToolButton* btnExcluirContrato;
    QPointer<QPushButton> btnLiberarAcerto; // the detail's, placed on this page

private:
    TF_OrdemCompraDetalhe& m_detalhe;
    static ContextoContratos contexto(TF_OrdemCompraDetalhe& detalhe, TF_OrdemCompra& lista);
    void monta(TF_OrdemCompraDetalhe& detalhe, TF_OrdemCompra& lista, QWidget* pagina);
};

// The factory the module registers with the order detail.
std::unique_ptr<purchase_orders::PaginaPrecoContratual>
criaPaginaPrecoContratual(TF_OrdemCompraDetalhe& detalhe, TF_OrdemCompra& lista, QWidget* pagina);

} // namespace erp::lots_settlement
