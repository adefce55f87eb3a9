/*
 * Checks the translation of Oracle SQL into the text given to another engine, as pairs of input
 * and expected output. translateOracle takes the statement, a catalog of known names and a
 * dialect; it returns the new text with the parameter names, the columns those parameters stand
 * beside, the kind of statement and its read-only and locking marks. expectTranslations runs a
 * table of pairs through the SQLite dialect, and the PostgreSQL cases pass their own. Outputs are
 * compared character by character, so spacing, letter case and comments count. Other tests cover
 * refusals, which carry ORA messages, and the time a very long sum takes.
 */
#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/postgresql/PostgresDialect.h"
#include "platform/db/sqlite/SqliteDialect.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace erp::db;

namespace {

// Built on the first call and shared by the tests after that; callers get a reference to the same
// object.
const DialectCatalog& catalog() {
    static const DialectCatalog c = defaultCatalog([](const std::string& name) {
        // Names reach this callback in upper case with their dots, whatever the query wrote: the
        // comparison is exact, and yet Get_Empresa and get_NO_INSERT are found further down.
        return name == "TORQA.PKG_TORQA.GET_EMPRESA" || name == "TORQA.PKG_TORQA.GET_NO_INSERT" ||
               name == "TORQA_PEC.PKG_LOTE_ABATE.CURRAIS" || name == "VALOR_ABERTO";
    });
    return c;
}

// The second member is the expected text for whichever dialect the test uses; the PostgreSQL table
// below keeps PostgreSQL text in it.
struct Case {
    const char* oracle;
    const char* sqlite;
};

// A failing row does not stop the others, and its Oracle text is printed to tell which one it was.
void expectTranslations(const std::vector<Case>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(translateOracle(c.oracle, catalog(), sqliteDialect()).sql, c.sqlite) << c.oracle;
}

} // namespace

// SQLite reads the part before a dot as the name of an attached database, so schema and table are
// joined into one flat name.
TEST(OracleTranslator, SchemaNamesDualAndDelete) {
    // Only schemas the catalog knows are joined, and the joined name is in upper case:
    // Torqa_Fin.Banco becomes TORQA_FIN__BANCO, while OUTRO.TABELA and the alias in T."Código"
    // stay. In a three-part name the column keeps its own spelling. DUAL loses its schema, and a
    // DELETE without FROM gains one.
    expectTranslations({
        {"SELECT * FROM TORQA_PEC.ORDEM O WHERE O.ID = 1", "SELECT * FROM TORQA_PEC__ORDEM O WHERE O.ID = 1"},
        {"select b.nome from Torqa_Fin.Banco b", "select b.nome from TORQA_FIN__BANCO b"},
        {"SELECT TORQA_FIN.BANCO.Nome FROM TORQA_FIN.BANCO",
         "SELECT TORQA_FIN__BANCO.Nome FROM TORQA_FIN__BANCO"},
        {"select 1 x from TORQA.dual", "select 1 x from DUAL"},
        {"select 1 x from dual where 1 = 0", "select 1 x from dual where 1 = 0"},
        {"SELECT * FROM OUTRO.TABELA, T.\"Código\"", "SELECT * FROM OUTRO.TABELA, T.\"Código\""},
        {"DELETE TORQA.CLAUSULA_IN WHERE CHAVE = 1", "DELETE FROM TORQA__CLAUSULA_IN WHERE CHAVE = 1"},
        {"delete torqa.clausula_in", "delete FROM TORQA__CLAUSULA_IN"},
        {"DELETE FROM T WHERE A = 1", "DELETE FROM T WHERE A = 1"},
        {"UPDATE DUAL SET DUMMY = DUMMY", "UPDATE DUAL SET DUMMY = DUMMY"},
    });
}

// Oracle calls a function without parentheses when it takes no arguments, so the translation must
// know which names are functions before it can add the empty pair.
TEST(OracleTranslator, FunctionsSequencesAndPseudoColumns) {
    // A known name with a package before it becomes a call, with () added when none follows. A
    // bare one such as VALOR_ABERTO becomes a call only before a parenthesis, since otherwise it
    // may be a column. Sequences travel as a string with their dots kept: 'TORQA_PEC.SQ_ORDEM'.
    // USER is the pseudo-column only when unqualified and unquoted, so T.USER and "USER" stay.
    expectTranslations({
        {"select TORQA.PKG_TORQA.Get_Empresa EMPRESA from dual",
         "select TORQA__PKG_TORQA__GET_EMPRESA() EMPRESA from dual"},
        {"SELECT NVL(torqa.pkg_torqa.get_NO_INSERT,0) FROM DUAL",
         "SELECT NVL(TORQA__PKG_TORQA__GET_NO_INSERT(),0) FROM DUAL"},
        {"SELECT TORQA_PEC.PKG_LOTE_ABATE.CURRAIS (L.ID) C FROM TORQA_PEC.LOTE L",
         "SELECT TORQA_PEC__PKG_LOTE_ABATE__CURRAIS (L.ID) C FROM TORQA_PEC__LOTE L"},
        {"SELECT valor_aberto(T.ID, 2) V, VALOR_ABERTO V2 FROM T",
         "SELECT VALOR_ABERTO(T.ID, 2) V, VALOR_ABERTO V2 FROM T"},
        {"SELECT DBMS_LOB.GETLENGTH(ARQUIVO) N FROM T", "SELECT DBMS_LOB__GETLENGTH(ARQUIVO) N FROM T"},
        {"SELECT torqa_pec.Sq_Ordem.NextVal SEQUENCIAL FROM DUAL",
         "SELECT ORA_NEXTVAL('TORQA_PEC.SQ_ORDEM') SEQUENCIAL FROM DUAL"},
        {"INSERT INTO TORQA.LOG_TORQA (ID, DATA, USUARIO) VALUES (TORQA.SQ_LOG.NEXTVAL, SYSDATE, USER)",
         "INSERT INTO TORQA__LOG_TORQA (ID, DATA, USUARIO) VALUES (ORA_NEXTVAL('TORQA.SQ_LOG'), "
         "ORA_SYSDATE(), "
         "ORA_USER())"},
        {"SELECT T.USER, \"USER\", NOME FROM T WHERE USERNAME = TRIM(user) AND DATA >= (sysdate - 1) AND ID "
         "= UID",
         "SELECT T.USER, \"USER\", NOME FROM T WHERE USERNAME = TRIM(ORA_USER()) AND DATA >= "
         "(ORA_SUB(ORA_SYSDATE(), 1)) AND ID = ORA_UID()"},
        // Alone in a select-list item they keep the server's column name.
        {"SELECT SYSDATE, USER, SQ_X.CURRVAL, TORQA.PKG_TORQA.GET_EMPRESA FROM DUAL",
         "SELECT ORA_SYSDATE() AS \"SYSDATE\", ORA_USER() AS \"USER\", ORA_CURRVAL('SQ_X') AS \"CURRVAL\", "
         "TORQA__PKG_TORQA__GET_EMPRESA() AS \"TORQA.PKG_TORQA.GET_EMPRESA\" FROM DUAL"},
        {"SELECT SYSDATE + 1, SYSDATE AGORA FROM DUAL",
         "SELECT ORA_ADD(ORA_SYSDATE(), 1), ORA_SYSDATE() AGORA FROM DUAL"},
    });
}

TEST(OracleTranslator, EmptyTextIsNullAndStringsStayData) {
    // Oracle takes '' for NULL, so C = '' holds for no row there, and neither does C = NULL. Text
    // within a literal is left alone even where it looks like a comment, a parameter or an
    // operator.
    expectTranslations({
        {"UPDATE T SET A = '', B = 'it''s' WHERE C = ''",
         "UPDATE T SET A = NULL, B = 'it''s' WHERE C = NULL"},
        {"SELECT 'a -- b '' :P USER || x /*' FROM DUAL", "SELECT 'a -- b '' :P USER || x /*' FROM DUAL"},
    });
}

