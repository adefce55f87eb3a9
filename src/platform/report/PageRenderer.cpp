/*
 * Draws laid-out pages with QPainter onto images, PDF files and printers, turning millimetres into
 * device units with one factor, k = dpi / 25.4. All three routes end in the four-argument render,
 * which draws a page's items in order, so later ones cover earlier ones. Of these routes, only the
 * PDF one passes a cache of shaped texts, which lives as long as its writer. The PDF sink opens
 * its file at the first page, or at finish if there was none, and only finish commits it.
 */
#include "platform/report/PageRenderer.h"

#include "platform/report/ReportError.h"

#include <QFileInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>

namespace erp::report {

// One-line texts laid out once per text and font: a list repeats its captions, dates and names on every
// page, and laying a text out (itemizing, shaping) costs more than drawing it.
class ShapedTexts {
public:
    struct Shaped {
        QList<QGlyphRun> runs;
        qreal advance = 0;
        qreal height = 0;
    };

    // The key is font and text alone, so one cache must serve a single device and resolution. The
    // reference returned holds only until the next call, which may insert into the hash or clear
    // it.
    const Shaped& get(const ReportFont& font, const QFont& deviceFont, QPaintDevice* device,
                      const QString& text) {
        // The first entry, for a default ReportFont, is added by the constructor, so front() is
        // valid from the start. Other fonts are searched for one by one and appended on first use.
        auto* texts = &m_fonts.front().second;
        if (!(m_fonts.front().first == font)) {
            texts = nullptr;
            for (auto& [f, t] : m_fonts)
                if (f == font) texts = &t;
            if (!texts) texts = &m_fonts.emplace_back(font, QHash<QString, Shaped>()).second;
        }
        if (const auto it = texts->constFind(text); it != texts->constEnd()) return *it;
        // Bounded: a long report's distinct texts (names, values) would otherwise pile up.
        if (++m_count > kMaxTexts) {
            // Only the hashes are emptied, not the font list, so `texts` still points at a live
            // hash. After 20000 counted texts, the next new one clears them all and is itself
            // counted as 1.
            for (auto& [f, t] : m_fonts)
                t.clear();
            m_count = 1;
        }
        QTextLayout layout(text, deviceFont, device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A width no text reaches keeps everything on the single line that is created.
        line.setLineWidth(1e9);
        layout.endLayout();
        Shaped s;
        s.runs = layout.glyphRuns();
        s.advance = line.horizontalAdvance();
        s.height = line.ascent() + line.descent();
        return *texts->insert(text, std::move(s));
    }

    ShapedTexts() { m_fonts.emplace_back(ReportFont(), QHash<QString, Shaped>()); }

private:
    static constexpr int kMaxTexts = 20000;
    std::vector<std::pair<ReportFont, QHash<QString, Shaped>>> m_fonts;
    int m_count = 0;
};

namespace {

// At 720 dpi k is about 28.35, so a box 10 mm wide becomes about 283.5 units.
QRectF toDevice(const QRectF& mm, double k) {
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

// The margins of `setup` are not passed on: item positions count from the paper's corner, so a
// margin here would shift every item.
QPageLayout layoutFor(const PageSetup& setup) {
    const QPageSize size(setup.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter);
    return QPageLayout(
        size, setup.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// `from` and `to` are 1-based and inclusive, and a `to` of 0 means the last page. With 4 pages,
// from 3 and to 5, `last` is 4 and indexes 2 and 3 are drawn. The device already has its first
// page open, so newPage is called only before index 3.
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
    render(p, page, k, nullptr);
}

void PageRenderer::render(QPainter& p, const Page& page, double k, ShapedTexts* shaped) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Points into the page's own items, so the item list must not change while it is drawn. Runs
    // of items with equal fonts then set the painter's font once.
    const ReportFont* currentFont = nullptr;
    double fontHeight = 0;
    QFont deviceFont;
    for (const PageItem& item : page.items()) {
        if (const auto* r = std::get_if<RectItem>(&item)) {
            const QRectF rect = toDevice(r->rect, k);
            // The fill goes first so that the border, centred on the rectangle's edge, stays
            // visible over it.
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
                // A 200 x 100 image in a 50 x 50 target becomes 50 x 25, centred with 12.5 units
                // free above and below.
                QSizeF s = QSizeF(im->image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target = QRectF(target.center() - QPointF(s.width() / 2, s.height() / 2), s);
            }
            p.drawImage(target, im->image);
        } else if (const auto* t = std::get_if<TextItem>(&item)) {
            if (t->text.isEmpty()) continue;
            if (!currentFont || !(*currentFont == t->font)) {
                p.setFont(t->font.toQFont());
                fontHeight = p.fontMetrics().height();
                // Resolved against the painter's device, so cached layouts get the same size in
                // dots as text drawn by drawText.
                deviceFont = QFont(p.font(), p.device());
                currentFont = &t->font;
            }
            p.setPen(t->color);
            const QRectF rect = toDevice(t->rect, k);
            // Widths were fitted when the page was laid out; clipping (costly in PDF) is left for
            // boxes lower than the font and for texts of several lines.
            int flags = static_cast<int>(t->alignment);
            // Both heights are in device units; the half unit absorbs rounding when a box was made
            // exactly as high as its font.
            const bool oneLine = fontHeight <= rect.height() + 0.5 && !t->text.contains(QLatin1Char('\n'));
            if (oneLine) flags |= Qt::TextDontClip;
            constexpr int kPlaced = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop |
                                    Qt::AlignBottom | Qt::AlignVCenter | Qt::TextDontClip;
            // Flags outside kPlaced, such as word wrap or justification, need the full layout of
            // drawText, as does right-to-left text, since the placement below assumes
            // left-to-right.
            if (shaped && oneLine && (flags & ~kPlaced) == 0 && !t->text.isRightToLeft()) {
                // Placed in the box as drawText(rect, flags, text) places one line.
                const auto& s = shaped->get(t->font, deviceFont, p.device(), t->text);
                // In a box at x = 100 and 50 wide, a text with an advance of 20 starts at 130 when
                // right-aligned and at 115 when centred. With neither flag it stays at the box's
                // left or top edge.
                qreal x = rect.x(), y = rect.y();
                if (flags & Qt::AlignRight)
                    x += rect.width() - s.advance;
                else if (flags & Qt::AlignHCenter)
                    x += (rect.width() - s.advance) / 2;
                if (flags & Qt::AlignBottom)
                    y += rect.height() - s.height;
                else if (flags & Qt::AlignVCenter)
                    y += (rect.height() - s.height) / 2;
                for (const QGlyphRun& run : s.runs)
                    p.drawGlyphRun(QPointF(x, y), run);
                continue;
            }
            p.drawText(rect, flags, t->text);
        }
    }
    p.restore();
}

QImage PageRenderer::toImage(const Page& page, double dpi) {
    // For A4 at 300 dpi k is about 11.81, giving an image of 2480 x 3508 pixels.
    const double k = dpi / 25.4;
    QImage image(qMax(1, qRound(page.size().width() * k)), qMax(1, qRound(page.size().height() * k)),
                 QImage::Format_ARGB32_Premultiplied);
    // Dots per metre, 11811 at 300 dpi. They must be set before the painter begins, because fonts
    // sized in points take their pixel size from them.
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
    PdfPageSink sink(fileName);
    for (const Page& page : document.pages())
        sink.page(document, page);
    sink.finish(document);
}

// Member order matters: destruction runs in reverse, so the painter goes before the PDF writer it
// draws on, and the writer before the file it writes to.
struct PdfPageSink::Writer {
    QSaveFile file;
    std::unique_ptr<QPdfWriter> pdf;
    QPainter painter;
    ShapedTexts shaped;
    double k = 0;
    explicit Writer(const QString& name) : file(name) {}
};

PdfPageSink::PdfPageSink(const QString& fileName) : m_fileName(fileName) {}

PdfPageSink::~PdfPageSink() {
    // The painter may be inactive even though the writer exists, as start can throw before begin
    // succeeds.
    if (m_writer && m_writer->painter.isActive()) m_writer->painter.end();
    // Unfinished (a failure while laying the pages out): the file is not written.
}

// Paper, orientation and title are taken from the document given here, on the first call;
// documents passed with later pages do not change them.
void PdfPageSink::start(const Document& document) {
    refuseDatabaseFile(m_fileName);
    const auto cannotWrite = [&] {
        return ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".")
                               .arg(QFileInfo(m_fileName).absoluteFilePath()));
    };
    m_writer = std::make_unique<Writer>(m_fileName);
    if (!m_writer->file.open(QIODevice::WriteOnly)) throw cannotWrite();
    m_writer->pdf = std::make_unique<QPdfWriter>(&m_writer->file);
    // Resolution and layout have to be set before the painter begins, which opens the first page
    // with them.
    m_writer->pdf->setResolution(720);
    m_writer->pdf->setPageLayout(layoutFor(document.pageSetup()));
    m_writer->pdf->setTitle(document.title());
    if (!m_writer->painter.begin(m_writer->pdf.get())) throw cannotWrite();
    m_writer->k = m_writer->pdf->resolution() / 25.4;
}

void PdfPageSink::page(const Document& document, const Page& page) {
    if (!m_writer) start(document);
    // Starting the painter already opened page one, so a new page is asked for only from the
    // second on.
    if (m_pages > 0 && !m_writer->pdf->newPage())
        throw ReportError(QStringLiteral("Não foi possível iniciar uma nova página."));
    PageRenderer::render(m_writer->painter, page, m_writer->k, &m_writer->shaped);
    ++m_pages;
}

void PdfPageSink::finish(const Document& document) {
    // Without any page, this start opens the one blank page the file will hold.
    if (!m_writer) start(document);
    // Ending the painter writes the closing parts of the PDF, so it must come before commit, which
    // puts the finished file under its final name.
    m_writer->painter.end();
    if (!m_writer->file.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".")
                              .arg(QFileInfo(m_fileName).absoluteFilePath()));
}

void PageRenderer::toPrinter(const Document& document, QPrinter& printer) {
    // Puts the painter's origin at the paper's corner rather than at the printable area's,
    // matching how items are measured.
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
