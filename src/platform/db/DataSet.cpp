/*
 * Keeps the rows of a query in memory with a current position, one edit buffer and a log of
 * unsaved changes. Open loads the columns and the first rows; further rows arrive in packets when
 * navigation or a search needs them. Edits go to the buffer, and Post either writes them at once
 * or, with cached updates, stores them in the record and logs it for ApplyUpdates, after which
 * CommitUpdates or CancelUpdates settles the log. The state decides whether field access uses the
 * buffer or the record. Observers are told through the attached sources and their links.
 */
#include "platform/db/DataSet.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/UpdateSQL.h"

namespace erp::db {

namespace {
// Reaches the user after a failed query left its dataset closed: worded like the other messages they see.
EDatabaseError fechado() {
    return EDatabaseError(QStringLiteral("Não é possível executar esta operação com a consulta fechada."));
}
} // namespace

DataLink::~DataLink() {
    // Without this the source would go on calling a destroyed link.
    if (m_source) m_source->removeLink(this);
}

DataSet::DataSet() = default;

DataSet::~DataSet() {
    // SetDataSet(nullptr) calls back into detachSource, which erases from m_sources, so the loop
    // runs over a copy.
    auto sources = m_sources;
    for (auto* s : sources)
        s->SetDataSet(nullptr);
}

// ---- life cycle ------------------------------------------------------------------------------------

void DataSet::buildFields(const std::vector<std::pair<QString, FieldType>>& columns) {
    // Fields keep their settings (labels, formats, handlers) across reopening when the columns are the same.
    bool same = m_fields.size() == columns.size() + m_calcDefs.size();
    // Names are compared by position and with case. Calculated fields count only in the total, so
    // one defined while closed forces a rebuild, and pointers to the old Field objects then
    // dangle.
    for (size_t i = 0; same && i < columns.size(); ++i)
        same = m_fields[i]->FieldName() == columns[i].first;
    if (same) {
        for (size_t i = 0; i < columns.size(); ++i) {
            // A type set through DeclareFieldType wins over the one the query reports, on
            // reopening as well as on a rebuild.
            auto declared = m_declaredTypes.find(columns[i].first.toUpper());
            m_fields[i]->SetDataType(declared != m_declaredTypes.end() ? *declared : columns[i].second);
        }
        return;
    }
    m_fields.clear();
    m_fieldIndex.clear();
    int index = 0;
    for (const auto& [name, type] : columns) {
        auto declared = m_declaredTypes.find(name.toUpper());
        m_fields.push_back(std::make_unique<Field>(
            *this, name, declared != m_declaredTypes.end() ? *declared : type, index));
        // When two columns share a name, lookup by name finds the first; the second is reachable
        // by index.
        if (!m_fieldIndex.contains(name.toUpper())) m_fieldIndex.insert(name.toUpper(), index);
        ++index;
    }
    for (const auto& [name, type] : m_calcDefs) {
        m_fields.push_back(std::make_unique<Field>(*this, name, type, index, FieldKind::Calculated));
        m_fieldIndex.insert(name.toUpper(), index);
        ++index;
    }
}

void DataSet::Open() {
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(*this);
    // If this throws, the dataset is still inactive, since no state has been changed yet.
    Loaded loaded = InternalOpen();
    buildFields(loaded.columns);
    afterFieldsBuilt();
    static std::atomic<quint64> generations{0};
    // The counter is shared by all datasets in the process, so each opening gets a number no other
    // has, even when the Field objects were kept.
    m_fieldsGeneration = ++generations;
    m_records.clear();
    m_more = std::move(loaded.more);
    m_changeLog.clear();
    m_deleted.clear();
    m_state = DataSetState::Browse;
    m_modified = false;
    // The fields must exist by now: their number sets the width of each record, and OnCalcFields
    // may use them. Links are not told of rows here because notifyActive follows.
    appendRows(std::move(loaded.rows), false);
    m_cur = m_records.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_records.empty();
    notifyActive();
    if (AfterOpen) AfterOpen(*this);
    if (AfterScroll) AfterScroll(*this);
}

void DataSet::Close() {
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    // An edit in progress is not posted and logged changes are not written; both are discarded
    // below with the records.
    InternalClose();
    m_more = nullptr;
    m_records.clear();
    m_changeLog.clear();
    m_deleted.clear();
    m_buffer.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    m_modified = false;
    m_state = DataSetState::Inactive;
    notifyActive();
    if (AfterClose) AfterClose(*this);
}

void DataSet::Refresh() {
    const int recNo = RecNo();
    Close();
    Open();
    // The place is restored by row number, not by key, so another record may be current if rows
    // were added or removed meanwhile. Row 1 needs no move, as Open already stands there.
    if (recNo > 1) SetRecNo(recNo);
}

void DataSet::appendRows(std::vector<std::vector<QVariant>>&& rows, bool notify) {
    if (rows.empty()) return;
    const size_t width = m_fields.size();
    const size_t first = m_records.size();
    m_records.reserve(first + rows.size());
    for (auto& row : rows) {
        auto r = std::make_shared<Record>();
        // Widens the row to make room for the calculated fields, which stay invalid until
        // OnCalcFields sets them.
        row.resize(width);
        r->values = std::move(row);
        m_records.push_back(std::move(r));
    }
    // Calculated values are filled in before links hear of the rows, so that they never draw them
    // half done.
    if (OnCalcFields)
        for (size_t i = first; i < m_records.size(); ++i)
            calcAt(int(i));
    if (!notify || m_disableCount > 0) return;
    for (auto* s : std::vector<DataSource*>(m_sources)) {
        if (!s->Enabled) continue;
        for (auto* l : std::vector<DataLink*>(s->links()))
            l->rowsFetched();
    }
}

bool DataSet::FetchMore(int count) {
    if (!m_more || count <= 0) return false;
    std::vector<std::vector<QVariant>> rows;
    // The reader is let go before anything else runs: the observers told below may read again.
    auto more = std::move(m_more);
    try {
        // The reader answers true while rows remain; otherwise it is dropped, and an empty m_more
        // means that all rows are loaded.
        if (more(size_t(count), rows)) m_more = std::move(more);
    } catch (...) {
        // Puts the reader back after a failure, so that the remaining rows can still be asked for.
        m_more = std::move(more);
        throw;
    }
    const bool any = !rows.empty();
    appendRows(std::move(rows), true);
    return any;
}

void DataSet::fetchUpTo(size_t count) const {
    // Const readers such as valueAt can trigger loading, hence the cast. With 200 rows loaded and
    // 201 wanted, the packet is 1000 rows; when all are wanted, packets of a million are read
    // until the reader is gone.
    auto* self = const_cast<DataSet*>(this);
    // In packets of at least 1000 rows and at most a million.
    while (m_more && m_records.size() < count)
        self->FetchMore(int(std::clamp<size_t>(count - m_records.size(), 1000, 1000000)));
}

void DataSet::fetchAllRows() const {
    fetchUpTo(std::numeric_limits<size_t>::max());
}

// ---- navigation ------------------------------------------------------------------------------------

void DataSet::setCurrent(int index, bool fireEvents) {
    if (!Active()) throw fechado();
    // Leaves edit mode first, because the buffer belongs to the record being left. An exception
    // from Post stops the move.
    CheckBrowseMode();
    if (index >= int(m_records.size())) fetchUpTo(size_t(index) + 1);
    if (fireEvents && BeforeScroll) BeforeScroll(*this);
    // Counted after BeforeScroll, whose handler may change the rows. With 10 rows in all, index 12
    // lands on 9 with m_eof set, and index -3 lands on 0 with m_bof set.
    const int n = int(m_records.size());
    m_bof = m_eof = false;
    if (n == 0) {
        m_cur = -1;
        m_bof = m_eof = true;
    } else if (index < 0) {
        m_cur = 0;
        m_bof = true;
    } else if (index >= n) {
        m_cur = n - 1;
        m_eof = true;
    } else {
        m_cur = index;
    }
    notifyScrolled();
    if (fireEvents && AfterScroll) AfterScroll(*this);
}

void DataSet::First() {
    setCurrent(0, true);
    // setCurrent clears both flags for an index within range, so the flag has to be set after it.
    // Last does the same with m_eof.
    m_bof = true;
}

void DataSet::Last() {
    fetchAllRows();
    setCurrent(int(m_records.size()) - 1, true);
    m_eof = true;
}

void DataSet::Next() {
    // The next row has index m_cur + 1, so m_cur + 2 rows are needed. With no current row, -1
    // wraps round and gives a count of 1.
    if (m_cur + 1 >= int(m_records.size())) fetchUpTo(size_t(m_cur) + 2);
    if (m_cur + 1 >= int(m_records.size())) {
        CheckBrowseMode();
        // Past the last row the position stays where it is and no scroll events fire; a loop over
        // the rows ends on this flag.
        m_eof = true;
        return;
    }
    setCurrent(m_cur + 1, true);
}

void DataSet::Prior() {
    if (m_cur <= 0) {
        CheckBrowseMode();
        m_bof = true;
        return;
    }
    setCurrent(m_cur - 1, true);
}

void DataSet::MoveBy(int n) {
    setCurrent(m_cur + n, true);
}

void DataSet::SetRecNo(int recNo) {
    // Record numbers start at 1, indexes at 0. Numbers out of range are clamped by setCurrent.
    setCurrent(recNo - 1, true);
}

// ---- fields ------------------------------------------------------------------------------------------

Field* DataSet::FindField(const QString& name) const {
    // The index is keyed by upper-case names, which makes lookup case-insensitive.
    auto it = m_fieldIndex.find(name.toUpper());
    return it == m_fieldIndex.end() ? nullptr : m_fields[size_t(*it)].get();
}

Field* DataSet::FieldByName(const QString& name) const {
    if (Field* f = FindField(name)) return f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found")
                             .arg(Name.isEmpty() ? QStringLiteral("Dataset") : Name, name));
}

