// The Oracle dialect through a session, on whichever driver the suite runs (ERP_TEST_DRIVER): each table
// holds what the server answers, so both drivers must give the same.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

#include "platform/db/DbError.h"
#include "platform/db/DialectTables.h"
#include "support/ErpTestDatabase.h"

using namespace erp;
using db::Binds;
using test::dialect_tables::Case;

namespace {

Binds binds(std::initializer_list<std::pair<const char*, QVariant>> items) {
    Binds b;
    for (const auto& [n, v] : items)
        b.set(QString::fromLatin1(n), v);
    return b;
}

std::string shown(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return "NULL";
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return std::to_string(v.toLongLong());
    case QMetaType::Double: {
        char buf[64];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, v.toDouble()).ptr);
    }
    default:
        return "'" + v.toString().toStdString() + "'";
    }
}

// A number as the tables write it ("5.0" is 5), an error by its code.
bool sameAnswer(const std::string& actual, const std::string& expected) {
    if (actual == expected) return true;
    if (expected.rfind("error: ORA-", 0) == 0)
        return actual.compare(0, 16, expected, 0, 16) == 0 && actual.size() >= 16;
    double a = 0, e = 0;
    const auto ra = std::from_chars(actual.data(), actual.data() + actual.size(), a);
    const auto re = std::from_chars(expected.data(), expected.data() + expected.size(), e);
    return ra.ec == std::errc() && ra.ptr == actual.data() + actual.size() && re.ec == std::errc() &&
           re.ptr == expected.data() + expected.size() &&
           std::fabs(a - e) <= 1e-12 * std::max(1.0, std::fabs(e));
}

class DialectAnswers : public ::testing::Test {
protected:
    // The tables' "today" (a date text without its year or month takes them from it).
    void SetUp() override {
        erp.session().setClock([] { return QDateTime(QDate(2021, 3, 5), QTime(12, 0)); });
    }

