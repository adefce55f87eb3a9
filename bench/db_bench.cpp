// The dataset layer against the SQLite C API doing the same work: read 100,000 rows of 20 columns,
// Locate on them, apply 1,000 cached updates. With ERP_BENCH_PG naming a PostgreSQL owner's URI
// (scripts/pg-cluster.sh), the dataset's figures on a fresh base there as well, beside libpq doing the
// same: the read storing rows, and the 1,000 updates as one prepared UPDATE per row, in pipeline mode
// with one sync, and as one statement over all the rows.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>
#include <variant>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/postgresql/PostgresDialect.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/db/sqlite/SqliteDialect.h"
#include "platform/erpdb/ErpDatabase.h"

using namespace erp;

namespace {
// Runs the same reads, searches, updates and sums through the dataset layer and through the native
// database APIs, and times the SQL translation by itself. Each engine has a fixture, built on
// first use, that fills a table BENCH with the same values and attaches a database for the
// datasets. The dataset routines take that database as an argument, so one body serves both
// engines, while the raw read, search and PostgreSQL routes open connections of their own. The
// update benchmarks change C1 and C10 of the first 1,000 rows for good, and the searches use C19,
// which nothing changes. SQLite and translation benchmarks register statically; main adds the
// server ones when the environment names a server.
constexpr int kRows = 100000;

// Destroyed from the bottom up: the attached database, then the session with its connection, and
// the directory holding the file last.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    Fixture() {
        path = dir.filePath("bench.db");
        auto c = erpdb::createErpDatabase(path, "torqa");
        QString ddl = "CREATE TABLE BENCH(ID INTEGER PRIMARY KEY";
        // With ID these make 20 columns: C1 to C6 are decimals, C7 to C9 whole numbers and C10 to
        // C19 text. The bindings below and the PostgreSQL fixture split the columns at the same
        // indexes.
        for (int i = 1; i <= 19; ++i)
            ddl += QStringLiteral(", C%1 %2")
                       .arg(i)
                       .arg(i <= 6   ? "NUMBER(15,2)"
                            : i <= 9 ? "NUMBER(10)"
                                     : "VARCHAR2(40)");
        ddl += ");";
        c->executeNative(ddl);
        // All 100,000 inserts share one transaction; otherwise SQLite would commit each row
        // separately.
        c->executeNative("BEGIN");
        sqlite3_stmt* st = nullptr;
        // Parameter 1 is the ID, so column Ci is bound at i + 1, up to ?20 for C19.
        QString ins = "INSERT INTO BENCH VALUES(?1";
        for (int i = 2; i <= 20; ++i)
            ins += QStringLiteral(", ?%1").arg(i);
        ins += ")";
        sqlite3_prepare_v2(c->raw(), ins.toUtf8().constData(), -1, &st, nullptr);
        for (int r = 1; r <= kRows; ++r) {
            sqlite3_bind_int(st, 1, r);
            for (int i = 1; i <= 19; ++i) {
                if (i <= 6)
                    sqlite3_bind_double(st, i + 1, r * 1.25 + i);
                else if (i <= 9)
                    sqlite3_bind_int(st, i + 1, r * i);
                else {
                    const std::string s = "texto " + std::to_string(r) + " coluna " + std::to_string(i);
                    // SQLite must take its own copy, because the string dies at the end of this
                    // block, before the step that inserts it.
                    sqlite3_bind_text(st, i + 1, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
                }
            }
            sqlite3_step(st);
            // A stepped statement has to be reset before it can be bound again for the next row.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        // The commit has to come before the raw benchmarks, which open the file through separate
        // connections and would not see uncommitted rows.
        c->executeNative("COMMIT");
        // The session takes over the connection, so the filling has to be finished by now.
        session = erpdb::trustedSession(std::move(c), "TORQA", 1);
        database = bench::attachDatabase(*session);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

using Value = std::variant<std::monostate, long long, double, std::string>;

// Stores every value in a vector of variants, so the raw figure includes keeping the rows as a
// dataset must, not just stepping through them.
void BM_ReadRawApi(benchmark::State& state) {
    auto& f = fixture();
    sqlite3* db = nullptr;
    // A separate read-only connection to the fixture's file, opened outside the timed loop.
    // Preparing the statement is inside it, so each iteration pays for compiling the SQL.
    sqlite3_open_v2(f.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM BENCH", -1, &st, nullptr);
        std::vector<std::vector<Value>> rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<Value> row(20);
            for (int i = 0; i < 20; ++i) {
                // The type is asked for each value, not each column, since SQLite stores types by
                // value. NULL falls to the default and stays an empty variant.
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    row[size_t(i)] = (long long)sqlite3_column_int64(st, i);
                    break;
                case SQLITE_FLOAT:
                    row[size_t(i)] = sqlite3_column_double(st, i);
                    break;
                case SQLITE_TEXT:
                    // The text is copied because SQLite's pointer is good only until the next
                    // step. The byte count is asked for after the text, so it describes the
                    // converted form.
                    row[size_t(i)] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                 size_t(sqlite3_column_bytes(st, i)));
                    break;
                default:
                    break;
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_ReadRawApi)->Unit(benchmark::kMillisecond);

// The physical limit: the same rows stepped through and nothing stored.
void BM_ReadBareStep(benchmark::State& state) {
    auto& f = fixture();
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM BENCH", -1, &st, nullptr);
        int rows = 0;
        // No column is read, so SQLite need not hand over any value; what remains is the cost of
        // walking the table.
        while (sqlite3_step(st) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_ReadBareStep)->Unit(benchmark::kMillisecond);

// The dataset benchmarks take the database, so that they run alike on every driver.
void readDataset(benchmark::State& state, db::Database& database) {
    db::Query q(&database);
    q.SetSQL("SELECT * FROM BENCH");
    for (auto _ : state) {
        // Closing first makes the following Open run the query again; the first Close meets a
        // query that was never opened.
        q.Close();
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    }
}
void BM_ReadDataset(benchmark::State& state) {
    readDataset(state, *fixture().database);
}
BENCHMARK(BM_ReadDataset)->Unit(benchmark::kMillisecond);

// The cost of NUMBER arithmetic as the server computes it: the same expression over every row, as SQLite's
// binary operators and as the translation's decimal calls.
void arithmeticOverRows(benchmark::State& state, const char* sql) {
    auto& f = fixture();
    // Uses the session's own connection because SQLite functions belong to the connection they
    // were registered on, and the ORA_ calls would be unknown to a freshly opened one.
    auto* c = dynamic_cast<db::SqliteConnection*>(&f.session->connection());
    sqlite3_stmt* st = nullptr;
    // Compiled once outside the loop, so only execution is timed.
    sqlite3_prepare_v2(c->raw(), sql, -1, &st, nullptr);
    for (auto _ : state) {
        double sum = 0;
        // Every result is fetched and added up, so each row's expression is evaluated. The
        // aggregate statements return a single row and go round once.
        while (sqlite3_step(st) == SQLITE_ROW)
            sum += sqlite3_column_double(st, 0);
        // Rewinds the statement so that the next iteration starts again from the first row.
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
}

void BM_ArithmeticBinary(benchmark::State& state) {
    // The factor 1.0 forces a real division. Row 4 stores C3 and C5 as the integers 8 and 10, and
    // SQLite's integer division would give 0 instead of 0.8.
    arithmeticOverRows(state, "SELECT C1 * C4 + C2 - C3 * 1.0 / C5 FROM BENCH");
}
BENCHMARK(BM_ArithmeticBinary)->Unit(benchmark::kMillisecond);

void BM_ArithmeticDecimal(benchmark::State& state) {
    // The same formula nested as calls: the product, plus C2, minus the quotient. Any change to
    // one form must be made in the other for the figures to stay comparable.
    arithmeticOverRows(state, "SELECT ORA_SUB(ORA_ADD(ORA_MUL(C1, C4), C2), ORA_DIV(C3, C5)) FROM BENCH");
}
BENCHMARK(BM_ArithmeticDecimal)->Unit(benchmark::kMillisecond);

void BM_SumBinary(benchmark::State& state) {
    // TOTAL is SQLite's floating-point sum, which makes it the binary baseline for the SUM below.
    arithmeticOverRows(state, "SELECT TOTAL(C1) FROM BENCH");
}
BENCHMARK(BM_SumBinary)->Unit(benchmark::kMillisecond);

void BM_SumDecimal(benchmark::State& state) {
    arithmeticOverRows(state, "SELECT SUM(C1) FROM BENCH");
}
BENCHMARK(BM_SumDecimal)->Unit(benchmark::kMillisecond);

void BM_LocateRawApi(benchmark::State& state) {
    auto& f = fixture();
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // The table has no index on C19, so SQLite scans it. The match is in row 99,999 of 100,000,
    // close to the worst case.
    sqlite3_prepare_v2(db, "SELECT ID FROM BENCH WHERE C19 = ?1", -1, &st, nullptr);
    for (auto _ : state) {
        // The literal outlives the statement, so SQLite may use it without copying.
        sqlite3_bind_text(st, 1, "texto 99999 coluna 19", -1, SQLITE_STATIC);
        // One step is enough: it stops at the first match, and the reset drops the rest of the
        // scan.
        benchmark::DoNotOptimize(sqlite3_step(st));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_LocateRawApi)->Unit(benchmark::kMillisecond);

void locateDataset(benchmark::State& state, db::Database& database) {
    db::Query q(&database);
    q.SetSQL("SELECT * FROM BENCH");
    // Opened before the loop, so only the search through the loaded dataset is timed and not the
    // reading of the rows.
    q.Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(q.Locate("C19", QVariant("texto 99999 coluna 19")));
}
void BM_LocateDataset(benchmark::State& state) {
    locateDataset(state, *fixture().database);
}
BENCHMARK(BM_LocateDataset)->Unit(benchmark::kMillisecond);

void BM_ApplyRawApi(benchmark::State& state) {
    auto& f = fixture();
    auto* c = dynamic_cast<db::SqliteConnection*>(&f.session->connection());
    int round = 0;
    for (auto _ : state) {
        // The round number goes into the text, so within a run each iteration writes values that
        // differ from those already stored.
        ++round;
        c->executeNative("BEGIN");
        sqlite3_stmt* st = nullptr;
        // Prepared inside the timed part, once for the 1,000 rows, and finalised before the
        // commit.
        sqlite3_prepare_v2(c->raw(), "UPDATE BENCH SET C10 = ?1, C1 = ?2 WHERE ID = ?3", -1, &st, nullptr);
        for (int r = 1; r <= 1000; ++r) {
            const std::string s = "raw " + std::to_string(round) + " " + std::to_string(r);
            sqlite3_bind_text(st, 1, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 2, r * 0.5);
            sqlite3_bind_int(st, 3, r);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        c->executeNative("COMMIT");
    }
}
BENCHMARK(BM_ApplyRawApi)->Unit(benchmark::kMillisecond);

void applyDataset(benchmark::State& state, db::Database& database) {
    db::Query q(&database);
    // Ordered by ID so that record numbers follow the IDs 1 to 1,000, and the values built from
    // RecNo match those the raw version builds from its row number.
    q.SetSQL("SELECT ID, C1, C10 FROM BENCH WHERE ID <= 1000 ORDER BY ID");
    db::UpdateSQL u;
    // The row is found through :OLD_ID, the key as it was before the edit, while C10 and C1 take
    // the edited values.
    u.ModifySQL.SetText("UPDATE BENCH SET C10 = :C10, C1 = :C1 WHERE ID = :OLD_ID");
    // With cached updates, Post only keeps the change in the dataset and the database sees nothing
    // until ApplyUpdates. This is what lets the editing stay out of the timing.
    q.CachedUpdates = true;
    q.UpdateObject = &u;
    q.Open();
    int round = 0;
    for (auto _ : state) {
        // The edits are made with the clock stopped, so the figure covers only the transaction and
        // the applying.
        state.PauseTiming();
        ++round;
        // The previous round left the cursor at the end, so it has to go back before the walk.
        q.First();
        while (!q.Eof()) {
            q.Edit();
            q.FieldByName("C10")->SetAsString(QStringLiteral("ds %1 %2").arg(round).arg(q.RecNo()));
            q.FieldByName("C1")->SetAsFloat(q.RecNo() * 0.5);
            q.Post();
            q.Next();
        }
        state.ResumeTiming();
        database.StartTransaction();
        q.ApplyUpdates();
        database.Commit();
        // Runs after the database commit and drops the pending changes, so the next round applies
        // only its own 1,000.
        q.CommitUpdates();
    }
}
void BM_ApplyDataset(benchmark::State& state) {
    applyDataset(state, *fixture().database);
}
BENCHMARK(BM_ApplyDataset)->Unit(benchmark::kMillisecond);

// The same table on PostgreSQL, filled by the server itself.
struct PgFixture {
    QString server;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    PgFixture() {
        // The address of a new, empty database. It is kept because the raw libpq benchmarks
        // connect to it themselves.
        server = bench::freshPostgresDatabase(QStringLiteral("erp_bench_db"));
        auto c = erpdb::createErpDatabasePostgres(server, "torqa");
        QString ddl = "CREATE TABLE BENCH(ID NUMERIC(10) PRIMARY KEY";
        // The column list and the SELECT expressions grow in the same loop, so each column gets
        // the formula the SQLite fixture uses: row 2 has 3.5 in C1, 14 in C7 and 'texto 2 coluna
        // 10' in C10.
        QString fill = "INSERT INTO BENCH SELECT R";
        for (int i = 1; i <= 19; ++i) {
            ddl += QStringLiteral(", C%1 %2")
                       .arg(i)
                       .arg(i <= 6   ? "NUMERIC(15,2)"
                            : i <= 9 ? "NUMERIC(10)"
                                     : "VARCHAR(40)");
            fill += i <= 6   ? QStringLiteral(", R * 1.25 + %1").arg(i)
                    : i <= 9 ? QStringLiteral(", R * %1").arg(i)
                             : QStringLiteral(", 'texto ' || R || ' coluna %1'").arg(i);
        }
        c->executeNative(ddl + ")");
        // The server generates the rows in one statement, so nothing is sent per row.
        c->executeNative(fill + QStringLiteral(" FROM generate_series(1, %1) R").arg(kRows));
        // Gives the planner statistics at once instead of leaving the timings to depend on when
        // autovacuum runs.
        c->executeNative("ANALYZE BENCH");
        session = erpdb::trustedSession(std::move(c), "TORQA", 1);
        // Keeps the previous default session, so if the SQLite fixture is already there its
        // session stays the default. The separate name tells the two databases apart.
        database = bench::attachDatabase(*session, QStringLiteral("Bench_PG"), true);
    }
};

// Built only when a server benchmark actually runs, so a run without a server, or one that filters
// these out, never connects.
PgFixture& pgFixture() {
    static PgFixture f;
    return f;
}

void BM_ReadRawApiPg(benchmark::State& state) {
    auto& f = pgFixture();
    PGconn* conn = PQconnectdb(f.server.toUtf8().constData());
    for (auto _ : state) {
        // PQexec returns only once the whole result is in client memory, so the row count is known
        // and the vector can be reserved.
        PGresult* r = PQexec(conn, "SELECT * FROM BENCH");
        std::vector<std::vector<Value>> rows;
        rows.reserve(size_t(PQntuples(r)));
        for (int row = 0; row < PQntuples(r); ++row) {
            std::vector<Value> values(20);
            for (int i = 0; i < 20; ++i) {
                // A NULL leaves the variant empty. The test is needed because PQgetvalue returns
                // an empty string for NULL.
                if (PQgetisnull(r, row, i)) continue;
                const char* v = PQgetvalue(r, row, i);
                // Values arrive as text, so the type comes from the position: 0 and 7 to 9 are
                // whole numbers, 1 to 6 decimals, and the rest text.
                if (i == 0 || (i >= 7 && i <= 9))
                    values[size_t(i)] = std::strtoll(v, nullptr, 10);
                else if (i <= 6)
                    values[size_t(i)] = std::strtod(v, nullptr);
                else
                    values[size_t(i)] = std::string(v, size_t(PQgetlength(r, row, i)));
            }
            rows.push_back(std::move(values));
        }
        // Clearing the result frees the memory the value pointers refer to, so it has to follow
        // the copying.
        PQclear(r);
        benchmark::DoNotOptimize(rows);
    }
    PQfinish(conn);
}

// The translation alone: a sum of n columns (each "+" a call on SQLite) and the order list's kind of
// statement, for both engines.
std::string sumOf(int terms) {
    std::string sql = "SELECT C1";
    // Three terms give C1 + C2 + C3. The remainder wraps the names after C19, so term 20 is C1
    // again and the length is not bound by the number of columns.
    for (int i = 1; i < terms; ++i)
        sql += " + C" + std::to_string(i % 19 + 1);
    return sql + " FROM BENCH";
}

// Packs Oracle forms that need translating into one statement: NVL, DECODE, the (+) outer join,
// TRUNC on a date, a date compared with a string, and ROWNUM as a row limit. It is only
// translated, never run, so its tables need not exist.
const char* const kListStatement =
    "SELECT O.ID_ORDEM, O.DATA_ORDEM, NVL(O.VALOR, 0) * 1.5 + O.ACRESCIMO - O.DESCONTO AS TOTAL, "
    "DECODE(O.SITUACAO, 1, 'Aberta', 2, 'Aprovada', 'Outra') SITUACAO, P.NOME || ' - ' || P.CIDADE LOCAL "
    "FROM TORQA_PEC.ORDEM_COMPRA O, TORQA.PESSOA P WHERE P.ID(+) = O.ID_PESSOA AND O.DATA_ORDEM BETWEEN "
    ":INICIO AND :FIM AND TRUNC(O.DATA_ORDEM) >= '01/01/2021' AND ROWNUM <= 500 ORDER BY O.DATA_ORDEM DESC";

void translateOver(benchmark::State& state, const std::string& sql, const db::DialectBehavior& dialect) {
    // Built once before the loop, so the figure is the translation without the catalogue's
    // construction.
    const auto catalog = db::defaultCatalog(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(db::translateOracle(sql, catalog, dialect));
}

void BM_TranslateSum(benchmark::State& state) {
    translateOver(state, sumOf(int(state.range(0))), db::sqliteDialect());
}
// Each size is four times the one before, so times that grow much faster than fourfold show a cost
// that is not linear in the length.
BENCHMARK(BM_TranslateSum)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_TranslateSumPg(benchmark::State& state) {
    translateOver(state, sumOf(int(state.range(0))), db::postgresDialect());
}
BENCHMARK(BM_TranslateSumPg)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_TranslateStatement(benchmark::State& state) {
    translateOver(state, kListStatement, db::sqliteDialect());
}
BENCHMARK(BM_TranslateStatement)->Unit(benchmark::kMicrosecond);

void BM_TranslateStatementPg(benchmark::State& state) {
    translateOver(state, kListStatement, db::postgresDialect());
}
BENCHMARK(BM_TranslateStatementPg)->Unit(benchmark::kMicrosecond);

// The 1,000 updates of applyDataset straight through libpq, in a transaction as the apply runs.
enum class RawApply { PerRow, Pipeline, OneStatement };
// One body for three ways of sending: a round trip per row, all rows queued and answered together,
// or a single UPDATE joined to a list of values. They share the data, the transaction and the
// check on affected rows, so only the sending differs.
void applyRawPg(benchmark::State& state, RawApply how) {
    auto& f = pgFixture();
    PGconn* conn = PQconnectdb(f.server.toUtf8().constData());
    // Prepared once on this connection before timing. The single-statement way does not use it and
    // sends its own SQL each round.
    PQclear(PQprepare(conn, "upd", "UPDATE BENCH SET C10 = $1, C1 = $2 WHERE ID = $3", 3, nullptr));
    int round = 0;
    for (auto _ : state) {
        ++round;
        // These vectors own the strings whose pointers go to libpq, so they must live, unchanged,
        // until the statements are sent.
        std::vector<std::string> texts, numbers, ids;
        for (int r = 1; r <= 1000; ++r) {
            texts.push_back("raw " + std::to_string(round) + " " + std::to_string(r));
            numbers.push_back(std::to_string(r * 0.5));
            ids.push_back(std::to_string(r));
        }
        PQclear(PQexec(conn, "BEGIN"));
        if (how == RawApply::OneStatement) {
            std::string sql = "UPDATE BENCH SET C10 = V.T, C1 = V.N FROM (VALUES ";
            std::vector<const char*> values;
            for (int r = 0; r < 1000; ++r) {
                // Three parameters per row: r = 2 gives n = 6 and the placeholders $7, $8 and $9.
                // The 1,000 rows use 3,000, well under the protocol's limit of 65,535.
                const int n = r * 3;
                // The casts are needed because bare parameters in a VALUES list would be taken as
                // text, and text neither compares with the numeric ID nor assigns to C1.
                sql += (r ? ", ($" : "($") + std::to_string(n + 1) + "::VARCHAR, $" + std::to_string(n + 2) +
                       "::NUMERIC, $" + std::to_string(n + 3) + "::NUMERIC)";
                values.insert(values.end(),
                              {texts[size_t(r)].c_str(), numbers[size_t(r)].c_str(), ids[size_t(r)].c_str()});
            }
            sql += ") V(T, N, I) WHERE BENCH.ID = V.I";
            PGresult* res = PQexecParams(conn, sql.c_str(), int(values.size()), nullptr, values.data(),
                                         nullptr, nullptr, 0);
            // The count comes back as text, and a failed statement gives an empty string that
            // reads as 0, so this catches both errors and missed rows.
            if (std::atoi(PQcmdTuples(res)) != 1000) state.SkipWithError("multi-row update");
            PQclear(res);
        } else {
            // Entered only after the BEGIN has been answered, since libpq refuses to switch while
            // a command is still in progress.
            if (how == RawApply::Pipeline) PQenterPipelineMode(conn);
            for (int r = 0; r < 1000; ++r) {
                const char* values[] = {texts[size_t(r)].c_str(), numbers[size_t(r)].c_str(),
                                        ids[size_t(r)].c_str()};
                if (how == RawApply::Pipeline) {
                    // Only queues the update. libpq copies the parameters into its own buffer, so
                    // the local array may go out of scope before the answer is read.
                    PQsendQueryPrepared(conn, "upd", 3, values, nullptr, nullptr, 0);
                    continue;
                }
                PGresult* res = PQexecPrepared(conn, "upd", 3, values, nullptr, nullptr, 0);
                if (std::atoi(PQcmdTuples(res)) != 1) state.SkipWithError("update");
                PQclear(res);
            }
            if (how == RawApply::Pipeline) {
                // Marks the end of the batch and flushes what is still buffered, so the server
                // answers everything up to here.
                PQpipelineSync(conn);
                // Answers come in the order sent, and all of them have to be taken: leaving
                // pipeline mode fails while results are still waiting.
                for (int r = 0; r < 1000; ++r) {
                    PGresult* res = PQgetResult(conn);
                    if (std::atoi(PQcmdTuples(res)) != 1) state.SkipWithError("pipelined update");
                    PQclear(res);
                    PQclear(PQgetResult(conn)); // the NULL that ends each statement's results
                }
                PQclear(PQgetResult(conn)); // the sync
                PQexitPipelineMode(conn);
            }
        }
        PQclear(PQexec(conn, "COMMIT"));
    }
    PQfinish(conn);
}

} // namespace

// Needs only a QCoreApplication, as no widgets or reports are involved.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Registered at run time, after the options are parsed and before the run, so the command-line
    // filter applies to these as well. Without the variable they do not appear at all.
    if (!qEnvironmentVariableIsEmpty("ERP_BENCH_PG")) {
        benchmark::RegisterBenchmark("BM_ReadRawApi/postgresql", BM_ReadRawApiPg)
            ->Unit(benchmark::kMillisecond);
        // The lambda delays the fixture until the benchmark runs; naming the database here
        // directly would build it during registration.
        benchmark::RegisterBenchmark("BM_ReadDataset/postgresql", [](benchmark::State& st) {
            readDataset(st, *pgFixture().database);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_LocateDataset/postgresql", [](benchmark::State& st) {
            locateDataset(st, *pgFixture().database);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ApplyDataset/postgresql", [](benchmark::State& st) {
            applyDataset(st, *pgFixture().database);
        })->Unit(benchmark::kMillisecond);
        // The extra argument is passed on to the function at each run, so one function appears as
        // three benchmarks.
        benchmark::RegisterBenchmark("BM_ApplyRawPerRow/postgresql", applyRawPg, RawApply::PerRow)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ApplyRawPipeline/postgresql", applyRawPg, RawApply::Pipeline)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ApplyRawOneStatement/postgresql", applyRawPg, RawApply::OneStatement)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
