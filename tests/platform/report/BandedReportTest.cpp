// Layout of banded reports: page flow, growing memos, groups with sums, hooks, sub-reports.
#include "platform/report/BandedReport.h"
#include "platform/report/VectorPipeline.h"
#include "support/ReportTestUtil.h"

#include <gtest/gtest.h>

using namespace erp::report;
using erp::report::test::allTexts;
using erp::report::test::pageTexts;

namespace {

// Only the margins are set; the tests rely on the default page being 297 mm high, so the default
// margin leaves 297 - 2 * 10 = 277 mm of body, from y = 10 to y = 287.
PageSetup a4(double margin = 10) {
    PageSetup s;
    s.margins = QMarginsF(margin, margin, margin, margin);
    return s;
}

// Matches the whole text, so "2" does not find "52", and returns the first match in item order.
// The pointer leads into the page's own items: keep the Document in a local for as long as the
// result is used.
const TextItem* findText(const Page& page, const QString& text) {
    for (const PageItem& item : page.items())
        if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text) return t;
    return nullptr;
}

// The page (0-based) holding a text, -1 when none.
int pageOf(const Document& doc, const QString& text) {
    // The lowest page wins when a text occurs on several pages, so a search text should be unique
    // in the document.
    for (int i = 0; i < doc.pageCount(); ++i)
        if (findText(doc.page(i), text)) return i;
    return -1;
}

// Looks at text items only; images and other items do not count. A page without texts gives 0,
// which passes any upper-bound check.
double maxTextBottom(const Page& page) {
    double bottom = 0;
    for (const PageItem& item : page.items())
        if (const auto* t = std::get_if<TextItem>(&item)) bottom = qMax(bottom, t->rect.bottom());
    return bottom;
}

// Joins with '\n' and leaves no trailing line break: 3 gives "linha 1\nlinha 2\nlinha 3". The
// tests use it both to build the memo and to state the expected result, so the two cannot drift
// apart.
QString numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

// Both tests share the same start: 27 mm of body are left when row 51 comes up. What they vary is
// the memo's length, which decides whether the band moves whole or is split.
class MemoReport : public ::testing::Test {
protected:
    // 50 one-line rows fill 250 of the 277 mm of body; row 51 carries the long memo.
    void build(const QString& longMemo) {
        pipe.setFields({"ID", "OBS"});
        for (int i = 1; i <= 50; ++i)
            pipe.addRow({i, QStringLiteral("curta %1").arg(i)});
        // The long memo has to follow exactly 50 short rows, and row 52 has to follow it, because
        // the tests check both where the grown band starts and where the next one lands.
        pipe.addRow({51, longMemo});
        pipe.addRow({52, QStringLiteral("depois")});
        report.setPageSetup(a4());
        // The band and the memo are both designed 5 mm high, so a one-line row takes 5 mm and any
        // extra height comes from the memo's text.
        report.detail().setHeight(5);
        report.detail().addDataText("ID", QRectF(0, 0, 15, 5));
        report.detail().addMemo("OBS", QRectF(20, 0, 100, 5));
    }
    // Declared before the report, which takes its address: members are built in this order and
    // destroyed in reverse, so the pipeline outlives its user.
    VectorPipeline pipe;
    BandedReport report{&pipe};
};

// Twenty lines need more than the 27 mm left on page 1 but less than the 277 mm of an empty page,
// so moving the band avoids a split.
TEST_F(MemoReport, GrowingMemoThatFitsAFreshPageMovesThereWhole) {
    build(numberedLines(20));
    const Document doc = report.generate();

    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(pageOf(doc, "curta 50"), 0);
    EXPECT_EQ(pageOf(doc, "linha 1"), 1);
    EXPECT_EQ(pageOf(doc, "linha 20"), 1);
    EXPECT_EQ(pageOf(doc, "51"), 1);
    // The band starts at the top of the body and the next row follows below the grown memo.
    EXPECT_DOUBLE_EQ(findText(doc.page(1), "linha 1")->rect.top(), 10.0);
    // The 0.001 mm slack absorbs floating-point rounding in the added-up heights; without it, two
    // bands that touch exactly could fail the comparison.
    EXPECT_GE(findText(doc.page(1), "depois")->rect.top(),
              findText(doc.page(1), "linha 20")->rect.bottom() - 0.001);
}

