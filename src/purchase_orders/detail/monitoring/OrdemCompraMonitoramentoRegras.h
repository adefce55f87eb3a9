#pragma once
// Which monitoring request a request button consults, or whether it places a new one; the captions of the
// two property buttons.
#include <QString>
#include <optional>
#include <vector>

namespace erp::purchase_orders {

// One row of the order's request list, newest first.
struct SolicitacaoMonitoramento {
    double propriedade = 0;
    QString situacaoSolicitacao; // "0" open, "1" under analysis, "2" answered, "3" insufficient data
    QString idMonitoramento;     // empty until answered
};

enum class BotaoMonitoramento { Propriedade, Recebimento, Inserir };

// The row to consult, or none for a new request: only a property button while the newest request of the list
// is still open consults, and then the target property's newest request.
std::optional<int> solicitacaoAConsultar(const std::vector<SolicitacaoMonitoramento>& lista,
                                         BotaoMonitoramento botao, double propriedadeAlvo);
// The target property's newest request still waits for its monitoring number.
bool solicitacaoPendente(const std::vector<SolicitacaoMonitoramento>& lista, double propriedadeAlvo);

struct LegendasMonitoramento {
    std::optional<QString> propriedade; // set when the button changes
    std::optional<QString> recebimento;
};
// `atual` is the current row, none when the list is empty.
LegendasMonitoramento legendasMonitoramento(const SolicitacaoMonitoramento* atual, double propriedade,
                                            double recebimento);

} // namespace erp::purchase_orders
