// The order's state operations and their re-read.
#include "purchase_orders/U_OrdemCompraDetalhe.h"

// Answers the order's state operations with fixed results: closing, cancelling, calculating and
// approving return false without using the query, and a change of negotiation is allowed.
bool TF_OrdemCompraDetalhe::Fechar(erp::db::Query&) {
    return false;
}
bool TF_OrdemCompraDetalhe::Cancelar(erp::db::Query&) {
    return false;
}
bool TF_OrdemCompraDetalhe::Calcular(erp::db::Query&) {
    return false;
}
bool TF_OrdemCompraDetalhe::Aprovar(erp::db::Query&) {
    return false;
}
void TF_OrdemCompraDetalhe::atualizarSituacao() {}
bool TF_OrdemCompraDetalhe::AutorizaAlteracaoNegociacao() {
    return true;
}
