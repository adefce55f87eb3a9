#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Field.h"

namespace erp::db {

class DataSource;
class UpdateSQL;
class Database;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum class UpdateKind { Modify, Insert, Delete };

struct Record {
    std::vector<QVariant> values;
    std::vector<QVariant> original; // as read; empty for a row inserted here
    UpdateStatus status = UpdateStatus::Unmodified;
    bool logged = false;
    // The values are what the database holds, as read. A row this dataset inserted or changed holds what
    // was written, which the database may have completed or normalised (defaults, procedures run by the
    // save): until it is read again, a change of it is checked by its key alone, never by old values.
    bool asStored = true;
};
using RecordPtr = std::shared_ptr<Record>;
using Bookmark = std::weak_ptr<Record>;

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// Observer of a dataset through a data source (grids, data-aware controls, detail datasets).
class DataLink {
public:
    virtual ~DataLink();
    virtual void activeChanged() {}
    virtual void dataSetChanged() {}      // rows added, removed or reloaded
    virtual void dataSetScrolled() {}     // the current row moved
    virtual void recordChanged(Field*) {} // a value of the current row changed (nullptr: the whole row)
    virtual void stateChanged() {}
    virtual void updateData() {}  // before a post: push pending edits into the fields
    virtual void rowsFetched() {} // more rows of the open result were read, at the end of the rows
    DataSource* source() const { return m_source; }

private:
    friend class DataSource;
    DataSource* m_source = nullptr;
};

// The base of every dataset: fields, the current row, states and events, cached updates.
class DataSet {
public:
    using Event = std::function<void(DataSet&)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    QString Name;

    // Life cycle
    void Open();
    void Close();
    bool Active() const { return m_state != DataSetState::Inactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    void Refresh(); // reopens, keeping the current row number
    DataSetState State() const { return m_state; }

    // Navigation
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int n);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_records.empty(); }
    // Every row: the rows not read yet are read first.
    int RecordCount() const {
        fetchAllRows();
        return int(m_records.size());
    }
    int RecNo() const { return m_cur + 1; } // 1-based; 0 when empty
    void SetRecNo(int recNo);

    // Fields
    int FieldCount() const { return int(m_fields.size()); }
    Field* Fields(int i) const { return m_fields.at(size_t(i)).get(); }
    Field* FindField(const QString& name) const;
    // Changes at every open, unique in the process: what was worked out from the fields still holds while
    // it is the same.
    quint64 FieldsGeneration() const { return m_fieldsGeneration; }
    Field* FieldByName(const QString& name) const; // raises "Field 'X' not found"
    QVariant FieldValues(const QString& name) const { return FieldByName(name)->Value(); }
    // Calculated fields are declared before opening; OnCalcFields fills them.
    void AddCalculatedField(const QString& name, FieldType type);
    // Declares the type of a column the database cannot type (a computed column).
    void DeclareFieldType(const QString& name, FieldType type);

    // Editing
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    bool Modified() const { return m_modified; }
    bool CanModify() const { return !ReadOnly; }
    bool ReadOnly = false;

    // Cached updates
    bool CachedUpdates = false;
    UpdateSQL* UpdateObject = nullptr;
    bool UpdatesPending() const;
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    UpdateStatus GetUpdateStatus() const;

    // Search and positions
    bool Locate(const QString& keyFields, const std::vector<QVariant>& values, LocateOptions options = {});
    bool Locate(const QString& keyField, const QVariant& value, LocateOptions options = {}) {
        return Locate(keyField, std::vector<QVariant>{value}, options);
    }
    Bookmark GetBookmark() const;
    bool BookmarkValid(const Bookmark& b) const;
    void GotoBookmark(const Bookmark& b);

