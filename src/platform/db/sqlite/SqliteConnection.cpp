#include "platform/db/sqlite/SqliteConnection.h"

#include <QDate>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSet>
#include <mutex>
#include <sqlite3.h>

#include "platform/core/Format.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/db/dialect/OracleLexer.h"
#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/sqlite/OracleFunctions.h"
#include "platform/db/sqlite/SequenceStore.h"
#include "platform/db/sqlite/SqliteDialect.h"

namespace erp::db {

// ---- Deferred writes --------------------------------------------------------------------------------
// SQLite has one writer per file. A second connection of this process (the integration client's log)
// must write while the shared connection holds an open transaction, and its rows must survive that
// transaction's rollback: such writes wait in order and land as soon as the transaction ends.
namespace {
struct DeferredWrite {
    SqliteConnection* origin;
    QString sql;
    Binds binds;
};

struct FileCoordinator {
    std::mutex mutex;
    std::map<QString, std::vector<SqliteConnection*>> connections;
    std::map<QString, std::vector<DeferredWrite>> queues;
};

FileCoordinator& coordinator() {
    static FileCoordinator c;
    return c;
}

QString canonicalKey(const QString& path) {
    if (path == QLatin1String(":memory:") || path.isEmpty()) return {};
    const QFileInfo fi(path);
    return fi.exists() ? fi.canonicalFilePath() : fi.absoluteFilePath();
}

bool isPlainIdentifier(const char* s) {
    if (!s || !*s) return false;
    for (const char* p = s; *p; ++p) {
        const char c = *p;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '$' || c == '#'))
            return false;
    }
    return true;
}

double toDays(const QDateTime& dt) {
    return core::DateTimeToDays(dt);
}

// PBKDF2-HMAC-SHA256
QByteArray deriveKey(const QByteArray& password, const QByteArray& salt, int iterations) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray u;
    mac.addData(salt);
    mac.addData(QByteArray::fromHex("00000001"));
    u = mac.result();
    QByteArray out = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < out.size(); ++j)
            out[j] = char(out[j] ^ u[j]);
    }
    return out;
}
constexpr int kHashIterations = 20000;

const char* kSystemObjects =
    "CREATE TABLE IF NOT EXISTS DUAL(DUMMY VARCHAR2(1));"
    "INSERT INTO DUAL(DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL);"
    "CREATE TABLE IF NOT EXISTS SYS_ACCOUNTS(USERNAME VARCHAR2(30) PRIMARY KEY, USER_ID INTEGER NOT NULL "
    "UNIQUE,"
    " SALT BLOB NOT NULL, PASSWORD_HASH BLOB NOT NULL, ITERATIONS INTEGER NOT NULL, ID_FUNCIONARIO NUMBER,"
    " CREATED DATE);"
    "CREATE VIEW IF NOT EXISTS ALL_USERS AS SELECT USERNAME, USER_ID, CREATED FROM SYS_ACCOUNTS;";
} // namespace

struct SqliteConnection::Prepared {
    sqlite3_stmt* stmt = nullptr;
    TranslatedSql translated;
    std::vector<QString> paramNames;
    QSet<QString> quotedNames; // "Nome": a quoted alias keeps its case, as on the server
    ~Prepared() { sqlite3_finalize(stmt); }
};

SqliteConnection::SqliteConnection(const QString& path) : m_path(path) {}

SqliteConnection::~SqliteConnection() {
    {
        auto& c = coordinator();
        std::lock_guard lock(c.mutex);
        auto& list = c.connections[m_key];
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        for (auto& [_, q] : c.queues)
            for (auto& w : q)
                if (w.origin == this) w.origin = nullptr;
    }
    m_cache.clear();
    sqlite3_close_v2(m_db);
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path) {
    std::unique_ptr<SqliteConnection> c(new SqliteConnection(path));
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &c->m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throw EDatabaseError(
            QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1)")
                .arg(path));
    sqlite3_busy_timeout(c->m_db, 5000);
    // A double-quoted name that matches no column must be an error, not a text literal.
    sqlite3_db_config(c->m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(c->m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    const bool memory = path == QLatin1String(":memory:");
    c->plainExec(memory ? "PRAGMA case_sensitive_like=ON; PRAGMA foreign_keys=ON;"
                        : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA case_sensitive_like=ON;"
                          " PRAGMA foreign_keys=ON;");
    c->plainExec(kSystemObjects);
    c->m_key = canonicalKey(path); // once the file exists, so that links resolve
    c->m_sequences = std::make_unique<SequenceStore>(memory ? path : path + QStringLiteral(".seq"));

    auto hooks = std::make_shared<OracleFunctionHooks>();
    SqliteConnection* self = c.get();
    hooks->now = [self] {
        return toDays(self->m_session ? self->m_session->now() : QDateTime::currentDateTime());
    };
    hooks->user = [self] { return self->m_session ? self->m_session->user().toStdString() : std::string(); };
    hooks->uid = [self] { return self->m_session ? self->m_session->account().userId : 0; };
    hooks->nextval = [self](const std::string& s) { return self->nextval(QString::fromStdString(s)); };
    hooks->currval = [self](const std::string& s) { return self->currval(QString::fromStdString(s)); };
    c->m_hooks = hooks;
    registerOracleFunctions(c->m_db, hooks);
    c->registerStoredFunctions();

    auto& co = coordinator();
    std::lock_guard lock(co.mutex);
    co.connections[c->m_key].push_back(c.get());
    return c;
}

void SqliteConnection::plainExec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw EDatabaseError(msg);
    }
}