// Two hundred lines exceed even an empty page, so moving the band would not avoid a split. It
// therefore starts in the 27 mm left on page 1 and goes on from there.
TEST_F(MemoReport, MemoLongerThanAPageContinuesOnTheFollowingPages) {
    build(numberedLines(200));
    const Document doc = report.generate();

    // A lower bound, since the exact number of pages depends on the height of a text line. It is
    // an ASSERT because page 1 is read further down.
    ASSERT_GE(doc.pageCount(), 3);
    // Every line exactly once, in order, never below the body.
    QStringList memoLines;
    // The prefix with its blank picks out the memo's lines and leaves out the IDs and the "curta"
    // texts. Joining them again makes a lost, repeated or swapped line show up as a different
    // string.
    for (const QString& t : allTexts(doc))
        if (t.startsWith(QLatin1String("linha "))) memoLines << t;
    EXPECT_EQ(memoLines.join('\n'), numberedLines(200));
    for (int p = 0; p < doc.pageCount(); ++p)
        EXPECT_LE(maxTextBottom(doc.page(p)), 287.0 + 0.001) << "page " << p + 1;
    // The row started where the previous rows ended, not on a fresh page.
    EXPECT_EQ(pageOf(doc, "51"), 0);
    EXPECT_EQ(pageOf(doc, "linha 1"), 0);
    const int last = pageOf(doc, "linha 200");
    EXPECT_EQ(pageOf(doc, "depois"), last);
    // Continued lines start at the top of the body.
    double top = 1000;
    // The start value of 1000 lies below any position on the page, so the first text replaces it;
    // a page without texts would keep 1000 and fail the check.
    for (const PageItem& item : doc.page(1).items())
        if (const auto* t = std::get_if<TextItem>(&item)) top = qMin(top, t->rect.top());
    EXPECT_DOUBLE_EQ(top, 10.0);
}

// The rows of one company stand together, as a group breaks when its field changes. The sums are
// 10.5 + 20 + 30.25 = 60.75 for company 1 and 100 + 200.75 = 300.75 for company 2.
VectorPipeline companies() {
    return VectorPipeline({"EMPRESA", "NOME", "VALOR"}, {
                                                            {1, "a", 10.5},
                                                            {1, "b", 20.0},
                                                            {1, "c", 30.25},
                                                            {2, "d", 100.0},
                                                            {2, "e", 200.75},
                                                        });
}

TEST(BandedReportGroups, FooterSumsCountsAndSummaryOverTheRightRows) {
    VectorPipeline pipe = companies();
    BandedReport r(&pipe);
    r.setPageSetup(a4());
    Group& g = r.addGroup("EMPRESA");
    g.header().addLabel("Empresa", QRectF(0, 0, 20, 5));
    g.header().addDataText("EMPRESA", QRectF(20, 0, 10, 5));
    r.detail().addDataText("NOME", QRectF(0, 0, 20, 5));
    Band& footer = g.footer();
    footer.addDataText("EMPRESA", QRectF(0, 0, 10, 5)); // the group's own value, not the next row's
    // The name set below is what the footer's hook uses to find this total, so the two strings
    // must stay equal.
    Calc& sum = footer.addCalc(CalcFunction::Sum, "VALOR", QRectF(10, 0, 30, 5));
    sum.setDisplayFormat("##,###,##0.00");
    sum.setName("soma");
    // With no field name the calculation counts rows: 3 for the first company and 2 for the
    // second.
    footer.addCalc(CalcFunction::Count, QString(), QRectF(40, 0, 10, 5));
    // Left blank here because the hook fills it in for each group, before the footer is printed.
    Label& note = footer.addLabel(QString(), QRectF(50, 0, 60, 5));
    note.setName("note");
    // The hook sees the group's last row and the group's totals.
    footer.setBeforePrint([](Band& band) {
        // QString's arg() writes the number with a point whatever the mask says, which is why the
        // expected text has "60.75" from the hook beside "60,75" from the masked total.
        band.find<Label>("note")->setText(QStringLiteral("hook %1 %2")
                                              .arg(band.value("EMPRESA").toInt())
                                              .arg(band.find<Calc>("soma")->value().toDouble()));
    });
    // Totals in the summary run over all five rows and do not restart at a group break: 361.50 in
    // sum, and 361.50 / 5 = 72.30 on average.
    r.summary().addCalc(CalcFunction::Sum, "VALOR", QRectF(0, 0, 30, 5)).setDisplayFormat("##,###,##0.00");
    r.summary()
        .addCalc(CalcFunction::Average, "VALOR", QRectF(30, 0, 30, 5))
        .setDisplayFormat("##,###,##0.00");

    const Document doc = r.generate();

    ASSERT_EQ(doc.pageCount(), 1);
    // The texts come band by band and, within a band, in the order the items were added. For
    // company 1 that is the header "Empresa|1", the rows "a|b|c", then the footer's value, sum,
    // count and note.
    EXPECT_EQ(pageTexts(doc, 0), "Empresa|1|a|b|c|1|60,75|3|hook 1 60.75|"
                                 "Empresa|2|d|e|2|300,75|2|hook 2 300.75|"
                                 "361,50|72,30");
}

