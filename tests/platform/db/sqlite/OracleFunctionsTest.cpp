#include "platform/db/sqlite/OracleFunctions.h"
#include "platform/db/DialectTables.h"
#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/sqlite/SqliteDialect.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <map>
#include <stdexcept>

using namespace erp::db;

namespace {

// Expected: NULL, 5 (integer), 5.0 / 3.13 (real), 'text'.
using erp::test::dialect_tables::Case;
using erp::test::dialect_tables::kDate;

class OracleFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        auto hooks = std::make_shared<OracleFunctionHooks>();
        hooks->now = [] { return 44260.5; }; // 05/03/2021 12:00
        hooks->user = [] { return std::string("JOAO"); };
        hooks->uid = [] { return 7LL; };
        hooks->nextval = [this](const std::string& seq) {
            if (seq != "TORQA.SQ_LOG") throw std::runtime_error("Sequence " + seq + " não existe!");
            return ++m_sequence;
        };
        hooks->currval = [this](const std::string&) { return m_sequence; };
        registerOracleFunctions(m_db, hooks);
        exec("CREATE TABLE DUAL(DUMMY TEXT); INSERT INTO DUAL VALUES ('X');");
    }
    void TearDown() override { sqlite3_close(m_db); }

    void exec(const std::string& sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    }

    // Every row of the first column, or "error: <message>".
    std::string rows(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return std::string("error: ") + sqlite3_errmsg(m_db);
        std::string out;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out += (out.empty() ? "" : ",") + show(st);
        if (rc != SQLITE_DONE) out = std::string("error: ") + sqlite3_errmsg(m_db);
        sqlite3_finalize(st);
        return out;
    }

    std::string eval(const std::string& expr) { return rows("SELECT " + expr); }

    std::string oracle(const std::string& sql) {
        return rows(translateOracle(sql, defaultCatalog(nullptr), sqliteDialect()).sql);
    }

    void expectAll(const std::vector<Case>& cases) {
        for (const auto& c : cases)
            EXPECT_EQ(eval(c.expr), c.expected) << c.expr;
    }

    sqlite3* m_db = nullptr;
    long long m_sequence = 0;

private:
    static std::string show(sqlite3_stmt* st) {
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(st, 0));
        case SQLITE_FLOAT: {
            char buf[64];
            const double d = sqlite3_column_double(st, 0);
            std::string s(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
            if (s.find_first_of(".e") == std::string::npos) s += ".0";
            return s;
        }
        default:
            return "'" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "'";
        }
    }
};

} // namespace

TEST_F(OracleFunctions, RoundAndTruncAreDecimal) {
    expectAll(erp::test::dialect_tables::roundAndTruncAreDecimal());
}

TEST_F(OracleFunctions, DatesRoundTripThroughText) {
    expectAll(erp::test::dialect_tables::datesRoundTripThroughText());
}

TEST_F(OracleFunctions, BadDatesGiveServerErrors) {
    expectAll(erp::test::dialect_tables::badDatesGiveServerErrors());
}

TEST_F(OracleFunctions, NumbersAsText) {
    expectAll(erp::test::dialect_tables::numbersAsText());
}

TEST_F(OracleFunctions, MonthArithmetic) {
    expectAll(erp::test::dialect_tables::monthArithmetic());
}

TEST_F(OracleFunctions, NullHandlingAndDecode) {
    expectAll(erp::test::dialect_tables::nullHandlingAndDecode());
    expectAll({
        {"ORA_CONCAT('a', NULL, 'b')", "'ab'"},
        {"ORA_CONCAT(NULL, '')", "NULL"},
        {"ORA_CONCAT('n', 2.5, 3)", "'n2,53'"},
    });
}

TEST_F(OracleFunctions, TextFunctionsCountCharacters) {
    expectAll(erp::test::dialect_tables::textFunctionsCountCharacters());
    expectAll({{"DBMS_LOB__GETLENGTH(x'00010203')", "4"}});
}

TEST_F(OracleFunctions, Arithmetic) {
    expectAll(erp::test::dialect_tables::arithmetic());
}

