/*
 * Shows a dataset as a table and keeps the view's current row and the dataset's record in step. A
 * move of the dataset reaches followDataSet through the model's signal, a move in the view reaches
 * currentChanged, and the flags m_following and m_moving stop one from answering the other. Column
 * settings live in the model; the grid changes them through changeColumn and then refreshes the
 * view, the title bar and the footer. The delegate paints the cells, runs editors, check boxes and
 * cell buttons, and hands Enter, Tab and F3 typed in an editor back to the grid. The title bar and
 * the footer read the model and the grid's column positions whenever they paint.
 */
#include "platform/ui/controls/DbGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <climits>
#include <optional>
#include <qdrawutil.h>

#include "platform/db/DataSet.h"
#include "platform/ui/Handlers.h"

namespace erp::ui {

namespace {

// True for both Enter keys without modifiers. The keypad's Enter carries KeypadModifier, so that
// one is masked out; Shift+Enter or Ctrl+Enter does not count.
bool isEnter(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Tab forward (true) or backward (false); none for other keys or Tab with Ctrl or Alt.
std::optional<bool> tabDirection(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
    // Qt usually reports Shift+Tab as Key_Backtab, but a plain Key_Tab with Shift held is taken as
    // backward too.
    if (e->key() == Qt::Key_Backtab) return false;
    if (e->key() == Qt::Key_Tab) return !(e->modifiers() & Qt::ShiftModifier);
    return std::nullopt;
}

// Styles pick the colour group by the window's state, so a colour set for one group only would
// change when the window loses focus or the grid is disabled.
void setAllGroups(QPalette& p, QPalette::ColorRole role, const QColor& c) {
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, role, c);
}

// Cell colours through the grid's hook, centred check boxes, and Enter in an editor moving on.
class GridDelegate : public QStyledItemDelegate {
public:
    // The grid is both the parent and the source of all column data, so the delegate does not
    // outlive the pointer it keeps.
    explicit GridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!isCheckColumn(index)) {
            // The base class paints first and the button goes on top, so a long text runs under
            // the button and not over it.
            QStyledItemDelegate::paint(painter, option, index);
            paintButton(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The state is kept before the cell is stripped: the style then draws only background and
        // focus, and the box is painted separately in the middle instead of at the left edge.
        const bool checked = opt.checkState == Qt::Checked;
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : m_grid->style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QStyleOptionViewItem box = opt;
        const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, opt.widget),
                         style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, opt.widget));
        // Centres the box: in a cell 100 wide starting at 0 the centre is 49, so a 13 pixel
        // indicator starts at 49 - 6 = 43 and ends at 55.
        box.rect = QRect(opt.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        // On and Off are both cleared first so that exactly one of them is set; the focus frame
        // was already drawn with the whole cell.
        box.state = (opt.state & ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off)) |
                    (checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
    }

protected:
    // Runs for ordinary cells through the base class's paint and for check boxes through paint
    // above, so both get their colours here. Default colours are filled in first, then the hook
    // may replace them, and the result goes into the option last; a hook called earlier would be
    // overwritten.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        CellColors colors;
        colors.selected = option->state & QStyle::State_Selected;
        colors.background =
            colors.selected ? DbGrid::selectedBackground() : option->palette.color(QPalette::Base);
        colors.foreground = colors.selected ? QColor(Qt::white) : option->palette.color(QPalette::Text);
        // The cell that takes what is typed stands out of its selected row.
        if (colors.selected && (option->state & QStyle::State_HasFocus) &&
            (index.flags() & Qt::ItemIsEditable)) {
            colors.selected = false;
            colors.background = option->palette.color(QPalette::Base);
            colors.foreground = option->palette.color(QPalette::Text);
            option->state &= ~QStyle::State_Selected;
        }
        if (m_grid->cellColorHook())
            m_grid->cellColorHook()(index.row(), m_grid->dataModel()->fieldAt(index.column()), colors);
        // Which palette entries count depends on the selected flag as it stands after the hook: a
        // selected cell is drawn with Highlight and HighlightedText, another one with the
        // background brush and Text.
        if (colors.selected) {
            setAllGroups(option->palette, QPalette::Highlight, colors.background);
            setAllGroups(option->palette, QPalette::HighlightedText, colors.foreground);
        } else {
            option->backgroundBrush = colors.background;
            setAllGroups(option->palette, QPalette::Text, colors.foreground);
        }
    }

    // A check box toggles with a click anywhere in its cell, or with Space.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        // The button is tested before the check box and the base class, so a click on it neither
        // toggles nor opens an editor. Events it does not take, such as the press or a click
        // beside it, go on below.
        if (const QRect button = m_grid->cellButtonRect(index); !button.isEmpty()) {
            // The press makes the cell current (and moves the dataset) as anywhere else; the release runs it.
            const bool mouse =
                event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
            auto* e = mouse ? static_cast<QMouseEvent*>(event) : nullptr;
            if (e && e->button() == Qt::LeftButton && button.contains(e->position().toPoint())) {
                // If the dataset refused to leave its row, the press did not keep this cell
                // current, and the release then runs nothing. On a double click the button runs on
                // the releases, and the double click itself is only swallowed.
                if (event->type() == QEvent::MouseButtonRelease && m_grid->currentIndex() == index)
                    m_grid->runCellButton();
                return true;
            }
        }
        if (!isCheckColumn(index)) return QStyledItemDelegate::editorEvent(event, model, option, index);
        // The model's flags decide whether the box may change, so a cell that is not checkable
        // ignores both mouse and keyboard.
        if (!(model->flags(index) & Qt::ItemIsUserCheckable)) return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton || !option.rect.contains(e->position().toPoint())) return false;
            break;
        }
        case QEvent::MouseButtonDblClick:
            // The releases do the toggling. Returning true here keeps the view from going on to
            // open an editor.
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
            break;
        }
        default:
            return false;
        }
        // The current state is read from the model, not from what was painted. Anything other than
        // Checked, a partial state included, becomes Checked.
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    // A lookup cell edits with a list of its choices; picking one writes and posts at once.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (!isLookupColumn(index)) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("lookupEditor"));
        // Items are added in the order of the column's lookup list, so a position in the combo
        // equals a position in that list. setEditorData and setModelData depend on this when they
        // compare with lookupIndex. The text is shown, and the key travels as the item's data.
        for (const LookupItem& item : m_grid->dataModel()->column(index.column()).lookup)
            combo->addItem(item.text, item.key);
        // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
        // filling the editor does not commit it. The casts are needed because createEditor is
        // const while the delegate's signals are not. The commit goes first: once the editor is
        // closed there is nothing left to read.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            emit const_cast<GridDelegate*>(this)->commitData(combo);
            emit const_cast<GridDelegate*>(this)->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && isLookupColumn(index)) {
            combo->setCurrentIndex(
                m_grid->dataModel()->lookupIndex(index.column(), index.data(Qt::EditRole)));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && isLookupColumn(index)) {
            // Leaving the list without a choice writes nothing.
            if (combo->currentIndex() < 0) return;
            const QVariant key = combo->currentData();
            // Positions are compared so that opening the list and leaving it on the same choice
            // does not write, and so does not put the dataset into edit for nothing.
            if (m_grid->dataModel()->lookupIndex(index.column(), index.data(Qt::EditRole)) !=
                combo->currentIndex())
                model->setData(index, key, Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // Sees an open editor's keys before the editor does. Each branch commits first, because only
    // then does lastEditRefused tell about the value just typed, and closes afterwards. Returning
    // true keeps the key from the editor and from Qt's own handling.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // F3 presses the cell's button from inside the editor. The typed value is written
            // first, so the handler finds it in the dataset; a refused value leaves the editor
            // open and the button does not run.
            if (key->key() == Qt::Key_F3 &&
                m_grid->dataModel()->column(m_grid->currentIndex().column()).button) {
                emit commitData(editor);
                if (m_grid->dataModel()->lastEditRefused()) return true;
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->runCellButton();
                return true;
            }
            if (isEnter(key)) {
                // NoHint keeps Qt from choosing the next cell, since moveToNextColumn does that
                // with its own rules.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // A refused value keeps the cell: what is typed next corrects it.
                if (!m_grid->dataModel()->lastEditRefused()) m_grid->moveToNextColumn();
                return true;
            }
            // Tab in the row's last column leaves the grid at once, not only the editor.
            if (const auto forward = tabDirection(key); forward && !m_grid->tabTarget(*forward).isValid()) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // A Tab that still has a target in the row is left to the base class, whose
                // request for the next or previous item comes back through moveCursor and lands on
                // the same tabTarget.
                m_grid->leaveByTab(*forward);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // Takes its place from cellButtonRect, which editorEvent also uses for clicks, so the area
    // drawn and the area that answers stay the same.
    void paintButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const QRect r = m_grid->cellButtonRect(index);
        if (r.isEmpty()) return;
        QStyleOptionButton button;
        button.rect = r;
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = option.palette;
        QStyle* style = option.widget ? option.widget->style() : m_grid->style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }

    // The range test must come first: column() is asked only for an index that the model's column
    // list holds. An invalid index, with column -1, is simply no lookup.
    bool isLookupColumn(const QModelIndex& index) const {
        const DataSetModel* m = m_grid->dataModel();
        return index.column() >= 0 && index.column() < m->columnCount() &&
               !m->column(index.column()).lookup.empty();
    }

    bool isCheckColumn(const QModelIndex& index) const {
        const DataSetModel* m = m_grid->dataModel();
        return index.column() >= 0 && index.column() < m->columnCount() && m->column(index.column()).checkBox;
    }

    DbGrid* m_grid;
};

