// The module file as the host sees it: only the four entry points leave it.
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace erp::test {
namespace {

const QString kModulePath = QStringLiteral(TORQA_MODULE_PATH);

TEST(ModuleFile, ExportsOnlyItsFourEntryPoints) {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), kModulePath});
    if (!nm.waitForFinished(30000) || nm.exitCode() != 0) GTEST_SKIP() << "nm is not available";
    QSet<QString> symbols;
    for (const QString& line :
         QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        symbols.insert(line.section(QLatin1Char(' '), -1));
    EXPECT_EQ(symbols, (QSet<QString>{"DBSync", "Ex_F_OrdemCompra", "Ex_F_Parametro", "LibExit"}));
}

} // namespace
} // namespace erp::test
