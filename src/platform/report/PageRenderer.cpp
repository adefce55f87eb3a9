#include "platform/report/PageRenderer.h"

#include "platform/report/ReportError.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace erp::report {
namespace {

QRectF toDevice(const QRectF& mm, double k) {
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

QPageLayout layoutFor(const PageSetup& setup) {
    const QPageSize size(setup.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter);
    return QPageLayout(
        size, setup.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void drawItems(QPainter& p, const Document& document, QPagedPaintDevice& device, double k, int from = 1,
               int to = 0) {
    const int last = to > 0 ? qMin(to, document.pageCount()) : document.pageCount();
    for (int i = qMax(1, from) - 1; i < last; ++i) {
        if (i > qMax(1, from) - 1 && !device.newPage())
            throw ReportError(QStringLiteral("Não foi possível iniciar uma nova página."));
        PageRenderer::render(p, document.page(i), k);
    }
}

} // namespace

void PageRenderer::render(QPainter& p, const Page& page, double k) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const ReportFont* currentFont = nullptr;
    double fontHeight = 0;
    for (const PageItem& item : page.items()) {
        if (const auto* r = std::get_if<RectItem>(&item)) {
            const QRectF rect = toDevice(r->rect, k);
            if (r->fill.isValid()) p.fillRect(rect, r->fill);
            if (r->penWidth > 0) {
                QPen pen(r->penColor, r->penWidth * k);
                pen.setJoinStyle(Qt::MiterJoin);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(rect);
            }
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            QPen pen(l->color, l->width * k);
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QPointF(l->from.x() * k, l->from.y() * k), QPointF(l->to.x() * k, l->to.y() * k));
        } else if (const auto* im = std::get_if<ImageItem>(&item)) {
            if (im->image.isNull() || im->rect.isEmpty()) continue;
            QRectF target = toDevice(im->rect, k);
            if (im->fit == ImageFit::KeepAspect) {
                QSizeF s = QSizeF(im->image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target = QRectF(target.center() - QPointF(s.width() / 2, s.height() / 2), s);
            }
            p.drawImage(target, im->image);
        } else if (const auto* t = std::get_if<TextItem>(&item)) {
            if (t->text.isEmpty()) continue;
            if (!currentFont || !(*currentFont == t->font)) {
                p.setFont(t->font.toQFont());
                fontHeight = p.fontMetrics().height();
                currentFont = &t->font;
            }
            p.setPen(t->color);
            const QRectF rect = toDevice(t->rect, k);
            // Widths were fitted when the page was laid out; clipping (costly in PDF) is left for
            // boxes lower than the font and for texts of several lines.
            int flags = static_cast<int>(t->alignment);
            if (fontHeight <= rect.height() + 0.5 && !t->text.contains(QLatin1Char('\n')))
                flags |= Qt::TextDontClip;
            p.drawText(rect, flags, t->text);
        }
    }
    p.restore();
}

QImage PageRenderer::toImage(const Page& page, double dpi) {
    const double k = dpi / 25.4;
    QImage image(qMax(1, qRound(page.size().width() * k)), qMax(1, qRound(page.size().height() * k)),
                 QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter p(&image);
    render(p, page, k);
    return image;
}

void PageRenderer::toPdf(const Document& document, const QString& fileName) {
    refuseDatabaseFile(fileName);
    QPdfWriter writer(fileName);
    writer.setResolution(720);
    writer.setPageLayout(layoutFor(document.pageSetup()));
    writer.setTitle(document.title());
    QPainter p;
    if (!p.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".")
                              .arg(QFileInfo(fileName).absoluteFilePath()));
    drawItems(p, document, writer, writer.resolution() / 25.4);
    p.end();
}

void PageRenderer::toPrinter(const Document& document, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(document.pageSetup()));
    if (!document.title().isEmpty()) printer.setDocName(document.title());
    QPainter p;
    if (!p.begin(&printer)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
    // A page range chosen in the print dialog limits what is printed.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    drawItems(p, document, printer, printer.resolution() / 25.4, range ? printer.fromPage() : 1,
              range ? printer.toPage() : 0);
    p.end();
}

} // namespace erp::report
