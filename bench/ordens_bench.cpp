// Opening the order list and filling its planner on a database of 100,000 orders, against the raw query of
// the same window's rows (the list's statement with the same bound values, every row fetched).
#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"
#include "purchase_orders/list/OrdemCompraSql.h"
#include "purchase_orders/list/U_OrdemCompra.h"

using namespace erp;

namespace {

constexpr int kOrdens = 100000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;

    Fixture() {
        auto connection = erpdb::createErpDatabase(dir.filePath("ordens.db"), "torqa");
        auto* sqlite = connection.get();
        session = erpdb::trustedSession(std::move(connection), "TORQA", 1);
        erpdb::DemoOptions options;
        options.userPassword = QStringLiteral("demo");
        erpdb::generateDemoData(*session, options);
        // Orders of the four slaughter lines over about three years around today, 100,000 in all.
        const double hoje = core::DateTimeToDays(QDate::currentDate().startOfDay());
        sqlite->executeNative(
            QStringLiteral(
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1)"
                " INSERT INTO TORQA_PEC__ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO,"
                " CODIGO_EMPRESA, ID_LINHA_PRODUCAO, DATA_COMPRA, DATA_ABATE, SITUACAO, CODIGO_INDICE,"
                " ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE_ACESSOR, CABECA,"
                " NEGOCIACAO_MERCADO_FUTURO)"
                " SELECT 1000000 + I, 'C', CASE I % 4 WHEN 0 THEN 1 WHEN 1 THEN 1 WHEN 2 THEN 2 ELSE 3 END,"
                " CASE I % 4 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 4 ELSE 6 END,"
                " %2 - 560 + (I % 1100) - 5, %2 - 560 + (I % 1100),"
                " CASE I % 6 WHEN 0 THEN 'PE' WHEN 1 THEN 'FE' WHEN 2 THEN 'RE' WHEN 3 THEN 'AC'"
                " WHEN 4 THEN 'AP' ELSE 'CA' END, 1, 1 + I % 300, 1 + I % 300, 301 + I % 30, 40,"
                " CASE WHEN I % 10 = 0 THEN 1 ELSE 0 END FROM N")
                .arg(kOrdens)
                .arg(hoje, 0, 'f', 0));
        // The main file only: the sequences' and the log's files are attached read-only.
        sqlite->executeNative(QStringLiteral("ANALYZE main"));
        database = bench::attachDatabase(*session);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

db::Binds janela(const QDate& base) {
    db::Binds b;
    b.set(QStringLiteral("EMPRESA"), 1);
    b.set(QStringLiteral("ID_LINHA_PRODUCAO"), 1);
    b.set(QStringLiteral("ABATE"), 1);
    for (const char* p : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO",
                          "ID_ORDEM_COMPRA_GADO", "ORDEM_COMPRA", "FECHAMENTO", "EMISSAO"})
        b.set(QString::fromLatin1(p), 0);
    const char* situacoes[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
    for (int i = 0; i < 6; ++i)
        b.set(QStringLiteral("SITUACAO%1").arg(i + 1), QString::fromLatin1(situacoes[i]));
    b.set(QStringLiteral("DATA_INICIO"), core::DateTimeToDays(base.addDays(-14).startOfDay()));
    b.set(QStringLiteral("DATA_FIM"), core::DateTimeToDays(base.addDays(14).startOfDay()));
    return b;
}

// The list as the host opens it: created, shown (lines, permission, parameters, the first search) and
// its planner filled; then closed and freed.
void BM_AbreListaEPlanner(benchmark::State& state) {
    fixture();
    size_t itens = 0;
    for (auto _ : state) {
        auto* lista = new TF_OrdemCompra;
        lista->AfterConstruction();
        lista->Show();
        itens = lista->DBPlanner2->placedItems().size();
        delete lista;
    }
    state.counters["itens"] = double(itens);
}
BENCHMARK(BM_AbreListaEPlanner)->Unit(benchmark::kMillisecond);

// The same window's rows by the list's own statement, straight on the session.
void BM_ConsultaDaJanela(benchmark::State& state) {
    fixture();
    const db::Binds b = janela(QDate::currentDate());
    size_t linhas = 0;
    for (auto _ : state) {
        db::ResultSet rs;
        fixture().session->execute(purchase_orders::sql::OrdemCompra, b, &rs);
        linhas = rs.rows.size();
    }
    state.counters["linhas"] = double(linhas);
}
BENCHMARK(BM_ConsultaDaJanela)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
