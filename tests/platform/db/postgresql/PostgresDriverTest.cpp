// The PostgreSQL driver on a throw-away cluster: the server's semantics, accounts as roles, the autonomous
// log, a second writer of one row and a connection lost in the middle of a save.
#include <gtest/gtest.h>

#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Drivers.h"
#include "platform/db/Query.h"
#include "platform/db/StoredPackages.h"
#include "platform/db/UpdateSQL.h"
#include "support/ErrorAssertions.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedState.h"

using namespace erp;
using db::Binds;
using db::EDatabaseError;

namespace {

Binds binds(std::initializer_list<std::pair<const char*, QVariant>> items) {
    Binds b;
    for (const auto& [n, v] : items)
        b.set(QString::fromLatin1(n), v);
    return b;
}

TEST(PostgresServerName, NoPasswordIsEverShown) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"postgresql://torqa:s3cr%40t@db.planta/erp", "postgresql://torqa:***@db.planta/erp"},
        {"postgresql://db.planta/erp?user=torqa&password=s3cret&sslmode=require",
         "postgresql://db.planta/erp?user=torqa&password=***&sslmode=require"},
        {"host=db.planta dbname=erp password='a b' user=torqa",
         "host=db.planta dbname=erp password=*** user=torqa"},
        {"postgresql:///erp?host=/tmp/x", "postgresql:///erp?host=/tmp/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::PostgresConnection::maskedServer(QString::fromLatin1(c.given)),
                  QString::fromLatin1(c.shown))
            << c.given;
}

TEST(PostgresServerName, AnUnreachableServersMessageHoldsNoPassword) {
    try {
        db::PostgresConnection::open(
            QStringLiteral("postgresql://torqa:segredo123@/erp?host=/nenhuma/pasta&connect_timeout=2"));
        FAIL() << "no server there";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(
            e.Message().startsWith(QStringLiteral("Não foi possível conectar ao servidor de banco de dados")))
            << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QStringLiteral("segredo123"))) << e.Message().toStdString();
    }
}

TEST(PostgresServerName, RegisteredBesideSqliteWhichStaysTheDefault) {
    const auto names = db::Drivers::names();
    ASSERT_GE(names.size(), 2);
    EXPECT_EQ(names.front(), QStringLiteral("sqlite"));
    EXPECT_TRUE(names.contains(QStringLiteral("postgresql")));
    // Without a driver's name, a server given as "postgresql://..." names its driver.
    const auto connection =
        db::Drivers::open({}, QStringLiteral("postgresql://torqa:segredo@/erp?host=/nenhuma"));
    EXPECT_EQ(connection->serverName(), QStringLiteral("postgresql://torqa:***@/erp?host=/nenhuma"));
}

