#pragma once
// Day planner: one column per day of a period and a fixed number of positions (rows) per day; an item
// occupies one position of one day and shows a text in the planner markup (PlannerMarkup.h) with its own
// font and background colours. Items are read-only. A click selects an item, a double click reports it,
// the arrow keys walk from item to item (up and down within a day, left and right to the nearest item of
// the neighbouring days). Fed by a PlannerItemSource, or by setItems for a plain list.
#include <QAbstractScrollArea>
#include <QColor>
#include <QDate>
#include <QElapsedTimer>
#include <QFont>
#include <QVariant>
#include <vector>

#include "platform/ui/controls/PlannerMarkup.h"

namespace erp::ui {

struct PlannerItem {
    QVariant key;
    QDate day;
    int position = 0; // wanted position; the planner moves a clash to the next free one
    QString text;     // planner markup
    QColor color;     // font colour; invalid: the planner's default
    QColor background;
};

class DayPlanner : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit DayPlanner(QWidget* parent = nullptr);

    // Period, inclusive; one column per day.
    void setPeriod(const QDate& start, const QDate& end);
    QDate periodStart() const { return m_start; }
    QDate periodEnd() const { return m_end; }
    int dayCount() const;
    QDate dayOfColumn(int column) const { return m_start.addDays(column); }
    // The month and year the planner is set to (shown nowhere in day mode; kept for the screens).
    void setMonthYear(int month, int year) {
        m_month = month;
        m_year = year;
    }
    int month() const { return m_month; }
    int year() const { return m_year; }

    void setPositions(int count);
    int positions() const { return m_positions; }
    void setPositionHeight(int pixels);
    int positionHeight() const { return m_positionHeight; }
    void setColumnWidth(int pixels);
    int columnWidth() const { return m_columnWidth; }
    // The first visible day column.
    void setLeftColumn(int column);
    int leftColumn() const;

    QColor defaultItemColor() const { return m_defaultBackground; }
    void setDefaultItemColor(const QColor& c) { m_defaultBackground = c; }
    void setItemFont(const QFont& f) { m_itemFont = f; }
    QFont itemFont() const { return m_itemFont; }

    // Replaces every item; the selection stays on the same key when it is still there.
    void setItems(std::vector<PlannerItem> items);
    // The items placed in the grid, with their final positions; items past the last position are left out
    // and counted per day.
    const PlannerItem* itemAt(const QDate& day, int position) const;
    int overflow(const QDate& day) const;
    // Items of the period, in the day and position order the planner shows them.
    std::vector<const PlannerItem*> placedItems() const;
    // The header text of a day column: "dd/MM/yyyy", and "(+n)" when items did not fit.
    QString dayCaption(int column) const;

    QVariant selectedKey() const { return m_selected; }
    // Selects the item with `key` (none when absent) without reporting it; `scroll` brings it into sight.
    void selectKey(const QVariant& key, bool scroll = true);
    // Where an item is drawn, in viewport coordinates (for tests and hit tests).
    QRect itemRect(const PlannerItem& item) const;
    const PlannerItem* itemAtPoint(const QPoint& viewportPoint) const;

signals:
    // The user selected an item (click or keys).
    void itemSelected(const QVariant& key);
    void itemDoubleClicked(const QVariant& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void place();
    void updateScrollBars();
    int headerHeight() const;
    void userSelect(const PlannerItem* item, bool scroll = true);
    const PlannerItem* find(const QVariant& key) const;
    void ensureVisible(const PlannerItem& item);
    void paintItem(QPainter& p, const PlannerItem& item, const QRect& r, bool selected) const;

    QDate m_start;
    QDate m_end;
    int m_month = 0;
    int m_year = 0;
    int m_positions = 100;
    int m_positionHeight = 90;
    int m_columnWidth = 190;
    QColor m_defaultBackground = QColor(0xFF, 0xFF, 0x80);
    QFont m_itemFont;
    std::vector<PlannerItem> m_given; // as set
    std::vector<PlannerItem> m_items; // placed: position final, out-of-period items dropped
    std::vector<int> m_overflow;      // per day column
    QVariant m_selected;
    // When the last two left presses came: a double click counts only when both of its clicks were ours.
    QElapsedTimer m_clock;
    qint64 m_pressAt = -1, m_previousPressAt = -1;
};

} // namespace erp::ui
