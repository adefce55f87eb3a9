// Rendering a 200-page list printout: layout alone, and layout plus PDF writing.
#include "platform/report/ListReport.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/VectorPipeline.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace erp::report;

namespace {

constexpr int kRowsPerPage = 52; // A4 portrait list: 243 mm of body, 4.6 mm rows
constexpr int kPages = 200;

VectorPipeline& orders() {
    static VectorPipeline pipe = [] {
        VectorPipeline p({"ID", "PECUARISTA", "PROPRIEDADE", "CIDADE", "DATA_ABATE", "CABECAS", "VALOR"});
        const QStringList cities{"Campo Grande", "Dourados", "Três Lagoas", "Corumbá", "Ponta Porã"};
        for (int i = 1; i <= kRowsPerPage * kPages; ++i)
            p.addRow({i, QStringLiteral("Pecuarista %1 da Silva").arg(i),
                      QStringLiteral("Fazenda São João %1").arg(i % 97), cities[i % cities.size()],
                      QDate(2024, 1, 1).addDays(i % 365), 10 + i % 90, 1234.56 * (i % 500)});
        return p;
    }();
    return pipe;
}

void buildColumns(ListReport& list) {
    list.setTitle(QStringLiteral("Ordens de Compra de Matéria Prima"));
    list.setFooterText(QStringLiteral("TORQA - Sistemas Corporativos"));
    list.addColumn({"Número", "ID", 8, ListColumn::Unit::Characters, Qt::AlignRight});
    list.addColumn({"Pecuarista", "PECUARISTA", 28});
    list.addColumn({"Propriedade", "PROPRIEDADE", 24});
    list.addColumn({"Cidade", "CIDADE", 14});
    list.addColumn({"Abate", "DATA_ABATE", 10, ListColumn::Unit::Characters, Qt::AlignLeft, "dd/mm/yyyy"});
    list.addColumn({"Cabeças", "CABECAS", 7, ListColumn::Unit::Characters, Qt::AlignRight});
    list.addColumn({"Valor", "VALOR", 13, ListColumn::Unit::Characters, Qt::AlignRight, "##,###,##0.00"});
}

void BM_ListPrintoutLayout(benchmark::State& state) {
    ListReport list(&orders());
    buildColumns(list);
    int pages = 0;
    for (auto _ : state)
        pages = list.generate().pageCount();
    state.counters["pages"] = pages;
}

void BM_ListPrintoutToPdf(benchmark::State& state) {
    ListReport list(&orders());
    buildColumns(list);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const QString file = print(list, Device::PDFFile, dir.filePath("lista"));
        benchmark::DoNotOptimize(file);
        pages = kPages;
    }
    state.counters["pages"] = pages;
    state.counters["s_per_page"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

BENCHMARK(BM_ListPrintoutLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPrintoutToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
