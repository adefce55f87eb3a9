#pragma once
// The contract price of an order as plain functions: the averaging window of the indicators, the weight a
// hedge negotiation applies, and the price build-up from the indicators, the hedges and the contract's
// adjustments. The contract page applies the results to the order record.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace erp::lots_settlement {

// ---- averaging window ---------------------------------------------------------------------------------

// How far back the window's start may move beyond the contract's own days: a year of days without a single
// business day is a company without a calendar, not a window to go on widening.
inline constexpr int kLimiteAlargamentoJanela = 366;

struct JanelaIndicadores {
    double inicio = 0;     // S, a day number
    double fim = 0;        // D - 1
    int diasUteis = 0;     // business days counted in [inicio, fim]
    bool limitada = false; // stopped at the bound before reaching the required count
};

// D = slaughter day (whole day number); the window ends the day before and starts `diasContrato` days
// before D; while fewer than `diasExigidos` business days fall in it, the start moves back a day, at most
// kLimiteAlargamentoJanela times. `diasUteis(inicio, fim)` counts the company's business days.
JanelaIndicadores janelaIndicadores(double diaAbate, int diasContrato, int diasExigidos,
                                    const std::function<int(double inicio, double fim)>& diasUteis);

// ---- hedge links --------------------------------------------------------------------------------------

// The weight a negotiation of W arroba applies to an order with R arroba still to price: W when R > W,
// otherwise R. Empty when it would apply nothing (R or W not above zero): such a link is refused.
std::optional<double> pesoAplicadoHedge(double restante, double pesoNegociacao);

// ---- price build-up -----------------------------------------------------------------------------------

struct EntradaPrecoContrato {
    double pesoAbateArroba = 0;        // pesoAbateArroba()
    double mediaIndicadores = 0;       // avg(valor_macho) of the window
    double somaHedgeValorPeso = 0;     // sum(valor_arroba_liberado * peso_utilizado) of the links
    double somaHedgePeso = 0;          // sum(peso_utilizado) of the links
    bool formaPagamentoAVista = false; // FORMA_PAGAMENTO "VI" on the order's current payment row
    // The contract in force; all zero / empty without one.
    double ajustePrazo = 0;       // ajuste_preco_macho_aprazo
    QString tipoAjustePrazo;      // tp_ajuste_preco_macho_aprazo: "P" per cent of the base, else an amount
    double acrescimoFunrural = 0; // acrescimo_percentual_funrural, per cent
};

struct PrecoContrato {
    double mediaIndicadores = 0;        // media_indicadores
    double mediaHedge = 0;              // MEDIA_HEDGE
    double pesoAplicadoContrato = 0;    // PESO_APLICADO_CONTRATO
    double pesoAplicadoIndicadores = 0; // PESO_APLICADO_INDICADORES
    double valorBaseMacho = 0;          // VALOR_BASE_MACHO
    double ajusteMachoPrazo = 0;        // AJUSTE_MACHO_PRAZO
    double percentualAcrescimoFunrural = 0;
    QString tipoAjusteMachoPrazo;
    double valorFatAcerto = 0; // VALOR_FAT_ACERTO, "Valor Acerto (à Vista)"
};

// Nothing is rounded: the order's save stores the fields at their columns' precision.
PrecoContrato precoContrato(const EntradaPrecoContrato& e);

// ---- the page "Acerto" --------------------------------------------------------------------------------

// The lot-price columns the page "Acerto" shows by whether the order has a raw-material contract: the row
// bonus without one, the contract's base, bonus or discount, line and habilitation with one.
struct ColunaAcerto {
    const char* campo;
    bool visivel;
};
std::vector<ColunaAcerto> colunasAcerto(bool temContrato);

} // namespace erp::lots_settlement
