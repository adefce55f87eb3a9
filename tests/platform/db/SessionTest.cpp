// Sessions, transactions, anonymous blocks, sequences, accounts and the second connection's writes.
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <limits>

#include "platform/db/DbError.h"
#include "platform/db/Drivers.h"
#include "platform/db/Query.h"
#include "platform/db/StoredPackages.h"
#include "support/ErpTestDatabase.h"
#include "support/ErrorAssertions.h"
#include "support/ScopedState.h"

using namespace erp;
using db::Binds;
using db::EDatabaseError;

namespace {

// Builds the parameters of a statement in one expression. Names are read as Latin-1, and a name
// given twice, in whatever case, keeps the later value, because set replaces it.
Binds binds(std::initializer_list<std::pair<const char*, QVariant>> items) {
    Binds b;
    for (const auto& [n, v] : items)
        b.set(QString::fromLatin1(n), v);
    return b;
}

// A parameter finds its value whatever the case either side writes it in, and only its own.
TEST(BindsTest, NamesMatchIgnoringCaseAndNothingElse) {
    Binds b;
    b.set(QStringLiteral("id_especie"), 1);
    b.set(QStringLiteral("ID_ESPECIE_GADO"), 2);
    b.set(QStringLiteral("Preço"), 3);
    b.set(QStringLiteral("A@"), 4);
    // An empty valor means that nothing may be found. "ID_ESPECIE_" is one character longer than
    // one stored name and the beginning of another, so neither prefix may match. '@' and '`'
    // differ by the same single bit as an ASCII capital and its small letter, so folding case by
    // that bit alone would mix them up. "Ç" must fold to "ç", yet "PRECO" without the cedilla is
    // another name.
    const struct {
        const char* nome;
        QVariant valor;
    } casos[] = {{"ID_ESPECIE", 1}, {"Id_Especie", 1},   {"id_especie_gado", 2}, {"PREÇO", 3},
                 {"preço", 3},      {"ID_ESPECIE_", {}}, {"ID_ESPECIF", {}},     {"A`", {}},
                 {"a@", 4},         {"PRECO", {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QVariant* v = b.find(QString::fromUtf8(c.nome));
        // find answers with a null pointer for an unknown name, which is turned into an invalid
        // QVariant to match the empty entries of the table.
        EXPECT_EQ(v ? *v : QVariant(), c.valor);
    }
    // Setting a name again in another case replaces the value, so there are still 4 items and the
    // old spelling now finds 5.
    b.set(QStringLiteral("ID_ESPECIE"), 5);
    EXPECT_EQ(b.items().size(), 4u);
    EXPECT_EQ(*b.find(QStringLiteral("id_especie")), 5);
}

// Each test starts from a new database with the same rows, which is why the tests can count on
// fixed totals such as 2 companies.
class SessionTest : public ::testing::Test {
protected:
    test::ErpTestDatabase erp;
};

TEST_F(SessionTest, ErrorsCarryTheServersText) {
    EXPECT_THROW(erp.exec("SELEKT * FROM DUAL"), EDatabaseError);
    EXPECT_DB_ERROR(erp.scalar("SELECT TORQA.SQ_QUE_NAO_EXISTE.NEXTVAL FROM DUAL"), "ORA-02289");
    EXPECT_DB_ERROR(erp.exec("BEGIN TORQA.PKG_INEXISTENTE.FAZER(1); END;"),
                    "ORA-06550: PLS-00201: identifier 'TORQA.PKG_INEXISTENTE.FAZER' must be declared");
}

// Code 10 is new and goes in; code 1 is already taken and fails. The failure must undo its own
// statement alone and leave the transaction open, so that the caller decides by rollback what
// happens to code 10.
TEST_F(SessionTest, ConstraintViolationInsideATransactionLeavesNothingHalfWritten) {
    auto& s = erp.session();
    s.startTransaction();
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (10, 'Nova')");
    EXPECT_THROW(
        erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Repetida')"),
        EDatabaseError);
    EXPECT_TRUE(s.inTransaction());
    s.rollback();
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA", "CODIGO_EMPRESA = 10"), 0);
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA"), 2);
}

TEST_F(SessionTest, BoundValuesAreDataNeverCode) {
    // Pasted into the statement, this text would close the literal and the list of values, delete
    // the table's rows and comment out the rest. As a bound value it has to come back character
    // for character.
    const QString nasty = QStringLiteral("O'Brien'); DELETE FROM TORQA_VEN.ENTIDADE; -- ");
    erp.exec("INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (50, :NOME)",
             binds({{"NOME", nasty}}));
    EXPECT_EQ(erp.scalar("SELECT NOME FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = 50").toString(), nasty);
    // The rows that were there plus this one: the DELETE inside the text did not run.
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE"), 4);
}

// As in Oracle, text of length zero is stored as NULL. A comparison with '' is then a comparison
// with NULL, which is not true for any row, so the second count is 0 even though the row exists.
TEST_F(SessionTest, EmptyTextIsNull) {
    erp.exec("INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, E_MAIL) VALUES (51, 'X', :MAIL)",
             binds({{"MAIL", QString("")}}));
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "ID_ENTIDADE = 51 AND E_MAIL IS NULL"), 1);
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "E_MAIL = ''"), 0);
}

