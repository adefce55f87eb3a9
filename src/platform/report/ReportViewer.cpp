/*
 * Shows a document one page at a time as an image inside a scroll area. Navigation is clamped and
 * goes through showPage(), which sets the page, computes the zoom, renders the image and then
 * announces the change. Changes of zoom mode, and resizes in the fitting modes, repeat only the
 * zoom and render steps. PageView paints whatever image the viewer holds, so the image and the
 * view's size have to change together.
 */
#include "platform/report/ReportViewer.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/Report.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace erp::report {
namespace {
constexpr int kDeadSpace = 30; // pixels around the page
}

// Paints the current page image on the window colour with a thin frame and shadow.
class ReportViewer::PageView : public QWidget {
public:
    // Has no parent at first; QScrollArea::setWidget() takes ownership of it.
    explicit PageView(ReportViewer* owner) : QWidget(nullptr), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const QImage& img = m_owner->m_image;
        if (img.isNull()) return;
        // Layout works in logical pixels: an image 2000 pixels wide with a device ratio of 2
        // covers 1000.
        const QSizeF logical = QSizeF(img.size()) / img.devicePixelRatio();
        const QRectF page(kDeadSpace, kDeadSpace, logical.width(), logical.height());
        p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 60));
        p.drawImage(page.topLeft(), img);
        p.setPen(Qt::darkGray);
        p.drawRect(page.adjusted(-0.5, -0.5, 0.5, 0.5));
    }

private:
    ReportViewer* m_owner;
};

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Window);
    m_view = new PageView(this);
    m_scroll->setWidget(m_view);
    // The view keeps the size renderPage() gives it, and the scroll ranges follow from that size.
    m_scroll->setWidgetResizable(false);
    m_scroll->verticalScrollBar()->setSingleStep(20);
    m_scroll->horizontalScrollBar()->setSingleStep(20);
    layout->addWidget(m_scroll);
    m_view->resize(2 * kDeadSpace, 2 * kDeadSpace);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::generate() {
    if (!m_report) return;
    setStatus(QStringLiteral("Gerando o relatório..."));
    setDocument(m_report->generate());
}

void ReportViewer::setDocument(Document document) {
    m_document = std::move(document);
    // Resetting to 0 makes showPage(1) render again; if page 1 was already shown, its shortcut
    // would keep the old document's image.
    m_page = 0;
    showPage(m_document.isEmpty() ? 0 : 1);
    if (m_document.isEmpty()) {
        m_image = QImage();
        m_view->resize(2 * kDeadSpace, 2 * kDeadSpace);
        m_view->update();
        setStatus(QStringLiteral("Nenhuma página"));
    }
}

void ReportViewer::firstPage() {
    gotoPage(1);
}
void ReportViewer::priorPage() {
    // On page 1 this asks for page 0, which gotoPage() brings back to 1.
    gotoPage(m_page - 1);
}
void ReportViewer::nextPage() {
    gotoPage(m_page + 1);
}
void ReportViewer::lastPage() {
    gotoPage(pageCount());
}

void ReportViewer::gotoPage(int page) {
    // qBound() needs its lower limit to be no higher than its upper one, which fails with a page
    // count of 0.
    if (m_document.isEmpty()) return;
    showPage(qBound(1, page, pageCount()));
}

void ReportViewer::showPage(int page) {
    // The page is already drawn, so only the scroll position changes and pageChanged is not
    // emitted.
    if (page == m_page && !m_image.isNull()) {
        m_scroll->verticalScrollBar()->setValue(0);
        return;
    }
    m_page = page;
    if (page == 0) return;
    // The zoom comes before the image, since in the fitting modes it depends on this page's own
    // paper size.
    updateZoom();
    renderPage();
    m_scroll->verticalScrollBar()->setValue(0);
    emit pageChanged(m_page);
    setStatus(QStringLiteral("Página %1 de %2").arg(m_page).arg(pageCount()));
}

void ReportViewer::setZoomMode(ZoomMode mode) {
    m_zoomMode = mode;
    updateZoom();
    renderPage();
}

void ReportViewer::setZoomPercent(int percent) {
    // The limits here are wider than those in updateZoom(): a request for 2 is stored as 2 but a
    // page is shown at 5 %.
    m_fixedPercent = qBound(1, percent, 1000);
    setZoomMode(ZoomMode::Percent);
}

