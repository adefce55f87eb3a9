/*
 * Calculates due dates and instalments for an order's payment rows and decides whether a row may
 * be saved, with no state of its own and no database access. The checks hand back the text of the
 * first refusal, or an empty string when the row passes. Percentages and money are rounded to
 * their stored precision before they are compared, so a check judges the value that will be saved.
 * Dates typed or stored pass through `data`, which keeps "no date" apart from "not a date".
 */
#include "purchase_orders/detail/payment/OrdemCompraPagamentoRegras.h"

#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"

namespace erp::purchase_orders::pagamento {

namespace msg {

// `dias` is the configured minimum, not the days of the chosen form.
QString diasMinimosPadrao(int dias) {
    return QStringLiteral("A forma de pagamento nao será gravada!\rA data informada deverá ser maior que ") +
           QString::number(dias) +
           QStringLiteral(" dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia "
                          "Vencimentos! ");
}

QString diasMinimosConta(const QString& conta, int dias) {
    return QStringLiteral("A forma de pagamento nao será gravada!\rPara a conta contabil ") + conta +
           QStringLiteral(" a data informada deverá ser maior que ") + QString::number(dias) +
           QStringLiteral(" dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia "
                          "Vencimentos!");
}

// Here `dias` is the chosen form's own term, unlike in the two messages above.
QString prazoMinimoNegociado(int dias, int prazoNegociado) {
    return QStringLiteral("Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui ") +
           QString::number(dias) + QStringLiteral(" dias de prazo e o Prazo Mínimo negociado é de ") +
           QString::number(prazoNegociado) + QStringLiteral(" dias");
}

} // namespace msg

double arredondaPercentual(double percentual) {
    return core::RoundHalfAway(percentual, kCasasPercentual);
}

double arredondaValor(double valor) {
    return core::RoundHalfAway(valor, kCasasValor);
}

// Callers must test both levels: an empty optional means the field was left blank, while a filled
// one may still hold an invalid QDate.
std::optional<QDate> data(const QVariant& v) {
    if (emBranco(v)) return std::nullopt;
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        // A failed parse becomes an invalid date, so `recusaGravacao` can answer with
        // `DataInvalida` instead of letting the exception through.
        try {
            return core::StrToDate(v.toString().trimmed()).date();
        } catch (const core::EConvertError&) {
            return QDate();
        }
    }
    // Any other type is read as a day count; text-like, infinite or NaN values end as an invalid
    // date.
    bool ok = false;
    const double dias = v.toDouble(&ok);
    if (!ok || !std::isfinite(dias)) return QDate();
    return core::DaysToDateTime(dias).date();
}

// A kept date is returned as it stands, without the working-day step. Otherwise the term counts
// from `dataAbate`: 10 March plus 30 days gives 9 April.
QDate dataVencimento(const EntradaVencimento& e, const DiaUtil& diaUtil) {
    if (e.dataAtual && e.dataAtual->isValid() && e.diasAnteriores && *e.diasAnteriores == e.dias)
        return *e.dataAtual;
    const QDate d = e.dataAbate.addDays(e.dias);
    // Calling an empty std::function would throw, so without a callback the plain calendar date is
    // used.
    return e.alcadaAtiva && diaUtil ? diaUtil(d) : d;
}

// The product needs 128 bits: 100 % is 1,000,000 units, and a 15-digit amount in cents times that
// exceeds a 64-bit integer.
Parcela parcela(double percentual, double valorTotal, double caixaDisponivel) {
    Parcela p;
    // Percent in ten-thousandths times value in cents, in whole numbers: 10.1 % of 2,675.00 is 270.175
    // exactly, which rounds to 270.18.
    const __int128 produto = __int128(std::llround(arredondaPercentual(percentual) * 10000)) *
                             __int128(std::llround(arredondaValor(valorTotal) * 100));
    // Integer division truncates towards zero, so half the divisor is added with the product's
    // sign to round halves away from zero: 27,017,500,000 becomes 27,018 cents.
    const __int128 centavos = (produto + (produto < 0 ? -500000 : 500000)) / 1000000;
    p.valor = double(centavos) / 100.0;
    p.caixaDisponivel = arredondaValor(caixaDisponivel);
    // An instalment equal to the available cash is not exceeded.
    p.excedido = p.caixaDisponivel < p.valor;
    return p;
}

