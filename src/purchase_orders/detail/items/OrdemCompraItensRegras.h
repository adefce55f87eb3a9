#pragma once
// Rules of the order item entry dialog as plain functions: what its showing locks, shows and enables,
// the species exit rule, and the bounds of the typed head count, average weight and unit price. The
// dialog only applies what these return.
#include <QString>
#include <QVariant>
#include <optional>

namespace erp::purchase_orders {

namespace msg {
inline const QString EspecieNaoNegociada =
    QStringLiteral("Atenção! Espécie não informada em \"Preços Negociados\"");
inline const QString QuantidadeInvalida =
    QStringLiteral("Quantidade inválida! Informe um número inteiro de cabeças, de 0 a 9.999.999.");
inline const QString MediaPesoInvalida =
    QStringLiteral("Média de Peso inválida! Informe um número de 0 a 999.999,999.");
inline const QString ValorUnitarioInvalido =
    QStringLiteral("Valor Unitário inválido! Informe um número de 0 a 9.999.999.999.999,99.");
// "Atenção! Esta espécie Boi está inativado no sistema!"
QString especieInativa(const QString& descricao);
} // namespace msg

inline constexpr int kAlturaItensComJustificativa = 344;
inline constexpr int kAlturaItensSemJustificativa = 256;

// ---- showing -------------------------------------------------------------------------------------------

struct EntradaMostraItem {
    bool alterando = false;              // an existing item (Alter), not a new one
    QString situacao;                    // the order's state
    std::optional<double> idModificaOc;  // the order's ID_MODIFICA_OC; empty when null
    bool habilitaBotaoInclui = false;    // the detail's include rule
    int validarEspecieNegociadaOc = 0;   // TORQA_PEC.PARAMETROS
    bool comissaoPorEspecie = false;     // the assessor's commission is set per species (utiliza)
    bool permiteAlterarAliquota = false; // and its rate may be changed in the negotiation
    QString justificativa;               // the item's JUSTIFICATIVA
    int validarCotaOc = 0;               // company parameters
    int informarPrecoTabelaOc = 0;
};

struct DecisaoMostraItem {
    bool bloqueado = false;
    // Breed and species codes, both search buttons, "Média de Peso", "Novo" and the popup's first item.
    bool codigosHabilitados = true;
    // "Quantidade": empty when locked (it stays as it is).
    std::optional<bool> quantidadeHabilitada;
    bool comissaoVisivel = false; // "Comissáo (%)" and its label
    bool comissaoHabilitada = false;
    bool justificativaVisivel = false; // label and memo
    int altura = kAlturaItensSemJustificativa;
    bool valorUnitarioHabilitado = true;
};

DecisaoMostraItem mostraItem(const EntradaMostraItem& e);

// ---- species exit ---------------------------------------------------------------------------------------

struct CadastroEspecie {
    QString descricao;
    bool ativo = false;
};

struct EntradaSaidaEspecie {
    QVariant especie;                        // the typed species id
    std::optional<CadastroEspecie> cadastro; // its row of torqa_pec.especie_gado; empty when none
    bool comissaoPorEspecie = false;
    QVariant aliquotaComissao; // the item's ALIQUOTA_COMISSAO
    int validarCotaOc = 0;
    int informarPrecoTabelaOc = 0;
    std::optional<double> valorNegociado; // the species' VALOR_NEGOCIADO among the negotiated prices
};

struct DecisaoSaidaEspecie {
    bool recusa = false;               // focus the species code and abort
    QString mensagem;                  // shown first when not empty
    bool aviso = false;                // a warning; otherwise information
    QVariant nomeEspecie;              // "Espécie do Gado"; null clears it
    bool buscaAliquota = false;        // ALIQUOTA_COMISSAO := the commission type's rate for the species
    std::optional<double> valorArroba; // "Valor Arroba" from the negotiated prices
};

DecisaoSaidaEspecie saidaEspecie(const EntradaSaidaEspecie& e);

// ---- typed figures --------------------------------------------------------------------------------------

// The message refusing a head count, average weight or unit price that is no number, negative, not whole
// (head count) or beyond what the item row stores (further decimals are rounded by the row); empty when all
// three may be saved. Empty values pass: the item rules ask for them by name.
QString recusaValoresItem(const QVariant& quantidade, const QVariant& mediaPeso,
                          const QVariant& valorUnitario);

} // namespace erp::purchase_orders
