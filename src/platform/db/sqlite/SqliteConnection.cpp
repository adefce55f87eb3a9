/*
 * Runs SQL written for Oracle on SQLite files: a statement is translated, compiled, cached under
 * its source text and given its binds by position, then stepped to its end or left open in a
 * cursor that reads rows on demand. Besides the main file there are a sequence store and, where
 * its file exists, a log file written on a second connection and read through an attachment. An
 * authorizer judges statements while they are compiled, by the access level then in force. At most
 * one cursor is registered as open, and it is read to its end before other work starts. A
 * process-wide table of connections lets a write be refused while another one holds a transaction.
 */
#include "platform/db/sqlite/SqliteConnection.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSet>
#include <QTimeZone>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/core/DayNumber.h"
#include "platform/core/Format.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/db/dialect/OracleLexer.h"
#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/sqlite/FileLocks.h"
#include "platform/db/sqlite/OracleFunctions.h"
#include "platform/db/sqlite/SequenceStore.h"
#include "platform/db/sqlite/SqliteDialect.h"

namespace erp::db {

namespace {
// The connections of this process, by file: a write never waits for a transaction of this same process
// (it would wait for itself), it is refused at once.
struct OpenFiles {
    // Guards the map and also the pointers in it: a connection takes itself out under this lock
    // before it goes, so one found while holding it is still alive.
    std::mutex mutex;
    // Keyed by canonicalKey(). In-memory databases share the empty key, which checkNoOtherWriter()
    // passes over. The pointers are not owned.
    std::map<QString, std::vector<SqliteConnection*>> connections;
};

OpenFiles& openFiles() {
    static OpenFiles c;
    return c;
}

const char* kAutonomous = "autonomo"; // the attached file of the tables that survive every rollback

// Gives one spelling per file, with links resolved, so that two paths to the same file meet under
// one key. An in-memory database or an empty path gives an empty key.
QString canonicalKey(const QString& path) {
    if (path == QLatin1String(":memory:") || path.isEmpty()) return {};
    const QFileInfo fi(path);
    if (fi.exists()) return fi.canonicalFilePath();
    // canonicalFilePath() is empty for a file that is not there, so the folder is resolved instead
    // and the name added back. ownsFile() needs this for side files, such as a "-wal", that come
    // and go.
    const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return dir.isEmpty() ? fi.absoluteFilePath() : dir + QLatin1Char('/') + fi.fileName();
}

// The limit is shown in seconds with a decimal comma: 10000 ms reads "10,0".
QString busyMessage(int timeoutMs) {
    return QStringLiteral("O banco de dados está ocupado com a gravação de outro usuário há mais de %1 s. "
                          "Nada foi gravado; tente novamente.")
        .arg(QString::number(timeoutMs / 1000.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
}

double toDays(const QDateTime& dt) {
    return core::DateTimeToDays(dt);
}

// The wall clock as a day number. The offset from UTC is looked up again once a minute or past the zone's
// next transition, not at every call: QDateTime::currentDateTime() reads the zone file each time, and
// SYSDATE is asked once per row.
double localNowDays() {
    // The lowest value makes the first call in a thread look the offset up.
    thread_local qint64 validUntil = std::numeric_limits<qint64>::min();
    thread_local qint64 offsetMs = 0;
    const qint64 utc = QDateTime::currentMSecsSinceEpoch();
    // validUntil is at most a minute after the last lookup, so a time more than a minute before it
    // means the clock was set back, and the offset is looked up again. On the first call the left
    // test is already true, so the subtraction is not done on the lowest value, where it would
    // overflow.
    if (utc >= validUntil || utc < validUntil - 60000) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(utc);
        offsetMs = qint64(local.offsetFromUtc()) * 1000;
        validUntil = utc + 60000;
        const QTimeZone zone = QTimeZone::systemTimeZone();
        const auto next = zone.nextTransition(local);
        // With a clock change due in 20 seconds the offset is kept for those 20 seconds, not for
        // the full minute.
        if (next.atUtc.isValid()) validUntil = std::min(validUntil, next.atUtc.toMSecsSinceEpoch());
    }
    // The shifted instant is read as if it were UTC, which gives the local date and time without
    // asking the zone again: 12:00 UTC with an offset of -3 hours reads 09:00.
    const QDateTime wall = QDateTime::fromMSecsSinceEpoch(utc + offsetMs, Qt::UTC);
    return core::DayNumber(wall.date(), wall.time().msecsSinceStartOfDay());
}

// PBKDF2-HMAC-SHA256
QByteArray deriveKey(const QByteArray& password, const QByteArray& salt, int iterations) {
    // The password is the key of the HMAC. reset() in the loop drops the message but keeps this
    // key.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray u;
    mac.addData(salt);
    // The number of the output block, 1 in four big-endian bytes. Just this block is computed, so
    // the key is as long as one SHA-256 result, 32 bytes.
    mac.addData(QByteArray::fromHex("00000001"));
    u = mac.result();
    QByteArray out = u;
    // The first round is done above, so the count starts at 1: 20000 iterations mean 19999 passes
    // here. Each result is the next message and is also XORed into the output, so changing the
    // order or the count gives another key.
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < out.size(); ++j)
            out[j] = char(out[j] ^ u[j]);
    }
    return out;
}
// Used for new accounts and for unknown logins. A stored account is checked with the count in its
// own ITERATIONS column, so raising this number leaves existing passwords valid.
constexpr int kHashIterations = 20000;

// The statements can run again on a database that has these objects: DUAL keeps its single row and
// the accounts stay. begin() needs DUAL to take the write lock, and authorize() knows ALL_USERS
// and its columns by name, so a change here has to be made there too.
const char* kSystemObjects =
    "CREATE TABLE IF NOT EXISTS DUAL(DUMMY VARCHAR2(1));"
    "INSERT INTO DUAL(DUMMY) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL);"
    "CREATE TABLE IF NOT EXISTS SYS_ACCOUNTS(USERNAME VARCHAR2(30) PRIMARY KEY, USER_ID INTEGER NOT NULL "
    "UNIQUE,"
    " SALT BLOB NOT NULL, PASSWORD_HASH BLOB NOT NULL, ITERATIONS INTEGER NOT NULL, ID_FUNCIONARIO NUMBER,"
    " CREATED DATE);"
    "CREATE VIEW IF NOT EXISTS ALL_USERS AS SELECT USERNAME, USER_ID, CREATED FROM SYS_ACCOUNTS;";

// A file of the database, created owner-only before SQLite opens it (its logs take the same rights).
void createOwnerOnly(const QString& path) {
    // O_EXCL makes the check and the creation one step: if the path exists, the call fails and the
    // file there is left as it was. Mode 0600 is given at creation, so there is no moment with
    // wider rights.
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    // Kept at once, because later library calls may change errno.
    const int err = errno;
    if (err == EEXIST)
        throw EDatabaseError(QStringLiteral("O arquivo %1 já existe e não será sobrescrito.").arg(path));
    if (err == ENOSPC)
        throw EDatabaseError(QStringLiteral("Disco cheio: não foi possível criar %1.").arg(path));
    if (err == ENOENT) throw EDatabaseError(QStringLiteral("A pasta de %1 não existe.").arg(path));
    throw EDatabaseError(
        QStringLiteral("Não foi possível criar %1: %2").arg(path, QString::fromLocal8Bit(strerror(err))));
}

// The server's limits on the declared types, called from the tables' CHECK constraints.
void checkText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL passes, since a missing value has no length to check.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        const auto* text = sqlite3_value_text(argv[0]);
        // Asked after sqlite3_value_text(), which may convert the value: the count then belongs to
        // the UTF-8 text just fetched.
        const int bytes = sqlite3_value_bytes(argv[0]);
        qint64 chars = 0;
        // The limit is in characters, not bytes. UTF-8 continuation bytes have the form 10xxxxxx
        // and are skipped, so "ção" counts 3 although it takes 5 bytes.
        for (int i = 0; i < bytes; ++i)
            if ((text[i] & 0xC0) != 0x80) ++chars;
        const qint64 maximum = sqlite3_value_int64(argv[1]);
        if (chars > maximum) {
            const QByteArray msg =
                QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)")
                    .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2]))))
                    .arg(chars)
                    .arg(maximum)
                    .toUtf8();
            sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
            return;
        }
    }
    sqlite3_result_int(ctx, 1);
}

void checkNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int precision = sqlite3_value_int(argv[1]);
    const int scale = sqlite3_value_int(argv[2]);
    // The first value that no longer fits. NUMBER(5,2) leaves three digits before the comma, so
    // the limit is 1000: 999.99 passes and 1000 is refused.
    const double limit = std::pow(10.0, precision - scale);
    bool fits = true;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
        fits = std::fabs(double(sqlite3_value_int64(argv[0]))) < limit;
        break;
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(argv[0]);
        const double factor = std::pow(10.0, scale);
        // Rounded to the scale before comparing, because rounding may add a digit: in NUMBER(5,2),
        // 999.996 becomes 1000.00 and is refused. Infinity is caught first.
        fits = std::isfinite(v) && std::fabs(std::round(v * factor) / factor) < limit;
        break;
    }
    // A number column's affinity turns numeric text into a number before the CHECK runs, so what
    // arrives here as text could not be converted.
    case SQLITE_TEXT:
        sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
        return;
    default:
        break;
    }
    if (!fits) {
        sqlite3_result_error(ctx, "ORA-01438: value larger than specified precision allowed for this column",
                             -1);
        return;
    }
    sqlite3_result_int(ctx, 1);
}

// Called for the main connection and for the log's: an insert into a table whose CHECK names a
// function its connection does not know fails.
void registerColumnChecks(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "ORA_CHECK_TEXT", 3, flags, nullptr, checkText, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ORA_CHECK_NUMBER", 4, flags, nullptr, checkNumber, nullptr, nullptr,
                               nullptr);
}

// What the progress handler needs while a limited query runs. It lives on the stack of
// executeReadOnly(), so the handler must be taken off before that returns.
struct LimitState {
    // Zero or less means no time limit.
    qint64 deadlineMs = 0;
    QElapsedTimer clock;
    // Borrowed from the caller's limits, which must outlive the run. The function itself may be
    // empty.
    const std::function<bool()>* cancelled = nullptr;
    // Both causes end the statement as an interrupt. This flag tells afterwards which of the two
    // it was.
    bool timedOut = false;
};

// SQLite calls this from inside the running statement, and a non-zero answer makes it stop with
// SQLITE_INTERRUPT. The time is looked at first, so a query both late and cancelled is reported as
// late.
int pollLimits(void* state) {
    auto* s = static_cast<LimitState*>(state);
    if (s->deadlineMs > 0 && s->clock.elapsed() > s->deadlineMs) {
        s->timedOut = true;
        return 1;
    }
    return s->cancelled && *s->cancelled && (*s->cancelled)() ? 1 : 0;
}

// Compared without case, as SQLite does with table names. A null name, which the authorizer gets
// for actions without a table, is no match.
bool isAccounts(const char* table) {
    return table && sqlite3_stricmp(table, "SYS_ACCOUNTS") == 0;
}
} // namespace

// The statements of the driver itself (accounts, pragmas, attaching) run trusted; the session's statements
// are checked by the authorizer.
class SqliteConnection::AccessScope {
public:
    // The former level is kept and put back by the destructor, so scopes can be nested and an
    // exception also restores it. Since the authorizer is asked at compile time, the scope has to
    // be open before the statement is prepared.
    AccessScope(SqliteConnection& c, Access access) : m_c(c), m_saved(c.m_access) { c.m_access = access; }
    ~AccessScope() { m_c.m_access = m_saved; }
    AccessScope(const AccessScope&) = delete;
    AccessScope& operator=(const AccessScope&) = delete;

private:
    SqliteConnection& m_c;
    Access m_saved;
};

// Held through shared pointers by the cache and by whoever runs it, so emptying the cache does not
// finalize a statement that a cursor is still reading.
struct SqliteConnection::Prepared {
    sqlite3_stmt* stmt = nullptr;
    sqlite3* db = nullptr; // the main file's connection, or the autonomous tables' one
    bool autonomous = false;
    // SQLite compiles just the first statement of a text. executeReadOnly() refuses the rest
    // instead of ignoring it.
    bool trailingText = false; // more than one statement
    TranslatedSql translated;
    std::vector<QString> paramNames;
    QSet<QString> quotedNames;      // "Nome": a quoted alias keeps its case, as on the server
    // Runs parallel to paramNames: the same index speaks of the same parameter.
    std::vector<bool> numberParams; // alone beside a NUMBER column, or written into one
    ~Prepared() { sqlite3_finalize(stmt); }
};

