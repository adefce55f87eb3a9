#pragma once
// Rules of an order's life cycle apart from the screens: which state buttons of the order list a state
// enables, whether payment percentages reach exactly 100 %, and how a closing ends (justification, closed,
// or approved at once). The messages of the state operations sit here with them.
#include <QString>

#include "purchase_orders/detail/OrdemCompraDetalheRegras.h"

namespace erp::purchase_orders {

// The list's four state buttons (SpeedButton1 to SpeedButton4) for a row in `situacao`; `permissao` is the
// approval right (the company requires approval and the user holds it).
DecisaoControles botoesEstadoLista(const QString& situacao, bool permissao);

// -1 below 100 %, 0 exactly 100 % (at the stored precision), 1 above.
int comparaCemPorCento(double soma);
// The sum in its shortest decimal form with the Brazilian separator ("99,5", "100").
QString percentualCurto(double soma);

enum class FimFechamento {
    Justificar,        // prices above the table: ask for the reason, then closed
    Fechar,            // closed with the closing date and user
    AprovarAutomatico, // within the tolerance and configured so: approved at once
};
FimFechamento fimFechamento(bool precisaJustificativa, int validarCotaOc, int aprovacaoPrecoAcimaWf);

namespace msg {
inline const QString ConfirmaFechar = QStringLiteral("Deseja fechar a ordem selecionada?");
inline const QString ConfirmaDesfazerFechar = QStringLiteral("Deseja desfazer o fechamento?");
inline const QString ConfirmaCancelar = QStringLiteral("Deseja cancelar a ordem selecionada?");
inline const QString ConfirmaDesfazerCancelar = QStringLiteral("Deseja desfazer o cancelamento?");
inline const QString ConfirmaCalcular = QStringLiteral("Deseja calcular a ordem selecionada?");
inline const QString ConfirmaDesfazerCalcular = QStringLiteral("Deseja desfazer o calculo de acerto?");
inline const QString ConfirmaAprovar = QStringLiteral("Deseja aprovar a ordem selecionada?");
inline const QString ConfirmaDesfazerAprovar = QStringLiteral("Deseja desfazer aprovação?");
inline const QString SemFormaPagamento = QStringLiteral("É necessário cadastrar as Formas de Pagamento! ");
inline const QString PercentualAbaixo =
    QStringLiteral("A soma dos Percentuais das Formas de Pagamento não atingiu 100%! ");
inline const QString PercentualAcima =
    QStringLiteral("A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! ");
inline const QString NumeroMonitoramento =
    QStringLiteral("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" ");
inline const QString RecebimentoOuNota = QStringLiteral(
    "Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta Ordem de Compra,antes "
    "de "
    "Cancelar a Ordem de Compra é necessário que o Recebimento e/ou Notas Fiscais sejam excluídos!");
inline const QString AcertoExistente =
    QStringLiteral("Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!");
inline const QString SemPermissaoValorNegociado =
    QStringLiteral("Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as permissões no "
                   "cadastro de funcionário.");
inline const QString UsuarioSenhaNaoConferem = QStringLiteral("Usuário e Senha não conferem!");
inline const QString SemPermissaoOperacao = QStringLiteral("Usuário sem permissão para esta operação!");
inline const QString SenhaNaoCombina = QStringLiteral("Senha e usuário não combinam !");
inline QString percentualFechamento(double soma) {
    return QStringLiteral("Somente é permitido fazer o fechamento da ordem de compra caso o percentual de "
                          "pagamento seja igual a 100%! \rPercentual informado na Ordem de Compra: ") +
           percentualCurto(soma) + QStringLiteral("%!");
}
// `data`, `valorParcela` and `caixa` as shown (the amounts formatted ",0.00").
inline QString caixaExcedido(const QString& data, const QString& empresa, const QString& valorParcela,
                             const QString& caixa) {
    return QStringLiteral("Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" com "
                          "vencimento ") +
           data + QStringLiteral(" excedeu o \"Caixa Disponível\" para esta data na empresa ") + empresa +
           QStringLiteral("!\rValor Parcela: ") + valorParcela + QStringLiteral(", Caixa Disponível: ") +
           caixa;
}
inline const QString PlanejamentoFinalizado = QStringLiteral(
    "ATENÇÃO: Não será possível reabrir esta ordem de compra, pois há planejamento de transporte finalizado "
    "para a mesma.\rPara realizar essa operação será necessário desfazer a finalização do(s) planejamento(s) "
    "de transporte desta ordem de compra!");
inline const QString AprovacaoAutomaticaSemAprovacao = QStringLiteral(
    "Atenção! Está configurada Aprovar Automaticamente O.C. com Preços dentro da Tolerância. É ncessário "
    "habilitar \"Utiliza Aprovação de Ordens de Compra\" nos Parâmetros de Compra de Matéria-Prima");
inline const QString InformeJustificativaPreco =
    QStringLiteral("Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços");
inline const QString InformeMotivo = QStringLiteral("É necessário informar a Justificativa! ");
} // namespace msg

} // namespace erp::purchase_orders