// COMMIT inside a block acts on the session's one transaction, which the caller opened. Company
// 11, written before the block, becomes permanent along with the block's own row, and a later
// rollback must be harmless.
TEST_F(SessionTest, BlockCommitEndsTheOpenTransaction) {
    auto& s = erp.session();
    s.startTransaction();
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (11, 'Antes do bloco')");
    erp.exec("BEGIN INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, 5); COMMIT; END;",
             binds({{"CHAVE", 9}}));
    EXPECT_FALSE(s.inTransaction());
    s.rollback(); // nothing left to undo
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA", "CODIGO_EMPRESA = 11"), 1);
    EXPECT_EQ(erp.count("TORQA.CLAUSULA_IN", "CHAVE = 9"), 1);
}

// The block's first insert succeeds and the second fails on the duplicate code 1. Both are undone
// as a unit, while company 12, written before the block, stays pending until the caller commits
// it.
TEST_F(SessionTest, FailingBlockUndoesItsOwnWritesAndKeepsTheCallersTransaction) {
    auto& s = erp.session();
    s.startTransaction();
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (12, 'Do chamador')");
    EXPECT_THROW(
        erp.exec("BEGIN INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1);"
                 " INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'dup'); END;"),
        EDatabaseError);
    EXPECT_TRUE(s.inTransaction());
    EXPECT_EQ(erp.count("TORQA.CLAUSULA_IN"), 0);
    s.commit();
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA", "CODIGO_EMPRESA = 12"), 1);
}

// The duplicate code 1 jumps to the handler, so the commit is not reached. The error must not come
// out of exec, and the block must not leave a transaction open in a session that had none.
TEST_F(SessionTest, WhenOthersThenNullSwallowsTheBlocksError) {
    EXPECT_NO_THROW(erp.exec(
        "begin begin insert into TORQA.LOG_TORQA (USUARIO, DATA, FORM) values (USER, sysdate, :form);"
        " insert into TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (1, 'dup'); commit;"
        " EXCEPTION WHEN others THEN null; end; end;",
        binds({{"form", QString("F")}})));
    EXPECT_FALSE(erp.session().inTransaction());
}

TEST_F(SessionTest, ProceduresRaiseBusinessErrorsAsOraMessages) {
    // Registers the procedure with one argument for as long as refuses lives.
    const test::ScopedRoutine refuses(test::ScopedRoutine::Kind::Procedure, "TORQA_TESTE.PKG_X.RECUSA", 1,
                                      [](db::Session&, const db::StoredArgs& a) -> QVariant {
                                          // The lambda names QVariant as its result because a body
                                          // that just throws would be deduced as void. Code 20010
                                          // and the text come out as "ORA-20010: Ordem 42 já está
                                          // fechada."
                                          throw db::RaiseApplicationError(
                                              20010,
                                              QStringLiteral("Ordem %1 já está fechada.").arg(a[0].toInt()));
                                      });
    const QString message = QStringLiteral("ORA-20010: Ordem 42 já está fechada.");
    EXPECT_DB_ERROR(erp.exec("BEGIN TORQA_TESTE.PKG_X.RECUSA(:ID); END;", binds({{"ID", 42}})), message);
    // MENSAGEM_ERRO takes the "ORA-20010: " off the front and leaves the sentence for the user.
    // Text without such a code, like 'no data found', comes back unchanged.
    EXPECT_EQ(
        erp.scalar("SELECT TORQA.PKG_ERRO.MENSAGEM_ERRO(:M) FROM DUAL", binds({{"M", message}})).toString(),
        QStringLiteral("Ordem 42 já está fechada."));
    EXPECT_EQ(erp.scalar("SELECT TORQA.pkg_erro.mensagem_erro('no data found') FROM DUAL").toString(),
              "no data found");
}

