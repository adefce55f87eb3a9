// Converting a dataset of 10,000 rows to JSON, as the order webhook converts its payment forms and items:
// the rows as an array of objects, then the compact text that goes on the wire.
#include <QDateTime>
#include <benchmark/benchmark.h>

#include "integrations/DataSetConverter4D.h"
#include "platform/db/ClientDataset.h"
#include "platform/db/Field.h"

using erp::db::FieldType;

namespace {

// Two benchmarks convert the same in-memory dataset, which dados fills once and hands out by
// reference. The first stops at the array of objects and the second goes on to the text, so the
// gap between them is the cost of writing it out. Each reports iterations times rows as items,
// which makes the rate one of rows per second.
constexpr int kRows = 10000;

erp::db::ClientDataset& dados() {
    static erp::db::ClientDataset ds;
    // An active dataset was filled by an earlier call. Going on would define the fields and append
    // the rows a second time.
    if (ds.Active()) return ds;
    // The order of these definitions gives the indexes used below: ID_RACA is Fields(0) and
    // OBSERVACAO is Fields(7). A field inserted in between shifts the ones after it.
    ds.AddFieldDef(QStringLiteral("ID_RACA"), FieldType::Integer);
    ds.AddFieldDef(QStringLiteral("CODIGO_PRODUTO"), FieldType::String, 20);
    ds.AddFieldDef(QStringLiteral("QUANTIDADE"), FieldType::Integer);
    ds.AddFieldDef(QStringLiteral("MEDIA_PESO"), FieldType::Float);
    ds.AddFieldDef(QStringLiteral("VALOR_UNITARIO"), FieldType::Float);
    ds.AddFieldDef(QStringLiteral("VALOR_TOTAL"), FieldType::Float);
    ds.AddFieldDef(QStringLiteral("DATA_PAGAMENTO"), FieldType::DateTime);
    ds.AddFieldDef(QStringLiteral("OBSERVACAO"), FieldType::String, 200);
    ds.CreateDataSet();
    const QDateTime dia(QDate(2026, 12, 18), QTime(0, 0));
    for (int i = 0; i < kRows; ++i) {
        ds.Append();
        ds.Fields(0)->SetAsInteger(i % 7);
        ds.Fields(1)->SetAsString(QString::number(100200 + i));
        ds.Fields(2)->SetAsInteger(10 + i % 40);
        ds.Fields(3)->SetAsFloat(480.5 + i % 100 * 0.125);
        ds.Fields(4)->SetAsFloat(310.75);
        // Average weight times unit price times quantity, repeating the expressions of fields 3, 4
        // and 2. Row 0 gives 480.5 * 310.75 * 10 = 1493153.75.
        ds.Fields(5)->SetAsFloat((480.5 + i % 100 * 0.125) * 310.75 * (10 + i % 40));
        ds.Fields(6)->SetAsDateTime(dia.addDays(i % 60));
        // Rows 0, 3, 6 and so on get no note, so the conversion also meets fields without a value.
        // The dash and the accents make the other notes longer in UTF-8 than in characters.
        if (i % 3) ds.Fields(7)->SetAsString(QStringLiteral("Lote %1 – fazenda São João").arg(i));
        ds.Post();
    }
    ds.First();
    return ds;
}

void BM_RowsAsArray(benchmark::State& state) {
    auto& ds = dados();
    for (auto _ : state) {
        auto array = RetornaJsonArray(ds);
        benchmark::DoNotOptimize(array);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RowsAsArray)->Unit(benchmark::kMillisecond);

void BM_RowsAsArrayToText(benchmark::State& state) {
    auto& ds = dados();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray text = RetornaJsonArray(ds)->toJson();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_RowsAsArrayToText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
