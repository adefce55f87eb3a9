// Saves the order report and the approval attachment of a demo order, as PDF and as a picture of every
// page, for people to look at: an order with an advance of the demo database's first company; then the
// order report in the preview the list's print button opens, and the mail password prompt of "Enviar".
//
//   build/tests/purchase_orders/order_report_pictures FOLDER
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "forms/U_AutenticaSenha.h"
#include "forms/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportOutput.h"
#include "purchase_orders/report/RelatoriosOrdemCompra.h"
#include "purchase_orders/report/U_OrdemCompraRelatorio.h"
#include "support/PictureProgram.h"

namespace {

using namespace erp;

// Writes one PDF and a numbered picture per page, starting at -1.png. It gives up at the first
// failure and leaves files already written in place. An empty PDF counts as a failure, because
// write then returns 0, and so does a document without pages.
bool salva(purchase_orders::RelatorioOrdemCompra& r, report::BandedReport& relatorio, double ordem,
           const QString& arquivo) {
    QFile pdf(arquivo + QStringLiteral(".pdf"));
    if (!pdf.open(QIODevice::WriteOnly) || pdf.write(r.Pdf(relatorio, ordem)) <= 0) return false;
    // The queries must be open while generate runs. The finished document is still read after they
    // are closed, when the pages are turned into pictures.
    r.AbreRelatorio(ordem);
    const report::Document paginas = relatorio.generate();
    r.FechaRelatorio();
    for (int i = 0; i < paginas.pageCount(); ++i)
        if (!report::PageRenderer::toImage(paginas.page(i), 100)
                 .save(arquivo + QStringLiteral("-%1.png").arg(i + 1)))
            return false;
    return paginas.pageCount() > 0;
}

// Saves the next modal window once it is up, then closes it.
bool fotoModal(const QString& arquivo, const std::function<void()>& mostra) {
    bool salvo = false;
    // Modal windows run their own event loop inside mostra, so code after that call cannot reach
    // them while they are open. The timer keeps firing in that loop and does the work from within.
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        // Ticks that come before the window is visible do nothing; the next one tries again 100 ms
        // later.
        if (!janela || !janela->isVisible()) return;
        // Stopped before processEvents, which could otherwise deliver another tick and enter this
        // callback again.
        timer.stop();
        QApplication::processEvents();
        salvo = janela->grab().save(arquivo);
        janela->close();
    });
    timer.start();
    // Returns once the callback has closed the window, so the captured locals are still alive
    // during the callback. If no modal window came up, salvo stays false.
    mostra();
    return salvo;
}

// Builds a demo database in a temporary folder and takes the pictures in sequence. The folder,
// session and database object are declared in that order so that each outlives what is built on
// it. Returns 0 when everything was saved, otherwise 1.
int take(const QString& folder) {
    QTemporaryDir dir;
    auto connection =
        erpdb::createErpDatabase(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("torqa"));
    auto session = erpdb::trustedSession(std::move(connection), QStringLiteral("TORQA"), 1);
    erpdb::DemoOptions options;
    options.entities = 400;
    options.userPassword = QStringLiteral("demo");
    erpdb::generateDemoData(*session, options);
    // Set before the database object and the report's queries are created; the name Data_Base is
    // what links the query below to this database.
    db::Session::setDefaultSession(session.get());
    db::Database database(QStringLiteral("Data_Base"));
    database.Attach(session->handle());

    // The join keeps only orders with an advance, so the advances block has something to print,
    // and MIN picks a single one of them.
    db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(QStringLiteral(
        "SELECT MIN(C.ID_ORDEM_COMPRA_GADO) ID FROM TORQA_PEC.ORDEM_COMPRA_GADO C"
        " JOIN TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A ON A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO"
        " WHERE C.CODIGO_EMPRESA = 1"));
    q.Open();
    const double ordem = q.FieldByName(QStringLiteral("ID"))->AsFloat();
    std::fprintf(stderr, "order %.0f\n", ordem);
    purchase_orders::RelatorioOrdemCompra r;
    const bool ok = salva(r, r.ppReport1, ordem, QDir(folder).filePath(QStringLiteral("ordem")));
    const bool anexo = salva(r, r.ppReportAnexo, ordem, QDir(folder).filePath(QStringLiteral("anexo")));
    // The same order with 120 items: the pages the items go on to.
    db::Binds b;
    b.set(QStringLiteral("OC"), ordem);
    // Each pass copies one existing item under a new sequence number, so 118 passes bring an order
    // of two items to 120. The copies stay in the database, which is why the normal report and the
    // attachment are saved first.
    for (int i = 0; i < 118; ++i)
        session->execute(
            QStringLiteral("INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
                           " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA)"
                           " SELECT TORQA_PEC.SQ_ITEM_ORDEM_COMPRA_GADO.NEXTVAL, ID_ORDEM_COMPRA_GADO,"
                           " ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA"
                           " FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :OC"
                           " AND ROWNUM = 1"),
            b);
    const bool longa = salva(r, r.ppReport1, ordem, QDir(folder).filePath(QStringLiteral("ordem-longa")));

    // salva opens and closes the queries itself, but here the report is printed directly, so they
    // are opened by hand and stay open until the preview has closed.
    r.AbreRelatorio(ordem);
    const bool previa = fotoModal(QDir(folder).filePath(QStringLiteral("visualizacao.png")), [&] {
        TF_Preview preview;
        preview.AfterConstruction();
        preview.resize(1000, 760);
        F_Preview = &preview;
        report::print(r.ppReport1, report::Device::Screen);
    });
    r.FechaRelatorio();

    // The fields are filled in beforehand so that the picture shows the prompt as it looks with a
    // remembered login.
    TF_AutenticaSenha prompt;
    prompt.AfterConstruction();
    prompt.edtEmail->setText(QStringLiteral("compras1@frigorifico-demo.com.br"));
    prompt.edtSenha->setText(QStringLiteral("senha-lembrada"));
    prompt.cbGravaSenha->setChecked(true);
    const bool senha =
        fotoModal(QDir(folder).filePath(QStringLiteral("senha.png")), [&] { prompt.ShowModal(); });
    // Every picture has been attempted by now, so one failure does not keep the others from being
    // saved.
    return ok && anexo && longa && previa && senha ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(
        argc, argv, "FOLDER", [](const QStringList&, const QString& folder) { return take(folder); });
}
