// Saving one record through the record editor's protocol (rights check, transaction, post, cached
// update applied through its insert statement, commit hook, commit, cache committed) against the raw
// work it does: the same insert, with the same bound values, in a transaction of its own.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "forms/C_DetailGrid5.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/ErpDatabase.h"

using namespace erp;

namespace {

const QString kInsert = QStringLiteral("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES "
                                       "(:CHAVE, :NUMERO, :DATA, :CARACTER)");

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    Fixture() {
        session =
            erpdb::trustedSession(erpdb::createErpDatabase(dir.filePath("save.db"), "torqa"), "TORQA", 1);
        db::Session::setDefaultSession(session.get());
        database = std::make_unique<db::Database>("Data_Base");
        database->Attach(session->handle());
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Keys keep growing across runs, so that no insert collides with an earlier one.
qint64 s_chave = 0;

void BM_SaveThroughProtocol(benchmark::State& state) {
    fixture();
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
BENCHMARK(BM_SaveThroughProtocol)->Unit(benchmark::kMicrosecond);

void BM_SaveRawInsert(benchmark::State& state) {
    auto& f = fixture();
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
BENCHMARK(BM_SaveRawInsert)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