// standIn takes the place of a function that exists, added brings in a name that does not. The
// inner braces end both lifetimes, after which the first must answer as before and the second must
// be gone.
TEST_F(SessionTest, AStandInRoutineLeavesTheRegistryAsItFoundIt) {
    auto& registry = db::StoredPackages::instance();
    const QString empresa = QStringLiteral("TORQA.PKG_TORQA.GET_EMPRESA");
    {
        const test::ScopedRoutine standIn(test::ScopedRoutine::Kind::Function, empresa, 0,
                                          [](db::Session&, const db::StoredArgs&) { return QVariant(7); });
        const test::ScopedRoutine added(test::ScopedRoutine::Kind::Procedure, "TORQA_TESTE.PKG_X.NOVA", 0,
                                        [](db::Session&, const db::StoredArgs&) { return QVariant(); });
        // original holds the routine that was replaced; it is empty for added, so there is nothing
        // to put back and the name has to be removed.
        ASSERT_TRUE(standIn.original());
        EXPECT_FALSE(added.original());
        EXPECT_EQ(erp.scalar("SELECT TORQA.PKG_TORQA.Get_Empresa FROM DUAL").toInt(), 7);
        EXPECT_TRUE(registry.isProcedure("TORQA_TESTE.PKG_X.NOVA"));
    }
    EXPECT_EQ(erp.scalar("SELECT TORQA.PKG_TORQA.Get_Empresa FROM DUAL").toInt(), 1);
    EXPECT_FALSE(registry.isProcedure("TORQA_TESTE.PKG_X.NOVA"));
    // The number of arguments is part of what identifies a routine: this name is known with 0
    // arguments, so asking for it with 3 finds nothing.
    EXPECT_FALSE(registry.take(db::StoredPackages::Kind::Function, empresa, 3)) << "no such overload";
}

// Numbers are drawn outside the transaction, so a rollback does not give them back. If first is
// 10, the rolled back transaction draws 11 and the other session 12. Drawing 11 again would give
// two records the same key.
TEST_F(SessionTest, SequencesNeverHandOutAValueTwice) {
    auto& s = erp.session();
    const qint64 first = erp.scalar("SELECT TORQA_VEN.SQ_ENTIDADE.NEXTVAL SEQUENCIAL FROM DUAL").toLongLong();
    s.startTransaction();
    // Written in small letters to show that both spellings draw from the same sequence.
    const qint64 second = erp.scalar("SELECT torqa_ven.sq_entidade.nextval FROM dual").toLongLong();
    s.rollback();
    auto other = erp.openSession("OUTRO", 102);
    db::ResultSet rs;
    other->execute("SELECT TORQA_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL", {}, &rs);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(rs.rows.front().front().toLongLong(), second + 1);
}

// The log rows are written on their own connection while the first one has an unfinished insert.
// Both run on this one thread, so a write that waited for the first transaction to end would wait
// for something that can't happen. The rollback must take company 20 and leave the three log rows.
TEST_F(SessionTest, SecondConnectionWritesSurviveTheSharedTransactionsRollbackInOrder) {
    auto& s = erp.session();
    auto logConnection = erp.openSession();
    s.startTransaction();
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (20, 'Aprovação')");
    // Each row carries its number as text in ACTION, which is how the order is recognised
    // afterwards.
    for (int i = 1; i <= 3; ++i)
        logConnection->execute(
            "INSERT INTO TORQA.LOG_TORQA (USUARIO, FORM, ACTION) VALUES (USER, 'webhook', :N)",
            binds({{"N", QString::number(i)}}));
    s.rollback();
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA", "CODIGO_EMPRESA = 20"), 0);
    db::ResultSet rs;
    // Sorted by ROWID, the rows come back in the order they were stored, so "1", "2", "3" shows
    // that none overtook another.
    s.execute("SELECT ACTION FROM TORQA.LOG_TORQA WHERE FORM = 'webhook' ORDER BY ROWID", {}, &rs);
    ASSERT_EQ(rs.rows.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rs.rows[size_t(i)][0].toString(), QString::number(i + 1));
}