// The option comes by value, so every call starts from the same base and leaves no trace for the
// next cell. Pressed, hover and sort marks are removed because a caption is not a title that can
// be clicked.
void drawHeaderCell(const QHeaderView* header, QPainter& p, QStyleOptionHeader opt, const QRect& r,
                    const QString& text) {
    opt.rect = r;
    opt.text = text;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;
    opt.sortIndicator = QStyleOptionHeader::None;
    opt.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver);
    header->style()->drawControl(QStyle::CE_Header, &opt, &p, header);
}

} // namespace

// The title bar; with bands it grows a caption row above the titles.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(DbGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
        setSectionsClickable(true);
        setHighlightSections(false);
        // A caption can span several sections, so a change to one section repaints the whole bar;
        // Qt alone would refresh just the parts it knows about.
        connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
        connect(this, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
    }

    // Zero without bands, which makes the size, painting and mouse handling below behave like a
    // plain header.
    int bandHeight() const { return m_grid->m_bands.empty() ? 0 : fontMetrics().height() + 8; }

    // Spans from the leftmost to the rightmost visible column of the band, in viewport
    // coordinates, so it moves with horizontal scrolling and can start below zero. Two columns at
    // 100 and 150, 50 and 70 wide, give left 100 and width 120. With no visible column left stays
    // greater than right and the result is empty.
    QRect bandRect(int band) const {
        int left = INT_MAX, right = INT_MIN;
        const DataSetModel* model = m_grid->dataModel();
        for (int c = 0; c < count(); ++c) {
            if (isSectionHidden(c) || c >= model->columnCount() || model->column(c).band != band) continue;
            left = std::min(left, sectionViewportPosition(c));
            right = std::max(right, sectionViewportPosition(c) + sectionSize(c));
        }
        return left > right ? QRect() : QRect(left, 0, right - left, bandHeight());
    }

    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        // The grid gives the header its height from this hint, so a change in the number of bands
        // has to be followed by updateGeometry, as addBand does.
        s.rheight() += bandHeight();
        return s;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The title is drawn below the caption row, in what remains of the section's height.
        QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
    }

    void paintEvent(QPaintEvent* event) override {
        // The base class paints the titles first; the caption row is then drawn over the strip
        // they left free at the top.
        QHeaderView::paintEvent(event);
        const int height = bandHeight();
        if (!height) return;
        QPainter p(viewport());
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        const DataSetModel* model = m_grid->dataModel();
        const int bands = int(m_grid->m_bands.size());
        for (int c = 0; c < count(); ++c) {
            if (isSectionHidden(c) || c >= model->columnCount()) continue;
            const int band = model->column(c).band;
            // A visible column without a band, or with a number that no band has, gets an empty
            // cell, so the caption row has no holes.
            if (band < 0 || band >= bands)
                drawHeaderCell(this, p, opt, QRect(sectionViewportPosition(c), 0, sectionSize(c), height),
                               QString());
        }
        for (int b = 0; b < bands; ++b) {
            const QRect r = bandRect(b);
            // A band whose columns are all hidden has an empty rectangle and is skipped.
            if (!r.isEmpty()) drawHeaderCell(this, p, opt, r, m_grid->m_bands[size_t(b)].caption);
        }
    }

    // The caption row takes no clicks: they would count as clicks on the title below.
    void mousePressEvent(QMouseEvent* e) override {
        if (!inBands(e)) QHeaderView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!inBands(e)) QHeaderView::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (!inBands(e)) QHeaderView::mouseDoubleClickEvent(e);
    }

