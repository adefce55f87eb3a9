// No export or save writes over the database or its side files, whatever name the user types.
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/report/Document.h"
#include "platform/report/MatrixPrinter.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"
#include "platform/report/VectorPipeline.h"
#include "platform/report/XlsxExport.h"
#include "support/ErpTestDatabase.h"

using namespace erp;
using namespace erp::report;

namespace {

TEST(DatabaseFiles, ExportsAndSavesRefuseTheDatabaseAndItsSideFiles) {
    test::ErpTestDatabase erp;
    erp.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (10, 'Dez')");
    const QString path = erp.path();
    // New QFileInfo objects on each call read the sizes afresh instead of returning cached ones. A
    // side file that does not exist counts as 0, so one created by an export would show up as
    // well.
    auto sizes = [&] {
        return QList<qint64>{QFileInfo(path).size(), QFileInfo(path + "-wal").size(),
                             QFileInfo(path + ".seq").size()};
    };
    const auto before = sizes();
    VectorPipeline pipe({"A"}, {{1}});
    MatrixPrinter matrix;
    // Gives the three writers one signature, so that each is run against each of the three files,
    // nine attempts in all.
    const std::pair<const char*, std::function<void(const QString&)>> exports[] = {
        {"pdf", [](const QString& f) { PageRenderer::toPdf(Document(), f); }},
        {"xlsx", [&](const QString& f) { XlsxExport::write(pipe, f); }},
        {"txt", [&](const QString& f) { matrix.gerarTXT(f); }},
    };
    for (const auto& [kind, run] : exports)
        for (const QString& target : {path, path + "-wal", path + ".seq"}) {
            try {
                run(target);
                // Records the failure without ending the test, so the remaining combinations are
                // still tried.
                ADD_FAILURE() << kind << " wrote " << target.toStdString();
            } catch (const ReportError& e) {
                // The message has to name the very file the user chose, side files included.
                EXPECT_EQ(e.message(),
                          "O arquivo \"" + target +
                              "\" pertence ao banco de dados e não pode ser usado aqui. Escolha outro "
                              "nome ou outra pasta.");
            }
        }
    EXPECT_EQ(sizes(), before);
    // Sizes alone would miss a change of equal length, so the inserted row is also read back
    // through the database.
    EXPECT_EQ(erp.count("TORQA_FIS.EMPRESA", "CODIGO_EMPRESA = 10"), 1);
}

} // namespace
