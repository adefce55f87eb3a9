#pragma once
// A screen's layout declared as nested calls: columns, rows, grids, group boxes and tabs, so that the
// code reads as the form looks.
//
//   using namespace erp::forms::layout;
//   Column{
//       Grid{"Empresa", Span(2, combo), br, "Api", searchLine(code, button, name)}.columnStretch(1, 1),
//       Tabs(pages, {Tab(page1, "Geral", Column{check1, check2, stretch})}),
//   }.attachTo(form);
//
// A text becomes a label. In a grid, items fill the current row from left to right, skipping cells taken by
// a span of an earlier row; `br` starts the next row.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLayout;
class QTabWidget;
class QWidget;

namespace erp::forms::layout {

class Layout;

// One entry of a layout: a widget, a nested layout, a label text or one of the markers below.
class Item {
public:
    Item(QWidget* widget);
    Item(QLayout* layout);
    Item(const Layout& layout);
    Item(const char* text);
    Item(const QString& text);

    enum class Kind { Widget, Layout, Declared, Text, Stretch, Space, Break };
    Kind kind = Kind::Widget;
    QWidget* widget = nullptr;
    QLayout* qlayout = nullptr;
    std::shared_ptr<const Layout> declared;
    QString text;
    int amount = 0;  // of a stretch or a space
    int stretch = 0; // of a widget or layout in a row or column
    int rowSpan = 1;
    int columnSpan = 1;
    int alignment = 0; // Qt::Alignment

    Item() = default;
};

// Stretch (in a row or column) and fixed space; `br` ends a grid row.
Item stretchOf(int factor);
inline const Item stretch = stretchOf(1);
Item space(int pixels);
struct BreakTag {
    operator Item() const;
};
inline constexpr BreakTag br{};

// The item over `columns` columns (and `rows` rows) of a grid.
Item Span(int columns, Item item);
Item Span(int columns, int rows, Item item);
// The item taking `factor` shares of the spare room of its row or column.
Item Stretched(int factor, Item item);
// The item aligned in its cell (Qt::Alignment flags).
Item Aligned(int alignment, Item item);

class Layout {
public:
    enum class Kind { Column, Row, Grid };

    // Builds the layout on `widget` (which must have none yet).
    void attachTo(QWidget* widget) const;
    // Builds a free-standing layout, for a layout a caller adds itself.
    QLayout* build() const;

    Layout& margins(int left, int top, int right, int bottom);
    Layout& noMargins() { return margins(0, 0, 0, 0); }
    Layout& spacing(int pixels);
    Layout& spacing(int horizontal, int vertical);
    // Grids only.
    Layout& columnStretch(int column, int factor);
    Layout& rowStretch(int row, int factor);

protected:
    Layout(Kind kind, std::vector<Item> items) : m_kind(kind), m_items(std::move(items)) {}

private:
    void fill(QLayout* layout) const;
    void fillBox(QBoxLayout* box) const;
    void fillGrid(QGridLayout* grid) const;

    Kind m_kind;
    std::vector<Item> m_items;
    int m_margins[4] = {-1, -1, -1, -1};
    int m_hSpacing = -1;
    int m_vSpacing = -1;
    std::vector<std::pair<int, int>> m_columnStretch;
    std::vector<std::pair<int, int>> m_rowStretch;
};

struct Column : Layout {
    Column(std::initializer_list<Item> items) : Layout(Kind::Column, items) {}
    explicit Column(std::vector<Item> items) : Layout(Kind::Column, std::move(items)) {}
};
struct Row : Layout {
    Row(std::initializer_list<Item> items) : Layout(Kind::Row, items) {}
    explicit Row(std::vector<Item> items) : Layout(Kind::Row, std::move(items)) {}
};
struct Grid : Layout {
    Grid(std::initializer_list<Item> items) : Layout(Kind::Grid, items) {}
    explicit Grid(std::vector<Item> items) : Layout(Kind::Grid, std::move(items)) {}
};

// `box` with `content` as its layout.
Item Group(QGroupBox* box, const Layout& content);

// A page of a tab control: `page` with `content`, captioned `caption`.
struct Tab {
    Tab(QWidget* page, const QString& caption, const Layout& content);
    Tab(QWidget* page, const char* caption, const Layout& content);
    QWidget* page;
    QString caption;
    std::shared_ptr<const Layout> content;
};
// `tabs` with its pages added in order.
Item Tabs(QTabWidget* tabs, std::initializer_list<Tab> pages);

} // namespace erp::forms::layout
