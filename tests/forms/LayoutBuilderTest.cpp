// The declarative layouts: grid cells taken by spans of earlier rows, labels from texts, groups and tabs.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "forms/LayoutBuilder.h"

namespace erp::test {
namespace {

using namespace erp::forms::layout;

// Position and span of a widget in a grid; the defaulted comparison lets one expectation check all
// four numbers.
struct Cell {
    int row, column, rowSpan, columnSpan;
    bool operator==(const Cell&) const = default;
};

// For a widget that is not in the grid, indexOf gives -1 and getItemPosition leaves its outputs
// alone, so the result is {-1, -1, 0, 0}, which equals no real cell.
Cell cellOf(QGridLayout* grid, QWidget* w) {
    int r = -1, c = -1, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(w), &r, &c, &rs, &cs);
    return {r, c, rs, cs};
}

TEST(LayoutBuilder, GridItemsSkipTheCellsOfEarlierSpans) {
    QWidget form;
    auto* a = new QWidget(&form);
    auto* b = new QWidget(&form);
    auto* c = new QWidget(&form);
    auto* d = new QWidget(&form);
    auto* e = new QWidget(&form);
    // Span takes columns before rows: a covers column 0 of rows 0 and 1, b column 1, c columns 2
    // and 3. Row 1 therefore begins at column 1 with d. In row 2 the span of a is over, so the
    // label gets column 0, the stretch column 1 and e column 2.
    Grid{Span(1, 2, a), b, Span(2, c), br, d, br, "Nome", stretch, e}.attachTo(&form);
    auto* grid = qobject_cast<QGridLayout*>(form.layout());
    ASSERT_TRUE(grid);
    EXPECT_EQ(cellOf(grid, a), (Cell{0, 0, 2, 1}));
    EXPECT_EQ(cellOf(grid, b), (Cell{0, 1, 1, 1}));
    EXPECT_EQ(cellOf(grid, c), (Cell{0, 2, 1, 2}));
    EXPECT_EQ(cellOf(grid, d), (Cell{1, 1, 1, 1})) << "the first column of row 1 is a's";
    EXPECT_EQ(cellOf(grid, e), (Cell{2, 2, 1, 1})) << "a stretch leaves its cell empty";
    const auto labels = form.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Nome"));
    EXPECT_EQ(cellOf(grid, labels[0]), (Cell{2, 0, 1, 1}));
}

TEST(LayoutBuilder, GroupsAndTabsKeepTheirWidgetsAndOrder) {
    QWidget form;
    auto* tabs = new QTabWidget(&form);
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    auto* box = new QGroupBox(QStringLiteral("Notas"), page1);
    auto* inside = new QWidget(box);
    auto* other = new QWidget(page2);
    // Both pages start without a parent and enter the form only through tabs. The box and the
    // inner widgets already have theirs, and building the layouts must leave those parents as they
    // are.
    Column{Tabs(tabs, {Tab(page1, "Geral", Column{Group(box, Row{inside, stretch})}),
                       Tab(page2, "Contrato", Column{other, stretch})})}
        .attachTo(&form);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Geral"));
    EXPECT_EQ(tabs->widget(1), page2);
    EXPECT_EQ(inside->parentWidget(), box);
    EXPECT_EQ(box->layout()->indexOf(inside), 0);
    EXPECT_EQ(other->parentWidget(), page2);
    EXPECT_EQ(form.layout()->indexOf(tabs), 0);
}

} // namespace
} // namespace erp::test
