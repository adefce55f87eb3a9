// Test entry point: every test binary runs under a Qt application (offscreen when no display is set).
#include <QApplication>
#include <gtest/gtest.h>

#include "support/ScriptedDialogs.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // A dialog nobody scripted fails its test instead of waiting forever for a click.
    erp::ui::setDialogs(std::make_unique<erp::test::ScriptedDialogs>());
    return RUN_ALL_TESTS();
}