class Postgres : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_PG();
        pg = std::make_unique<test::PgTestDatabase>();
        session = pg->openSession();
        session->execute(QStringLiteral("CREATE SCHEMA TORQA_FIS"));
        session->connection().execute(
            QStringLiteral("CREATE TABLE TORQA_FIS.EMPRESA (CODIGO_EMPRESA NUMERIC(4) PRIMARY KEY, "
                           "RAZAO_SOCIAL VARCHAR(60), FANTASIA VARCHAR(20), DATA_CADASTRO ORA_DATE)"),
            {}, nullptr);
        session->execute(QStringLiteral("CREATE SEQUENCE TORQA_FIS.SQ_EMPRESA"));
        session->execute(QStringLiteral("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                                        "VALUES (1, 'Frigorífico Um')"));
        session->execute(QStringLiteral("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                                        "VALUES (2, 'Frigorífico Dois')"));
        // The accounts' rights, as the ERP's set-up grants them.
        pg->open()->executeNative(QStringLiteral(
            "GRANT USAGE ON SCHEMA TORQA_FIS TO TORQA_USUARIO; GRANT SELECT, INSERT, UPDATE,"
            " DELETE ON ALL TABLES IN SCHEMA TORQA_FIS TO TORQA_USUARIO; GRANT USAGE, SELECT ON ALL"
            " SEQUENCES IN SCHEMA TORQA_FIS TO TORQA_USUARIO"));
    }

    QVariant scalar(db::Session& s, const QString& sql, const Binds& b = {}) {
        db::ResultSet rs;
        s.execute(sql, b, &rs);
        return rs.rows.empty() ? QVariant() : rs.rows.front().front();
    }
    QVariant scalar(const QString& sql, const Binds& b = {}) { return scalar(*session, sql, b); }

    std::unique_ptr<test::PgTestDatabase> pg;
    std::unique_ptr<db::Session> session;
};

TEST_F(Postgres, AnswersAsTheServer) {
    const struct {
        const char* sql;
        QVariant expected;
    } cases[] = {
        {"SELECT 7 / 2 FROM DUAL", 3.5},
        {"SELECT COUNT(*) FROM DUAL WHERE '' IS NULL", 1},
        {"SELECT 'a' || NULL || 'b' FROM DUAL", QStringLiteral("ab")},
        {"SELECT COUNT(*) FROM TORQA_FIS.EMPRESA WHERE RAZAO_SOCIAL = 'frigorífico um'", 0},
        {"SELECT COUNT(*) FROM TORQA_FIS.EMPRESA WHERE RAZAO_SOCIAL LIKE 'frig%'", 0},
        {"SELECT COUNT(*) FROM TORQA_FIS.EMPRESA WHERE RAZAO_SOCIAL LIKE 'Frig%'", 2},
        {"SELECT NVL(FANTASIA, 'sem') FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1",
         QStringLiteral("sem")},
        {"SELECT CODIGO_EMPRESA FROM TORQA_FIS.EMPRESA MINUS SELECT 1 FROM DUAL", 2},
        {"SELECT CODIGO_EMPRESA FROM TORQA_FIS.EMPRESA WHERE ROWNUM <= 1 ORDER BY CODIGO_EMPRESA", 1},
        // The session's account, though it signed in as the owner.
        {"SELECT USER FROM DUAL", QStringLiteral("TESTE")},
        {"SELECT UID FROM DUAL", 101},
        {"SELECT DECODE(2, 1, 'um', 2, 'dois', 'outro') FROM DUAL", QStringLiteral("dois")},
        {"SELECT DECODE(CODIGO_EMPRESA, 1, 'um', 2, 'dois', 3, 'tres', 4, 'quatro', 5, 'cinco', 6, 'seis', 7,"
         " 'sete', 8, 'oito', 9, 'nove', 'dez') FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2",
         QStringLiteral("dois")},
        {"SELECT :P || '-' || :Q FROM DUAL", QStringLiteral("-")},
        {"SELECT COUNT(*) FROM TORQA_FIS.EMPRESA WHERE :P = 0 OR CODIGO_EMPRESA = :P", 0},
        {"SELECT TO_NUMBER(NULL) FROM DUAL", QVariant()},
        {"SELECT GREATEST(1, NULL) FROM DUAL", QVariant()},
        {"SELECT LEAST(CODIGO_EMPRESA, 5) FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2", 2},
        {"SELECT COUNT(*) FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = '2,0' AND RAZAO_SOCIAL <> '1,5'", 1},
        // The server's text functions: SUBSTR's positions, numbers as text, INSTR, NVL2, REPLACE.
        {"SELECT SUBSTR('abcdef', 0, 2) || SUBSTR('abcdef', -2) || SUBSTR('abc', 2.7) FROM DUAL",
         QStringLiteral("abefbc")},
        {"SELECT COUNT(*) FROM DUAL WHERE SUBSTR('abc', -5) IS NULL AND SUBSTR('abc', 1, 0) IS NULL", 1},
        {"SELECT LPAD(CODIGO_EMPRESA, 4, '0') || LENGTH(CODIGO_EMPRESA * 100) || SUBSTR(CODIGO_EMPRESA * 10, "
         "1, 1)"
         " FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2",
         QStringLiteral("000232")},
        {"SELECT INSTR('a.b.c', '.') || INSTR('a.b.c', '.', 1, 2) || INSTR('a.b.c', '.', -1) || INSTR('abc', "
         "'x')"
         " FROM DUAL",
         QStringLiteral("2440")},
        {"SELECT NVL2(FANTASIA, 'com', 'sem') || NVL2(RAZAO_SOCIAL, 1, 0) FROM TORQA_FIS.EMPRESA"
         " WHERE CODIGO_EMPRESA = 1",
         QStringLiteral("sem1")},
        {"SELECT REPLACE('a-b-c', '-') || REPLACE('abc', NULL, 'x') FROM DUAL", QStringLiteral("abcabc")},
        {"SELECT COUNT(*) FROM DUAL WHERE SUBSTR(:P, 1, 1) = 1", 0},
        {"SELECT X.\"VALOR\" FROM (SELECT 5 VALOR FROM DUAL) X", 5},
        {"SELECT DECODE(NULL, 1, 'um', NULL, 'nulo', 'outro') FROM DUAL", QStringLiteral("nulo")},
        {"SELECT DECODE(CODIGO_EMPRESA, 1, CODIGO_EMPRESA * 10, 0) FROM TORQA_FIS.EMPRESA WHERE "
         "CODIGO_EMPRESA = 1",
         10},
        // A number as text, concatenated or by TO_CHAR alone: no zeros of its scale, the decimal comma.
        {"SELECT CAST(305 AS NUMERIC(12, 2)) || '/' || CAST(1.5 AS NUMERIC(8, 4)) || '/' || 0.25 || '/' || "
         "-0.5 FROM DUAL",
         QStringLiteral("305/1,5/,25/-,5")},
        {"SELECT :P || CAST(2 AS SMALLINT) || NULL || 'x' FROM DUAL", QStringLiteral("2x")},
        {"SELECT TO_CHAR(CAST(1.5 AS NUMERIC(8, 4))) || TO_CHAR(CODIGO_EMPRESA / 4) FROM TORQA_FIS.EMPRESA"
         " WHERE CODIGO_EMPRESA = 2",
         QStringLiteral("1,5,5")},
        // TRUNC and ROUND of NULL or of text (PostgreSQL's own have no single choice for either).
        {"SELECT COUNT(*) FROM DUAL WHERE TRUNC(NULL) IS NULL AND ROUND(NULL) IS NULL", 1},
        {"SELECT TRUNC('2,7') || ROUND('2,5') FROM DUAL", QStringLiteral("23")},
    };
    for (const auto& c : cases) {
        const QVariant v = scalar(QString::fromLatin1(c.sql));
        EXPECT_EQ(v.toString(), c.expected.toString()) << c.sql;
    }
    EXPECT_DB_ERROR(scalar(QStringLiteral("SELECT 1 / 0 FROM DUAL")), "ORA-01476");
    EXPECT_DB_ERROR(scalar(QStringLiteral("SELECT 1 + 'abc' FROM DUAL")), "ORA-01722");
}

TEST_F(Postgres, StoredFunctionsOverValuesAreComputedOnTheSession) {
    session->setPackageVar(QStringLiteral("TORQA_FIS.PKG_T.EMPRESA"), 2);
    test::ScopedRoutine empresa(db::StoredPackages::Kind::Function, QStringLiteral("TORQA_FIS.PKG_T.EMPRESA"),
                                0, [](db::Session& s, const db::StoredArgs&) {
                                    return s.packageVar(QStringLiteral("TORQA_FIS.PKG_T.EMPRESA"));
                                });
    test::ScopedRoutine rotulo(db::StoredPackages::Kind::Function, QStringLiteral("TORQA_FIS.PKG_T.ROTULO"),
                               2, [](db::Session&, const db::StoredArgs& a) {
                                   return QVariant(a[0].toString() + QLatin1Char('-') + a[1].toString());
                               });
    EXPECT_EQ(scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA "
                                    "WHERE CODIGO_EMPRESA = torqa_fis.pkg_t.Empresa")),
              QStringLiteral("Frigorífico Dois"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TORQA_FIS.PKG_T.ROTULO(:A, 'it''s') || '!' FROM DUAL"),
                     binds({{"A", 7}})),
              QStringLiteral("7-it's!"));
}

