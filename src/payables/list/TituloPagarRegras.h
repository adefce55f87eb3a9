#pragma once
// The payable-title list's rules as plain functions: which criteria blocks an open switches on, how a
// search rewrites its block, and the small value rules of a title row.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace erp::payables {

// What an open of the title query is asked for.
struct PedidoTitulos {
    QString aberto = QStringLiteral("S"); // "S" or "N"
    QString liquidado = QStringLiteral("N");
    QString vencido = QStringLiteral("N");
    double chave = 0;
    double empresa = 0;
    int retornoPagfor = 0;
    // The employee may see titles created by anyone (visualizar_titulo_pagar 1).
    bool veTodosUsuarios = false;
    // The search: field index 0..13 (-1 none) and its text.
    int campoPesquisa = -1;
    QString textoPesquisa;
};

// Every block name of the query, switched off before each open.
QStringList todosBlocosTitulo();
// The blocks an open switches on, in the order the list applies them.
QStringList blocosLigados(const PedidoTitulos& pedido);

enum class CasoPesquisa { Maiusculas, Minusculas, Identico };
// The operator a search writes in place of its block's "=": LIKE for the three text operators.
QString operadorSql(const QString& operador);
// The bound search text: cased and trimmed, wrapped in "%" for the text operators.
QString textoPesquisa(const QString& texto, CasoPesquisa caso, const QString& operador);
// The operators offered for a search field (numbers and dates have no text operators).
QStringList operadoresDoCampo(int campo);

// The title number as it is kept: typing marks become a full stop, accented vowels lose their accent
// (Ç stays).
QString sanitizaNumeroTitulo(const QString& numero);

// "%" gives "P", anything else "V".
QString tipoDescontoDe(const QString& descricao);

// The emission window of a new title of origin D: with N > 0 days the emission day must lie in
// [hoje - N, hoje]. Days are day numbers.
struct JanelaEmissao {
    bool aplica = false;
    int de = 0;
    int ate = 0;
};
JanelaEmissao janelaEmissao(bool inserindo, const QString& origem, int diasJanela, int hoje);
bool dentroDaJanela(const JanelaEmissao& janela, int diaEmissao);

// COMPRA_GADO_APROVADA of an advance's title: 0 when orders need approval (APROVACAO_ORDEM_COMPRA 1).
int compraGadoAprovada(const QVariant& aprovacaoOrdemCompra);

// The colour of a grid row: open titles past their due date red, other open titles blue, settled titles
// the grid's own. Days are day numbers; a missing due date counts as not overdue.
enum class CorTitulo { Padrao, Vermelho, Azul };
CorTitulo corDoTitulo(bool liquidado, const QVariant& vencimento, int hoje);

// The situation boxes after a click on "PagFor" or "Liquidados".
struct Situacao {
    bool abertos = true;
    bool liquidados = false;
    bool vencidos = false;
    bool pagfor = false;
};
Situacao marcaPagfor(Situacao s);     // checked: opens and overdue on, settled off
Situacao clicaLiquidados(Situacao s); // unchecks PagFor

// What the delete rules see of the stored title, read at the operation.
struct ExclusaoTitulo {
    bool listaMostrada = false; // the list was shown (v_origem not "O")
    QString origem;
    bool aprovacaoPagamento = false; // APROVACAO_PAGAMENTO is 1
    int aprovados = 0;
    int vistados = 0;
    int reprovados = 0;
};
// The refusal of a delete, empty when it may go.
QString recusaExclusao(const ExclusaoTitulo& t);

} // namespace erp::payables
