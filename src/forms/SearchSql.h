#pragma once
// The statement rewriting of the search and consult forms: the wrapped statement, the word-search
// condition at the WHERE marker, the ordering at the ORDER BY marker. Plain functions over the
// statement's lines, so that they are tested without a form.
#include <QString>
#include <QStringList>

#include "platform/db/SqlLines.h"

namespace erp::forms {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// The parameter that carries the typed value of a word search.
inline const QString kSearchParam = QStringLiteral("PESQUISA");

// Operators in the order of each form's list.
QStringList operadoresPesquisa5(); // "Iniciado", "Finalizado", "Contendo", "=", ...
QStringList operadoresPesquisa2(); // "Contendo", "Iniciado", "Finalizado", "=", ...

// A column name as SQL text: in double quotes, a quote inside doubled.
QString quotedName(const QString& name);

// A condition on a column, the value to bind to kSearchParam beside it.
struct Condition {
    QString sql;   // "LIKE :PESQUISA ESCAPE '\'", "<= :PESQUISA"
    QString value; // bound as text, never pasted into the statement
};

// The condition of one operator on the value trimmed of blanks. The LIKE operators escape the
// value's own wildcards, so that "%" and "_" typed by the user match themselves. Raises
// std::invalid_argument for an unknown operator.
Condition Predicado(const QString& operador, const QString& valor);

enum class CaseOption { Maiusculas, Minusculas, Identico };

// The line that goes after the WHERE marker: "WHERE " + column expression + " " + condition, the
// column and the value put in the case of the option.
Condition searchLine(const QString& field, CaseOption option, const QString& operador, const QString& typed);

// "SELECT * FROM (", the caller's statement, ")", the two markers, and "ORDER BY" the order field
// when one is given.
QStringList wrappedSearchSql(const QString& sql, const QString& orderField = {});
// The multi-selection form's wrapper: "SELECT T.*  FROM (", the statement, ") T ", the markers.
QStringList wrappedReportSql(const QString& sql);

// Removes an earlier search condition and puts `whereLine` right after the WHERE marker (the last
// line holding it). The ordering lines stay.
void placeSearchCondition(db::SqlLines& sql, const QString& whereLine);

// Search forms' title click: the lines from the last ORDER BY marker on are replaced by the marker
// and "ORDER BY" the field. The condition stays.
void placeOrderBy(db::SqlLines& sql, const QString& field);

// Consult and browse forms' title click: as placeOrderBy, but a statement that had no ORDER BY
// marker line gets the WHERE marker before it.
void placeConsultOrderBy(db::SqlLines& sql, const QString& field);

// Word search of the oldest search form, bound to the caller's parameter WordSearch.
enum class WordSearchMode { Conteudo, IniciadoPor, FinalizadoPor };
QString wordSearchValue(WordSearchMode mode, const QString& typed);

// Oldest search form's title click: the statement rebuilt with the clicked column's order, which
// toggles between ascending and descending on repeated clicks of the same column.
QString toggledOrderSql(const QString& sql, const QString& field);

} // namespace erp::forms
