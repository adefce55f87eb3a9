#pragma once
// The order list's decisions as plain functions: the planner's period around a base date, the item
// colours by state, the plain planner text a save leaves in the row, and the messages of the save checks.
#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace erp::purchase_orders {

struct PeriodoPlanner {
    QDate inicio; // base date - 14 days
    QDate fim;    // base date + 14 days
    int mes = 0;
    int ano = 0;
    int colunaEsquerda = 14; // the base date is the first visible column
};
PeriodoPlanner periodoPlanner(const QDate& dataBase);

// Font colour of an order's item by state; invalid for a state without one (the item keeps its colour).
QColor corSituacao(const QString& situacao);
// The planner's grey for a day whose slaughter forecast is closed.
QColor corPrevisaoFechada();

// The text a save leaves in NUMERO_DESCRICAO_OC until the list is searched again: number, producer,
// assessor and heads on four lines, names cut to 20 characters.
QString textoPlannerGravado(double numero, const QString& pecuarista, const QString& assessor,
                            double cabecas);

// A typed or stored value that counts as not given: none, NULL or blank text (ParametroRegras.h has the
// parameter screen's own `vazio`, where blanks count as given).
bool emBranco(const QVariant& v);
// Empty, or a value that reads as 0 (a key or code not given).
bool vazioOuZero(const QVariant& v);
// A typed value as a number: numbers, or text with a decimal comma or point; empty for no finite number.
std::optional<double> numero(const QVariant& v);

// "12" for 12.0, "12,5" for 12.5: numbers in their shortest decimal form.
QString numeroCurto(double valor);

namespace msg {
inline const QString EscalaFechada = QStringLiteral("ATENÇÃO! Operação não Permitida!. Escala de Abate já "
                                                    "fechada para essa Ordem de Compra, não será possivel "
                                                    "alterar Pecuarista e Propriedade Rural.");
inline const QString SituacaoAtualizada = QStringLiteral(
    "ATENÇÃO! Operação Cancelada, a situação desta Ordem de Compra foi atualizada por Outro processo!");
inline const QString InformarPecuarista = QStringLiteral("ATENÇÃO! É necessário informar o Pecuarista!");
inline const QString InformarPropriedade =
    QStringLiteral("ATENÇÃO! É necessário informar a Propriedade Rural!");
inline const QString RecebimentoExistente =
    QStringLiteral("Já existe Recebimento para essa Ordem de Compra !\r\nPara alterar o Pecuarista e/ou "
                   "Propriedade da Ordem de Compra, desmarque primeiro o flag de Fornecedor diferente no "
                   "Recebimento!");
inline const QString CnpjInativo =
    QStringLiteral("ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e tente novamente.");
inline const QString CnpjSemResposta = QStringLiteral(
    "ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de conexão ocorreu. Por "
    "favor, tente novamente mais tarde.");
inline const QString AtualizarRecebimentos =
    QStringLiteral("Será necessário atualizar o Pecuarista e/ou Propriedade em todos os Recebimentos e Notas "
                   "Fiscais desta Ordem de Compra. Deseja continuar?");
inline const QString PropriedadeDeOutro =
    QStringLiteral("ATENÇÃO! A proriedade rural informada não pertence a este produtor.");
inline const QString Faturada = QStringLiteral("Operação não Permitida!\r\nOrdem de Compra Faturada!");
inline const QString AbateAposValidade = QStringLiteral(
    "Operação não Permitida!\r\nA Data do Abate não poderá ser maior que a Data de Validade da "
    "Ordem de Compra!");
QString propriedadeBloqueada(const QString& motivo);
QString janelaAbate(const QDate& abaixo, const QDate& acima);
inline const QString SemCadastroAmbiental =
    QStringLiteral("Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não possui "
                   "o Cadastro Ambiental.");
inline const QString SemComprador = QStringLiteral(
    "Não é possivel efetuar a compra para este pecuarista! \r\nA propriedade rural não possui o Comprador "
    "Informado.");
QString semParametroOrdemCompra(double empresa);
QString semParametroCompra(double empresa);
QString semAlmoxarifadoTerceiro(const QString& codigo, const QString& nome);
QString procedenciaRastreabilidade();
QString procedenciaUniaoEuropeia();
inline const QString AssessorInativo = QStringLiteral(
    "Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
inline const QString PecuaristaInativo = QStringLiteral(
    "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
QString semTabelaPreco(const QDate& data);
inline const QString PropriedadeRecebimentoIgual = QStringLiteral(
    "Atenção! A Propriedade Rural do Recebimento não pode ser igual a da Negociação. Por favor verifique!");
QString procedenciaSemAssinatura(const QString& sigla, const QString& numero);

inline const QString OcAprovada =
    QStringLiteral("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!");
inline const QString OcCancelada =
    QStringLiteral("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!");
inline const QString OcCalculada =
    QStringLiteral("ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!");
inline const QString OcRecebida = QStringLiteral(
    "ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já foi recebida!");

inline const QString AssessorInvalido = QStringLiteral("O Código selecionado não é um assessor válido! ");
inline const QString PecuaristaInvalido = QStringLiteral("O Código selecionado não é um pecuarista válido! ");
} // namespace msg

} // namespace erp::purchase_orders
