// Rendering a list printout of 200 and 1,000 pages: layout alone, layout plus PDF writing, and Qt's own
// PDF writer drawing the same cells (the page items of the laid-out document, each text with
// drawText into its box) as the anchor. "peak_MB" is how far the process's peak resident memory rose
// during the benchmark.
#include "platform/report/ListReport.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/VectorPipeline.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include <map>
#include <memory>

using namespace erp::report;

namespace {

// 243 / 4.6 is 52.8, so 52 whole rows fit on a page. orders() multiplies this by the wanted page
// count: 200 pages take 10,400 rows and 1,000 pages take 52,000.
constexpr int kRowsPerPage = 52; // A4 portrait list: 243 mm of body, 4.6 mm rows

// Fills the dataset for a page count on first use and keeps it in a static map, so benchmarks
// asking for the same count share one pipeline. Callers fetch it before their timed loop, which
// keeps the filling out of the figures. The pipelines live until the process ends, so the returned
// reference stays valid.
VectorPipeline& orders(int pages) {
    static std::map<int, std::unique_ptr<VectorPipeline>> pipes;
    // A count not seen before gets a null pointer here; holding a reference to the slot lets the
    // block below fill it in place.
    auto& pipe = pipes[pages];
    if (!pipe) {
        pipe = std::make_unique<VectorPipeline>(
            QStringList{"ID", "PECUARISTA", "PROPRIEDADE", "CIDADE", "DATA_ABATE", "CABECAS", "VALOR"});
        const QStringList cities{"Campo Grande", "Dourados", "Três Lagoas", "Corumbá", "Ponta Porã"};
        // The values follow the field order given above and derive from i alone, so each run
        // prints the same data: row 1 is Dourados, 2 January 2024, 11 head and 1234.56.
        for (int i = 1; i <= kRowsPerPage * pages; ++i)
            pipe->addRow({i, QStringLiteral("Pecuarista %1 da Silva").arg(i),
                          QStringLiteral("Fazenda São João %1").arg(i % 97), cities[i % cities.size()],
                          QDate(2024, 1, 1).addDays(i % 365), 10 + i % 90, 1234.56 * (i % 500)});
    }
    return *pipe;
}

// Shared by the three benchmarks so that they lay out the same cells. The second string of each
// column is a field name and must match one given to the pipeline in orders(). The widths add up
// to 104.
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

// The process's peak resident memory, reset to the current one where the kernel allows it.
qint64 peakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // A line such as "VmHWM:  51200 kB" loses its six-character label and yields 51200. The result
    // is 0 when the line is missing, as when the file cannot be opened.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}
qint64 resetPeakKb() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    return peakKb();
}

void BM_ListPrintoutLayout(benchmark::State& state) {
    ListReport list(&orders(int(state.range(0))));
    buildColumns(list);
    int pages = 0;
    // Only generate() is timed. The counter takes the page count of the last pass, so it shows
    // whether the rows-per-page estimate gives the 200 pages asked for.
    for (auto _ : state)
        pages = list.generate().pageCount();
    state.counters["pages"] = pages;
}

void BM_ListPrintoutToPdf(benchmark::State& state) {
    ListReport list(&orders(int(state.range(0))));
    buildColumns(list);
    QTemporaryDir dir;
    const qint64 base = resetPeakKb();
    for (auto _ : state) {
        const QString file = print(list, Device::PDFFile, dir.filePath("lista"));
        benchmark::DoNotOptimize(file);
    }
    state.counters["pages"] = double(state.range(0));
    state.counters["peak_MB"] = double(peakKb() - base) / 1024.0;
}

// The anchor: the same page items drawn by Qt's PDF writer, one drawText per text into its box.
void BM_QtWriterSameCells(benchmark::State& state) {
    ListReport list(&orders(int(state.range(0))));
    buildColumns(list);
    // Laid out once, before the base reading and the loop, so the figures cover drawing and
    // writing but not layout.
    const Document document = list.generate();
    QTemporaryDir dir;
    const qint64 base = resetPeakKb();
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath("qt.pdf"));
        writer.setResolution(720);
        // With zero margins the painter's origin is the corner of the sheet. Resolution and layout
        // are set before the painter starts, so they hold from the first page.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        // Declared after the writer and so destroyed first, which finishes the PDF while the
        // writer still exists, inside the timed pass.
        QPainter p(&writer);
        // Device units per millimetre: 720 / 25.4 is about 28.35, so an item 10 mm from the edge
        // lands at about 283.5. Line widths are scaled by the same factor.
        const double k = writer.resolution() / 25.4;
        const auto dev = [k](const QRectF& r) {
            return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
        };
        for (int i = 0; i < document.pageCount(); ++i) {
            // Starting the painter already opened page one; a call for i = 0 would leave a blank
            // page in front.
            if (i > 0) writer.newPage();
            for (const PageItem& item : document.page(i).items()) {
                if (const auto* t = std::get_if<TextItem>(&item)) {
                    p.setFont(t->font.toQFont());
                    p.setPen(t->color);
                    p.drawText(dev(t->rect), int(t->alignment) | Qt::TextDontClip, t->text);
                } else if (const auto* l = std::get_if<LineItem>(&item)) {
                    p.setPen(QPen(l->color, l->width * k));
                    p.drawLine(l->from * k, l->to * k);
                } else if (const auto* r = std::get_if<RectItem>(&item)) {
                    if (r->fill.isValid()) p.fillRect(dev(r->rect), r->fill);
                }
            }
        }
    }
    state.counters["pages"] = double(state.range(0));
    state.counters["peak_MB"] = double(peakKb() - base) / 1024.0;
}

BENCHMARK(BM_ListPrintoutLayout)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtWriterSameCells)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPrintoutToPdf)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return erp::bench::runBenchmarks(argc, argv);
}
