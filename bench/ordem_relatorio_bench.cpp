// The order report of an order of 200 items (a demo order with its items multiplied): laid out only, and
// the whole call the screens make (queries, layout and PDF bytes).
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"
#include "purchase_orders/report/RelatoriosOrdemCompra.h"
#include "purchase_orders/report/U_OrdemCompraRelatorio.h"

using namespace erp;

namespace {

// The fixture generates demo data, picks one order and replaces its items, and both benchmarks
// report on that order through fixture().ordem. The first opens the report's data once and times
// only the repeated layout. The second times the complete call, which takes nothing but the order
// id, so the difference between the two is what the queries and the PDF output cost.
constexpr int kItens = 200;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<db::Session> session;
    std::unique_ptr<db::Database> database;
    double ordem = 0;

    Fixture() {
        session = bench::openErpSession(dir.filePath("relatorio.db"));
        erpdb::DemoOptions options;
        options.userPassword = QStringLiteral("demo");
        erpdb::generateDemoData(*session, options);
        database = bench::attachDatabase(*session);
        // The query finds its database by name rather than through a pointer, so attachDatabase
        // has to run first.
        db::Query q;
        q.DatabaseName = QStringLiteral("Data_Base");
        // Takes the lowest order id that has an advance, so the chosen order has advances as well
        // as items.
        q.SetSQL(
            QStringLiteral("SELECT MIN(ID_ORDEM_COMPRA_GADO) ID FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO"));
        q.Open();
        ordem = q.FieldByName(QStringLiteral("ID"))->AsFloat();
        db::Binds b;
        b.set(QStringLiteral("OC"), ordem);
        // The demo items are removed first, which leaves the order with exactly kItens items.
        session->execute(
            QStringLiteral("DELETE FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :OC"),
            b);
        // OC stays bound from above and only the other four values change. For i = 5 the species
        // is 2, the quantity 15, the weight 16 + 5 * 0.5 = 18.5, the price 295 and VALOR_PAUTA
        // 285.
        for (int i = 0; i < kItens; ++i) {
            b.set(QStringLiteral("ESPECIE"), 1 + i % 4);
            b.set(QStringLiteral("QTD"), 10 + i % 30);
            b.set(QStringLiteral("PESO"), 16.0 + (i % 9) * 0.5);
            b.set(QStringLiteral("VALOR"), 290.0 + i % 40);
            session->execute(
                QStringLiteral("INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
                               " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO,"
                               " VALOR_ARROBA, VALOR_PAUTA) VALUES"
                               " (TORQA_PEC.SQ_ITEM_ORDEM_COMPRA_GADO.NEXTVAL, :OC, :ESPECIE, :QTD, :PESO,"
                               " :VALOR, :VALOR - 10)"),
                b);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_RelatorioOrdemCompraLayout(benchmark::State& state) {
    purchase_orders::RelatorioOrdemCompra r;
    // Opened once ahead of the loop and closed after it, so each pass lays out data that is
    // already open.
    r.AbreRelatorio(fixture().ordem);
    int paginas = 0;
    for (auto _ : state)
        paginas = r.ppReport1.generate().pageCount();
    r.FechaRelatorio();
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_RelatorioOrdemCompraLayout)->Unit(benchmark::kMillisecond);

void BM_RelatorioOrdemCompraPdf(benchmark::State& state) {
    // Holds the size from the last pass; the PDF itself is dropped at the end of each one.
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = purchase_orders::relatorioOrdemCompraPdf(nullptr, fixture().ordem).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_RelatorioOrdemCompraPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