namespace {
// Whether a column of one of the tables is declared a number (NUMBER, INTEGER, ...; not a DATE).
// (The row's own ROWID answers as an INTEGER column: it is no NUMBER the ERP declared.)
bool isNumberColumn(sqlite3* db, const std::string& table, const std::string& column) {
    // Stays null for a column without a declared type, which is then taken as no number.
    const char* type = nullptr;
    if (table.empty() || column == "ROWID" || column == "OID" || column == "_ROWID_" ||
        sqlite3_table_column_metadata(db, nullptr, table.c_str(), column.c_str(), &type, nullptr, nullptr,
                                      nullptr, nullptr) != SQLITE_OK ||
        !type)
        return false;
    // The declared type is matched loosely, since it carries its precision: "NUMBER(10,2)" passes
    // by its beginning and "BIGINT" by the INT inside it.
    const QString t = QString::fromUtf8(type).toUpper();
    return t.startsWith(u"NUMBER") || t.contains(u"INT") || t.startsWith(u"NUMERIC") ||
           t.startsWith(u"DEC") || t.startsWith(u"FLOAT") || t.startsWith(u"REAL") || t.startsWith(u"DOUBLE");
}

// A text bound beside a NUMBER column is read as the server reads it: with the decimal comma, and
// refused (ORA-01722) when it is no number. SQLite's affinity would keep "1,5" as text in the column.
QVariant asNumberBeside(const QVariant& v) {
    // Numbers, dates and nulls go on as they are: the decimal comma matters just for text.
    if (v.typeId() != QMetaType::QString) return v;
    const QByteArray text = v.toString().toUtf8();
    // Left for bindValue(), which turns empty text into NULL, so it is not refused as a bad
    // number.
    if (text.isEmpty()) return v;
    double d = 0;
    if (!readBoundNumber(std::string_view(text.constData(), size_t(text.size())), d))
        throw EDatabaseError(QStringLiteral("ORA-01722: número inválido"));
    // "1,5" is bound as the number 1.5. Text without a comma keeps its digits and is left to the
    // column's affinity, so a long code does not pass through a double.
    return text.contains(',') ? QVariant(d) : v;
}
} // namespace

SqliteConnection::SqliteConnection(const QString& path) : m_path(path) {}

SqliteConnection::~SqliteConnection() {
    releaseCursor();
    {
        auto& c = openFiles();
        std::lock_guard lock(c.mutex);
        // When open() fails before registering the connection there is nothing to take out, and
        // the erase does nothing.
        auto& list = c.connections[m_key];
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // The statements are finalized before the connections they belong to are closed.
    // sqlite3_close_v2() would otherwise keep a connection alive until its last statement is gone.
    m_cache.clear();
    sqlite3_finalize(m_takeWriteLock);
    sqlite3_close_v2(m_db);
    if (m_log) sqlite3_close_v2(m_log);
}

// The variable is used when it is a whole number from 0 up, and 0 means not waiting at all. Unset,
// unreadable or negative, it gives 10000 ms.
int SqliteConnection::lockTimeoutMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("TORQA_DB_LOCK_TIMEOUT_MS", &ok);
    return ok && ms >= 0 ? ms : 10000;
}