// Oracle treats a NULL operand of || as empty text, while SQLite makes the whole result NULL,
// hence a function call in place of the operator.
TEST(OracleTranslator, ConcatenationSkipsNulls) {
    // A run of || becomes one call with all its operands, and only its operands: what stands
    // before LIKE, an alias and a trailing comment stay outside. Mixed with + and - the order is
    // left to right, so 'n' || -1 - 2 first joins 'n' and -1 and then subtracts 2 from the result.
    expectTranslations({
        {"SELECT CCE.CONTA || '-' || CCE.DIGITO_CONTA CONTA FROM T CCE",
         "SELECT ORA_CONCAT(CCE.CONTA, '-', CCE.DIGITO_CONTA) CONTA FROM T CCE"},
        {"SELECT * FROM T IA WHERE upper(ia.nome) like '%'||upper(nvl(ia.x, 'a'))||'%' AND 1 = 1",
         "SELECT * FROM T IA WHERE upper(ia.nome) like ORA_CONCAT('%', upper(nvl(ia.x, 'a')), '%') AND 1 = "
         "1"},
        // || binds like binary + and -, looser than * and /
        {"SELECT 'Total: ' || QTD * PRECO, A + B || 'x', 'n' || -1 - 2 FROM T",
         "SELECT ORA_CONCAT('Total: ', ORA_MUL(QTD, PRECO)), ORA_CONCAT(ORA_ADD(A, B), 'x'), "
         "ORA_SUB(ORA_CONCAT('n', -1), 2) FROM T"},
        {"SELECT CASE WHEN A = 1 THEN 'a' || B ELSE 'c' END || (X || Y) FROM T",
         "SELECT ORA_CONCAT(CASE WHEN A = 1 THEN ORA_CONCAT('a', B) ELSE 'c' END, (ORA_CONCAT(X, Y))) FROM "
         "T"},
        {"SELECT A || B -- nome\n NOME FROM T", "SELECT ORA_CONCAT(A, B) -- nome\n NOME FROM T"},
        {"SELECT LPAD(A, 2, '0') || ' - ' || B FROM T WHERE A || B IS NOT NULL",
         "SELECT ORA_CONCAT(LPAD(A, 2, '0'), ' - ', B) FROM T WHERE ORA_CONCAT(A, B) IS NOT NULL"},
        {"SELECT SYSDATE || USER FROM DUAL", "SELECT ORA_CONCAT(ORA_SYSDATE(), ORA_USER()) FROM DUAL"},
        {"SELECT SUM(V) OVER (PARTITION BY A) || 'x' FROM T",
         "SELECT ORA_CONCAT(SUM(V) OVER (PARTITION BY A), 'x') FROM T"},
    });
}

TEST(OracleTranslator, ParametersAndColons) {
    // Numbers follow the first appearance of a name, not its digits: :ID and :id share ?1, so :1
    // becomes ?2. A doubled colon stands for one literal colon and opens no parameter, and names
    // within comments are not counted.
    const auto t =
        translateOracle("SELECT :ID, :id, :1, ::TEXTO, '09:00', :Código FROM T WHERE B = :Nome AND C = "
                        ":ID -- :NAO\n/* :NAO */",
                        catalog(), sqliteDialect());
    EXPECT_EQ(t.sql,
              "SELECT ?1, ?1, ?2, :TEXTO, '09:00', ?3 FROM T WHERE B = ?4 AND C = ?1 -- :NAO\n/* :NAO */");
    // Entry i names the marker ?(i + 1), here ?1 to ?4, so values must be bound in this order.
    // Names are stored in upper case, accented letters included.
    EXPECT_EQ(t.params, (std::vector<std::string>{"ID", "1", "CÓDIGO", "NOME"}));
    // The names can be had without a translation, by the same rules: :b and :B are one entry, and
    // neither the literal nor the doubled colon adds one.
    EXPECT_EQ(parameterNames("SELECT :b, :A, :B, '::X' FROM T WHERE C = ::D"),
              (std::vector<std::string>{"B", "A"}));
}

TEST(OracleTranslator, CommentsAndMarkersPassThrough) {
    // A line comment must keep its line feed, or it would swallow the ORDER BY after it. In the
    // first row the added NULLS LAST goes between the sort item and the comment behind it.
    expectTranslations({
        {"SELECT * FROM TORQA.X /*PRG# 12*/ WHERE 1 = 1 /* Clausula WHERE */ -- fim\nORDER BY 1 /* Clausula "
         "ORDER BY */",
         "SELECT * FROM TORQA__X /*PRG# 12*/ WHERE 1 = 1 /* Clausula WHERE */ -- fim\nORDER BY 1 NULLS LAST "
         "/* "
         "Clausula ORDER BY */"},
        {"SELECT /*X(I)*/ A /*X(F)*/ FROM T ORDER BY 2 DESC NULLS LAST",
         "SELECT /*X(I)*/ A /*X(F)*/ FROM T ORDER BY 2 DESC NULLS LAST"},
    });
}

