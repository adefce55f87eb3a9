// The test database's own tear-down: a test program whose case failed still ends as a program that failed,
// with its PostgreSQL template base dropped and nothing printed of the tear-down.
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include "platform/db/postgresql/PostgresConnection.h"
#include "support/ErpTestDatabase.h"

using namespace erp;

namespace {

// Run only by the case below, in a program of its own.
TEST(TestDatabase, DISABLED_FailsOnPurpose) {
    test::ErpTestDatabase erp;
    EXPECT_EQ(erp.count(QStringLiteral("TORQA_FIS.EMPRESA")), -1) << "falha de propósito";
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
    if (test::ErpTestDatabase::onPostgres()) {
        test::ErpTestDatabase erp;
        EXPECT_EQ(erp.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :N"),
                             [&] {
                                 db::Binds b;
                                 b.set(QStringLiteral("N"), QStringLiteral("erp_tmpl_%1").arg(pid));
                                 return b;
                             }())
                      .toInt(),
                  0);
    }
}

} // namespace