// SQLite calls this while it compiles, once for each action it finds in the statement. What a and
// b hold depends on the action: for a read they are the table and the column, for a new index or
// trigger the table is in b. A denial makes the compile fail with SQLITE_AUTH, which fail() puts
// into words.
int SqliteConnection::authorize(void* self, int action, const char* a, const char* b, const char* dbName,
                                const char* view) {
    auto* c = static_cast<SqliteConnection*>(self);
    // The driver's own statements pass before anything is noted, so they do not set the two flags
    // below.
    if (c->m_access == Access::Trusted) return SQLITE_OK;
    const char* table = nullptr;
    switch (action) {
    case SQLITE_READ:
        // The server's dictionary view answers the accounts' public columns.
        if (isAccounts(a) && view && sqlite3_stricmp(view, "ALL_USERS") == 0 &&
            (sqlite3_stricmp(b, "USERNAME") == 0 || sqlite3_stricmp(b, "USER_ID") == 0 ||
             sqlite3_stricmp(b, "CREATED") == 0))
            return SQLITE_OK;
        table = a;
        break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        // Noted, not refused: compile() reads this flag to move the statement to the log file's
        // connection.
        if (dbName && std::strcmp(dbName, kAutonomous) == 0) c->m_writesAutonomous = true;
        [[fallthrough]];
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
        table = a;
        break;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_ALTER_TABLE:
        table = b;
        break;
    // Files and settings of the connection belong to the driver, which runs these under Trusted.
    // For a session's statement they are refused at either of the other levels.
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
        return SQLITE_DENY;
    default:
        break;
    }
    if (isAccounts(table)) {
        // Lets fail() answer that the table does not exist, where a plain denial would read as a
        // missing privilege.
        c->m_accountsDenied = true;
        return SQLITE_DENY;
    }
    // A list of what is allowed, so an action not named here is refused in a read-only query.
    // SQLITE_RECURSIVE stands for recursive WITH queries, which just read.
    if (c->m_access == Access::ReadOnly && action != SQLITE_SELECT && action != SQLITE_READ &&
        action != SQLITE_FUNCTION && action != SQLITE_RECURSIVE)
        return SQLITE_DENY;
    return SQLITE_OK;
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path, OpenMode mode) {
    installFileLocks();
    std::unique_ptr<SqliteConnection> c(new SqliteConnection(path));
    const bool memory = path == QLatin1String(":memory:");
    const QString sequencesPath = memory ? path : path + QStringLiteral(".seq");
    const QString logPath = path + QStringLiteral(".log");
    const bool create = memory || mode == OpenMode::Create;
    if (!memory) {
        const QFileInfo fi(path);
        if (mode == OpenMode::Create) {
            // The files are made ahead of SQLite because it is opened below without the CREATE
            // flag for a file on disk, and so that they start with owner-only rights.
            createOwnerOnly(path);
            createOwnerOnly(sequencesPath);
            createOwnerOnly(logPath);
        } else {
            if (!fi.exists())
                throw EDatabaseError(QStringLiteral("Banco de dados não encontrado: %1").arg(path));
            if (!fi.isFile() || !fi.isReadable())
                throw EDatabaseError(QStringLiteral("Sem permissão para ler o banco de dados %1.").arg(path));
            if (fi.size() == 0)
                throw EDatabaseError(QStringLiteral("O banco de dados %1 está vazio (0 bytes): ele não será "
                                                    "recriado. Restaure uma cópia ou apague o arquivo.")
                                         .arg(path));
            // The folder counts as well as the file, since SQLite has to create its "-wal" and
            // "-shm" files there to write.
            c->m_readOnlyFile = !fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable();
        }
    }
    // CREATE is given just for an in-memory database: a file that vanished since the checks above
    // gives an error, not a new empty database. The URI flag is what lets the ATTACH further down
    // pass "?mode=ro".
    const int flags = (c->m_readOnlyFile ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (memory ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_URI;
    // SQLite usually leaves a handle even when opening fails, holding the message. It is null when
    // there was no memory for one, hence the two sources of text. The handle is closed by the
    // destructor of c.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &c->m_db, flags, nullptr);
    if (rc != SQLITE_OK)
        throw EDatabaseError(
            QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                .arg(path, QString::fromUtf8(c->m_db ? sqlite3_errmsg(c->m_db) : sqlite3_errstr(rc))));
    c->m_lockTimeoutMs = lockTimeoutMs();
    sqlite3_busy_timeout(c->m_db, c->m_lockTimeoutMs);
    // A double-quoted name that matches no column must be an error, not a text literal.
    sqlite3_db_config(c->m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(c->m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // The raw pointer stays valid while the unique_ptr is moved to the caller, as the object
    // itself does not move.
    sqlite3_set_authorizer(c->m_db, &SqliteConnection::authorize, c.get());
    try {
        // Opening only reads: the file's format, then per-connection settings.
        c->plainExec("SELECT COUNT(*) FROM sqlite_master");
        // These are settings of the connection, not of the file, so they are made again at each
        // opening. Without them LIKE would ignore the case of ASCII letters and foreign keys would
        // not be enforced.
        c->plainExec("PRAGMA case_sensitive_like=ON; PRAGMA foreign_keys=ON; PRAGMA secure_delete=ON;");
        if (!memory) c->plainExec("PRAGMA synchronous=NORMAL;");
        if (create) {
            // WAL mode is recorded in the file, so it is set once, at creation, while synchronous
            // above has to be set for each connection.
            if (!memory) c->plainExec("PRAGMA journal_mode=WAL;");
            c->plainExec(kSystemObjects);
        }
    } catch (const EDatabaseError& e) {
        // The low byte is the primary code: extended codes, such as the several kinds of
        // corruption, fall together with their base.
        const int code = sqlite3_errcode(c->m_db) & 0xFF;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
            throw EDatabaseError(
                QStringLiteral("O arquivo %1 não é um banco de dados válido ou está corrompido.").arg(path));
        if (code == SQLITE_FULL)
            throw EDatabaseError(QStringLiteral("Disco cheio ao abrir o banco de dados %1.").arg(path));
        throw EDatabaseError(
            QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(path, e.Message()));
    }
    // Taken once the file is known to exist, so links in the path are resolved.
    c->m_key = canonicalKey(path);
    c->m_sequences = std::make_unique<SequenceStore>(sequencesPath, create);

    auto hooks = std::make_shared<OracleFunctionHooks>();
    // The hooks keep a plain pointer, and the functions that hold them belong to this connection's
    // handles. They read m_session when they are called, so a session attached after opening is
    // seen.
    SqliteConnection* self = c.get();
    hooks->now = [self] {
        // A session with a clock of its own decides the time, and the machine's clock serves when
        // there is none.
        return self->m_session && self->m_session->hasClock() ? toDays(self->m_session->now())
                                                              : localNowDays();
    };
    hooks->user = [self] { return self->m_session ? self->m_session->user().toStdString() : std::string(); };
    hooks->uid = [self] { return self->m_session ? self->m_session->account().userId : 0; };
    hooks->nextval = [self](const std::string& s) { return self->nextval(QString::fromStdString(s)); };
    hooks->currval = [self](const std::string& s) { return self->currval(QString::fromStdString(s)); };
    c->m_hooks = hooks;
    registerOracleFunctions(c->m_db, hooks);
    registerColumnChecks(c->m_db);
    c->registerStoredFunctions();

    // The autonomous tables: written on their own connection, read through the main one.
    if (!memory && QFileInfo::exists(logPath)) {
        // A database opened for reading gets no second connection, but its log is still attached
        // below so that its tables can be read.
        if (!c->m_readOnlyFile) {
            if (sqlite3_open_v2(logPath.toUtf8().constData(), &c->m_log,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK)
                throw EDatabaseError(QStringLiteral("Não foi possível abrir o arquivo de registros %1: %2")
                                         .arg(logPath, QString::fromUtf8(sqlite3_errmsg(c->m_log))));
            sqlite3_busy_timeout(c->m_log, c->m_lockTimeoutMs);
            // Statements are compiled again on this connection, so it needs the same SQL functions
            // and column checks as the main one.
            registerOracleFunctions(c->m_log, hooks);
            registerColumnChecks(c->m_log);
            char* err = nullptr;
            if (sqlite3_exec(c->m_log,
                             create ? "PRAGMA journal_mode=WAL; PRAGMA secure_delete=ON;"
                                    : "PRAGMA secure_delete=ON;",
                             nullptr, nullptr, &err) != SQLITE_OK) {
                const QString msg = QString::fromUtf8(err ? err : "erro");
                sqlite3_free(err);
                throw EDatabaseError(
                    QStringLiteral("Arquivo de registros inválido: %1 (%2)").arg(logPath, msg));
            }
        }
        // Fully encoded, so a space, "#" or "?" in the path stays part of the path and is not read
        // as the start of the URI's options.
        QString uri = QUrl::fromLocalFile(QFileInfo(logPath).absoluteFilePath()).toString(QUrl::FullyEncoded);
        // The URI goes into a quoted SQL text, where a single quote is written twice.
        uri.replace(QLatin1Char('\''), QLatin1String("''"));
        c->executeNative(
            QStringLiteral("ATTACH DATABASE '%1?mode=ro' AS %2").arg(uri, QLatin1String(kAutonomous)));
    }

    // Done last, when nothing that opens or checks a file can fail any more, so other connections
    // do not find one that is half set up.
    auto& co = openFiles();
    std::lock_guard lock(co.mutex);
    co.connections[c->m_key].push_back(c.get());
    return c;
}

void SqliteConnection::fail(sqlite3* db, int rc) const {
    // Callers with a result code pass it, and 0 means asking the connection for its last error.
    // Just the primary code is compared.
    const int code = (rc ? rc : sqlite3_errcode(db)) & 0xFF;
    if (code == SQLITE_BUSY) throw EDatabaseError(busyMessage(m_lockTimeoutMs));
    if (code == SQLITE_FULL)
        throw EDatabaseError(QStringLiteral("Disco cheio: não foi possível gravar em %1.").arg(m_path));
    if (code == SQLITE_READONLY && m_readOnlyFile)
        throw EDatabaseError(
            QStringLiteral("O banco de dados %1 está aberto somente para leitura: nada foi gravado.")
                .arg(m_path));
    if (code == SQLITE_AUTH) {
        // Tested before the read-only case, so a query on the accounts gives the same answer at
        // both session levels. compile() clears the flag before it prepares a statement.
        if (m_accountsDenied) throw EDatabaseError(QStringLiteral("ORA-00942: table or view does not exist"));
        if (m_access == Access::ReadOnly)
            throw EDatabaseError(QStringLiteral(
                "ORA-01456: may not perform insert/delete/update operation inside a READ ONLY transaction"));
        throw EDatabaseError(QStringLiteral("ORA-01031: insufficient privileges"));
    }
    throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

void SqliteConnection::plainExec(const char* sql) {
    // An open query is read out first, so that a COMMIT, ROLLBACK or checkpoint does not run under
    // a statement that is still stepping.
    settleCursor();
    AccessScope trusted(*this, Access::Trusted);
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        const int code = rc & 0xFF;
        // These three have wording of their own in fail(). Other errors keep the text that
        // sqlite3_exec() gave.
        if (code == SQLITE_BUSY || code == SQLITE_FULL || code == SQLITE_READONLY) fail(m_db, rc);
        throw EDatabaseError(msg);
    }
}

void SqliteConnection::executeNative(const QString& sqliteSql) {
    plainExec(sqliteSql.toUtf8().constData());
}

void SqliteConnection::executeNativeAutonomous(const QString& sqliteSql) {
    // Without a log connection, as in memory, the autonomous tables live in the main database.
    if (!m_log) {
        executeNative(sqliteSql);
        return;
    }
    char* err = nullptr;
    if (sqlite3_exec(m_log, sqliteSql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw EDatabaseError(msg);
    }
}

// Twelve names are compared: three files, each with its own name and three side files. For a key
// "/d/x.db" the path "/d/x.db.seq-wal" is one of them. An in-memory database owns no file.
bool SqliteConnection::ownsFile(const QString& path) const {
    if (m_key.isEmpty()) return false;
    const QString key = canonicalKey(path);
    for (const char* suffix : {"", ".seq", ".log"})
        for (const char* side : {"", "-wal", "-shm", "-journal"})
            if (key == m_key + QLatin1String(suffix) + QLatin1String(side)) return true;
    return false;
}

void SqliteConnection::eraseDeletedTraces() {
    if (m_key.isEmpty() || m_readOnlyFile) return;
    // Deleted rows are zeroed in their pages (secure_delete); the log still holds the pages as they were
    // until a checkpoint copies the new ones back and empties it. Only the main file: the log file is
    // attached read-only and is checkpointed by its own connection.
    plainExec("PRAGMA main.wal_checkpoint(TRUNCATE);");
}

void SqliteConnection::checkNoOtherWriter() const {
    // In-memory databases share the empty key but not their data, so they cannot block one
    // another.
    if (m_key.isEmpty()) return;
    auto& c = openFiles();
    std::lock_guard lock(c.mutex);
    // The lock is held through the loop, because a connection that is being destroyed waits for it
    // before its memory goes.
    for (auto* other : c.connections[m_key])
        if (other != this && other->inTransaction())
            throw EDatabaseError(
                QStringLiteral("O banco de dados está ocupado com outra gravação deste programa. "
                               "Nada foi gravado; conclua a outra gravação e tente novamente."));
}

namespace {
void bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
    // An invalid variant, such as the one bindParams() passes for a name without a value, is bound
    // as NULL too.
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::ULongLong:
        // Beyond the 64-bit range a typed code goes as a number, for the column's precision to refuse.
        if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max())) {
            sqlite3_bind_double(st, i, v.toDouble());
            break;
        }
        [[fallthrough]];
    case QMetaType::UInt:
    case QMetaType::LongLong:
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
        // Dates are stored as REAL day numbers, so comparing and subtracting them in SQL is plain
        // arithmetic.
        sqlite3_bind_double(st, i, toDays(v.toDateTime()));
        break;
    case QMetaType::QDate:
        sqlite3_bind_double(st, i, toDays(v.toDate().startOfDay()));
        break;
    case QMetaType::QByteArray: {
        // A local copy that ends with this block, hence SQLITE_TRANSIENT below: SQLite makes its
        // own copy of the bytes before the call returns.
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
        // The length is asked after the text, as fetching the text may convert the value and
        // change its size.
        const int n = sqlite3_column_bytes(st, i);
        // Empty text is read as null, the counterpart of bindValue(), so text that SQL functions
        // leave empty looks the same to callers as NULL.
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
    // The key is the source text, before translation, so a hit skips the translator as well as
    // SQLite's compiler.
    auto it = m_cache.find(sql);
    // A statement still stepping (a stored function re-entering with the same text) is not reused.
    if (it != m_cache.end() && !((*it)->stmt && sqlite3_stmt_busy((*it)->stmt))) {
        if ((*it)->stmt) sqlite3_clear_bindings((*it)->stmt);
        return *it;
    }
    auto p = compile(sql);
    // Past 500 entries the whole cache is dropped. Statements in use live on through the pointers
    // of those who run them.
    if (m_cache.size() > 500) m_cache.clear();
    // A second copy compiled because the cached one was busy is not stored: it ends with its
    // caller, and the first stays in the cache.
    if (it == m_cache.end()) m_cache.insert(sql, p);
    return p;
}

std::shared_ptr<SqliteConnection::Prepared> SqliteConnection::compile(const QString& sql) {
    // Functions may be added to the packages after the connection was opened. A changed count is
    // the sign to register them again before a statement that may call them is compiled.
    if (m_registeredFunctions != int(StoredPackages::instance().functionNames().size()))
        registerStoredFunctions();
    auto p = std::make_shared<Prepared>();
    // Built once for the process. The function inside it asks the packages at each call, so names
    // added later are known to the translator.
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
    // A block has no single SQLite statement to prepare, so it is turned away here.
    if (p->translated.kind == TranslatedSql::Kind::Block)
        throw EDatabaseError(QStringLiteral("Anonymous blocks run through the session"));
    for (const auto& n : p->translated.params)
        p->paramNames.push_back(QString::fromStdString(n));
    p->numberParams.resize(p->paramNames.size());
    for (size_t i = 0; i < p->numberParams.size(); ++i)
        p->numberParams[i] =
            isNumberColumn(m_db, p->translated.paramTables[i], p->translated.paramColumns[i]);
    // The text is split into tokens just when it has a double quote at all. The quotes are cut
    // off, so "Nome" with its quotes, six characters, is kept as the four of Nome.
    if (sql.contains(QLatin1Char('"')))
        for (const auto& t : lexOracle(sql.toStdString()))
            if (t.kind == TokenKind::QuotedIdent && t.text.size() >= 2)
                p->quotedNames.insert(QString::fromStdString(t.text.substr(1, t.text.size() - 2)));
    if (p->translated.kind == TranslatedSql::Kind::Statement) {
        // The authorizer sets both flags during the prepare below. They are cleared first so that
        // they speak of this statement and not of an earlier one.
        m_writesAutonomous = false;
        m_accountsDenied = false;
        const char* tail = nullptr;
        p->db = m_db;
        // The length goes with the text: nothing after a stray NUL may be cut off unseen.
        const auto& text = p->translated.sql;
        const int rc = sqlite3_prepare_v2(m_db, text.c_str(), int(text.size()), &p->stmt, &tail);
        if (rc != SQLITE_OK) fail(m_db, rc);
        // Blanks and semicolons after the statement do not count: "SELECT 1; ;" is one statement,
        // while "SELECT 1; SELECT 2" sets the flag. A comment left there counts as text.
        for (const char* end = text.c_str() + text.size(); tail && tail < end; ++tail)
            if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
                p->trailingText = true;
                break;
            }
        // A write to the autonomous tables goes to their own file, outside any transaction of this one.
        if (m_writesAutonomous && m_log) {
            // The first compile served to check the statement and to learn where it writes. It
            // could not run there, since the log is attached read-only, so the same text is
            // compiled again on the log's own connection, where the table is in the main schema.
            sqlite3_finalize(p->stmt);
            p->stmt = nullptr;
            p->db = m_log;
            p->autonomous = true;
            const int rc2 = sqlite3_prepare_v2(m_log, text.c_str(), int(text.size()), &p->stmt, nullptr);
            if (rc2 != SQLITE_OK) fail(m_log, rc2);
        }
    }
    return p;
}

void SqliteConnection::bindParams(Prepared& p, const Binds& binds) {
    const auto& names = p.paramNames;
    for (size_t i = 0; i < names.size(); ++i) {
        // SQLite counts parameters from 1, so name i goes to position i + 1. A name that the
        // caller gave no value is bound as NULL, not reported.
        const QVariant* v = binds.find(names[i]);
        if (v && p.numberParams[i])
            bindValue(p.stmt, int(i + 1), asNumberBeside(*v));
        else
            bindValue(p.stmt, int(i + 1), v ? *v : QVariant());
    }
}

std::vector<ColumnInfo> SqliteConnection::describe(const Prepared& p) const {
    sqlite3_stmt* st = p.stmt;
    const int ncol = sqlite3_column_count(st);
    std::vector<ColumnInfo> columns;
    columns.reserve(size_t(ncol));
    for (int i = 0; i < ncol; ++i) {
        const char* name = sqlite3_column_name(st, i);
        // Null for an expression, which has no declared type: callers then see an empty text.
        const char* decl = sqlite3_column_decltype(st, i);
        ColumnInfo info;
        info.name = QString::fromUtf8(name);
        // The server reports unquoted names in upper case, so "select nome" gives NOME, while an
        // alias written in quotes in the source stays as typed.
        if (isPlainIdentifier(name) && !p.quotedNames.contains(info.name)) info.name = info.name.toUpper();
        info.declaredType = decl ? QString::fromUtf8(decl) : QString();
        if (const char* origin = sqlite3_column_origin_name(st, i)) info.origin = QString::fromUtf8(origin);
        columns.push_back(std::move(info));
    }
    return columns;
}

// A query's rows read as asked for. The statement stays open on the connection until its last row is read
// or the connection is about to run something else (settle); a stored function run by the statement itself
// while it steps runs beside it, as it would with every row read at once.
class SqliteConnection::RowCursor : public Cursor {
public:
    RowCursor(SqliteConnection& connection, const std::shared_ptr<Prepared>& prepared)
        : m_connection(&connection), m_prepared(prepared) {
        // Registered before the first step. A stored function called by that step then finds this
        // cursor, and its attempt to settle it does nothing. If the step fails or finds no row,
        // close() takes the registration back, even though the destructor does not run after a
        // throw here.
        m_connection->m_cursor = this;
        // Described after the first step, as run() does.
        step(1, m_read);
        m_columns = connection.describe(*prepared);
    }
    ~RowCursor() override { close(); }

    bool fetch(size_t count, std::vector<std::vector<QVariant>>& rows) override {
        // Rows set aside by settle() come first, then the rest is stepped live: asked for 10 with
        // 4 set aside, these 4 are moved out and 6 more are read if the statement is still open.
        for (; count > 0 && m_next < m_read.size(); --count)
            rows.push_back(std::move(m_read[m_next++]));
        if (m_next == m_read.size()) {
            m_read.clear();
            m_next = 0;
            // An error met while settling is thrown in the call that hands out the last of the
            // rows read before it, and once: it is cleared before the throw.
            if (m_error) {
                const EDatabaseError e = *m_error;
                m_error.reset();
                throw e;
            }
        }
        if (count > 0 && m_prepared) step(count, rows);
        // True means that there may be more. With exactly 10 rows, fetch(10) stops before SQLite
        // reports the end and returns true, and the next call adds nothing and returns false.
        return m_prepared || m_next < m_read.size() || m_error;
    }

    void settle() {
        // While this statement is stepping, the call comes from a function it runs itself, and
        // stepping it again from inside is not possible.
        if (!m_prepared || m_stepping) return;
        try {
            // Reads the rest into memory and so closes the statement. For a large result this
            // costs the memory that the cursor was saving.
            step(std::numeric_limits<size_t>::max(), m_read);
        } catch (const EDatabaseError& e) {
            m_error = e; // told to whoever reads the rows, not to the statement that comes next
        }
    }

private:
    void step(size_t count, std::vector<std::vector<QVariant>>& rows) {
        sqlite3_stmt* st = m_prepared->stmt;
        // Set around sqlite3_step(), from which stored functions can come back into this
        // connection.
        m_stepping = true;
        for (; count > 0; --count) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                const int ncol = sqlite3_column_count(st); // the first step may have compiled it again
                std::vector<QVariant> row;
                row.reserve(size_t(ncol));
                for (int i = 0; i < ncol; ++i)
                    row.push_back(columnValue(st, i));
                rows.push_back(std::move(row));
                continue;
            }
            m_stepping = false;
            // Copied first, because close() gives up m_prepared. Closing before fail() throws
            // leaves the connection free of this cursor and the statement reset for its next use.
            sqlite3* db = m_prepared->db;
            SqliteConnection* connection = m_connection;
            close();
            if (rc != SQLITE_DONE) connection->fail(db, rc);
            return;
        }
        m_stepping = false;
    }

    void close() {
        if (!m_prepared) return;
        // The statement may stay in the cache, so it goes back reset and without values. Until the
        // reset it counts as busy, and prepare() would compile a second copy of the same text.
        sqlite3_reset(m_prepared->stmt);
        sqlite3_clear_bindings(m_prepared->stmt);
        m_prepared.reset();
        if (m_connection && m_connection->m_cursor == this) m_connection->m_cursor = nullptr;
    }

    friend class SqliteConnection;
    SqliteConnection* m_connection;
    std::shared_ptr<Prepared> m_prepared;      // null once every row is read
    std::vector<std::vector<QVariant>> m_read; // read by settle(), not handed out yet
    size_t m_next = 0;
    bool m_stepping = false;
    std::optional<EDatabaseError> m_error;
};

void SqliteConnection::settleCursor() {
    if (m_cursor) m_cursor->settle();
}

// The connection goes away: an open cursor keeps the rest of its rows.
void SqliteConnection::releaseCursor() {
    if (!m_cursor) return;
    m_cursor->settle();
    m_cursor->m_connection = nullptr;
    m_cursor = nullptr;
}

std::unique_ptr<Cursor> SqliteConnection::openCursor(const QString& sql, const Binds& binds) {
    // A cursor still registered after this is in the middle of a step, and the call comes from a
    // function that it runs. The query then takes the base class's way, as one cursor at a time is
    // tracked.
    settleCursor();
    const auto prepared = prepare(sql);
    Prepared& p = *prepared;
    // Only a plain read of the main file stays open; anything else runs at once.
    if (p.translated.kind != TranslatedSql::Kind::Statement || p.autonomous || !p.stmt ||
        !sqlite3_stmt_readonly(p.stmt) || sqlite3_column_count(p.stmt) == 0 || m_cursor)
        return Connection::openCursor(sql, binds);
    bindParams(p, binds);
    return std::make_unique<RowCursor>(*this, prepared);
}

int SqliteConnection::run(Prepared& p, const Binds& binds, ResultSet* out) {
    sqlite3_stmt* st = p.stmt;
    bindParams(p, binds);
    int rc = sqlite3_step(st);
    // Described after the first step: a statement compiled before its tables changed is compiled again
    // there, with their new columns.
    const int ncol = sqlite3_column_count(st);
    if (out) {
        // The columns are filled in even when no row comes back, so an empty result still has its
        // headings.
        out->columns = describe(p);
        out->rows.clear();
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        // Without a result to fill the rows are dropped, but stepping goes on, as the statement is
        // complete just when SQLite answers DONE.
        if (!out) continue;
        std::vector<QVariant> row;
        row.reserve(ncol);
        for (int i = 0; i < ncol; ++i)
            row.push_back(columnValue(st, i));
        out->rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        // Ends the failed statement and lets go of its locks before the exception leaves. The
        // result code is passed on, so fail() does not have to ask for it.
        sqlite3_reset(st);
        fail(p.db, rc);
    }
    // sqlite3_changes() keeps the count of the last write, so after a query it would give a number
    // left from an earlier statement. A read returns 0.
    const int changes = sqlite3_stmt_readonly(st) ? 0 : sqlite3_changes(p.db);
    sqlite3_reset(st);
    return changes;
}

int SqliteConnection::execute(const QString& sql, const Binds& binds, ResultSet* out) {
    settleCursor();
    const auto prepared = prepare(sql);
    Prepared& p = *prepared;
    // Such a statement has nothing compiled to run.
    if (p.translated.kind == TranslatedSql::Kind::NoOp) return 0;
    // Inside a transaction begin() has already made this check, and an autonomous write goes to
    // another file. What is left is a write that opens a transaction of its own.
    if (!p.autonomous && !inTransaction() && !sqlite3_stmt_readonly(p.stmt)) checkNoOtherWriter();
    return run(p, binds, out);
}

void SqliteConnection::executeReadOnly(const QString& sql, const Binds& binds, ResultSet* out,
                                       const ReadOnlyLimits& limits) {
    settleCursor();
    // Opened before compile(), because the access level is judged while the statement is being
    // compiled.
    AccessScope readOnly(*this, Access::ReadOnly);
    const auto prepared = compile(sql); // checked afresh: cached statements were authorized as the session's
    Prepared& p = *prepared;
    if (p.translated.kind == TranslatedSql::Kind::NoOp) return;
    if (p.trailingText) throw EDatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended"));
    // A second test beside the authorizer's: SQLite itself has to say that the compiled statement
    // changes nothing in the database.
    if (p.autonomous || !sqlite3_stmt_readonly(p.stmt))
        throw EDatabaseError(QStringLiteral(
            "ORA-01456: may not perform insert/delete/update operation inside a READ ONLY transaction"));
    LimitState state;
    state.deadlineMs = limits.timeLimitMs;
    state.cancelled = &limits.cancelled;
    state.clock.start();
    // SQLite asks pollLimits() about once per 1000 steps of its virtual machine, so a query that
    // is long in returning its first row can be stopped as well.
    sqlite3_progress_handler(m_db, 1000, &pollLimits, &state);
    // Takes the handler off on return and on a throw. It is declared after state and so destroyed
    // before it: the handler does not outlive what it points to.
    struct Restore {
        sqlite3* db;
        ~Restore() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
    } restore{m_db};
    try {
        run(p, binds, out);
    } catch (const EDatabaseError&) {
        // Other failures go on with the message they have. An interrupt is put into words for the
        // user below.
        if ((sqlite3_errcode(m_db) & 0xFF) != SQLITE_INTERRUPT) throw;
        if (state.timedOut)
            throw EDatabaseError(
                QStringLiteral("A consulta passou do tempo limite de %1 s e foi interrompida.")
                    .arg(QString::number(limits.timeLimitMs / 1000.0, 'f', 1)
                             .replace(QLatin1Char('.'), QLatin1Char(','))));
        throw EDatabaseError(QStringLiteral("Consulta cancelada pelo usuário."));
    }
}

void SqliteConnection::begin() {
    settleCursor();
    checkNoOtherWriter();
    // The write lock is taken at the start, waiting for another writer up to the limit: a transaction that
    // read first could not wait for it later. A write that changes nothing takes it on the main file alone;
    // BEGIN IMMEDIATE would also open the attached log file in every transaction.
    plainExec("BEGIN");
    // The statement below is prepared and stepped directly, not through plainExec(), so it needs a
    // scope of its own.
    AccessScope trusted(*this, Access::Trusted);
    // Compiled at the first transaction and kept for the later ones. WHERE 0 matches no row, but
    // as an UPDATE it still makes SQLite take the write lock when it is stepped.
    int rc = m_takeWriteLock ? SQLITE_OK
                             : sqlite3_prepare_v2(m_db, "UPDATE DUAL SET DUMMY = DUMMY WHERE 0", -1,
                                                  &m_takeWriteLock, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(m_takeWriteLock);
        // Reset at once, so that it is not left open inside the transaction and can be stepped
        // again by the next begin().
        sqlite3_reset(m_takeWriteLock);
    }
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        // BEGIN has succeeded by now. Without the ROLLBACK the caller would get an error and still
        // be inside a transaction.
        if (!sqlite3_get_autocommit(m_db)) plainExec("ROLLBACK");
        fail(m_db, rc);
    }
}

void SqliteConnection::commit() {
    try {
        plainExec("COMMIT");
    } catch (...) {
        // A COMMIT that fails, for instance because the file is busy, can leave the transaction
        // open. It is undone here, so after an error the work is rolled back and the caller can
        // start afresh.
        if (!sqlite3_get_autocommit(m_db)) plainExec("ROLLBACK");
        throw;
    }
}

void SqliteConnection::rollback() {
    // Does nothing without a transaction, so it can be called after begin() or commit() failed, or
    // when SQLite has rolled back by itself on a serious error.
    if (!sqlite3_get_autocommit(m_db)) plainExec("ROLLBACK");
}

bool SqliteConnection::inTransaction() const {
    // Asks SQLite and keeps no flag of its own. A SAVEPOINT outside BEGIN also turns autocommit
    // off, so it counts as a transaction.
    return m_db && !sqlite3_get_autocommit(m_db);
}

void SqliteConnection::savepoint(const QString& name) {
    // A name cannot be bound as a value, so it goes into the text as given and must be a valid
    // SQLite identifier.
    executeNative(QStringLiteral("SAVEPOINT ") + name);
}
void SqliteConnection::rollbackToSavepoint(const QString& name) {
    // The savepoint itself stays after this: it can be returned to again, and goes away with
    // releaseSavepoint() or the end of the transaction.
    executeNative(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}
void SqliteConnection::releaseSavepoint(const QString& name) {
    executeNative(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

qint64 SqliteConnection::nextval(const QString& sequence) {
    // Drawn and stored in the sequences' own database, so a rollback of this connection does not
    // give the number back and leaves a gap.
    const qint64 v = m_sequences->next(sequence);
    m_currval[sequence.toUpper()] = v;
    return v;
}

qint64 SqliteConnection::currval(const QString& sequence) {
    // The answer is the value this connection drew last, not the LAST of the store, which other
    // connections may have moved on. Before the first nextval() there is none, hence the error.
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
    if (password.isEmpty()) return std::nullopt;
    AccessScope trusted(*this, Access::Trusted);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT USERNAME, USER_ID, SALT, PASSWORD_HASH, ITERATIONS, ID_FUNCIONARIO FROM "
                           "SYS_ACCOUNTS WHERE USERNAME = ?1",
                           -1, &st, nullptr) != SQLITE_OK)
        fail(m_db, 0);
    // Trimmed and upper-cased in the same way as in createAccount(). The two must agree, or
    // accounts could not be found.
    const QByteArray key = login.trimmed().toUpper().toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
    std::optional<Account> result;
    if (sqlite3_step(st) == SQLITE_ROW) {
        // The bytes are copied, since SQLite's pointer is good just until the statement moves on
        // or is finalized.
        const QByteArray salt(static_cast<const char*>(sqlite3_column_blob(st, 2)),
                              sqlite3_column_bytes(st, 2));
        const QByteArray hash(static_cast<const char*>(sqlite3_column_blob(st, 3)),
                              sqlite3_column_bytes(st, 3));
        // The count the hash was made with, which need not be today's constant.
        const int iterations = sqlite3_column_int(st, 4);
        const QByteArray typed = deriveKey(password.toUtf8(), salt, iterations);
        // An account with an empty hash matches no password.
        if (!hash.isEmpty() && typed.size() == hash.size()) {
            // The differences of all the bytes are gathered before the decision, so the time taken
            // does not depend on where the first one lies.
            unsigned diff = 0;
            for (int i = 0; i < hash.size(); ++i)
                diff |= unsigned(uchar(hash[i]) ^ uchar(typed[i]));
            if (diff == 0) {
                Account a;
                a.login = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                a.userId = sqlite3_column_int64(st, 1);
                // NULL comes out as an empty variant: the login is not tied to an employee.
                a.employeeId = columnValue(st, 5);
                result = a;
            }
        }
    } else {
        // An unknown user costs what a wrong password costs, so the time tells nothing.
        static const QByteArray dummySalt(16, '\x5A');
        (void)deriveKey(password.toUtf8(), dummySalt, kHashIterations);
    }
    sqlite3_finalize(st);
    return result;
}

void SqliteConnection::createAccount(const QString& login, const QString& password, qint64 userId,
                                     const QVariant& employeeId) {
    if (password.isEmpty()) throw EDatabaseError(QStringLiteral("A senha do usuário não pode ser vazia."));
    AccessScope trusted(*this, Access::Trusted);
    QByteArray salt(16, Qt::Uninitialized);
    // Each account gets its own salt from the system's random generator, so equal passwords do not
    // give equal hashes.
    for (auto& ch : salt)
        ch = char(QRandomGenerator::system()->generate() & 0xFF);
    const QByteArray hash = deriveKey(password.toUtf8(), salt, kHashIterations);
    sqlite3_stmt* st = nullptr;
    // OR REPLACE also acts on USER_ID, which is UNIQUE: an existing row with the same login or the
    // same number is removed in favour of this one. This is also how a password is changed for an
    // existing login.
    if (sqlite3_prepare_v2(
            m_db,
            "INSERT OR REPLACE INTO SYS_ACCOUNTS(USERNAME, USER_ID, SALT, PASSWORD_HASH, ITERATIONS,"
            " ID_FUNCIONARIO, CREATED) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            -1, &st, nullptr) != SQLITE_OK)
        fail(m_db, 0);
    const QByteArray key = login.trimmed().toUpper().toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, userId);
    sqlite3_bind_blob(st, 3, salt.constData(), salt.size(), SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 4, hash.constData(), hash.size(), SQLITE_TRANSIENT);
    // Stored beside the hash, because authenticate() has to repeat the same number of rounds.
    sqlite3_bind_int(st, 5, kHashIterations);
    bindValue(st, 6, employeeId);
    sqlite3_bind_double(st, 7, toDays(QDateTime::currentDateTime()));
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) fail(m_db, rc);
}

// Stored functions are called from SQL under their mangled names and dispatched by argument count.
void SqliteConnection::registerStoredFunctions() {
    const auto names = StoredPackages::instance().functionNames();
    for (const auto& name : names) {
        const std::string mangled = mangleName(name.toStdString());
        // On the heap, because SQLite keeps the pointer for as long as the function is registered.
        // It is freed by the last callback below, when the function is replaced or the connection
        // closes.
        auto* ctxName = new QString(name);
        // The count of -1 accepts a call with any number of arguments. The right overload is
        // looked up by argc at each call. Registering a name again replaces the earlier function.
        sqlite3_create_function_v2(
            m_db, mangled.c_str(), -1, SQLITE_UTF8, new std::pair<SqliteConnection*, QString*>(this, ctxName),
            [](sqlite3_context* ctx, int argc, sqlite3_value** argv) {
                auto* data = static_cast<std::pair<SqliteConnection*, QString*>*>(sqlite3_user_data(ctx));
                SqliteConnection* self = data->first;
                const auto* routine =
                    StoredPackages::instance().find(StoredPackages::Kind::Function, *data->second, argc);
                // Stored functions run inside a session, so on a connection without one they count
                // as unknown, as does a call with a number of arguments that no overload takes.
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
                        // NULL becomes an empty variant, so the routine still gets one argument
                        // for each in the call.
                        args.emplace_back();
                        break;
                    }
                }
                // An exception must not pass through SQLite's C code. It is turned into an error
                // of the statement, which then fails with the text of the exception.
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
                        // Empty text is NULL here too, so a function's result compares like a
                        // stored value.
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
    // The count that compile() checks. It is set at the end, when the names just read have been
    // gone through.
    m_registeredFunctions = int(names.size());
}

} // namespace erp::db