private:
    // Positions count from the top of the header, so with a band height of zero no click inside it
    // is held back.
    bool inBands(const QMouseEvent* e) const { return e->position().y() < bandHeight(); }

    DbGrid* m_grid;
};

// The footer row, laid over the bottom of the cells' area; the grid keeps its rows out from under it.
class GridFooter : public QWidget {
public:
    // A child of the grid and not of the viewport, so scrolling the cells does not drag it along.
    // In return it must be repainted on horizontal scrolling, which the grid's constructor
    // arranges.
    explicit GridFooter(DbGrid* grid) : QWidget(grid), m_grid(grid) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        const DataSetModel* model = m_grid->dataModel();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (m_grid->isColumnHidden(c)) continue;
            // Column positions are viewport coordinates and can be used as they are, because
            // placeFooter sets the footer's left edge on the viewport's. One pixel is left free on
            // the right, above and below, to part the panels.
            const QRect cell(m_grid->columnViewportPosition(c), 1, m_grid->columnWidth(c) - 1, height() - 2);
            if (cell.right() < 0 || cell.left() > width()) continue;
            const GridColumn& column = model->column(c);
            if (column.footer == FooterKind::None) continue;
            qDrawShadePanel(&p, cell, palette(), true, 1);
            // The column's own horizontal alignment wins; without one a count stands left and any
            // other footer right.
            Qt::Alignment align = column.alignment & Qt::AlignHorizontal_Mask;
            if (!align) align = column.footer == FooterKind::Count ? Qt::AlignLeft : Qt::AlignRight;
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(cell.adjusted(3, 0, -3, 0), int(align | Qt::AlignVCenter), model->footerText(c));
        }
    }

