// Many workstations on one file: locks that hold, writes that land or fail at once, writers that wait.
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include "DbPeer.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/sqlite/SqliteDialect.h"
#include "support/ErpTestDatabase.h"

using namespace erp;
using db::EDatabaseError;

namespace {

class Concurrency : public ::testing::Test {
protected:
    static QString table(const char* qualified) { return QString::fromStdString(db::mangleName(qualified)); }
    QString companiesSeenByAnotherProgram(const QString& where) {
        return test::peerScalar(
            erp.path(),
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table("TORQA_FIS.EMPRESA"), where));
    }

    test::ErpTestDatabase erp;
};

TEST_F(Concurrency, LocksSurviveAnotherDescriptorOfTheFileOpenedAndClosed) {
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (10, 'Antes')");
    // A file dialog or an export that merely opens and closes the database and its logs.
    for (const QString& f : {erp.path(), erp.path() + "-wal", erp.path() + "-shm"}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
        file.close();
    }
    // Another program comes and goes: it must see this process still holding the file, and leave its
    // write-ahead log alone.
    EXPECT_EQ(companiesSeenByAnotherProgram("CODIGO_EMPRESA = 10"), "1");
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (11, 'Depois')");
    EXPECT_EQ(companiesSeenByAnotherProgram("CODIGO_EMPRESA IN (10, 11)"), "2");
}

TEST_F(Concurrency, NoExportMayTargetTheDatabaseOrItsSideFiles) {
    for (const char* side : {"", "-wal", "-shm", "-journal", ".seq", ".log", ".log-wal"})
        EXPECT_TRUE(db::Session::isDatabaseFile(erp.path() + side)) << side;
    EXPECT_FALSE(db::Session::isDatabaseFile(erp.path() + ".pdf"));
    EXPECT_FALSE(db::Session::isDatabaseFile(erp.path().left(erp.path().size() - 3) + ".xlsx"));
}

TEST_F(Concurrency, ASecondConnectionsWriteLandsAtOnceOrFailsAtOnce) {
    auto& shared = erp.session();
    auto client = erp.openSession();
    shared.startTransaction();
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (20, 'Aprovação')");

    // The call log is written in a file of its own: it is there for everyone at once.
    EXPECT_EQ(
        client->execute("INSERT INTO TORQA.LOG_TORQA (USUARIO, FORM, ACTION) VALUES (USER, 'webhook', 'x')"),
        1);
    auto third = erp.openSession();
    db::ResultSet rs;
    third->execute("SELECT COUNT(*) FROM TORQA.LOG_TORQA WHERE FORM = 'webhook'", {}, &rs);
    EXPECT_EQ(rs.rows.front().front().toInt(), 1);

    // Any other write of a second connection is refused at once, never queued and reported done.
    QElapsedTimer clock;
    clock.start();
    try {
        client->execute("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (21, 'Fila')");
        FAIL() << "the write must fail while the transaction holds the file";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("ocupado")) << e.Message().toStdString();
    }
    EXPECT_LT(clock.elapsed(), 2000);
    client.reset(); // gone without commit or rollback: nothing of it waits to be written
    shared.rollback();
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA", "CODIGO_EMPRESA IN (20, 21)"), 0);
    EXPECT_EQ(erp.count("TORQA.LOG_TORQA", "FORM = 'webhook'"), 1);
}

TEST_F(Concurrency, AWriteTransactionWaitsForAnotherProgramsWriter) {
    const auto other = test::peerHoldingWriteLock(erp.path(), 600);
    // Reads before it writes, as the record editor's save does.
    db::TransactionGuard guard(erp.database());
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA"), 2);
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (30, 'Esperou')");
    guard.commit();
    EXPECT_TRUE(other->waitForFinished(30000));
    EXPECT_EQ(companiesSeenByAnotherProgram("CODIGO_EMPRESA = 30"), "1");
}

TEST_F(Concurrency, PastTheLimitTheSaveIsRefusedAndNothingIsLost) {
    qputenv("TORQA_DB_LOCK_TIMEOUT_MS", "200");
    auto session = erp.openSession();
    qunsetenv("TORQA_DB_LOCK_TIMEOUT_MS");
    struct DefaultSession {
        db::Session* saved = db::Session::defaultSession();
        ~DefaultSession() { db::Session::setDefaultSession(saved); }
    } restore;
    db::Session::setDefaultSession(session.get());
    db::Database database(QStringLiteral("Limite"));
    database.Attach(session->handle());

    db::Query q(&database);
    q.SetSQL("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    db::UpdateSQL update;
    update.ModifySQL.SetText("UPDATE TORQA_FIS.EMPRESA SET RAZAO_SOCIAL = :RAZAO_SOCIAL"
                             " WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA");
    q.UpdateObject = &update;
    q.CachedUpdates = true;
    q.Open();
    q.Edit();
    q.FieldByName("RAZAO_SOCIAL")->SetAsString("Nova Razão");
    q.Post();

    auto save = [&] {
        db::TransactionGuard guard(database, db::TransactionMode::Join);
        q.ApplyUpdates();
        guard.commit();
        q.CommitUpdates();
    };
    {
        const auto other = test::peerHoldingWriteLock(erp.path(), 3000);
        try {
            save();
            FAIL() << "the save must be refused past the limit";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("O banco de dados está ocupado com a gravação de outro usuário há "
                                     "mais de 0,2 s. Nada foi gravado; tente novamente."));
        }
        EXPECT_TRUE(q.UpdatesPending());
        EXPECT_FALSE(database.InTransaction());
        other->kill();
        other->waitForFinished();
    }
    save();
    EXPECT_EQ(erp.scalar("SELECT RAZAO_SOCIAL FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString(),
              "Nova Razão");
}

} // namespace