TEST_F(OracleFunctions, SessionHooks) {
    expectAll({
        {"ORA_SYSDATE()", "44260.5"},
        {"ORA_USER()", "'JOAO'"},
        {"ORA_UID()", "7"},
        {"ORA_NEXTVAL('TORQA.SQ_LOG')", "1"},
        {"ORA_NEXTVAL('TORQA.SQ_LOG')", "2"},
        {"ORA_CURRVAL('TORQA.SQ_LOG')", "2"},
        {"ORA_NEXTVAL('SQ_NAO')", "error: Sequence SQ_NAO não existe!"},
    });
}

TEST_F(OracleFunctions, TranslatedStatementsKeepServerMeaning) {
    exec("CREATE TABLE TORQA_PEC__ORDEM(ID INTEGER, NOME TEXT, OBS TEXT);"
         "INSERT INTO TORQA_PEC__ORDEM VALUES (1, 'c', NULL), (2, 'a', 'x'), (3, 'b', NULL);");
    // ROWNUM picks rows before ORDER BY sorts them.
    EXPECT_EQ(oracle("SELECT NOME FROM TORQA_PEC.ORDEM O WHERE ROWNUM <= 2 ORDER BY O.NOME"), "'a','c'");
    EXPECT_EQ(oracle("SELECT NOME FROM (SELECT NOME FROM TORQA_PEC.ORDEM WHERE ROWNUM <= 2) X ORDER BY NOME"),
              "'a','c'");
    EXPECT_EQ(oracle("SELECT NOME || '-' || OBS FROM Torqa_Pec.Ordem ORDER BY ID"), "'c-','a-x','b-'");
    EXPECT_EQ(oracle("SELECT COUNT(*) FROM TORQA_PEC.ORDEM WHERE OBS = ''"), "0");
    EXPECT_EQ(oracle("SELECT ROWNUM FROM TORQA_PEC.ORDEM WHERE ID > 1"), "1,2");
    EXPECT_EQ(oracle("SELECT SYSDATE + 1 FROM DUAL"), "44261.5");
    exec("UPDATE TORQA_PEC__ORDEM SET OBS = 'a''b -- c' WHERE ID = 1");
    EXPECT_EQ(oracle("SELECT OBS FROM TORQA_PEC.ORDEM WHERE OBS LIKE '%''b --%'"), "'a'b -- c'");
    EXPECT_EQ(oracle("DELETE TORQA_PEC.ORDEM WHERE ID = 1"), "");
    EXPECT_EQ(oracle("SELECT COUNT(*) FROM TORQA_PEC.ORDEM"), "2");
}

