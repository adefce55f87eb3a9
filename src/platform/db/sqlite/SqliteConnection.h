#pragma once
#include <QHash>
#include <QString>
#include <memory>

#include "platform/db/Connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace erp::db {

class Session;
class SequenceStore;
struct OracleFunctionHooks;

// The SQLite driver. The ERP's schemas live in one database file (schema-qualified names are mangled by
// the dialect translation); sequences live beside it, in "<file>.seq", so that no rollback takes a value
// back; tables whose rows must survive any transaction's rollback (the call log) live in "<file>.log",
// written on a connection of their own and attached read-only for queries.
class SqliteConnection : public Connection {
public:
    enum class OpenMode {
        Existing, // the database must exist: nothing is created, a read-only file is opened for reading
        Create,   // a new database: refused when the file exists
    };

    ~SqliteConnection() override;

    // ":memory:" gives a private in-memory database (sequences in memory too).
    static std::unique_ptr<SqliteConnection> open(const QString& path, OpenMode mode = OpenMode::Existing);

    // How long a write waits for another writer before it is refused: TORQA_DB_LOCK_TIMEOUT_MS.
    static int lockTimeoutMs();

    void setSession(Session* session) override { m_session = session; }
    sqlite3* raw() const { return m_db; }
    bool readOnly() const { return m_readOnlyFile; }

    int execute(const QString& sql, const Binds& binds, ResultSet* out) override;
    void executeReadOnly(const QString& sql, const Binds& binds, ResultSet* out,
                         const ReadOnlyLimits& limits) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;

    qint64 nextval(const QString& sequence) override;
    qint64 currval(const QString& sequence) override;
    void createSequence(const QString& sequence, qint64 start) override;

    std::optional<Account> authenticate(const QString& login, const QString& password) override;
    void createAccount(const QString& login, const QString& password, qint64 userId,
                       const QVariant& employeeId) override;

    QString serverName() const override { return m_path; }
    bool ownsFile(const QString& path) const override;
    void eraseDeletedTraces() override;
    std::unique_ptr<Cursor> openCursor(const QString& sql, const Binds& binds) override;

    // Runs plain SQLite text (DDL of the stand-in), no translation.
    void executeNative(const QString& sqliteSql);
    // The same, in the file of the tables that survive every rollback.
    void executeNativeAutonomous(const QString& sqliteSql);
    // Registers the stored functions known now (called at open; again after new registrations).
    void registerStoredFunctions();

private:
    struct Prepared;
    class RowCursor;
    enum class Access { Session, Trusted, ReadOnly };
    class AccessScope;
    explicit SqliteConnection(const QString& path);
    std::shared_ptr<Prepared> prepare(const QString& sql);
    std::shared_ptr<Prepared> compile(const QString& sql);
    int run(Prepared& p, const Binds& binds, ResultSet* out);
    void bindParams(Prepared& p, const Binds& binds);
    std::vector<ColumnInfo> describe(const Prepared& p) const;
    // Reads the rest of an open cursor's rows before the connection runs anything else.
    void settleCursor();
    void releaseCursor();
    void plainExec(const char* sql);
    void checkNoOtherWriter() const;
    [[noreturn]] void fail(sqlite3* db, int rc) const;
    static int authorize(void* self, int action, const char* a, const char* b, const char* dbName,
                         const char* view);

    QString m_path;
    QString m_key; // canonical file path shared by the connections to one file
    sqlite3* m_db = nullptr;
    sqlite3* m_log = nullptr; // the autonomous tables' own connection
    sqlite3_stmt* m_takeWriteLock = nullptr;
    bool m_readOnlyFile = false;
    int m_lockTimeoutMs = 10000;
    Access m_access = Access::Session;
    bool m_accountsDenied = false;
    bool m_writesAutonomous = false; // set by the authorizer while compiling
    Session* m_session = nullptr;
    std::unique_ptr<SequenceStore> m_sequences;
    std::shared_ptr<OracleFunctionHooks> m_hooks;
    QHash<QString, std::shared_ptr<Prepared>> m_cache;
    QHash<QString, qint64> m_currval;
    int m_registeredFunctions = -1;
    RowCursor* m_cursor = nullptr; // the query whose rows are still being read, if any
};

} // namespace erp::db