TEST_F(Postgres, StoredFunctionsOverColumnsAreComputedPerRowOnTheSession) {
    int calls = 0;
    test::ScopedRoutine rotulo(db::StoredPackages::Kind::Function, QStringLiteral("TORQA_FIS.PKG_T.ROTULO"),
                               2, [&calls](db::Session&, const db::StoredArgs& a) {
                                   ++calls;
                                   if (a[0].isNull()) return QVariant();
                                   return QVariant(a[0].toString() + QLatin1Char('-') + a[1].toString());
                               });
    test::ScopedRoutine dobro(db::StoredPackages::Kind::Function, QStringLiteral("TORQA_FIS.PKG_T.DOBRO"), 1,
                              [](db::Session&, const db::StoredArgs& a) {
                                  return a[0].isNull() ? QVariant(0.0) : QVariant(a[0].toDouble() * 2);
                              });
    const auto column = [&](const char* sql) {
        db::ResultSet rs;
        session->execute(QString::fromUtf8(sql), {}, &rs);
        QStringList values;
        for (const auto& row : rs.rows)
            values << row.front().toString();
        return values;
    };
    EXPECT_EQ(column("SELECT TORQA_FIS.PKG_T.ROTULO(RAZAO_SOCIAL, 'x') FROM TORQA_FIS.EMPRESA ORDER BY 1"),
              QStringList({"Frigorífico Dois-x", "Frigorífico Um-x"}));
    EXPECT_EQ(calls, 1 + 2) << "the type from NULL arguments, then each row's arguments once";
    // In a condition, inside a subquery in a FROM, a number in arithmetic, one call over another's result.
    EXPECT_EQ(column("SELECT CODIGO_EMPRESA FROM TORQA_FIS.EMPRESA"
                     " WHERE TORQA_FIS.PKG_T.ROTULO(RAZAO_SOCIAL, CODIGO_EMPRESA) = 'Frigorífico Dois-2'"),
              QStringList({"2"}));
    EXPECT_EQ(column("SELECT SUM(V.D) + 1 FROM (SELECT TORQA_FIS.PKG_T.DOBRO(CODIGO_EMPRESA) D"
                     " FROM TORQA_FIS.EMPRESA) V"),
              QStringList({"7"}));
    EXPECT_EQ(column("SELECT TORQA_FIS.PKG_T.ROTULO(TORQA_FIS.PKG_T.ROTULO(CODIGO_EMPRESA, 'a'), 'b')"
                     " FROM TORQA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"),
              QStringList({"1-a-b", "2-a-b"}));
    // A write: the rows it learns its arguments from are not written twice, inside a transaction or not.
    EXPECT_EQ(session->execute(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET FANTASIA ="
                                              " TORQA_FIS.PKG_T.ROTULO(CODIGO_EMPRESA, 'f')")),
              2);
    EXPECT_EQ(column("SELECT FANTASIA FROM TORQA_FIS.EMPRESA ORDER BY 1"), QStringList({"1-f", "2-f"}));
    session->startTransaction();
    session->execute(QStringLiteral("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL)"
                                    " SELECT CODIGO_EMPRESA + 10, TORQA_FIS.PKG_T.ROTULO(FANTASIA, 'n')"
                                    " FROM TORQA_FIS.EMPRESA"));
    EXPECT_EQ(column("SELECT RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA > 10 ORDER BY 1"),
              QStringList({"1-f-n", "2-f-n"}));
    session->rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA")).toInt(), 2);

    // A read-only criterion computes them as well, inside its read-only transaction: a routine's own write
    // is refused there.
    db::ResultSet rs;
    session->executeReadOnly(QStringLiteral("SELECT V.R FROM (SELECT TORQA_FIS.PKG_T.ROTULO(RAZAO_SOCIAL, "
                                            "CODIGO_EMPRESA) R FROM TORQA_FIS.EMPRESA) V"
                                            " WHERE V.R LIKE '%Dois%' AND TORQA_FIS.PKG_T.DOBRO(1) = 2"),
                             {}, &rs, {});
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(rs.rows[0][0].toString(), QStringLiteral("Frigorífico Dois-2"));
    test::ScopedRoutine grava(db::StoredPackages::Kind::Function, QStringLiteral("TORQA_FIS.PKG_T.GRAVA"), 1,
                              [](db::Session& s, const db::StoredArgs&) {
                                  s.execute(QStringLiteral("DELETE FROM TORQA_FIS.EMPRESA"));
                                  return QVariant(1);
                              });
    EXPECT_DB_ERROR(session->executeReadOnly(QStringLiteral("SELECT TORQA_FIS.PKG_T.GRAVA(CODIGO_EMPRESA)"
                                                            " FROM TORQA_FIS.EMPRESA"),
                                             {}, &rs, {}),
                    "ORA-01456");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA")).toInt(), 2);
}

