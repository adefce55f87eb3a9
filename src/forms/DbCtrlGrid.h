#pragma once
// A control grid: one panel per record, `RowCount` of them shown at a time. The current record's panel
// holds the live data-aware controls the form lays out on `panel()`; the other records show the same
// controls with their own values, drawn in place. A click on another record's panel makes it current.
#include <QWidget>
#include <memory>
#include <vector>

class QScrollBar;

namespace erp::db {
class DataSource;
class DataSet;
} // namespace erp::db

namespace erp::forms {

class DbCtrlGrid : public QWidget {
    Q_OBJECT
public:
    explicit DbCtrlGrid(QWidget* parent = nullptr);
    ~DbCtrlGrid() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;

    // Where the form puts the controls of one record.
    QWidget* panel() const { return m_panel; }
    // A control of the panel that the other records show with the text of `fieldName`.
    void addControl(QWidget* control, const QString& fieldName);

    void setRowCount(int rows);
    int rowCount() const { return m_rows; }
    int panelHeight() const;
    // The record shown first (from 0).
    int topRecord() const { return m_top; }
    // The text record `record` (from 0) shows in the place of `control`.
    QString cellText(int record, const QWidget* control) const;
    // Makes the record shown in visible row `row` current, as a click on its panel does.
    void selectRow(int row);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Link;
    friend class Link;

    db::DataSet* dataSet() const;
    int recordCount() const;
    int currentRecord() const;
    // Keeps the current record in view and puts the live panel on its row.
    void refresh();
    void placePanel();

    QWidget* m_panel;
    QScrollBar* m_scroll;
    std::unique_ptr<Link> m_link;
    std::vector<std::pair<QWidget*, QString>> m_controls;
    int m_rows = 3;
    int m_top = 0;
};

} // namespace erp::forms