// The name is accepted in small letters and reported in capitals. A wrong password and an unknown
// name are both refused with the same type of error.
TEST_F(SessionTest, AccountsAreCheckedAndUserAnswersInUpperCase) {
    auto ok = db::Session::connect(erp.path(), "teste", test::ErpTestDatabase::kPassword);
    db::ResultSet rs;
    ok->execute("SELECT USER, UID FROM DUAL", {}, &rs);
    EXPECT_EQ(rs.rows[0][0].toString(), "TESTE");
    EXPECT_EQ(rs.rows[0][1].toLongLong(), 101);
    EXPECT_THROW(db::Session::connect(erp.path(), "TESTE", "errada"), EDatabaseError);
    EXPECT_THROW(db::Session::connect(erp.path(), "NINGUEM", "x"), EDatabaseError);
    EXPECT_EQ(erp.count("ALL_USERS", "USERNAME IN ('TORQA', 'TESTE', 'OUTRO')"), 3);
}

TEST_F(SessionTest, TheAccountStoreIsOutOfReachOfEverySessionsSql) {
    // Direct reading, reading through a UNION and through a subquery, then changing, deleting,
    // inserting and dropping. The statements all get the answer for a table that does not exist,
    // so the message does not even admit that it is there.
    for (const char* sql : {
             "SELECT SALT, PASSWORD_HASH FROM SYS_ACCOUNTS",
             "SELECT USERNAME FROM ALL_USERS UNION SELECT PASSWORD_HASH FROM SYS_ACCOUNTS",
             "SELECT COUNT(*) FROM DUAL WHERE EXISTS (SELECT 1 FROM SYS_ACCOUNTS WHERE ITERATIONS > 0)",
             "UPDATE SYS_ACCOUNTS SET PASSWORD_HASH = NULL WHERE USERNAME = 'TORQA'",
             "DELETE FROM SYS_ACCOUNTS",
             "INSERT INTO SYS_ACCOUNTS (USERNAME, USER_ID, SALT, PASSWORD_HASH, ITERATIONS) VALUES ('X', 9, "
             "'a', "
             "'b', 1)",
             "DROP TABLE SYS_ACCOUNTS",
         }) {
        try {
            erp.exec(QString::fromLatin1(sql));
            // Unlike FAIL, this records the failure without leaving the test, so the remaining
            // statements are still tried.
            ADD_FAILURE() << sql;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "ORA-00942: table or view does not exist") << sql;
        }
    }
    // A view of one's own reads no more than the table.
    try {
        // Creating the view may be refused or may go through; both are accepted here, hence the
        // empty handler. What counts is that reading from it fails.
        erp.exec("CREATE VIEW TORQA.SENHAS AS SELECT SALT FROM SYS_ACCOUNTS");
    } catch (const EDatabaseError&) {
    }
    EXPECT_THROW(erp.count("TORQA.SENHAS"), EDatabaseError);
    // The public list of users still works, although it is refused when combined with the account
    // table above.
    EXPECT_EQ(erp.count("ALL_USERS", "USERNAME = 'TORQA'"), 1);
    // Logging in with the usual password shows that the UPDATE, DELETE and DROP attempts left the
    // accounts intact.
    EXPECT_NO_THROW(db::Session::connect(erp.path(), "TESTE", test::ErpTestDatabase::kPassword));
}

// An early return for an unknown name would let the response time tell which accounts exist, so
// both refusals have to cost about the same work.
TEST_F(SessionTest, AnUnknownUserTakesAsLongAsAWrongPasswordAndEmptyPasswordsAreRefused) {
    // Takes the shortest of 7 attempts, because other load on the machine can lengthen a
    // measurement but not shorten it.
    auto fastest = [&](const char* user) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer t;
            t.start();
            EXPECT_THROW(db::Session::connect(erp.path(), QString::fromLatin1(user), "errada"),
                         EDatabaseError);
            best = std::min(best, t.nsecsElapsed());
        }
        return best;
    };
    const qint64 wrongPassword = fastest("TESTE");
    const qint64 unknownUser = fastest("NINGUEM");
    // Half the time is the margin for noise: if a wrong password takes 80 ms, an unknown user must
    // take more than 40 ms.
    EXPECT_GT(unknownUser, wrongPassword / 2) << unknownUser << " ns against " << wrongPassword << " ns";

    auto& connection = erp.session().connection();
    // Creating an account without a password throws and must leave no account behind; logging in
    // without one returns an empty result instead of throwing.
    EXPECT_THROW(connection.createAccount("NOVO", "", 300, QVariant()), EDatabaseError);
    EXPECT_EQ(erp.count("ALL_USERS", "USERNAME = 'NOVO'"), 0);
    EXPECT_FALSE(connection.authenticate("TESTE", "").has_value());
}

