/*
 * Shows several records at once with a single set of live controls: the panel is moved onto the
 * current record's row, and the other rows are painted as likenesses of the same controls with
 * their own records' texts. The data link turns data set changes into refresh(), which picks the
 * first visible record, sets the scroll bar and places the panel, or into a bare repaint. Clicks
 * go the other way and move the data set. Records count from 0 here and from 1 in the data set.
 */
#include "forms/DbCtrlGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/FieldText.h"

namespace erp::forms {

class DbCtrlGrid::Link : public db::DataLink {
public:
    explicit Link(DbCtrlGrid& grid) : m_grid(grid) {}
    void activeChanged() override { m_grid.refresh(); }
    void dataSetChanged() override { m_grid.refresh(); }
    void dataSetScrolled() override { m_grid.refresh(); }
    // A changed value or state moves no record, so a repaint is enough and the panel stays put.
    void recordChanged(db::Field*) override { m_grid.update(); }
    void stateChanged() override { m_grid.update(); }

private:
    DbCtrlGrid& m_grid;
};

DbCtrlGrid::DbCtrlGrid(QWidget* parent)
    : QWidget(parent), m_panel(new QWidget(this)), m_scroll(new QScrollBar(Qt::Vertical, this)),
      m_link(std::make_unique<Link>(*this)) {
    m_panel->setObjectName(QStringLiteral("Panel"));
    m_panel->setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    // Scrolling moves only the view. The current record stays current, and placePanel() hides its
    // panel once its row is out of view.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int top) {
        m_top = top;
        placePanel();
        update();
    });
    refresh();
}

DbCtrlGrid::~DbCtrlGrid() {
    // The link refers to this grid, so it must leave the source before the grid is gone.
    if (db::DataSource* s = m_link->source()) s->removeLink(m_link.get());
}

void DbCtrlGrid::setDataSource(db::DataSource* source) {
    if (db::DataSource* s = m_link->source()) s->removeLink(m_link.get());
    if (source) source->addLink(m_link.get());
    refresh();
}

db::DataSource* DbCtrlGrid::dataSource() const {
    return m_link->source();
}

db::DataSet* DbCtrlGrid::dataSet() const {
    return m_link->source() ? m_link->source()->dataSet() : nullptr;
}

int DbCtrlGrid::recordCount() const {
    const db::DataSet* ds = dataSet();
    return ds && ds->Active() ? ds->RecordCount() : 0;
}

int DbCtrlGrid::currentRecord() const {
    return recordCount() > 0 ? dataSet()->RecNo() - 1 : -1;
}

void DbCtrlGrid::addControl(QWidget* control, const QString& fieldName) {
    m_controls.emplace_back(control, fieldName);
    update();
}

void DbCtrlGrid::setRowCount(int rows) {
    m_rows = std::max(1, rows);
    updateGeometry();
    refresh();
}

int DbCtrlGrid::panelHeight() const {
    return std::max(m_panel->sizeHint().height(), 20);
}

QSize DbCtrlGrid::sizeHint() const {
    return {m_panel->sizeHint().width() + m_scroll->sizeHint().width(), m_rows * panelHeight()};
}

QSize DbCtrlGrid::minimumSizeHint() const {
    return {m_panel->minimumSizeHint().width() + m_scroll->sizeHint().width(), m_rows * panelHeight()};
}

QString DbCtrlGrid::cellText(int record, const QWidget* control) const {
    const db::DataSet* ds = dataSet();
    if (!ds || record < 0 || record >= recordCount()) return {};
    // A control not given to addControl(), or a field the data set lacks, ends in an empty text.
    for (const auto& [c, field] : m_controls)
        if (c == control)
            if (const db::Field* f = ds->FindField(field))
                return ui::displayTextAt(*ds, record, *f).trimmed();
    return {};
}

void DbCtrlGrid::refresh() {
    const int count = recordCount();
    const int current = currentRecord();
    // Keeps the old top as far as the count allows, then shifts it just enough to show the current
    // record. With 3 rows, 10 records and top 2, record 7 gives top 5 and record 1 gives top 1.
    int top = std::clamp(m_top, 0, std::max(0, count - m_rows));
    if (current >= 0 && current < top) top = current;
    if (current >= top + m_rows) top = current - m_rows + 1;
    // Unblocked, the range or value change could run the scroll handler before the new top is
    // settled.
    const QSignalBlocker quiet(m_scroll);
    m_scroll->setRange(0, std::max(0, count - m_rows));
    m_scroll->setPageStep(m_rows);
    m_scroll->setValue(top);
    m_top = top;
    placePanel();
    update();
}

