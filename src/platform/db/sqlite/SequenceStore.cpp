/*
 * Hands out sequence numbers from a table of one row per name, where LAST holds the value given
 * last. Opening either sets the table up or probes the one that is there, and after that next()
 * moves a row forward while create() and exists() add or look for one. Names are upper-cased
 * before they are bound, so the case a caller writes makes no difference. SQLite failures leave as
 * EDatabaseError.
 */
#include "platform/db/sqlite/SequenceStore.h"

#include <QFileInfo>
#include <sqlite3.h>

#include "platform/db/DbError.h"

namespace erp::db {

namespace {
void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}
} // namespace

SequenceStore::SequenceStore(const QString& path, bool create) {
    const bool memory = path == QLatin1String(":memory:");
    if (!create && !QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("Arquivo de sequências não encontrado: %1").arg(path));
    // SQLite takes a zero-byte file for an empty database, so it gets a message of its own before
    // the probe below could report a missing table.
    if (!memory && !create && QFileInfo(path).size() == 0)
        throw EDatabaseError(QStringLiteral("Arquivo de sequências vazio: %1").arg(path));
    const int flags = QFileInfo(path).isWritable() || memory ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        flags | (memory ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("Não foi possível abrir o arquivo de sequências %1: %2")
                                 .arg(path, QString::fromUtf8(sqlite3_errmsg(m_db))));
    sqlite3_busy_timeout(m_db, 10000);
    // The SELECT on an existing store makes SQLite read the header and the schema now, so a wrong
    // file fails at opening and not at the first next().
    const char* setup = create ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                                 "CREATE TABLE SEQ(NAME TEXT PRIMARY KEY, LAST INTEGER NOT NULL);"
                               : "PRAGMA synchronous=NORMAL; SELECT NAME, LAST FROM SEQ LIMIT 1;";
    char* err = nullptr;
    if (sqlite3_exec(m_db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "erro");
        sqlite3_free(err);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw EDatabaseError(
            QStringLiteral("Arquivo de sequências inválido ou corrompido: %1 (%2)").arg(path, msg));
    }
}

SequenceStore::~SequenceStore() {
    sqlite3_close_v2(m_db);
}

qint64 SequenceStore::next(const QString& name) {
    sqlite3_stmt* st = nullptr;
    // One statement raises and reads LAST, so two connections cannot draw the same number: with
    // LAST at 41 it stores 42 and returns 42.
    check(m_db, sqlite3_prepare_v2(m_db, "UPDATE SEQ SET LAST = LAST + 1 WHERE NAME = ?1 RETURNING LAST", -1,
                                   &st, nullptr));
    const QByteArray key = name.toUpper().toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const qint64 v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    }
    // Read before finalize, as later calls on the connection may replace the message.
    const QString err = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(st);
    // DONE without a row means that the UPDATE matched no name.
    if (rc == SQLITE_DONE)
        throw EDatabaseError(QStringLiteral("ORA-02289: sequence %1 does not exist").arg(name.toUpper()));
    throw EDatabaseError(QStringLiteral("%1.NEXTVAL: %2").arg(name.toUpper(), err));
}

void SequenceStore::create(const QString& name, qint64 start) {
    sqlite3_stmt* st = nullptr;
    // A name already there keeps its LAST: creating it twice does not restart it.
    check(m_db,
          sqlite3_prepare_v2(m_db, "INSERT OR IGNORE INTO SEQ(NAME, LAST) VALUES(?1, ?2)", -1, &st, nullptr));
    const QByteArray key = name.toUpper().toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
    // next() adds before it returns, so a start of 1 is stored as 0.
    sqlite3_bind_int64(st, 2, start - 1);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    check(m_db, rc);
}

bool SequenceStore::exists(const QString& name) {
    sqlite3_stmt* st = nullptr;
    check(m_db, sqlite3_prepare_v2(m_db, "SELECT 1 FROM SEQ WHERE NAME = ?1", -1, &st, nullptr));
    const QByteArray key = name.toUpper().toUtf8();
    sqlite3_bind_text(st, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

} // namespace erp::db