QString statusCaixa(const Parcela& p) {
    return p.excedido ? QStringLiteral("Excedido") : QStringLiteral("OK");
}

// A row without a code may leave the percentage blank, but its date and species are still checked.
QString recusaGravacao(const EntradaGravacao& e) {
    if (!emBranco(e.codigo)) {
        const auto codigo = numero(e.codigo);
        if (!codigo || *codigo <= 0 || *codigo != std::floor(*codigo) || *codigo > 9999999999.0)
            return msg::CodigoInvalido;
    }
    // A percentage that is no number or below zero is named as such, with or without a code.
    const auto percentual = numero(e.percentual);
    if (!emBranco(e.percentual) && (!percentual || *percentual < 0)) return msg::PercentualInvalido;
    if (!emBranco(e.codigo)) {
        // Rounding comes first, so 0.00004 counts as zero and is refused.
        if (!percentual || arredondaPercentual(*percentual) <= 0) return msg::PercentualNecessario;
        const double p = arredondaPercentual(*percentual);
        if (p > 100) return msg::SomaPercentual;
        // The sum is rounded again because adding two doubles can land a hair above 100, as
        // 66.6667 + 33.3333 might.
        if (arredondaPercentual(arredondaPercentual(e.somaOutras) + p) > 100) return msg::SomaPercentual;
    }
    if (const auto d = data(e.data)) {
        if (!d->isValid()) return msg::DataInvalida;
        // The slaughter date itself is accepted, and without a valid one this comparison is
        // skipped.
        if (e.dataAbate.isValid() && *d < e.dataAbate) return msg::DataMenorQueAbate;
    }
    if (e.especie.trimmed().isEmpty()) return msg::EspecieIncorreta;
    return {};
}

// A transfer purchase never falls back to the other codes, even when its own is empty. Any kind
// other than "VI" takes the term code.
QString codigoEmpenho(bool compraTransferencia, const QString& formaPagamento,
                      const QString& empenhoTransferencia, const QString& empenhoAVista,
                      const QString& empenhoAPrazo) {
    if (compraTransferencia) return empenhoTransferencia.trimmed();
    return (formaPagamento == QLatin1String("VI") ? empenhoAVista : empenhoAPrazo).trimmed();
}

// The account's minimum replaces the default even when it is lower: with default 10, account 5 and
// a form of 7 days, the row passes.
QString recusaDiasMinimos(const EntradaDiasMinimos& e) {
    if (!e.diasConta && e.diasPadrao && *e.diasPadrao > e.dias) return msg::diasMinimosPadrao(*e.diasPadrao);
    if (e.diasConta && *e.diasConta > e.dias) return msg::diasMinimosConta(e.conta, *e.diasConta);
    return {};
}

bool prazoNegociadoAtivo(int validarCotaOc, int informarPrecoTabelaOc, int diasPrazoNegociado) {
    return validarCotaOc == 2 && informarPrecoTabelaOc == 1 && diasPrazoNegociado > 0;
}

QString recusaPrazoNegociado(int validarCotaOc, int informarPrecoTabelaOc, int diasPrazoNegociado, int dias) {
    if (prazoNegociadoAtivo(validarCotaOc, informarPrecoTabelaOc, diasPrazoNegociado) &&
        diasPrazoNegociado > dias)
        return msg::prazoMinimoNegociado(dias, diasPrazoNegociado);
    return {};
}

QString formaPagamentoDaDescricao(const QString& descricao, const QString& atual) {
    if (descricao == QLatin1String("A Vista")) return QStringLiteral("VI");
    if (descricao == QLatin1String("A Prazo")) return QStringLiteral("PR");
    return atual;
}

QString descricaoFormaPagamento(const QString& tipo) {
    if (tipo == QLatin1String("VI")) return QStringLiteral("A Vista");
    if (tipo == QLatin1String("PR")) return QStringLiteral("A Prazo");
    return {};
}

bool edicaoLiberadaPelaAlcada(bool alcadaAtiva, const QString& situacao) {
    return !alcadaAtiva || situacao == QLatin1String("PE");
}

} // namespace erp::purchase_orders::pagamento
