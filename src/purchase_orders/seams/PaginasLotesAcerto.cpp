/*
 * Holds one process-wide maker of the lot and settlement pages; the setter replaces it, and
 * creation asks it or answers null while it is empty.
 */
#include "purchase_orders/seams/PaginasLotesAcerto.h"

namespace erp::purchase_orders {

namespace {
FabricaPaginasLotesAcerto& fabricaAtual() {
    static FabricaPaginasLotesAcerto f;
    return f;
}
} // namespace

void setFabricaPaginasLotesAcerto(FabricaPaginasLotesAcerto fabrica) {
    fabricaAtual() = std::move(fabrica);
}

std::unique_ptr<PaginasLotesAcerto> criaPaginasLotesAcerto(TF_OrdemCompraDetalhe& detalhe) {
    return fabricaAtual() ? fabricaAtual()(detalhe) : nullptr;
}

} // namespace erp::purchase_orders