// Oracle numbers rows before it sorts them, whereas LIMIT cuts after ORDER BY. A limited and
// sorted query is therefore wrapped: the inner SELECT takes the rows and the outer one sorts them.
// The alias X is unknown outside, so X.B becomes B there.
TEST(OracleTranslator, RownumLimitsRowsBeforeSorting) {
    // ROWNUM < 3 becomes LIMIT 2, and ROWNUM < :N becomes LIMIT (?1 - 1). The condition leaves the
    // WHERE, and the LIMIT goes to the end of its SELECT, past any conditions that follow. With
    // COUNT(*) a LIMIT at the end would cut the single result row and not the rows counted, so it
    // moves into a subquery that takes the table's alias. Over a join the rows are picked by their
    // ROWIDs; the missing side of an outer join has a NULL one, which IN would not match, hence
    // the COALESCE.
    expectTranslations({
        {"SELECT * FROM T WHERE A = 1 AND ROWNUM <= 10", "SELECT * FROM T WHERE A = 1 LIMIT 10"},
        {"SELECT * FROM T WHERE rownum = 1", "SELECT * FROM T LIMIT 1"},
        {"SELECT * FROM T WHERE ROWNUM < 3 AND A = 1", "SELECT * FROM T WHERE A = 1 LIMIT 2"},
        {"SELECT * FROM T WHERE A = 1 AND ROWNUM <= 1 /* Clausula WHERE */ AND B = 2",
         "SELECT * FROM T WHERE A = 1 /* Clausula WHERE */ AND B = 2 LIMIT 1"},
        {"SELECT A, B FROM T X WHERE A > 0 AND ROWNUM <= :N ORDER BY X.B DESC, 1",
         "SELECT * FROM (SELECT A, B FROM T X WHERE A > 0 LIMIT ?1 OFFSET 0) ORDER BY B DESC NULLS FIRST, 1 "
         "NULLS LAST"},
        {"SELECT * FROM T WHERE ID IN (SELECT ID FROM U WHERE ROWNUM <= 1) ORDER BY 1",
         "SELECT * FROM T WHERE ID IN (SELECT ID FROM U LIMIT 1 OFFSET 0) ORDER BY 1 NULLS LAST"},
        {"SELECT A FROM T WHERE ROWNUM <= 1 UNION ALL SELECT A FROM U",
         "SELECT * FROM (SELECT A FROM T LIMIT 1 OFFSET 0) UNION ALL SELECT A FROM U"},
        {"SELECT ROWNUM SEQ, A FROM T", "SELECT ROW_NUMBER() OVER () SEQ, A FROM T"},
        {"SELECT ROWNUM FROM T", "SELECT ROW_NUMBER() OVER () AS \"ROWNUM\" FROM T"},
        // Aggregates, GROUP BY and DISTINCT take the rows the limit let through.
        {"SELECT COUNT(*) FROM T WHERE ROWNUM <= 1",
         "SELECT COUNT(*) FROM (SELECT * FROM T LIMIT 1 OFFSET 0) T"},
        {"SELECT DISTINCT A FROM T WHERE ROWNUM <= 5",
         "SELECT DISTINCT A FROM (SELECT * FROM T LIMIT 5 OFFSET 0) T"},
        {"SELECT X.A, SUM(X.B) FROM TORQA.T X WHERE X.C = 1 AND ROWNUM <= 3 GROUP BY X.A ORDER BY 1",
         "SELECT X.A, SUM(X.B) FROM (SELECT * FROM TORQA__T X WHERE X.C = 1 LIMIT 3 OFFSET 0) X GROUP BY X.A "
         "ORDER BY 1 NULLS LAST"},
        // ROWNUM > n never holds past the first row
        {"SELECT A FROM T WHERE ROWNUM > 1", "SELECT A FROM T WHERE 1 = 0"},
        {"SELECT A FROM T WHERE A = 1 AND ROWNUM >= 1", "SELECT A FROM T WHERE A = 1 AND 1 = 1"},
        // beside OR: the table's first rows, or what the other condition lets through
        {"SELECT A FROM T WHERE A = 1 OR ROWNUM <= 1",
         "SELECT A FROM T WHERE A = 1 OR T.ROWID IN (SELECT ROWID FROM T LIMIT 1)"},
        // over a subquery, its first rows and then the rest that the other conditions let through, from one
        // copy of its rows
        {"SELECT X.A FROM (SELECT A, B FROM T ORDER BY A) X WHERE X.B = 1 OR ROWNUM < :N ORDER BY X.A",
         "SELECT X.A FROM (WITH ORA_FILAS AS MATERIALIZED (SELECT * FROM (SELECT A, B FROM T ORDER BY A "
         "NULLS "
         "LAST) X) SELECT * FROM (SELECT * FROM ORA_FILAS LIMIT (?1 - 1)) ORA_PRIMEIRAS UNION ALL SELECT * "
         "FROM "
         "(SELECT * FROM ORA_FILAS LIMIT -1 OFFSET (?1 - 1)) X WHERE X.B = 1 OR 1 = 0) X ORDER BY X.A NULLS "
         "LAST"},
        {"SELECT A.X FROM T A JOIN U B ON A.ID = B.ID WHERE A.X = 1 OR ROWNUM <= 2",
         "SELECT A.X FROM T A JOIN U B ON A.ID = B.ID WHERE A.X = 1 OR (A.ROWID, B.ROWID) IN (SELECT "
         "A.ROWID, "
         "B.ROWID FROM T A JOIN U B ON A.ID = B.ID LIMIT 2)"},
        // Left as written where the count depends on rows the other conditions let through first: beside
        // AND within a disjunction, ROWNUM = m (m > 1) or ROWNUM > m beside OR.
        {"SELECT A FROM T WHERE A = 1 AND ROWNUM <= 1 OR B = 2",
         "SELECT A FROM T WHERE A = 1 AND ROWNUM <= 1 OR B = 2"},
        {"SELECT A FROM (SELECT A FROM T) X WHERE A = 1 OR ROWNUM < 2 AND B = 2",
         "SELECT A FROM (SELECT A FROM T) X WHERE A = 1 OR ROWNUM < 2 AND B = 2"},
        {"SELECT A FROM T WHERE ROWNUM = 2 OR A = 1", "SELECT A FROM T WHERE ROWNUM = 2 OR A = 1"},
        {"SELECT A FROM T WHERE ROWNUM > 1 OR A = 1", "SELECT A FROM T WHERE ROWNUM > 1 OR A = 1"},
        {"SELECT A FROM T WHERE ROWNUM > 1 AND A = 1 OR B = 2",
         "SELECT A FROM T WHERE ROWNUM > 1 AND A = 1 OR B = 2"},
        {"SELECT A FROM T WHERE ROWNUM > 0 OR A = 1", "SELECT A FROM T WHERE 1 = 1 OR A = 1"},
        // Over a join, the rows whose identities the first joined rows have.
        {"SELECT COUNT(*) FROM T, U WHERE ROWNUM <= 1",
         "SELECT COUNT(*) FROM T, U WHERE (T.ROWID, U.ROWID) IN (SELECT T.ROWID, U.ROWID FROM T, U LIMIT 1)"},
        {"SELECT MAX(A.V) FROM TORQA.T A, TORQA.U B WHERE A.ID = B.ID AND ROWNUM < :N",
         "SELECT MAX(A.V) FROM TORQA__T A, TORQA__U B WHERE A.ID = B.ID AND (A.ROWID, B.ROWID) IN (SELECT "
         "A.ROWID, B.ROWID FROM TORQA__T A, TORQA__U B WHERE A.ID = B.ID LIMIT (?1 - 1))"},
        // JOIN syntax the same; a subquery's rows numbered; an outer join's missing side a value no row has.
        {"SELECT COUNT(*) FROM T A JOIN U B ON A.ID = B.ID WHERE ROWNUM <= 2",
         "SELECT COUNT(*) FROM T A JOIN U B ON A.ID = B.ID WHERE (A.ROWID, B.ROWID) IN (SELECT A.ROWID, "
         "B.ROWID "
         "FROM T A JOIN U B ON A.ID = B.ID LIMIT 2)"},
        {"SELECT COUNT(*) FROM T, (SELECT 1 FROM U) X WHERE ROWNUM <= 1",
         "SELECT COUNT(*) FROM T, (SELECT ORA_S.*, ROW_NUMBER() OVER () AS ORA_FILA FROM (SELECT 1 FROM U) "
         "ORA_S) "
         "X WHERE (T.ROWID, X.ORA_FILA) IN (SELECT T.ROWID, X.ORA_FILA FROM T, (SELECT ORA_S.*, ROW_NUMBER() "
         "OVER "
         "() AS ORA_FILA FROM (SELECT 1 FROM U) ORA_S) X LIMIT 1)"},
        {"SELECT MAX(B.V) FROM T A LEFT JOIN U B USING (ID) WHERE A.X = 1 AND ROWNUM < 3",
         "SELECT MAX(B.V) FROM T A LEFT JOIN U B USING (ID) WHERE A.X = 1 AND (COALESCE(A.ROWID, ''), "
         "COALESCE(B.ROWID, '')) IN (SELECT COALESCE(A.ROWID, ''), COALESCE(B.ROWID, '') FROM T A LEFT JOIN "
         "U B "
         "USING (ID) WHERE A.X = 1 LIMIT 2)"},
        // Kept as written (the engine reports the unknown column) where no rewrite holds: the numbers would
        // show among every column.
        {"SELECT DISTINCT * FROM T, (SELECT 1 FROM U) X WHERE ROWNUM <= 1",
         "SELECT DISTINCT * FROM T, (SELECT 1 FROM U) X WHERE ROWNUM <= 1"},
        {"SELECT DISTINCT X.* FROM T JOIN (SELECT 1 FROM U) X ON 1 = 1 WHERE ROWNUM <= 1",
         "SELECT DISTINCT X.* FROM T JOIN (SELECT 1 FROM U) X ON 1 = 1 WHERE ROWNUM <= 1"},
    });
}

