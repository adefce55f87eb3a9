/*
 * Presents a dataset to Qt's views as a table and writes their edits back through its fields. A
 * link on the data source turns dataset events into model signals: opening, closing and changed
 * rows lead to reset(), newly read rows are appended, and a change in the record repaints the
 * current row. m_rows is the count last announced to the views and changes only between a begin
 * and an end call, so the dataset may for a moment hold more or fewer rows than that. Columns are
 * either configured by the caller or built from the visible fields, and only the built ones are
 * compared and replaced when the dataset reopens.
 */
#include "platform/ui/controls/DataSetModel.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/FieldText.h"

namespace erp::ui {

using db::DataSetState;

// Forwards the data source's events to the model that owns it, so the reference stays valid for
// the link's whole life. It takes itself off the source when destroyed, since the source may
// outlive the model.
class DataSetModel::Link : public db::DataLink {
public:
    explicit Link(DataSetModel& model) : m_model(model) {}
    ~Link() override {
        if (source()) source()->removeLink(this);
    }
    void activeChanged() override { m_model.reset(); }
    void dataSetChanged() override { m_model.reset(); }
    void dataSetScrolled() override { m_model.scrolled(); }
    void recordChanged(db::Field*) override { m_model.rowChanged(); }
    void stateChanged() override { m_model.rowChanged(); }
    void rowsFetched() override { m_model.rowsFetched(); }

private:
    DataSetModel& m_model;
};

DataSetModel::DataSetModel(QObject* parent)
    : QAbstractTableModel(parent), m_link(std::make_unique<Link>(*this)) {}

// Defined here because the unique_ptr can delete a Link only where its full type is known.
DataSetModel::~DataSetModel() = default;

db::DataSource* DataSetModel::dataSource() const {
    return m_link->source();
}

void DataSetModel::setDataSource(db::DataSource* source) {
    if (source == dataSource()) return;
    // The link leaves the old source before it joins the new one. With a null source it stays
    // unattached, and reset() then brings the rows down to 0.
    if (dataSource()) dataSource()->removeLink(m_link.get());
    if (source) source->addLink(m_link.get());
    reset();
}

db::DataSet* DataSetModel::dataSet() const {
    return dataSource() ? dataSource()->dataSet() : nullptr;
}

void DataSetModel::buildDefaultColumns() {
    // Cleared before the test, so a closed dataset yields no columns. That is why reset() calls
    // this only while the dataset is active.
    m_columns.clear();
    db::DataSet* ds = dataSet();
    if (!ds || !ds->Active()) return;
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->Visible) {
            GridColumn c;
            c.fieldName = ds->Fields(i)->FieldName();
            m_columns.push_back(c);
        }
}

int DataSetModel::dataSetRows() const {
    db::DataSet* ds = dataSet();
    // Counts the rows read so far, not all those of the query; the table grows as more are
    // fetched.
    return ds && ds->Active() ? ds->FetchedCount() : 0;
}

bool DataSetModel::needsEveryRow() const {
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [](const GridColumn& c) { return c.footer != FooterKind::None; });
}

// A footer sums or counts every row: they are read before it is shown.
void DataSetModel::fetchForFooters() {
    db::DataSet* ds = dataSet();
    if (needsEveryRow() && ds && ds->Active() && !ds->AllRowsFetched()) runHandler([&] { ds->FetchAll(); });
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
    db::DataSet* ds = dataSet();
    // The table is flat: a valid parent is a cell, and cells have no rows beneath them.
    return !parent.isValid() && ds && ds->Active() && !ds->AllRowsFetched();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // Reads in steps of 500. The new rows are not announced here but in rowsFetched(), which the
    // link calls.
    runHandler([&] { dataSet()->FetchMore(500); });
}

