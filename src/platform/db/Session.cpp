/*
 * Registers open sessions for the whole process and runs their statements on their connections.
 * Text that proves to be an anonymous block is parsed and run step by step by runBlock, inside a
 * transaction of its own or a savepoint of the caller's; other text goes straight to the
 * connection. The registry is shared between threads under one mutex, which guards the lookup and
 * not the use of a session found. Starting a transaction marks it untouched, and running a
 * statement through the session clears that mark.
 */
#include "platform/db/Session.h"

#include <mutex>
#include <unordered_map>

#include "platform/db/DbError.h"
#include "platform/db/Drivers.h"
#include "platform/db/StoredPackages.h"
#include "platform/db/dialect/OracleBlock.h"

namespace erp::db {

namespace {
// The pointers do not own the sessions; each session adds and removes itself. Handles count
// upwards and are not given back, so the handle of a destroyed session finds nothing instead of a
// newer session.
struct Registry {
    std::mutex mutex;
    std::unordered_map<Session::Handle, Session*> sessions;
    Session* defaultSession = nullptr;
    Session::Handle next = 0x5E55'0001;
};
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

Session::Session(std::unique_ptr<Connection> connection, Account account)
    : m_connection(std::move(connection)), m_account(std::move(account)) {
    m_account.login = m_account.login.toUpper();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    m_handle = r.next++;
    r.sessions[m_handle] = this;
    m_connection->setSession(this);
}

// This body runs before the members are destroyed, so a search under the same lock cannot reach a
// session whose connection is already gone.
Session::~Session() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.sessions.erase(m_handle);
    if (r.defaultSession == this) r.defaultSession = nullptr;
}

std::unique_ptr<Session> Session::connect(const QString& server, const QString& login,
                                          const QString& password, const QString& driver) {
    auto connection = Drivers::open(driver, server);
    // The login is checked before a Session exists, so a refused one never enters the registry and
    // its connection closes with the local pointer.
    auto account = connection->authenticate(login, password);
    if (!account) throw EDatabaseError(QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    return std::make_unique<Session>(std::move(connection), *account);
}

Session* Session::find(Handle handle) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.sessions.find(handle);
    return it == r.sessions.end() ? nullptr : it->second;
}

Session* Session::defaultSession() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.defaultSession;
}

void Session::setDefaultSession(Session* session) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.defaultSession = session;
}

namespace {
// Cheap look at the first keyword, skipping blanks and comments: most statements are not blocks.
bool startsLikeBlock(const QString& sql) {
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        if (sql[i].isSpace())
            ++i;
        else if (sql[i] == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int e = int(sql.indexOf(QLatin1String("*/"), i + 2));
            // An unclosed comment moves to the end of the text, which leaves an empty word and the
            // answer false.
            i = e < 0 ? n : e + 2;
        } else if (sql[i] == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const int e = int(sql.indexOf(QLatin1Char('\n'), i));
            i = e < 0 ? n : e + 1;
        } else
            break;
    }
    const auto word = QStringView(sql).mid(i, 7);
    return word.startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive) ||
           word.startsWith(QLatin1String("DECLARE"), Qt::CaseInsensitive);
}
} // namespace

bool Session::isDatabaseFile(const QString& path) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // The lock is held while each connection is asked, so ownsFile must not call back into the
    // registry: the mutex is not recursive.
    for (const auto& [handle, session] : r.sessions)
        if (session->m_connection->ownsFile(path)) return true;
    return false;
}

QString Session::databaseFileRefusal(const QString& path) {
    if (!isDatabaseFile(path)) return {};
    return QStringLiteral(
               "O arquivo \"%1\" pertence ao banco de dados e não pode ser usado aqui. Escolha outro "
               "nome ou outra pasta.")
        .arg(path);
}

void Session::executeReadOnly(const QString& sql, const Binds& binds, ResultSet* out,
                              const ReadOnlyLimits& limits) {
    m_untouched = false;
    // A block is refused here because it would have to run as separate steps, not as the one query
    // that the connection runs read-only.
    if (startsLikeBlock(sql) && isAnonymousBlock(sql.toStdString()))
        throw EDatabaseError(QStringLiteral(
            "ORA-01456: may not perform insert/delete/update operation inside a READ ONLY transaction"));
    m_connection->executeReadOnly(sql, binds, out, limits);
}

