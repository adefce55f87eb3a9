/*
 * Lays out items in a grid of day columns and numbered rows, paints the grid and turns clicks and
 * arrow keys into a selection. Period, row count and item list all feed place(), which rebuilds
 * the placed items from the untouched given list, so an item left out earlier can come back when
 * there is room. Item painting, hit tests and scrolling to an item share itemRect, which subtracts
 * the scroll bar values from grid coordinates. The selection is kept as a key, because pointers
 * into the placed list do not survive a rebuild. selectKey works silently, while userSelect also
 * emits itemSelected.
 */
#include "platform/ui/controls/DayPlanner.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>
#include <set>

namespace erp::ui {

namespace {
constexpr int kPadding = 3;
const QColor kSelectedBackground(0, 0, 128); // navy
} // namespace

DayPlanner::DayPlanner(QWidget* parent) : QAbstractScrollArea(parent) {
    // Started once and not restarted, so press times can be subtracted from one another; they are
    // milliseconds since construction.
    m_clock.start();
    setFocusPolicy(Qt::StrongFocus);
    m_itemFont = QFont(QStringLiteral("Tahoma"));
    m_itemFont.setPixelSize(11);
    horizontalScrollBar()->setSingleStep(m_columnWidth);
    verticalScrollBar()->setSingleStep(m_positionHeight / 3);
    viewport()->setBackgroundRole(QPalette::Base);
    setMouseTracking(false);
}

int DayPlanner::dayCount() const {
    // An unset or reversed period has no columns, which leaves the per-day vectors empty and the
    // column loops idle. Both ends count otherwise: from the 1st to the 7th is 6 + 1 = 7.
    if (!m_start.isValid() || !m_end.isValid() || m_end < m_start) return 0;
    return int(m_start.daysTo(m_end)) + 1;
}

void DayPlanner::setPeriod(const QDate& start, const QDate& end) {
    if (start == m_start && end == m_end) return;
    m_start = start;
    m_end = end;
    place();
}

void DayPlanner::setPositions(int count) {
    m_positions = std::max(1, count);
    place();
}

void DayPlanner::setPositionHeight(int pixels) {
    // The minimum keeps the height usable as a divisor in paintEvent and the scroll step above
    // zero (8 / 3 = 2). Rows keep their items, so only the geometry is refreshed and place() is
    // not needed.
    m_positionHeight = std::max(8, pixels);
    verticalScrollBar()->setSingleStep(m_positionHeight / 3);
    updateScrollBars();
    viewport()->update();
}

void DayPlanner::setColumnWidth(int pixels) {
    // The lower bound also protects the division in leftColumn().
    m_columnWidth = std::max(20, pixels);
    horizontalScrollBar()->setSingleStep(m_columnWidth);
    updateScrollBars();
    viewport()->update();
}

void DayPlanner::setLeftColumn(int column) {
    // The range must be current first, since a scroll bar limits a value to its range. For the
    // same reason a column near the end may not reach the left edge.
    updateScrollBars();
    horizontalScrollBar()->setValue(std::clamp(column, 0, std::max(0, dayCount() - 1)) * m_columnWidth);
}

int DayPlanner::leftColumn() const {
    // Half a column is added to round to the nearest one: at width 190, a scroll value of 94 gives
    // column 0 and 95 gives column 1.
    return (horizontalScrollBar()->value() + m_columnWidth / 2) / m_columnWidth;
}

void DayPlanner::setItems(std::vector<PlannerItem> items) {
    // Kept with the wanted positions, so that place() can start afresh when the period or the row
    // count changes.
    m_given = std::move(items);
    place();
}

void DayPlanner::place() {
    const int days = dayCount();
    m_overflow.assign(size_t(days), 0);
    // Wanted positions first; an item whose position is taken (or past the last) goes to the first free one.
    std::vector<PlannerItem> in = m_given;
    m_items.clear();
    // The sort is stable, so of two items wanting the same cell the one given first gets it.
    std::stable_sort(in.begin(), in.end(), [](const PlannerItem& a, const PlannerItem& b) {
        return a.day != b.day ? a.day < b.day : a.position < b.position;
    });
    auto taken = std::vector<std::set<int>>(size_t(days));
    std::vector<PlannerItem> clashed;
    for (auto& item : in) {
        // Items outside the period are dropped without counting as overflow. The test also
        // guarantees a valid column index below.
        if (!item.day.isValid() || item.day < m_start || item.day > m_end) continue;
        const auto col = size_t(m_start.daysTo(item.day));
        item.position = std::max(0, item.position);
        if (item.position >= m_positions || taken[col].count(item.position)) {
            // Clashes wait until every undisputed item has its row, so they cannot take one that
            // another item asked for. With wanted rows 0, 0 and 1, the first and third items stay
            // and the second ends up in row 2.
            clashed.push_back(std::move(item));
            continue;
        }
        taken[col].insert(item.position);
        m_items.push_back(std::move(item));
    }
    for (auto& item : clashed) {
        const auto col = size_t(m_start.daysTo(item.day));
        int pos = 0;
        // The search begins at row 0, not at the wanted row, so a clash can move upwards. Taken
        // rows are all below m_positions, so a full day stops the search exactly there.
        while (taken[col].count(pos))
            ++pos;
        if (pos >= m_positions) {
            ++m_overflow[col];
            continue;
        }
        taken[col].insert(pos);
        item.position = pos;
        m_items.push_back(std::move(item));
    }
    // Only placed items are searched, so the selection is also cleared when its item overflowed.
    // No signal tells of it.
    if (!m_selected.isNull() && !find(m_selected)) m_selected = QVariant();
    updateScrollBars();
    viewport()->update();
}

const PlannerItem* DayPlanner::itemAt(const QDate& day, int position) const {
    // The pointer returned holds only until place() runs again.
    for (const auto& i : m_items)
        if (i.day == day && i.position == position) return &i;
    return nullptr;
}

int DayPlanner::overflow(const QDate& day) const {
    // The range check must precede the lookup, as m_overflow has entries for the days of the
    // period only.
    if (!day.isValid() || day < m_start || day > m_end) return 0;
    return m_overflow[size_t(m_start.daysTo(day))];
}

std::vector<const PlannerItem*> DayPlanner::placedItems() const {
    std::vector<const PlannerItem*> r;
    for (const auto& i : m_items)
        r.push_back(&i);
    return r;
}

QString DayPlanner::dayCaption(int column) const {
    const QDate d = dayOfColumn(column);
    QString s = d.toString(QStringLiteral("dd/MM/yyyy"));
    if (const int n = overflow(d)) s += QStringLiteral(" (+%1)").arg(n);
    return s;
}

const PlannerItem* DayPlanner::find(const QVariant& key) const {
    if (key.isNull() || !key.isValid()) return nullptr;
    // An equal key anywhere in the list wins over the looser numeric match tried afterwards.
    for (const auto& i : m_items)
        if (i.key == key) return &i;
    // Keys read from different columns may differ in type (integer and floating point).
    bool ok = false;
    const double k = key.toDouble(&ok);
    if (!ok) return nullptr;
    for (const auto& i : m_items) {
        bool ok2 = false;
        // A key that is no number converts to 0, so without ok2 a search for 0 could return a text
        // key.
        if (i.key.toDouble(&ok2) == k && ok2) return &i;
    }
    return nullptr;
}

void DayPlanner::selectKey(const QVariant& key, bool scroll) {
    const PlannerItem* item = find(key);
    // The item's own key is stored, not the caller's, so paintEvent can compare it directly even
    // if the caller passed another numeric type. An unknown key clears the selection.
    const QVariant k = item ? item->key : QVariant();
    // Selecting the current key again does nothing, not even scroll.
    if (k == m_selected) return;
    m_selected = k;
    if (item && scroll) ensureVisible(*item);
    viewport()->update();
}

void DayPlanner::userSelect(const PlannerItem* item, bool scroll) {
    // A click on an empty cell keeps the present selection.
    if (!item) return;
    m_selected = item->key;
    // A clicked item stays where it is: scrolling under the mouse would give the second click of a double
    // click to another item.
    if (scroll) ensureVisible(*item);
    viewport()->update();
    // Comes last because a handler may replace the items, after which the pointer must not be
    // used. It is emitted even if the item was already selected.
    emit itemSelected(item->key);
}

int DayPlanner::headerHeight() const {
    return fontMetrics().height() + 8;
}

void DayPlanner::updateScrollBars() {
    const QSize vp = viewport()->size();
    const int width = dayCount() * m_columnWidth;
    // The header covers the top of the viewport, so its height is added to let the last row scroll
    // fully into view.
    const int height = m_positions * m_positionHeight + headerHeight();
    horizontalScrollBar()->setRange(0, std::max(0, width - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
    verticalScrollBar()->setRange(0, std::max(0, height - vp.height()));
    verticalScrollBar()->setPageStep(vp.height());
}

QRect DayPlanner::itemRect(const PlannerItem& item) const {
    // Column 2 at width 190 with the bar at 100 starts at x = 380 - 100 = 280.
    const int col = int(m_start.daysTo(item.day));
    return QRect(col * m_columnWidth - horizontalScrollBar()->value(),
                 headerHeight() + item.position * m_positionHeight - verticalScrollBar()->value(),
                 m_columnWidth, m_positionHeight);
}

const PlannerItem* DayPlanner::itemAtPoint(const QPoint& pt) const {
    // Rows scroll underneath the header, so an item rectangle may reach into it without being
    // visible there.
    if (pt.y() < headerHeight()) return nullptr;
    for (const auto& i : m_items)
        if (itemRect(i).contains(pt)) return &i;
    return nullptr;
}

void DayPlanner::ensureVisible(const PlannerItem& item) {
    const QRect r = itemRect(item);
    const QRect area(0, headerHeight(), viewport()->width(), viewport()->height() - headerHeight());
    auto* h = horizontalScrollBar();
    auto* v = verticalScrollBar();
    // When the right edge sticks out, the shift is limited so the left edge stays in sight. In a
    // 150 pixel viewport, a 190 pixel column at x = 50 overhangs by 90 but moves by only 50.
    if (r.left() < 0)
        h->setValue(h->value() + r.left());
    else if (r.right() > area.right())
        h->setValue(h->value() + std::min(r.left(), r.right() - area.right()));
    // The same rule vertically, measured from the lower edge of the header.
    if (r.top() < area.top())
        v->setValue(v->value() + r.top() - area.top());
    else if (r.bottom() > area.bottom())
        v->setValue(v->value() + std::min(r.top() - area.top(), r.bottom() - area.bottom()));
}

void DayPlanner::paintItem(QPainter& p, const PlannerItem& item, const QRect& cell, bool selected) const {
    const QRect box = cell.adjusted(2, 2, -2, -2);
    // Selection overrides the item's own colours, and an invalid colour falls back to the default.
    const QColor background = selected                    ? kSelectedBackground
                              : item.background.isValid() ? item.background
                                                          : m_defaultBackground;
    const QColor font = selected ? QColor(Qt::white) : item.color.isValid() ? item.color : QColor(Qt::black);
    p.fillRect(box, background);
    p.setPen(QColor(128, 128, 128));
    // A one pixel pen draws an outline one pixel larger than the rectangle, hence the reduction.
    p.drawRect(box.adjusted(0, 0, -1, -1));

    QFont normal = m_itemFont;
    QFont bold = m_itemFont;
    bold.setBold(true);
    // The bold height serves every line, so lines with and without bold runs are spaced alike.
    const int lineHeight = QFontMetrics(bold).height();
    int y = box.top() + 1;
    p.save();
    p.setClipRect(box.adjusted(1, 1, -1, -1));
    for (const MarkupParagraph& para : parsePlannerMarkup(item.text)) {
        if (y >= box.bottom()) break;
        const QRect line(box.left() + 1, y, box.width() - 2, lineHeight);
        if (para.background.isValid() && !selected) p.fillRect(line, para.background);
        // Alignment needs the full width before anything is drawn, measured with each run's own
        // font.
        int width = 0;
        for (const auto& run : para.runs)
            width += QFontMetrics(run.bold ? bold : normal).horizontalAdvance(run.text);
        const int avail = line.width() - 2 * kPadding;
        int x = line.left() + kPadding;
        // Text that does not fit starts at the left and is elided. In a 190 pixel column avail is
        // 178, so 100 pixels of text shift by 39 when centred and by 78 when right aligned.
        if (width < avail) {
            if (para.alignment & Qt::AlignHCenter)
                x += (avail - width) / 2;
            else if (para.alignment & Qt::AlignRight)
                x += avail - width;
        }
        for (const auto& run : para.runs) {
            const QFont& f = run.bold ? bold : normal;
            p.setFont(f);
            p.setPen(selected || !run.color.isValid() ? font : run.color);
            const QFontMetrics fm(f);
            // Earlier runs may have used up the line, so the remaining width is kept from going
            // negative.
            const QString text = fm.elidedText(run.text, Qt::ElideRight, std::max(0, line.right() - x));
            const QRect where(x, line.top(), line.right() - x, lineHeight);
            const QColor fundo = para.background.isValid() ? para.background : background;
            if (!selected && needsOutline(run.color, fundo)) {
                // Legible whatever the colours the text asks for.
                p.setPen(QColor(64, 64, 64));
                // Four copies, each one pixel off, form the outline; the text itself is then drawn
                // over them.
                for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
                    p.drawText(where.translated(d), Qt::AlignLeft | Qt::AlignVCenter, text);
                p.setPen(run.color);
            }
            p.drawText(where, Qt::AlignLeft | Qt::AlignVCenter, text);
            // Advances by the elided text, so the next run follows what was really drawn.
            x += fm.horizontalAdvance(text);
        }
        y += lineHeight;
    }
    p.restore();
}

void DayPlanner::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int hx = horizontalScrollBar()->value();
    const int vy = verticalScrollBar()->value();
    const int hh = headerHeight();
    const int days = dayCount();
    const QColor grid(210, 210, 210);

    // Position lines and day columns.
    p.setPen(grid);
    for (int col = 0; col <= days; ++col) {
        const int x = col * m_columnWidth - hx;
        if (x >= -m_columnWidth && x <= viewport()->width()) p.drawLine(x, hh, x, viewport()->height());
    }
    // Starts at the topmost row in sight: scrolled by 250 with rows of 90, that is row 2. The loop
    // includes m_positions itself to draw the closing line.
    const int firstPos = std::max(0, vy / m_positionHeight);
    for (int pos = firstPos; pos <= m_positions; ++pos) {
        const int y = hh + pos * m_positionHeight - vy;
        if (y > viewport()->height()) break;
        p.drawLine(0, y, std::min(viewport()->width(), days * m_columnWidth - hx), y);
    }

    p.save();
    // Keeps partly scrolled items out of the header area.
    p.setClipRect(QRect(0, hh, viewport()->width(), viewport()->height() - hh));
    const QRect visible = viewport()->rect();
    for (const auto& item : m_items) {
        const QRect r = itemRect(item);
        // Items out of sight are skipped before their markup is parsed.
        if (r.intersects(visible)) paintItem(p, item, r, m_selected.isValid() && item.key == m_selected);
    }
    p.restore();

    // Day captions stay on top.
    p.fillRect(QRect(0, 0, viewport()->width(), hh), palette().button());
    p.setPen(palette().buttonText().color());
    p.setFont(font());
    for (int col = 0; col < days; ++col) {
        const QRect r(col * m_columnWidth - hx, 0, m_columnWidth, hh);
        if (r.right() < 0 || r.left() > viewport()->width()) continue;
        p.drawText(r, Qt::AlignCenter, dayCaption(col));
        p.setPen(palette().mid().color());
        p.drawLine(r.right(), 0, r.right(), hh);
        // The separator changed the pen, and the next caption needs the text colour again.
        p.setPen(palette().buttonText().color());
    }
    p.setPen(palette().mid().color());
    p.drawLine(0, hh - 1, viewport()->width(), hh - 1);
}

void DayPlanner::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The old time is moved before the new one is stored. Qt reports a double click in
        // addition to its presses, so by then this holds the first click.
        m_previousPressAt = m_pressAt;
        m_pressAt = m_clock.elapsed();
        userSelect(itemAtPoint(event->position().toPoint()), false);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void DayPlanner::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The first click of the pair closed a message box over the planner: only the second one is ours.
    if (m_previousPressAt < 0 ||
        m_clock.elapsed() - m_previousPressAt > QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return;
    // With an interval of 400 ms, a double click at 1200 gets here if the previous press came at
    // 1000, but not if it came at 300.
    if (const PlannerItem* item = itemAtPoint(event->position().toPoint())) {
        userSelect(item, false);
        // The selection may have replaced the items (the dataset moved): report the key, not the item.
        emit itemDoubleClicked(m_selected);
    }
}

void DayPlanner::keyPressEvent(QKeyEvent* event) {
    const PlannerItem* current = find(m_selected);
    const PlannerItem* next = nullptr;
    auto day = [&](const PlannerItem& i) { return int(m_start.daysTo(i.day)); };
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!current) {
            next = m_items.empty() ? nullptr : &m_items.front();
            break;
        }
        const bool down = event->key() == Qt::Key_Down;
        // Finds the closest row beyond the current one in the same day. With items in rows 2, 5
        // and 9 and the current one in 5, Down gives 9 and Up gives 2; at either end next stays
        // null.
        for (const auto& i : m_items) {
            if (i.day != current->day || i.position == current->position) continue;
            if (down ? i.position > current->position : i.position < current->position)
                if (!next || (down ? i.position < next->position : i.position > next->position)) next = &i;
        }
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (!current) {
            next = m_items.empty() ? nullptr : &m_items.front();
            break;
        }
        // The nearest day with items in that direction, and there the item nearest the current position.
        const bool right = event->key() == Qt::Key_Right;
        // Placed items have column 0 or higher, so if -1 remains the second loop matches nothing
        // and the selection stays put.
        int bestDay = -1;
        for (const auto& i : m_items) {
            const int d = day(i);
            if (right ? d > day(*current) : d < day(*current))
                if (bestDay < 0 || (right ? d < bestDay : d > bestDay)) bestDay = d;
        }
        // From row 4, items in rows 1 and 6 are 3 and 2 away, so row 6 is chosen. On a tie the
        // first one found stays.
        for (const auto& i : m_items)
            if (day(i) == bestDay)
                if (!next ||
                    std::abs(i.position - current->position) < std::abs(next->position - current->position))
                    next = &i;
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current) emit itemDoubleClicked(current->key);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (next) userSelect(next);
    // Accepted even when there is no item that way, so the arrow key does not go on to the parent.
    event->accept();
}

void DayPlanner::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Both the ranges and the page steps depend on the viewport size.
    updateScrollBars();
}

void DayPlanner::scrollContentsBy(int, int) {
    // The header stays fixed vertically while the rows move, so everything is redrawn from the new
    // bar values instead of shifting pixels.
    viewport()->update();
}

} // namespace erp::ui
