// Test entry point: every test binary runs under a Qt application (offscreen when no display is set).
#include <QApplication>
#include <gtest/gtest.h>

#include "support/ScriptedDialogs.h"

namespace {
// The suite on the PostgreSQL driver needs the cluster scripts/pg-cluster.sh starts; without it every
// case skips.
class PostgresCluster : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariable("ERP_TEST_DRIVER") == u"postgresql" &&
            qEnvironmentVariableIsEmpty("ERP_TEST_PG"))
            GTEST_SKIP() << "ERP_TEST_PG not set (scripts/pg-cluster.sh start)";
    }
};
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PostgresCluster);
    QApplication app(argc, argv);
    // A dialog nobody scripted fails its test instead of waiting forever for a click.
    erp::ui::setDialogs(std::make_unique<erp::test::ScriptedDialogs>());
    return RUN_ALL_TESTS();
}
