/*
 * Turns a declared tree of items into real Qt layouts. The declaring calls only record values and
 * pointers; attachTo or build then creates the layout of the declared kind and fill walks the
 * items in order, building nested declarations by recursion. Boxes and grids read different fields
 * of the same item, so a setting meant for one has no effect in the other. Group and Tabs are the
 * exception to the delay: they attach their content at once and hand back a plain widget item.
 */
#include "forms/LayoutBuilder.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <set>

namespace erp::forms::layout {

Item::Item(QWidget* w) : kind(Kind::Widget), widget(w) {}
Item::Item(QLayout* l) : kind(Kind::Layout), qlayout(l) {}
// Copies the declaration, so a temporary Column or Grid may be nested in the call. Cutting it down
// to Layout loses nothing, as the derived types add no fields.
Item::Item(const Layout& l) : kind(Kind::Declared), declared(std::make_shared<Layout>(l)) {}
Item::Item(const char* t) : kind(Kind::Text), text(QString::fromUtf8(t)) {}
Item::Item(const QString& t) : kind(Kind::Text), text(t) {}

Item stretchOf(int factor) {
    Item i;
    i.kind = Item::Kind::Stretch;
    i.amount = factor;
    return i;
}

Item space(int pixels) {
    Item i;
    i.kind = Item::Kind::Space;
    i.amount = pixels;
    return i;
}

// Lets br stand in an item list; it acts in grids only, and a box passes over it.
BreakTag::operator Item() const {
    Item i;
    i.kind = Item::Kind::Break;
    return i;
}

// Works on its own copy of the item. Only fillGrid reads the spans.
Item Span(int columns, Item item) {
    item.columnSpan = columns;
    return item;
}

Item Span(int columns, int rows, Item item) {
    item.columnSpan = columns;
    item.rowSpan = rows;
    return item;
}

// Read by fillBox only; a grid takes its shares from columnStretch and rowStretch.
Item Stretched(int factor, Item item) {
    item.stretch = factor;
    return item;
}

Item Aligned(int alignment, Item item) {
    item.alignment = alignment;
    return item;
}

// A negative left margin, the initial state, leaves all four at Qt's defaults, as fill tests only
// that one.
Layout& Layout::margins(int left, int top, int right, int bottom) {
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
    return *this;
}

Layout& Layout::spacing(int pixels) {
    return spacing(pixels, pixels);
}

Layout& Layout::spacing(int horizontal, int vertical) {
    m_hSpacing = horizontal;
    m_vSpacing = vertical;
    return *this;
}

// Only noted here and applied after the cells are filled. Columns count from 0, and a later call
// for the same column wins.
Layout& Layout::columnStretch(int column, int factor) {
    m_columnStretch.emplace_back(column, factor);
    return *this;
}

Layout& Layout::rowStretch(int row, int factor) {
    m_rowStretch.emplace_back(row, factor);
    return *this;
}

namespace {

QLayout* make(Layout::Kind kind) {
    switch (kind) {
    case Layout::Kind::Column:
        return new QVBoxLayout;
    case Layout::Kind::Row:
        return new QHBoxLayout;
    case Layout::Kind::Grid:
        return new QGridLayout;
    }
    return nullptr;
}

} // namespace

QLayout* Layout::build() const {
    QLayout* l = make(m_kind);
    fill(l);
    return l;
}

void Layout::attachTo(QWidget* widget) const {
    QLayout* l = make(m_kind);
    // Installed before it is filled, so that each widget added becomes a child of this one
    // straight away. With build that happens when the caller puts the layout into a widget.
    widget->setLayout(l);
    fill(l);
}

void Layout::fill(QLayout* layout) const {
    if (m_margins[0] >= 0) layout->setContentsMargins(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        if (m_hSpacing >= 0) grid->setHorizontalSpacing(m_hSpacing);
        if (m_vSpacing >= 0) grid->setVerticalSpacing(m_vSpacing);
        fillGrid(grid);
        for (const auto& [c, f] : m_columnStretch)
            grid->setColumnStretch(c, f);
        for (const auto& [r, f] : m_rowStretch)
            grid->setRowStretch(r, f);
        return;
    }
    // A box has one direction and so one spacing: after spacing(4, 8) a Row uses 4 and a Column 8.
    if (m_hSpacing >= 0) layout->setSpacing(m_kind == Kind::Row ? m_hSpacing : m_vSpacing);
    fillBox(static_cast<QBoxLayout*>(layout));
}

namespace {
QWidget* labelFor(const Item& i) {
    // Made without a parent; the layout it is added to provides one.
    return new QLabel(i.text);
}
} // namespace

void Layout::fillBox(QBoxLayout* box) const {
    for (const Item& i : m_items) {
        const Qt::Alignment a(i.alignment);
        switch (i.kind) {
        case Item::Kind::Widget:
            box->addWidget(i.widget, i.stretch, a);
            break;
        case Item::Kind::Text:
            box->addWidget(labelFor(i), i.stretch, a);
            break;
        case Item::Kind::Layout:
            box->addLayout(i.qlayout, i.stretch);
            break;
        case Item::Kind::Declared:
            box->addLayout(i.declared->build(), i.stretch);
            break;
        case Item::Kind::Stretch:
            // The marker's own weight is in amount; the field stretch belongs to widgets and
            // layouts.
            box->addStretch(i.amount);
            break;
        case Item::Kind::Space:
            box->addSpacing(i.amount);
            break;
        case Item::Kind::Break:
            break;
        }
    }
}

// Moves a cursor over the cells and keeps those covered by spans in a set. With Span(1, 2, memo),
// "A", br, "B" the memo covers (0,0) and (1,0), "A" goes to (0,1), and "B" finds (1,0) taken and
// goes to (1,1).
void Layout::fillGrid(QGridLayout* grid) const {
    std::set<std::pair<int, int>> taken;
    int row = 0, column = 0;
    for (const Item& i : m_items) {
        if (i.kind == Item::Kind::Break) {
            ++row;
            column = 0;
            continue;
        }
        if (i.kind == Item::Kind::Stretch || i.kind == Item::Kind::Space) {
            ++column; // an empty cell
            continue;
        }
        while (taken.contains({row, column}))
            ++column;
        // Every covered cell is recorded, as the rows below are reached later and must step around
        // it.
        for (int r = row; r < row + i.rowSpan; ++r)
            for (int c = column; c < column + i.columnSpan; ++c)
                taken.insert({r, c});
        const Qt::Alignment a(i.alignment);
        switch (i.kind) {
        case Item::Kind::Widget:
            grid->addWidget(i.widget, row, column, i.rowSpan, i.columnSpan, a);
            break;
        case Item::Kind::Text:
            grid->addWidget(labelFor(i), row, column, i.rowSpan, i.columnSpan, a);
            break;
        case Item::Kind::Layout:
            grid->addLayout(i.qlayout, row, column, i.rowSpan, i.columnSpan, a);
            break;
        case Item::Kind::Declared:
            grid->addLayout(i.declared->build(), row, column, i.rowSpan, i.columnSpan, a);
            break;
        default:
            break;
        }
        column += i.columnSpan;
    }
}

// The box must have no layout yet. The returned item is the box itself, which can then be spanned,
// stretched or aligned like any other widget.
Item Group(QGroupBox* box, const Layout& content) {
    content.attachTo(box);
    return Item(static_cast<QWidget*>(box));
}

Tab::Tab(QWidget* p, const QString& c, const Layout& l)
    : page(p), caption(c), content(std::make_shared<Layout>(l)) {}
Tab::Tab(QWidget* p, const char* c, const Layout& l) : Tab(p, QString::fromUtf8(c), l) {}

// Tab indexes follow the order of the list. Each page gets its content before it is added and must
// come without a layout.
Item Tabs(QTabWidget* tabs, std::initializer_list<Tab> pages) {
    for (const Tab& t : pages) {
        t.content->attachTo(t.page);
        tabs->addTab(t.page, t.caption);
    }
    return Item(static_cast<QWidget*>(tabs));
}

} // namespace erp::forms::layout