void DbCtrlGrid::placePanel() {
    // Without records the first row shows the controls, disabled.
    const int current = currentRecord();
    // Below 0 or past the last row when the current record has been scrolled out of view.
    const int row = current < 0 ? 0 : current - m_top;
    const bool shown = row >= 0 && row < m_rows;
    if (shown) m_panel->setGeometry(0, row * panelHeight(), width() - m_scroll->width(), panelHeight());
    m_panel->setVisible(shown);
    m_panel->setEnabled(current >= 0);
}

void DbCtrlGrid::resizeEvent(QResizeEvent*) {
    const int w = m_scroll->sizeHint().width();
    m_scroll->setGeometry(width() - w, 0, w, height());
    placePanel();
}

void DbCtrlGrid::selectRow(int row) {
    const int record = m_top + row;
    db::DataSet* ds = dataSet();
    // A click below the last record or on the current one changes nothing. With top 5, row 2 is
    // record 7, which is RecNo 8.
    if (!ds || row < 0 || row >= m_rows || record >= recordCount() || record == currentRecord()) return;
    // A refused post keeps the current record; the handler shows why.
    ui::runHandler([ds, record] { ds->SetRecNo(record + 1); });
}

void DbCtrlGrid::mousePressEvent(QMouseEvent* event) {
    const int h = panelHeight();
    if (h <= 0) return;
    const QPoint at = event->position().toPoint();
    // The record changes first, so that the child lookup below meets the panel at its new place.
    selectRow(at.y() / h);
    // The control under the click takes the focus in the panel now on that row.
    if (!m_panel->isVisible()) return;
    QWidget* target = m_panel->childAt(m_panel->mapFrom(this, at));
    // childAt() gives the deepest widget, which may be an inner part of a control; climb to the
    // panel's direct child.
    while (target && target->parentWidget() != m_panel)
        target = target->parentWidget();
    if (target && target->isEnabled() && target->focusPolicy() != Qt::NoFocus)
        target->setFocus(Qt::MouseFocusReason);
}

void DbCtrlGrid::wheelEvent(QWheelEvent* event) {
    // A common wheel notch is 120 units, hence one record; the scroll bar limits the value to its
    // range.
    m_scroll->setValue(m_scroll->value() - event->angleDelta().y() / 120);
}

void DbCtrlGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int h = panelHeight();
    const int w = width() - m_scroll->width();
    const int count = recordCount();
    const int current = currentRecord();
    p.setPen(palette().color(QPalette::Mid));
    for (int row = 0; row < m_rows; ++row) {
        const int record = m_top + row;
        const QRect slot(0, row * h, w, h);
        p.drawLine(slot.bottomLeft(), slot.bottomRight());
        // The live panel covers the current record's row, and rows past the last record get only
        // their line.
        if (record >= count || record == current) continue;
        for (const auto& [control, field] : m_controls) {
            // Not isVisible(): that is false for the whole panel while it is scrolled away, and
            // the other rows still need drawing.
            if (control->isHidden()) continue;
            const QRect r(slot.topLeft() + control->mapTo(m_panel, QPoint(0, 0)), control->size());
            const QString text = cellText(record, control);
            if (auto* combo = qobject_cast<QComboBox*>(control)) {
                QStyleOptionComboBox o;
                o.initFrom(combo);
                o.rect = r;
                o.currentText = text;
                o.editable = false;
                // initFrom() copies the live control's state, but its focus and hover belong to
                // the current record alone.
                o.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
                style()->drawComplexControl(QStyle::CC_ComboBox, &o, &p, combo);
                style()->drawControl(QStyle::CE_ComboBoxLabel, &o, &p, combo);
            } else {
                QStyleOptionFrame o;
                o.initFrom(control);
                o.rect = r;
                o.lineWidth = 1;
                o.state |= QStyle::State_Sunken;
                o.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
                style()->drawPrimitive(QStyle::PE_PanelLineEdit, &o, &p, control);
                const QRect inner = r.adjusted(4, 0, -4, 0);
                p.setPen(palette().color(QPalette::Text));
                p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
                           p.fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
                p.setPen(palette().color(QPalette::Mid));
            }
        }
    }
}

} // namespace erp::forms