private:
    DbGrid* m_grid;
};

// Model, header and footer are created before the body runs, because installing the header and the
// model can already lead to updateGeometries, which reaches the footer and asks the model for its
// columns.
DbGrid::DbGrid(QWidget* parent)
    : QTableView(parent), m_model(new DataSetModel(this)), m_header(new GridHeader(this)),
      m_footer(new GridFooter(this)) {
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // Typing on a cell starts an edit at once. setReadOnly repeats this set when it switches
    // editing back on, so the two have to be changed together.
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows as tight as the text, as the screens were laid out for.
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QPalette p = palette();
    setAllGroups(p, QPalette::Highlight, selectedBackground());
    setAllGroups(p, QPalette::HighlightedText, Qt::white);
    setPalette(p);
    m_footer->hide();

    // This is the way from dataset to view; the way back is currentChanged.
    connect(m_model, &DataSetModel::currentRowChanged, this, &DbGrid::followDataSet);
    connect(m_model, &DataSetModel::columnsReset, this, &DbGrid::applyColumns);
    connect(m_header, &QHeaderView::sectionClicked, this,
            [this](int column) { emit titleClicked(columnFieldName(column)); });
    // Widths set by code arrive here as well as those dragged by the user, so both are handed to
    // the model.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        m_model->rememberWidth(column, width);
        m_footer->update();
    });
    // The footer holds no values: it asks the model for its text on each paint, so a repaint after
    // a change of data or position is enough.
    auto repaintFooter = [this] { m_footer->update(); };
    connect(m_model, &QAbstractItemModel::dataChanged, m_footer, repaintFooter);
    connect(m_model, &QAbstractItemModel::rowsInserted, m_footer, repaintFooter);
    connect(m_model, &QAbstractItemModel::rowsRemoved, m_footer, repaintFooter);
    connect(m_model, &QAbstractItemModel::modelReset, m_footer, repaintFooter);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, repaintFooter);
}

DbGrid::~DbGrid() = default;

// A column out of range gives an empty name, which titleClicked then carries.
QString DbGrid::columnFieldName(int column) const {
    return column >= 0 && column < m_model->columnCount() ? m_model->column(column).fieldName : QString();
}

// The one way in which the setters here change a column: the settings are copied, changed and
// given back through updateColumn, so the model learns of each change. With a column out of range
// nothing happens and the change is not called, so the setters need no test of their own.
void DbGrid::changeColumn(int column, const std::function<void(GridColumn&)>& change) {
    if (column < 0 || column >= m_model->columnCount()) return;
    GridColumn c = m_model->column(column);
    change(c);
    m_model->updateColumn(column, c);
}

void DbGrid::setColumnCaption(int column, const QString& caption) {
    changeColumn(column, [&](GridColumn& c) { c.caption = caption; });
}

void DbGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
    changeColumn(column, [&](GridColumn& c) { c.alignment = alignment; });
    m_footer->update();
}

