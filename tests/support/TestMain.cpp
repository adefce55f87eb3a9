// Test entry point: every test binary runs under a Qt application (offscreen when no display is set).
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/ErpTestDatabase.h"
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
// A modal window nobody scripted (a login, an editor) would wait for a click until CTest's timeout; after
// `limite` seconds it fails its test and is closed instead.
void vigiaJanelasModais(int limite) {
    static QPointer<QWidget> janela;
    static int segundos = 0;
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [limite] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != janela) {
            janela = modal;
            segundos = 0;
            return;
        }
        if (!modal || ++segundos < limite) return;
        ADD_FAILURE() << "janela modal sem roteiro fechada após " << limite
                      << " s: " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\"";
        modal->close();
        if (modal->isVisible()) modal->hide();
        segundos = 0;
    });
    timer->start(1000);
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PostgresCluster);
    QApplication app(argc, argv);
    // A dialog nobody scripted fails its test instead of waiting forever for a click.
    erp::ui::setDialogs(std::make_unique<erp::test::ScriptedDialogs>());
    vigiaJanelasModais(qEnvironmentVariableIntValue("ERP_TEST_MODAL_LIMIT") > 0
                           ? qEnvironmentVariableIntValue("ERP_TEST_MODAL_LIMIT")
                           : 30);
    const int result = RUN_ALL_TESTS();
    erp::test::ErpTestDatabase::dropTemplate();
    return result;
}
