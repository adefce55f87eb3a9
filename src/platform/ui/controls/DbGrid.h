#pragma once
// Grid over a dataset: a table view of a DataSetModel whose current row follows the dataset's current
// record and moves it when the user clicks or walks the rows. Whole rows are selected (white text on
// dark blue), Enter moves to the next visible column and wraps to the first, Tab walks the row's visible
// columns and leaves the grid from the last one (Shift+Tab from the first), titles report clicks with the
// column's field name. Optional: bands (a caption row above groups of columns) and a footer row with a
// sum, average or count per column.
#include <QColor>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/ui/controls/DataSetModel.h"

namespace erp::ui {

struct CellColors {
    QColor background;
    QColor foreground;
    bool selected = false; // the row is the selected one; the colours start as its white on dark blue
};
// Called for every cell painted; `field` is null for a column whose field the dataset lacks.
using CellColorHook = std::function<void(int row, db::Field* field, CellColors& colors)>;

class GridHeader;
class GridFooter;

class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);
    ~DbGrid() override;

    static QColor selectedBackground() { return QColor(10, 36, 106); }

    DataSetModel* dataModel() const { return m_model; }
    db::DataSource* dataSource() const { return m_model->dataSource(); }
    void setDataSource(db::DataSource* source) { m_model->setDataSource(source); }

    // Columns. Without a list, every field that is Visible when the dataset opens.
    void setColumns(std::vector<GridColumn> columns) { m_model->setColumns(std::move(columns)); }
    int columnIndex(const QString& fieldName) const { return m_model->columnOf(fieldName); }
    QString columnFieldName(int column) const;
    void setColumnCaption(int column, const QString& caption);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setColumnVisible(int column, bool visible);
    void setColumnReadOnly(int column, bool readOnly);
    // Switched as the focus moves from row to row: each call that changes nothing costs nothing.
    void setColumnEditable(int column, bool editable) { setColumnReadOnly(column, !editable); }
    // A column that is not focusable is passed by Enter, Tab, the arrows and clicks, and never edited.
    void setColumnFocusable(int column, bool focusable);
    bool isColumnFocusable(int column) const;
    // Rows where the column's cells may not be edited (a check box left as it is on some rows).
    void setColumnRowReadOnly(int column, std::function<bool(int row)> readOnlyRow);
    // A check of the typed value before it is written (see GridColumn::check).
    void setColumnCheck(int column, std::function<void(QVariant& value)> check);
    // A button at the right end of the column's cells; F3 in the column runs it too.
    void setColumnButton(int column, std::function<void()> onClick);
    // The area of a cell's button, in the viewport's coordinates; empty without one.
    QRect cellButtonRect(const QModelIndex& index) const;
    // Runs the current cell's button (as F3 does); false when it has none.
    bool runCellButton();
    void setCheckBoxColumn(int column, const QString& checked = QStringLiteral("1"),
                           const QString& unchecked = QStringLiteral("0"));
    // The check box posts its record as soon as it is toggled.
    void setCheckBoxPostsAtOnce(int column, bool on = true);
    void setColumnFooter(int column, FooterKind kind, const QString& mask = QString());
    // "Total: " and the number of rows, with thousands separators, under `column`.
    void setRecordCountFooter(int column);
    QString footerText(int column) const { return m_model->footerText(column); }
    bool hasFooter() const;

    // Bands. A band spans the visible columns given to it; its width is theirs.
    int addBand(const QString& caption, int width = 0);
    int bandCount() const { return int(m_bands.size()); }
    QString bandCaption(int band) const;
    void setBandCaption(int band, const QString& caption);
    void setColumnBand(int column, int band);
    int bandWidth(int band) const;
    // Spreads `width` over the band's visible columns in proportion to their widths.
    void setBandWidth(int band, int width);
    // Where the band's caption is drawn, in the title bar's coordinates; empty when none of its columns
    // shows.
    QRect bandRect(int band) const;

    bool isReadOnly() const { return m_model->isReadOnly(); }
    void setReadOnly(bool on);

    // Several rows selected with Ctrl and Shift; the current row is the dataset's record.
    void setMultiSelect(bool on);
    bool isMultiSelect() const { return selectionMode() == ExtendedSelection; }
    // The selected rows in the grid's order.
    std::vector<int> selectedRows() const;

    void setCellColorHook(CellColorHook hook) { m_colorHook = std::move(hook); }
    const CellColorHook& cellColorHook() const { return m_colorHook; }

    // The footer row (null without footers) and the title bar, for layout and tests.
    QWidget* footerBar() const;
    QHeaderView* titleBar() const { return horizontalHeader(); }

    // Enter: the next visible column of the row, wrapping to the first.
    void moveToNextColumn();
    // Tab (forward) or Shift+Tab: the next or previous visible column of the row; invalid at the row's end.
    QModelIndex tabTarget(bool forward) const;
    // Gives the focus to the control after (or before) the grid, as Tab does at the row's end.
    void leaveByTab(bool forward);

signals:
    void titleClicked(const QString& fieldName);
    // A double click on a row (the dataset is on it by then), also in a grid whose cells open editors.
    void recordDoubleClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    struct Band {
        QString caption;
    };
    friend class GridHeader;
    void followDataSet(int row);
    void applyColumns();
    void changeColumn(int column, const std::function<void(GridColumn&)>& change);
    int footerHeight() const;
    void placeFooter();
    int firstVisibleColumn() const;
    bool canFocusColumn(int column) const;
    // The focusable column `steps` visible places from `column` (negative: to the left); -1 none.
    int focusableColumnFrom(int column, int step) const;

    DataSetModel* m_model;
    GridHeader* m_header;
    GridFooter* m_footer;
    std::vector<Band> m_bands;
    CellColorHook m_colorHook;
    bool m_following = false; // the view is being set to the dataset's row
    bool m_moving = false;    // the dataset is being moved to the view's row
};

} // namespace erp::ui