TEST_F(Postgres, NullsSortLastAscendingFirstDescending) {
    session->execute(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET FANTASIA = 'Um' WHERE CODIGO_EMPRESA = 1"));
    db::ResultSet rs;
    session->execute(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORQA_FIS.EMPRESA ORDER BY FANTASIA"), {},
                     &rs);
    ASSERT_EQ(rs.rows.size(), 2u);
    EXPECT_EQ(rs.rows[0][0].toInt(), 1);
    session->execute(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORQA_FIS.EMPRESA ORDER BY FANTASIA DESC"),
                     {}, &rs);
    EXPECT_EQ(rs.rows[0][0].toInt(), 2);
}

TEST_F(Postgres, BoundValuesAreDataAndEmptyTextIsNull) {
    const QString nasty = QStringLiteral("O'Brien'); DELETE FROM TORQA_FIS.EMPRESA; -- ");
    session->execute(
        QStringLiteral("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, FANTASIA, "
                       "DATA_CADASTRO) VALUES (:C, :R, :F, :D)"),
        binds(
            {{"C", 3}, {"R", nasty}, {"F", QString()}, {"D", QDateTime(QDate(2026, 5, 4), QTime(10, 30))}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"))
                  .toString(),
              nasty);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA WHERE FANTASIA IS NULL")).toInt(),
              3);
    // Dates are day numbers, so the server's date arithmetic holds.
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT DATA_CADASTRO + 1 FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"))
            .toDouble(),
        core::DateTimeToDays(QDateTime(QDate(2026, 5, 5), QTime(10, 30))));
    EXPECT_DB_ERROR(session->execute(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET FANTASIA = :F"),
                                     binds({{"F", QString(21, QLatin1Char('x'))}})),
                    "ORA-12899");
    EXPECT_DB_ERROR(
        session->execute(QStringLiteral("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (1)")),
        "ORA-00001");
}

TEST_F(Postgres, ASequenceValueIsNeverTakenBackByARollback) {
    session->startTransaction();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TORQA_FIS.SQ_EMPRESA.NEXTVAL FROM DUAL")).toLongLong(), 1);
    session->rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TORQA_FIS.SQ_EMPRESA.NEXTVAL FROM DUAL")).toLongLong(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TORQA_FIS.SQ_EMPRESA.CURRVAL FROM DUAL")).toLongLong(), 2);
    EXPECT_DB_ERROR(scalar(QStringLiteral("SELECT TORQA_FIS.SQ_NENHUMA.NEXTVAL FROM DUAL")),
                    "ORA-02289: sequence TORQA_FIS.SQ_NENHUMA does not exist");
    auto other = pg->openSession();
    EXPECT_DB_ERROR(scalar(*other, QStringLiteral("SELECT TORQA_FIS.SQ_EMPRESA.CURRVAL FROM DUAL")),
                    "ORA-08002");
}

