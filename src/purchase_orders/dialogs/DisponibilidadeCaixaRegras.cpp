/*
 * Replaces an unset or past base date with today and flags it; today itself is kept.
 */
#include "purchase_orders/dialogs/DisponibilidadeCaixaRegras.h"

namespace erp::purchase_orders {

DataBaseDisponibilidade dataBaseDisponibilidade(const QDate& informada, const QDate& hoje) {
    if (!informada.isValid() || informada < hoje) return {hoje, true};
    return {informada, false};
}

} // namespace erp::purchase_orders