TEST(BandedReportGroups, NestedGroupsBreakInnerFirstAndNewPagePerGroup) {
    // B stays "y" while A goes from 1 to 2. The inner group must still close and open again there,
    // because a break of the outer group ends every group inside it.
    VectorPipeline pipe({"A", "B", "N"}, {{1, "x", 1}, {1, "x", 2}, {1, "y", 3}, {2, "y", 4}, {2, "y", 5}});
    BandedReport r(&pipe);
    r.setPageSetup(a4());
    QStringList trace;
    Group& outer = r.addGroup("A");
    Group& inner = r.addGroup("B");
    // Applies to the outer group only. The first group does not leave a blank page before it: two
    // values of A give two pages.
    outer.setNewPage(true);
    // Builds a hook that records its tag and the band's value of one field. The tag and field
    // pointers are copied, which works for string literals since they last for the whole program;
    // the trace is held by reference and must outlive generate().
    auto log = [&trace](const char* tag, const char* field) {
        return [&trace, tag, field](Band& b) {
            trace << QStringLiteral("%1:%2").arg(tag, b.value(field).toString());
        };
    };
    outer.header().setBeforePrint(log("H1", "A"));
    outer.footer().setBeforePrint(log("F1", "A"));
    inner.header().setBeforePrint(log("H2", "B"));
    inner.footer().setBeforePrint(log("F2", "B"));
    r.detail().setBeforePrint(log("D", "N"));
    r.detail().addDataText("N", QRectF(0, 0, 10, 5));
    r.pageFooter().addSystemField(SystemFieldKind::PageNofM, QRectF(0, 0, 40, 5));
    // A sum in the page footer restarts on each page: 1 + 2 + 3 = 6 on the first and 4 + 5 = 9 on
    // the second.
    r.pageFooter().addCalc(CalcFunction::Sum, "N", QRectF(40, 0, 20, 5));

    const Document doc = r.generate();

    // Each band appears once, so a hook that ran a second time for the same band would break this.
    // F1 still sees the value 1 although the row that caused the break already holds 2.
    EXPECT_EQ(trace.join(' '), "H1:1 H2:x D:1 D:2 F2:x H2:y D:3 F2:y F1:1 "
                               "H1:2 H2:y D:4 D:5 F2:y F1:2");
    ASSERT_EQ(doc.pageCount(), 2);
    // The page footer sums its own page and knows the page count.
    EXPECT_EQ(pageTexts(doc, 0), "1|2|3|1 de 2|6");
    EXPECT_EQ(pageTexts(doc, 1), "4|5|2 de 2|9");
}

TEST(BandedReport, HooksSetTextsAndVisibilityAndRunOnEveryGeneration) {
    VectorPipeline pipe({"N", "SITUACAO"}, {{1, "A"}, {2, "C"}, {3, "A"}});
    BandedReport r(&pipe);
    r.setPageSetup(a4());
    int runs = 0;
    // Runs once per generate() and before the title's hook, which prints the new count: the first
    // run already shows 1.
    r.setBeforePrint([&runs](BandedReport&) { ++runs; });
    Label& title = r.title().addLabel("?", QRectF(0, 0, 50, 8));
    title.setName("titulo");
    r.title().setBeforePrint(
        [&runs](Band& b) { b.find<Label>("titulo")->setText(QStringLiteral("Execução %1").arg(runs)); });
    r.detail().addDataText("N", QRectF(0, 0, 10, 5));
    DataText& state = r.detail().addDataText("SITUACAO", QRectF(10, 0, 10, 5));
    state.setName("situacao");
    r.detail().setBeforePrint([](Band& b) {
        // Set on every row, not just switched off for "C": the same item serves all rows, so a
        // hidden state would otherwise carry over to the next one.
        b.find("situacao")->setVisible(b.value("SITUACAO") != "C");
        // Row 3 is the last, so the band is still hidden when the second run starts. The hook has
        // to be called for a hidden band too, or row 1 of that run would be missing.
        b.setVisible(b.value("N").toInt() != 3); // the whole band of row 3 is skipped
    });

    EXPECT_EQ(pageTexts(r.generate(), 0), "Execução 1|1|A|2");
    EXPECT_EQ(pageTexts(r.generate(), 0), "Execução 2|1|A|2");
}