void ReportViewer::updateZoom() {
    if (m_document.isEmpty() || m_page == 0) {
        m_zoom = m_zoomMode == ZoomMode::Percent ? m_fixedPercent : 100;
        return;
    }
    const QSizeF mm = m_document.page(m_page - 1).size();
    // 100 % is the paper's real size on this screen.
    const double pxPerMm = logicalDpiX() / 25.4;
    const QSize area = m_scroll->viewport()->size();
    // At 96 dpi a page 210 mm wide takes about 794 pixels at 100 %. A viewport of 1000 leaves 940
    // after the margins, so the zoom is about 118 %.
    const double fitWidth = (area.width() - 2 * kDeadSpace) / (mm.width() * pxPerMm) * 100.0;
    const double fitHeight = (area.height() - 2 * kDeadSpace) / (mm.height() * pxPerMm) * 100.0;
    switch (m_zoomMode) {
    case ZoomMode::PageWidth:
        m_zoom = fitWidth;
        break;
    case ZoomMode::WholePage:
        m_zoom = qMin(fitWidth, fitHeight);
        break;
    case ZoomMode::Percent:
        m_zoom = m_fixedPercent;
        break;
    }
    // A viewport smaller than the margins gives a negative fit; the lower limit turns it into 5 %.
    m_zoom = qBound(5.0, m_zoom, 1000.0);
}

void ReportViewer::renderPage() {
    if (m_document.isEmpty() || m_page == 0) return;
    const double ratio = devicePixelRatioF();
    // At 96 dpi, 150 % and a device ratio of 2 the page is rendered at 288 dpi. Tagging the image
    // with the ratio then brings it back to its 144 dpi size in logical pixels, with the detail of
    // the finer screen.
    const double dpi = logicalDpiX() * m_zoom / 100.0 * ratio;
    m_image = PageRenderer::toImage(m_document.page(m_page - 1), dpi);
    m_image.setDevicePixelRatio(ratio);
    const QSizeF logical = QSizeF(m_image.size()) / ratio;
    // Rounded up so that a fraction of a pixel isn't cut off the page's edge.
    m_view->resize(qCeil(logical.width()) + 2 * kDeadSpace, qCeil(logical.height()) + 2 * kDeadSpace);
    m_view->update();
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A fixed percentage doesn't depend on the window's size. In the fitting modes the costly
    // rendering is repeated only when the zoom really moves, as a height change alone leaves a
    // page-width fit as it was.
    if (m_zoomMode != ZoomMode::Percent && m_page > 0) {
        const double before = m_zoom;
        updateZoom();
        if (qAbs(before - m_zoom) > 0.01) renderPage();
    }
}

int ReportViewer::verticalPosition() const {
    return m_scroll->verticalScrollBar()->value();
}
void ReportViewer::setVerticalPosition(int position) {
    m_scroll->verticalScrollBar()->setValue(position);
}
int ReportViewer::verticalRange() const {
    const QScrollBar* s = m_scroll->verticalScrollBar();
    // The scroll bar's maximum is the last start position, not the content size: a 1500 pixel view
    // in a 600 pixel window has a maximum of 900, and adding the page step gives 1500.
    return s->maximum() + s->pageStep();
}
int ReportViewer::verticalVisible() const {
    return m_scroll->verticalScrollBar()->pageStep();
}
int ReportViewer::verticalIncrement() const {
    return m_scroll->verticalScrollBar()->singleStep();
}
int ReportViewer::horizontalPosition() const {
    return m_scroll->horizontalScrollBar()->value();
}
void ReportViewer::setHorizontalPosition(int position) {
    m_scroll->horizontalScrollBar()->setValue(position);
}
int ReportViewer::horizontalRange() const {
    const QScrollBar* s = m_scroll->horizontalScrollBar();
    // The visible width is added back for the same reason as in verticalRange().
    return s->maximum() + s->pageStep();
}
int ReportViewer::horizontalVisible() const {
    return m_scroll->horizontalScrollBar()->pageStep();
}
int ReportViewer::horizontalIncrement() const {
    return m_scroll->horizontalScrollBar()->singleStep();
}

void ReportViewer::print(QPrinter& printer) {
    // Prints from the document, not the screen image, so zoom and current page have no effect.
    PageRenderer::toPrinter(m_document, printer);
}

bool ReportViewer::print() {
    // False also means there was nothing to print; no dialog opens then.
    if (m_document.isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    print(printer);
    return true;
}

void ReportViewer::setStatus(const QString& text) {
    // Repeated texts emit no signal.
    if (text == m_status) return;
    m_status = text;
    emit statusChanged(m_status);
}

} // namespace erp::report