// Oracle puts NULLs last in ascending order and first in descending order. SQLite ranks NULL
// lowest, which is the opposite in both directions, so the place is written out for each sort item
// that does not state it.
TEST(OracleTranslator, OrderByPlacesNullsAsTheServer) {
    // Commas within a call or a CASE do not separate sort items: NVL(A, 0) DESC is one item and
    // gets one NULLS FIRST. In an analytic clause the addition must come before ROWS BETWEEN, and
    // in a compound SELECT the closing ORDER BY is handled like any other.
    expectTranslations({
        {"SELECT A FROM T ORDER BY A", "SELECT A FROM T ORDER BY A NULLS LAST"},
        {"SELECT A FROM T order by A desc, T.B asc, 2",
         "SELECT A FROM T order by A desc NULLS FIRST, T.B asc NULLS LAST, 2 NULLS LAST"},
        {"SELECT A FROM T ORDER BY A NULLS FIRST, B DESC nulls last",
         "SELECT A FROM T ORDER BY A NULLS FIRST, B DESC nulls last"},
        {"SELECT A FROM T ORDER BY NVL(A, 0) DESC, A || B, CASE WHEN A = 1 THEN 0 ELSE 1 END, (A + 1) DESC;",
         "SELECT A FROM T ORDER BY NVL(A, 0) DESC NULLS FIRST, ORA_CONCAT(A, B) NULLS LAST, CASE WHEN A = 1 "
         "THEN 0 ELSE 1 END NULLS LAST, (ORA_ADD(A, 1)) DESC NULLS FIRST;"},
        // Markers and comments stay behind the item they follow.
        {"SELECT * FROM T\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"Código\" ASC /* ORDER "
         "ASC */\n",
         "SELECT * FROM T\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"Código\" ASC NULLS LAST "
         "/* "
         "ORDER ASC */\n"},
        {"SELECT A FROM T ORDER /* x */ BY A /* a */ -- primeiro\n, B DESC -- fim",
         "SELECT A FROM T ORDER /* x */ BY A NULLS LAST /* a */ -- primeiro\n, B DESC NULLS FIRST -- fim"},
        // Subqueries, compound selects and analytic clauses.
        {"SELECT * FROM (SELECT A FROM T ORDER BY A DESC) X WHERE A IN (SELECT A FROM U ORDER BY 1) ORDER BY "
         "1",
         "SELECT * FROM (SELECT A FROM T ORDER BY A DESC NULLS FIRST) X WHERE A IN (SELECT A FROM U ORDER BY "
         "1 "
         "NULLS LAST) ORDER BY 1 NULLS LAST"},
        {"SELECT A FROM T UNION SELECT B FROM U ORDER BY 1 DESC",
         "SELECT A FROM T UNION SELECT B FROM U ORDER BY 1 DESC NULLS FIRST"},
        {"SELECT ROW_NUMBER() OVER (PARTITION BY A ORDER BY B DESC, C) N FROM T GROUP BY A ORDER BY N",
         "SELECT ROW_NUMBER() OVER (PARTITION BY A ORDER BY B DESC NULLS FIRST, C NULLS LAST) N FROM T GROUP "
         "BY "
         "A ORDER BY N NULLS LAST"},
        {"SELECT SUM(V) OVER (ORDER BY D ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM T",
         "SELECT SUM(V) OVER (ORDER BY D NULLS LAST ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM "
         "T"},
        {"SELECT A FROM T ORDER BY ROW_NUMBER() OVER (ORDER BY B DESC) DESC",
         "SELECT A FROM T ORDER BY ROW_NUMBER() OVER (ORDER BY B DESC NULLS FIRST) DESC NULLS FIRST"},
    });
}

TEST(OracleTranslator, MinusIsExcept) {
    // Only the bare word is the operator; 'MINUS' as a literal and "MINUS" as a quoted alias are
    // kept. In the last row the ROWNUM limit belongs to the first SELECT alone, so that one is
    // wrapped before the EXCEPT, while the ORDER BY still sorts the whole result.
    expectTranslations({
        {"SELECT A FROM T MINUS SELECT A FROM U", "SELECT A FROM T EXCEPT SELECT A FROM U"},
        {"select a from t minus select 'MINUS' \"MINUS\" from dual",
         "select a from t EXCEPT select 'MINUS' \"MINUS\" from dual"},
        {"SELECT A FROM T WHERE ROWNUM <= 1 MINUS SELECT A FROM U ORDER BY 1",
         "SELECT * FROM (SELECT A FROM T LIMIT 1 OFFSET 0) EXCEPT SELECT A FROM U ORDER BY 1 NULLS LAST"},
    });
}

// The order of the parts is reversed: Oracle writes the characters to strip before the text, and
// the function takes the text first. TRIM(LEADING '0' FROM COD) becomes TRIM(COD, '0', 'LEADING').
TEST(OracleTranslator, TrimWithFromBecomesTwoArgumentTrim) {
    // BOTH is the default and leaves no third argument, and LEADING without a set becomes LTRIM.
    // Both parts are translated before they change places, so A || B arrives as ORA_CONCAT and a
    // TRIM within a TRIM is turned round as well. A TRIM without FROM is left as it was.
    expectTranslations({
        {"SELECT TRIM(LEADING '0' FROM COD) FROM T", "SELECT TRIM(COD, '0', 'LEADING') FROM T"},
        {"select trim(trailing '.' from t.nome) n from t", "select TRIM(t.nome, '.', 'TRAILING') n from t"},
        {"SELECT TRIM(BOTH 'x' FROM A || B), TRIM('0' FROM A), TRIM(LEADING FROM USER) FROM T",
         "SELECT TRIM(ORA_CONCAT(A, B), 'x'), TRIM(A, '0'), LTRIM(ORA_USER()) FROM T"},
        {"SELECT TRIM(LEADING SUBSTR(A, 1, 1) FROM TRIM(TRAILING ' ' FROM (SELECT MAX(X) FROM U))) FROM T",
         "SELECT TRIM(TRIM((SELECT MAX(X) FROM U), ' ', 'TRAILING'), SUBSTR(A, 1, 1), 'LEADING') FROM T"},
        {"SELECT TRIM(A), trim(NVL(A, B)) C FROM T WHERE TRIM(A) IS NOT NULL",
         "SELECT TRIM(A), trim(NVL(A, B)) C FROM T WHERE TRIM(A) IS NOT NULL"},
        {"SELECT A FROM T ORDER BY TRIM(LEADING '0' FROM COD) DESC",
         "SELECT A FROM T ORDER BY TRIM(COD, '0', 'LEADING') DESC NULLS FIRST"},
        // The qualifiers the ROWNUM subquery drops are found in the moved set too.
        {"SELECT A, C FROM T X WHERE ROWNUM <= 5 ORDER BY TRIM(LEADING X.C FROM X.A)",
         "SELECT * FROM (SELECT A, C FROM T X LIMIT 5 OFFSET 0) ORDER BY TRIM(A, C, 'LEADING') NULLS LAST"},
    });
    // Swapping the parts must not renumber parameters. :C is met first in the source and stays ?1
    // although ?2 is now written before it, so binding by the list of names still gives each
    // marker its own value.
    const auto t =
        translateOracle("SELECT TRIM(LEADING :C FROM :V || :C) FROM DUAL", catalog(), sqliteDialect());
    EXPECT_EQ(t.sql, "SELECT TRIM(ORA_CONCAT(?2, ?1), ?1, 'LEADING') FROM DUAL");
    EXPECT_EQ(t.params, (std::vector<std::string>{"C", "V"}));
}

TEST(OracleTranslator, KindAndReadOnly) {
    // A leading comment, WITH or an opening parenthesis does not hide a SELECT. SET ROLE, a text
    // of nothing but comments and an empty text are NoOp, and a NoOp is not marked read-only.
    const struct {
        const char* sql;
        TranslatedSql::Kind kind;
        bool readOnly;
    } cases[] = {
        {"SELECT 1 FROM DUAL", TranslatedSql::Kind::Statement, true},
        {" /* c */ with x as (select 1 a from dual) select a from x", TranslatedSql::Kind::Statement, true},
        {"(SELECT 1 FROM DUAL)", TranslatedSql::Kind::Statement, true},
        {"UPDATE T SET A = 1", TranslatedSql::Kind::Statement, false},
        {"SET ROLE TORQA_USER IDENTIFIED BY segredo", TranslatedSql::Kind::NoOp, false},
        {"/* só um comentário */ -- e outro", TranslatedSql::Kind::NoOp, false},
        {"", TranslatedSql::Kind::NoOp, false},
        {"Begin TORQA.PKG_TORQA.SET_EMPRESA(:empresa); End ;", TranslatedSql::Kind::Block, false},
    };
    for (const auto& c : cases) {
        const auto t = translateOracle(c.sql, catalog(), sqliteDialect());
        EXPECT_EQ(t.kind, c.kind) << c.sql;
        EXPECT_EQ(t.readOnly, c.readOnly) << c.sql;
        // isSelectStatement works on the Oracle text without catalog or dialect and must agree
        // with the translation's readOnly in every row.
        EXPECT_EQ(isSelectStatement(c.sql), c.readOnly) << c.sql;
    }
    // A block yields no SQL text of its own, so callers must look at kind before they run sql. Its
    // parameters are still collected, with :A and :a as one.
    const auto block = translateOracle("BEGIN X.P(:A, :b, :a); END;", catalog(), sqliteDialect());
    EXPECT_TRUE(block.sql.empty());
    EXPECT_EQ(block.params, (std::vector<std::string>{"A", "B"}));
}