void Session::startTransaction() {
    if (inTransaction()) throw EDatabaseError(QStringLiteral("Transaction already active"));
    m_connection->begin();
    // Set only once begin has succeeded. It needs no reset at commit or rollback, since
    // transactionUntouched also asks whether a transaction is open.
    m_untouched = true;
}

void Session::commit() {
    if (inTransaction()) m_connection->commit();
}

void Session::rollback() {
    if (inTransaction()) m_connection->rollback();
}

int Session::execute(const QString& sql, const Binds& binds, ResultSet* out) {
    m_untouched = false;
    if (startsLikeBlock(sql) && isAnonymousBlock(sql.toStdString())) {
        runBlock(sql, binds);
        // A block reports 0 rows whatever it changed, and leaves out as it was.
        return 0;
    }
    return m_connection->execute(sql, binds, out);
}

std::unique_ptr<Cursor> Session::openCursor(const QString& sql, const Binds& binds) {
    m_untouched = false;
    if (startsLikeBlock(sql) && isAnonymousBlock(sql.toStdString())) {
        runBlock(sql, binds);
        return std::make_unique<ReadCursor>(ResultSet());
    }
    return m_connection->openCursor(sql, binds);
}

std::vector<int> Session::executeBatch(const QString& sql, const std::vector<Binds>& runs) {
    m_untouched = false;
    if (startsLikeBlock(sql) && isAnonymousBlock(sql.toStdString())) {
        // Outside a transaction each run commits by itself, so if the third run fails, the first
        // two stay.
        for (const auto& binds : runs)
            runBlock(sql, binds);
        return std::vector<int>(runs.size(), 0);
    }
    return m_connection->executeBatch(sql, runs);
}

std::vector<QVariant> Session::evaluate(const std::vector<QString>& expressions, const Binds& binds) {
    // A procedure called without arguments comes here with an empty list, which would otherwise
    // make a SELECT with no columns.
    if (expressions.empty()) return {};
    m_untouched = false;
    QString sql = QStringLiteral("SELECT ");
    for (size_t i = 0; i < expressions.size(); ++i) {
        if (i) sql += QStringLiteral(", ");
        sql += expressions[i];
    }
    sql += QStringLiteral(" FROM DUAL");
    ResultSet rs;
    m_connection->execute(sql, binds, &rs);
    // One invalid value per expression keeps the result as long as the list, so callers may take
    // front() or index it.
    if (rs.rows.empty()) return std::vector<QVariant>(expressions.size());
    return rs.rows.front();
}

