#pragma once
// The order detail's pages that the lots-and-settlement side fills: advances, payee accounts, receivings,
// the ICMS guides and the slaughter lots. That side builds them over the detail's controls when the detail is
// created (the module plugs its maker in at load); without it the pages stay empty.
#include <functional>
#include <memory>

class TF_OrdemCompraDetalhe;

namespace erp::purchase_orders {

class PaginasLotesAcerto {
public:
    virtual ~PaginasLotesAcerto() = default;
    // The order is shown: its pages' datasets open for it.
    virtual void abre() = 0;
    // The order's lots were read as the order is shown, before the opening's locks: the lots page opens
    // them with the focus rules of its first lot.
    virtual void abreLotes() {}
    // Reloads the advances and their totals and sets the advance buttons.
    virtual void Ativa_Adiantamento() = 0;
    // The order's receiving link changed: its receivings and their cattle are read again.
    virtual void reabreRecebimentos() = 0;
    // The lot and lot-price rows being typed are posted and stored (before the settlement list opens).
    virtual void gravaLotes() {}
};

using FabricaPaginasLotesAcerto = std::function<std::unique_ptr<PaginasLotesAcerto>(TF_OrdemCompraDetalhe&)>;
// An empty maker leaves the pages empty.
void setFabricaPaginasLotesAcerto(FabricaPaginasLotesAcerto fabrica);
std::unique_ptr<PaginasLotesAcerto> criaPaginasLotesAcerto(TF_OrdemCompraDetalhe& detalhe);

} // namespace erp::purchase_orders
