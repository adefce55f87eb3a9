#pragma once
// Rules of the order detail, apart from its widgets: what the opening shows and hides by the company's
// parameters, the configuration and the user's rights, and which state and editing controls an order's
// state enables. The form applies the decisions to the controls named in them.
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace erp::purchase_orders {

// Decisions about controls by their object names; a control not named keeps its state.
struct DecisaoControles {
    QMap<QString, bool> habilitado;
    QMap<QString, bool> visivel;
    QMap<QString, bool> editavel; // grids and grid columns
    QMap<QString, QString> dica;
    QMap<QString, QString>
        imagem; // the list's picture: ImageFechar, ImageCancelar, ImageAprovar, ImageRetorna
    QMap<QString, QString> texto; // captions
};

// ---- state buttons -------------------------------------------------------------------------------------

struct EntradaBotoes {
    QString situacao;
    std::optional<double> idModificaOc;  // the row's ID_MODIFICA_OC; empty when null
    bool aprovacaoOrdemCompra = false;   // company requires approval
    bool permissaoAprovacao = false;     // the user is in the company's approval list
    bool direitoCancelar = false;        // employee's CANCELAR_ORDEM_COMPRA_GADO = 1
    bool direitoDesconto = false;        // employee's ALTERA_TAB_DESCONTO_GADO = 1
    bool bloqNegociacaoAprovada = false; // BLOQ_NEGOCIACAO_OC_APROVADA = 1
    bool habilitaBotaoInclui = false;    // the item include rule
    bool primeiroLoteLiberado = false;   // first lot released for invoicing
    bool geraFaturamento = false;        // configuration gera_faturamento_ordem_compra = 1
    bool lotePrecosCompletos = false;    // the order has complete lot prices
    // The first settlement row of the order, if any: its entry-invoice sequence is set, and it is closed.
    std::optional<std::pair<bool, bool>> acerto;
};

DecisaoControles ativaBotoes(const EntradaBotoes& e);
// The approval lock as the form is shown: like the buttons' own, for cancelled orders too, and with the
// payment forms of a received order locked only once its lot is settled.
DecisaoControles bloqueioAoMostrar(const EntradaBotoes& e, bool loteComAcerto);

// ---- opening -------------------------------------------------------------------------------------------

struct EntradaAbertura {
    QVariant geraFaturamento;         // configuration column, null when missing
    QVariant utilizaOrdemRecebimento; // configuration column
    int utilizaValidadeOc = 0;
    int visualizaNegociacaoPesoVivo = 0;
    int negociacaoPesoVivoLote = 0;
    int visualizaCompraTransferencia = 0;
    std::optional<int> permissaoLotes; // the employee's permissao_ordem_compra_gado; empty without a row
    int utilizaAliquotaDesconto = 0;
    int imprimeDespesasAcessorias = 0;
    int programaBonus = 0;
    int informarCompradorOc = 0;
    int controleDesconto = 0;
    int contaBancariaFavorecido = 0;
    int aceiteNegociacaoFutura = 0;
    int informarGuiaRecolhimento = 0;
    int informarPrecoTabelaOc = 0;
    int utilizaContratoMp = 0;
    double pesoMorto = 0;
    QString situacao;
};

struct DecisaoAbertura {
    // Non-empty: the form must not open; the text tells the user what is missing.
    QString recusa;
    int geraFaturamento = 0;
    QString descricaoSituacao; // empty: keep the row's text
    DecisaoControles controles;
};

DecisaoAbertura abertura(const EntradaAbertura& e);

// ---- closing --------------------------------------------------------------------------------------------

// A lot-price row's weights as stored (null values as empty).
struct PesoLote {
    double idLoteAbatePreco = 0;
    double idLoteAbate = 0;
    std::optional<double> peso, descontoPeso, desconto, pesoLiquido, aproveitamento;
    bool carcaca = false; // a carcass-weight row ("M"): weighed as a carcass, no yield applies
};

// The net weight the row should hold: weight less the weight discount and the percent discount, times the
// typification's yield (100 % when it has none, and on a carcass row, which is weighed after the yield), to
// the stored 3 decimals; none without a weight.
std::optional<double> pesoLiquidoCorreto(const PesoLote& p);
// The rows whose stored net weight differs from the one worked out, each lot's rows together.
std::vector<PesoLote> pesosDivergentes(const std::vector<PesoLote>& linhas);

// ---- signature card -------------------------------------------------------------------------------------

// Where a stored signature card goes: the plain file name it is written under (never a path), and whether
// the system may open it, which only documents and pictures are.
struct DestinoCartao {
    QString arquivo;
    bool abrir = false;
};
DestinoCartao destinoCartao(const QString& nomeGuardado);

// The status panel of the producer's newest card, for an origin that requires the check.
struct SituacaoCartao {
    bool painel = false;  // the panel shows
    bool anexado = false; // green, and the tool-bar button offers the card
    QString texto;
};
// `existe`: the producer has a card; `vigencia`: its validity date, empty when none.
SituacaoCartao situacaoCartao(bool exigeConferencia, bool temPecuarista, bool existe,
                              const QString& vigencia);

// ---- Funrural -------------------------------------------------------------------------------------------

struct FunruralPecuarista {
    int destaca = 0;
    QString tipoPessoa;  // "F" natural person
    QString incidencia;  // "R" company's rate, "F" the producer's own
    double aliquota = 0; // the producer's own rate
};
// The order's Funrural rate in percent, or none when it stays as it is.
std::optional<double> aliquotaFunrural(const FunruralPecuarista& p, double pessoaFisica,
                                       double pessoaJuridica);
// The row's "Funrural" (1 exempt) after the producer changed; none when it keeps its value.
std::optional<int> funruralLivre(const FunruralPecuarista& p, bool novoOuOutroPecuarista);

// ---- live weight ----------------------------------------------------------------------------------------

struct PesoVivo {
    double rendimentoReal = 0;
    double pesoLiquidoBalancao = 0;
    double quebraPesoViagemCb = 0;
    double quebraSobraCb = 0;
};
// The order's live-weight figures from its origin weight, negotiated yield and stored scale weight, and the
// slaughter weight and heads of its weighings; all 0 without weighings.
PesoVivo negociacaoPesoVivo(double pesoOrigem, double rendimentoNegociado, double pesoLiquidoBalancao,
                            double pesoAbate, int cabecas);

// The text of a state code; empty for a code without one.
QString descricaoSituacao(const QString& situacao);

namespace msg {
inline const QString ConfiguracaoAusente = QStringLiteral(
    "A configuração \"%1\" não está preenchida no cadastro de configurações do sistema. A Ordem de Compra "
    "não pode ser aberta; peça ao responsável pelo sistema que a informe.");
inline const QString AssessorNaoValido = QStringLiteral("O Código selecionado não é um assessor valido! ");
inline const QString PecuaristaNaoValido =
    QStringLiteral("O Código selecionado não é um pecuarista válido! ");
inline const QString CompradorInativo = QStringLiteral(
    "Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
inline const QString CompradorNaoValido =
    QStringLiteral("O Código selecionado não é um Funcionário Comprador válido! ");
inline QString estoqueTerceiro(const QString& codigo, const QString& nome) {
    return QStringLiteral("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o "
                          "Pecuarista ") +
           codigo + QStringLiteral(" - ") + nome;
}
inline const QString PesosDivergentes =
    QStringLiteral("Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?");
inline const QString SiglaNaoCadastrada = QStringLiteral("Sigla não cadastrada ou inativa!!");
inline const QString ResponsavelNaoEncontrado =
    QStringLiteral("Responsável não encontrado, ou não cadastrado");
inline const QString CartaoNaoAnexado = QStringLiteral("Cartão de Assinatura não Anexado! Verifique.");
inline const QString ErroCartao = QStringLiteral("Erro ao Carregar o Cartão de Assinatura!");
inline QString cartaoSalvo(const QString& caminho) {
    return QStringLiteral(
               "O Cartão de Assinatura não é um documento nem uma imagem e não foi aberto. O arquivo foi "
               "salvo em: ") +
           caminho;
}
} // namespace msg

} // namespace erp::purchase_orders