TEST_F(Postgres, AccountsAreRolesThatSignInWithTheirPassword) {
    session->connection().createAccount(QStringLiteral("TESTE"), QStringLiteral("segredo"), 101, 7);
    session->execute(QStringLiteral("GRANT USAGE ON SCHEMA TORQA_FIS TO TORQA_USUARIO"));
    session->execute(QStringLiteral("GRANT SELECT ON TORQA_FIS.EMPRESA TO TORQA_USUARIO"));
    auto user = db::Session::connect(pg->loginServer(), QStringLiteral("teste"), QStringLiteral("segredo"),
                                     QStringLiteral("postgresql"));
    EXPECT_EQ(user->account().userId, 101);
    EXPECT_EQ(user->account().employeeId.toInt(), 7);
    EXPECT_EQ(scalar(*user, QStringLiteral("SELECT USER || '/' || UID FROM DUAL")).toString(),
              QStringLiteral("TESTE/101"));
    EXPECT_EQ(scalar(*user, QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA")).toInt(), 2);
    EXPECT_EQ(
        scalar(*user, QStringLiteral("SELECT COUNT(*) FROM ALL_USERS WHERE USERNAME = 'TESTE'")).toInt(), 1);
    EXPECT_DB_ERROR(scalar(*user, QStringLiteral("SELECT COUNT(*) FROM SYS_ACCOUNTS")), "ORA-00942");
    EXPECT_FALSE(user->serverName().contains(QStringLiteral("segredo")));
    EXPECT_DB_ERROR(db::Session::connect(pg->loginServer(), QStringLiteral("TESTE"), QStringLiteral("errada"),
                                         QStringLiteral("postgresql")),
                    "ORA-01017");
    EXPECT_DB_ERROR(db::Session::connect(pg->loginServer(), QStringLiteral("NINGUEM"), QStringLiteral("x"),
                                         QStringLiteral("postgresql")),
                    "ORA-01017");
}

TEST_F(Postgres, AutonomousWritesSurviveTheSessionsRollback) {
    session->connection().execute(
        QStringLiteral("CREATE TABLE TORQA_FIS.LOG_CHAMADA (ID NUMERIC(10), TEXTO VARCHAR(100))"), {},
        nullptr);
    auto user = pg->openSession();
    auto& connection = static_cast<db::PostgresConnection&>(user->connection());
    connection.setAutonomousTables({QStringLiteral("TORQA_FIS.LOG_CHAMADA")});
    user->startTransaction();
    user->execute(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET FANTASIA = 'x'"));
    user->execute(QStringLiteral("INSERT INTO TORQA_FIS.LOG_CHAMADA (ID, TEXTO) VALUES (1, :T)"),
                  binds({{"T", QStringLiteral("chamada")}}));
    user->rollback();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.LOG_CHAMADA")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA WHERE FANTASIA = 'x'")).toInt(),
              0);
}