TEST(BandedReport, PageHeaderTitleColumnHeaderAndFooterFrameEveryPage) {
    VectorPipeline pipe({"N"});
    for (int i = 1; i <= 60; ++i)
        pipe.addRow({i});
    BandedReport r(&pipe);
    r.setPageSetup(a4());
    r.pageHeader().addLabel("CABECALHO", QRectF(0, 0, 50, 10));
    r.title().addLabel("TITULO", QRectF(0, 0, 50, 10));
    r.columnHeader().addLabel("COLUNA", QRectF(0, 0, 50, 5));
    r.detail().addDataText("N", QRectF(0, 0, 10, 5));
    r.pageFooter().addSystemField(SystemFieldKind::PageNumber, QRectF(0, 0, 20, 5));
    r.summary().addLabel("FIM", QRectF(0, 0, 20, 5));

    const Document doc = r.generate();

    // Page 1: 277 - 10 - 10 - 5 (headers) - 5 (footer) = 247 mm = 49 rows.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(pageTexts(doc, 0).startsWith("CABECALHO|TITULO|COLUNA|1|2|"));
    EXPECT_TRUE(pageTexts(doc, 0).endsWith("|49|1"));
    // The expected text is 22 characters long, hence left(22). The title is absent from it: it
    // prints on the first page only, while the page and column headers repeat.
    EXPECT_EQ(pageTexts(doc, 1).left(22), "CABECALHO|COLUNA|50|51");
    EXPECT_TRUE(pageTexts(doc, 1).endsWith("|60|FIM|2"));
    // Rows 50 to 60 are on this page, so the only item reading exactly "2" is the page number. Its
    // position shows that the footer stays at the foot of the body even when the page is not full.
    EXPECT_DOUBLE_EQ(findText(doc.page(1), "2")->rect.top(), 297.0 - 10 - 5);
}

TEST(BandedReport, EmptyPipelinePrintsFrameOnlyOrNothing) {
    VectorPipeline pipe({"N"});
    BandedReport r(&pipe);
    r.title().addLabel("TITULO", QRectF(0, 0, 50, 10));
    r.detail().addDataText("N", QRectF(0, 0, 10, 5));
    // Without rows the title still prints by default, and no detail band does.
    EXPECT_EQ(pageTexts(r.generate(), 0), "TITULO");
    r.setPrintWhenEmpty(false);
    // The document then has no pages at all, rather than one blank page.
    EXPECT_EQ(r.generate().pageCount(), 0);
}

TEST(BandedReport, SubReportFollowsItsParentBandOnlyWhenItHasRows) {
    VectorPipeline orders({"ID"}, {{1}, {2}, {3}});
    const QList<QVariantList> allItems = {{1, "boi"}, {1, "vaca"}, {3, "novilha"}};
    // Starts without fields or rows. The sub-report keeps working with this object, so the hook
    // below assigns new contents to it in place instead of creating another one.
    VectorPipeline items;
    BandedReport r(&orders);
    r.setPageSetup(a4());
    r.detail().addDataText("ID", QRectF(0, 0, 10, 5));
    BandedReport& sub = r.detail().addSubReport(&items);
    // The child reopens its rows for the parent's current order, as a detail query would.
    sub.setBeforePrint([&](BandedReport& child) {
        items = VectorPipeline({"ID", "ITEM"});
        for (const QVariantList& row : allItems)
            if (row[0] == child.parent()->currentValue("ID")) items.addRow(row);
    });
    sub.title().addLabel("Itens", QRectF(5, 0, 20, 5));
    sub.detail().addDataText("ITEM", QRectF(10, 0, 30, 5));
    sub.summary().addCalc(CalcFunction::Count, QString(), QRectF(10, 0, 10, 5));

    // In "2|2" the first is the count of order 1's items and the second is the ID of order 2,
    // which has no sub-report.
    EXPECT_EQ(pageTexts(r.generate(), 0), "1|Itens|boi|vaca|2|2|3|Itens|novilha|1");
}

