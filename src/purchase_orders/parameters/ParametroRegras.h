#pragma once
// The rules of the purchasing-parameter screen as plain functions: which controls the choices enable or
// show, the insert defaults, the checks before a parameter row or a default payment form is saved. The
// forms only apply what these return.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace erp::purchase_orders {

// ---- texts ------------------------------------------------------------------------------------------------

namespace msg {
inline const QString CategoriaInativa = QStringLiteral("Categoria de Entrada não está ativa!");
inline const QString NaturezaNaoExiste = QStringLiteral("Esta Natureza não existe!");
inline const QString EmpresaJaPossuiParametro =
    QStringLiteral("Esta Empresa já possui Parâmetros para Ordem de Compra! Altere o registro existente.");
inline const QString FormaPagamentoNaoExiste = QStringLiteral("Esta Forma de Pagamento não existe!");
inline const QString AutoTextoNaoLocalizado =
    QStringLiteral("Atenção! Auto Texto não localizado. Por favor verifique.");
inline const QString InformeAutoTextoPropriedade =
    QStringLiteral("Por favor informe o Auto Texto referênte a Notificação Propriedade Bloqueada");
inline const QString InformeDestinatarios =
    QStringLiteral("Por favor informe o(s) Destinatário(s) referênte a Notificação Propriedade Bloqueada");
inline const QString InformeUrlCriptografia =
    QStringLiteral("Por favor informe a URL Criptografia referênte a Notificação Mercado Futuro");
inline const QString InformeUrlAplicacaoWeb =
    QStringLiteral("Por favor informe a URL Aplicação WEB referênte a Notificação Mercado Futuro");
inline const QString InformeAutoTextoAceite =
    QStringLiteral("Por favor informe o Auto Texto referênte a Notificação Mercado Futuro");
inline const QString PorcentagemNecessaria = QStringLiteral("Atenção, Porcentagem é um campo necessário");
inline const QString SomaPorcentagem = QStringLiteral("Soma da Porcentagem não deve ultrapassar 100%");
// "O E-mail (" + the piece as typed + ") está com formato incorreto. Por favor verifique"
QString EmailIncorreto(const QString& trecho);
} // namespace msg

// Notification processes of the auto-texts.
inline constexpr int kProcessoPropriedadeBloqueada = 8;
inline constexpr int kProcessoAceiteOrdemCompra = 2;

// ---- insert defaults --------------------------------------------------------------------------------------

// Every column a new parameter row starts with (besides its key); the rest start empty.
const std::vector<std::pair<QString, QVariant>>& valoresIniciaisParametro();

// ---- dependent controls -----------------------------------------------------------------------------------

// "Validação Preço": 0 "Desativada", 1 "Cota Compra Gado", 2 "Tabela de Preços".
struct EstadoValidacaoPreco {
    bool dataValidacaoHabilitada = false;
    bool metodoHabilitado = false;
    bool metodoVisivel = true;
    bool rotuloFechamentoVisivel = false; // "No fechamento da Ordem de Compra" in the place of "Método"
    bool aprovacaoAutomaticaVisivel = false;
    bool aprovacaoAutomaticaDesmarcada = false; // shown unticked; the stored flag stays
    bool precificacaoOrdemCompraVisivel = false;
    bool operator==(const EstadoValidacaoPreco&) const = default;
};
// Nothing changes while no item is chosen.
std::optional<EstadoValidacaoPreco> estadoValidacaoPreco(int itemIndex);

// The controls that follow a check box (blocked-property notice, futures acceptance): writable in the window
// colour with the search button enabled while ticked; read-only in the button-face colour otherwise, and
// then their fields are cleared while the row is being edited or inserted.
struct EstadoGrupoDependente {
    bool editavel = false;
    bool botaoHabilitado = false;
    bool limpaCampos = false;
    bool operator==(const EstadoGrupoDependente&) const = default;
};
EstadoGrupoDependente estadoGrupoDependente(bool marcado, bool editandoRegistro);