    // Observers
    void DisableControls() { ++m_disableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Events
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord;
    Event BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll, OnCalcFields;

    // Used by fields and data sources
    const std::vector<QVariant>* currentValues() const;
    void setFieldValue(Field& field, const QVariant& stored);
    const QVariant* originalValue(int index) const;
    void attachSource(DataSource* ds);
    void detachSource(DataSource* ds);
    // Direct access to a row (grids read every visible row); rows not read yet are read up to it.
    QVariant valueAt(int row, int column) const;
    // Every row, the rows not read yet read first.
    const std::vector<RecordPtr>& records() const {
        fetchAllRows();
        return m_records;
    }

    // Rows are read from the database as they are needed: a first packet at Open, more as a grid scrolls
    // or navigation and searches go past them; whatever needs every row reads the rest first.
    bool AllRowsFetched() const { return !m_more; }
    int FetchedCount() const { return int(m_records.size()); }
    // Reads up to `count` more rows; false when none were left.
    bool FetchMore(int count);
    void FetchAll() { fetchAllRows(); }
    // Whether row `row` (0-based) exists, reading rows up to it.
    bool HasRow(int row) const {
        if (row < 0) return false;
        if (row >= int(m_records.size())) fetchUpTo(size_t(row) + 1);
        return row < int(m_records.size());
    }
    virtual Database* database() const { return nullptr; }

protected:
    // A descendant fills the columns and rows.
    struct Loaded {
        std::vector<std::pair<QString, FieldType>> columns;
        std::vector<std::vector<QVariant>> rows;
        // The rows after `rows`, read on demand: appends up to `count` rows and answers whether any may be
        // left. Empty when `rows` are all.
        std::function<bool(size_t count, std::vector<std::vector<QVariant>>& rows)> more;
    };
    virtual Loaded InternalOpen() = 0;
    virtual void InternalClose() {}
    virtual void afterFieldsBuilt() {}
    // A row posted without cached updates: descendants with an update object write it at once.
    virtual void ApplyRecordNow(UpdateKind kind, Record& record);
    void applyRecord(UpdateKind kind, Record& record);

    void notifyDataSetChanged();
    void notifyScrolled();
    void notifyRecordChanged(Field* f);
    void notifyState();
    void notifyActive();

private:
    void setCurrent(int index, bool fireEvents);
    void calcRecord(Record& r);
    void calcAt(int index);
    // Appends rows read from the database (calculated fields computed); the observers are told.
    void appendRows(std::vector<std::vector<QVariant>>&& rows, bool notify);
    // Reads rows until at least `count` are held (or none are left).
    void fetchUpTo(size_t count) const;
    void fetchAllRows() const;
    void logChange(const RecordPtr& r);
    void buildFields(const std::vector<std::pair<QString, FieldType>>& columns);

    std::vector<std::unique_ptr<Field>> m_fields;
    QHash<QString, int> m_fieldIndex; // upper-case name → index
    quint64 m_fieldsGeneration = 0;
    std::vector<std::pair<QString, FieldType>> m_calcDefs;
    QHash<QString, FieldType> m_declaredTypes;
    std::vector<RecordPtr> m_records;
    std::function<bool(size_t, std::vector<std::vector<QVariant>>&)> m_more;
    std::vector<RecordPtr> m_changeLog; // cached changes in the order they happened
    std::vector<std::pair<int, RecordPtr>> m_deleted;
    std::vector<QVariant> m_buffer;
    int m_cur = -1;
    bool m_eof = true;
    bool m_bof = true;
    bool m_modified = false;
    DataSetState m_state = DataSetState::Inactive;
    int m_disableCount = 0;
    std::vector<DataSource*> m_sources;
};

// Connects a dataset to its observers.
class DataSource {
public:
    explicit DataSource(DataSet* ds = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    DataSet* dataSet() const { return m_dataSet; }
    void SetDataSet(DataSet* ds);
    bool Enabled = true;
    bool AutoEdit = true;
    QString Name;

    void addLink(DataLink* link);
    void removeLink(DataLink* link);
    const std::vector<DataLink*>& links() const { return m_links; }

    std::function<void(DataSource&, Field*)> OnDataChange;
    std::function<void(DataSource&)> OnStateChange;

private:
    DataSet* m_dataSet = nullptr;
    std::vector<DataLink*> m_links;
};

} // namespace erp::db
