// The test database's own tear-down: a test program whose case failed ends as a program that failed, whatever
// its tear-down meets, with nothing printed of the tear-down.
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include "platform/db/DbError.h"
#include "platform/db/postgresql/PostgresConnection.h"
#include "support/ErpTestDatabase.h"

using namespace erp;

namespace {

// Run only by the case below, in a program of its own: a case fails after a failing statement, and by
// the program's end the cluster is out of reach, so that dropping the template base fails too.
TEST(TestDatabase, DISABLED_FailsOnPurpose) {
    {
        test::ErpTestDatabase erp;
        EXPECT_THROW(erp.exec(QStringLiteral("SELEKT 1 FROM DUAL")), db::EDatabaseError);
        EXPECT_EQ(erp.count(QStringLiteral("TORQA_FIS.EMPRESA")), -1) << "falha de propósito";
    }
    if (test::ErpTestDatabase::onPostgres())
        qputenv("ERP_TEST_PG", "postgresql:///postgres?host=/nenhum&user=erp_admin&password=segredo");
}

TEST(TestDatabase, AProgramWithAFailedCaseEndsCleanly) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_also_run_disabled_tests"),
             QStringLiteral("--gtest_filter=TestDatabase.DISABLED_FailsOnPurpose")});
    ASSERT_TRUE(p.waitForStarted());
    const qint64 pid = p.processId();
    ASSERT_TRUE(p.waitForFinished(120000));
    const QByteArray err = p.readAllStandardError();
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.constData();
    EXPECT_EQ(p.exitCode(), 1) << err.constData();
    EXPECT_TRUE(out.contains("falha de propósito")) << out.constData();
    EXPECT_FALSE(err.contains("QRegularExpression")) << err.constData();
    EXPECT_FALSE(err.contains("free()")) << err.constData();
    EXPECT_FALSE(err.contains("segredo")) << err.constData();
    // The base the other program could not drop goes now.
    if (test::ErpTestDatabase::onPostgres())
        db::PostgresConnection::open(qEnvironmentVariable("ERP_TEST_PG"))
            ->executeNative(QStringLiteral("DROP DATABASE IF EXISTS erp_tmpl_%1 WITH (FORCE)").arg(pid));
}

} // namespace
