// Saving one record through the record editor's protocol (rights check, transaction, post, cached
// update applied through its insert statement, commit hook, commit, cache committed) against the raw
// work it does: the same insert, with the same bound values, in a transaction of its own. With
// ERP_BENCH_PG naming a PostgreSQL owner's URI (scripts/pg-cluster.sh), the same on a fresh base there,
// and libpq alone doing it (BEGIN, the prepared INSERT, COMMIT: three round trips).
#include <QApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include <libpq-fe.h>
#include <string>

#include "forms/C_DetailGrid5.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"

using namespace erp;

namespace {

const QString kInsert = QStringLiteral("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES "
                                       "(:CHAVE, :NUMERO, :DATA, :CARACTER)");

struct Fixture {
    QTemporaryDir dir;
    QString server;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    explicit Fixture(bool postgres) {
        if (postgres) {
            server = bench::freshPostgresDatabase(QStringLiteral("erp_bench_save"));
            session = erpdb::trustedSession(erpdb::createErpDatabasePostgres(server, "torqa"), "TORQA", 1);
        } else
            session =
                erpdb::trustedSession(erpdb::createErpDatabase(dir.filePath("save.db"), "torqa"), "TORQA", 1);
        database = std::make_unique<db::Database>(postgres ? "Data_Base_PG" : "Data_Base_SQLite");
        use();
    }
    // The editor reaches the database through the default session's "Data_Base".
    void use() {
        db::Session::setDefaultSession(session.get());
        database->Detach();
        database->SetDatabaseName("Data_Base");
        database->Attach(session->handle());
    }
};

Fixture& fixture(bool postgres) {
    static Fixture sqlite(false);
    if (!postgres) {
        sqlite.use();
        return sqlite;
    }
    static Fixture pg(true);
    pg.use();
    return pg;
}

// Keys keep growing across runs, so that no insert collides with an earlier one.
qint64 s_chave = 0;

void BM_SaveThroughProtocol(benchmark::State& state, bool postgres) {
    fixture(postgres);
    db::Query q;
    db::UpdateSQL upd;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(QStringLiteral("SELECT CHAVE, NUMERO, DATA, CARACTER FROM TORQA.CLAUSULA_IN WHERE 1 = 0"));
    q.CachedUpdates = true;
    q.UpdateObject = &upd;
    upd.InsertSQL.SetText(kInsert);
    q.Open();
    TF_DetailGrid5 editor;
    editor.MainTable = &q;
    int linhas = 0;
    for (auto _ : state) {
        editor.Novo();
        q.FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(int(++s_chave));
        q.FieldByName(QStringLiteral("NUMERO"))->SetAsFloat(10.5);
        q.FieldByName(QStringLiteral("DATA"))->SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime()));
        q.FieldByName(QStringLiteral("CARACTER"))->SetAsString(QStringLiteral("registro de teste"));
        editor.Grava();
        // The saved rows stay in the dataset; keep it small as a screen's would be.
        if (++linhas == 1000) {
            state.PauseTiming();
            q.Close();
            q.Open();
            linhas = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK_CAPTURE(BM_SaveThroughProtocol, sqlite, false)->Unit(benchmark::kMicrosecond);

void BM_SaveRawInsert(benchmark::State& state, bool postgres) {
    auto& f = fixture(postgres);
    for (auto _ : state) {
        db::Binds binds;
        binds.set(QStringLiteral("CHAVE"), qlonglong(++s_chave));
        binds.set(QStringLiteral("NUMERO"), 10.5);
        binds.set(QStringLiteral("DATA"), core::DateTimeToDays(QDateTime(QDate(2024, 3, 5), QTime())));
        binds.set(QStringLiteral("CARACTER"), QStringLiteral("registro de teste"));
        f.database->StartTransaction();
        f.database->Execute(kInsert, binds);
        f.database->Commit();
    }
}
BENCHMARK_CAPTURE(BM_SaveRawInsert, sqlite, false)->Unit(benchmark::kMicrosecond);

void BM_SaveRawLibpq(benchmark::State& state) {
    auto& f = fixture(true);
    PGconn* conn = PQconnectdb(f.server.toUtf8().constData());
    PQclear(PQprepare(conn, "ins",
                      "INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES ($1, $2, $3, $4)",
                      4, nullptr));
    const std::string data = std::to_string(core::DateTimeToDays(QDateTime(QDate(2024, 3, 5), QTime())));
    for (auto _ : state) {
        const std::string chave = std::to_string(++s_chave);
        const char* values[] = {chave.c_str(), "10.5", data.c_str(), "registro de teste"};
        PQclear(PQexec(conn, "BEGIN"));
        PGresult* r = PQexecPrepared(conn, "ins", 4, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
        PQclear(PQexec(conn, "COMMIT"));
    }
    PQfinish(conn);
}

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, [] {
        if (qEnvironmentVariableIsEmpty("ERP_BENCH_PG")) return;
        benchmark::RegisterBenchmark("BM_SaveThroughProtocol/postgresql", BM_SaveThroughProtocol, true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_SaveRawInsert/postgresql", BM_SaveRawInsert, true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_SaveRawLibpq/postgresql", BM_SaveRawLibpq)
            ->Unit(benchmark::kMicrosecond);
    });
}
