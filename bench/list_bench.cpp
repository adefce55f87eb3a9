// A browse list of 1,000,000 rows: the query opened and its grid's first screen painted, as a list screen
// shows it, against the same with every row read at open (the dataset's reading before it read rows as
// the grid scrolls to them) and the raw C API reading every row. "peak_MB" is how far the process's peak
// resident memory rose during the benchmark. With ERP_BENCH_PG naming a PostgreSQL owner's URI
// (scripts/pg-cluster.sh), the first screen on a fresh base there as well. ERP_BENCH_SMOKE makes the
// table small (CI runs every benchmark once).
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"
#include "platform/ui/controls/DbGrid.h"

using namespace erp;

namespace {

int rowCount() {
    return qEnvironmentVariableIsEmpty("ERP_BENCH_SMOKE") ? 1000000 : 20000;
}

const char* const kSelect =
    "SELECT ID, CODIGO, NOME, CIDADE, DATA_COMPRA, CABECAS, VALOR, SITUACAO FROM LISTA "
    "ORDER BY ID";

qint64 peakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
qint64 resetPeakKb() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    return peakKb();
}

QString fillSql() {
    return QStringLiteral("INSERT INTO LISTA SELECT R, 'C' || R, 'Pecuarista ' || R || ' da Silva', 'Cidade "
                          "' || (R %% 300), "
                          "45000 + R %% 900, 10 + R %% 90, R * 12.5, CASE R %% 3 WHEN 0 THEN 'PE' WHEN 1 "
                          "THEN 'FE' ELSE 'AP' END "
                          "FROM %1")
        .replace(QLatin1String("%%"), QLatin1String("%"));
}

const char* const kTable =
    "CREATE TABLE LISTA(ID NUMBER(10) PRIMARY KEY, CODIGO VARCHAR2(20), NOME VARCHAR2(60), "
    "CIDADE VARCHAR2(40), DATA_COMPRA DATE, CABECAS NUMBER(5), VALOR NUMBER(15,2), "
    "SITUACAO VARCHAR2(2))";

struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    Fixture() {
        path = dir.filePath("lista.db");
        auto c = erpdb::createErpDatabase(path, "torqa");
        c->executeNative(kTable);
        c->executeNative("BEGIN");
        c->executeNative(fillSql().arg(QStringLiteral("(WITH RECURSIVE N(R) AS (SELECT 1 UNION ALL SELECT R "
                                                      "+ 1 FROM N WHERE R < %1) SELECT R FROM N)")
                                           .arg(rowCount())));
        c->executeNative("COMMIT");
        session = erpdb::trustedSession(std::move(c), "TORQA", 1);
        database = bench::attachDatabase(*session, QStringLiteral("Lista"));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

struct PgFixture {
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    PgFixture() {
        const QString address = bench::freshPostgresDatabase(QStringLiteral("erp_bench_list"));
        auto c = erpdb::createErpDatabasePostgres(address, "torqa");
        c->executeNative(QString::fromLatin1(kTable)
                             .replace(QLatin1String("VARCHAR2"), QLatin1String("VARCHAR"))
                             .replace(QLatin1String("NUMBER"), QLatin1String("NUMERIC"))
                             .replace(QLatin1String("DATE"), QLatin1String("ORA_DATE")));
        c->executeNative(fillSql().arg(QStringLiteral("generate_series(1, %1) R").arg(rowCount())));
        c->executeNative("ANALYZE LISTA");
        session = erpdb::trustedSession(std::move(c), "TORQA", 1);
        database = bench::attachDatabase(*session, QStringLiteral("Lista_PG"), true);
    }
};

PgFixture& pgFixture() {
    static PgFixture f;
    return f;
}

// The list as a screen shows it: the query opened, its grid shown and painted once.
void firstScreen(benchmark::State& state, db::Database& database, bool everyRow) {
    db::Query q(&database);
    q.SetSQL(QString::fromLatin1(kSelect));
    db::DataSource source(&q);
    ui::DbGrid grid;
    grid.resize(1000, 700);
    grid.setDataSource(&source);
    const qint64 base = resetPeakKb();
    int shown = 0;
    for (auto _ : state) {
        q.Close();
        q.Open();
        if (everyRow) q.FetchAll();
        grid.show();
        const QPixmap screen = grid.grab();
        benchmark::DoNotOptimize(screen);
        shown = grid.dataModel()->rowCount();
        state.PauseTiming();
        q.Close();
        state.ResumeTiming();
    }
    state.counters["rows_read"] = shown;
    state.counters["peak_MB"] = double(peakKb() - base) / 1024.0;
}

void BM_ListFirstScreen(benchmark::State& state) {
    firstScreen(state, *fixture().database, false);
}
BENCHMARK(BM_ListFirstScreen)->Unit(benchmark::kMillisecond);

void BM_ListEveryRowAtOpen(benchmark::State& state) {
    firstScreen(state, *fixture().database, true);
}
BENCHMARK(BM_ListEveryRowAtOpen)->Unit(benchmark::kMillisecond)->Iterations(2);

// Scrolling to the end and searching the last row: every row read, as Locate and printing need them.
void BM_ListLocateLast(benchmark::State& state) {
    db::Query q(fixture().database.get());
    q.SetSQL(QString::fromLatin1(kSelect));
    for (auto _ : state) {
        q.Close();
        q.Open();
        benchmark::DoNotOptimize(q.Locate("ID", QVariant(rowCount())));
    }
}
BENCHMARK(BM_ListLocateLast)->Unit(benchmark::kMillisecond)->Iterations(2);

// The anchor: the raw C API stepping the same statement and keeping nothing.
void BM_ListRawStep(benchmark::State& state) {
    auto& f = fixture();
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_ListRawStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, [] {
        if (qEnvironmentVariableIsEmpty("ERP_BENCH_PG")) return;
        benchmark::RegisterBenchmark("BM_ListFirstScreen/postgresql", [](benchmark::State& st) {
            firstScreen(st, *pgFixture().database, false);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            "BM_ListEveryRowAtOpen/postgresql",
            [](benchmark::State& st) { firstScreen(st, *pgFixture().database, true); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    });
}
