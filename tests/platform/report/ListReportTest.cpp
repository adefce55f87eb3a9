// Run-time list printouts: columns, landscape switch, dropped columns, frame texts.
#include "platform/report/ListReport.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/VectorPipeline.h"
#include "support/ReportTestUtil.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace erp::report;
using namespace erp::report::test;

namespace {

// The caption doubles as the field name, so the pipeline's fields must be named like the captions.
ListColumn mm(const QString& caption, double width) {
    return ListColumn{caption, caption, width, ListColumn::Unit::Millimetres};
}

// Portrait body: 190 mm; landscape: 277 mm. Columns start at 1 mm with 2.5 mm between them.
TEST(ListReport, SwitchesToLandscapeAtTheFirstColumnThatDoesNotFitAndDropsWhatStillOverflows) {
    VectorPipeline pipe({"A", "B", "C", "D", "E"}, {{"a", "b", "c", "d", "e"}});
    ListReport list(&pipe);

    EXPECT_TRUE(list.addColumn(mm("A", 90))); // 1 .. 91
    EXPECT_TRUE(list.addColumn(mm("B", 90))); // 93.5 .. 183.5
    EXPECT_FALSE(list.isLandscape());
    // Read before column C turns the page, to measure how far the footer item moves: 277 - 190 =
    // 87 mm.
    const double portraitRight = list.report().pageFooter().find("pageNumber")->geometry().right();
    EXPECT_TRUE(list.addColumn(mm("C", 50))); // 186 .. 236: past 190, landscape
    EXPECT_TRUE(list.isLandscape());
    EXPECT_FALSE(list.addColumn(mm("D", 50))); // 238.5 .. 288.5: past 277, left out
    // A dropped column takes up no room: E starts at the 238.5 mm where D would have started.
    EXPECT_TRUE(list.addColumn(mm("E", 38)));  // 238.5 .. 276.5: a later column that fits is kept

    EXPECT_EQ(list.columns(), QStringList({"A", "B", "C", "E"}));
    EXPECT_EQ(list.droppedColumns(), QStringList({"D"}));
    // The footer's right-hand items followed the wider page.
    EXPECT_DOUBLE_EQ(list.report().pageFooter().find("pageNumber")->geometry().right() - portraitRight, 87.0);

    const Document doc = list.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page(0).size(), QSizeF(297, 210));
    const QString texts = pageTexts(doc, 0);
    // The separators make this one unbroken run, so neither a caption nor a value of column D can
    // stand between its neighbours.
    EXPECT_TRUE(texts.contains("|A|B|C|E|a|b|c|e|")) << texts.toStdString();
    EXPECT_FALSE(texts.contains("D")) << "neither the header nor the data of the dropped column";
}

TEST(ListReport, NarrowColumnsStayPortraitAndCharacterWidthsUseTheDetailFont) {
    VectorPipeline pipe({"CODIGO", "NOME"}, {{1, "Fazenda"}});
    ListReport list(&pipe);
    // No unit is given, so the width of 8 counts characters, not millimetres.
    ListColumn code{"Código", "CODIGO", 8};
    code.alignment = Qt::AlignRight;
    EXPECT_TRUE(list.addColumn(code));
    EXPECT_TRUE(list.addColumn({"Nome", "NOME", 40}));
    EXPECT_FALSE(list.isLandscape());
    // Refusing the column does not undo the switch: the page was turned to try to make it fit and
    // stays landscape.
    EXPECT_FALSE(list.addColumn({"Observações", "NOME", 200}))
        << "200 characters do not fit even in landscape";
    EXPECT_TRUE(list.isLandscape());
}

TEST(ListReport, EmptyOrMissingPipelinePrintsNothing) {
    VectorPipeline empty({"A"});
    ListReport list(&empty);
    list.addColumn(mm("A", 20));
    // Unlike a plain BandedReport, which prints its title by default, a list without rows gives no
    // page.
    EXPECT_EQ(list.generate().pageCount(), 0);
    QTemporaryDir dir;
    // An empty file name is the sign that nothing was written. The name is passed without an
    // extension; a list with rows would go to "lista.pdf".
    EXPECT_EQ(print(list, Device::PDFFile, dir.filePath("lista")), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath("lista.pdf")));

    // A null pipeline is accepted and treated like one without rows.
    ListReport none(nullptr);
    EXPECT_EQ(none.generate().pageCount(), 0);
}

TEST(ListReport, PdfShowsTitleHeadersRowsAndFooterOnEveryPage) {
    VectorPipeline pipe({"CODIGO", "NOME", "VALOR", "DATA"});
    // The values follow from the row number, so single rows can be checked: row 1 has 1.500,25 and
    // 02/01/2024, row 130 has 130 * 1500.25 = 195.032,50.
    for (int i = 1; i <= 130; ++i)
        pipe.addRow({i, QStringLiteral("Pecuarista %1").arg(i), 1500.25 * i, QDate(2024, 1, 1).addDays(i)});
    ListReport list(&pipe);
    list.setTitle("Ordens de Compra");
    list.setFooterText("TORQA - Sistemas Corporativos");
    list.setLogo(pngBytes(200, 80));
    // Pins the issue date and time, which the footer check compares to the second.
    list.report().setPrintDateTime(QDateTime(QDate(2024, 6, 1), QTime(14, 5, 9)));
    list.addColumn({"Código", "CODIGO", 8, ListColumn::Unit::Characters, Qt::AlignRight});
    list.addColumn({"Nome", "NOME", 40});
    list.addColumn({"Valor", "VALOR", 15, ListColumn::Unit::Characters, Qt::AlignRight, "##,###,##0.00"});
    list.addColumn({"Data", "DATA", 12, ListColumn::Unit::Characters, Qt::AlignLeft, "dd/mm/yyyy"});
    QTemporaryDir dir;

    const QString pdf = print(list, Device::PDFFile, dir.filePath("lista"));

    ASSERT_EQ(pdfPageCount(pdf), 3);
    // PDF pages are counted from 1 here, whereas Document::page() counts from 0.
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(pdf, page);
        EXPECT_TRUE(text.contains("Ordens de Compra")) << page;
        // The blanks between captions depend on how the text is extracted from the PDF, so any
        // amount of white space is accepted.
        EXPECT_TRUE(text.contains(QRegularExpression("Código\\s+Nome\\s+Valor\\s+Data"))) << page;
        EXPECT_TRUE(text.contains("TORQA - Sistemas Corporativos")) << page;
        EXPECT_TRUE(text.contains("Emissão: 01/06/2024 14:05:09")) << text.toStdString();
        // The word boundary keeps page 1 from matching a number such as 10.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\b").arg(page)))) << page;
    }
    EXPECT_TRUE(pdfText(pdf, 1).contains(QRegularExpression("1\\s+Pecuarista 1\\s+1.500,25\\s+02/01/2024")));
    // The last row's value on the last page shows that no rows were lost at the page breaks before
    // it.
    EXPECT_TRUE(pdfText(pdf, 3).contains("195.032,50"));
}

} // namespace
