/*
 * Answers the questions of the closing, reopening, reprogramming and schedule screens without
 * touching the database or a widget. The refusal functions test their rules in a fixed order and
 * return the message of the first one broken, so callers test isEmpty() and the order decides
 * which message wins. The result of moverLotesPermitido goes into botoesEscala as `mover`.
 */
#include "purchase_orders/schedule/EscalaAbateRegras.h"

namespace erp::purchase_orders {

BotaoPrevisao botaoPrevisao(const QString& situacaoEscalaOc) {
    if (situacaoEscalaOc == QLatin1String("P"))
        return {CaptionFecharPrevisao, QStringLiteral("Fechar previsão de Escala de Abate por linha"), true};
    return {QStringLiteral("&Reabrir Previsão Abate"),
            QStringLiteral("Reabrir previsão de Escala de Abate por linha"), false};
}

QString recusaFechamentoPrevisao(const QStringList& situacoes) {
    if (situacoes.isEmpty()) return msg::SemOrdemNaData;
    static const QStringList aceitas = {QStringLiteral("AP"), QStringLiteral("FE"), QStringLiteral("RE"),
                                        QStringLiteral("CA")};
    // One order outside the accepted states refuses the whole day; trimming lets a padded "AP "
    // still match "AP".
    for (const QString& s : situacoes)
        if (!aceitas.contains(s.trimmed())) return msg::OrdensNaoFechadas;
    return {};
}

QString recusaReaberturaPrevisao(bool loteComFechamento, int ordens) {
    if (loteComFechamento) return msg::EscalaJaFechada;
    if (ordens == 0) return msg::SemOrdemNaData;
    return {};
}

QString recusaReprogramacao(const EntradaReprogramacao& e) {
    // The null test has to come first: a null QDate sorts before a valid one, so the next line
    // would report it as a past day. Today itself is accepted.
    if (e.novaDataAbate.isNull()) return msg::NovaDataObrigatoria;
    if (e.novaDataAbate < e.hoje) return msg::NovaDataMenorHoje;
    if (e.dataEmbarque.isNull()) return msg::EmbarqueObrigatorio;
    if (e.dataEmbarque < e.hoje) return msg::EmbarqueMenorHoje;
    if (e.abateIniciado == 1) return msg::AbateIniciado;
    if (e.aceiteNegociacaoFutura == 1 && e.negociacaoMercadoFuturo == 1 &&
        e.situacaoNegociacaoMFuturo == QLatin1String("A"))
        return msg::NegociacaoFuturaAceita;
    return {};
}

bool moverLotesPermitido(int lotes, int fechamentoEscalaAbate, int abatidos) {
    if (lotes == 0) return false;
    return fechamentoEscalaAbate != 1 || abatidos == 0;
}

BotoesEscala botoesEscala(const BotoesEscala& atuais, bool mover, std::optional<bool> exportada) {
    if (!exportada) return atuais;
    if (*exportada) return {false, false, false};
    return {mover, true, true};
}

} // namespace erp::purchase_orders
