#pragma once
// Table model over a dataset: one row per record, one column per configured column (by default every
// field that is Visible when the dataset opens). Cells show the field's display text; edits and check-box
// clicks move the dataset to the row, put it into edit and write through the field.
#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "platform/db/DataSet.h"

namespace erp::ui {

enum class FooterKind { None, Sum, Average, Count };

// One choice of a lookup cell: the key stored in the field and the text shown for it.
struct LookupItem {
    QVariant key;
    QString text;
};

struct GridColumn {
    QString fieldName;
    QString caption;              // empty: the field's DisplayLabel
    Qt::Alignment alignment = {}; // empty: the field's Alignment, numbers right
    int width = 0;                // 0: the view's default
    bool visible = true;
    bool readOnly = false;
    bool checkBox = false; // shows a check box storing the two values below
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    FooterKind footer = FooterKind::None;
    QString footerMask; // FormatFloat mask; empty: the plain number
    int band = -1;      // index of the band above this column, -1 none
    // A lookup cell: its editor offers these choices, the cell shows the chosen key's text, and a choice
    // posts the record at once.
    std::vector<LookupItem> lookup;
    // A cell that may not be left empty: an empty value is refused with this warning and nothing is
    // written.
    QString requiredMessage;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    db::DataSource* dataSource() const;
    void setDataSource(db::DataSource* source);
    db::DataSet* dataSet() const;

    // An empty list brings back the default columns.
    void setColumns(std::vector<GridColumn> columns);
    bool hasConfiguredColumns() const { return m_configured; }
    const std::vector<GridColumn>& columns() const { return m_columns; }
    const GridColumn& column(int index) const { return m_columns.at(size_t(index)); }
    // Changes one column and tells the views (alignment, caption, footer, check box...).
    void updateColumn(int index, const GridColumn& column);
    // Keeps a width the user dragged, for views that lay the columns out again.
    void rememberWidth(int index, int width);
    int columnOf(const QString& fieldName) const; // -1 when no column shows it
    db::Field* fieldAt(int column) const;         // null when the dataset has no such field

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    bool isEditable(int column) const;

    // The dataset's current record as a model row; -1 when none.
    int currentRow() const;
    // The value of a field in any row (for colouring hooks and the like).
    QVariant valueAt(int row, const QString& fieldName) const;
    QString displayText(int row, int column) const;
    // The index of the lookup choice holding `key` in `column`, -1 when none does.
    int lookupIndex(int column, const QVariant& key) const;

    // Footer of a column: its sum, average (NULLs left out) or row count, formatted with the mask.
    QString footerText(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Rows are read from the database as the view scrolls to them.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The dataset's current record moved (to `row`, -1 none).
    void currentRowChanged(int row);
    // The default columns were rebuilt (the dataset opened with other fields).
    void columnsReset();

private:
    class Link;
    friend class Link;
    void reset();
    int dataSetRows() const;
    void rowChanged();
    void rowsFetched();
    bool needsEveryRow() const; // footers count or sum every row
    void fetchForFooters();
    void scrolled();
    void buildDefaultColumns();
    bool moveTo(int row);

    std::unique_ptr<Link> m_link;
    std::vector<GridColumn> m_columns;
    bool m_configured = false;
    bool m_readOnly = false;
    int m_rows = 0; // rows the views know of
};

} // namespace erp::ui