TEST(OracleTranslator, MangleName) {
    // Each dot becomes two underscores, while a single underscore already in the name stays, as in
    // TORQA_PEC. A name without a dot does not change.
    EXPECT_EQ(mangleName("TORQA_PEC.ORDEM"), "TORQA_PEC__ORDEM");
    EXPECT_EQ(mangleName("TORQA.PKG_TORQA.GET_EMPRESA"), "TORQA__PKG_TORQA__GET_EMPRESA");
    EXPECT_EQ(mangleName("NVL"), "NVL");
}

TEST(OracleTranslator, ArithmeticAndComparisonsComputeAsTheServer) {
    // Products are nested first and sums then go left to right: A + B * C - D / E subtracts the
    // quotient from the sum of A and the product. A comparison with a column on either side is
    // left alone; otherwise ORA_CMP receives the operator as text. Two text literals go to
    // ORA_CHARCMP, because Oracle pads the shorter one with blanks, which makes 'a' equal 'a '.
    // The equals signs of an UPDATE's SET list are assignments and stay.
    expectTranslations({
        // + - * / keep the server's precedence and left-to-right order as calls
        {"SELECT A + B * C - D / E FROM T",
         "SELECT ORA_SUB(ORA_ADD(A, ORA_MUL(B, C)), ORA_DIV(D, E)) FROM T"},
        {"SELECT -A * 2, (A - 1) * 3, A * B * C X FROM T",
         "SELECT -ORA_MUL(A, 2), ORA_MUL((ORA_SUB(A, 1)), 3), ORA_MUL(ORA_MUL(A, B), C) X FROM T"},
        {"SELECT A + B || 'x' || C * 2 FROM T",
         "SELECT ORA_CONCAT(ORA_ADD(A, B), 'x', ORA_MUL(C, 2)) FROM T"},
        {"SELECT NVL(SUM(V), 0) / COUNT(*) FROM T", "SELECT ORA_DIV(NVL(SUM(V), 0), COUNT(*)) FROM T"},
        // the qualifiers the ROWNUM subquery drops are found inside the calls
        {"SELECT A FROM T X WHERE ROWNUM <= 5 ORDER BY X.A * X.B + 1",
         "SELECT * FROM (SELECT A FROM T X LIMIT 5 OFFSET 0) ORDER BY ORA_ADD(ORA_MUL(A, B), 1) NULLS LAST"},
        // neither side a column: the server's conversions decide
        {"SELECT * FROM T WHERE NVL(V, 0) = :P", "SELECT * FROM T WHERE ORA_CMP(NVL(V, 0), '=', ?1)"},
        {"SELECT * FROM T WHERE A + 1 >= :P AND 1 = 1",
         "SELECT * FROM T WHERE ORA_CMP(ORA_ADD(A, 1), '>=', ?1) AND 1 = 1"},
        {"SELECT * FROM T WHERE 'a' = 'a ' OR '1' = 1",
         "SELECT * FROM T WHERE ORA_CHARCMP('a', '=', 'a ') OR ORA_CMP('1', '=', 1)"},
        {"SELECT CASE WHEN NVL(A, 0)<>0 THEN 1 END FROM T",
         "SELECT CASE WHEN ORA_CMP(NVL(A, 0), '<>', 0) THEN 1 END FROM T"},
        // a column gives the engine the type: left as written, so indexes serve
        {"SELECT * FROM T WHERE V = :P AND D >= TRUNC(SYSDATE) AND X = NULL",
         "SELECT * FROM T WHERE V = ?1 AND D >= TRUNC(ORA_SYSDATE()) AND X = NULL"},
        {"SELECT * FROM T WHERE X = ANY (SELECT Y FROM U)",
         "SELECT * FROM T WHERE X = ANY (SELECT Y FROM U)"},
        {"UPDATE T SET (A, B) = (SELECT 1, 2 FROM DUAL), C = C * 2 WHERE NVL(A, 0) = 1",
         "UPDATE T SET (A, B) = (SELECT 1, 2 FROM DUAL), C = ORA_MUL(C, 2) WHERE ORA_CMP(NVL(A, 0), '=', 1)"},
    });
}

// Text literals beside an operator are the numbers the server reads in them; a long sum is one pass.
TEST(OracleTranslator, ArithmeticReadsTextLiteralsAndChainsOnce) {
    // A text literal beside an arithmetic operator is read with a decimal comma, so '2,5' * 2
    // multiplies 2.5. 'x' is no number and is handed over as text. Beside || a literal remains
    // text: in '1' || 2 + 3 the two are joined to '12' first and 3 is added to that. Sums nest to
    // the left: A - B + C adds C to the difference.
    expectTranslations({
        {"SELECT '2,5' * 2, -'5', 1 - '-0,5', 'x' * 2 FROM DUAL",
         "SELECT ORA_MUL(2.5, 2), -5, ORA_SUB(1, (-0.5)), ORA_MUL('x', 2) FROM DUAL"},
        {"SELECT '1' || 2 + 3, A || '2' FROM T",
         "SELECT ORA_ADD(ORA_CONCAT('1', 2), 3), ORA_CONCAT(A, '2') FROM T"},
        {"SELECT A - B + C - D * E * F / G FROM T",
         "SELECT ORA_SUB(ORA_ADD(ORA_SUB(A, B), C), ORA_DIV(ORA_MUL(ORA_MUL(D, E), F), G)) FROM T"},
    });
    // PostgreSQL keeps + as an operator, but it will not add a number to text, so the concatenated
    // operand is first turned back into a number.
    EXPECT_EQ(translateOracle("SELECT '1' || 2 + 3, -'2,5' FROM DUAL", catalog(), postgresDialect()).sql,
              "SELECT ORA_NUMBER_OF(CONCAT(ORA_TEXT('1'), ORA_TEXT(2))) + 3, -2.5 FROM DUAL");
    // Beside an operator, an integer past BIGINT's reach is a NUMERIC; a key compared stays as written.
    EXPECT_EQ(
        translateOracle("SELECT 9223372036854775807 + 1, 1 - 12345678901 FROM T WHERE ID = 12345678901",
                        catalog(), postgresDialect())
            .sql,
        "SELECT CAST(9223372036854775807 AS NUMERIC) + 1, 1 - CAST(12345678901 AS NUMERIC) FROM T WHERE ID = "
        "12345678901");
    // Each term costs the same however many came before: eight times the terms take about eight times as
    // long (a quadratic translation takes sixty-four). The bound sits far from both so a loaded machine's
    // noise cannot cross it.
    auto chain = [](int terms) {
        // chain(4) gives "SELECT C0 + C1 + C2 + C3 FROM T". Column names repeat after ten, so a
        // term has the same length wherever it stands and only the number of terms changes between
        // the two texts.
        std::string sum = "SELECT C0";
        for (int i = 1; i < terms; ++i)
            sum += " + C" + std::to_string(i % 10);
        return sum + " FROM T";
    };
    // Takes the quickest of five runs, since other load on the machine can only add time. The
    // clock is a steady one, which does not jump when the system time is set.
    auto fastest = [&](const std::string& text) {
        auto best = std::chrono::steady_clock::duration::max();
        for (int i = 0; i < 5; ++i) {
            const auto started = std::chrono::steady_clock::now();
            (void)translateOracle(text, catalog(), sqliteDialect());
            best = std::min(best, std::chrono::steady_clock::now() - started);
        }
        return best;
    };
    // The shorter sum has an eighth of the terms of the longer one, the ratio on which the bound
    // below rests.
    const std::string eighth = chain(8000), whole = chain(64000);
    EXPECT_LT(fastest(whole), 24 * fastest(eighth));
    const std::string sql = translateOracle(whole, catalog(), sqliteDialect()).sql;
    // The first terms lie innermost, so the text opens with one call inside another. The prefix
    // compared is 7 characters for "SELECT " and 8 for each of the two calls, 23 in all.
    EXPECT_EQ(sql.compare(0, 23, "SELECT ORA_ADD(ORA_ADD("), 0) << sql.substr(0, 40);
    // The last term has index 63999 and is therefore C9, with C8 before it; each is followed by
    // the parenthesis that closes its own call.
    EXPECT_EQ(sql.substr(sql.size() - 15), "C8), C9) FROM T") << sql.substr(sql.size() - 40);
    std::size_t calls = 0;
    for (std::size_t at = sql.find("ORA_ADD("); at != std::string::npos; at = sql.find("ORA_ADD(", at + 1))
        ++calls;
    // 64000 terms have 63999 plus signs, and each becomes exactly one call. The calls nest far
    // deeper than kMaxNesting, which limits the parentheses and CASEs of the source and not what
    // the translation adds.
    EXPECT_EQ(calls, 63999u);
}