TEST(BandedReport, FormatsAndSystemFieldsUseTheSharedMasks) {
    VectorPipeline pipe({"VALOR", "DATA", "NOME"},
                        {{1234.5, QDate(2024, 3, 5), "Ação"}, {QVariant(), QVariant(), QVariant()}});
    BandedReport r(&pipe);
    // A fixed moment instead of the current time, so that the system fields in the summary have a
    // known text.
    r.setPrintDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 7)));
    r.detail().addDataText("VALOR", QRectF(0, 0, 20, 5)).setDisplayFormat("##,###,##0.00");
    r.detail().addDataText("DATA", QRectF(20, 0, 20, 5)).setDisplayFormat("dd/mm/yyyy");
    r.detail().addDataText("VALOR", QRectF(40, 0, 20, 5)); // no mask: the pipeline's text
    r.detail().addDataText("NOME", QRectF(60, 0, 20, 5));
    r.summary().addSystemField(SystemFieldKind::Date, QRectF(0, 0, 20, 5));
    r.summary().addSystemField(SystemFieldKind::Time, QRectF(20, 0, 20, 5));
    r.summary().addSystemField(SystemFieldKind::DateTime, QRectF(40, 0, 40, 5));

    // The second row holds only nulls: each of its four items gives an empty text, not "0,00" or a
    // default date, which accounts for the run of separators.
    EXPECT_EQ(pageTexts(r.generate(), 0), "1.234,50|05/03/2024|1234,5|Ação||||"
                                          "|31/12/2024|23:59:07|31/12/2024 23:59:07");
}

TEST(BandedReport, ImagesFromBadOrMissingDataAreEmptyNotErrors) {
    VectorPipeline pipe({"FOTO"},
                        {{erp::report::test::pngBytes(40, 20)}, {QByteArray("not an image")}, {QVariant()}});
    BandedReport r(&pipe);
    ImageBox& logo = r.title().addImage(QRectF(0, 0, 40, 15));
    // These bytes start like a PNG but hold no picture that can be decoded.
    logo.setImageData(QByteArray("\x89PNG broken", 11));
    r.detail().addImage(QRectF(0, 0, 20, 10)).setField("FOTO");

    const Document doc = r.generate();

    QList<QSize> sizes;
    for (const PageItem& item : doc.page(0).items())
        if (const auto* im = std::get_if<ImageItem>(&item)) sizes << im->image.size();
    // Each image box leaves an item on the page even without a picture, with size 0 x 0. The order
    // is the title's logo, then the three rows, of which only the first holds a real image.
    EXPECT_EQ(sizes, (QList<QSize>{QSize(0, 0), QSize(40, 20), QSize(0, 0), QSize(0, 0)}));
}

TEST(BandedReport, AHookThatThrowsEndsTheRunCleanly) {
    VectorPipeline pipe({"N"}, {{1}, {2}});
    BandedReport r(&pipe);
    r.detail().addDataText("N", QRectF(0, 0, 10, 5));
    // Captured by reference, so the same hook can fail in the first run and pass in the second.
    bool fail = true;
    r.detail().setBeforePrint([&fail](Band& b) {
        if (fail && b.value("N") == 2) throw std::runtime_error("hook");
    });
    EXPECT_THROW(r.generate(), std::runtime_error);
    // The failed run stopped at row 2, so the pipeline is put back on its first row before the
    // band's value is read.
    pipe.First();
    EXPECT_EQ(r.detail().value("N"), 1) << "back on the live pipeline, not on rows of the failed run";
    fail = false;
    // Row 1 had already been laid out when the hook threw; it must not turn up twice here.
    EXPECT_EQ(pageTexts(r.generate(), 0), "1|2");
}

} // namespace

namespace {

// 54 rows of 5 mm under a 2 mm header, then a second group.
VectorPipeline nearlyFullPage() {
    // The IDs carry a letter so that none of them equals a group value: the test looks for the
    // text "2" and must find the group header, not a row.
    VectorPipeline pipe({"G", "ID"});
    for (int i = 1; i <= 54; ++i)
        pipe.addRow({1, QStringLiteral("a%1").arg(i)});
    pipe.addRow({2, "b1"});
    pipe.addRow({2, "b2"});
    return pipe;
}

} // namespace

