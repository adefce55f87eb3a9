/*
 * Checks the table catalogue, the insert builder and the seed builders behind the ERP test
 * database. The tests go from declaration to data: areas in rank order, one hand-written table
 * rendered as DDL in two dialects, insert statements built from the declared columns, and finally
 * an order and a lot written by the builders and read back with plain SQL. They share no fixture,
 * and only the last one opens a database.
 */
#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/erpdb/Area.h"
#include "platform/erpdb/Catalogue.h"
#include "platform/erpdb/Rows.h"
#include "support/ErpTestDatabase.h"
#include "support/Seeds.h"

namespace erp::test {

TEST(Areas, RunByRankSoThatLaterAreasBuildOnEarlierOnes) {
    QStringList names;
    // Starting below zero lets the first area have rank 0. The comparison is strict, so two areas
    // with the same rank fail just as a wrong order does.
    int rank = -1;
    for (const erpdb::Area& a : erpdb::areas()) {
        EXPECT_GT(a.rank, rank) << a.name;
        rank = a.rank;
        names << QString::fromLatin1(a.name);
    }
    EXPECT_EQ(names.first(), QStringLiteral("common"));
    // The monitoring area adds columns to tables of the common and purchase-order areas.
    EXPECT_GT(names.indexOf(QStringLiteral("monitoring")), names.indexOf(QStringLiteral("purchase_orders")));
    // The lookup takes the schema-qualified name and gives a pointer, so the assertion after it
    // has to stop the test before the column search dereferences null.
    const auto* api = erpdb::Catalogue::instance().findTable(QStringLiteral("TORQA_MAT.INTEGRACAO_API"));
    ASSERT_TRUE(api);
    EXPECT_TRUE(std::any_of(api->columns.begin(), api->columns.end(), [](const erpdb::ColumnDecl& c) {
        return c.name == u"ID_INTEGRACAO_API_PRINCIPAL";
    }));
}

TEST(Ddl, EachDriverWritesTheDeclaredTypesAsItsOwnAndKeepsTheirLimits) {
    // One column for each form of type: text with a length in characters, fixed text, a number
    // with precision and scale, with precision only and with neither, then a date and a blob.
    // Constraint and default texts are mixed in to show where they land.
    const erpdb::TableDecl t{"TORQA_PEC",
                             "T",
                             {{"NOME", "VARCHAR2(60 CHAR)", "NOT NULL"},
                              {"SIGLA", "CHAR(2)", ""},
                              {"VALOR", "NUMBER(15,2)", "DEFAULT 0"},
                              {"QTD", "NUMBER(5)", ""},
                              {"TAXA", "NUMBER", ""},
                              {"DATA", "DATE", ""},
                              {"FOTO", "BLOB", ""}},
                             {"NOME"},
                             {"UNIQUE(SIGLA)"}};
    // SQLite gets schema and table joined by a double underscore and keeps the declared type
    // names. The limits move into CHECK calls that also carry the full column name. NUMBER(5) is
    // checked as 5 and 0, a bare NUMBER as 126 and 0, while DATE and BLOB get no check.
    EXPECT_EQ(erpdb::Catalogue::tableDdl(t, erpdb::DdlDialect::sqlite()),
              QStringLiteral(
                  "CREATE TABLE TORQA_PEC__T(\n"
                  "  NOME VARCHAR2(60 CHAR) NOT NULL CHECK(ORA_CHECK_TEXT(NOME, 60, "
                  "'\"TORQA_PEC\".\"T\".\"NOME\"')),\n"
                  "  SIGLA CHAR(2) CHECK(ORA_CHECK_TEXT(SIGLA, 2, '\"TORQA_PEC\".\"T\".\"SIGLA\"')),\n"
                  "  VALOR NUMBER(15,2) DEFAULT 0 CHECK(ORA_CHECK_NUMBER(VALOR, 15, 2, "
                  "'\"TORQA_PEC\".\"T\".\"VALOR\"')),\n"
                  "  QTD NUMBER(5) CHECK(ORA_CHECK_NUMBER(QTD, 5, 0, '\"TORQA_PEC\".\"T\".\"QTD\"')),\n"
                  "  TAXA NUMBER CHECK(ORA_CHECK_NUMBER(TAXA, 126, 0, '\"TORQA_PEC\".\"T\".\"TAXA\"')),\n  "
                  "DATA DATE,\n  FOTO BLOB,\n  PRIMARY KEY(NOME),\n  UNIQUE(SIGLA)\n);"));
    // Here the column type itself carries the limit, so no CHECK is written: VARCHAR2(60 CHAR)
    // turns into VARCHAR(60), NUMBER(5) into NUMERIC(5,0), and a bare NUMBER stays without
    // precision.
    EXPECT_EQ(erpdb::Catalogue::tableDdl(t, erpdb::DdlDialect::postgres()),
              QStringLiteral("CREATE TABLE TORQA_PEC.T(\n  NOME VARCHAR(60) NOT NULL,\n  SIGLA CHAR(2),\n"
                             "  VALOR NUMERIC(15,2) DEFAULT 0,\n  QTD NUMERIC(5,0),\n  TAXA NUMERIC,\n"
                             "  DATA ORA_DATE,\n  FOTO BYTEA,\n  PRIMARY KEY(NOME),\n  UNIQUE(SIGLA)\n);"));
}

TEST(Rows, InsertNamesTheDeclaredColumnsAndRefusesUnknownOnes) {
    // Table and column names may come in any case. They are written in upper case, and each
    // placeholder repeats its column's name, so values have to be bound under the upper-case name.
    EXPECT_EQ(
        erpdb::insertStatement(QStringLiteral("torqa_pec.lote_abate"),
                               {QStringLiteral("id_lote_abate"), QStringLiteral("ID_ORDEM_COMPRA_GADO")}),
        QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES "
                       "(:ID_LOTE_ABATE, :ID_ORDEM_COMPRA_GADO)"));
    // An undeclared column and, below, an undeclared table raise the same exception type, so a
    // misspelt name fails while the statement is being built.
    EXPECT_THROW(erpdb::insertStatement(QStringLiteral("TORQA_PEC.LOTE_ABATE"), {QStringLiteral("PESO")}),
                 std::invalid_argument);
    EXPECT_THROW(erpdb::insertStatement(QStringLiteral("TORQA_PEC.NAO_EXISTE"), {QStringLiteral("ID")}),
                 std::invalid_argument);
}