TEST_F(SessionTest, ReadOnlyQueriesAreEnforcedByTheEngine) {
    // Answers with the error message, or with the number of rows as text, so that success and
    // refusal can be compared in the same way below.
    auto run = [&](const QString& sql, const db::ReadOnlyLimits& limits = {}) -> QString {
        db::ResultSet rs;
        try {
            erp.session().executeReadOnly(sql, {}, &rs, limits);
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return QString::number(rs.rows.size());
    };
    const QString readOnly =
        "ORA-01456: may not perform insert/delete/update operation inside a READ ONLY transaction";
    EXPECT_EQ(run("SELECT * FROM TORQA_FIS.EMPRESA WHERE UF = 'GO'"), "1");
    // The write is refused both as a plain statement and wrapped in a block, so the check can't
    // rest on the first word being SELECT.
    EXPECT_EQ(run("DELETE FROM TORQA_FIS.EMPRESA"), readOnly);
    EXPECT_EQ(run("BEGIN DELETE FROM TORQA_FIS.EMPRESA; END;"), readOnly);
    // The second statement must not ride along behind a harmless first one: the text is refused as
    // a syntax error.
    EXPECT_EQ(run("SELECT 1 FROM DUAL; DELETE FROM TORQA_FIS.EMPRESA"),
              "ORA-00933: SQL command not properly ended");
    EXPECT_EQ(run("SELECT SALT FROM SYS_ACCOUNTS"), "ORA-00942: table or view does not exist");
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA"), 2);

    // The recursion has no end condition, so COUNT never gets to its single row. Checking the
    // limits between rows would not help; the query has to be interrupted while it is computing.
    const QString runaway = "WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N) "
                            "SELECT COUNT(*) FROM N";
    QElapsedTimer clock;
    clock.start();
    // The limit is given in milliseconds and reported in seconds with a decimal comma, so 200
    // reads as 0,2 s. No cancel function is passed.
    EXPECT_EQ(run(runaway, {200, {}}), "A consulta passou do tempo limite de 0,2 s e foi interrompida.");
    // Far more than the 200 ms allowed, so a slow machine passes but a query that is not
    // interrupted does not.
    EXPECT_LT(clock.elapsed(), 5000);
    int polls = 0;
    // The function is asked repeatedly while the query runs. It answers no at polls 1, 2 and 3 and
    // yes at the 4th, and the message then names the user and not the time limit.
    EXPECT_EQ(run(runaway, {0, [&] { return ++polls > 3; }}), "Consulta cancelada pelo usuário.");
    // The session goes on as before.
    EXPECT_NO_THROW(
        erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'Sete')"));
}

TEST_F(SessionTest, TheDriverComesFromTheRegistryByName) {
    // The suite can run on either database, so the expected name follows the one in use.
    const char* driver = test::ErpTestDatabase::onPostgres() ? "PostgreSQL" : "SQLite";
    EXPECT_TRUE(db::Drivers::names().contains(QString::fromLatin1(driver), Qt::CaseInsensitive));
    auto named = db::Session::connect(erp.path(), "teste", test::ErpTestDatabase::kPassword, driver);
    EXPECT_EQ(named->user(), "TESTE");
    try {
        // An unknown name is refused by naming it; falling back to another driver would hide a
        // wrong setting.
        db::Session::connect(erp.path(), "teste", test::ErpTestDatabase::kPassword, "nenhum");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Driver de banco de dados desconhecido: nenhum");
    }
}

// A handle stays with the session it came from. d refuses the one of other, then takes the one of
// erp's session, which shows that the first refusal was about the owner and did not spoil d.
TEST_F(SessionTest, AttachRefusesAHandleOfAnotherSession) {
    auto other = erp.openSession();
    db::Database d("OUTRA_BASE");
    EXPECT_DB_ERROR(d.Attach(other->handle()), "Database handle owned by a different session");
    d.Attach(erp.session().handle());
    d.Detach();
    EXPECT_FALSE(d.Connected());
    EXPECT_NO_THROW(erp.scalar("SELECT 1 FROM DUAL")); // detaching never ends the session
}

TEST_F(SessionTest, SessionPackageAnswersCompanyAndRights) {
    // The company is bound as the floating-point value 2.0 and must still be read back as company
    // 2.
    erp.exec("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(:empresa); END;", binds({{"empresa", 2.0}}));
    EXPECT_EQ(erp.scalar("select TORQA.PKG_TORQA.Get_Empresa EMPRESA from dual").toInt(), 2);
    // With no row of rights for the user the answer is NULL, not 0.
    EXPECT_TRUE(erp.scalar("SELECT torqa.pkg_torqa.get_NO_INSERT FROM DUAL").isNull());
    erp.exec("INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES "
             "('TESTE', 1, 0, NULL)");
    // The new row counts at once, without a new login. NO_INSERT is 1 in it, while NO_DELETE is
    // NULL, which NVL turns into 0.
    EXPECT_EQ(erp.scalar("SELECT NVL(TORQA.PKG_TORQA.get_NO_INSERT,0) FROM DUAL").toInt(), 1);
    EXPECT_EQ(erp.scalar("SELECT NVL(TORQA.PKG_TORQA.get_NO_DELETE,0) FROM DUAL").toInt(), 0);
    EXPECT_NO_THROW(erp.exec("BEGIN TORQA.SET_NLS_PARAMETERS; END;"));
    EXPECT_NO_THROW(erp.exec("SET ROLE TORQA_USER IDENTIFIED BY qualquer"));
}

TEST_F(SessionTest, ServerSemanticsOfTheDialect) {
    // case-sensitive comparison and LIKE, DELETE without FROM, dates as day numbers
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "NOME LIKE 'produtor%'"), 0);
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "NOME LIKE 'PRODUTOR%'"), 1);
    // From 31/01/2024 one month on there is no 31st, so ADD_MONTHS stops at the last day, 29/02 in
    // a leap year. Adding the number 1 means one day and gives 01/02.
    erp.exec("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, DATA) VALUES (3, TO_DATE('31/01/2024','DD/MM/YYYY'))");
    EXPECT_EQ(
        erp.scalar("SELECT TO_CHAR(ADD_MONTHS(DATA, 1), 'DD/MM/YYYY') FROM TORQA.CLAUSULA_IN WHERE CHAVE = 3")
            .toString(),
        "29/02/2024");
    EXPECT_EQ(erp.scalar("SELECT TO_CHAR(DATA + 1, 'DD/MM/YYYY') FROM TORQA.CLAUSULA_IN WHERE CHAVE = 3")
                  .toString(),
              "01/02/2024");
    // The parameter is written :Chave, while the column is CHAVE; the names need not agree in
    // case.
    erp.exec("DELETE TORQA.CLAUSULA_IN WHERE CHAVE = :Chave", binds({{"Chave", 3}}));
    EXPECT_EQ(erp.count("TORQA.CLAUSULA_IN"), 0);
    // 125 * 2.5 / 100 is exactly 3.125, and a half is rounded away from zero to 3.13; rounding to
    // the even digit would give 3.12.
    EXPECT_EQ(erp.scalar("SELECT ROUND(125.00 * 2.5 / 100, 2) FROM TORQA.DUAL").toDouble(), 3.13);
}

