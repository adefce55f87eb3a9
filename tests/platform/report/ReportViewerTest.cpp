// The viewer widget: navigation and its signals, zoom modes, scroll box, regeneration.
#include "platform/report/ReportViewer.h"
#include "platform/report/BandedReport.h"
#include "platform/report/VectorPipeline.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace erp::report;

namespace {

class ReportViewerWidget : public ::testing::Test {
protected:
    void SetUp() override {
        pipe.setFields({"N"});
        for (int i = 1; i <= 150; ++i)
            pipe.addRow({i});
        // The report calls this at the start of a run, which lets a test count how often the
        // viewer really generated.
        report.setBeforePrint([this](BandedReport&) { ++generations; });
        report.detail().addDataText("N", QRectF(0, 0, 20, 5)); // 56 rows a page: 3 pages
        viewer.setReport(&report);
        viewer.resize(800, 600);
        viewer.show();
    }
    VectorPipeline pipe;
    BandedReport report{&pipe};
    int generations = 0;
    // Declared after the report it points to, so it is destroyed first.
    ReportViewer viewer;
};

TEST_F(ReportViewerWidget, NavigationClampsAndSignalsPageAndStatus) {
    // The spies are set up before generate, because the first page shown is signalled too.
    QSignalSpy pages(&viewer, &ReportViewer::pageChanged);
    QSignalSpy status(&viewer, &ReportViewer::statusChanged);
    viewer.generate();
    ASSERT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.currentPage(), 1);

    viewer.nextPage();
    viewer.lastPage();
    viewer.nextPage(); // already on the last: nothing happens
    viewer.priorPage();
    viewer.gotoPage(99);
    viewer.gotoPage(-5);
    viewer.firstPage();

    QList<int> seen;
    for (const auto& args : pages)
        seen << args.at(0).toInt();
    // Generate gives 1, next 2 and last 3; the next one is silent. Prior gives 2, 99 is clamped to
    // 3 and -5 to 1, and firstPage is silent because page 1 is already shown.
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 2, 3, 1}));
    EXPECT_EQ(viewer.statusText(), "Página 1 de 3");
    EXPECT_EQ(status.last().at(0).toString(), "Página 1 de 3");
}

TEST_F(ReportViewerWidget, ZoomModes) {
    viewer.generate();
    viewer.setZoomMode(ReportViewer::ZoomMode::PageWidth);
    const double width = viewer.zoomPercent();
    // The range is the full extent of the content and the visible value is the part that fits, so
    // a range no larger than the visible part means nothing to scroll.
    EXPECT_LE(viewer.horizontalRange(), viewer.horizontalVisible())
        << "page width needs no horizontal scrolling";
    EXPECT_GT(viewer.verticalRange(), viewer.verticalVisible());

    viewer.setZoomMode(ReportViewer::ZoomMode::WholePage);
    EXPECT_LT(viewer.zoomPercent(), width);
    EXPECT_LE(viewer.verticalRange(), viewer.verticalVisible()) << "the whole page is visible";

    viewer.setZoomPercent(100);
    EXPECT_DOUBLE_EQ(viewer.zoomPercent(), 100);
    const QSize normal = viewer.pageImage().size();
    // An A4 page is 210 mm wide, so at 100 percent and 96 dpi with a pixel ratio of 1 it takes 210
    // / 25.4 * 96 = 794 pixels. The tolerance leaves room for rounding to whole pixels.
    EXPECT_NEAR(normal.width(), 210 / 25.4 * viewer.logicalDpiX() * viewer.devicePixelRatioF(), 1.5);
    viewer.setZoomPercent(50);
    EXPECT_NEAR(viewer.pageImage().width(), normal.width() / 2.0, 1.5);
}

TEST_F(ReportViewerWidget, ScrollBoxAndNewPagesStartAtTheTop) {
    viewer.generate();
    viewer.setZoomPercent(150);
    EXPECT_GT(viewer.verticalIncrement(), 0);
    // The furthest scroll position is the content height less the visible height. It is reused on
    // page 3, which has the same size and zoom.
    const int bottom = viewer.verticalRange() - viewer.verticalVisible();
    viewer.setVerticalPosition(bottom);
    EXPECT_EQ(viewer.verticalPosition(), bottom);
    viewer.nextPage();
    EXPECT_EQ(viewer.verticalPosition(), 0);
    viewer.lastPage();
    viewer.setVerticalPosition(bottom);
    viewer.nextPage(); // past the last page: the last page again, from its top
    EXPECT_EQ(viewer.currentPage(), 3);
    EXPECT_EQ(viewer.verticalPosition(), 0);
}

TEST_F(ReportViewerWidget, GenerateRunsTheReportAgainEachTime) {
    viewer.generate();
    // Moving away from page 1 first makes the last check mean something: a new run has to go back
    // to the start.
    viewer.lastPage();
    viewer.generate();
    EXPECT_EQ(generations, 2);
    EXPECT_EQ(viewer.currentPage(), 1);
}

} // namespace
