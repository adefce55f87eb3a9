#pragma once
// The order detail's lot operations on its "Lotes Abate" page: the release for invoicing and its undo
// (`b_LiberaFaturamento`), "Alterar Classificação" and the simulated weighings behind "Visualizar Tudo".
// Bound to the detail's own controls and to the lots page when the detail is created: they act on the lot
// the page's grid shows, and refresh what it shows.
#include <QObject>
#include <QString>

class TF_OrdemCompraDetalhe;

namespace erp::lots_settlement {

class TLotesOrdemCompra;

class OperacoesLote : public QObject {
    Q_OBJECT
public:
    OperacoesLote(TF_OrdemCompraDetalhe& detalhe, TLotesOrdemCompra& lotes);

    // Shows the button's pending action for the focused lot (the page's `liberado_faturamento`).
    void mostraAcaoLote();

    void b_LiberaFaturamentoClick();
    void SpeedButton4Click(); // "Alterar Classificação"
    void SpeedButton2Click(); // "Gera Pesagem das Carcaças"

private:
    double loteFocado() const;
    void gravaLotes();
    void reabreLotes();

    TF_OrdemCompraDetalhe& m_d;
    TLotesOrdemCompra& m_lotes;
};

} // namespace erp::lots_settlement