// A block runs as one statement: without an exception handler, a failure undoes what the block wrote since
// its start or its last COMMIT; with one, only the failing statement's work. A COMMIT or ROLLBACK inside it
// ends the session's open transaction, as on the server.
void Session::runBlock(const QString& sql, const Binds& binds) {
    ParsedBlock block;
    try {
        // Parsing comes before any transaction or savepoint, so a syntax error leaves nothing to
        // undo.
        block = parseBlock(sql.toStdString());
    } catch (const std::exception& e) {
        throw EDatabaseError(QStringLiteral("ORA-06550: %1").arg(QString::fromUtf8(e.what())));
    }

    static const QString kSavepoint = QStringLiteral("ORA_BLOCK");
    // implicitTx means the block must end the transaction itself; savepointOpen means it works
    // inside the caller's. One of them holds at each step.
    bool implicitTx = !m_connection->inTransaction();
    bool savepointOpen = false;
    if (implicitTx)
        m_connection->begin();
    else {
        m_connection->savepoint(kSavepoint);
        savepointOpen = true;
    }

    auto runStep = [&](const BlockStep& step) {
        switch (step.kind) {
        case BlockStep::Kind::Null:
            break;
        case BlockStep::Kind::Raise:
            throw EDatabaseError(QStringLiteral("ORA-06510: PL/SQL: unhandled user-defined exception"));
        case BlockStep::Kind::Commit:
        case BlockStep::Kind::Rollback:
            // Ending the transaction also ends its savepoints, so the block's own is released
            // first and marked gone, or undo would later look for it.
            if (savepointOpen) m_connection->releaseSavepoint(kSavepoint);
            savepointOpen = false;
            if (step.kind == BlockStep::Kind::Commit)
                m_connection->commit();
            else
                m_connection->rollback();
            // The remaining steps need a transaction that can be undone. It now belongs to the
            // block: after "insert A; COMMIT; insert B", a failing B without a handler is rolled
            // back while A stays, and the caller's transaction is over.
            m_connection->begin();
            implicitTx = true;
            break;
        case BlockStep::Kind::Sql:
            m_connection->execute(QString::fromStdString(step.sql), binds, nullptr);
            break;
        case BlockStep::Kind::Assign: {
            const auto v = evaluate({QString::fromStdString(step.sql)}, binds);
            // Package variables live in the session's memory, so undoing the block does not
            // restore them.
            setPackageVar(QString::fromStdString(step.name), v.front());
            break;
        }
        case BlockStep::Kind::Call: {
            const QString name = QString::fromStdString(step.name);
            // The routine is chosen by name and argument count before the arguments are evaluated,
            // so an undeclared one fails without running their SQL.
            const auto* routine =
                StoredPackages::instance().find(StoredPackages::Kind::Procedure, name, int(step.args.size()));
            if (!routine)
                throw EDatabaseError(
                    QStringLiteral("ORA-06550: PLS-00201: identifier '%1' must be declared").arg(name));
            std::vector<QString> exprs;
            for (const auto& a : step.args)
                exprs.push_back(QString::fromStdString(a));
            const auto args = evaluate(exprs, binds);
            (*routine)(*this, args);
            break;
        }
        }
    };

    auto undo = [&] {
        if (implicitTx) {
            // The failure may have come while no transaction was open, for instance from the begin
            // that follows a COMMIT.
            if (m_connection->inTransaction()) m_connection->rollback();
        } else if (savepointOpen) {
            m_connection->rollbackToSavepoint(kSavepoint);
            // Rolling back to a savepoint keeps the savepoint itself, so it still has to be
            // released.
            m_connection->releaseSavepoint(kSavepoint);
        }
        savepointOpen = false;
    };

    // With a handler, a failing statement undoes only its own work, as on the server: what ran before it
    // stays for the handler to keep (on PostgreSQL the failure would otherwise spoil the whole transaction).
    static const QString kStep = QStringLiteral("ORA_PASSO");
    const auto runGuarded = [&](const BlockStep& step) {
        // COMMIT and ROLLBACK must stay unguarded: they would end the step's savepoint before the
        // release below. Null and Raise write nothing that needs one.
        if (block.whenOthers == ParsedBlock::Handler::None ||
            (step.kind != BlockStep::Kind::Sql && step.kind != BlockStep::Kind::Call &&
             step.kind != BlockStep::Kind::Assign))
            return runStep(step);
        m_connection->savepoint(kStep);
        try {
            runStep(step);
        } catch (...) {
            m_connection->rollbackToSavepoint(kStep);
            m_connection->releaseSavepoint(kStep);
            throw;
        }
        m_connection->releaseSavepoint(kStep);
    };

    try {
        for (const auto& step : block.body)
            runGuarded(step);
    } catch (...) {
        if (block.whenOthers == ParsedBlock::Handler::None) {
            undo();
            throw;
        }
        try {
            // Handler steps run without a savepoint of their own; if one fails, the block is
            // undone and the handler's error replaces the first.
            for (const auto& step : block.handlerSteps)
                runStep(step);
        } catch (...) {
            undo();
            throw;
        }
        // The inner try has ended, so this throw passes on the body's error. With a handler that
        // does not raise, the error ends here and the work before the failing step is kept.
        if (block.whenOthers == ParsedBlock::Handler::Raise) {
            undo();
            throw;
        }
    }
    // A transaction the block opened is committed here. Inside the caller's, only the savepoint
    // goes and the outcome is left to the caller.
    if (implicitTx) {
        if (m_connection->inTransaction()) m_connection->commit();
    } else if (savepointOpen) {
        m_connection->releaseSavepoint(kSavepoint);
    }
}

} // namespace erp::db
