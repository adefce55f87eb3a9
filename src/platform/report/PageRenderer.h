#pragma once

#include "platform/report/Document.h"

#include <QImage>

class QPainter;
class QPrinter;

namespace erp::report {

// Draws pages with QPainter. The painter's device must report its real resolution as its logical
// one (PDF writer, printer, an image with dots-per-metre set) so that point sizes come out right.
class PageRenderer {
public:
    // Draws `page` with its top-left corner at the painter's origin.
    static void render(QPainter& painter, const Page& page, double dotsPerMm);
    // A white image of the page at `dpi`.
    static QImage toImage(const Page& page, double dpi);
    // Writes every page to a PDF file; throws ReportError when the file cannot be written.
    static void toPdf(const Document& document, const QString& fileName);
    // Prints full-bleed on `printer` (its page layout is set from the document): every page, or the
    // page range set on the printer.
    static void toPrinter(const Document& document, QPrinter& printer);
};

} // namespace erp::report