    // Every row's first column, comma-separated, or "error: <message>".
    std::string answer(const std::string& sql, const Binds& b = {}) {
        QString text = QString::fromStdString(sql);
        static const QRegularExpression statement(
            QStringLiteral("^\\s*(SELECT|WITH|INSERT|UPDATE|DELETE|BEGIN)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        if (!statement.match(text).hasMatch()) text = QStringLiteral("SELECT %1 FROM DUAL").arg(text);
        try {
            db::ResultSet rs;
            erp.session().execute(text, b, &rs);
            std::string out;
            for (const auto& row : rs.rows)
                out += (out.empty() ? "" : ",") + shown(row.front());
            return out;
        } catch (const db::EDatabaseError& e) {
            return "error: " + e.Message().toStdString();
        }
    }

    void expectAll(const std::vector<Case>& cases, const Binds& b = {}) {
        for (const auto& c : cases) {
            const std::string got = answer(c.expr, b);
            EXPECT_TRUE(sameAnswer(got, c.expected))
                << c.expr << "\n  got:      " << got << "\n  expected: " << c.expected;
        }
    }

    // TORQA.CLAUSULA_IN, the ERP's scratch table: CHAVE, NUMERO, DATA, CARACTER.
    void seed() {
        erp.exec("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (1, 10, '010')");
        erp.exec("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (2, NULL, 'x')");
        erp.exec("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (3, 10.5, '10,5')");
        erp.exec("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (4, -2, 'b')");
    }

    test::ErpTestDatabase erp;
};

TEST_F(DialectAnswers, RoundAndTrunc) {
    expectAll(test::dialect_tables::roundAndTruncAreDecimal());
}

TEST_F(DialectAnswers, DatesThroughText) {
    expectAll(test::dialect_tables::datesRoundTripThroughText());
    expectAll(test::dialect_tables::badDatesGiveServerErrors());
    expectAll(test::dialect_tables::monthArithmetic());
}

TEST_F(DialectAnswers, DatesByEveryFormat) {
    expectAll(test::dialect_tables::datesRoundAndTruncateByEveryFormat());
    expectAll(test::dialect_tables::toCharWritesEveryDateElement());
}

TEST_F(DialectAnswers, NumbersAsText) {
    expectAll(test::dialect_tables::numbersAsText());
}

TEST_F(DialectAnswers, NullsAndDecode) {
    expectAll(test::dialect_tables::nullHandlingAndDecode());
}

TEST_F(DialectAnswers, TextFunctions) {
    expectAll(test::dialect_tables::textFunctionsCountCharacters());
}

TEST_F(DialectAnswers, Arithmetic) {
    expectAll(test::dialect_tables::arithmetic());
    expectAll(test::dialect_tables::numberArithmeticIsDecimalAndRaisesTheServersErrors());
}

TEST_F(DialectAnswers, LanguagePieces) {
    expectAll(test::dialect_tables::languagePiecesTheStatementsUse());
}

// Implicit conversion reads text with the session's decimal comma; || and binary + - bind alike, left to
// right; MOD by zero is the dividend.
TEST_F(DialectAnswers, ArithmeticAndConversion) {
    expectAll({
        {"MOD(10, 0)", "10"},
        {"MOD(-7, 0)", "-7"},
        {"MOD(7.5, 2)", "1.5"},
        {"'2,5' * 2", "5"},
        {"'2,5' + '1,25'", "3.75"},
        {"10 / '4'", "2.5"},
        {"'1' || 2 + 3", "15"},
        {"1 + 2 || '3'", "'33'"},
        {"'a' || 2 * 3", "'a6'"},
        {"-'5'", "-5"},
        {"-'2,5'", "-2.5"},
        {"- -'2,5'", "2.5"},
        {"'x' * 2", "error: ORA-01722: número inválido"},
        {"GREATEST('10', 9)", "'9'"},
        {"GREATEST(10, '9')", "10"},
        {"LEAST(2, '1,5')", "1.5"},
        {"LEAST('b', 'a', 'c')", "'a'"},
        {"GREATEST(1, 'x')", "error: ORA-01722: número inválido"},
        {"TO_CHAR(1234, '99')", "'###'"},
        {"TO_CHAR(-12, '9')", "'##'"},
        {"TO_CHAR(123.456, '99D9')", "'#####'"},
        {"TO_CHAR(99.96, '99D9')", "'#####'"},
        {"TO_CHAR(12, '99')", "' 12'"},
    });
}

// Two text literals compare as blank-padded CHAR; TRIM with a side reads numbers as their text and wants a
// set of one character.
TEST_F(DialectAnswers, TextComparisonAndTrim) {
    expectAll({
        {"SELECT COUNT(*) FROM DUAL WHERE 'a' = 'a  '", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 'a ' < 'a'", "0"},
        {"SELECT COUNT(*) FROM DUAL WHERE 'ab' > 'a '", "1"},
        {"TRIM(LEADING '0' FROM 100)", "'100'"},
        {"TRIM(TRAILING '0' FROM 100)", "'1'"},
        {"TRIM(BOTH '1' FROM 121)", "'2'"},
        {"TRIM(LEADING 'x' FROM 'xxaxx')", "'axx'"},
        {"TRIM(TRAILING 'x' FROM 'xxaxx')", "'xxa'"},
        {"TRIM(BOTH 'x' FROM 'xxaxx')", "'a'"},
        {"TRIM('x' FROM 'xxaxx')", "'a'"},
        {"TRIM(2.50)", "'2,5'"},
        {"TRIM(BOTH 'ab' FROM 'abxba')", "error: ORA-30001: o conjunto de corte deve ter só um caractere"},
        {"TRIM(LEADING 'ab' FROM 'abxba')", "error: ORA-30001: o conjunto de corte deve ter só um caractere"},
        {"NVL2('a', 'b', 'c')", "'b'"},
        {"NVL2(NULL, 'b', 'c')", "'c'"},
        {"NVL2(1, 2, 3)", "2"},
        {"NVL2('', 1, 2)", "2"},
    });
}

// DECODE compares in the type of the first search value and answers in the type of the first result; a
// NULL first result answers text.
TEST_F(DialectAnswers, DecodeTypes) {
    expectAll({
        {"DECODE(1, '01', 'um', 'outro')", "'outro'"},
        {"DECODE('01', 1, 'um', 'outro')", "'um'"},
        {"DECODE(1, '1', 'um', 'outro')", "'um'"},
        {"DECODE('x', 1, 'um', 'outro')", "error: ORA-01722: número inválido"},
        {"DECODE(2, 1, 10, '20')", "20"},
        {"DECODE(2, 1, 10, '2,5')", "2.5"},
        {"DECODE(2, 1, 10, 'x')", "error: ORA-01722: número inválido"},
        {"DECODE(2, 1, 'a', 5)", "'5'"},
        {"DECODE(2, 1, 'a', 2.5)", "'2,5'"},
        {"DECODE(2, 1, NULL, 5)", "'5'"},
        {"DECODE(1, 1, NULL, 5)", "NULL"},
        {"DECODE(NULL, NULL, 'nulo', 'x')", "'nulo'"},
    });
}

TEST_F(DialectAnswers, EighteenDigitsSurvive) {
    expectAll({
        {"TO_CHAR(123456789012345678)", "'123456789012345678'"},
        {"TO_CHAR(-123456789012345678)", "'-123456789012345678'"},
        {"123456789012345678 || ''", "'123456789012345678'"},
    });
}

// A bound text with the decimal comma beside a NUMBER column is read as the number; written into one, it is
// stored as the number, never as text.
TEST_F(DialectAnswers, CommaNumbersBound) {
    seed();
    expectAll({{"SELECT CHAVE FROM TORQA.CLAUSULA_IN WHERE NUMERO = :V", "3"},
               {"SELECT CHAVE FROM TORQA.CLAUSULA_IN WHERE NUMERO < :V ORDER BY CHAVE", "1,4"},
               {"SELECT CHAVE FROM TORQA.CLAUSULA_IN WHERE :V = NUMERO", "3"}},
              binds({{"V", QStringLiteral("10,5")}}));
    erp.exec("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (5, :N, :T)",
             binds({{"N", QStringLiteral("1,5")}, {"T", QStringLiteral("1,5")}}));
    erp.exec("UPDATE TORQA.CLAUSULA_IN SET NUMERO = :N WHERE CHAVE = 2",
             binds({{"N", QStringLiteral("-0,25")}}));
    // Through NVL, whose result is its first argument's text, the same.
    erp.exec("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, NVL(:N, 0))",
             binds({{"N", QStringLiteral("2,75")}}));
    erp.exec("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (8, NVL(:N, 0))",
             binds({{"N", QVariant()}}));
    erp.exec("UPDATE TORQA.CLAUSULA_IN SET CARACTER = 'y', NUMERO = NVL(:N, -1) WHERE CHAVE = 4",
             binds({{"N", QStringLiteral("-1,5")}}));
    expectAll({
        {"SELECT NUMERO FROM TORQA.CLAUSULA_IN WHERE CHAVE IN (5, 2) ORDER BY CHAVE", "-0.25,1.5"},
        {"SELECT NUMERO FROM TORQA.CLAUSULA_IN WHERE CHAVE IN (4, 7, 8) ORDER BY CHAVE", "-1.5,2.75,0"},
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN WHERE CHAVE IN (4, 7) AND NUMERO < 0", "1"},
        {"SELECT CARACTER FROM TORQA.CLAUSULA_IN WHERE CHAVE = 5", "'1,5'"},
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN WHERE NUMERO = 1.5", "1"},
        {"SELECT SUM(NUMERO) FROM TORQA.CLAUSULA_IN WHERE CHAVE IN (5, 2)", "1.25"},
    });
    EXPECT_EQ(erp.scalar("SELECT NUMERO FROM TORQA.CLAUSULA_IN WHERE CHAVE = 5").typeId(), QMetaType::Double);
    // Text that is no number is refused, not stored.
    EXPECT_EQ(answer("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (6, :N)",
                     binds({{"N", QStringLiteral("1,5x")}}))
                  .substr(0, 16),
              "error: ORA-01722");
    EXPECT_EQ(answer("UPDATE TORQA.CLAUSULA_IN SET NUMERO = NVL(:N, 0) WHERE CHAVE = 7",
                     binds({{"N", QStringLiteral("x")}}))
                  .substr(0, 16),
              "error: ORA-01722");
    EXPECT_EQ(erp.count("TORQA.CLAUSULA_IN", "CHAVE = 6"), 0);
    EXPECT_EQ(answer("SELECT NUMERO FROM TORQA.CLAUSULA_IN WHERE CHAVE = 7"), "2.75");
}

// A date beside text is written in the session's date format.
TEST_F(DialectAnswers, DatesConcatenated) {
    expectAll({
        {"TO_DATE('05/03/2021', 'DD/MM/YYYY') || ''", "'05/03/2021'"},
        {"'em ' || TO_DATE('05/03/2021 14:07', 'DD/MM/YYYY HH24:MI')", "'em 05/03/2021'"},
        {"'x' || TRUNC(TO_DATE('05/03/2021 14:07', 'DD/MM/YYYY HH24:MI'))", "'x05/03/2021'"},
        {"'x' || ADD_MONTHS(TO_DATE('31/01/2021', 'DD/MM/YYYY'), 1)", "'x28/02/2021'"},
    });
}

// Dates are day numbers on both drivers, so a CASE of a date and a number is one type here (the server
// would raise ORA-00932): the order lists' slaughter-date filter is written that way with binds.
TEST_F(DialectAnswers, CaseOfADateAndANumberIsAccepted) {
    erp.exec("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, DATA) VALUES (1, TO_DATE('05/03/2021', 'DD/MM/YYYY'))");
    const std::string sql =
        "SELECT COUNT(*) FROM TORQA.CLAUSULA_IN WHERE DATA BETWEEN CASE WHEN :ABATE = 1 THEN "
        ":INICIO ELSE -1000000 END AND CASE WHEN :ABATE = 1 THEN :FIM ELSE 1000000 END";
    const QDate day(2021, 3, 5);
    EXPECT_EQ(answer(sql, binds({{"ABATE", 1}, {"INICIO", day}, {"FIM", day}})), "1");
    EXPECT_EQ(answer(sql, binds({{"ABATE", 1}, {"INICIO", day.addDays(1)}, {"FIM", day.addDays(2)}})), "0");
    EXPECT_EQ(answer(sql, binds({{"ABATE", 0}, {"INICIO", QVariant()}, {"FIM", QVariant()}})), "1");
}

// ROWNUM numbers the joined rows before aggregation; beside OR, the first rows pass whatever the other
// condition says.
TEST_F(DialectAnswers, RownumBeforeAggregatesOverJoins) {
    seed();
    const std::string join = " FROM TORQA.CLAUSULA_IN A, TORQA.CLAUSULA_IN B WHERE A.CHAVE = B.CHAVE";
    expectAll({
        {"SELECT COUNT(*)" + join + " AND ROWNUM <= 2", "2"},
        {"SELECT COUNT(DISTINCT A.CARACTER)" + join + " AND ROWNUM < 2", "1"},
        {"SELECT MAX(B.CHAVE)" + join + " AND ROWNUM <= 10", "4"},
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN A, TORQA.CLAUSULA_IN B WHERE ROWNUM <= 3", "3"},
        // JOIN syntax, outer joins (the missing side counts as a row) and subqueries among the tables
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN A JOIN TORQA.CLAUSULA_IN B ON A.CHAVE = B.CHAVE WHERE "
         "ROWNUM <= 2",
         "2"},
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN A INNER JOIN TORQA.CLAUSULA_IN B ON B.CHAVE >= A.CHAVE "
         "WHERE "
         "A.CHAVE > 1 AND ROWNUM < 4",
         "3"},
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN A LEFT JOIN TORQA.CLAUSULA_IN B ON B.CHAVE = A.CHAVE + 10 "
         "WHERE "
         "ROWNUM <= 3",
         "3"},
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN A, TORQA.CLAUSULA_IN B WHERE B.CHAVE(+) = A.CHAVE + 10 AND "
         "ROWNUM <= 3",
         "3"},
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN A, (SELECT CHAVE K FROM TORQA.CLAUSULA_IN) X WHERE A.CHAVE "
         "<= "
         "X.K AND ROWNUM <= 5",
         "5"},
        {"SELECT COUNT(*), MAX(X.UM) FROM TORQA.CLAUSULA_IN A, (SELECT 1 UM FROM TORQA.CLAUSULA_IN) X WHERE "
         "ROWNUM <= 6",
         "6"},
        {"SELECT COUNT(DISTINCT X.K) FROM (SELECT CHAVE K FROM TORQA.CLAUSULA_IN) X JOIN TORQA.CLAUSULA_IN A "
         "ON "
         "A.CHAVE = X.K WHERE ROWNUM <= 10",
         "4"},
        {"SELECT CHAVE FROM TORQA.CLAUSULA_IN WHERE ROWNUM < 2 OR NUMERO > 10 ORDER BY CHAVE", "1,3"},
        {"SELECT CHAVE FROM TORQA.CLAUSULA_IN X WHERE X.NUMERO < 0 OR ROWNUM <= 1 ORDER BY CHAVE", "1,4"},
        // Over a subquery: its first rows in its own order, then the rest the other condition lets through.
        {"SELECT CHAVE FROM (SELECT CHAVE, NUMERO FROM TORQA.CLAUSULA_IN ORDER BY CHAVE DESC) WHERE ROWNUM < "
         "2 "
         "OR NUMERO > 10 ORDER BY CHAVE",
         "3,4"},
        {"SELECT X.CHAVE FROM (SELECT * FROM TORQA.CLAUSULA_IN ORDER BY CHAVE DESC) X WHERE X.NUMERO = 10 OR "
         "ROWNUM <= 2 ORDER BY 1",
         "1,3,4"},
        {"SELECT COUNT(*) FROM (SELECT * FROM TORQA.CLAUSULA_IN ORDER BY CHAVE) WHERE ROWNUM <= 2 OR "
         "CARACTER "
         "= 'b' OR CARACTER = 'x'",
         "3"},
        {"SELECT CHAVE FROM (SELECT CHAVE, CARACTER FROM TORQA.CLAUSULA_IN ORDER BY CARACTER DESC) WHERE "
         "ROWNUM = 1 OR CHAVE = 1 ORDER BY CHAVE",
         "1,2"},
        {"SELECT CHAVE FROM (SELECT * FROM TORQA.CLAUSULA_IN) WHERE CHAVE > 3 OR ROWNUM < 1", "4"},
        {"SELECT SUM(CHAVE) FROM (SELECT CHAVE FROM TORQA.CLAUSULA_IN ORDER BY NUMERO NULLS FIRST) WHERE "
         "CHAVE "
         "= 3 OR ROWNUM <= 2",
         "9"},
        // over joined tables and subqueries, the first joined rows
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN A JOIN TORQA.CLAUSULA_IN B ON B.CHAVE = A.CHAVE WHERE "
         "A.CHAVE = "
         "99 OR ROWNUM <= 2",
         "2"},
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN A, (SELECT 1 UM FROM TORQA.CLAUSULA_IN) X WHERE ROWNUM < 4 "
         "OR "
         "A.CHAVE = 99",
         "3"},
        {"SELECT COUNT(*) FROM TORQA.CLAUSULA_IN A, (SELECT 1 UM FROM TORQA.CLAUSULA_IN) X WHERE ROWNUM < 4 "
         "OR "
         "X.UM = 1",
         "16"},
    });
    expectAll(
        {{"SELECT CHAVE FROM (SELECT CHAVE FROM TORQA.CLAUSULA_IN ORDER BY CHAVE DESC) WHERE ROWNUM < :N OR "
          "CHAVE = 1 ORDER BY CHAVE",
          "1,3,4"},
         {"SELECT CHAVE FROM TORQA.CLAUSULA_IN WHERE NUMERO < 0 OR ROWNUM <= :N ORDER BY CHAVE", "1,2,3,4"},
         {"SELECT CHAVE FROM TORQA.CLAUSULA_IN X WHERE X.CHAVE = 4 OR ROWNUM < :N ORDER BY CHAVE", "1,2,4"}},
        binds({{"N", 3}}));
}

