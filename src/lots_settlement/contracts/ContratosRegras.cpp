/*
 * Works out the indicator window, the weight of a hedge link and the contract price from plain
 * values, with no dataset or state of its own. The business-day count comes in as a callback, so
 * the window can be computed without knowing where the calendar lives. The window's average and
 * the hedge sums reach precoContrato through its input struct, and the caller writes the result to
 * the order.
 */
#include "lots_settlement/contracts/ContratosRegras.h"

namespace erp::lots_settlement {

JanelaIndicadores janelaIndicadores(double diaAbate, int diasContrato, int diasExigidos,
                                    const std::function<int(double, double)>& diasUteis) {
    JanelaIndicadores j;
    j.fim = diaAbate - 1;
    j.inicio = diaAbate - diasContrato;
    j.diasUteis = diasUteis(j.inicio, j.fim);
    // With D = 100, 5 contract days and 5 required, the window starts as 95 to 99; if it holds 3
    // business days, the start moves to 94, 93 and so on until 5 are counted.
    for (int passos = 0; diasExigidos > j.diasUteis; ++passos) {
        if (passos >= kLimiteAlargamentoJanela) {
            j.limitada = true;
            break;
        }
        j.inicio -= 1;
        j.diasUteis = diasUteis(j.inicio, j.fim);
    }
    return j;
}

std::optional<double> pesoAplicadoHedge(double restante, double pesoNegociacao) {
    const double aplicado = restante > pesoNegociacao ? pesoNegociacao : restante;
    // Written as a negation so that NaN is refused along with zero and negative weights.
    if (!(aplicado > 0)) return std::nullopt;
    return aplicado;
}

PrecoContrato precoContrato(const EntradaPrecoContrato& e) {
    PrecoContrato p;
    p.mediaIndicadores = e.mediaIndicadores;
    p.pesoAplicadoContrato = e.somaHedgePeso;
    // Links that carry no weight give no hedge average rather than a division by zero.
    p.mediaHedge = e.somaHedgePeso != 0 ? e.somaHedgeValorPeso / e.somaHedgePeso : 0;
    p.pesoAplicadoIndicadores = e.pesoAbateArroba - p.pesoAplicadoContrato;
    const double pesoTotal = p.pesoAplicadoContrato + p.pesoAplicadoIndicadores;
    // With 100 arroba slaughtered, 40 hedged at 300 and an indicator average of 280, the base is
    // (60 * 280 + 40 * 300) / 100 = 288.
    p.valorBaseMacho =
        pesoTotal != 0
            ? (p.pesoAplicadoIndicadores * p.mediaIndicadores + p.pesoAplicadoContrato * p.mediaHedge) /
                  pesoTotal
            : 0;
    p.ajusteMachoPrazo = e.formaPagamentoAVista ? 0 : e.ajustePrazo;
    p.percentualAcrescimoFunrural = e.acrescimoFunrural;
    p.tipoAjusteMachoPrazo = e.tipoAjustePrazo;
    const double b = p.valorBaseMacho;
    // The invoicing price carries the term adjustment whatever the payment form.
    const double ajuste = e.tipoAjustePrazo == QLatin1String("P") ? e.ajustePrazo * b / 100 : e.ajustePrazo;
    // Both percentages are taken on the base, not on each other: base 288, term 2 per cent and
    // funrural 1.5 per cent give 288 + 5.76 + 4.32 = 298.08.
    p.valorFatAcerto = b + ajuste + e.acrescimoFunrural * b / 100;
    return p;
}

std::vector<ColunaAcerto> colunasAcerto(bool temContrato) {
    std::vector<ColunaAcerto> c;
    for (const char* campo : {"VALOR_BONUS", "UNIDADE_BONUS"})
        c.push_back({campo, !temContrato});
    for (const char* campo : {"VALOR_BASE", "VALOR_BONUS_DESCONTO", "UNIDADE_BONUS_DESCONTO", "LINHA_ABATE",
                              "HABILITACAO", "ACRESCIMO_HABILITACAO", "UNIDADE_ACRESCIMO_HABILITACAO"})
        c.push_back({campo, temContrato});
    return c;
}

} // namespace erp::lots_settlement
