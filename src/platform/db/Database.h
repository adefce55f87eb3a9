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

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_session && m_session->inTransaction(); }

    std::function<void(Database&)> AfterConnect;
    bool LoginPrompt = false;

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
    Own,  // starts a transaction when none is open and ends only the one it started
    Join, // starts one unless one is open, else takes the open one over: commit and rollback end it too
};

// Guard that rolls back unless committed.
class TransactionGuard {
public:
    explicit TransactionGuard(Database& db, TransactionMode mode = TransactionMode::Own);
    ~TransactionGuard();
    void commit();

private:
    Database& m_db;
    bool m_started = false;
    bool m_done = false;
};

} // namespace erp::db
