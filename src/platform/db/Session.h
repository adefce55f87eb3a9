#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/db/Connection.h"

namespace erp::db {

// An open server session: one connection, its login, its transaction and the state that the server keeps
// per session (package variables such as the current company). Registered in the process-wide session
// registry under an opaque word-sized handle.
class Session {
public:
    using Handle = std::uintptr_t;

    Session(std::unique_ptr<Connection> connection, Account account);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens a connection to `server` through the named driver (the default one when empty) for a database
    // account; a wrong login or password is refused with the server's "ORA-01017" error.
    static std::unique_ptr<Session> connect(const QString& server, const QString& login,
                                            const QString& password, const QString& driver = {});

    Handle handle() const { return m_handle; }
    Connection& connection() { return *m_connection; }
    const Account& account() const { return m_account; }
    QString user() const { return m_account.login; }
    QString serverName() const { return m_connection->serverName(); }

    // Runs one statement of the ERP's dialect: SQL, an anonymous block, or a statement the stand-in
    // accepts without effect ("SET ROLE ..."). Returns rows affected.
    int execute(const QString& sql, const Binds& binds = {}, ResultSet* out = nullptr);
    // Runs one statement (or block) once per set of values, in order; the rows each run affected.
    std::vector<int> executeBatch(const QString& sql, const std::vector<Binds>& runs);
    // Runs a query whose rows are read as asked for (a block runs whole and gives no rows).
    std::unique_ptr<Cursor> openCursor(const QString& sql, const Binds& binds);
    // Runs one query that may only read, enforced by the engine, within the limits given.
    void executeReadOnly(const QString& sql, const Binds& binds, ResultSet* out,
                         const ReadOnlyLimits& limits);
    // Leaves no readable trace of rows deleted so far (after deleting secrets).
    void eraseDeletedTraces() { m_connection->eraseDeletedTraces(); }
    // Evaluates SQL expressions (in the ERP's dialect) against the session, as "SELECT e1, e2 FROM DUAL".
    std::vector<QVariant> evaluate(const std::vector<QString>& expressions, const Binds& binds);

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_connection->inTransaction(); }
    // Whether the open transaction has run nothing yet through this session (so that undoing a failed
    // statement may roll the whole transaction back and start it again).
    bool transactionUntouched() const { return m_untouched && inTransaction(); }

    // Package variables of the server session ("TORQA.PKG_TORQA.EMPRESA").
    QVariant packageVar(const QString& name) const { return m_packageVars.value(name.toUpper()); }
    void setPackageVar(const QString& name, const QVariant& value) { m_packageVars[name.toUpper()] = value; }

    // The server clock. Tests replace it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    bool hasClock() const { return bool(m_clock); }

    // Registry
    static Session* find(Handle handle);
    static Session* defaultSession();
    static void setDefaultSession(Session* session);
    // Whether `path` is a file of an open database (its data, logs or sequences): no export may write it.
    static bool isDatabaseFile(const QString& path);
    // The refusal to write or open such a file, empty for any other.
    static QString databaseFileRefusal(const QString& path);

private:
    void runBlock(const QString& sql, const Binds& binds);

    std::unique_ptr<Connection> m_connection;
    Account m_account;
    Handle m_handle = 0;
    QHash<QString, QVariant> m_packageVars;
    std::function<QDateTime()> m_clock;
    bool m_untouched = false;
};

} // namespace erp::db
