/*
 * Runs SQL text with named parameters and hands the rows to the dataset as typed columns. A change
 * of the text closes the query and rebuilds its parameters; opening binds them, fetches the first
 * rows, infers the column types and keeps the column origins until the fields exist to receive
 * them. A detail query fills its unset parameters from the master's current record, so MasterLink
 * closes and reopens it whenever the master moves or changes.
 */
#include "platform/db/Query.h"

#include <QFile>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/dialect/OracleTranslator.h"

namespace erp::db {

// ---- params --------------------------------------------------------------------------------------------

void Param::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(fileName, file.errorString()));
    SetAsBlob(file.readAll());
    // readAll cannot report a failure itself, so a read that breaks off midway shows only in the
    // file's error state.
    if (file.error() != QFileDevice::NoError)
        throw EDatabaseError(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(fileName, file.errorString()));
}

Param* Params::FindParam(const QString& name) const {
    for (const auto& p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

Param& Params::ParamByName(const QString& name) const {
    if (Param* p = FindParam(name)) return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// With parameters A and B and new names B and C, B keeps its value and type, C starts null and A
// is destroyed. References to a kept Param stay valid, since only the pointer owning it moves. The
// names must be distinct: a second B would find the old one already taken and start null.
void Params::Rebuild(const std::vector<QString>& names) {
    std::vector<std::unique_ptr<Param>> next;
    for (const auto& n : names) {
        std::unique_ptr<Param> p;
        // Moving a Param out leaves a null pointer in the old list, hence the test of old before
        // its name is read.
        for (auto& old : m_items)
            if (old && old->Name().compare(n, Qt::CaseInsensitive) == 0) p = std::move(old);
        if (!p) p = std::make_unique<Param>(n);
        next.push_back(std::move(p));
    }
    m_items = std::move(next);
}

void Params::AddTo(Binds& binds) const {
    for (const auto& p : m_items)
        binds.set(p->Name(), p->Value());
}

// ---- query ----------------------------------------------------------------------------------------------

class Query::MasterLink : public DataLink {
public:
    explicit MasterLink(Query& q) : m_q(q) {}
    // Opening again is what makes currentBinds read the master's new values. A detail that is
    // closed stays closed.
    void reopen() {
        if (!m_q.Active()) return;
        m_q.Close();
        m_q.Open();
    }
    void dataSetScrolled() override { reopen(); }
    void dataSetChanged() override { reopen(); }
    // Without an active master the detail's rows belong to no record, so it closes.
    void activeChanged() override {
        if (source() && source()->dataSet() && source()->dataSet()->Active())
            reopen();
        else if (m_q.Active())
            m_q.Close();
    }

private:
    Query& m_q;
};

Query::Query(Database* database) : m_database(database) {
    m_sql.OnChange = [this] { sqlChanged(); };
    if (m_database) m_database->registerDataSet(this);
}

Query::~Query() {
    // The master was given a plain pointer to the link, so the link must be removed there before
    // this object frees it.
    if (m_masterLink && m_master) m_master->removeLink(m_masterLink.get());
    if (Database* db = database()) db->unregisterDataSet(this);
}

void Query::SetDatabase(Database* database) {
    if (m_database) m_database->unregisterDataSet(this);
    m_database = database;
    if (m_database) m_database->registerDataSet(this);
}

// A database given directly wins over the alias. The alias is looked up at each call, so a changed
// DatabaseName takes effect at the next use.
Database* Query::database() const {
    if (m_database) return m_database;
    if (!DatabaseName.isEmpty())
        if (Database* db = Database::FindByAlias(DatabaseName)) return db;
    return nullptr;
}

void Query::sqlChanged() {
    // The open rows belong to the old text, so they go before the parameters are rebuilt.
    Close();
    std::vector<QString> names;
    for (const auto& n : parameterNames(m_sql.Text().toStdString()))
        names.push_back(QString::fromStdString(n));
    m_params.Rebuild(names);
}

void Query::SetDataSource(DataSource* master) {
    // One link object serves successive masters, so it must leave the old one before joining the
    // new. A null master just detaches it.
    if (m_masterLink && m_master) m_master->removeLink(m_masterLink.get());
    m_master = master;
    if (master) {
        if (!m_masterLink) m_masterLink = std::make_unique<MasterLink>(*this);
        master->addLink(m_masterLink.get());
    }
}

Binds Query::currentBinds() const {
    Binds binds;
    DataSet* master = m_master ? m_master->dataSet() : nullptr;
    for (int i = 0; i < m_params.Count(); ++i) {
        const Param& p = m_params[i];
        QVariant v = p.Value();
        // The master supplies a value only if the parameter is null and was never given a type.
        // SetAsString("") leaves it null but typed String, so it is bound as NULL even when the
        // master has a field of that name.
        if (p.IsNull() && p.DataType == FieldType::Unknown && master && master->Active())
            if (Field* f = master->FindField(p.Name())) v = f->RawValue();
        binds.set(p.Name(), v);
    }
    return binds;
}

namespace {
Database& requireDatabase(const Query& q) {
    Database* db = q.database();
    if (!db) throw EDatabaseError(QStringLiteral("Unknown database: %1").arg(q.DatabaseName));
    return *db;
}

FieldType inferType(const ResultSet& rs, size_t col) {
    const FieldType declared = fieldTypeFromDeclared(rs.columns[col].declaredType);
    if (declared != FieldType::Unknown) return declared;
    // The first non-null value decides: NULL followed by 7 gives Float. A column without values
    // becomes String.
    for (const auto& row : rs.rows) {
        const QVariant& v = row[col];
        if (!v.isValid() || v.isNull()) continue;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            return FieldType::Float; // computed numbers arrive as floats, as on the server
        case QMetaType::QByteArray:
            return FieldType::Blob;
        default:
            return FieldType::String;
        }
    }
    return FieldType::String;
}

// Whether a computed column has no value yet to be typed by.
bool untyped(const ResultSet& rs) {
    for (size_t col = 0; col < rs.columns.size(); ++col) {
        if (fieldTypeFromDeclared(rs.columns[col].declaredType) != FieldType::Unknown) continue;
        bool typed = false;
        for (const auto& row : rs.rows)
            if (row[col].isValid() && !row[col].isNull()) {
                typed = true;
                break;
            }
        if (!typed) return true;
    }
    return false;
}
} // namespace

DataSet::Loaded Query::InternalOpen() {
    constexpr size_t kFirstRows = 200;   // a screenful and more
    constexpr size_t kTypingRows = 5000; // read on while a computed column has no value to type it by
    Database& db = requireDatabase(*this);
    ResultSet rs;
    Loaded loaded;
    if (ReadOnly) {
        db.ExecuteReadOnly(m_sql.Text(), currentBinds(), &rs, Limits);
    } else {
        // The cursor is shared because std::function needs a copyable target; the copy in
        // loaded.more keeps it alive for later fetches.
        std::shared_ptr<Cursor> cursor = db.OpenCursor(m_sql.Text(), currentBinds());
        rs.columns = cursor->columns();
        bool more = cursor->fetch(kFirstRows, rs.rows);
        // If a computed column is NULL in the first 200 rows, up to 5000 more are read at a time,
        // until each such column has a value or the rows run out.
        while (more && untyped(rs))
            more = cursor->fetch(kTypingRows, rs.rows);
        if (more)
            loaded.more = [cursor](size_t count, std::vector<std::vector<QVariant>>& rows) {
                return cursor->fetch(count, rows);
            };
    }
    loaded.columns.reserve(rs.columns.size());
    for (size_t i = 0; i < rs.columns.size(); ++i)
        loaded.columns.emplace_back(rs.columns[i].name, inferType(rs, i));
    // inferType reads these rows, so they may be moved only after the columns are typed.
    loaded.rows = std::move(rs.rows);
    m_origins.clear();
    for (const auto& c : rs.columns)
        m_origins.push_back(c.origin);
    return loaded;
}

void Query::afterFieldsBuilt() {
    // Origins are matched by position, so the fields built from the columns must come first and in
    // the same order. Fields beyond them keep their own Origin.
    for (size_t i = 0; i < m_origins.size() && int(i) < FieldCount(); ++i)
        Fields(int(i))->Origin = m_origins[i];
}

void Query::ExecSQL() {
    Database& db = requireDatabase(*this);
    if (ReadOnly) {
        db.ExecuteReadOnly(m_sql.Text(), currentBinds(), nullptr, Limits);
        m_rowsAffected = 0;
        return;
    }
    m_rowsAffected = db.Execute(m_sql.Text(), currentBinds(), nullptr);
}

void Query::ApplyRecordNow(UpdateKind kind, Record& record) {
    // Without an UpdateObject nothing is written here.
    if (UpdateObject) UpdateObject->Apply(kind, *this, record);
}

} // namespace erp::db
