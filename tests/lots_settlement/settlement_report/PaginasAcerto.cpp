// Not a test: builds the demo database in a temporary folder and writes the settlement report of a settled
// demo order in each layout (A, B, C and contract) as a PDF and its first pages as PNG images into the
// folder named on the command line, for people to look at; prints each order and page count.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

#include "lots_settlement/settlement_report/DadosAcertoRelatorio.h"
#include "lots_settlement/settlement_report/RelatoriosAcerto.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportOutput.h"

using namespace erp;
using namespace erp::lots_settlement;

int main(int argc, char** argv) {
    // Qt needs the application object before any fonts or report pages are drawn.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    // The folder must already exist, since QDir holds the path without creating it.
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    // Declared before the session, so it is destroyed after it and the database file is closed by
    // the time the folder is removed.
    QTemporaryDir dir;
    auto connection =
        erpdb::createErpDatabase(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("torqa"));
    auto session = erpdb::trustedSession(std::move(connection), QStringLiteral("FINANCEIRO"), 1);
    erpdb::DemoOptions opcoes;
    opcoes.userPassword = QStringLiteral("demo");
    erpdb::generateDemoData(*session, opcoes);
    // DadosAcertoRelatorio below is given no connection, so the session has to be the default one
    // and the alias attached before the loop starts.
    db::Session::setDefaultSession(session.get());
    db::Database banco(QStringLiteral("Data_Base"));
    banco.Attach(session->handle());

    // Layouts B and C are both printed from company 3, by switching its parameter between runs;
    // the other companies keep what the demo data gave them.
    const struct {
        const char* nome;
        int empresa;
        bool contrato;
        const char* layout; // company 3's layout for the run
    } casos[] = {{"acerto_A", 2, false, "C"},
                 {"acerto_B", 3, false, "B"},
                 {"acerto_C", 3, false, "C"},
                 {"acerto_contrato", 1, true, "C"}};
    for (const auto& c : casos) {
        // Has to run before the report's data is opened, or company 3 would print with the layout
        // of the previous case.
        session->execute(
            QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET LAYOUT_ACERTO = :L WHERE CODIGO_EMPRESA = 3"),
            [&] {
                db::Binds l;
                l.set(QStringLiteral("L"), QString::fromLatin1(c.layout));
                return l;
            }());
        db::ResultSet rs;
        db::Binds b;
        b.set(QStringLiteral("EMPRESA"), c.empresa);
        b.set(QStringLiteral("CONTRATO"), c.contrato ? 1 : 0);
        // The DECODE turns a null or zero contract id into 0 and any other into 1, to match the
        // case's flag. The join with ACERTO restricts the search to orders that have a settlement.
        session->execute(
            QStringLiteral("SELECT MIN(O.ID_ORDEM_COMPRA_GADO), MIN(O.ALIQUOTA_FUNRURAL) FROM"
                           " TORQA_PEC.ORDEM_COMPRA_GADO O, TORQA_PEC.ACERTO A WHERE"
                           " A.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA ="
                           " :EMPRESA AND DECODE(NVL(O.ID_CONTRATO_MP, 0), 0, 0, 1) = :CONTRATO"),
            b, &rs);
        // An aggregate without GROUP BY returns one row even when no order matches, so the null in
        // its first column is what tells that the case has nothing to print.
        if (rs.rows.empty() || rs.rows.front().front().isNull()) {
            std::printf("%s: nenhuma ordem acertada\n", c.nome);
            continue;
        }
        ArgumentosAcerto a;
        a.ordem = rs.rows.front().at(0).toDouble();
        a.aliquotaFunrural = rs.rows.front().at(1).toDouble();
        a.filtraLote = 0;
        a.possuiContrato = c.contrato;
        DadosAcertoRelatorio d;
        RelatoriosAcerto r(d);
        r.usuario = [] { return QStringLiteral("FINANCEIRO"); };
        // A null result means no layout applies; the case is then skipped and the run goes on. The
        // report is used while both r and d are still alive.
        report::BandedReport* rel = r.relatorio(d.AbreDadosRelatorio(a));
        if (!rel) {
            std::printf("%s: sem layout\n", c.nome);
            continue;
        }
        const report::Document doc = rel->generate();
        std::printf("%s: ordem %.0f, %d páginas\n", c.nome, a.ordem, doc.pageCount());
        // At most three pages become images, numbered from 1 although the page index starts at 0.
        // The PDF below holds the whole report.
        for (int i = 0; i < doc.pageCount() && i < 3; ++i)
            report::PageRenderer::toImage(doc.page(i), 110)
                .save(pasta.filePath(QString::fromLatin1(c.nome) + QStringLiteral("_%1.png").arg(i + 1)));
        report::print(*rel, report::Device::PDFFile,
                      pasta.filePath(QString::fromLatin1(c.nome) + QStringLiteral(".pdf")));
    }
    // Skipped cases are reported on standard output and do not change the exit code.
    return 0;
}
