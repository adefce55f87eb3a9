#pragma once
// Rules of the order's prices as plain functions: the price situation of an item against the price table
// or the daily quota, the lot-price check against the quota and the price releases, and the bounds of the
// typed percentages and payment term of the negotiation. The order detail only applies what these return.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace erp::purchase_orders {

namespace msg {
inline const QString EspecieNaoNegociadaItem =
    QStringLiteral("Atenção! Espécie não informada em \"Preços Negociados\"");
inline const QString SemCotaData = QStringLiteral("Não existe Cota para esta data! ");
inline const QString SemFormaPagamentoCota =
    QStringLiteral("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!");
inline const QString SemCotaCadastrada = QStringLiteral("Não Existe Cota Cadastrada para esta Data!");
inline const QString LiberacaoNecessaria =
    QStringLiteral("É Necessário Fazer a Liberação de Preço para este Lote!");
inline const QString LoteEncerrado = QStringLiteral("Atenção!! O Lote já foi encerrado.");
inline const QString NegociacaoComItens =
    QStringLiteral("Atenção! Não é possível alterar a negociação existem itens lançados!");
inline const QString PrazoNegociado =
    QStringLiteral("Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia ");
inline const QString PercentualDescontoInvalido =
    QStringLiteral("Percentual de desconto inválido! Informe um número de 0 a 100.");
inline const QString ValorNegociadoInvalido =
    QStringLiteral("Valor negociado inválido! Informe um número de 0 a 9.999.999.999.999,99.");
inline const QString AliquotaComissaoInvalida =
    QStringLiteral("Comissão (%) inválida! Informe um número de 0 a 100.");
inline const QString PrazoNegociadoInvalido =
    QStringLiteral("Prazo de pagamento inválido! Informe um número inteiro de dias, de 1 a 99.999.");
// "Atenção! Espécie 1-Boi não localizada na Tabela de Preço Originação 3 - Tabela março"
QString especieForaDaTabela(const QString& especie, const QString& nome, const QString& tabela,
                            const QString& descricaoTabela);
// "Valor ultrapassa a Cota! O Valor à Vista permitido é 310,00" (or "à Prazo")
QString acimaDaCota(bool aVista, double limite);
// "O Valor Negociado Ultrapassa o valor da cota 310,00 !"
QString negociadoAcimaDaCota(double cota);
// "Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é 320,00" (or "à Prazo")
QString acimaDaLiberacao(bool aVista, double limite);
// "Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique ... no Tipo de Comissão [2]"
QString semAliquotaComissao(int tipoComissao);
} // namespace msg

// "Ok", "Liberado", "Ag. Liberação", "Preço Ok", "Preço Dentro da Margem", "Preço Acima da Margem".
QString descricaoSituacaoItem(const QString& situacao);

// ---- price table ----------------------------------------------------------------------------------------

// "PO" when the price is not above the table, "DM" when within table plus margin, "AM" above that.
QString situacaoTabelaPreco(double valorTabela, double margem, double valorArroba);

// ---- daily quota ----------------------------------------------------------------------------------------

struct Cota {
    double aVista = 0;
    double aPrazo = 0;
};

struct Liberacao {
    QString formaPagamento; // "VI" raises the cash limit, anything else the term limit
    double valor = 0;
};

struct EntradaCotaItem {
    QString metodo;                     // VALIDAR_COTA_METODO: "G" refuses, anything else flags
    std::optional<Cota> cota;           // the quota of the date; empty when none
    std::optional<Liberacao> liberacao; // the newest release; empty when none
    QString formaPagamento;             // the item's "VI" or "PR"
    double valorArroba = 0;
};

struct DecisaoCotaItem {
    bool recusa = false;
    QString mensagem;
    QString situacao; // "O", "L" or "A"
};

DecisaoCotaItem classificaCota(const EntradaCotaItem& e);

// ---- lot prices at the release for invoicing ------------------------------------------------------------

struct PrecoLote {
    double idLoteAbatePreco = 0;
    double especie = 0;
    double valorOriginal = 0; // VALOR_UNITARIO_ORIGINAL, the negotiated price
    double valorUnitario = 0; // Valor_Unitario, the adjusted price
    double unitarioCalculado = 0;
    std::optional<Cota> cota;        // read only when the quota method is on; empty when none
    std::optional<double> liberacao; // the newest release of the order's kind; empty when none
};

struct EntradaValidaCota {
    int utilizaLiberacaoPreco = 0;
    int utilizaContratoMp = 0;
    int validarCotaOc = 0;
    QString metodo;
    int formasAVista = 0; // distinct payment kinds of the order's payment forms
    int formasAPrazo = 0;
    std::vector<PrecoLote> precos;
};

struct DecisaoValidaCota {
    bool executa = true;   // false: none of the parameters applies, nothing happens
    bool aVista = true;    // the order counts as cash
    QString mensagem;      // empty when every price passes
    QString situacaoItens; // "L", "A", or empty (items untouched)
};

// Whether the check runs at all and which kind the order counts as; the rows are checked apart.
DecisaoValidaCota validaValorCota(const EntradaValidaCota& e);

// ---- typed figures of the negotiation -------------------------------------------------------------------

// Empty when the discount percentage may be saved: a number from 0 to 100 (empty refused too).
QString recusaPercentualDesconto(const QVariant& percentual);
// Empty when the item's commission rate may be saved: empty, or a number from 0 to 100.
QString recusaAliquotaComissao(const QVariant& aliquota);
// Empty when the negotiated price may be saved: a number from 0 up to what the column stores.
QString recusaValorNegociado(const QVariant& valor);

// The futures deal: the defaults of a ticked deal being edited, and the label's colour by its situation.
struct DecisaoMercadoFuturo {
    bool mostra = false;
    bool limpa = false;    // clear situation, answer, description and refusal (off, being edited)
    bool pendente = false; // set "P"/"Pendente" and clear the answer and the refusal (on, empty, edited)
    int vermelho = 255, verde = 244, azul = 147;
};
DecisaoMercadoFuturo mercadoFuturo(bool habilitar, bool editando, const QString& situacao);

} // namespace erp::purchase_orders