void DataSet::AddCalculatedField(const QString& name, FieldType type) {
    // The definition outlives Close, so a later rebuild creates the field again.
    m_calcDefs.emplace_back(name, type);
    if (Active()) {
        const int index = int(m_fields.size());
        m_fields.push_back(std::make_unique<Field>(*this, name, type, index, FieldKind::Calculated));
        m_fieldIndex.insert(name.toUpper(), index);
        // Loaded records need a slot at the new index; it holds an invalid value until the
        // calculation next runs for that record.
        for (auto& r : m_records)
            r->values.resize(m_fields.size());
    }
}

void DataSet::DeclareFieldType(const QString& name, FieldType type) {
    m_declaredTypes.insert(name.toUpper(), type);
    if (Field* f = FindField(name)) f->SetDataType(type);
}

const std::vector<QVariant>* DataSet::currentValues() const {
    // While editing, readers see the unsaved buffer. In CalcFields they get the record, at the
    // position calcAt has set. The pointer is good only until the buffer or the records change.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) return &m_buffer;
    if (m_cur < 0 || m_cur >= int(m_records.size())) return nullptr;
    return &m_records[size_t(m_cur)]->values;
}

const QVariant* DataSet::originalValue(int index) const {
    if (m_cur < 0 || m_cur >= int(m_records.size())) return nullptr;
    const auto& r = *m_records[size_t(m_cur)];
    if (r.status == UpdateStatus::Inserted || m_state == DataSetState::Insert) return nullptr;
    // An empty original means the record has no logged change, so its values are still the old
    // ones, even during an edit, which touches only the buffer.
    const auto& src = r.original.empty() ? r.values : r.original;
    return index < int(src.size()) ? &src[size_t(index)] : nullptr;
}