TEST(BandedReportGroups, HeaderKeepsOffThePageEndOnlyWhenOrphansArePrevented) {
    for (const bool prevent : {false, true}) {
        VectorPipeline pipe = nearlyFullPage();
        BandedReport r(&pipe);
        r.setPageSetup(a4());
        Group& g = r.addGroup("G");
        g.setPreventOrphans(prevent);
        g.header().addDataText("G", QRectF(0, 0, 10, 2));
        r.detail().addDataText("ID", QRectF(0, 0, 15, 5));
        // 2 + 54 * 5 = 272 mm, leaving 5: room for the next header but not for its first row.
        const Document doc = r.generate();
        // Two pages either way; the setting changes only where the header goes. After a 2 mm
        // header just 3 mm would remain, too little for a 5 mm row, so "b1" is on the second page
        // in both cases.
        ASSERT_EQ(doc.pageCount(), 2) << prevent;
        EXPECT_EQ(pageOf(doc, "b1"), 1);
        EXPECT_EQ(pageOf(doc, "2"), prevent ? 1 : 0) << "header of group 2, prevent=" << prevent;
    }
}

TEST(BandedReport, StackedSubReportsInTheSummaryWithABlankOneWhenEmpty) {
    VectorPipeline main({"ID"}, {{1}});
    VectorPipeline classes({"DESCRICAO", "PESO"}, {{"Leve", 10.0}, {"Pesado", 20.5}});
    VectorPipeline empty({"DESCRICAO", "PESO"});
    VectorPipeline alsoEmpty({"DESCRICAO"});
    BandedReport r(&main);
    r.setPageSetup(a4());
    r.detail().addDataText("ID", QRectF(0, 0, 10, 5));
    r.summary().addLabel("Resumo", QRectF(0, 0, 30, 5));
    // Three sub-reports stacked in one band: one with rows, one empty but printed blank, and one
    // empty and left out.
    for (auto [pipe, title, blank] : {std::tuple{&classes, "Classes", false},
                                      {&empty, "Condenados", true},
                                      {&alsoEmpty, "Nunca", false}}) {
        BandedReport& sub = r.summary().addSubReport(pipe);
        sub.setPrintBlankWhenEmpty(blank);
        sub.title().addLabel(title, QRectF(0, 0, 30, 5));
        sub.detail().addDataText("DESCRICAO", QRectF(0, 0, 30, 5));
        sub.summary()
            .addCalc(CalcFunction::Sum, "PESO", QRectF(30, 0, 20, 5))
            .setDisplayFormat("##,###,##0.0");
    }
    // The blank sub-report prints its title and a sum of 0,0 but no detail band. The first one
    // sums 10.0 + 20.5 = 30,5.
    EXPECT_EQ(pageTexts(r.generate(), 0), "1|Resumo|Classes|Leve|Pesado|30,5|Condenados|0,0");
}

TEST(BandedReport, SubReportKeptTogetherStartsAFreshPageWhenItWouldSplit) {
    for (const bool together : {false, true}) {
        VectorPipeline main({"ID"});
        for (int i = 1; i <= 50; ++i)
            main.addRow({i});
        VectorPipeline items({"ITEM"}, {{"x1"}, {"x2"}, {"x3"}, {"x4"}});
        BandedReport r(&main);
        r.setPageSetup(a4());
        r.detail().addDataText("ID", QRectF(0, 0, 10, 5));
        BandedReport& sub = r.summary().addSubReport(&items);
        sub.setKeepTogether(together);
        sub.title().addLabel("Itens", QRectF(0, 0, 30, 5));
        sub.detail().addDataText("ITEM", QRectF(0, 0, 30, 5));
        // 250 mm used, 27 left: title and four rows need 25 mm, the summary 5 more.
        sub.summary().addLabel("Fim", QRectF(0, 0, 10, 5));
        const Document doc = r.generate();
        ASSERT_EQ(doc.pageCount(), 2) << together;
        // Split, the title and rows end at 275 of 277 mm and only "Fim" goes over. Kept together,
        // the full 30 mm do not fit in 27, so all of it moves.
        EXPECT_EQ(pageOf(doc, "Itens"), together ? 1 : 0);
        EXPECT_EQ(pageOf(doc, "x1"), together ? 1 : 0);
        EXPECT_EQ(pageOf(doc, "Fim"), 1);
    }
}