// The fields each group clears.
const QStringList& camposNotificacaoPropriedade();
const QStringList& camposAceiteFornecedor();

// "Segmentar Acerto Peso Vivo por Destino Abate" follows "Visualiza Negociação Peso Vivo" when the editor
// opens: enabled only while that box is ticked and enabled.
inline bool segmentarAcertoHabilitado(bool pesoVivoMarcado, bool pesoVivoHabilitado) {
    return pesoVivoMarcado && pesoVivoHabilitado;
}

// ---- save rules -------------------------------------------------------------------------------------------

// A refusal: its message as an error box, or as a confirmation box with OK.
struct Recusa {
    QString mensagem;
    bool confirmacao = false;
    bool operator==(const Recusa&) const = default;
};

// "" is empty; blanks are not.
inline bool vazio(const QVariant& v) {
    return v.isNull() || v.toString().isEmpty();
}
// A 0/1 flag as the dataset holds it (number or text); Null is not 1.
bool marcado(const QVariant& v);

// The first recipient, as typed, that ValidaEmail refuses; the list is split at ";" and each piece trimmed
// before the check (an empty piece passes).
std::optional<QString> primeiroEmailInvalido(const QString& destinatarios);

// What the save reads from the row (the dataset's values, already copied from the lookup lists).
struct ValoresParametro {
    bool novo = false; // the row is being inserted
    QVariant id;       // ID_PARAMETRO_ORDEM_COMPRA_GADO
    QVariant empresa;
    QVariant natureza; // NATUREZA_OPERACAO_CT
    QVariant categoriaEntrada;
    QVariant utilizaNotificacaoPropriedade;
    QVariant autoTextoPropriedade;
    QVariant destinatarios;
    QVariant aceiteNegociacaoFutura;
    QVariant urlCriptografia;
    QVariant urlAplicacaoWeb;
    QVariant autoTextoAceite;
    QVariant validarCotaOc;
};

// What the save looks up in the database.
struct ConsultasParametro {
    // Whether a stored parameter row other than `id` belongs to `empresa`.
    std::function<bool(const QVariant& empresa, const QVariant& id)> outroParametroDaEmpresa;
    std::function<bool(const QVariant& natureza)> naturezaExiste;
    // `ativa` of the entry category; Null when there is no such row.
    std::function<QVariant(const QVariant& categoria)> ativaCategoria;
    std::function<bool(const QVariant& idAutoTexto, int processo)> autoTextoExiste;
};

// The checks before a parameter row is posted, in order: one row per company (for a new row), a nature
// that is given must exist, then the checks of the columns. The clearings are those made before a refusal,
// so the form applies them and then refuses.
struct ResultadoGravacao {
    std::optional<Recusa> recusa;
    bool limpaNotificacaoPropriedade = false; // ID_AUTO_TEXTO_PROPRIEDADE, EMAIL_DEST_BLOQ_PROPRIEDADE
    bool limpaAceiteFornecedor = false;       // the five acceptance fields
    bool zeraPrecificacaoOrdemCompra = false; // INFORMAR_PRECO_TABELA_OC := 0
};
ResultadoGravacao regrasGravacaoParametro(const ValoresParametro& valores,
                                          const ConsultasParametro& consultas);

// ---- default payment forms --------------------------------------------------------------------------------

// Before a payment row is posted: `totalGravado` is SUM(PORCENTAGEM) of the parameter row as stored,
// `porcentagemLembrada` the row's percentage when its column was entered (for a row being edited).
// `formaExiste`: the code is a row of TORQA_MAT.FORMA_PAGAMENTO.
std::optional<Recusa> regrasFormaPagamento(const QVariant& codigoForma, bool formaExiste,
                                           const QVariant& porcentagem, double totalGravado, bool linhaNova,
                                           double porcentagemLembrada);
// After a post: a row with neither a payment form nor a percentage is dropped instead of written.
inline bool descartaFormaPagamento(const QVariant& codigoForma, const QVariant& porcentagem) {
    return vazio(codigoForma) && vazio(porcentagem);
}

} // namespace erp::purchase_orders