QVariant DataSet::valueAt(int row, int column) const {
    // Loads rows up to the one asked for. The caller must pass a row and column that exist, as
    // neither is checked afterwards.
    if (row >= int(m_records.size())) fetchUpTo(size_t(row) + 1);
    if (row == m_cur && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return m_buffer[size_t(column)];
    return m_records[size_t(row)]->values[size_t(column)];
}

void DataSet::setFieldValue(Field& field, const QVariant& stored) {
    // During OnCalcFields values go straight into the record, without validation, change events or
    // m_modified, so calculating never counts as an edit.
    if (m_state == DataSetState::CalcFields) {
        m_records[size_t(m_cur)]->values[size_t(field.Index())] = stored;
        return;
    }
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) {
        // A calculated field can be set outside an edit too, since it is not data to be saved.
        if (field.Kind() == FieldKind::Calculated && m_cur >= 0) {
            m_records[size_t(m_cur)]->values[size_t(field.Index())] = stored;
            return;
        }
        throw EDatabaseError(QStringLiteral("%1: a consulta não está em edição nem em inclusão.")
                                 .arg(Name.isEmpty() ? QStringLiteral("Consulta") : Name));
    }
    if (field.OnValidate) {
        const QVariant previous = m_buffer[size_t(field.Index())];
        // The new value is in the buffer before OnValidate runs, so the handler can read it
        // through the field. If the handler throws, the previous value returns and m_modified is
        // left as it was.
        m_buffer[size_t(field.Index())] = stored;
        try {
            field.OnValidate(field);
        } catch (...) {
            m_buffer[size_t(field.Index())] = previous;
            throw;
        }
    } else {
        m_buffer[size_t(field.Index())] = stored;
    }
    m_modified = true;
    if (field.OnChange) field.OnChange(field);
    notifyRecordChanged(&field);
}