void DbGrid::setColumnVisible(int column, bool visible) {
    changeColumn(column, [&](GridColumn& c) { c.visible = visible; });
    // The model's flag and the view's hidden section are separate states and are set together;
    // applyColumns derives the second from the first after a reset.
    setColumnHidden(column, !visible);
    m_header->viewport()->update();
    m_footer->update();
}

void DbGrid::setColumnReadOnly(int column, bool readOnly) {
    changeColumn(column, [&](GridColumn& c) { c.readOnly = readOnly; });
}

// Does nothing when the setting is already so. Otherwise a current cell in the column that loses
// the focus moves to the nearest focusable column on the right, or failing that on the left; if
// the last of three columns is switched off, the middle one is tried next. With no such column the
// current cell stays.
void DbGrid::setColumnFocusable(int column, bool focusable) {
    if (column < 0 || column >= m_model->columnCount() || m_model->column(column).focusable == focusable)
        return;
    changeColumn(column, [&](GridColumn& c) { c.focusable = focusable; });
    // The current cell does not stay where it can no longer be.
    const QModelIndex current = currentIndex();
    if (!focusable && current.isValid() && current.column() == column) {
        // Moving on commits and closes an editor left open in it.
        const int next = focusableColumnFrom(column, 1) >= 0 ? focusableColumnFrom(column, 1)
                                                             : focusableColumnFrom(column, -1);
        if (next >= 0) setCurrentIndex(m_model->index(current.row(), next));
    }
}

bool DbGrid::isColumnFocusable(int column) const {
    return column >= 0 && column < m_model->columnCount() && m_model->column(column).focusable;
}

void DbGrid::setColumnRowReadOnly(int column, std::function<bool(int row)> readOnlyRow) {
    changeColumn(column, [&](GridColumn& c) { c.rowReadOnly = std::move(readOnlyRow); });
}

void DbGrid::setColumnCheck(int column, std::function<void(QVariant& value)> check) {
    changeColumn(column, [&](GridColumn& c) { c.check = std::move(check); });
}

// An empty function takes the button away again, since painting, clicks and F3 all test whether
// one is set.
void DbGrid::setColumnButton(int column, std::function<void()> onClick) {
    changeColumn(column, [&](GridColumn& c) { c.button = std::move(onClick); });
}

void DbGrid::setCheckBoxPostsAtOnce(int column, bool on) {
    changeColumn(column, [&](GridColumn& c) { c.postOnCheck = on; });
}

