/*
 * Rewrites SQL statements as text for the search forms, without touching a database. The wrappers
 * put the caller's statement in parentheses and add two marker comments after it; the place
 * functions later find those markers and exchange the lines that follow them. searchLine and
 * Predicado turn the panel's choices into a condition whose typed value travels apart, as a
 * parameter. toggledOrderSql and wordSearchValue stand alone: the first works on a whole string
 * and looks for keywords instead of markers.
 */
#include "forms/SearchSql.h"

#include <stdexcept>

namespace erp::forms {

namespace {

// Searches from the end, so that a marker inside the wrapped statement does not win over the outer
// one. Gives -1 when no line holds it.
int lastLineHolding(const db::SqlLines& sql, const QString& marker) {
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].contains(marker)) return i;
    return -1;
}

// The value's own wildcards and the escape character itself, escaped with a backslash.
QString likeLiteral(const QString& value) {
    // For example, 10%_a becomes 10\%\_a. The backslash must stay the same character as in
    // Predicado's ESCAPE clause.
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString param() {
    return QLatin1Char(':') + kSearchParam;
}

} // namespace

QStringList operadoresPesquisa5() {
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QStringList operadoresPesquisa2() {
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

QString quotedName(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// The pattern's own % signs are added after escaping, so only they act as wildcards: "Contendo"
// with 50% binds %50\%%. A blank value binds %%, which matches any text that is not null.
Condition Predicado(const QString& operador, const QString& valor) {
    const QString v = valor.trimmed();
    const QString like = QStringLiteral("LIKE %1 ESCAPE '\\'").arg(param());
    if (operador == QLatin1String("Contendo"))
        return {like, QLatin1Char('%') + likeLiteral(v) + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado")) return {like, likeLiteral(v) + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado")) return {like, QLatin1Char('%') + likeLiteral(v)};
    static const QStringList comparisons = {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    // The operator goes into the statement as text, so only those in this fixed list are let
    // through. The value is bound unescaped, since comparisons know no wildcards.
    if (comparisons.contains(operador)) return {operador + QLatin1Char(' ') + param(), v};
    throw std::invalid_argument("unknown search operator: " + operador.toStdString());
}

// Column and value are changed alike, so the letter case of neither matters unless the option is
// Identico. Field Nome, Maiusculas, "Iniciado" and "ana" give WHERE Upper("Nome") LIKE :PESQUISA
// ESCAPE '\' with the value ANA%.
Condition searchLine(const QString& field, CaseOption option, const QString& operador, const QString& typed) {
    QString column = quotedName(field);
    QString value = typed;
    switch (option) {
    case CaseOption::Maiusculas:
        column = QStringLiteral("Upper(%1)").arg(column);
        value = value.toUpper();
        break;
    case CaseOption::Minusculas:
        column = QStringLiteral("Lower(%1)").arg(column);
        value = value.toLower();
        break;
    case CaseOption::Identico:
        break;
    }
    Condition c = Predicado(operador, value);
    c.sql = QStringLiteral("WHERE ") + column + QLatin1Char(' ') + c.sql;
    return c;
}

QStringList wrappedSearchSql(const QString& sql, const QString& orderField) {
    // The markers stand outside the parentheses, so conditions and ordering work on the result
    // columns of the inner statement, aliases included. The ordering comes after its marker, where
    // placeOrderBy replaces it.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kWhereMarker,
                      kOrderByMarker};
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedName(orderField.trimmed());
    return lines;
}

QStringList wrappedReportSql(const QString& sql) {
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), kWhereMarker, kOrderByMarker};
}

void placeSearchCondition(db::SqlLines& sql, const QString& whereLine) {
    int w = lastLineHolding(sql, kWhereMarker);
    const int o = lastLineHolding(sql, kOrderByMarker);
    if (w >= 0 && o > w) {
        // Each deletion moves the following lines up, so the index stays at w.
        for (int i = w; i < o; ++i)
            sql.Delete(w);
    } else if (w < 0) {
        // Without a WHERE marker the condition still has to come before the ordering, or at the
        // end when there is none.
        w = o >= 0 ? o : sql.Count();
    }
    sql.Insert(w, kWhereMarker);
    sql.Insert(w + 1, whereLine);
}

void placeOrderBy(db::SqlLines& sql, const QString& field) {
    const int o = lastLineHolding(sql, kOrderByMarker);
    // Everything from the marker to the end goes, so nothing but the ordering may follow it.
    if (o >= 0)
        while (sql.Count() > o)
            sql.Delete(o);
    sql.Add(kOrderByMarker);
    sql.Add(QStringLiteral("ORDER BY ") + quotedName(field));
}

void placeConsultOrderBy(db::SqlLines& sql, const QString& field) {
    const int o = lastLineHolding(sql, kOrderByMarker);
    if (o >= 0) {
        while (sql.Count() > o)
            sql.Delete(o);
    } else {
        // The statement ends up with both markers in order, which gives a later
        // placeSearchCondition the stretch it replaces.
        sql.Add(kWhereMarker);
    }
    sql.Add(kOrderByMarker);
    sql.Add(QStringLiteral("ORDER BY ") + quotedName(field));
}

QString wordSearchValue(WordSearchMode mode, const QString& typed) {
    // The value is put in upper case, so the caller's statement has to compare with upper-case
    // text. Typed "casa" gives %CASA% for Conteudo.
    const QString v = typed.trimmed().toUpper();
    switch (mode) {
    case WordSearchMode::Conteudo:
        return QLatin1Char('%') + v + QLatin1Char('%');
    case WordSearchMode::IniciadoPor:
        return v + QLatin1Char('%');
    case WordSearchMode::FinalizadoPor:
        return QLatin1Char('%') + v;
    }
    return v;
}

// Cuts the statement at its first "where" and "order by", found in any letter case, and joins the
// pieces again with the new ordering. A condition of blanks only is dropped together with its
// keyword.
QString toggledOrderSql(const QString& sql, const QString& field) {
    const QString lower = sql.toLower();
    QString body = sql;
    if (body.endsWith(QLatin1Char('\n'))) body.chop(1);
    const int w = int(lower.indexOf(QLatin1String("where")));
    const int o = int(lower.indexOf(QLatin1String("order by")));

    const QString head = w >= 0 ? sql.left(w) : o >= 0 ? sql.left(o) : sql;
    QString condition;
    if (w >= 0) {
        const int start = w + 6; // "where" and one blank
        const int end = o > w ? o : int(body.size());
        condition = body.mid(start, end - start);
    }
    const QString order = o >= 0 ? body.mid(o + 9) : QString(); // "order by" and one blank

    const QString quoted = quotedName(field);
    QString result = head;
    if (!condition.trimmed().isEmpty()) result += QStringLiteral(" where ") + condition.trimmed();
    // The statement itself remembers the direction, through the exact text written here, comment
    // and blanks included. A first click on NOME gives order by "NOME" ASC, the second finds that
    // text and gives DESC, the third gives ASC again; another column starts at ASC. Changing the
    // spelling in one place only would stop the toggling.
    const QString direction =
        sql.contains(QStringLiteral(" order by ") + quoted + QStringLiteral(" ASC /* ORDER ASC */"))
            ? QStringLiteral(" DESC /* ORDER DESC */")
            : QStringLiteral(" ASC /* ORDER ASC */");
    if (order != quoted) result += QStringLiteral(" order by ") + quoted + direction;
    return result;
}

} // namespace erp::forms
