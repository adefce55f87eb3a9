#pragma once
// The rules of an order's slaughter lots and lot prices as plain functions: what the focus on a lot enables,
// which cells of the lot-price grid the edit mode opens, the net weight, total and Funrural of a price row,
// the save rules of a price row and of a lot's live-weight negotiation. The lots page applies the results.
#include <QString>
#include <array>
#include <optional>

namespace erp::lots_settlement {

// Two decimals, exact halves to the even neighbour (the screen's rounding).
double Redonda(int casas, double valor);
// Two decimals, halves away from zero (the database's ROUND).
double RedondaBanco(double valor, int casas = 2);

// ---- focus on a lot -----------------------------------------------------------------------------------

struct EntradaFocoLote {
    bool temLote = false;
    bool existeAcerto = false;       // EXISTE_ACERTO = 1: a closed settlement holds the lot
    bool encerrado = false;          // DATA_ENCERRAMENTO set
    bool liberado = false;           // DATA_LIBERACAO_FAT set
    bool acertoNaoCancelado = false; // Q_VerificaAcerto: a settlement row that is not cancelled
    bool pesoMorto = true;           // the order is bought by carcass weight
    bool propriedadeHabilitadaUe = true;
    int ativaAlcadaCompra = 0;
    double quantidade = 0; // heads received
    bool temPrecos = false;
    QString situacao; // "A" or "C"
};

enum class FiguraLiberacao { Nenhuma, Avanca, Retorna };

struct BotoesFocoLote {
    bool alteraPrecos = false;         // SpeedButton1
    bool geraPesagem = false;          // SpeedButton2
    bool romaneio = false;             // SpeedButton3
    std::optional<bool> classificacao; // SpeedButton4; none keeps what other handlers gave it
    std::optional<bool> imprimeAcerto; // SpeedButton5 and "Imprimir recibo único"; none keeps
    bool liberaFaturamento = false;
    FiguraLiberacao figura = FiguraLiberacao::Nenhuma;
    QString dica;                              // the release button's hint, when it changes
    std::optional<bool> liberadoFaturamento;   // the screen's flag, when it changes
    std::optional<bool> liberaDadosNegociacao; // the call, when it is made
    bool comissao = false;                     // the commission edit unlocked
    bool ueSomenteLeitura = false;             // the EU check-box column
    bool cancelaVisivel = false, cancelaHabilitado = false;
    bool retornaVisivel = false, retornaHabilitado = false;
};

BotoesFocoLote botoesFocoLote(const EntradaFocoLote& e);

// ---- lot-price edit mode ------------------------------------------------------------------------------

enum class ColunaPreco {
    Especie,
    DescontoPadrao, // "Desc(%)" of the typification
    PesoLiquido,
    Total,
    EspeciePauta,
    EspecieNota,
    QtdeNota, // invoice band's "Qtde"
    VlrFunrural,
    DescontoEfetuado, // "Desc(%)" applied
    Clas,
    Tipif,
    Qualid,
    Qtde,
    PesoBruto,
    UnitAjustado,
    Quantas
};
inline constexpr int kColunasPreco = int(ColunaPreco::Quantas);

struct Celula {
    bool editavel = false;
    bool focavel = false;
};
// Per column; a column not decided keeps its state.
using EdicaoPrecos = std::array<std::optional<Celula>, kColunasPreco>;

struct EntradaEdicaoPrecos {
    bool pesoMorto = true;
    bool linhaVivo = false;    // Tipo_Peso "Vivo"
    bool condenacao = false;   // id_lote_abate_preco_condenacao set
    bool loteLiberado = false; // DATA_LIBERACAO_FAT of the lot
    int controleDesconto = 0;
    int validarCotaOc = 0;
    int utilizaLiberacaoPreco = 0;
    int utilizaContratoMp = 0;
    int segmentarAcertoVivoDestino = 0;
    int pesagemItemRecebimento = 0;
    bool funcionarioPermite = false;       // the employee's permite_alterar_precos_lote
    bool permiteAlterarPrecosLote = false; // the screen's flag
};

// The cells of the row focused when the mode starts (after a successful login).
EdicaoPrecos edicaoEntrada(const EntradaEdicaoPrecos& e);
// The cells of a row that becomes current while the mode is on.
EdicaoPrecos edicaoLinha(const EntradaEdicaoPrecos& e);
// What a live-weight order with segmented settlement locks, after the login whatever its outcome.
void aplicaSegmentacao(const EntradaEdicaoPrecos& e, EdicaoPrecos& d);
// The screen's flag a carcass-weight entry sets.
bool permiteAlterarPrecosNaEntrada(const EntradaEdicaoPrecos& e);

// ---- arithmetic of a price row --------------------------------------------------------------------------

struct EntradaPesoLiquido {
    bool pesoMorto = true;
    bool emEdicao = true;
    double peso = 0;
    double descontoEfetuado = 0; // "DESCONTO EFETUADO", percent
    double desconto = 0;         // DESCONTO, the default percent
    double descontoPeso = 0;     // kilograms
    double pesoPesagens = 0;     // W: the newest weighings of the row's keys
    double pesoLiquidoAtual = 0;
};
double pesoLiquido(const EntradaPesoLiquido& e);
// PESO_LIQUIDO × VALOR_UNITARIO (÷ 15 for prices per arroba), screen-rounded.
double totalLinha(double pesoLiquido, double valorUnitario, bool arroba);
// Funrural of a row: TOTAL × rate when typed Funrural applies, else the row's current value.
double valorFunrural(double aliquota, int digitaFunrural, bool funruralLivre, double total, double atual);
// The live-weight net weight at save: gross less the applied discount, times the yield, less the kilograms.
double pesoLiquidoVivo(double peso, double descontoEfetuado, double aproveitamento, double descontoPeso);
// The calculated unit price from the negotiated one (database rounding).
double unitarioCalculado(double negociado, double desconto, const QString& tipoBonus, double valorBonus);

// ---- save rules of a price row, the pure steps --------------------------------------------------------

namespace msg {
inline const QString LoteLiberado = QStringLiteral(
    "Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para o Faturamento. Por "
    "favor, verifique.");
inline const QString QuantidadeMaior = QStringLiteral("Quantidade maior que a permitida! ");
inline const QString Justificativa =
    QStringLiteral("Para alterar o Valor unitário, é necessário informar a Justificativa! ");
inline const QString NegociacaoLiberada = QStringLiteral(
    "Atenção! Operção não permitida, os dados da negociação não podem ser alterados com o Lote Liberado para "
    "Faturamento!");
inline const QString CancelaLote = QStringLiteral("Confirma o cancelamento do Lote %1?");
inline const QString RetornaLote = QStringLiteral("Confirma o retono do Lote %1?");
inline const QString LoteRecebido = QStringLiteral(
    "Esta Ordem de Compra já foi recebida.\rCaso deseje incluir um novo lote, faça através do programa "
    "\"Altera Escala do Abate\"");
inline const QString LoteExiste = QStringLiteral(
    "Já existe um Lote Abate lançado para esta Ordem de Compra\rCaso deseje incluir um novo lote, somente "
    "será possível após o Recebimento do Gado, através do programa \"Altera Escala do Abate\"");
inline const QString DicaLibera = QStringLiteral("Libera Ordem de Compra para o Faturamento.");
inline const QString DicaDesfaz = QStringLiteral("Desfaz Liberação da Ordem de Compra para o Faturamento.");
} // namespace msg

// Rule 6: which species change asks for the negotiated price; 0 none, 1 the invoice species, 2 the list's.
int mudancaEspecie(double notaNova, double notaAntiga, double pautaNova, double pautaAntiga);
// Rule 7: whether the order's items go to "A" (awaiting release).
bool marcaItensAguardando(int validarCotaOc, int utilizaLiberacaoPreco, const QString& metodo,
                          int utilizaContratoMp, double unitarioCalculado, double valorUnitario,
                          bool temLiberacao);
// Rule 8: settled heads within the ceiling.
bool quantidadePermitida(double acertoBanco, double anterior, double acertoLinha, double inicial);
// Rule 9: whether a changed unit price needs a justification.
bool exigeJustificativa(double idContratoMp, bool pesoMorto, int utilizaMotivoReclassificacao,
                        bool valorUnitarioMudou);

// ---- live-weight negotiation of a lot -------------------------------------------------------------------

struct EntradaNegociacao {
    bool emEdicao = true;
    double pesoFazenda = 0, pesoFazendaArmazenado = 0;
    double rendimentoNegociado = 0, rendimentoArmazenado = 0;
    bool loteLiberado = false;
    double descontoQuilos = 0;
    double pesoAbate = 0;
};
struct DecisaoNegociacao {
    bool descarta = false; // nothing changed: the edit is cancelled quietly
    QString recusa;        // a warning, the save stops
    double pesoFazendaLiquido = 0;
    double rendimento = 0;
};
DecisaoNegociacao regraNegociacao(const EntradaNegociacao& e);

} // namespace erp::lots_settlement