void DataSet::calcRecord(Record& r) {
    if (!OnCalcFields) return;
    // calcAt works by position, so the record's index is looked up first; a record no longer in
    // the list is left alone.
    auto it =
        std::find_if(m_records.begin(), m_records.end(), [&](const RecordPtr& p) { return p.get() == &r; });
    if (it != m_records.end()) calcAt(int(it - m_records.begin()));
}

void DataSet::calcAt(int index) {
    if (!OnCalcFields) return;
    const int saved = m_cur;
    const auto savedState = m_state;
    // Borrows the position and state so that the handler's field reads and writes hit this record.
    // Both are put back on either way out, without scroll events.
    m_cur = index;
    m_state = DataSetState::CalcFields;
    try {
        OnCalcFields(*this);
    } catch (...) {
        m_state = savedState;
        m_cur = saved;
        throw;
    }
    m_state = savedState;
    m_cur = saved;
}

// ---- editing -------------------------------------------------------------------------------------------

void DataSet::CheckBrowseMode() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        // Controls may hold text not yet stored in a field. It must be flushed before m_modified
        // is tested, or the last input would be cancelled instead of posted.
        for (auto* s : m_sources)
            for (auto* l : s->links())
                l->updateData();
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void DataSet::Insert() {
    if (!Active()) throw fechado();
    CheckBrowseMode();
    if (BeforeInsert) BeforeInsert(*this);
    auto r = std::make_shared<Record>();
    r->values.resize(m_fields.size());
    r->status = UpdateStatus::Inserted;
    r->asStored = false;
    // The new row goes in front of the current one, or to index 0 when there is none.
    const int pos = m_cur < 0 ? 0 : m_cur;
    m_records.insert(m_records.begin() + pos, r);
    m_cur = pos;
    m_buffer = r->values;
    m_state = DataSetState::Insert;
    m_eof = m_bof = false;
    notifyDataSetChanged();
    notifyState();
    try {
        if (OnNewRecord) OnNewRecord(*this);
    } catch (...) {
        // Takes the new row out again if its defaults could not be set.
        Cancel();
        throw;
    }
    // Values set by OnNewRecord are defaults and don't count as input, so leaving the row
    // untouched cancels it.
    m_modified = false;
    if (AfterInsert) AfterInsert(*this);
}

void DataSet::Append() {
    if (!Active()) throw fechado();
    // Must come before m_cur is moved, because Post and Cancel work on the record at m_cur.
    CheckBrowseMode();
    fetchAllRows();
    // One past the last row makes Insert put the new one at the end: with 5 rows it goes to index
    // 5.
    m_cur = int(m_records.size());
    Insert();
}