// The button sits at the right end of the cell, as wide as its dots plus 8 pixels but not wider
// than the cell. QRect's right edge is the last pixel inside, hence the + 1: a cell from 100 to
// 179 with a 20 pixel button gives 160 to 179. The result is empty for an invalid index or a
// column without a button, and callers take that as no button.
QRect DbGrid::cellButtonRect(const QModelIndex& index) const {
    if (!index.isValid() || index.column() >= m_model->columnCount() ||
        !m_model->column(index.column()).button)
        return {};
    const QRect cell = visualRect(index);
    const int width = std::min(cell.width(), fontMetrics().horizontalAdvance(QStringLiteral("...")) + 8);
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

bool DbGrid::runCellButton() {
    const QModelIndex current = currentIndex();
    // The handler works on the dataset's record, so it must not run while the view stands on
    // another row, as it does for a moment after a refused move. The false result lets
    // keyPressEvent pass F3 on.
    if (!current.isValid() || current.row() != m_model->currentRow()) return false;
    // A copy: the button may switch the column's settings while it runs.
    const std::function<void()> button = m_model->column(current.column()).button;
    if (!button) return false;
    runHandler(button);
    return true;
}

void DbGrid::setCheckBoxColumn(int column, const QString& checked, const QString& unchecked) {
    changeColumn(column, [&](GridColumn& c) {
        c.checkBox = true;
        c.checkedValue = checked;
        c.uncheckedValue = unchecked;
    });
}

// The scroll mode has to be set before updateGeometries, because placeFooter sets the scroll range
// in pixels. All columns are asked, so taking away the last footer brings back scrolling by rows.
void DbGrid::setColumnFooter(int column, FooterKind kind, const QString& mask) {
    changeColumn(column, [&](GridColumn& c) {
        c.footer = kind;
        c.footerMask = mask;
    });
    setVerticalScrollMode(hasFooter() ? ScrollPerPixel : ScrollPerItem);
    updateGeometries();
    m_footer->update();
}

void DbGrid::setRecordCountFooter(int column) {
    setColumnFooter(column, FooterKind::Count, QStringLiteral("'Total: '#,##0"));
}

bool DbGrid::hasFooter() const {
    for (const auto& c : m_model->columns())
        if (c.footer != FooterKind::None) return true;
    return false;
}

// Null while no column has a footer, although the widget itself exists all the time, hidden.
QWidget* DbGrid::footerBar() const {
    return hasFooter() ? m_footer : nullptr;
}

// The header first announces its new height, then the grid lays itself out again; without both the
// caption row would have no room. The number returned is what setColumnBand expects. The width
// reaches only columns that already carry this number; with none, setBandWidth does nothing.
int DbGrid::addBand(const QString& caption, int width) {
    m_bands.push_back({caption});
    m_header->updateGeometry();
    updateGeometries();
    m_header->viewport()->update();
    const int band = int(m_bands.size()) - 1;
    if (width > 0) setBandWidth(band, width);
    return band;
}

QString DbGrid::bandCaption(int band) const {
    return band >= 0 && band < bandCount() ? m_bands[size_t(band)].caption : QString();
}

void DbGrid::setBandCaption(int band, const QString& caption) {
    if (band < 0 || band >= bandCount()) return;
    m_bands[size_t(band)].caption = caption;
    m_header->viewport()->update();
}

// The number is stored as given. One that names no band, such as -1, puts the column under an
// empty caption cell.
void DbGrid::setColumnBand(int column, int band) {
    changeColumn(column, [&](GridColumn& c) { c.band = band; });
    m_header->viewport()->update();
}

int DbGrid::bandWidth(int band) const {
    int width = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (m_model->column(c).band == band && !isColumnHidden(c)) width += columnWidth(c);
    return width;
}

// Shares the width among the band's visible columns in proportion to their present widths. The
// last one takes what is left, so rounding loses no pixel: 50, 30 and 20 set to 151 give 75, 45
// and 31.
void DbGrid::setBandWidth(int band, int width) {
    std::vector<int> columns;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (m_model->column(c).band == band && !isColumnHidden(c)) columns.push_back(c);
    if (columns.empty() || width <= 0) return;
    // Measured before the loop, since each setColumnWidth changes the sum.
    const int total = bandWidth(band);
    int left = width;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        const bool last = i + 1 == columns.size();
        // The product is formed in 64 bits so that it cannot overflow. If all columns have width
        // zero there is no proportion to keep and each gets an equal part.
        const int w = last        ? left
                      : total > 0 ? int(qint64(columnWidth(c)) * width / total)
                                  : width / int(columns.size());
        // A column keeps at least one pixel, so a width smaller than the number of columns ends up
        // slightly exceeded.
        setColumnWidth(c, std::max(1, w));
        left -= w;
    }
}

QRect DbGrid::bandRect(int band) const {
    return m_header->bandRect(band);
}

void DbGrid::setMultiSelect(bool on) {
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
}

// The selection lists cells, so each row comes once per selected column. Rows 4 and 1 in a grid of
// three columns arrive as six entries; sorting brings equal ones together, which unique needs, and
// leaves 1, 4.
std::vector<int> DbGrid::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The model is told as well as the view, because check boxes and Delete write through the model
// without opening an editor.
void DbGrid::setReadOnly(bool on) {
    m_model->setReadOnly(on);
    setEditTriggers(on ? NoEditTriggers : DoubleClicked | EditKeyPressed | AnyKeyPressed);
}

// Brings the view in line after the model's columns were reset: hidden state, widths, scroll mode
// and layout, in that order, with the repaints last.
void DbGrid::applyColumns() {
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const GridColumn& column = m_model->column(c);
        setColumnHidden(c, !column.visible);
        // A title is never cut: the column is at least as wide as its title.
        const QString title = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The title needs its text, a margin on both sides and 4 pixels more: 60 pixels of text
        // with a margin of 4 make 72, so a stored width of 50 becomes 72. A hidden column reports
        // width zero, which is why the default width is compared for visible columns only.
        const int titleWidth = m_header->fontMetrics().horizontalAdvance(title) +
                               2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header) + 4;
        if (column.width > 0)
            setColumnWidth(c, std::max(column.width, titleWidth));
        else if (column.visible && columnWidth(c) < titleWidth)
            setColumnWidth(c, titleWidth); // the view's default width is no exception
    }
    setVerticalScrollMode(hasFooter() ? ScrollPerPixel : ScrollPerItem);
    updateGeometries();
    m_header->viewport()->update();
    m_footer->update();
}

