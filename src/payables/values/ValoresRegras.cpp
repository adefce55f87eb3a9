/*
 * Pure arithmetic on a title's amounts and day numbers, with no database or screen access.
 * valorLiquidoHoje takes its reference due date from vencimentoReferencia and returns an unrounded
 * result; rounding is a separate step with two rules for ties. converteMoeda stands apart and
 * spreads one value over four.
 */
#include "payables/values/ValoresRegras.h"

#include <QDate>
#include <cmath>

#include "platform/core/Decimal.h"

namespace erp::payables {

namespace {
// Day 0 is a Saturday, so day 2 gives Monday.
int diaDaSemana(double dia) {
    return QDate(1899, 12, 30).addDays(qint64(std::floor(dia))).dayOfWeek();
}
} // namespace

double vencimentoReferencia(std::optional<double> vencimento, double hoje) {
    if (!vencimento) return 0;
    const double v = std::floor(*vencimento);
    // A title due on Saturday is on time on Monday, yet on Tuesday it counts as three days late.
    if (diaDaSemana(hoje) != Qt::Monday) return v;
    switch (diaDaSemana(v)) {
    case Qt::Saturday:
        return v + 2;
    case Qt::Sunday:
        return v + 1;
    default:
        return v;
    }
}

double valorLiquidoHoje(const EntradaValorLiquido& e) {
    if (e.baixado) return 0;
    const double hoje = std::floor(e.hoje);
    const double base = e.abatimento > 0 ? e.valor - e.abatimento : e.valor;
    const double referencia = vencimentoReferencia(e.vencimentoOriginal, hoje);
    const bool atrasado = hoje > referencia;
    const double multa = atrasado && e.multa > 0 ? e.multa : 0;
    const double juros = atrasado && e.moraDiaria > 0 ? (hoje - referencia) * e.moraDiaria : 0;
    const double valorJuros = e.valorJuros > 0 ? e.valorJuros : 0;
    double desconto = 0;
    // The limit day itself still earns the discount. A percentage applies to the full value: 1000
    // with an abatimento of 100 and 10% gives 900 - 100 = 800.
    if (e.dataDesconto && hoje <= std::floor(*e.dataDesconto) && e.desconto > 0)
        desconto = e.descontoPercentual ? e.desconto / 100 * e.valor : e.desconto;
    double descontoDiario = 0;
    if (e.vencimentoOriginal && std::floor(*e.vencimentoOriginal) > hoje && e.descontoDiario > 0)
        descontoDiario = e.descontoDiario * (std::floor(*e.vencimentoOriginal) - hoje);
    const double subtotal = base + multa + juros + valorJuros;
    double combinado;
    // With an abatimento, a discount shuts out the daily discount; without one, both are
    // subtracted.
    if (e.abatimento <= 0)
        combinado = subtotal - desconto - descontoDiario;
    else
        combinado = desconto > 0 ? subtotal - desconto : subtotal - descontoDiario;
    return combinado + e.taxaBoleto;
}

double arredondaValor(double valor) {
    // 0.125 becomes 0.12 here and 0.13 in arredondaBanco.
    core::Decimal d = core::Decimal::fromDouble(valor, 15);
    d.roundTo(2, core::Decimal::Half::ToEven);
    return d.toDouble();
}

double arredondaBanco(double valor, int casas) {
    core::Decimal d = core::Decimal::fromDouble(valor, 15);
    d.roundTo(casas, core::Decimal::Half::AwayFromZero);
    return d.toDouble();
}

ConversaoMoeda converteMoeda(double valor, bool moedaNacional, double indiceHoje) {
    ConversaoMoeda c;
    if (moedaNacional) {
        c.valorTotal = valor * indiceHoje;
        c.valorTitulo = valor;
    } else {
        c.valorTotal = valor;
        c.valorTitulo = valor * indiceHoje;
    }
    c.valorAtualizado = valor * indiceHoje;
    c.valorAberto = valor;
    return c;
}

} // namespace erp::payables
