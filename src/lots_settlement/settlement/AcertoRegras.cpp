/*
 * Works out the instalment rules from the arguments alone, without reading the database or keeping
 * state, so the same inputs give the same answer.
 */
#include "lots_settlement/settlement/AcertoRegras.h"

#include <cmath>

#include "lots_settlement/lots/LotesRegras.h"
#include "platform/core/Format.h"

namespace erp::lots_settlement {

Vencimento vencimento(int formaPagamento, std::optional<int> dias, const QDate& hoje) {
    Vencimento v;
    if (formaPagamento == kFormaPagamentoLivre) {
        v.editavel = true;
        return v;
    }
    // Without days the result has no date and stays locked.
    if (dias) v.data = hoje.addDays(*dias);
    return v;
}

OrigemEmpenho origemEmpenho(bool compraTransferencia, std::optional<int> dias) {
    if (compraTransferencia) return OrigemEmpenho::Transferencia;
    // The limit itself is still cash: 10 days gives AVista, 11 gives APrazo, and missing days give
    // AVista.
    return dias && *dias > 10 ? OrigemEmpenho::APrazo : OrigemEmpenho::AVista;
}

std::optional<double> valorDaPorcentagem(std::optional<double> valorAtual, double porcentagem,
                                         double valorLiquido) {
    if (valorAtual && *valorAtual != 0) return std::nullopt;
    return Redonda(2, porcentagem * valorLiquido / 100);
}

std::optional<QString> recusaEmpenho(bool existe, int ativo, int tipoEmpenhoFinanceiro) {
    // An unknown commitment draws no warning here; the flags count only when the row exists.
    if (!existe) return std::nullopt;
    if (ativo == 0) return msg::EmpenhoDesativado;
    if (tipoEmpenhoFinanceiro == 0) return msg::EmpenhoNaoFinanceiro;
    return std::nullopt;
}

std::optional<QString> recusaTotalParcelas(double somaParcelas, double valorLiquido) {
    // Whole cents keep binary residue from refusing an exact fit: 0.1 + 0.2 is slightly above 0.3
    // as a double, yet both become 30.
    const auto centavos = [](double v) { return std::llround(v * 100); };
    if (centavos(somaParcelas) <= centavos(valorLiquido)) return std::nullopt;
    const QString mascara = QStringLiteral("##,###,##0.00");
    return msg::ParcelasAcimaLiquido.arg(core::FormatFloat(mascara, somaParcelas),
                                         core::FormatFloat(mascara, valorLiquido));
}

} // namespace erp::lots_settlement