// The column a parameter alone is compared with or written into, and the tables, for the driver to read a
// bound "10,5" as the NUMBER column's number.
TEST(OracleTranslator, ParametersBesideColumnsAreNamed) {
    // Tables and columns have one entry per parameter, in the order of the parameter list, and an
    // empty text where no column applies. X.NUMERO = :A gives TORQA__T through the alias X, and :B
    // < VALOR works with the sides exchanged. In an INSERT the position decides: the second value
    // belongs to the second column named. NVL(:A, 1) still counts as the parameter alone, but :B +
    // 1 does not, because its result is no longer the bound value.
    const struct {
        const char* sql;
        std::vector<std::string> tables, columns;
    } cases[] = {
        {"SELECT * FROM TORQA.T X WHERE X.NUMERO = :A AND :B < VALOR AND NVL(C, 0) = :C",
         {"TORQA__T", "TORQA__T", ""},
         {"NUMERO", "VALOR", ""}},
        {"INSERT INTO TORQA.T (ID, NUMERO, \"Texto\") VALUES (NVL(:A, 1), :B, :C)",
         {"TORQA__T", "TORQA__T", "TORQA__T"},
         {"ID", "NUMERO", "Texto"}},
        {"INSERT INTO T (A, B) VALUES (NVL(:A, 1) + 1, NVL(:B, (1)) || 'x')", {"", ""}, {"", ""}},
        {"UPDATE TORQA.T X SET X.NUMERO = :A, B = :B + 1, C = :C WHERE ID = :ID",
         {"TORQA__T", "", "TORQA__T", "TORQA__T"},
         {"NUMERO", "", "C", "ID"}},
        // A column of a joined table by its alias; none where it is a subquery's or which table is unsaid.
        {"SELECT * FROM TORQA.T A, TORQA.U B WHERE B.V = :P AND W = :Q", {"TORQA__U", ""}, {"V", ""}},
        {"SELECT * FROM (SELECT ID ROWID FROM TORQA.T) T WHERE \"ROWID\" = :E AND T.ID = :F",
         {"", ""},
         {"", ""}},
    };
    for (const auto& c : cases) {
        const auto t = translateOracle(c.sql, catalog(), sqliteDialect());
        // Table names come in the joined form the engine knows, and a quoted column comes without
        // its quotes but in its own letter case, as Texto.
        EXPECT_EQ(t.paramTables, c.tables) << c.sql;
        EXPECT_EQ(t.paramColumns, c.columns) << c.sql;
    }
    double d = 0;
    // Blanks around the number are allowed and the comma is the decimal sign. Since 0.25 has an
    // exact binary form, comparing doubles for equality is sound here.
    EXPECT_TRUE(readBoundNumber(" -0,25 ", d));
    EXPECT_EQ(d, -0.25);
    // Anything that is not wholly a plain decimal number returns false, including a lone comma, a
    // second comma and exponent notation.
    for (const char* text : {"1,5x", "1,2,3", "", ",", "abc", "1e5"})
        EXPECT_FALSE(readBoundNumber(text, d)) << text;
}

TEST(OracleTranslator, QuotingLockingAndSequences) {
    // With q'[...]' the literal ends at the closing bracket followed by a quote, so the quote in
    // it's is data and is doubled on output. An empty one is NULL, just like ''. Oracle advances a
    // sequence once per row, so the second S.NEXTVAL reads the current value, while R, a different
    // sequence, advances by itself.
    expectTranslations({
        {"SELECT q'[it's]', Q'{a}b}', q'!x!' FROM DUAL", "SELECT 'it''s', 'a}b', 'x' FROM DUAL"},
        {"SELECT q'[]' FROM DUAL", "SELECT NULL FROM DUAL"},
        {"INSERT INTO T (A, B, C) VALUES (S.NEXTVAL, S.NEXTVAL, R.NEXTVAL)",
         "INSERT INTO T (A, B, C) VALUES (ORA_NEXTVAL('S'), ORA_CURRVAL('S'), ORA_NEXTVAL('R'))"},
    });
    // SQLite has no row locks, so the whole FOR UPDATE clause, with its column and NOWAIT, is
    // taken out of the text. forUpdate is what still tells the caller that a lock was asked for.
    const auto locked =
        translateOracle("SELECT A FROM T WHERE ID = :ID FOR UPDATE OF A NOWAIT", catalog(), sqliteDialect());
    EXPECT_EQ(locked.sql, "SELECT A FROM T WHERE ID = ?1");
    EXPECT_TRUE(locked.forUpdate);
    EXPECT_FALSE(translateOracle("SELECT A FROM T", catalog(), sqliteDialect()).forUpdate);
}

TEST(OracleTranslator, RefusesWhatTheServerRefusesWithItsError) {
    // One level past the limit. The next string sits exactly on it and must be accepted at the end
    // of the test, so the pair fixes the boundary from both sides.
    const std::string deep = std::string(kMaxNesting + 1, '(') + "1" + std::string(kMaxNesting + 1, ')');
    const std::string deepest = std::string(kMaxNesting, '(') + "1" + std::string(kMaxNesting, ')');
    const struct {
        // A std::string and not a pointer, because one row holds a NUL in the middle and gives its
        // length: 13 characters, the NUL and 12 more make 26.
        std::string sql;
        std::string error;
    } cases[] = {
        {"SELECT (A FROM T", "ORA-00907: parêntese direito não encontrado"},
        {"SELECT A) FROM T", "ORA-00933: comando SQL não encerrado adequadamente"},
        {"SELECT CASE WHEN A = 1 THEN 2 FROM T", "ORA-00905: palavra-chave não encontrada"},
        {"SELECT NVL(CASE WHEN A = 1 THEN 2) FROM T", "ORA-00905: palavra-chave não encontrada"},
        {"SELECT 'abc FROM T", "ORA-01756: string entre aspas não finalizada corretamente"},
        {"SELECT q'[abc' FROM T", "ORA-01756: string entre aspas não finalizada corretamente"},
        {"SELECT \"abc FROM T", "ORA-01740: aspas duplas ausentes no identificador"},
        {"SELECT 1 * \"\"\"", "ORA-01740: aspas duplas ausentes no identificador"},
        {"SELECT T.\"A FROM T", "ORA-01740: aspas duplas ausentes no identificador"},
        {"SELECT COUNT(*) FROM TA A, X FROM TA A, TB B WHERE A.ID = B.ID(+)",
         "ORA-00933: comando SQL não encerrado adequadamente"},
        {std::string("DELETE FROM X\0 WHERE 1 = 0", 26), "ORA-00911: caractere inválido"},
        {"SELECT A FROM T WHERE ROWNUM <= 1 ORDER BY A ORDER BY B",
         "ORA-00933: comando SQL não encerrado adequadamente"},
        {"SELECT " + deep + " FROM DUAL",
         "ORA-00900: instrução SQL inválida (mais de 200 níveis de parênteses ou CASE)"},
    };
    // The message says what was still open at the point of failure. In NVL(CASE WHEN A = 1 THEN 2)
    // the parenthesis closes while the CASE lacks its END, so the missing keyword is reported and
    // not the parenthesis.
    for (const auto& c : cases) {
        try {
            translateOracle(c.sql, catalog(), sqliteDialect());
            // Does not end the test, so the remaining rows are still tried after a text that was
            // wrongly accepted.
            ADD_FAILURE() << "accepted: " << c.sql;
        } catch (const DialectError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.sql;
        }
    }
    EXPECT_NO_THROW(translateOracle("SELECT " + deepest + " FROM DUAL", catalog(), sqliteDialect()));
}