TEST(Seeds, AnOrderWithItemsAndPaymentsAndALotWithWeighingsLandAsTheirRows) {
    ErpTestDatabase banco;
    // The builder calls are chained and grava() ends the chain by writing to the database. The
    // remark holds a quote and a semicolon, which must arrive as plain text.
    seed::Ordem(5)
        .abate(QDate(2025, 3, 10))
        .situacao(QStringLiteral("FE"))
        .com(QStringLiteral("OBSERVACAO"), QStringLiteral("O'Neil; DROP TABLE X"))
        .item(seed::Item(1).especie(1).quantidade(10).pesoMedio(16).valorArroba(300))
        .item(seed::Item(2).especie(2).quantidade(5))
        .pagamento(seed::Pagamento(1, QStringLiteral("VI"), 60))
        .pagamento(seed::Pagamento(2, QStringLiteral("PR"), 40))
        .grava(banco);
    seed::Lote(1, 5).pesagem(1, 120.5, 119.5).pesagem(2, 130, 131).grava(banco);

    // The 40 in CABECA is neither set by name in the chain above nor the sum of the item
    // quantities, which is 10 + 5 = 15.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT SITUACAO || '/' || OBSERVACAO || '/' || CABECA FROM "
                                         "TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 5"))
                  .toString(),
              QStringLiteral("FE/O'Neil; DROP TABLE X/40"));
    // Only the slaughter date was given, so a difference of 0 shows that the purchase date took
    // the same day. The query needs no WHERE because order 5 is the only one written so far.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT DATA_ABATE - DATA_COMPRA FROM TORQA_PEC.ORDEM_COMPRA_GADO"))
                  .toInt(),
              0);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"),
                          QStringLiteral("ID_ORDEM_COMPRA_GADO = 5")),
              2);
    EXPECT_EQ(
        banco
            .scalar(QStringLiteral("SELECT SUM(PORCENTAGEM) FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                                   "WHERE ID_ORDEM_COMPRA_GADO = 5"))
            .toDouble(),
        100.0);
    // Both weights of both weighings count: 120.5 + 119.5 + 130 + 131 = 501.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT SUM(PESO1 + PESO2) FROM TORQA_PEC.CARCACA_PESAGEM WHERE "
                                         "ID_LOTE_ABATE = 1"))
                  .toDouble(),
              501.0);
    // A column the table does not declare stops the set-up by name, before anything is written.
    EXPECT_THROW(seed::Ordem(6).com(QStringLiteral("NAO_EXISTE"), 1).grava(banco), std::invalid_argument);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO"),
                          QStringLiteral("ID_ORDEM_COMPRA_GADO = 6")),
              0);
}

} // namespace erp::test