// Goes by the order on screen, which differs from the column numbers once titles have been moved.
// If no column takes the focus, the first visible one is returned so that a row can still be shown
// as current; -1 means that none is visible.
int DbGrid::firstVisibleColumn() const {
    for (int v = 0; v < m_header->count(); ++v) {
        const int c = m_header->logicalIndex(v);
        if (canFocusColumn(c)) return c;
    }
    for (int v = 0; v < m_header->count(); ++v) {
        const int c = m_header->logicalIndex(v);
        if (!m_header->isSectionHidden(c)) return c;
    }
    return -1;
}

// Stricter than isColumnFocusable: the column must also be visible now.
bool DbGrid::canFocusColumn(int column) const {
    return column >= 0 && column < m_model->columnCount() && !m_header->isSectionHidden(column) &&
           m_model->column(column).focusable;
}

// Walks the columns in screen order from the one beside the given column and does not wrap; -1
// means none on that side. The step is 1 or -1; a step of zero would not end.
int DbGrid::focusableColumnFrom(int column, int step) const {
    for (int v = m_header->visualIndex(column) + step; v >= 0 && v < m_header->count(); v += step) {
        const int c = m_header->logicalIndex(v);
        if (canFocusColumn(c)) return c;
    }
    return -1;
}

void DbGrid::followDataSet(int row) {
    // The grid started this move itself and its current cell is already there, so answering would
    // only disturb it.
    if (m_moving) return;
    // Tells currentChanged that the change comes from the dataset and must not be sent back to it.
    // The guard restores the flag on every return.
    const QScopedValueRollback guard(m_following, true);
    // A row outside the model, as with an empty dataset, leaves no current cell and no selection.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
        return;
    }
    // The user's column is kept while the row changes; only without a current cell is one chosen.
    int column = currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn();
    if (column < 0) return;
    const QModelIndex index = m_model->index(row, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

// Passes a move in the view on to the dataset. Moves that came from there, moves to no cell and
// moves within the same row are not passed on, so going from column to column does not touch the
// record.
void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (m_following || m_moving || !current.isValid() || current.row() == m_model->currentRow()) return;
    db::DataSet* ds = m_model->dataSet();
    if (!ds) return;
    {
        // While this guard holds, the dataset's own signal is ignored by followDataSet. It is
        // released before the check below, so the correction queued there is not ignored as well.
        const QScopedValueRollback guard(m_moving, true);
        const int row = current.row();
        // Record numbers start at 1 and rows at 0: row 4 is record 5.
        runHandler([ds, row] { ds->SetRecNo(row + 1); });
    }
    // The dataset would not leave its row (a refused post): show its row again once Qt is done here.
    if (m_model->currentRow() != current.row())
        QMetaObject::invokeMethod(
            this, [this] { followDataSet(m_model->currentRow()); }, Qt::QueuedConnection);
}

// Enter goes round within the row: with four columns and the third current, the positions tried
// are 3, 0, 1 and 2. The last step is the column itself, so the search ends even when no other
// column takes the focus. Tab differs in that it stops at the row's end.
void DbGrid::moveToNextColumn() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    const int count = m_header->count();
    const int from = m_header->visualIndex(current.column());
    for (int step = 1; step <= count; ++step) {
        const int column = m_header->logicalIndex((from + step) % count);
        if (!canFocusColumn(column)) continue;
        const QModelIndex next = m_model->index(current.row(), column);
        setCurrentIndex(next);
        scrollTo(next);
        return;
    }
}

// An invalid result means that Tab should leave the grid; both the delegate and moveCursor read it
// that way.
QModelIndex DbGrid::tabTarget(bool forward) const {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return {};
    const int column = focusableColumnFrom(current.column(), forward ? 1 : -1);
    return column < 0 ? QModelIndex() : m_model->index(current.row(), column);
}

void DbGrid::leaveByTab(bool forward) {
    // The item view's own version would first try the key as a move between cells, so the one of
    // the scroll area below it is called directly.
    QAbstractScrollArea::focusNextPrevChild(forward);
}

// Tab and Shift+Tab (and an editor's move to the next item) stay in the row; an invalid index at its end
// lets the focus leave the grid instead of wrapping to another row. Without a current cell Qt's own choice
// stands (the first cell, when the grid takes the focus).
QModelIndex DbGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if ((action == MoveNext || action == MovePrevious) && currentIndex().isValid())
        return tabTarget(action == MoveNext);
    // The arrows pass the columns that take no focus by.
    if ((action == MoveLeft || action == MoveRight) && currentIndex().isValid()) {
        // At the edge the current cell is returned, so an arrow stays where it is, unlike Tab,
        // which leaves.
        const int column = focusableColumnFrom(currentIndex().column(), action == MoveRight ? 1 : -1);
        return column < 0 ? currentIndex() : m_model->index(currentIndex().row(), column);
    }
    return QTableView::moveCursor(action, modifiers);
}

