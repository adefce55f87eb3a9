/*
 * Runs queries over one session, either borrowed from the host or connected from the parameters,
 * and finds databases by alias through a process-wide map. m_session is the session in use; m_own
 * holds it as well when the connection belongs to this object, which decides what Detach and Close
 * may end. TransactionGuard wraps the transaction calls and rolls back at scope exit unless
 * commit() succeeded.
 */
#include "platform/db/Database.h"

#include <algorithm>
#include <map>

#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"

namespace erp::db {

namespace {
std::map<QString, Database*>& aliases() {
    static std::map<QString, Database*> m;
    return m;
}
} // namespace

Database::Database(const QString& alias) {
    SetDatabaseName(alias);
}

Database::~Database() {
    Close();
    // Erases the entry only while it points here: another database may have taken the alias since
    // and must stay findable.
    if (!m_alias.isEmpty() && aliases()[m_alias.toUpper()] == this) aliases().erase(m_alias.toUpper());
}

void Database::SetDatabaseName(const QString& alias) {
    if (!m_alias.isEmpty() && aliases()[m_alias.toUpper()] == this) aliases().erase(m_alias.toUpper());
    m_alias = alias;
    if (!alias.isEmpty()) aliases()[alias.toUpper()] = this;
}

Database* Database::FindByAlias(const QString& alias) {
    auto it = aliases().find(alias.toUpper());
    return it == aliases().end() ? nullptr : it->second;
}

QString Database::Param(const QString& name) const {
    // The '=' belongs to the prefix, so asking for "USER" does not match "USER NAME=x". The first
    // matching line wins.
    const QString prefix = name + QLatin1Char('=');
    for (const auto& line : m_params)
        if (line.startsWith(prefix, Qt::CaseInsensitive)) return line.mid(prefix.size());
    return {};
}

void Database::Attach(Session::Handle handle) {
    Session* s = Session::find(handle);
    if (!s || s != Session::defaultSession())
        throw EDatabaseError(QStringLiteral("Database handle owned by a different session"));
    m_own.reset();
    m_session = s;
}

void Database::Detach() {
    if (!m_own) m_session = nullptr;
}

Session::Handle Database::Handle() const {
    return m_session ? m_session->handle() : 0;
}

void Database::Open() {
    if (m_session) return;
    m_own = Session::connect(Param(QStringLiteral("SERVER NAME")), Param(QStringLiteral("USER NAME")),
                             Param(QStringLiteral("PASSWORD")));
    // Set before AfterConnect runs, so a handler that queries uses this session instead of
    // entering Open again.
    m_session = m_own.get();
    if (AfterConnect) AfterConnect(*this);
}

void Database::CloseDataSets() {
    // The copy keeps the loop valid if closing a dataset changes m_dataSets.
    auto copy = m_dataSets;
    for (auto* ds : copy)
        ds->Close();
}

void Database::Close() {
    // Datasets close first, while the session still exists. Only an own connection is rolled back;
    // a transaction on an attached session is left alone.
    CloseDataSets();
    if (m_own && m_own->inTransaction()) m_own->rollback();
    m_own.reset();
    m_session = nullptr;
}

Session& Database::session() {
    if (!m_session) Open();
    return *m_session;
}

int Database::Execute(const QString& sql, const Binds& binds, ResultSet* out) {
    return session().execute(sql, binds, out);
}

std::unique_ptr<Cursor> Database::OpenCursor(const QString& sql, const Binds& binds) {
    return session().openCursor(sql, binds);
}

std::vector<int> Database::ExecuteBatch(const QString& sql, const std::vector<Binds>& runs) {
    return session().executeBatch(sql, runs);
}

void Database::ExecuteReadOnly(const QString& sql, const Binds& binds, ResultSet* out,
                               const ReadOnlyLimits& limits) {
    session().executeReadOnly(sql, binds, out, limits);
}

void Database::StartTransaction() {
    session().startTransaction();
}
void Database::Commit() {
    session().commit();
}
void Database::Rollback() {
    // Does not connect on demand: without a session there is nothing to undo.
    if (m_session) m_session->rollback();
}

void Database::registerDataSet(DataSet* ds) {
    m_dataSets.push_back(ds);
}
void Database::unregisterDataSet(DataSet* ds) {
    m_dataSets.erase(std::remove(m_dataSets.begin(), m_dataSets.end(), ds), m_dataSets.end());
}

TransactionGuard::TransactionGuard(Database& db, TransactionMode mode) : m_db(db) {
    // Join starts nothing when a transaction is open, yet the destructor still rolls that one back
    // if commit() is not reached.
    if (mode == TransactionMode::Own || !m_db.InTransaction()) {
        m_db.StartTransaction();
        m_started = true;
    }
}

// What the guarded work ended itself (a block's COMMIT) is not ended again.
TransactionGuard::~TransactionGuard() {
    if (m_done || !m_db.InTransaction()) return;
    // An exception leaving a destructor would end the program, so a failed rollback is swallowed.
    try {
        m_db.Rollback();
    } catch (...) {
    }
}

void TransactionGuard::commit() {
    if (m_db.InTransaction()) m_db.Commit();
    // Skipped when Commit throws, so the destructor can still roll back.
    m_done = true;
}

} // namespace erp::db