void SqliteConnection::executeNative(const QString& sqliteSql) {
    plainExec(sqliteSql.toUtf8().constData());
}

namespace {
void bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
        sqlite3_bind_int64(st, i, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, i, v.toDouble());
        break;
    case QMetaType::QDateTime:
        sqlite3_bind_double(st, i, toDays(v.toDateTime()));
        break;
    case QMetaType::QDate:
        sqlite3_bind_double(st, i, toDays(v.toDate().startOfDay()));
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        if (b.isEmpty())
            sqlite3_bind_null(st, i);
        else
            sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray s = v.toString().toUtf8();
        // Empty text is NULL, as on the ERP's server.
        if (s.isEmpty())
            sqlite3_bind_null(st, i);
        else
            sqlite3_bind_text(st, i, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    }
    }
}

inline QVariant columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        if (n == 0) return QVariant();
        return QVariant(QString::fromUtf8(p, n));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(st, i)));
    }
    default:
        return QVariant();
    }
}
} // namespace

std::shared_ptr<SqliteConnection::Prepared> SqliteConnection::prepare(const QString& sql) {
    auto it = m_cache.find(sql);
    // A statement still stepping (a stored function re-entering with the same text) is not reused.
    if (it != m_cache.end() && !((*it)->stmt && sqlite3_stmt_busy((*it)->stmt))) {
        if ((*it)->stmt) sqlite3_clear_bindings((*it)->stmt);
        return *it;
    }
    if (m_registeredFunctions != int(StoredPackages::instance().functionNames().size()))
        registerStoredFunctions();
    auto p = std::make_shared<Prepared>();
    static const DialectCatalog catalog = defaultCatalog([](const std::string& name) {
        return StoredPackages::instance().isFunction(QString::fromStdString(name));
    });
    try {
        p->translated = translateOracle(sql.toStdString(), catalog, sqliteDialect());
    } catch (const DialectError& e) {
        throw EDatabaseError(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        throw EDatabaseError(
            QStringLiteral("ORA-00900: invalid SQL statement: %1").arg(QString::fromUtf8(e.what())));
    }
    if (p->translated.kind == TranslatedSql::Kind::Block)
        throw EDatabaseError(QStringLiteral("Anonymous blocks run through the session"));
    for (const auto& n : p->translated.params)
        p->paramNames.push_back(QString::fromStdString(n));
    if (sql.contains(QLatin1Char('"')))
        for (const auto& t : lexOracle(sql.toStdString()))
            if (t.kind == TokenKind::QuotedIdent && t.text.size() >= 2)
                p->quotedNames.insert(QString::fromStdString(t.text.substr(1, t.text.size() - 2)));
    if (p->translated.kind == TranslatedSql::Kind::Statement) {
        // The length goes with the text: nothing after a stray NUL may be cut off unseen.
        const auto& text = p->translated.sql;
        const int rc = sqlite3_prepare_v2(m_db, text.c_str(), int(text.size()), &p->stmt, nullptr);
        if (rc != SQLITE_OK) throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    if (m_cache.size() > 500) m_cache.clear();
    if (it == m_cache.end()) m_cache.insert(sql, p);
    return p;
}

bool SqliteConnection::mustDefer(const Prepared& p) const {
    if (inTransaction() || sqlite3_stmt_readonly(p.stmt)) return false;
    const QString key = m_key;
    if (key.isEmpty()) return false;
    auto& c = coordinator();
    std::lock_guard lock(c.mutex);
    for (auto* other : c.connections[key])
        if (other != this && other->inTransaction()) return true;
    return false;
}

int SqliteConnection::execute(const QString& sql, const Binds& binds, ResultSet* out) {
    const auto prepared = prepare(sql);
    Prepared& p = *prepared;
    if (p.translated.kind == TranslatedSql::Kind::NoOp) return 0;
    if (mustDefer(p)) {
        auto& c = coordinator();
        std::lock_guard lock(c.mutex);
        c.queues[m_key].push_back({this, sql, binds});
        return 1;
    }
    sqlite3_stmt* st = p.stmt;
    const auto& names = p.paramNames;
    for (size_t i = 0; i < names.size(); ++i) {
        const QVariant* v = binds.find(names[i]);
        bindValue(st, int(i + 1), v ? *v : QVariant());
    }
    const int ncol = sqlite3_column_count(st);
    if (out) {
        out->columns.clear();
        out->rows.clear();
        out->columns.reserve(ncol);
        for (int i = 0; i < ncol; ++i) {
            const char* name = sqlite3_column_name(st, i);
            const char* decl = sqlite3_column_decltype(st, i);
            ColumnInfo info;
            info.name = QString::fromUtf8(name);
            if (isPlainIdentifier(name) && !p.quotedNames.contains(info.name))
                info.name = info.name.toUpper();
            info.declaredType = decl ? QString::fromUtf8(decl) : QString();
            out->columns.push_back(std::move(info));
        }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!out) continue;
        std::vector<QVariant> row;
        row.reserve(ncol);
        for (int i = 0; i < ncol; ++i)
            row.push_back(columnValue(st, i));
        out->rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(st);
        throw EDatabaseError(msg);
    }
    const int changes = sqlite3_stmt_readonly(st) ? 0 : sqlite3_changes(m_db);
    sqlite3_reset(st);
    return changes;
}

void SqliteConnection::begin() {
    plainExec("BEGIN");
}

void SqliteConnection::commit() {
    try {
        plainExec("COMMIT");
    } catch (...) {
        if (!sqlite3_get_autocommit(m_db)) plainExec("ROLLBACK");
        afterTransactionEnd();
        throw;
    }
    afterTransactionEnd();
}

void SqliteConnection::rollback() {
    if (!sqlite3_get_autocommit(m_db)) plainExec("ROLLBACK");
    afterTransactionEnd();
}

bool SqliteConnection::inTransaction() const {
    return m_db && !sqlite3_get_autocommit(m_db);
}

void SqliteConnection::savepoint(const QString& name) {
    executeNative(QStringLiteral("SAVEPOINT ") + name);
}
void SqliteConnection::rollbackToSavepoint(const QString& name) {
    executeNative(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}
void SqliteConnection::releaseSavepoint(const QString& name) {
    executeNative(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void SqliteConnection::afterTransactionEnd() {
    flushDeferredWrites();
}

void SqliteConnection::flushDeferredWrites() {
    const QString key = m_key;
    if (key.isEmpty()) return;
    std::vector<DeferredWrite> pending;
    {
        auto& c = coordinator();
        std::lock_guard lock(c.mutex);
        for (auto* other : c.connections[key])
            if (other->inTransaction()) return; // still blocked by someone
        pending.swap(c.queues[key]);
    }
    for (auto& w : pending) {
        SqliteConnection* target = w.origin ? w.origin : this;
        try {
            target->execute(w.sql, w.binds, nullptr);
        } catch (const std::exception& e) {
            // The writer was told its row is on its way; a row that can no longer land must not fail the
            // unrelated transaction that just ended, but it is not lost silently either (values are not
            // printed: they may carry credentials).
            qWarning("Deferred write to %s failed: %s", qPrintable(m_key), e.what());
        }
    }
}

qint64 SqliteConnection::nextval(const QString& sequence) {
    const qint64 v = m_sequences->next(sequence);
    m_currval[sequence.toUpper()] = v;
    return v;
}

qint64 SqliteConnection::currval(const QString& sequence) {
    auto it = m_currval.find(sequence.toUpper());
    if (it == m_currval.end())
        throw EDatabaseError(
            QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session")
                .arg(sequence.toUpper()));
    return *it;
}

void SqliteConnection::createSequence(const QString& sequence, qint64 start) {
    m_sequences->create(sequence, start);
}

std::optional<Account> SqliteConnection::authenticate(const QString& login, const QString& password) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        m_db,
        "SELECT USERNAME, USER_ID, SALT, PASSWORD_HASH, ITERATIONS, ID_FUNCIONARIO FROM SYS_ACCOUNTS"
        " WHERE USERNAME = ?1",
        -1, &st, nullptr);
    const QByteArray key = login.trimmed().toUpper().toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
    std::optional<Account> result;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray salt(static_cast<const char*>(sqlite3_column_blob(st, 2)),
                              sqlite3_column_bytes(st, 2));
        const QByteArray hash(static_cast<const char*>(sqlite3_column_blob(st, 3)),
                              sqlite3_column_bytes(st, 3));
        const int iterations = sqlite3_column_int(st, 4);
        const QByteArray typed = deriveKey(password.toUtf8(), salt, iterations);
        if (!hash.isEmpty() && typed.size() == hash.size()) {
            unsigned diff = 0;
            for (int i = 0; i < hash.size(); ++i)
                diff |= unsigned(uchar(hash[i]) ^ uchar(typed[i]));
            if (diff == 0) {
                Account a;
                a.login = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                a.userId = sqlite3_column_int64(st, 1);
                a.employeeId = columnValue(st, 5);
                result = a;
            }
        }
    }
    sqlite3_finalize(st);
    return result;
}

void SqliteConnection::createAccount(const QString& login, const QString& password, qint64 userId,
                                     const QVariant& employeeId) {
    QByteArray salt(16, Qt::Uninitialized);
    for (auto& ch : salt)
        ch = char(QRandomGenerator::system()->generate() & 0xFF);
    const QByteArray hash = deriveKey(password.toUtf8(), salt, kHashIterations);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        m_db,
        "INSERT OR REPLACE INTO SYS_ACCOUNTS(USERNAME, USER_ID, SALT, PASSWORD_HASH, ITERATIONS,"
        " ID_FUNCIONARIO, CREATED) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        -1, &st, nullptr);
    const QByteArray key = login.trimmed().toUpper().toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, userId);
    sqlite3_bind_blob(st, 3, salt.constData(), salt.size(), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 4, hash.constData(), hash.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 5, kHashIterations);
    bindValue(st, 6, employeeId);
    sqlite3_bind_double(st, 7, toDays(QDateTime::currentDateTime()));
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

// Stored functions are called from SQL under their mangled names and dispatched by argument count.
void SqliteConnection::registerStoredFunctions() {
    const auto names = StoredPackages::instance().functionNames();
    for (const auto& name : names) {
        const std::string mangled = mangleName(name.toStdString());
        auto* ctxName = new QString(name);
        sqlite3_create_function_v2(
            m_db, mangled.c_str(), -1, SQLITE_UTF8, new std::pair<SqliteConnection*, QString*>(this, ctxName),
            [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
                auto* data = static_cast<std::pair<SqliteConnection*, QString*>*>(sqlite3_user_data(ctx));
                SqliteConnection* self = data->first;
                const auto* routine =
                    StoredPackages::instance().find(StoredPackages::Kind::Function, *data->second, argc);
                if (!routine || !self->m_session) {
                    sqlite3_result_error(ctx, "ORA-00904: invalid identifier", -1);
                    return;
                }
                StoredArgs args;
                args.reserve(argc);
                for (int i = 0; i < argc; ++i) {
                    switch (sqlite3_value_type(argv[i])) {
                    case SQLITE_INTEGER:
                        args.emplace_back(qlonglong(sqlite3_value_int64(argv[i])));
                        break;
                    case SQLITE_FLOAT:
                        args.emplace_back(sqlite3_value_double(argv[i]));
                        break;
                    case SQLITE_TEXT:
                        args.emplace_back(
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])),
                                              sqlite3_value_bytes(argv[i])));
                        break;
                    case SQLITE_BLOB:
                        args.emplace_back(QByteArray(static_cast<const char*>(sqlite3_value_blob(argv[i])),
                                                     sqlite3_value_bytes(argv[i])));
                        break;
                    default:
                        args.emplace_back();
                        break;
                    }
                }
                try {
                    const QVariant r = (*routine)(*self->m_session, args);
                    if (!r.isValid() || r.isNull())
                        sqlite3_result_null(ctx);
                    else if (r.typeId() == QMetaType::Double)
                        sqlite3_result_double(ctx, r.toDouble());
                    else if (r.typeId() == QMetaType::Int || r.typeId() == QMetaType::LongLong ||
                             r.typeId() == QMetaType::Bool)
                        sqlite3_result_int64(ctx, r.toLongLong());
                    else if (r.typeId() == QMetaType::QByteArray) {
                        const QByteArray b = r.toByteArray();
                        sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                    } else if (r.typeId() == QMetaType::QDateTime)
                        sqlite3_result_double(ctx, toDays(r.toDateTime()));
                    else {
                        const QByteArray s = r.toString().toUtf8();
                        if (s.isEmpty())
                            sqlite3_result_null(ctx);
                        else
                            sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
                    }
                } catch (const std::exception& e) {
                    sqlite3_result_error(ctx, e.what(), -1);
                }
            },
            nullptr, nullptr,
            [](void* p) {
                auto* data = static_cast<std::pair<SqliteConnection*, QString*>*>(p);
                delete data->second;
                delete data;
            });
    }
    m_registeredFunctions = int(names.size());
}

} // namespace erp::db