void DataSet::Edit() {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) return;
    if (!Active()) throw fechado();
    // There is nothing to edit in an empty dataset, so a new row is started instead.
    if (m_records.empty()) {
        Insert();
        return;
    }
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Não é possível alterar uma consulta somente de leitura."));
    if (BeforeEdit) BeforeEdit(*this);
    // The record itself stays unchanged until Post, so Cancel only has to drop the copy.
    m_buffer = m_records[size_t(m_cur)]->values;
    m_state = DataSetState::Edit;
    m_modified = false;
    notifyState();
    if (AfterEdit) AfterEdit(*this);
}

void DataSet::logChange(const RecordPtr& r) {
    // A record enters the log once, however often it is changed, and keeps the place of its first
    // change.
    if (!r->logged) {
        r->logged = true;
        m_changeLog.push_back(r);
    }
}

void DataSet::Post() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    for (auto* s : m_sources)
        for (auto* l : s->links())
            l->updateData();
    // An exception from here up to the write leaves the state and the buffer as they are, so the
    // user can correct the input and post again.
    if (BeforePost) BeforePost(*this);
    for (const auto& f : m_fields)
        if (f->Required && f->Kind() == FieldKind::Data && f->IsNull())
            throw EDatabaseError(QStringLiteral("O campo '%1' deve ser preenchido.").arg(f->DisplayLabel()));
    const RecordPtr r = m_records[size_t(m_cur)];
    const bool inserting = m_state == DataSetState::Insert;
    if (CachedUpdates) {
        // The original is saved only at the first change. A value of 10 edited to 12 and then to
        // 15 keeps 10 as its original, which is what the database still holds.
        if (!inserting && r->status == UpdateStatus::Unmodified) {
            r->original = r->values;
            r->status = UpdateStatus::Modified;
        }
        r->values = m_buffer;
        logChange(r);
    } else {
        // The write works on a copy, so a failure leaves the record in the list as it was. The old
        // values go along as the original.
        Record candidate = *r;
        if (!inserting) candidate.original = r->values;
        candidate.values = m_buffer;
        ApplyRecordNow(inserting ? UpdateKind::Insert : UpdateKind::Modify, candidate);
        r->values = m_buffer;
        r->original.clear();
        r->status = UpdateStatus::Unmodified;
        r->asStored = false;
    }
    m_state = DataSetState::Browse;
    m_modified = false;
    m_buffer.clear();
    // Runs after the new values are in the record and the buffer is gone, so the handler
    // calculates from what was posted.
    calcRecord(*r);
    notifyState();
    notifyRecordChanged(nullptr);
    if (AfterPost) AfterPost(*this);
}

void DataSet::Cancel() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    if (BeforeCancel) BeforeCancel(*this);
    if (m_state == DataSetState::Insert) {
        // During an insert, the record at m_cur is the new one. The row behind it becomes current;
        // after Append on 5 rows, index 5 is removed and m_cur falls back to 4, and with no rows
        // left it becomes -1.
        m_records.erase(m_records.begin() + m_cur);
        if (m_cur >= int(m_records.size())) m_cur = int(m_records.size()) - 1;
        m_eof = m_bof = m_records.empty();
    }
    m_state = DataSetState::Browse;
    m_modified = false;
    m_buffer.clear();
    notifyState();
    notifyDataSetChanged();
    if (AfterCancel) AfterCancel(*this);
}

