#pragma once

#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <QImage>
#include <memory>

class QPainter;
class QPrinter;

namespace erp::report {

class ShapedTexts;

// Draws pages with QPainter. The painter's device must report its real resolution as its logical
// one (PDF writer, printer, an image with dots-per-metre set) so that point sizes come out right.
class PageRenderer {
public:
    // Draws `page` with its top-left corner at the painter's origin.
    static void render(QPainter& painter, const Page& page, double dotsPerMm);
    // The same, with one-line texts shaped once per text and font into `shaped` (kept across pages).
    static void render(QPainter& painter, const Page& page, double dotsPerMm, ShapedTexts* shaped);
    // A white image of the page at `dpi`.
    static QImage toImage(const Page& page, double dpi);
    // Writes every page to a PDF file; throws ReportError when the file cannot be written.
    static void toPdf(const Document& document, const QString& fileName);
    // Prints full-bleed on `printer` (its page layout is set from the document): every page, or the
    // page range set on the printer.
    static void toPrinter(const Document& document, QPrinter& printer);
};

// Writes the pages it is handed to a PDF file as they come, so that memory does not grow with the page
// count. The file appears whole at finish(), or not at all (an old file of that name stays as it was).
class PdfPageSink : public PageSink {
public:
    explicit PdfPageSink(const QString& fileName);
    ~PdfPageSink() override;
    PdfPageSink(const PdfPageSink&) = delete;
    PdfPageSink& operator=(const PdfPageSink&) = delete;

    void page(const Document& document, const Page& page) override;
    // Completes the file (a document without pages writes an empty one); throws ReportError.
    void finish(const Document& document = Document());
    int pageCount() const { return m_pages; }

private:
    struct Writer;
    void start(const Document& document);
    QString m_fileName;
    std::unique_ptr<Writer> m_writer;
    int m_pages = 0;
};

} // namespace erp::report
