// Devices: PDF files (page count and text read back with poppler), printer, screen.
#include "platform/report/ReportOutput.h"
#include "platform/report/BandedReport.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"
#include "platform/report/VectorPipeline.h"
#include "support/ReportTestUtil.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace erp::report;
using namespace erp::report::test;

namespace {

// 120 rows of 5 mm, 54 to an A4 page between the 8 mm header and the 5 mm footer: three pages.
class ThreePageReport : public ::testing::Test {
protected:
    // Row i holds 1000 * i + 0.5, so row 1 carries 1000.50 and row 120 carries 120000.50. At 54
    // rows a page, rows 1-54 and 55-108 fill two pages and the last 12 rows land on the third. The
    // tests pick their expected texts from these numbers, so a change to the row count, band
    // heights or formats here changes what they must look for.
    void SetUp() override {
        pipe.setFields({"N", "VALOR", "DATA", "NOME"});
        for (int i = 1; i <= 120; ++i)
            pipe.addRow({i, 1000.0 * i + 0.5, QDate(2024, 3, 5), QStringLiteral("Produtor Açaí %1").arg(i)});
        report.setDocumentTitle("Teste");
        report.setPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
        report.pageHeader()
            .addLabel("Relação de Produtores", QRectF(0, 0, 120, 8))
            .setFont({"Arial", 14, true});
        report.detail().addDataText("N", QRectF(0, 0, 15, 5)).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        report.detail().addDataText("NOME", QRectF(20, 0, 60, 5));
        report.detail().addDataText("VALOR", QRectF(80, 0, 40, 5)).setDisplayFormat("##,###,##0.00");
        report.detail().addDataText("DATA", QRectF(120, 0, 30, 5)).setDisplayFormat("dd/mm/yyyy");
        report.pageFooter()
            .addSystemField(SystemFieldKind::PageNofM, QRectF(0, 0, 60, 5))
            .setDisplayFormat("Página %1 de %2");
    }
    // The report keeps the address of the pipeline, so the pipeline is declared first: members are
    // destroyed in reverse order and the report goes before its data.
    VectorPipeline pipe;
    BandedReport report{&pipe};
    QTemporaryDir dir;
};

TEST_F(ThreePageReport, PdfHasThePagesAndTheFormattedTexts) {
    const QString written = print(report, Device::PDFFile, dir.filePath("produtores"));

    // The name was given without an extension; print returns the path it really wrote, and the
    // reads below depend on that.
    EXPECT_EQ(written, dir.filePath("produtores.pdf"));
    ASSERT_EQ(pdfPageCount(written), 3);
    const QString page1 = pdfText(written, 1);
    EXPECT_TRUE(page1.contains("Relação de Produtores")) << page1.toStdString();
    // The blank after the 1 matters: without it the text would also match producers 10 to 19 and
    // could hide a missing first row.
    EXPECT_TRUE(page1.contains("Produtor Açaí 1 "));
    // 1000.5 through the format ##,###,##0.00 comes out with a point for thousands and a comma for
    // decimals.
    EXPECT_TRUE(page1.contains("1.000,50"));
    EXPECT_TRUE(page1.contains("05/03/2024"));
    EXPECT_TRUE(page1.contains("Página 1 de 3"));
    EXPECT_TRUE(pdfText(written, 3).contains("120.000,50"));
    EXPECT_TRUE(pdfText(written, 3).contains("Página 3 de 3"));
}

TEST_F(ThreePageReport, PdfNameGetsItsExtensionUnlessItHasOne) {
    const struct {
        const char* given;
        const char* written;
    } cases[] = {
        {"rel", "rel.pdf"},
        {"rel.xlsx", "rel.xlsx.pdf"},
        {"ORDEM_COMPRA.PDF", "ORDEM_COMPRA.PDF"},
        {"OrdemCompraGado_12.pdf", "OrdemCompraGado_12.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pdfFileName(c.given), c.written);
        // The same report object is printed once per case, so this also relies on a report being
        // printable again after a run.
        const QString written = print(report, Device::PDFFile, dir.filePath(c.given));
        EXPECT_EQ(written, dir.filePath(c.written));
        EXPECT_TRUE(QFile::exists(written)) << c.given;
    }
    // An empty name and a folder that does not exist both end in a ReportError; the missing folder
    // is not created on the way.
    EXPECT_THROW(print(report, Device::PDFFile, QString()), ReportError);
    EXPECT_THROW(print(report, Device::PDFFile, dir.filePath("missing/folder/rel")), ReportError);
}

TEST_F(ThreePageReport, PrinterAndScreenGetTheGeneratedPages) {
    // The printer writes to a PDF file, so the test needs no real device and can count the pages
    // that reached it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impressora.pdf"));
    // The printer route returns an empty string, since the path result belongs to the PDF device.
    EXPECT_EQ(print(report, Device::Printer, {}, &printer), QString());
    EXPECT_EQ(pdfPageCount(dir.filePath("impressora.pdf")), 3);

    // Starting at -1 tells a presenter that was not called from one that got a document without
    // pages.
    int shown = -1;
    setScreenPresenter([&shown](Report&, const Document& doc) { shown = doc.pageCount(); });
    print(report, Device::Screen);
    // The presenter holds a reference to the local variable above, so it is taken out before that
    // variable goes out of scope.
    setScreenPresenter({});
    EXPECT_EQ(shown, 3);
}

// pdfinfo gives sizes in points, 72 to the inch: A4 is 210 / 25.4 * 72 = 595 wide and 297 / 25.4 *
// 72 = 842 high, and Letter is 8.5 * 72 = 612 by 11 * 72 = 792. Landscape swaps the two.
TEST(ReportOutput, PaperAndOrientationReachThePdf) {
    const struct {
        PaperSize paper;
        Orientation orientation;
        const char* size;
    } cases[] = {
        {PaperSize::A4, Orientation::Portrait, "595 x 842 pts (A4)"},
        {PaperSize::A4, Orientation::Landscape, "842 x 595 pts (A4)"},
        {PaperSize::Letter, Orientation::Portrait, "612 x 792 pts (letter)"},
        {PaperSize::Letter, Orientation::Landscape, "792 x 612 pts (letter)"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        BandedReport report;
        report.setPageSetup({c.paper, c.orientation});
        report.detail().addLabel("x", QRectF(0, 0, 10, 5));
        // Each case writes to the same name, so a later one has to replace the file of the one
        // before.
        const QString pdf = print(report, Device::PDFFile, dir.filePath("pagina"));
        QProcess info;
        info.start("pdfinfo", {pdf});
        // The output is read only after the process has ended. If pdfinfo cannot be started the
        // output is empty and the check fails.
        info.waitForFinished();
        EXPECT_TRUE(info.readAllStandardOutput().contains(c.size)) << c.size;
    }
}

// Without the page count on its pages a report is written page by page as it is laid out; one that fails
// on the way writes nothing, and a file of that name stays as it was.
TEST_F(ThreePageReport, StreamedPdfIsWholeOrNotWritten) {
    // The last footer element is the page count field from SetUp. It has to be hidden before the
    // new field is added, because back() would then return the new one.
    report.pageFooter().elements().back()->setVisible(false);
    report.pageFooter()
        .addSystemField(SystemFieldKind::PageNumber, QRectF(0, 0, 60, 5))
        .setDisplayFormat("Folha %1");
    const QString written = print(report, Device::PDFFile, dir.filePath("folhas"));
    ASSERT_EQ(pdfPageCount(written), 3);
    EXPECT_TRUE(pdfText(written, 1).contains("Produtor Açaí 1 "));
    EXPECT_TRUE(pdfText(written, 2).contains("Folha 2"));
    EXPECT_TRUE(pdfText(written, 3).contains("120.000,50"));

    // The whole file is kept in memory to compare byte by byte after the failed run.
    const QByteArray before = [&] {
        QFile f(written);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    int rows = 0;
    // The 100th row lies on page two (rows 55-108), so the failure comes when page one has already
    // been laid out.
    report.detail().setBeforePrint([&rows](Band&) {
        if (++rows == 100) throw ReportError(QStringLiteral("falhou na linha 100"));
    });
    // The name already ends in .pdf, so this run aims at the very file that was read above.
    EXPECT_THROW(print(report, Device::PDFFile, written), ReportError);
    QFile after(written);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // Without the reset the counter would go on from 100, never equal it again, and the second run
    // would succeed.
    rows = 0;
    EXPECT_THROW(print(report, Device::PDFFile, dir.filePath("nova")), ReportError);
    EXPECT_FALSE(QFile::exists(dir.filePath("nova.pdf")));
}

// An empty pipeline with printing of empty reports switched off gives no pages. That is not an
// error: print returns an empty string and leaves no file.
TEST(ReportOutput, ReportWithoutPagesWritesNothing) {
    VectorPipeline empty({"N"});
    BandedReport report(&empty);
    report.setPrintWhenEmpty(false);
    QTemporaryDir dir;
    EXPECT_EQ(print(report, Device::PDFFile, dir.filePath("vazio")), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath("vazio.pdf")));
}

TEST(PageRenderer, DrawsItemsAtTheirMillimetrePositions) {
    Page page(QSizeF(100, 50));
    // In pixels the rectangle covers x 100-300 and y 100-200. The point (150, 150) is inside it,
    // while (95, 95) is half a millimetre outside and has to stay white.
    page.add(RectItem{QRectF(10, 10, 20, 10), 0, Qt::black, QColor(Qt::red)});
    // The line runs at y = 40 mm, pixel row 400, and is 1 mm or 10 pixels thick, so the sampled
    // point is on its middle.
    page.add(LineItem{QPointF(0, 40), QPointF(100, 40), 1.0, Qt::blue});
    // Stretched to 10 mm, the 4 x 4 image fills x 600-700 and y 50-150; (650, 100) is its centre,
    // away from blended edges.
    page.add(ImageItem{QRectF(60, 5, 10, 10), QImage::fromData(pngBytes(4, 4)), ImageFit::Stretch});
    const QImage img = PageRenderer::toImage(page, 254); // 10 px per mm

    EXPECT_EQ(img.size(), QSize(1000, 500));
    EXPECT_EQ(img.pixelColor(150, 150), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(95, 95), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(500, 400), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(650, 100), QColor(30, 90, 160));
}

} // namespace
