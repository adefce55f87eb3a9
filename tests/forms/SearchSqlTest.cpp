/*
 * Checks how the text and the bound values of search statements are built; no database is
 * involved. A typed value becomes a condition on a named parameter plus a separate value, so the
 * typed characters stay out of the SQL text. Wrapped statements are lists of lines with two marker
 * comments, and the placing functions put the condition and the ordering after those markers,
 * replacing what an earlier call left there. The word search works on plain SQL text instead, and
 * each title click takes the statement produced by the previous one.
 */
#include "forms/SearchSql.h"

#include <gtest/gtest.h>

using namespace erp::forms;

namespace {

erp::db::SqlLines linesOf(const QStringList& lines) {
    erp::db::SqlLines sql;
    for (const QString& l : lines)
        sql.Add(l);
    return sql;
}

// Each operator's condition text and bound value; the value's own wildcards and the escape character
// are escaped so that they match themselves, and a quote is just a character of the bound text.
TEST(Predicado, EveryOperatorBindsTheTrimmedValue) {
    // The LIKE operators trim, escape and then add their own wildcards: "100%" becomes "100\%"
    // and, with the wildcard of Iniciado, "100\%%". The comparison operators bind the trimmed
    // value without escaping, so "50%" stays "50%", as a percent sign has no special meaning
    // there. The backslashes are doubled once more in these C++ literals.
    struct Case {
        const char* op;
        const char* typed;
        const char* sql;
        const char* value;
    } cases[] = {
        {"Contendo", " D'AVILA ", "LIKE :PESQUISA ESCAPE '\\'", "%D'AVILA%"},
        {"Iniciado", "100%", "LIKE :PESQUISA ESCAPE '\\'", "100\\%%"},
        {"Finalizado", "LOTE_A", "LIKE :PESQUISA ESCAPE '\\'", "%LOTE\\_A"},
        {"Contendo", "C:\\TEMP", "LIKE :PESQUISA ESCAPE '\\'", "%C:\\\\TEMP%"},
        {"=", " O'HARA ", "= :PESQUISA", "O'HARA"},
        {"<", "50%", "< :PESQUISA", "50%"},
        {"<=", "B", "<= :PESQUISA", "B"},
        {">", "B", "> :PESQUISA", "B"},
        {">=", "B", ">= :PESQUISA", "B"},
        {"<>", "B", "<> :PESQUISA", "B"},
    };
    for (const Case& c : cases) {
        const Condition got = Predicado(QString::fromUtf8(c.op), QString::fromUtf8(c.typed));
        EXPECT_EQ(got.sql, QString::fromUtf8(c.sql)) << c.op;
        EXPECT_EQ(got.value, QString::fromUtf8(c.value)) << c.op << " " << c.typed;
    }
    // An empty operator is refused with an exception and does not fall back to a default
    // condition.
    EXPECT_THROW(Predicado(QString(), QStringLiteral("x")), std::invalid_argument);
}

TEST(SearchLine, CaseOptionWrapsTheColumnAndTheValue) {
    // Both sides have to be folded alike or nothing would match: Upper goes around the column in
    // the SQL, while the value is changed before it is bound, accented letters included.
    const Condition upper = searchLine(QStringLiteral("NOME"), CaseOption::Maiusculas,
                                       QStringLiteral("Contendo"), QStringLiteral("são joão"));
    EXPECT_EQ(upper.sql, QStringLiteral("WHERE Upper(\"NOME\") LIKE :PESQUISA ESCAPE '\\'"));
    EXPECT_EQ(upper.value, QStringLiteral("%SÃO JOÃO%"));
    const Condition lower = searchLine(QStringLiteral("NOME"), CaseOption::Minusculas, QStringLiteral("="),
                                       QStringLiteral("Boi"));
    EXPECT_EQ(lower.sql, QStringLiteral("WHERE Lower(\"NOME\") = :PESQUISA"));
    EXPECT_EQ(lower.value, QStringLiteral("boi"));
    // Identico leaves column and value as they are. A quote inside a column name is doubled, so
    // Nome "X" turns into one quoted identifier and cannot end it early.
    const Condition same = searchLine(QStringLiteral("Nome \"X\""), CaseOption::Identico,
                                      QStringLiteral(">="), QStringLiteral("Boi"));
    EXPECT_EQ(same.sql, QStringLiteral("WHERE \"Nome \"\"X\"\"\" >= :PESQUISA"));
    EXPECT_EQ(same.value, QStringLiteral("Boi"));
}

TEST(SearchStatement, WrappingAndOperatorLists) {
    EXPECT_EQ(wrappedSearchSql(QStringLiteral("select a from t"), QStringLiteral(" NOME ")),
              (QStringList{"SELECT * FROM (", "select a from t", ")", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    // Without a field the ORDER BY line is left out, giving five lines instead of six; both
    // markers stay for later calls to find.
    EXPECT_EQ(wrappedSearchSql(QStringLiteral("select a from t")).size(), 5);
    EXPECT_EQ(wrappedReportSql(QStringLiteral("select a from t")),
              (QStringList{"SELECT T.*  FROM (", "select a from t", ") T ", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */"}));
    // Both lists hold the same nine operators and differ only in which of the first three leads.
    EXPECT_EQ(operadoresPesquisa5(),
              (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(operadoresPesquisa2(),
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
}

// A second search replaces the first condition; a title click keeps the condition and replaces only
// the ordering; a search after the click keeps the ordering.
TEST(SearchStatement, ConditionAndOrderingAtTheMarkers) {
    erp::db::SqlLines sql = linesOf(wrappedSearchSql(QStringLiteral("select a, b from t")));
    // Each condition goes on the line after the WHERE marker. The second call must find the first
    // one's line and replace it, since two WHERE lines in a row would not be valid SQL.
    placeSearchCondition(sql, QStringLiteral("WHERE \"A\" = :PESQUISA"));
    placeSearchCondition(sql, QStringLiteral("WHERE \"B\" = :PESQUISA"));
    EXPECT_EQ(sql.lines(), (QStringList{"SELECT * FROM (", "select a, b from t", ")", "/* Clausula WHERE */",
                                        "WHERE \"B\" = :PESQUISA", "/* Clausula ORDER BY */"}));
    placeOrderBy(sql, QStringLiteral("A"));
    placeOrderBy(sql, QStringLiteral("B"));
    // A condition placed after the ordering must go in between the two markers, leaving ORDER BY
    // "B" as the last line.
    placeSearchCondition(sql, QStringLiteral("WHERE \"A\" < :PESQUISA"));
    EXPECT_EQ(sql.lines(),
              (QStringList{"SELECT * FROM (", "select a, b from t", ")", "/* Clausula WHERE */",
                           "WHERE \"A\" < :PESQUISA", "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
}

TEST(SearchStatement, ConsultSortAddsTheWhereMarkerOnlyWithoutAnOrderMarker) {
    erp::db::SqlLines plain = linesOf({QStringLiteral("select * from t")});
    placeConsultOrderBy(plain, QStringLiteral("Empresa"));
    EXPECT_EQ(plain.lines(), (QStringList{"select * from t", "/* Clausula WHERE */",
                                          "/* Clausula ORDER BY */", "ORDER BY \"Empresa\""}));
    // The first call left an order marker behind, so this one adds no markers and only exchanges
    // the line after it.
    placeConsultOrderBy(plain, QStringLiteral("Data"));
    EXPECT_EQ(plain.lines(), (QStringList{"select * from t", "/* Clausula WHERE */",
                                          "/* Clausula ORDER BY */", "ORDER BY \"Data\""}));

    // The order marker alone decides: as it is absent here, both markers are appended, although a
    // WHERE marker is already present.
    erp::db::SqlLines marked =
        linesOf({QStringLiteral("select * from t"), QStringLiteral("/* Clausula WHERE */"),
                 QStringLiteral("where x = 1")});
    placeConsultOrderBy(marked, QStringLiteral("X"));
    EXPECT_EQ(marked.lines(),
              (QStringList{"select * from t", "/* Clausula WHERE */", "where x = 1", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"X\""}));
}

TEST(WordSearch, ModesBindTheUpperCasedValue) {
    EXPECT_EQ(wordSearchValue(WordSearchMode::Conteudo, QStringLiteral(" boi ")), QStringLiteral("%BOI%"));
    EXPECT_EQ(wordSearchValue(WordSearchMode::IniciadoPor, QStringLiteral("boi")), QStringLiteral("BOI%"));
    EXPECT_EQ(wordSearchValue(WordSearchMode::FinalizadoPor, QStringLiteral("boi")), QStringLiteral("%BOI"));
    // An empty search binds "%%", which LIKE matches with any text that is not NULL.
    EXPECT_EQ(wordSearchValue(WordSearchMode::Conteudo, QString()), QStringLiteral("%%"));
}

// Clicking the same title toggles the direction; another title starts ascending; the caller's
// condition is kept and its own ordering replaced.
TEST(WordSearch, TitleClickTogglesTheDirection) {
    // The line break ends the statement as a list of lines would, and simplified() reduces all
    // whitespace to single blanks so that only the wording is compared.
    auto click = [](const QString& sql, const char* field) {
        return toggledOrderSql(sql + QLatin1Char('\n'), QString::fromLatin1(field)).simplified();
    };
    const QString base = QStringLiteral("select * from t where Nome Like :WordSearch");
    // The trailing comment repeats the direction inside the statement. A click gets nothing but
    // the statement and the field, so it has to learn from that text whether to turn ASC into
    // DESC.
    const QString asc =
        QStringLiteral("select * from t where Nome Like :WordSearch order by \"NOME\" ASC /* ORDER ASC */");
    const QString desc =
        QStringLiteral("select * from t where Nome Like :WordSearch order by \"NOME\" DESC /* ORDER DESC */");
    EXPECT_EQ(click(base, "NOME"), asc);
    EXPECT_EQ(click(asc, "NOME"), desc);
    EXPECT_EQ(click(desc, "NOME"), asc);
    EXPECT_EQ(
        click(desc, "ID"),
        QStringLiteral("select * from t where Nome Like :WordSearch order by \"ID\" ASC /* ORDER ASC */"));
    // An ordering written by the caller, here in lower case and without the direction comment, is
    // removed as well, so that only one ORDER BY remains.
    EXPECT_EQ(click(QStringLiteral("select * from t order by nome"), "ID"),
              QStringLiteral("select * from t order by \"ID\" ASC /* ORDER ASC */"));
}

} // namespace
