/*
 * Decides from plain values, without touching database or screen, whether allocation rows may be
 * changed, agree with the title or are locked by an invoice. The two functions that can refuse
 * return the message to show, and an empty text means allowed.
 */
#include "payables/allocation/RateioRegras.h"

#include <cmath>

#include "platform/core/Format.h"

namespace erp::payables {

QString palavraAcao(AcaoRateio acao) {
    switch (acao) {
    case AcaoRateio::Adicionar:
        return QStringLiteral("adicionar");
    case AcaoRateio::Alterar:
        return QStringLiteral("alterar");
    case AcaoRateio::Excluir:
        break;
    }
    return QStringLiteral("excluir");
}

namespace {
// A flag is on when its text is not empty and reads as a number other than zero, so 1 is on while
// 0, null and a word such as "S" are off.
bool ligado(const QVariant& v) {
    return v.isValid() && !v.isNull() && !v.toString().isEmpty() && v.toDouble() != 0;
}
} // namespace

QString permissaoRateio(const EntradaPermissaoRateio& e) {
    const QString palavra = palavraAcao(e.acao);
    // An invalid value is not on either, so a user without an employee row is refused here for
    // each of the actions.
    if (!ligado(e.permiteExcluirDistribFin))
        return QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira !")
            .arg(palavra);
    if (!e.aprovacaoPagamento) return {};
    if (e.situacaoAprovacao != QLatin1String("A") && e.situacaoAprovacao != QLatin1String("V")) return {};
    if (e.origem == QLatin1String("P")) return {};
    // No employee row lets it pass; a row whose flag is 0 or empty does not.
    if (e.alterarDistribuicao.isValid() && !ligado(e.alterarDistribuicao))
        return QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira de Títulos "
                              "Aprovados ou Vistados !")
            .arg(palavra);
    return {};
}

QString conferenciaRateio(double valorTitulo, double somaRateio) {
    const QString mascara = QStringLiteral("##,###,###,##0.00");
    const QString soma = core::FormatFloat(mascara, somaRateio);
    const QString valor = core::FormatFloat(mascara, valorTitulo);
    // Comparing the formatted texts ignores differences below a cent: 0.1 + 0.2 and 0.3 differ as
    // doubles but give the same two decimals.
    if (soma == valor) return {};
    return QStringLiteral("O total do rateio custo ( %1 ) não confere com o \nvalor do título ( %2 ) !")
        .arg(soma, valor);
}

bool rateioTravadoPelaNota(const EntradaTravaNota& e) {
    auto data = [](const QVariant& v) { return v.isValid() && !v.isNull(); };
    // Whole days are compared, so an entry at 45000.25 still locks against a system date of
    // 45000.75. Either date unset leaves the rows free.
    return e.temNota && e.origemTitulo == QLatin1String("M") && e.origemNota == QLatin1String("M") &&
           data(e.dataSistema) && data(e.dataEntrada) &&
           std::floor(e.dataEntrada.toDouble()) >= std::floor(e.dataSistema.toDouble());
}

QString descricaoComCodigo(const QVariant& codigo, const QString& descricao) {
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) return {};
    return QStringLiteral("(%1) %2").arg(codigo.toString().trimmed(), descricao.trimmed());
}

} // namespace erp::payables