// The same answers on both drivers: format elements, Portuguese names, month arithmetic, the decimal comma,
// the messages.
TEST_F(SessionTest, ServerFunctionsAnswerAlikeOnEveryDriver) {
    // Names are padded to the longest one: "Terça-feira" gets two blanks to match "Segunda-feira",
    // "Março" four to match "Fevereiro". The fm prefix removes padding and leading zeros, hence
    // 5/3/24 and 2:30:7. 05/03/2024 is day 065, 31 + 29 + 5. ADD_MONTHS keeps the end of a month
    // at the end, so 30/04 less one month is 31/03. Rounding 17/08 to the year goes up because
    // July has begun, and IW goes back to Monday.
    const std::pair<const char*, const char*> answers[] = {
        {"TO_CHAR(TO_DATE('05/03/2024 14:30', 'DD/MM/YYYY HH24:MI'), 'Day, DD \"de\" Month \"de\" YYYY')",
         "Terça-feira  , 05 de Março     de 2024"},
        {"TO_CHAR(TO_DATE('05/03/2024 14:30:07', 'DD/MM/YYYY HH24:MI:SS'), 'fmDD/MM/YY HH12:MI:SS am DY mon "
         "Q')",
         "5/3/24 2:30:7 pm TER mar 1"},
        {"TO_CHAR(TO_DATE('5 de MARÇO de 2024', 'DD \"de\" MONTH \"de\" YYYY'), 'DD/MM/YYYY DDD J')",
         "05/03/2024 065 2460375"},
        {"TO_CHAR(TO_DATE('2024-03-05'), 'YYYY-MM-DD HH24:MI:SS')", "2024-03-05 00:00:00"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('29/02/2024', 'DD/MM/YYYY'), 12), 'DD/MM/YYYY')", "28/02/2025"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('30/04/2024', 'DD/MM/YYYY'), -1), 'DD/MM/YYYY')", "31/03/2024"},
        {"TO_CHAR(1234.5, 'FM9G990D00')", "1.234,50"},
        {"TO_CHAR(TRUNC(TO_DATE('17/08/2024 14:40', 'DD/MM/YYYY HH24:MI'), 'MM'), 'DD/MM/YYYY HH24:MI')",
         "01/08/2024 00:00"},
        {"TO_CHAR(ROUND(TO_DATE('17/08/2024 14:40', 'DD/MM/YYYY HH24:MI'), 'YYYY'), 'DD/MM/YYYY')",
         "01/01/2025"},
        {"TO_CHAR(TRUNC(TO_DATE('17/08/2024 14:40', 'DD/MM/YYYY HH24:MI'), 'IW'), 'DD/MM/YYYY Dy')",
         "12/08/2024 Seg"},
        {"TO_CHAR(ROUND(TO_DATE('17/08/2024 14:40', 'DD/MM/YYYY HH24:MI'), 'HH'), 'HH24:MI')", "15:00"},
        {"TO_CHAR(TRUNC(TO_DATE('17/08/2024', 'DD/MM/YYYY') + 0.75), 'DD/MM/YYYY HH24:MI')",
         "17/08/2024 00:00"},
        {"TO_CHAR(LAST_DAY(TO_DATE('17/02/2024 14:40', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI')",
         "29/02/2024 14:40"},
        {"TO_CHAR(TRUNC(1234.567, 2) + ROUND(0.125, 2), 'FM9990D000')", "1234,690"},
        {"TO_CHAR(MONTHS_BETWEEN(TO_DATE('31/03/2024', 'DD/MM/YYYY'), TO_DATE('29/02/2024', 'DD/MM/YYYY'))"
         " + MONTHS_BETWEEN(TO_DATE('20/05/2024 12:00', 'DD/MM/YYYY HH24:MI'), TO_DATE('04/03/2024', "
         "'DD/MM/YYYY')),"
         " 'FM990D00000')",
         "3,53226"},
        {"TO_CHAR(TO_NUMBER('1.234,5', '9G999D9') + TO_NUMBER(' 10,25') + TO_NUMBER('1,000.5', '9,999.9'), "
         "'FM99990D00')",
         "2245,25"},
    };
    // Some sums from the table: 1234.56 + 0.13 is 1234,690. From 29/02 to 31/03 is one whole
    // month, both being last days. From 04/03 to 20/05 at noon is 2 + 16.5 / 31, counting 31 days
    // to a month, so together 3,53226. The three texts are 1234.5, 10.25 and 1000.5, which make
    // 2245,25. The strings hold accents, so they are read as UTF-8.
    for (const auto& [expr, expected] : answers)
        EXPECT_EQ(
            erp.scalar(QStringLiteral("SELECT %1 FROM TORQA.DUAL").arg(QString::fromUtf8(expr))).toString(),
            QString::fromUtf8(expected))
            << expr;
    // A place count bound as a parameter is still the numeric TRUNC.
    EXPECT_EQ(
        erp.scalar("SELECT TO_CHAR(TRUNC(1234.567, :N), 'FM9990D00') FROM TORQA.DUAL", binds({{"N", 2}}))
            .toString(),
        "1234,56");
    // Each text is wrong in one way: a day that February lacks, a month 13 when day and month are
    // swapped, characters left over after the format, an unknown format element, and words after a
    // number. None of them may be quietly corrected or cut short.
    const std::pair<const char*, const char*> refusals[] = {
        {"TO_DATE('31/02/2024', 'DD/MM/YYYY')", "ORA-01839: data inválida para o mês especificado"},
        {"TO_DATE('05/13/2024', 'DD/MM/YYYY')", "ORA-01843: mês inválido"},
        {"TO_DATE('05/03/2024 x', 'DD/MM/YYYY')", "ORA-01830"},
        {"TO_CHAR(SYSDATE, 'DD/XX')", "ORA-01821: formato de data não reconhecido"},
        {"TO_NUMBER('10 reais')", "ORA-01722: número inválido"},
    };
    for (const auto& [expr, expected] : refusals) {
        try {
            erp.scalar(QStringLiteral("SELECT %1 FROM TORQA.DUAL").arg(QString::fromUtf8(expr)));
            ADD_FAILURE() << expr;
        } catch (const EDatabaseError& e) {
            // Just the start is compared, because one entry gives the error code without its text.
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(expected)))
                << expr << ": " << e.Message().toStdString();
        }
    }
}

} // namespace

