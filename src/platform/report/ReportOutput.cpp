/*
 * Sends a report to the screen, a printer or a PDF file. The PDF path streams pages into a sink
 * while the report generates them; the other two first build the whole document and stop if it has
 * no pages. Screen output goes through one replaceable presenter shared by the whole process.
 */
#include "platform/report/ReportOutput.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewer.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

namespace erp::report {
namespace {

void showInWindow(Report& report, const Document& document) {
    QDialog dialog;
    dialog.setWindowTitle(document.title().isEmpty() ? QStringLiteral("Visualização") : document.title());
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* viewer = new ReportViewer(&dialog);
    // The viewer keeps only a pointer to the report, which is enough because exec() blocks until
    // the window closes.
    viewer->setReport(&report);
    viewer->setDocument(document);
    layout->addWidget(viewer);
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

ScreenPresenter& presenter() {
    static ScreenPresenter p = showInWindow;
    return p;
}

} // namespace

void setScreenPresenter(ScreenPresenter p) {
    // An empty function restores the default window, so the stored presenter can be called without
    // a check.
    presenter() = p ? std::move(p) : ScreenPresenter(showInWindow);
}

QString pdfFileName(const QString& fileName) {
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return fileName;
    return fileName + QStringLiteral(".pdf");
}

QString print(Report& report, Device device, const QString& fileName, QPrinter* printer) {
    if (device == Device::PDFFile && fileName.trimmed().isEmpty())
        throw ReportError(QStringLiteral("Nome do arquivo PDF não informado."));
    if (device == Device::PDFFile) {
        // Written page by page as the report lays them out.
        const QString name = pdfFileName(fileName);
        PdfPageSink sink(name);
        // Without pages, finish() is skipped and the empty name tells the caller that no PDF was
        // made.
        if (report.generate(sink) == 0) return {};
        sink.finish();
        return name;
    }
    // PDF output has already returned, so the report runs only once per call.
    const Document document = report.generate();
    if (document.isEmpty()) return {};
    switch (device) {
    case Device::Screen:
        presenter()(report, document);
        return {};
    case Device::Printer: {
        if (printer) {
            PageRenderer::toPrinter(document, *printer);
        } else {
            QPrinter defaultPrinter(QPrinter::HighResolution);
            if (!defaultPrinter.isValid())
                throw ReportError(QStringLiteral("Nenhuma impressora disponível."));
            PageRenderer::toPrinter(document, defaultPrinter);
        }
        return {};
    }
    case Device::PDFFile:
        break; // written above
    }
    return {};
}

} // namespace erp::report
