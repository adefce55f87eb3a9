#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Session.h"

namespace erp::db {

class DataSet;

// The database component through which queries run: an alias, a parameter list of NAME=value lines, and
// either a session handed over by the host (attached by handle) or a connection of its own, opened from its
// parameters ("SERVER NAME", "USER NAME", "PASSWORD").
class Database {
public:
    explicit Database(const QString& alias = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString DatabaseName() const { return m_alias; }
    void SetDatabaseName(const QString& alias);
    static Database* FindByAlias(const QString& alias);

    QStringList& Params() { return m_params; }
    const QStringList& Params() const { return m_params; }
    QString Param(const QString& name) const; // value of "NAME=value", empty when missing

    // Attaching a handle refuses one that is not the default session's; it runs no after-connect step.
    void Attach(Session::Handle handle);
    void Detach(); // forgets the handle only
    Session::Handle Handle() const;

    // Opens a connection of its own from the parameters (when nothing is attached) and runs AfterConnect.
    void Open();
    void Close(); // closes its datasets; an own connection is closed, an attached one forgotten
    bool Connected() const { return m_session != nullptr; }
    void CloseDataSets();

    Session& session(); // connects on demand
    int Execute(const QString& sql, const Binds& binds = {}, ResultSet* out = nullptr);
    std::vector<int> ExecuteBatch(const QString& sql, const std::vector<Binds>& runs);
    std::unique_ptr<Cursor> OpenCursor(const QString& sql, const Binds& binds);
    void ExecuteReadOnly(const QString& sql, const Binds& binds, ResultSet* out,
                         const ReadOnlyLimits& limits);

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_session && m_session->inTransaction(); }

    std::function<void(Database&)> AfterConnect;

    void registerDataSet(DataSet* ds);
    void unregisterDataSet(DataSet* ds);

private:
    QString m_alias;
    QStringList m_params;
    Session* m_session = nullptr;
    std::unique_ptr<Session> m_own;
    std::vector<DataSet*> m_dataSets;
};

enum class TransactionMode {
    Own,  // starts the transaction; one already open is an error
    Join, // starts one when none is open, otherwise takes over the open one
};

// Guard that rolls back whatever is still open unless committed. In both modes commit() commits the
// transaction, whoever started it: the record editor's "start unless open, then commit" protocol.
class TransactionGuard {
public:
    TransactionGuard(Database& db, TransactionMode mode = TransactionMode::Own);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit();
    bool started() const { return m_started; } // false when it joined an open transaction

private:
    Database& m_db;
    bool m_started = false;
    bool m_done = false;
};

} // namespace erp::db
