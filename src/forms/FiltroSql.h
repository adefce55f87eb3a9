#pragma once
// The statements of the two filter dialogs as plain functions: the criteria rows' WHERE block with
// bound values, and the filter builder's wrapped statement with the user's condition, its ordering, the
// values its operator buttons paste and the check that what it runs only reads.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/FieldType.h"

namespace erp::forms {

// ---- criteria rows --------------------------------------------------------------------------------------

// One criteria row as the user fills it: connector "E" or "OU", field, operator, values.
struct Criterio {
    QString conector;
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

// The criteria rows' dataset: five blank-padded text columns over DUAL that never return a row, and the
// update statements that let its cache take every change (the cache is never applied).
inline const QString kSqlLinhasCriterio = QStringLiteral(
    "SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR, RPAD(' ', 40) VALOR1, "
    "RPAD(' ', 40) VALOR2 FROM DUAL WHERE 1 = 0");
inline const QString kUpdCriterioAlterar = QStringLiteral("/* inserido para permitir alterar */");
inline const QString kUpdCriterioInserir = QStringLiteral("/* inserido para permitir inserir */");
inline const QString kUpdCriterioExcluir = QStringLiteral("/* inserido para permitir excluir */");

// "IGUAL", "DIFERENTE", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "ENTRE", "INICIADO", "FINALIZADO",
// "CONTENDO", "DENTRO", "NULO".
QStringList operadoresCriterio();

struct ValorCriterio {
    QString nome;
    QVariant valor;
    db::FieldType tipo = db::FieldType::String;
};

enum class ErroCriterio {
    Nenhum,
    DataInvalida,  // the user is told the date format and the filter stops
    ValorInvalido, // a value the field's type cannot take, an unknown operator: the test fails
};

struct FiltroComposto {
    QStringList linhas; // the statement up to its new WHERE block included
    QStringList cauda;  // the ordering lines, which stay at the end
    std::vector<ValorCriterio> valores;
    int criterios = 0;
    ErroCriterio erro = ErroCriterio::Nenhum;

    // The lines the test runs: no row comes back, but every criterion is checked by the database.
    QStringList linhasTeste() const;
    QStringList linhasFinais() const { return linhas + cauda; }
};

// The field type of a name in the main query, or nothing when it has no such field.
using TipoDoCampo = std::function<std::optional<db::FieldType>(const QString& campo)>;

// Replaces the WHERE block of `sql` (from its last WHERE marker line) by one condition line per row, each
// value bound under a name that the statement's own parameters do not use. The ordering tail (from the last
// ORDER BY marker line) is kept apart.
FiltroComposto compoeFiltroCriterios(const QStringList& sql, const std::vector<Criterio>& criterios,
                                     const TipoDoCampo& tipoDoCampo);

inline const QString kMsgDataInvalidaCriterio =
    QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
inline const QString kMsgErroCriterio = QStringLiteral("Erro no Critério de Seleção!");

// ---- filter builder --------------------------------------------------------------------------------------

// "(" memo ") AND (" extra ")", or the one that is not blank in parentheses, or empty.
QString condicaoFiltro(const QString& memo, const QString& extra);

// The platform's comma text: items joined by commas, an item holding a blank, comma or double quote put in
// double quotes (a quote inside doubled); and its reading back, where blanks also separate unquoted items.
QString textoVirgulas(const QStringList& itens);
QStringList itensTextoVirgulas(const QString& texto);

// A quoted ordering item "NAME desc" becomes "NAME" desc, until none is left.
QString ajustaOrdemDesc(QString ordem);
// The ordering clause for the chosen items (comma text, trimmed, descending items adjusted).
QString ordemFiltro(const QStringList& itens);

// "SELECT * FROM ( " base ") X", the where clause when there is a condition, the ORDER BY marker and
// clause when there is an ordering.
QString comandoFiltro(const QString& sqlBase, const QString& condicao, const QString& ordem);
// The same statement returning no row: "where <condition> and 1 = 0" or "where 1 = 0", no ordering.
QString comandoTesteFiltro(const QString& sqlBase, const QString& condicao);

// A value typed into an operator prompt as SQL text for a field of `tipo`: texts as a quoted literal,
// dates as TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY'), numbers as a number. Whatever is not a number goes in
// quotes, so that a prompt never adds SQL of its own. `dataInvalida` is set when a date field gets a text
// that is no date (the result is then empty).
QString formataValorFiltro(const QString& valor, db::FieldType tipo, bool& dataInvalida);
// The LIKE pattern of "Iniciado por" (1), "Contendo" (2) and "Finalizado por" (3) as a quoted literal.
QString padraoLikeFiltro(int tipo, const QString& valor);
// A single quoted SQL literal.
QString literalSql(const QString& texto);

inline const QString kMsgDataInvalidaFiltro = QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
inline const QString kMsgSelecioneCampo = QStringLiteral("Selecione um campo disponível!");
inline const QString kMsgNenhumCampo = QStringLiteral("Nenhum campo foi selecionado !");
// The builder's statement may only read.
inline const QString kMsgFiltroSomenteLeitura = QStringLiteral(
    "O critério de seleção só pode consultar dados: o filtro deve formar um único comando SELECT.");

// One statement that only reads: it starts with SELECT (or WITH), holds no ';' and no word that writes or
// changes the session (INSERT, UPDATE, DELETE, ..., FOR UPDATE).
bool consultaSomenteLeitura(const QString& sql);

} // namespace erp::forms