void DataSet::Delete() {
    if (m_state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (!Active() || m_records.empty())
        throw EDatabaseError(QStringLiteral("Não é possível executar esta operação com a consulta vazia."));
    CheckBrowseMode();
    if (BeforeDelete) BeforeDelete(*this);
    const RecordPtr r = m_records[size_t(m_cur)];
    if (CachedUpdates) {
        // A row the database has never seen just leaves the log; there is nothing to delete there.
        if (r->status == UpdateStatus::Inserted) {
            m_changeLog.erase(std::remove(m_changeLog.begin(), m_changeLog.end(), r), m_changeLog.end());
        } else {
            // A row already modified keeps its earlier original, so that cancelling restores the
            // values from before the first change.
            if (r->status == UpdateStatus::Unmodified) r->original = r->values;
            r->status = UpdateStatus::Deleted;
            logChange(r);
            // The position is kept for CancelUpdates, which puts the row back.
            m_deleted.emplace_back(m_cur, r);
        }
    } else {
        Record candidate = *r;
        candidate.original = r->values;
        // Runs before the row is erased, so a failed delete leaves it in the list.
        ApplyRecordNow(UpdateKind::Delete, candidate);
    }
    m_records.erase(m_records.begin() + m_cur);
    if (m_cur >= int(m_records.size())) m_cur = int(m_records.size()) - 1;
    m_eof = m_bof = m_records.empty();
    notifyDataSetChanged();
    if (AfterDelete) AfterDelete(*this);
    if (AfterScroll) AfterScroll(*this);
}

// ---- cached updates ------------------------------------------------------------------------------------

void DataSet::ApplyRecordNow(UpdateKind kind, Record& record) {
    applyRecord(kind, record);
}

void DataSet::applyRecord(UpdateKind kind, Record& record) {
    // Without an UpdateObject nothing is written and no error is raised: changes then live in
    // memory alone.
    if (UpdateObject) UpdateObject->Apply(kind, *this, record);
}

bool DataSet::UpdatesPending() const {
    return !m_changeLog.empty() ||
           (m_modified && (m_state == DataSetState::Edit || m_state == DataSetState::Insert));
}

UpdateStatus DataSet::GetUpdateStatus() const {
    if (m_state == DataSetState::Insert) return UpdateStatus::Inserted;
    if (m_cur < 0 || m_cur >= int(m_records.size())) return UpdateStatus::Unmodified;
    return m_records[size_t(m_cur)]->status;
}

// All pending rows are written, or none: a failure undoes the rows already written and leaves every row
// pending, so the caller can correct and apply again.
void DataSet::ApplyUpdates() {
    // Posts an edit in progress, so that it joins the log and is written with the rest.
    CheckBrowseMode();
    if (m_changeLog.empty() || !UpdateObject) return;
    Database* db = database();
    // With no database there is no transaction to open, so the rows are written one by one.
    if (!db) {
        for (auto& r : m_changeLog)
            applyRecord(r->status == UpdateStatus::Deleted    ? UpdateKind::Delete
                        : r->status == UpdateStatus::Inserted ? UpdateKind::Insert
                                                              : UpdateKind::Modify,
                        *r);
        return;
    }
    Session& s = db->session();
    // A transaction is committed here only if it was started here. One opened by the caller stays
    // open, and on failure only this call's writes are undone in it.
    const bool ownTx = !s.inTransaction();
    // A transaction that has run nothing yet is undone whole and opened again instead, where a savepoint
    // costs round trips to the server.
    const bool restart = !ownTx && s.transactionUntouched() && s.connection().remoteSavepoints();
    const bool guarded = !ownTx && !restart;
    static const QString kSavepoint = QStringLiteral("APPLY_UPDATES");
    if (ownTx)
        s.startTransaction();
    else if (guarded)
        s.connection().savepoint(kSavepoint);
    try {
        std::vector<std::pair<UpdateKind, const Record*>> rows;
        rows.reserve(m_changeLog.size());
        // Rows are passed in the order of their first change. The log is not cleared on success
        // either; that is left to CommitUpdates.
        for (auto& r : m_changeLog)
            rows.emplace_back(r->status == UpdateStatus::Deleted    ? UpdateKind::Delete
                              : r->status == UpdateStatus::Inserted ? UpdateKind::Insert
                                                                    : UpdateKind::Modify,
                              r.get());
        UpdateObject->ApplyAll(rows, *this);
    } catch (...) {
        if (ownTx) {
            s.rollback();
        } else if (restart) {
            s.rollback();
            try {
                // The caller had a transaction open and should find one open after the failure
                // too.
                s.startTransaction();
            } catch (...) { // the apply's own error is the one to report
            }
        } else if (s.inTransaction()) {
            s.connection().rollbackToSavepoint(kSavepoint);
            // Rolling back to a savepoint does not remove it, so it is released as well.
            s.connection().releaseSavepoint(kSavepoint);
        }
        throw;
    }
    if (ownTx)
        s.commit();
    else if (guarded && s.inTransaction())
        s.connection().releaseSavepoint(kSavepoint);
}

void DataSet::CommitUpdates() {
    // Touches the records in memory only and commits nothing in the database. Called before the
    // changes are written, it would make the dataset forget them.
    for (auto& r : m_changeLog) {
        if (r->status != UpdateStatus::Unmodified) r->asStored = false;
        r->status = UpdateStatus::Unmodified;
        r->original.clear();
        r->logged = false;
    }
    m_changeLog.clear();
    m_deleted.clear();
}

void DataSet::CancelUpdates() {
    Cancel();
    // Goes backwards because each position was recorded after the earlier deletions. From A B C,
    // deleting A and then B records 0 twice; putting back B and then A gives A B C, while the
    // other order gives B A C.
    for (auto it = m_deleted.rbegin(); it != m_deleted.rend(); ++it) {
        const int pos = std::min(it->first, int(m_records.size()));
        m_records.insert(m_records.begin() + pos, it->second);
    }
    for (auto& r : m_changeLog) {
        // Inserted rows go only after the deleted ones are back, since the recorded positions
        // counted them.
        if (r->status == UpdateStatus::Inserted) {
            m_records.erase(std::remove(m_records.begin(), m_records.end(), r), m_records.end());
        } else if (!r->original.empty()) {
            r->values = r->original;
        }
        r->original.clear();
        r->status = UpdateStatus::Unmodified;
        r->logged = false;
    }
    m_changeLog.clear();
    m_deleted.clear();
    // The position is kept by index, not by record, and only brought back into range.
    if (m_cur >= int(m_records.size())) m_cur = int(m_records.size()) - 1;
    if (m_cur < 0 && !m_records.empty()) m_cur = 0;
    m_eof = m_bof = m_records.empty();
    notifyDataSetChanged();
}

// ---- search and bookmarks ----------------------------------------------------------------------------

namespace {
bool matches(const Field& f, const QVariant& stored, const QVariant& wanted, const LocateOptions& o) {
    const bool storedNull = !stored.isValid() || stored.isNull();
    // An empty string searched for counts as null, and null matches only null.
    const bool wantedNull = !wanted.isValid() || wanted.isNull() ||
                            (wanted.typeId() == QMetaType::QString && wanted.toString().isEmpty());
    if (storedNull || wantedNull) return storedNull && wantedNull;
    // The wanted value is converted to the field's stored form, and both are compared as doubles.
    // A value that doesn't convert matches nothing; partialKey has no effect here.
    if (isNumericType(f.DataType()) || isDateType(f.DataType())) {
        bool ok = false;
        const double w = f.toStored(wanted).toDouble(&ok);
        return ok && stored.toDouble() == w;
    }
    const QString a = stored.toString();
    const QString b = wanted.toString();
    const auto cs = o.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // With both options set, "Mar" finds "maria".
    return o.partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
}
} // namespace

bool DataSet::Locate(const QString& keyFields, const std::vector<QVariant>& values, LocateOptions options) {
    CheckBrowseMode();
    // Takes names such as "A;B" with one value for each; blanks around a name are ignored.
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<Field*> fields;
    for (const auto& n : names)
        fields.push_back(FieldByName(n.trimmed()));
    if (fields.size() != values.size())
        throw EDatabaseError(
            QStringLiteral("Locate: %1 fields, %2 values").arg(fields.size()).arg(values.size()));
    // Searches from the first row and loads the next packet only when the loaded rows are used up,
    // so an early match leaves the rest unread. Without a match the position is not moved.
    for (size_t row = 0; row < m_records.size() || (m_more && (fetchUpTo(row + 1), row < m_records.size()));
         ++row) {
        const auto& v = m_records[row]->values;
        bool all = true;
        for (size_t k = 0; all && k < fields.size(); ++k)
            all = matches(*fields[k], v[size_t(fields[k]->Index())], values[k], options);
        if (all) {
            setCurrent(int(row), true);
            return true;
        }
    }
    return false;
}

Bookmark DataSet::GetBookmark() const {
    if (m_cur < 0 || m_cur >= int(m_records.size())) return {};
    // A bookmark refers weakly to the record itself, so it survives inserts and deletes around it
    // but not Close, even if the same row is loaded again.
    return m_records[size_t(m_cur)];
}

bool DataSet::BookmarkValid(const Bookmark& b) const {
    const auto p = b.lock();
    // Being alive is not enough: a row deleted under cached updates lives on in m_deleted without
    // being in the list.
    return p && std::find(m_records.begin(), m_records.end(), p) != m_records.end();
}

void DataSet::GotoBookmark(const Bookmark& b) {
    const auto p = b.lock();
    auto it = std::find(m_records.begin(), m_records.end(), p);
    if (!p || it == m_records.end()) throw EDatabaseError(QStringLiteral("Registro não encontrado."));
    setCurrent(int(it - m_records.begin()), true);
}

// ---- observers -----------------------------------------------------------------------------------------

void DataSet::EnableControls() {
    // Only the call that brings the count to zero notifies, once for everything held back
    // meanwhile. A call with the count already at zero does nothing.
    if (m_disableCount > 0 && --m_disableCount == 0) notifyDataSetChanged();
}

void DataSet::attachSource(DataSource* ds) {
    if (std::find(m_sources.begin(), m_sources.end(), ds) == m_sources.end()) m_sources.push_back(ds);
}

void DataSet::detachSource(DataSource* ds) {
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), ds), m_sources.end());
}

