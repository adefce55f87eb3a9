#pragma once
// The rules of the slaughter-forecast closing, the reprogramming of an order to another day and the
// slaughter schedule of a day, as plain functions of what the screens read.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace erp::purchase_orders {

namespace msg {
inline const QString DataAbateObrigatoriaPrevisao = QStringLiteral("É Necessário informar a Data do Abate!");
inline const QString ConfirmaFecharPrevisao = QStringLiteral("Deseja Fechar a Previsão da Escala de Abate?");
inline const QString ConfirmaReabrirPrevisao =
    QStringLiteral("Deseja Reabrir a Previsão da Escala de Abate?");
inline const QString SemOrdemNaData = QStringLiteral("Não possui ordem de compra para esta data informada!");
inline const QString OrdensNaoFechadas =
    QStringLiteral("É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! ");
inline const QString EscalaJaFechada =
    QStringLiteral("Não é permitido reabrir a previsão de abate, pois a escala já está fechada! ");
inline const QString ErroFecharEscala = QStringLiteral("Erro ao Fechar Escala: ");

inline const QString NovaDataObrigatoria = QStringLiteral("É obrigatório informar a Nova Data de Abate!");
inline const QString NovaDataMenorHoje = QStringLiteral("A Nova Data de Abate não pode ser menor que HOJE!");
inline const QString EmbarqueObrigatorio = QStringLiteral("É obrigatório informar a Data Embarque!");
inline const QString EmbarqueMenorHoje = QStringLiteral("A Data Embarque não pode ser menor que HOJE!");
inline const QString AbateIniciado =
    QStringLiteral("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!");
inline const QString NegociacaoFuturaAceita =
    QStringLiteral("Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!");
inline const QString ConfirmaReprogramar =
    QStringLiteral("Deseja mover a ordem de compra para nova data informada?");
inline const QString FalhaReprogramar = QStringLiteral("Falha ao Reprogramar a Ordem de Compra!");
inline const QString LoteNaoPodeSerExcluido =
    QStringLiteral("O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais");
inline const QString OrdemJaRecebida =
    QStringLiteral("Esta Ordem de Compra já foi recebida.\rCaso deseje incluir um novo lote, faça através do "
                   "programa \"Altera Escala do Abate\"");
inline const QString LoteJaLancado =
    QStringLiteral("Já existe um Lote Abate lançado para esta Ordem de Compra\rCaso deseje incluir um novo "
                   "lote, somente será "
                   "possível após o Recebimento do Gado, através do programa \"Altera Escala do Abate\"");
inline const QString OrdemComRecebimento = QStringLiteral(
    "Operação não permitida. A ordem de compra já possui recebimento, exclua o recebimento para modificar!");
inline const QString FalhaModificacao =
    QStringLiteral("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação.");
inline const QString LiberadaFaturamento =
    QStringLiteral("Operação não permitida! Ordem de Compra Liberada para Faturamento!");
inline const QString InformeOrdemRecebimento = QStringLiteral("Informe a Ordem de Recebimento!");
inline const QString VincularRecebimento = QStringLiteral("Vincular Recebimento");
inline const QString DesfazerVinculo = QStringLiteral("Desfazer Vínculo");
inline const QString InformePecuarista = QStringLiteral("Informe o pecuarista!!");
} // namespace msg

// The forecast button of the order list by the current order's forecast state ("P" open).
struct BotaoPrevisao {
    QString caption;
    QString hint;
    bool fechar = false;
};
BotaoPrevisao botaoPrevisao(const QString& situacaoEscalaOc);
inline const QString CaptionFecharPrevisao = QStringLiteral("&Fechar Previsão Abate");

// The closing of a day's forecast: the states of the line's orders on that day; empty when it may run.
QString recusaFechamentoPrevisao(const QStringList& situacoes);
// The reopening: whether a lot of those orders has a closing date, and how many orders there are.
QString recusaReaberturaPrevisao(bool loteComFechamento, int ordens);

// What the reprogramming checks, in its order.
struct EntradaReprogramacao {
    QDate novaDataAbate; // null: not typed
    QDate dataEmbarque;
    QDate hoje;
    int abateIniciado = 0;
    int aceiteNegociacaoFutura = 0;
    int negociacaoMercadoFuturo = 0;
    QString situacaoNegociacaoMFuturo = QStringLiteral("P");
};
// The first refusal's message; empty when the order may move.
QString recusaReprogramacao(const EntradaReprogramacao& e);

// The schedule's buttons. Moves need lots, and where the company closes schedules, a day without carcass
// weighings; an export of the day to INAC freezes everything.
struct BotoesEscala {
    bool mover = false;
    bool novo = true;
    bool exclui = true;
};
bool moverLotesPermitido(int lotes, int fechamentoEscalaAbate, int abatidos);
// `exportada`: whether INAC holds the day's export; nullopt when INAC is absent or could not be read, which
// keeps `atuais`.
BotoesEscala botoesEscala(const BotoesEscala& atuais, bool mover, std::optional<bool> exportada);

} // namespace erp::purchase_orders