// A block's handled error undoes only the failing statement: what ran before it stays, as on the server.
TEST_F(DialectAnswers, HandledBlockErrorsKeepEarlierWork) {
    seed();
    const QString block =
        QStringLiteral("BEGIN\n"
                       "  INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 1);\n"
                       "  UPDATE TORQA.CLAUSULA_IN SET NUMERO = NUMERO + 1 WHERE CHAVE = 1;\n"
                       "  INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (11, 'x');\n"
                       "  INSERT INTO TORQA.CLAUSULA_IN (CHAVE) VALUES (12);\n"
                       "EXCEPTION WHEN OTHERS THEN\n"
                       "  INSERT INTO TORQA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (13, 'tratado');\n"
                       "END;");
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "on its own");
        erp.exec("DELETE FROM TORQA.CLAUSULA_IN WHERE CHAVE >= 10");
        erp.exec("UPDATE TORQA.CLAUSULA_IN SET NUMERO = 10 WHERE CHAVE = 1");
        if (inTransaction) erp.session().startTransaction();
        erp.exec(block);
        if (inTransaction) erp.session().commit();
        EXPECT_EQ(answer("SELECT CHAVE FROM TORQA.CLAUSULA_IN WHERE CHAVE >= 10 ORDER BY CHAVE"), "10,13");
        EXPECT_EQ(answer("SELECT NUMERO FROM TORQA.CLAUSULA_IN WHERE CHAVE = 1"), "11");
    }
    // Unhandled, the error undoes the whole block.
    erp.exec("DELETE FROM TORQA.CLAUSULA_IN WHERE CHAVE >= 10");
    EXPECT_EQ(answer("BEGIN INSERT INTO TORQA.CLAUSULA_IN (CHAVE) VALUES (20); "
                     "INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (21, 'x'); END;")
                  .substr(0, 16),
              "error: ORA-01722");
    EXPECT_EQ(erp.count("TORQA.CLAUSULA_IN", "CHAVE >= 10"), 0);
}

} // namespace