// Oracle puts (+) on the side that may have no matching row. That table leaves the comma list and
// becomes a LEFT JOIN.
TEST(OracleTranslator, OldStyleOuterJoinBecomesLeftJoin) {
    // Every condition marked (+) for a table moves to its ON. If B.TIPO(+) = 'X' stayed in the
    // WHERE, rows without a match would have NULL there and be dropped, which undoes the outer
    // join. Unmarked conditions remain, and the WHERE disappears when none is left. Joins are
    // written so that ON names only earlier tables: C follows L because its condition uses
    // L.CURRAL.
    expectTranslations({
        {"SELECT A.X, B.Y FROM TA A, TB B WHERE A.ID = B.ID(+)",
         "SELECT A.X, B.Y FROM TA A LEFT JOIN TB B ON A.ID = B.ID"},
        {"SELECT * FROM TA A, TB B, TC C WHERE B.ID (+) = A.ID AND A.K = 1 AND B.TIPO(+) = 'X' AND C.ID = "
         "A.C",
         "SELECT * FROM TA A, TC C LEFT JOIN TB B ON B.ID = A.ID AND B.TIPO = 'X' WHERE A.K = 1 AND C.ID = "
         "A.C"},
        {"SELECT * FROM TORQA.ROMANEIO R, TORQA.LOTE L, TORQA.CURRAL C WHERE L.ID(+) = R.LOTE AND C.ID(+) = "
         "L.CURRAL ORDER BY R.ID",
         "SELECT * FROM TORQA__ROMANEIO R LEFT JOIN TORQA__LOTE L ON L.ID = R.LOTE LEFT JOIN TORQA__CURRAL C "
         "ON "
         "C.ID = L.CURRAL ORDER BY R.ID NULLS LAST"},
        {"SELECT * FROM TA A WHERE EXISTS (SELECT 1 FROM TB B, TC C WHERE B.A = A.ID AND C.B(+) = B.ID)",
         "SELECT * FROM TA A WHERE EXISTS (SELECT 1 FROM TB B LEFT JOIN TC C ON C.B = B.ID WHERE B.A = "
         "A.ID)"},
    });
    // Refused because the join cannot be built: X has no table to tell which side is optional, Z
    // is not in the FROM, and (+) may not be mixed with JOIN syntax.
    for (const char* sql :
         {"SELECT * FROM TA A WHERE X(+) = 1", "SELECT * FROM TA A, TB B WHERE A.ID = Z.ID(+)",
          "SELECT * FROM TA A JOIN TB B ON 1 = 1 WHERE A.ID = B.ID(+)"})
        EXPECT_THROW(translateOracle(sql, catalog(), sqliteDialect()), DialectError) << sql;
}

// Texts the fuzzer found: whatever the engine then says of them, the translation hands it balanced text.
TEST(OracleTranslator, FuzzFindingsComeOutBalanced) {
    // Depth below zero fails at once, since a total of zero alone would accept ")(" as balanced.
    // Parentheses within literals are counted too, so texts that may contain them are stripped
    // before they come here.
    auto balanced = [](const std::string& sql) {
        if (sql.find("/*") != std::string::npos) return false; // no comment the input did not have
        long depth = 0;
        for (char c : sql)
            if ((depth += c == '(' ? 1 : c == ')' ? -1 : 0) < 0) return false;
        return depth == 0;
    };
    for (const char* sql :
         {"SELECT A | B FROM TORQA.+#WHERE ROWNUM <= 9 ORDER BY/ECE LA",
          "SELECT A FROM T WHERE ROWNUM <= 9 ORDER BY / X", "SELECT A FROM T WHERE X = / 2", "S//////////TA",
          "SELECT * FROM T, D-6 A WHERE A.ID(+) = T.ID", "SELECT * FROM T, D||E A WHERE A.ID(+) = T.ID"}) {
        const auto t = translateOracle(sql, catalog(), sqliteDialect());
        EXPECT_TRUE(balanced(t.sql)) << sql << " -> " << t.sql;
    }
    // PostgreSQL's typed calls leave an argument that ends in a line comment as written.
    for (const char* sql : {"SELECT GREATEST('11', 2 --\n, 3) FROM T", "SELECT DECODE(A, 1 --\n, 2) FROM T",
                            "SELECT NVL2(A, 1, 2 --\n) FROM T", "SELECT GREATEST('11',,2) FROM T"}) {
        // Only what the engine reads as code is collected; a parenthesis in a literal or behind a
        // line comment opens nothing.
        std::string outside; // the text outside literals and line comments
        const std::string out = translateOracle(sql, catalog(), postgresDialect()).sql;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The index jumps to the closing quote and the loop steps past it. A doubled quote
            // reads as two literals side by side, which skips the same characters.
            if (out[i] == '\'')
                i = out.find('\'', i + 1);
            else if (out.compare(i, 2, "--") == 0)
                i = out.find('\n', i);
            else
                outside += out[i];
            // A literal or comment that runs to the end leaves i at npos, and the loop's increment
            // would wrap that to 0 and scan the text for ever.
            if (i == std::string::npos) break;
        }
        EXPECT_TRUE(balanced(outside)) << sql << " -> " << out;
    }
    // No table before "ROWNUM < n OR": the server's error, not a statement with half a comment or literal.
    for (const char* sql :
         {"SELECT 1 FROM --x\n T WHERE ROWNUM<2OR 1=1", "SELECT 1 FROM 'a b' WHERE ROWNUM<2OR 1=1",
          "SELECT 1 FROM 9 WHERE A = 1 OR ROWNUM <= 2"}) {
        // Beside OR the first rows are picked by row identity, ROWID on SQLite and ctid on
        // PostgreSQL, written after the table's name. Without a usable name both dialects must
        // refuse.
        for (const auto* dialect : {&sqliteDialect(), &postgresDialect()})
            try {
                const auto t = translateOracle(sql, catalog(), *dialect);
                ADD_FAILURE() << sql << " -> " << t.sql;
            } catch (const DialectError& e) {
                EXPECT_STREQ(e.what(), "ORA-00903: nome de tabela inválido") << sql;
            }
    }
    // Whatever else the rewrites leave unbalanced is refused too.
    EXPECT_THROW(translateOracle("SELECT FROM,C WHERE C.D(+)ORDER BY.\x8fUDAE.U WHERE C+AND ROWNUM<1",
                                 catalog(), sqliteDialect()),
                 DialectError);
    // Nor an alias that is no name: a fuzz finding wrote half an expression before ".ROWID IN".
    for (const char* sql : {"SELECT A FROM S.N EXT-'5'VALS WHERE ROWNUM < 2 OR 1 = 1",
                            "SELECT A FROM T /* x */ X WHERE ROWNUM < 2 OR 1 = 1"}) {
        // The identity is written after the alias when there is one, so whatever stands in the
        // alias's place must not be copied blindly into the text.
        for (const auto* dialect : {&sqliteDialect(), &postgresDialect()})
            try {
                const auto t = translateOracle(sql, catalog(), *dialect);
                ADD_FAILURE() << sql << " -> " << t.sql;
            } catch (const DialectError& e) {
                EXPECT_STREQ(e.what(), "ORA-00933: comando SQL não encerrado adequadamente") << sql;
            }
    }
}

