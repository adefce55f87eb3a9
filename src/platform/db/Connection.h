#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace erp::db {

class Session;

// Values bound to a statement, looked up by parameter name (upper case; numbered names are "1", "2"...).
class Binds {
public:
    void set(const QString& name, const QVariant& value);
    const QVariant* find(const QString& name) const;
    bool empty() const { return m_items.empty(); }
    const std::vector<std::pair<QString, QVariant>>& items() const { return m_items; }

private:
    std::vector<std::pair<QString, QVariant>> m_items;
};

struct ColumnInfo {
    QString name;         // as the statement names it (unquoted plain names upper-cased, as the server does)
    QString declaredType; // declared type of a real column, empty for computed ones
    QString origin;       // the table column it was read from, empty for computed ones
};

struct ResultSet {
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<QVariant>> rows;
};

// The rows of a query, read as they are asked for. The statement stays open on its connection until its
// last row is read; before the connection runs anything else, it reads the rest into the cursor, so that
// every statement sees the database as it would with the rows read at once.
class Cursor {
public:
    virtual ~Cursor() = default;
    const std::vector<ColumnInfo>& columns() const { return m_columns; }
    // Appends up to `count` rows; false when no row is left after them.
    virtual bool fetch(size_t count, std::vector<std::vector<QVariant>>& rows) = 0;

protected:
    std::vector<ColumnInfo> m_columns;
};

// A cursor over rows already read.
class ReadCursor : public Cursor {
public:
    explicit ReadCursor(ResultSet&& rs);
    bool fetch(size_t count, std::vector<std::vector<QVariant>>& rows) override;

private:
    std::vector<std::vector<QVariant>> m_rows;
    size_t m_next = 0;
};

// How a statement that may only read is run: the engine refuses any write, one statement only, stopped
// past the time limit (0: none) or when `cancelled` answers true (polled while it runs).
struct ReadOnlyLimits {
    int timeLimitMs = 0;
    std::function<bool()> cancelled;
};

struct Account {
    QString login; // upper case
    qint64 userId = 0;
    QVariant employeeId;
};

// What a database driver provides. Everything above it (sessions, blocks, datasets) is driver-neutral.
class Connection {
public:
    virtual ~Connection() = default;

    // Runs one SQL statement of the ERP's dialect (never an anonymous block). When `out` is given, the rows
    // are fetched into it. Returns the rows affected by DML.
    virtual int execute(const QString& sql, const Binds& binds, ResultSet* out) = 0;
    // Runs one statement once per set of values, in order, and returns the rows each run affected. A
    // failure stops the runs there. Drivers may send the runs together (one round trip for many).
    virtual std::vector<int> executeBatch(const QString& sql, const std::vector<Binds>& runs);
    // Runs a query whose rows are read as asked for. The default reads them all at once.
    virtual std::unique_ptr<Cursor> openCursor(const QString& sql, const Binds& binds);
    // Whether a savepoint costs a round trip to a server (so that one is left out where it adds nothing).
    virtual bool remoteSavepoints() const { return false; }
    // Runs one query that may only read (a criterion typed by the user), enforced by the engine.
    virtual void executeReadOnly(const QString& sql, const Binds& binds, ResultSet* out,
                                 const ReadOnlyLimits& limits) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    virtual void savepoint(const QString& name) = 0;
    virtual void rollbackToSavepoint(const QString& name) = 0;
    virtual void releaseSavepoint(const QString& name) = 0;

    // Sequences: a value once handed out is never handed out again, whatever is rolled back.
    virtual qint64 nextval(const QString& sequence) = 0;
    virtual qint64 currval(const QString& sequence) = 0;
    virtual void createSequence(const QString& sequence, qint64 start) = 0;

    // Accounts: database logins.
    virtual std::optional<Account> authenticate(const QString& login, const QString& password) = 0;
    virtual void createAccount(const QString& login, const QString& password, qint64 userId,
                               const QVariant& employeeId) = 0;

    virtual QString serverName() const = 0;
    // Whether `path` is one of the files this connection keeps (the database, its logs, its sequences).
    virtual bool ownsFile(const QString& path) const = 0;
    // Leaves no readable trace of deleted rows in the files (after deleting secrets).
    virtual void eraseDeletedTraces() = 0;

    // The session that owns the connection: its clock, login and package state answer SYSDATE, USER...
    virtual void setSession(Session*) {}
};

} // namespace erp::db
