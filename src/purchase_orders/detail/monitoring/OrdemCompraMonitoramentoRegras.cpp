/*
 * Decides from the order's request list alone, with no database or screen, whether a button
 * consults or requests and what the two property buttons say. The list must come newest first,
 * because the first match for a property is taken as its newest request.
 */
#include "purchase_orders/detail/monitoring/OrdemCompraMonitoramentoRegras.h"

namespace erp::purchase_orders {

namespace {

std::optional<int> primeiraDa(const std::vector<SolicitacaoMonitoramento>& lista, double propriedade) {
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].propriedade == propriedade) return int(i);
    return std::nullopt;
}

} // namespace

std::optional<int> solicitacaoAConsultar(const std::vector<SolicitacaoMonitoramento>& lista,
                                         BotaoMonitoramento botao, double propriedadeAlvo) {
    if (lista.empty() || botao == BotaoMonitoramento::Inserir) return std::nullopt;
    const QString& s = lista.front().situacaoSolicitacao;
    // The newest row decides even when it belongs to another property. With rows {20, "0"} and
    // {10, "2"} and target 10 the result is index 1; were the first row "2", it would be none.
    if (s != QLatin1String("0") && s != QLatin1String("1")) return std::nullopt;
    return primeiraDa(lista, propriedadeAlvo);
}

bool solicitacaoPendente(const std::vector<SolicitacaoMonitoramento>& lista, double propriedadeAlvo) {
    const std::optional<int> i = primeiraDa(lista, propriedadeAlvo);
    return i && lista[size_t(*i)].idMonitoramento.trimmed().isEmpty();
}

LegendasMonitoramento legendasMonitoramento(const SolicitacaoMonitoramento* atual, double propriedade,
                                            double recebimento) {
    const QString solicitar = QStringLiteral("Solicitar Monitoramento");
    LegendasMonitoramento l;
    if (!atual) {
        l.propriedade = solicitar;
        l.recebimento = solicitar;
        return l;
    }
    const QString legenda =
        atual->idMonitoramento.trimmed().isEmpty() ? QStringLiteral("Consultar Monitoramento") : solicitar;
    // A caption left unset means that the button keeps its text.
    if (atual->propriedade == propriedade) l.propriedade = legenda;
    if (recebimento != 0 && atual->propriedade == recebimento) l.recebimento = legenda;
    return l;
}

} // namespace erp::purchase_orders