TEST(OracleTranslator, AFromSubqueryWithoutAliasTakesOneWhereTheEngineRequiresIt) {
    // A copy, so the shared SQLite dialect stays as it is for the other tests and this one setting
    // is the only difference between the two translations below.
    DialectBehavior named = sqliteDialect();
    // The leading blank is part of the value: the alias is put directly behind the closing
    // parenthesis, followed by a number, which gives ") SUB1".
    named.derivedTableAlias = " SUB";
    // The number counts only the aliases added, so with X named in the query the second subquery
    // is SUB1 and the third SUB2. The alias comes before any line feed or comment behind the
    // parenthesis. Subqueries after IN or in the select list take none.
    const Case cases[] = {
        {"SELECT * FROM (SELECT A FROM T) WHERE A = 1", "SELECT * FROM (SELECT A FROM T) SUB1 WHERE A = 1"},
        {"SELECT * FROM (\nSELECT A FROM T\n)\n/* Clausula WHERE */",
         "SELECT * FROM (\nSELECT A FROM T\n) SUB1\n/* Clausula WHERE */"},
        {"SELECT * FROM (SELECT A FROM T) X, (SELECT B FROM U), (SELECT C FROM V)",
         "SELECT * FROM (SELECT A FROM T) X, (SELECT B FROM U) SUB1, (SELECT C FROM V) SUB2"},
        {"SELECT * FROM T JOIN (SELECT B FROM U) ON 1 = 1",
         "SELECT * FROM T JOIN (SELECT B FROM U) SUB1 ON 1 = 1"},
        {"SELECT * FROM (SELECT A FROM T) AS X", "SELECT * FROM (SELECT A FROM T) AS X"},
        {"SELECT * FROM (SELECT A FROM T) \"x\"", "SELECT * FROM (SELECT A FROM T) \"x\""},
        // Not a FROM item, or no subquery.
        {"SELECT * FROM T WHERE A IN (SELECT A FROM U)", "SELECT * FROM T WHERE A IN (SELECT A FROM U)"},
        {"SELECT (SELECT 1 FROM DUAL) FROM T", "SELECT (SELECT 1 FROM DUAL) FROM T"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translateOracle(c.oracle, catalog(), named).sql, c.sqlite) << c.oracle;
        // Without the alias the engine takes the subquery as written.
        const std::string plain = translateOracle(c.oracle, catalog(), sqliteDialect()).sql;
        // Numbering starts at 1, so looking for the first alias is enough to show that none was
        // added.
        EXPECT_EQ(plain.find(" SUB1"), std::string::npos) << plain;
    }
}

// What PostgreSQL needs written differently: its CASE for DECODE, the server's text of every concatenated
// operand, the lower case it folds unquoted names to. SQLite keeps its DECODE function and the names as
// written.
TEST(OracleTranslator, PostgresWritesDecodeAsCaseConcatenatesTheServersTextAndFoldsQuotedNames) {
    // DECODE treats two NULLs as equal, so a NULL search becomes IS NULL, and a missing default
    // leaves out the ELSE. The first search value sets the type of comparison: after '01' the
    // later 2 is compared as '2'. The first result sets the type of the results: after 10 the text
    // '2,5' becomes 2.5, while after a NULL the number 2.50 becomes the text '2,5', with a decimal
    // comma and no trailing zero.
    const Case cases[] = {
        {"SELECT DECODE(A, 1, 'um', NULL, 'nulo', 'outro') FROM T",
         "SELECT CASE WHEN A = 1 THEN 'um' WHEN A IS NULL THEN 'nulo' ELSE 'outro' END FROM T"},
        {"SELECT DECODE(A, 1, DECODE(B, 'x', 2), 3) X FROM T ORDER BY DECODE(C, 'a', 1)",
         // compared as text, the type of the first search value
         "SELECT CASE WHEN A = 1 THEN CASE WHEN ORA_TEXT(B) = 'x' THEN 2 END ELSE 3 END X FROM T ORDER BY "
         "CASE "
         "WHEN ORA_TEXT(C) = 'a' THEN 1 END"},
        {"SELECT 'n' || DECODE(A, 1, 'um') || :P FROM T",
         "SELECT CONCAT(ORA_TEXT('n'), ORA_TEXT(CASE WHEN A = 1 THEN 'um' END), ORA_TEXT($1)) FROM T"},
        {"SELECT :A || :B, :A FROM T WHERE C = :B",
         "SELECT CONCAT(ORA_TEXT($1), ORA_TEXT($2)), $1 FROM T WHERE C = $2"},
        // Every operand as the server's text, whatever it is: a sum, a call, a subquery, a nested one.
        {"SELECT A + B || '/' || NVL(C, 0) || (SELECT MAX(D) FROM U) X FROM T",
         "SELECT CONCAT(ORA_TEXT(A + B), ORA_TEXT('/'), ORA_TEXT(NVL(C, 0)), ORA_TEXT((SELECT MAX(D) FROM "
         "U))) X "
         "FROM T"},
        {"SELECT SUBSTR(A || B, 1, 2) || T.C FROM T WHERE A || 'x' = :P",
         "SELECT CONCAT(ORA_TEXT(SUBSTR(CONCAT(ORA_TEXT(A), ORA_TEXT(B)), 1, 2)), ORA_TEXT(T.C)) FROM T "
         "WHERE "
         "ORA_CMP(CONCAT(ORA_TEXT(A), ORA_TEXT('x')), '=', $1)"},
        // The server's types: DECODE's searches as the first one, results as the first; GREATEST by the
        // first.
        {"SELECT DECODE(A, '01', 1, 2, 'x', NULL), DECODE(B, 1, 10, '2,5'), DECODE(C, 1, NULL, 2.50) FROM T",
         "SELECT CASE WHEN ORA_TEXT(A) = '01' THEN 1 WHEN ORA_TEXT(A) = '2' THEN 'x' ELSE NULL END, CASE "
         "WHEN B "
         "= 1 THEN 10 ELSE 2.5 END, CASE WHEN C = 1 THEN NULL ELSE '2,5' END FROM T"},
        {"SELECT GREATEST('10', 9), LEAST(2, '1,5', A), NVL2(A, 'a', 5) FROM T",
         "SELECT ORA_GREATEST('10', '9'), ORA_LEAST(2, 1.5, A), CASE WHEN A IS NOT NULL THEN 'a' ELSE '5' "
         "END "
         "FROM T"},
        {"SELECT TRIM(A), TRIM(LEADING '0' FROM A) FROM T",
         "SELECT ORA_TRIM(A), ORA_TRIM(A, '0', 'LEADING') FROM T"},
        {"SELECT V.\"NOME\", \"Nome\", \"NOME COMPLETO\" FROM (SELECT A \"NOME\" FROM T) V",
         "SELECT V.\"nome\", \"Nome\", \"NOME COMPLETO\" FROM (SELECT A \"nome\" FROM T) V"},
        {"SELECT X.ROWID FROM T X WHERE X.ROWID = :R ORDER BY ROWID",
         "SELECT X.ctid AS \"ROWID\" FROM T X WHERE X.ctid = $1 ORDER BY ctid"},
        {"SELECT A rowid, B AS ROWID FROM T", "SELECT A rowid, B AS ROWID FROM T"},
        {"SELECT 1 FROM T WHERE N = '10,5' AND '-1,25' < T.N AND N = '10' AND N = '1,2,3'",
         "SELECT 1 FROM T WHERE ORA_CMP(N, '=', '10,5') AND ORA_CMP('-1,25', '<', T.N) AND N = '10' AND N = "
         "'1,2,3'"},
        {"SELECT GREATEST(A, least(B, 1)) FROM T", "SELECT ORA_GREATEST(A, ORA_LEAST(B, 1)) FROM T"},
        // ON sees only the table its JOIN follows; RECURSIVE for a factoring that names itself.
        {"SELECT 1 FROM A, B, C WHERE B.ID = A.ID AND A.C = C.ID(+)",
         "SELECT 1 FROM A CROSS JOIN B LEFT JOIN C ON A.C = C.ID WHERE B.ID = A.ID"},
        {"WITH D (N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM D WHERE N < 3) SELECT N FROM D",
         "WITH RECURSIVE D (N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM D WHERE N < 3) SELECT N "
         "FROM "
         "D"},
    };
    // An unquoted name is upper case in Oracle and lower case in PostgreSQL, so "NOME", which
    // matches the unquoted name on the server, becomes "nome". "Nome" matches no unquoted name and
    // stays. A column compared with '10,5' goes through ORA_CMP, as PostgreSQL would not read the
    // comma as a decimal sign; '10' needs no help.
    for (const auto& c : cases)
        EXPECT_EQ(translateOracle(c.oracle, catalog(), postgresDialect()).sql, c.sqlite) << c.oracle;
    // SQLite accepts a LEFT JOIN after a comma list whose ON names an earlier table. In PostgreSQL
    // JOIN binds tighter than the comma, so A would be out of reach there, which is why its text
    // above uses CROSS JOIN.
    expectTranslations({
        {"SELECT DECODE(A, 1, 'um') FROM T", "SELECT DECODE(A, 1, 'um') FROM T"},
        {"SELECT 1 FROM A, B, C WHERE A.C = C.ID(+)", "SELECT 1 FROM A, B LEFT JOIN C ON A.C = C.ID"},
        {"SELECT \"NOME\" FROM T", "SELECT \"NOME\" FROM T"},
    });
}