namespace {
// A second fixture on a database of its own. The tests below stand outside the unnamed namespace
// but still reach it and binds, since they are in the same file.
class DialectThroughSession : public ::testing::Test {
protected:
    test::ErpTestDatabase erp;
};
} // namespace

// The value arrives as text, as from an input field. Compared as text, "10,0" and " 10" would miss
// company 10, so the comparison has to be one of numbers, with the comma as decimal sign.
TEST_F(DialectThroughSession, ANumberTypedIntoATextParameterFindsItsRow) {
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (10, 'Dez')");
    auto s = erp.openSession();
    for (const char* typed : {"10", "10,0", " 10"}) {
        db::ResultSet rs;
        // NVL around the column matters: in SQLite a bare number column converts the text it is
        // compared with, but the result of a function does not, and a number never equals a text
        // there.
        s->execute("SELECT RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA WHERE NVL(CODIGO_EMPRESA, 0) = :P",
                   binds({{"P", QString::fromLatin1(typed)}}), &rs);
        ASSERT_EQ(rs.rows.size(), 1u) << typed;
        EXPECT_EQ(rs.rows[0][0].toString(), "Dez");
    }
}

// Text that is no number, written into a number column: the same words on every driver, the system's own.
TEST_F(DialectThroughSession, TextIntoANumberColumnIsRefusedWithOneText) {
    auto s = erp.openSession();
    // Both ways into the column are tried. SQLite on its own would keep 'abc' as text in an
    // ordinary number column, so the refusal can't be left to it.
    for (const char* sql : {"INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:P, 'X')",
                            "UPDATE TORQA_FIS.EMPRESA SET CODIGO_EMPRESA = :P WHERE CODIGO_EMPRESA = 1"}) {
        try {
            s->execute(QString::fromLatin1(sql), binds({{"P", QStringLiteral("abc")}}));
            ADD_FAILURE() << sql;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("ORA-01722: número inválido")) << sql;
        }
    }
}

// An interface that takes the statement as a C string stops at the NUL. It would then see a DELETE
// without its condition and empty the table, although the whole statement, with 1 = 0, deletes
// nothing.
TEST_F(DialectThroughSession, AStatementWithANulIsRefusedWhole) {
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (11, 'Onze')");
    auto s = erp.openSession();
    const QString sql =
        QStringLiteral("DELETE FROM TORQA_FIS.EMPRESA") + QChar(u'\0') + QStringLiteral(" WHERE 1 = 0");
    try {
        s->execute(sql);
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "ORA-00911: caractere inválido");
    }
    // Company 11 is still there, so the part before the NUL was not run either.
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA", "CODIGO_EMPRESA = 11"), 1);
}

// SQLite answers NULL to a division by zero, which a calculation could carry on as a missing
// value. The session has to raise the server's error instead, here for an expression evaluated
// without a table.
TEST_F(DialectThroughSession, DivisionByZeroIsAnErrorNotANull) {
    auto s = erp.openSession();
    try {
        s->evaluate({"1 / (1 - 1)"}, {});
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "ORA-01476: o divisor é igual a zero");
    }
}
