// Not a test: builds the demo database in a temporary folder and writes the pages of reports M, N and H of
// one of its weighed lots as PNG images (and PDFs) into the folder named on the command line, for people to
// look at; prints each report's page count.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "lots_settlement/romaneio_reports/RomaneioLayoutH.h"
#include "lots_settlement/romaneio_reports/RomaneioLayoutM.h"
#include "lots_settlement/romaneio_reports/U_OrdemCompraDetalheRomaneioAbate.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportOutput.h"

using namespace erp;

namespace {

// Generates the report once for the page count and the images, then hands the same object to
// report::print, so r must already have its lot open. Only the first three pages become images,
// numbered from 1: a five-page romaneio_M gives romaneio_M_1.png to romaneio_M_3.png.
void grava(report::Report& r, const QDir& pasta, const QString& nome) {
    const report::Document doc = r.generate();
    std::printf("%s: %d páginas\n", qPrintable(nome), doc.pageCount());
    for (int i = 0; i < doc.pageCount() && i < 3; ++i)
        report::PageRenderer::toImage(doc.page(i), 110)
            .save(pasta.filePath(nome + QStringLiteral("_%1.png").arg(i + 1)));
    report::print(r, report::Device::PDFFile, pasta.filePath(nome + QStringLiteral(".pdf")));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    // Declared before the connection and the session, so it is destroyed after them: the database
    // is closed before its folder is deleted.
    QTemporaryDir dir;
    auto connection =
        erpdb::createErpDatabase(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("torqa"));
    auto session = erpdb::trustedSession(std::move(connection), QStringLiteral("COMPRADOR"), 1);
    erpdb::DemoOptions opcoes;
    opcoes.entities = 200;
    opcoes.userPassword = QStringLiteral("demo");
    erpdb::generateDemoData(*session, opcoes);
    // The reports below are given only a lot number, so the default session and the database named
    // Data_Base have to be in place before the first of them is built.
    db::Session::setDefaultSession(session.get());
    db::Database banco(QStringLiteral("Data_Base"));
    banco.Attach(session->handle());

    // Picks the lowest lot that has both weighed carcasses and a row in ABATE_SANITARIO. An
    // aggregate without GROUP BY returns one row even when no lot matches, so row 0 exists either
    // way.
    db::ResultSet rs;
    session->execute(QStringLiteral("SELECT MIN(C.ID_LOTE_ABATE) FROM TORQA_PEC.CARCACA_PESAGEM C"
                                    " WHERE EXISTS (SELECT 1 FROM TORQA_PEC.ABATE_SANITARIO A"
                                    " WHERE A.ID_LOTE_ABATE = C.ID_LOTE_ABATE)"),
                     {}, &rs);
    const double lote = rs.rows.at(0).at(0).toDouble();
    std::printf("lote %.0f\n", lote);
    lots_settlement::RomaneioLayoutM m;
    m.AbreDados(lote);
    grava(m.ppLayout_M(), pasta, QStringLiteral("romaneio_M"));
    lots_settlement::TF_OrdemCompraDetalheRomaneioAbate n;
    n.AbreDados(lote);
    grava(n.ppReport(), pasta, QStringLiteral("romaneio_N"));
    lots_settlement::RomaneioLayoutH h;
    h.AbreLote(lote);
    grava(h.rbRelatorioRomaneioAbate(), pasta, QStringLiteral("romaneio_H"));
    return 0;
}