// The return leaves the calling function, so disabled controls also silence the source handlers
// that follow the macro. The lists are copied because a called link may attach or detach others.
#define ERP_FOR_LINKS(call)                                                                                  \
    if (m_disableCount > 0) return;                                                                          \
    for (auto* s : std::vector<DataSource*>(m_sources)) {                                                    \
        if (!s->Enabled) continue;                                                                           \
        for (auto* l : std::vector<DataLink*>(s->links()))                                                   \
            l->call;                                                                                         \
    }

void DataSet::notifyDataSetChanged() {
    ERP_FOR_LINKS(dataSetChanged())
    for (auto* s : m_sources)
        if (s->Enabled && s->OnDataChange) s->OnDataChange(*s, nullptr);
}
void DataSet::notifyScrolled() {
    ERP_FOR_LINKS(dataSetScrolled())
    for (auto* s : m_sources)
        if (s->Enabled && s->OnDataChange) s->OnDataChange(*s, nullptr);
}
// A null field means that the whole record may have changed, as after Post.
void DataSet::notifyRecordChanged(Field* f) {
    ERP_FOR_LINKS(recordChanged(f))
    for (auto* s : m_sources)
        if (s->Enabled && s->OnDataChange) s->OnDataChange(*s, f);
}
void DataSet::notifyState() {
    ERP_FOR_LINKS(stateChanged())
    for (auto* s : m_sources)
        if (s->Enabled && s->OnStateChange) s->OnStateChange(*s);
}
void DataSet::notifyActive() {
    ERP_FOR_LINKS(activeChanged())
}
#undef ERP_FOR_LINKS

// ---- data source -----------------------------------------------------------------------------------------

DataSource::DataSource(DataSet* ds) {
    SetDataSet(ds);
}

DataSource::~DataSource() {
    // Links hear of the lost dataset while they still have their source; clearing their pointers
    // afterwards keeps their destructors from calling a dead source.
    SetDataSet(nullptr);
    for (auto* l : m_links)
        l->m_source = nullptr;
}

void DataSource::SetDataSet(DataSet* ds) {
    if (m_dataSet == ds) return;
    if (m_dataSet) m_dataSet->detachSource(this);
    m_dataSet = ds;
    if (m_dataSet) m_dataSet->attachSource(this);
    // Links are told only once the old dataset has let go and the new one is attached, so they see
    // the final connection.
    for (auto* l : std::vector<DataLink*>(m_links))
        l->activeChanged();
}

void DataSource::addLink(DataLink* link) {
    // A link belongs to one source at a time, so it leaves the old one first.
    if (link->m_source) link->m_source->removeLink(link);
    link->m_source = this;
    m_links.push_back(link);
}

void DataSource::removeLink(DataLink* link) {
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
    link->m_source = nullptr;
}

} // namespace erp::db
