// The order totals from its items and the instalments that follow them.
#include "purchase_orders/U_OrdemCompraDetalhe.h"

void TF_OrdemCompraDetalhe::CalculaTotais() {}
