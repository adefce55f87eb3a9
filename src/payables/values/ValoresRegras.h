#pragma once
// The money rules of a title's "Documento" tab as plain functions: the net value of today, the rounding
// to cents, and the currency conversion of a new title. Dates are day numbers (days since 1899-12-30).
#include <optional>

namespace erp::payables {

struct EntradaValorLiquido {
    bool baixado = false; // DATA_BAIXA filled
    double valor = 0;
    double abatimento = 0;
    std::optional<double> vencimentoOriginal; // DATA_VENCIMENTO_ORIGINAL
    double multa = 0;
    double moraDiaria = 0;
    double valorJuros = 0;
    double desconto = 0;
    bool descontoPercentual = false; // the kind is "%"
    std::optional<double> dataDesconto;
    double descontoDiario = 0;
    double taxaBoleto = 0;
    double hoje = 0; // the workstation's day
};

// The reference due date: a Saturday or Sunday due date, seen on the Monday after, moves to that Monday.
double vencimentoReferencia(std::optional<double> vencimento, double hoje);
double valorLiquidoHoje(const EntradaValorLiquido& e);

// Money to cents, an exact half to the even cent (the title's own rounding, ArredondaValor).
double arredondaValor(double valor);
// Money to cents the way the database's ROUND does it: an exact half away from zero.
double arredondaBanco(double valor, int casas = 2);

// The values a new title takes from its value and currency: in a foreign currency the value is the
// total and the national value its conversion; in the national currency the other way round.
struct ConversaoMoeda {
    double valorTotal = 0;
    double valorTitulo = 0;
    double valorAtualizado = 0;
    double valorAberto = 0;
};
ConversaoMoeda converteMoeda(double valor, bool moedaNacional, double indiceHoje);

} // namespace erp::payables