TEST_F(OracleFunctions, TranslatedOrderMinusAndTrimRunAsOnTheServer) {
    exec("CREATE TABLE TORQA__ITEM(ID INTEGER, NOME TEXT, COD TEXT);"
         "INSERT INTO TORQA__ITEM VALUES (1, 'b', '0012.'), (2, NULL, '..70'), (3, 'a', NULL);");
    const std::vector<Case> cases = {
        {"SELECT NOME FROM TORQA.ITEM ORDER BY NOME", "'a','b',NULL"},
        {"SELECT NOME FROM TORQA.ITEM ORDER BY NOME DESC", "NULL,'b','a'"},
        {"SELECT NOME FROM TORQA.ITEM ORDER BY NOME NULLS FIRST", "NULL,'a','b'"},
        {"SELECT NOME FROM TORQA.ITEM\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY NOME DESC /* "
         "ORDER "
         "DESC */\n-- fim",
         "NULL,'b','a'"},
        {"SELECT ID FROM (SELECT ID, NOME FROM TORQA.ITEM ORDER BY NOME) WHERE ROWNUM <= 2", "3,1"},
        {"SELECT NOME FROM TORQA.ITEM WHERE ROWNUM <= 2 ORDER BY NOME DESC", "NULL,'b'"},
        {"SELECT ID || '-' || ROW_NUMBER() OVER (ORDER BY NOME DESC) FROM TORQA.ITEM ORDER BY ID",
         "'1-2','2-1','3-3'"},
        {"SELECT ID FROM TORQA.ITEM MINUS SELECT ID FROM TORQA.ITEM WHERE NOME IS NULL ORDER BY 1", "1,3"},
        {"SELECT TRIM(LEADING '0' FROM COD) FROM TORQA.ITEM ORDER BY ID", "'12.','..70',NULL"},
        {"SELECT TRIM(TRAILING '.' FROM COD) FROM TORQA.ITEM ORDER BY ID", "'0012','..70',NULL"},
        {"SELECT TRIM(BOTH '.' FROM COD) FROM TORQA.ITEM ORDER BY ID", "'0012','70',NULL"},
        {"SELECT TRIM('x' FROM 'xx') FROM DUAL", "NULL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oracle(c.expr), c.expected) << c.expr;
}

TEST_F(OracleFunctions, NumberArithmeticIsDecimalAndRaisesTheServersErrors) {
    for (const auto& c : erp::test::dialect_tables::numberArithmeticIsDecimalAndRaisesTheServersErrors())
        EXPECT_EQ(oracle(c.expr), c.expected) << c.expr;
}

TEST_F(OracleFunctions, TextBesideANumberIsReadAsANumber) {
    exec("CREATE TABLE TORQA__VALOR(ID INTEGER, V NUMBER, T VARCHAR2(10));"
         "INSERT INTO TORQA__VALOR VALUES (1, 10, '010'), (2, NULL, 'x'), (3, 10.5, '10,5');");
    const std::vector<Case> cases = {
        {"SELECT ID FROM TORQA.VALOR WHERE NVL(V, 0) = '10'", "1"},
        {"SELECT ID FROM TORQA.VALOR WHERE NVL(V, 0) = '10,5'", "3"},
        {"SELECT ID FROM TORQA.VALOR WHERE NVL(V, 0) + 0 < '1' ORDER BY ID", "2"},
        {"SELECT ID FROM TORQA.VALOR WHERE NVL(V, 0) = 'x'", "error: ORA-01722: número inválido"},
        {"SELECT COUNT(*) FROM DUAL WHERE 'a' = 'a  '", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE 'a' < 'b'", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE '1' = 1", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE TRUNC(SYSDATE) = '05/03/2021'", "1"},
        {"SELECT COUNT(*) FROM DUAL WHERE SYSDATE > '2021-03-05'", "1"},
        {"SELECT DECODE('1', 1, 'um', 'outro') FROM DUAL", "'um'"},
        {"SELECT DECODE(1, '01', 'um', 'outro') FROM DUAL", "'outro'"},
        {"SELECT DECODE('x', 1, 'um', 'outro') FROM DUAL", "error: ORA-01722: número inválido"},
        {"SELECT DECODE(2, 1, 10, '20') FROM DUAL", "20"},
        {"SELECT DECODE(2, 1, 'a', 5) FROM DUAL", "'5'"},
        {"SELECT DECODE(NULL, NULL, 'nulo', 'x') FROM DUAL", "'nulo'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oracle(c.expr), c.expected) << c.expr;
}

TEST_F(OracleFunctions, LanguagePiecesTheStatementsUse) {
    for (const auto& c : erp::test::dialect_tables::languagePiecesTheStatementsUse())
        EXPECT_EQ(oracle(c.expr), c.expected) << c.expr;
}

TEST_F(OracleFunctions, AnEmptyBinaryValueIsNullLikeEmptyText) {
    expectAll({
        {"LPAD('x', 5, x'')", "NULL"},
        {"RPAD('x', 5, x'')", "NULL"},
        {"LPAD('x', 3, x'30')", "'00x'"},
        {"REPLACE('abc', x'', 'z')", "'abc'"},
        {"REPLACE('abc', '', 'z')", "'abc'"},
        {"INSTR('abc', x'')", "NULL"},
    });
}

TEST_F(OracleFunctions, SeveralNextvalOfOneSequenceInOneRowAreOneValue) {
    EXPECT_EQ(oracle("SELECT TORQA.SQ_LOG.NEXTVAL - TORQA.SQ_LOG.NEXTVAL FROM DUAL"), "0");
    EXPECT_EQ(oracle("SELECT TORQA.SQ_LOG.NEXTVAL FROM DUAL"), "2");
}

TEST_F(OracleFunctions, DatesRoundAndTruncateByEveryFormat) {
    expectAll(erp::test::dialect_tables::datesRoundAndTruncateByEveryFormat());
}

TEST_F(OracleFunctions, ToCharWritesEveryDateElement) {
    expectAll(erp::test::dialect_tables::toCharWritesEveryDateElement());
}

TEST_F(OracleFunctions, RownumAndOuterJoinsAnswerAsTheServer) {
    exec("CREATE TABLE TORQA__LOTE(ID INTEGER, CURRAL INTEGER, PESO NUMBER);"
         "INSERT INTO TORQA__LOTE VALUES (1, 10, 100), (2, NULL, 200), (3, 30, 300), (4, 10, 400);"
         "CREATE TABLE TORQA__CURRAL(ID INTEGER, NOME TEXT, ATIVO TEXT);"
         "INSERT INTO TORQA__CURRAL VALUES (10, 'dez', 'S'), (30, 'trinta', 'N');");
    const std::vector<Case> cases = {
        {"SELECT COUNT(*) FROM TORQA.LOTE WHERE ROWNUM <= 2", "2"},
        {"SELECT SUM(L.PESO) FROM TORQA.LOTE L WHERE L.PESO > 100 AND ROWNUM <= 2", "500"},
        {"SELECT COUNT(DISTINCT CURRAL) FROM TORQA.LOTE WHERE ROWNUM < 3", "1"},
        {"SELECT CURRAL FROM TORQA.LOTE WHERE ROWNUM <= 3 GROUP BY CURRAL ORDER BY CURRAL", "10,30,NULL"},
        {"SELECT ID FROM TORQA.LOTE WHERE ROWNUM > 1", ""},
        {"SELECT ID FROM TORQA.LOTE L WHERE L.ID = 4 OR ROWNUM <= 2 ORDER BY ID", "1,2,4"},
        {"SELECT ID FROM TORQA.LOTE WHERE ROWNUM < 2 OR PESO > 250 ORDER BY ID", "1,3,4"},
        {"SELECT COUNT(*) FROM TORQA.LOTE WHERE ROWNUM >= 1", "4"},
        {"SELECT L.ID || '-' || C.NOME FROM TORQA.LOTE L, TORQA.CURRAL C WHERE C.ID(+) = L.CURRAL ORDER BY "
         "L.ID",
         "'1-dez','2-','3-trinta','4-dez'"},
        {"SELECT L.ID || '-' || C.NOME FROM TORQA.LOTE L, TORQA.CURRAL C WHERE C.ID(+) = L.CURRAL AND "
         "C.ATIVO(+) = 'S' ORDER BY L.ID",
         "'1-dez','2-','3-','4-dez'"},
        {"SELECT COUNT(*) FROM TORQA.LOTE L, TORQA.CURRAL C WHERE L.CURRAL = C.ID(+) AND C.ID IS NULL", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oracle(c.expr), c.expected) << c.expr;
}

TEST_F(OracleFunctions, SumsOfMoneyReachTheirExactFigure) {
    exec("CREATE TABLE TORQA__PARCELA(ID INTEGER, GRUPO INTEGER, PERC NUMBER, QTD INTEGER);"
         "INSERT INTO TORQA__PARCELA VALUES (1, 1, 0.1, 1), (2, 1, 0.2, 2), (3, 2, 33.33, 3), (4, 2, 33.33, "
         "NULL),"
         "(5, 2, 33.34, 4);");
    const std::vector<Case> cases = {
        {"SELECT SUM(PERC) FROM TORQA.PARCELA WHERE GRUPO = 1", "0.3"},
        {"SELECT COUNT(*) FROM DUAL WHERE (SELECT SUM(PERC) FROM TORQA.PARCELA WHERE GRUPO = 2) = 100", "1"},
        {"SELECT SUM(QTD) FROM TORQA.PARCELA", "10"},
        {"SELECT SUM(QTD) FROM TORQA.PARCELA WHERE ID = 4", "NULL"},
        {"SELECT AVG(PERC) FROM TORQA.PARCELA WHERE GRUPO = 1", "0.15"},
        {"SELECT SUM(PERC) OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM TORQA.PARCELA "
         "WHERE ID = 2",
         "0.2"},
        {"SELECT MAX(S) FROM (SELECT SUM(PERC) OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) S "
         "FROM TORQA.PARCELA)",
         "66.67"},
        {"SELECT SUM('x') FROM DUAL", "error: ORA-01722: número inválido"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oracle(c.expr), c.expected) << c.expr;
}