// A failing statement reaches the caller as an error and nowhere else: statements carry personal data.
TEST_F(Postgres, AFailingStatementPrintsNothing) {
    test::CapturedStderr captured;
    EXPECT_DB_ERROR(
        session->execute(QStringLiteral("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA,"
                                        " RAZAO_SOCIAL) VALUES (1, 'Maria da Silva 12345678909')")),
        "ORA-00001");
    EXPECT_DB_ERROR(scalar(QStringLiteral("SELECT 1 / 0 FROM DUAL WHERE 'Maria' = 'Maria'")), "ORA-01476");
    EXPECT_EQ(captured.text(), QByteArray());
}

TEST_F(Postgres, ReadOnlyCriteriaAreEnforcedByTheServer) {
    db::ResultSet rs;
    EXPECT_DB_ERROR(session->executeReadOnly(QStringLiteral("DELETE FROM TORQA_FIS.EMPRESA"), {}, &rs, {}),
                    "ORA-01456");
    EXPECT_DB_ERROR(session->executeReadOnly(QStringLiteral("SELECT TORQA_FIS.SQ_EMPRESA.NEXTVAL FROM DUAL"),
                                             {}, &rs, {}),
                    "ORA-01456");
    db::ReadOnlyLimits limits;
    limits.timeLimitMs = 200;
    EXPECT_DB_ERROR(session->executeReadOnly(QStringLiteral("SELECT PG_SLEEP(5) FROM DUAL"), {}, &rs, limits),
                    "A consulta passou do tempo limite de 0,2 s e foi interrompida.");
    session->executeReadOnly(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA ORDER BY 1"), {}, &rs,
                             {});
    ASSERT_EQ(rs.rows.size(), 2u);
    EXPECT_EQ(rs.rows[0][0].toString(), QStringLiteral("Frigorífico Dois"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA")).toInt(), 2);
    // Inside an open transaction: refused, and the transaction goes on with its own writes.
    session->startTransaction();
    session->execute(
        QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET FANTASIA = 'antes' WHERE CODIGO_EMPRESA = 1"));
    EXPECT_DB_ERROR(session->executeReadOnly(QStringLiteral("DELETE FROM TORQA_FIS.EMPRESA"), {}, &rs, {}),
                    "ORA-01456");
    session->execute(
        QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET FANTASIA = 'depois' WHERE CODIGO_EMPRESA = 2"));
    session->commit();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA WHERE FANTASIA IS NOT NULL")).toInt(),
        2);
}

// The test's session signed in as the cluster's owner; a criterion on it still has the accounts' rights
// alone: no server file read, no other session ended.
TEST_F(Postgres, ACriterionOnTheOwnersConnectionHasNoMoreThanTheAccountsRights) {
    auto other = pg->openSession();
    const QVariant pid = scalar(*other, QStringLiteral("SELECT PG_BACKEND_PID() FROM DUAL"));
    db::ResultSet rs;
    for (const char* sql : {"SELECT PG_READ_FILE('PG_VERSION') FROM DUAL",
                            "SELECT PG_TERMINATE_BACKEND(:P) FROM DUAL", "SELECT COUNT(*) FROM PG_AUTHID"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(session->executeReadOnly(QString::fromLatin1(sql), binds({{"P", pid}}), &rs, {}),
                     EDatabaseError);
    }
    EXPECT_EQ(scalar(*other, QStringLiteral("SELECT 1 FROM DUAL")).toInt(), 1) << "the other session lives";
    session->executeReadOnly(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA"), {}, &rs, {});
    EXPECT_EQ(rs.rows.at(0).at(0).toInt(), 2);
    // Inside an open transaction too, and the session is its own role again afterwards.
    session->startTransaction();
    EXPECT_THROW(
        session->executeReadOnly(QStringLiteral("SELECT PG_READ_FILE('PG_VERSION') FROM DUAL"), {}, &rs, {}),
        EDatabaseError);
    session->commit();
    EXPECT_NE(scalar(QStringLiteral("SELECT CURRENT_USER FROM DUAL")).toString().toLower(),
              QStringLiteral("torqa_usuario"));
}

// One screen's cached edit of company 1, saved through UpdateSQL as the order screens save.
struct Editor {
    Editor(db::Session& s, const QString& alias) : database(alias) {
        saved = db::Session::defaultSession();
        db::Session::setDefaultSession(&s);
        database.Attach(s.handle());
        db::Session::setDefaultSession(saved);
        q = std::make_unique<db::Query>(&database);
        q->SetSQL("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
        update.ModifySQL.SetText("UPDATE TORQA_FIS.EMPRESA SET RAZAO_SOCIAL = :RAZAO_SOCIAL"
                                 " WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA");
        q->UpdateObject = &update;
        q->CachedUpdates = true;
        q->Open();
    }
    void edit(const QString& name) {
        q->Edit();
        q->FieldByName("RAZAO_SOCIAL")->SetAsString(name);
        q->Post();
    }
    void save() {
        db::TransactionGuard guard(database, db::TransactionMode::Join);
        q->ApplyUpdates();
        guard.commit();
        q->CommitUpdates();
    }
    db::Session* saved = nullptr;
    db::Database database;
    db::UpdateSQL update;
    std::unique_ptr<db::Query> q;
};

TEST_F(Postgres, TheSecondSaveOfOneRowIsRefusedAndTheFirstKept) {
    auto a = pg->openSession();
    auto b = pg->openSession();
    Editor first(*a, QStringLiteral("Primeiro")), second(*b, QStringLiteral("Segundo"));
    first.edit(QStringLiteral("Razão do primeiro"));
    second.edit(QStringLiteral("Razão do segundo"));
    first.save();
    EXPECT_DB_ERROR(second.save(), "O registro foi alterado ou excluído por outro usuário.");
    EXPECT_FALSE(second.database.InTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"))
                  .toString(),
              QStringLiteral("Razão do primeiro"));
}

TEST_F(Postgres, ARowHeldPastTheLimitRefusesTheSaveAndLosesNothing) {
    test::ScopedEnv timeout("TORQA_DB_LOCK_TIMEOUT_MS", "200");
    auto holder = pg->openSession();
    auto b = pg->openSession();
    Editor editor(*b, QStringLiteral("Espera"));
    editor.edit(QStringLiteral("Nova Razão"));
    holder->startTransaction();
    holder->execute(
        QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET FANTASIA = 'preso' WHERE CODIGO_EMPRESA = 1"));
    EXPECT_DB_ERROR(editor.save(), "O registro está em gravação por outro usuário há mais de 0,2 s. Nada foi "
                                   "gravado; tente novamente.");
    EXPECT_TRUE(editor.q->UpdatesPending());
    holder->rollback();
    editor.save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"))
                  .toString(),
              QStringLiteral("Nova Razão"));
}

TEST_F(Postgres, AConnectionLostInTheMiddleOfASaveWritesNothingAndComesBack) {
    auto user = pg->openSession();
    const qlonglong pid = scalar(*user, QStringLiteral("SELECT PG_BACKEND_PID() FROM DUAL")).toLongLong();
    user->startTransaction();
    user->execute(
        QStringLiteral("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9, 'Meia')"));
    scalar(QStringLiteral("SELECT PG_TERMINATE_BACKEND(:P) FROM DUAL"), binds({{"P", pid}}));
    try {
        user->execute(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET FANTASIA = 'x' WHERE CODIGO_EMPRESA = 9"));
        FAIL() << "the connection is gone";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A conexão com o servidor de banco de dados")))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Nada foi gravado"))) << e.Message().toStdString();
    }
    user->rollback();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 9")).toInt(), 0);
    // The next save reconnects, with the session's settings.
    EXPECT_EQ(scalar(*user, QStringLiteral("SELECT CURRENT_SETTING('lock_timeout') FROM DUAL")).toString(),
              QStringLiteral("10s"));
    user->execute(
        QStringLiteral("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9, 'Inteira')"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 9")).toInt(), 1);
}

} // namespace