// The dataset read more rows: they come at the end.
void DataSetModel::rowsFetched() {
    const int rows = dataSetRows();
    // A count already announced is ignored. With 500 rows known and 1000 held, rows 500 to 999 are
    // inserted.
    if (rows <= m_rows) return;
    beginInsertRows({}, m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

// The dataset opened, closed or changed its rows. Views keep their column layout unless the default
// columns changed: rows are told as added or removed at the end, then every row as changed.
void DataSetModel::reset() {
    // Comes before the rows are counted, so that the count below takes in what the footers made it
    // read.
    fetchForFooters();
    // Closed, the dataset keeps its columns: reopening it with the same fields keeps what was set on them.
    if (!m_configured && dataSet() && dataSet()->Active()) {
        // The old list is set aside to compare field names in order. If they agree it goes back
        // whole, with its widths, captions and footers; a rebuilt column has only a field name.
        std::vector<GridColumn> before = std::move(m_columns);
        buildDefaultColumns();
        bool same = before.size() == m_columns.size();
        for (size_t i = 0; same && i < before.size(); ++i)
            same = before[i].fieldName == m_columns[i].fieldName;
        if (!same) {
            // Other columns cannot be told as rows added or removed, so the views start afresh.
            beginResetModel();
            m_rows = dataSetRows();
            endResetModel();
            emit columnsReset();
            emit currentRowChanged(currentRow());
            return;
        }
        m_columns = std::move(before); // keep what was set on them
    }
    const int rows = dataSetRows();
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        // With 10 rows known and 7 left, rows 7 to 9 are removed, whichever records really went;
        // the dataChanged below makes the views read the remaining ones again.
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    if (rows > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    emit currentRowChanged(currentRow());
}

void DataSetModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    // Decides whether reset() may rebuild the columns later: a list given by the caller is never
    // replaced there.
    m_configured = !columns.empty();
    m_columns = std::move(columns);
    if (!m_configured) buildDefaultColumns();
    m_rows = dataSetRows();
    endResetModel();
    emit columnsReset();
    emit currentRowChanged(currentRow());
    // Left until the reset has ended, so that rows read now can be announced as an ordinary
    // insertion.
    fetchForFooters();
}

void DataSetModel::updateColumn(int index, const GridColumn& column) {
    // An index out of range throws std::out_of_range. The new column may bring the first footer,
    // hence the fetch that follows.
    m_columns.at(size_t(index)) = column;
    fetchForFooters();
    emit headerDataChanged(Qt::Horizontal, index, index);
    if (rowCount() > 0) emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
}

void DataSetModel::rememberWidth(int index, int width) {
    // No signal is sent, and an index out of range is ignored.
    if (index >= 0 && index < columnCount()) m_columns[size_t(index)].width = width;
}

int DataSetModel::columnOf(const QString& fieldName) const {
    // Case does not matter, and the first column wins when two show the same field.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

db::Field* DataSetModel::fieldAt(int column) const {
    db::DataSet* ds = dataSet();
    // A non-null result therefore also means that the dataset is present and active; callers use
    // dataSet() unchecked after it.
    if (!ds || !ds->Active() || column < 0 || column >= int(m_columns.size())) return nullptr;
    return ds->FindField(m_columns[size_t(column)].fieldName);
}

void DataSetModel::setReadOnly(bool on) {
    if (m_readOnly == on) return;
    m_readOnly = on;
    // Whether a cell can be edited is part of its flags, so the views are told to look at all of
    // them again.
    if (m_rows > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

bool DataSetModel::isEditable(int column) const {
    if (m_readOnly || column < 0 || column >= columnCount() || m_columns[size_t(column)].readOnly)
        return false;
    db::Field* f = fieldAt(column);
    // A field of any kind other than Data is never editable, whatever the column says.
    return f && !f->ReadOnly && f->Kind() == db::FieldKind::Data && dataSet()->CanModify();
}

int DataSetModel::currentRow() const {
    db::DataSet* ds = dataSet();
    // Record numbers start at 1 and model rows at 0: RecNo 5 is row 4.
    return ds && ds->Active() && !ds->IsEmpty() ? ds->RecNo() - 1 : -1;
}

QVariant DataSetModel::valueAt(int row, const QString& fieldName) const {
    db::DataSet* ds = dataSet();
    db::Field* f = ds && ds->Active() ? ds->FindField(fieldName) : nullptr;
    if (!f || !ds->HasRow(row)) return {};
    return ds->valueAt(row, f->Index());
}

QString DataSetModel::displayText(int row, int column) const {
    db::Field* f = fieldAt(column);
    if (!f) return {};
    if (const auto& lookup = m_columns[size_t(column)].lookup; !lookup.empty()) {
        // A key that no choice holds falls through to the field's own display text.
        const int i = lookupIndex(column, dataSet()->valueAt(row, f->Index()));
        if (i >= 0) return lookup[size_t(i)].text;
    }
    return displayTextAt(*dataSet(), row, *f);
}

namespace {

bool vazio(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// Keys read back from a database may come as another numeric type than the list's.
bool mesmaChave(const QVariant& a, const QVariant& b) {
    // Two empty keys do not match, so a choice with an empty key is never found.
    if (vazio(a) || vazio(b)) return false;
    bool na = false, nb = false;
    const double da = a.toDouble(&na), db = b.toDouble(&nb);
    // Compared as numbers when both convert: 3 and "3.0" match, and so do "01" and "1". Otherwise
    // the texts must be equal, case included.
    if (na && nb) return da == db;
    return a.toString() == b.toString();
}

} // namespace

int DataSetModel::lookupIndex(int column, const QVariant& key) const {
    if (column < 0 || column >= columnCount()) return -1;
    const auto& lookup = m_columns[size_t(column)].lookup;
    for (size_t i = 0; i < lookup.size(); ++i)
        if (mesmaChave(lookup[i].key, key)) return int(i);
    return -1;
}

void DataSetModel::rowChanged() {
    const int row = currentRow();
    // The current record may lie beyond the rows announced so far, and a signal for it would name
    // a row the views do not know.
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DataSetModel::scrolled() {
    emit currentRowChanged(currentRow());
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    // Takes the smaller count because the dataset may have closed or shrunk before the views were
    // told.
    if (!index.isValid() || index.row() >= std::min(m_rows, dataSetRows()) || index.column() >= columnCount())
        return {};
    const GridColumn& c = m_columns[size_t(index.column())];
    db::Field* f = fieldAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // The box alone stands for the value; a text here would be drawn beside it.
        if (c.checkBox) return {};
        return displayText(index.row(), index.column());
    case Qt::EditRole:
        // A lookup editor gets the stored key rather than the text shown, because setData() writes
        // the key back.
        if (f && !c.lookup.empty()) return dataSet()->valueAt(index.row(), f->Index());
        if (f && index.row() == currentRow()) return f->Text();
        return displayText(index.row(), index.column());
    case Qt::CheckStateRole:
        if (!c.checkBox) return {};
        // Anything but the checked value, NULL included, shows as unchecked.
        return displayText(index.row(), index.column()) == c.checkedValue ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        if (c.checkBox) return int(Qt::AlignCenter);
        Qt::Alignment a = c.alignment;
        // Without an alignment on the column, the field's code decides: 1 left, 2 right, 3
        // centred. With any other code numbers go right and the rest left.
        if (!a) {
            const int fa = f ? f->Alignment : 0;
            a = fa == 1                                 ? Qt::AlignLeft
                : fa == 2                               ? Qt::AlignRight
                : fa == 3                               ? Qt::AlignHCenter
                : f && db::isNumericType(f->DataType()) ? Qt::AlignRight
                                                        : Qt::AlignLeft;
        }
        // An alignment that is only horizontal would leave the text at the top of the cell.
        if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
        return int(a);
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role != Qt::DisplayRole) return {};
    const GridColumn& c = m_columns[size_t(section)];
    if (!c.caption.isEmpty()) return c.caption;
    // While the dataset is closed there is no field to ask, and the bare field name heads the
    // column.
    if (db::Field* f = fieldAt(section)) return f->DisplayLabel();
    return c.fieldName;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A check-box cell is checkable but not editable, so a click toggles it and no text editor
    // opens.
    if (isEditable(index.column()))
        flags |= m_columns[size_t(index.column())].checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

// Moves the dataset to `row`, as clicking a row does; false when the dataset would not leave its row.
bool DataSetModel::moveTo(int row) {
    db::DataSet* ds = dataSet();
    // Success is judged by where the dataset stands afterwards, since it may refuse to leave a
    // record.
    if (row != currentRow()) ds->SetRecNo(row + 1);
    return row == currentRow();
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !isEditable(index.column())) return false;
    const GridColumn& c = m_columns[size_t(index.column())];
    // A check-box column takes only check states and the others only edited values.
    if (c.checkBox ? role != Qt::CheckStateRole : role != Qt::EditRole) return false;
    bool written = false;
    runHandler([&] {
        db::DataSet* ds = dataSet();
        // Tested before the dataset moves, so a refused value leaves both record and state as they
        // were.
        if (!c.checkBox && !c.requiredMessage.isEmpty() && vazio(value)) {
            dialogs().MessageDlg(c.requiredMessage, MsgDlgType::Warning, MsgDlgButtons::Ok);
            return;
        }
        // Must come before the write: the field writes to the current record, which would
        // otherwise be another row's.
        if (!moveTo(index.row())) return;
        // A dataset already editing or inserting goes straight to the write. One that is browsing
        // enters edit only if the source has AutoEdit.
        if (ds->State() == DataSetState::Browse) {
            if (!dataSource()->AutoEdit) return;
            ds->Edit();
        }
        db::Field* f = fieldAt(index.column());
        if (c.checkBox)
            f->SetAsString(value.toInt() == Qt::Checked ? c.checkedValue : c.uncheckedValue);
        else if (!c.lookup.empty())
            f->SetValue(value);
        else
            f->SetAsString(value.toString());
        if (!c.lookup.empty()) ds->Post();
        // Reached only after the write, and after the post for a lookup; each earlier return
        // leaves the result false.
        written = true;
    });
    return written;
}

QString DataSetModel::footerText(int column) const {
    if (column < 0 || column >= columnCount()) return {};
    const GridColumn& c = m_columns[size_t(column)];
    if (c.footer == FooterKind::None) return {};
    db::DataSet* ds = dataSet();
    const int rows = std::min(rowCount(), dataSetRows());
    // Count keeps this value, so rows whose field is NULL are counted too.
    double value = rows;
    if (c.footer != FooterKind::Count) {
        db::Field* f = fieldAt(column);
        if (!f) return {};
        double sum = 0;
        int counted = 0;
        for (int r = 0; r < rows; ++r) {
            const QVariant raw = ds->valueAt(r, f->Index());
            // For 10, NULL and 20 the sum is 30 and counted is 2, so the average is 15 and not 10.
            if (!raw.isValid() || raw.isNull()) continue;
            sum += numberOf(raw);
            ++counted;
        }
        // Avoids dividing by zero: an average without values shows nothing, while a sum without
        // values shows 0.
        if (c.footer == FooterKind::Average && counted == 0) return {};
        value = c.footer == FooterKind::Sum ? sum : sum / counted;
    }
    // The mask applies to a row count as well; without one the count is written as a whole number.
    if (!c.footerMask.isEmpty()) return core::FormatFloat(c.footerMask, value);
    return c.footer == FooterKind::Count ? QString::number(rows) : core::FloatToStr(value);
}

} // namespace erp::ui
