#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/StoredPackages.h"

struct pg_conn;
struct pg_result;

namespace erp::db {

struct TranslatedSql;

// The PostgreSQL driver, over libpq. `server` is a connection URI ("postgresql://host/base" or
// "postgresql:///base?host=/socket/dir"); the ERP's schemas are the base's schemas, its sequences real
// sequences and its accounts real login roles. Every value is bound ($1, $2 ...), never written into the
// text. Writes to the autonomous tables (the call log) go through a second connection of their own, so
// that no rollback of the session takes them back.
class PostgresConnection : public Connection {
public:
    ~PostgresConnection() override;

    // Connects at once with the credentials the URI names (set-up, tests, trusted tools).
    static std::unique_ptr<PostgresConnection> open(const QString& server);
    // Connects when authenticate() names the account: the URI names the server and the base only.
    static std::unique_ptr<PostgresConnection> forLogin(const QString& server);

    // The URI with any password replaced by "***": the only form that goes into a message or a log.
    static QString maskedServer(const QString& server);
    // How long a write waits for a row another session holds: TORQA_DB_LOCK_TIMEOUT_MS.
    static int lockTimeoutMs();

    // The server's objects every base needs (DUAL, the account table, the roles' group, the server's
    // functions); run once by the set-up on a fresh base with an owner's connection.
    void installSystemObjects();
    // Tables whose writes go through the autonomous connection ("TORQA.LOG_CHAMADA"), upper case.
    void setAutonomousTables(QSet<QString> qualifiedUpper) {
        m_autonomous = std::move(qualifiedUpper);
        m_translations.clear();
    }
    // Runs PostgreSQL text as is (DDL of the set-up), no translation, no parameters.
    void executeNative(const QString& sql);

    void setSession(Session* session) override;

    int execute(const QString& sql, const Binds& binds, ResultSet* out) override;
    std::vector<int> executeBatch(const QString& sql, const std::vector<Binds>& runs) override;
    std::unique_ptr<Cursor> openCursor(const QString& sql, const Binds& binds) override;
    bool remoteSavepoints() const override { return true; }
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

    QString serverName() const override { return maskedServer(m_server); }
    bool ownsFile(const QString&) const override { return false; } // the server keeps its files
    void eraseDeletedTraces() override;

private:
    struct Translation;
    class RowCursor;
    explicit PostgresConnection(const QString& server);
    // Reads the rest of an open cursor's rows before the connection runs anything else.
    void settleCursor();
    void releaseCursor();
    std::vector<ColumnInfo> describeColumns(pg_conn* conn, const pg_result* res,
                                            const QSet<QString>& quotedNames);
    // The statement in PostgreSQL's dialect, translated once per text.
    std::shared_ptr<const Translation> translation(const QString& sql);
    // Runs on the main connection as a named statement, parsed once per text and parameter types.
    pg_result* execNamed(const std::string& text, int count, const unsigned int* types,
                         const char* const* data, const int* lengths, const int* formats);
    void forgetStatements();
    pg_conn* connectAs(const QString& login, const QString& password, bool* badPassword) const;
    void connectMain(pg_conn* conn);
    void configure();
    void reconnectIfLost();
    void sendClock(pg_conn* conn);
    void sendAccount(pg_conn* conn);
    pg_conn* autonomousConnection();
    bool writesAutonomous(const QString& sql) const;
    // A stored function's call over columns, answered per row (runRowCalls).
    struct RowCall {
        qint64 id;
        const StoredRoutine* routine;
        QString name;
        bool numeric, unknownType;
    };
    QString computeStoredCalls(const QString& sql, Binds& binds, std::vector<RowCall>* rowCalls,
                               const QSet<QString>& numeric);
    int runRowCalls(pg_conn* conn, const std::string& sql, const std::vector<QVariant>& values,
                    ResultSet* out, const QSet<QString>& quotedNames, const std::vector<RowCall>& calls,
                    bool writes);
    ResultSet pendingCalls(pg_conn* conn, const std::vector<RowCall>& calls);
    void answerCalls(pg_conn* conn, const std::vector<RowCall>& calls, const ResultSet& pending, int round);
    bool callsStored(const QString& sql) const;
    static bool isNumber(const QVariant& v);
    // The bound values in the parameters' order; a text with the decimal comma beside a NUMBER column (or
    // written into one) goes as that number, as the server reads it.
    std::vector<QVariant> boundValues(const TranslatedSql& t, const Binds& binds);
    bool isNumberColumn(const std::string& table, const std::string& column);
    int run(pg_conn* conn, const std::string& sql, const std::vector<QVariant>& values, ResultSet* out,
            const QSet<QString>& quotedNames);
    void readResult(pg_conn* conn, const pg_result* res, ResultSet* out, const QSet<QString>& quotedNames);
    void plain(pg_conn* conn, const QString& sql);
    [[noreturn]] void fail(pg_conn* conn, const void* result, const std::string& sql = {}) const;

    QString m_server;
    QString m_login, m_password; // the session's account, for its autonomous connection
    pg_conn* m_conn = nullptr;
    pg_conn* m_log = nullptr;
    Session* m_session = nullptr;
    bool m_clockSent = false;
    QSet<QString> m_autonomous;
    QHash<quint64, std::pair<QString, QString>> m_columns; // (table, column) -> name, declared type
    QHash<QString, bool> m_numberColumns;                  // "TABLE COLUMN" -> declared a number
    int m_lockTimeoutMs = 10000;
    qint64 m_rowCallSeq = 0;
    QHash<QString, std::shared_ptr<const Translation>> m_translations;
    size_t m_translatedWith = 0;                // the stored functions' count the translations were made with
    QHash<QByteArray, QByteArray> m_statements; // text and parameter types -> name on the server
    quint64 m_statementSeq = 0;
    QHash<QByteArray, std::vector<ColumnInfo>> m_described; // a named statement's columns
    RowCursor* m_cursor = nullptr; // the query whose rows are still being read, if any
    bool m_cursorInTransaction = false;
};

} // namespace erp::db
