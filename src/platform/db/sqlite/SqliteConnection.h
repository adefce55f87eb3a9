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
// back.
class SqliteConnection : public Connection {
public:
    ~SqliteConnection() override;

    // ":memory:" gives a private in-memory database (sequences in memory too).
    static std::unique_ptr<SqliteConnection> open(const QString& path);

    void setSession(Session* session) override { m_session = session; }
    sqlite3* raw() const { return m_db; }

    int execute(const QString& sql, const Binds& binds, ResultSet* out) override;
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

    // Runs plain SQLite text (DDL of the stand-in), no translation.
    void executeNative(const QString& sqliteSql);
    // Registers the stored functions known now (called at open; again after new registrations).
    void registerStoredFunctions();
    // Writes of another connection to the same file queued while this one held its transaction.
    void flushDeferredWrites();

private:
    struct Prepared;
    explicit SqliteConnection(const QString& path);
    std::shared_ptr<Prepared> prepare(const QString& sql);
    void plainExec(const char* sql);
    void afterTransactionEnd();
    bool mustDefer(const Prepared& p) const;

    QString m_path;
    QString m_key; // canonical file path shared by the connections to one file
    sqlite3* m_db = nullptr;
    Session* m_session = nullptr;
    std::unique_ptr<SequenceStore> m_sequences;
    std::shared_ptr<OracleFunctionHooks> m_hooks;
    QHash<QString, std::shared_ptr<Prepared>> m_cache;
    QHash<QString, qint64> m_currval;
    int m_registeredFunctions = -1;
};

} // namespace erp::db
