// The order totals from its items and the instalments that follow them.
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/payment/PaginaFormaPagamento.h"
#include "purchase_orders/list/U_OrdemCompra.h"

using erp::db::DataSetState;

// Rereads the item sums from the database and copies them to the order row, then has the payment
// page rebuild the instalments. Items must therefore be saved before the call.
void TF_OrdemCompraDetalhe::CalculaTotais() {
    reabre(Q_Totais, QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem());
    if (MainTable->State() != DataSetState::Edit && MainTable->State() != DataSetState::Insert)
        MainTable->Edit();
    auto total = [this](const char* n) { return Q_Totais.FieldByName(QString::fromLatin1(n))->AsFloat(); };
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    // The order keeps summed amounts rather than one rate, so its rate and reduction columns are
    // set to 0.
    campo("ALIQUOTA_FUNRURAL")->SetAsFloat(0);
    campo("VALOR_FUNRURAL")->SetAsFloat(total("VALOR_FUNRURAL"));
    campo("ALIQUOTA_ICMS")->SetAsFloat(0);
    campo("REDUCAO_ICMS")->SetAsFloat(0);
    campo("VALOR_ICMS")->SetAsFloat(total("VALOR_ICMS"));
    campo("Valor Total")->SetAsFloat(total("VALOR_TOTAL"));
    campo("CABECA")->SetAsFloat(total("CABECAS"));
    campo("TOTAL_PAUTA")->SetAsFloat(total("VALOR_PAUTA"));
    // Stays last, since the instalments follow the totals just set.
    m_pagamento->GravaParcelasFormaPagamento();
}