// Handles keys while no editor takes them: the delegate's filter deals with Enter and F3 inside an
// editor. Whatever is not used here goes to Qt, including F3 on a cell without a button.
void DbGrid::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event) && state() != EditingState) {
        moveToNextColumn();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && runCellButton()) {
        event->accept();
        return;
    }
    // Delete empties a lookup cell (a required one refuses with its message).
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && state() != EditingState) {
        const QModelIndex cell = currentIndex();
        // The cell is tested for validity before its column is looked up. A cell that cannot be
        // edited falls through and is not written.
        if (cell.isValid() && !m_model->column(cell.column()).lookup.empty() &&
            (m_model->flags(cell) & Qt::ItemIsEditable)) {
            m_model->setData(cell, QVariant(), Qt::EditRole);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// An editor whose value was refused closes while the refusal's message has the keys: the window's focus
// stays in the grid, on the same cell, so that what the user types next goes there and not to the form's
// first field.
void DbGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Asked before the base class takes the editor away. The window's focusWidget still names the
    // editor while a message box is active, when the editor's own hasFocus would already be false.
    const bool hadFocus = editor && editor->window()->focusWidget() == editor;
    QTableView::closeEditor(editor, hint);
    if (hadFocus && !hasFocus()) setFocus(Qt::OtherFocusReason);
}

// A click on a cell that takes no focus moves to its row only, keeping the current column.
void DbGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && !canFocusColumn(index.column()) && event->button() == Qt::LeftButton) {
        // Without a current cell the column is -1, which canFocusColumn rejects, so the first
        // suitable column is used.
        const int column =
            canFocusColumn(currentIndex().column()) ? currentIndex().column() : firstVisibleColumn();
        // The change of row runs through currentChanged and so moves the dataset, as any other
        // click does. Other selected rows are dropped, also with multiple selection.
        if (column >= 0)
            selectionModel()->setCurrentIndex(m_model->index(index.row(), column),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Looked up before the base class handles the click, since that can scroll the cells or open
    // an editor under the mouse.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (index.isValid() && event->button() == Qt::LeftButton) emit recordDoubleClicked(index.row());
}

// Zero stands for no footer, and placeFooter and scrollTo both leave Qt's results alone in that
// case.
int DbGrid::footerHeight() const {
    return hasFooter() ? fontMetrics().height() + 8 : 0;
}

// Qt works out its scroll ranges anew each time this runs, so the footer's share has to be taken
// off again afterwards.
void DbGrid::updateGeometries() {
    QTableView::updateGeometries();
    placeFooter();
}

// The footer covers the bottom of the viewport, so the scroll range is cut by its height. Scrolling by
// pixels then: by rows, Qt puts the last row at the very bottom, under the footer.
void DbGrid::placeFooter() {
    const int height = footerHeight();
    m_footer->setVisible(height > 0);
    if (!height) return;
    const QRect area = viewport()->geometry();
    // With a viewport from 30 to 229 and a footer of 24, the footer covers 206 to 229 and 176
    // pixels stay usable. Rows 500 pixels high in all then scroll to 324 at most, and 324 + 176 =
    // 500 puts the end of the last row just above the footer. At least one usable pixel is
    // assumed, so a very low grid gives no negative page step.
    m_footer->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
    m_footer->raise();
    const int usable = std::max(1, area.height() - height);
    verticalScrollBar()->setRange(0, std::max(0, verticalHeader()->length() - usable));
    verticalScrollBar()->setPageStep(usable);
}

// Qt takes the whole viewport as visible and would leave a row under the footer; the rest is
// scrolled here. In a viewport of 200 with a footer of 24, a row ending at 190 is hidden by 190 -
// 176 + 1 = 15 pixels and then ends at 175. The bar's value can be moved by pixels because a
// footer switches the grid to that scroll mode.
void DbGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    const int height = footerHeight();
    if (!height || !index.isValid()) return;
    const int hidden = visualRect(index).bottom() - (viewport()->height() - height) + 1;
    QScrollBar* bar = verticalScrollBar();
    if (hidden > 0) bar->setValue(std::min(bar->maximum(), bar->value() + hidden));
}

} // namespace erp::ui
