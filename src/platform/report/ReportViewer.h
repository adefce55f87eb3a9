#pragma once

#include "platform/report/Document.h"

#include <QImage>
#include <QWidget>

class QPrinter;
class QScrollArea;
class QScrollBar;

namespace erp::report {

class Report;

// Shows generated pages one at a time inside a scroll box, with page navigation, zoom and
// printing. Page numbers are 1-based; 0 means no page.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percent };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    // The report that generate() runs; not owned.
    void setReport(Report* report) { m_report = report; }
    Report* report() const { return m_report; }
    // Runs the report again and shows its first page.
    void generate();
    void setDocument(Document document);
    const Document& document() const { return m_document; }

    int pageCount() const { return m_document.pageCount(); }
    int currentPage() const { return m_page; }
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Shows the page from its top, also when it is already shown; out-of-range numbers go to the
    // first or last page.
    void gotoPage(int page);

    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoomMode(ZoomMode mode);
    // Sets a fixed percentage (ZoomMode::Percent).
    void setZoomPercent(int percent);
    // The effective zoom, also in the fitting modes.
    double zoomPercent() const { return m_zoom; }

    // The scroll box: position, content size, visible size and line increment, in pixels.
    int verticalPosition() const;
    void setVerticalPosition(int position);
    int verticalRange() const;
    int verticalVisible() const;
    int verticalIncrement() const;
    int horizontalPosition() const;
    void setHorizontalPosition(int position);
    int horizontalRange() const;
    int horizontalVisible() const;
    int horizontalIncrement() const;

    QString statusText() const { return m_status; }

    // Prints the generated pages (the printer's page range applies). Throws ReportError.
    void print(QPrinter& printer);
    // Asks for the printer with the print dialog; false when the user cancels.
    bool print();

    // The image of the page shown, as drawn (for tests and thumbnails).
    const QImage& pageImage() const { return m_image; }

signals:
    void pageChanged(int page);
    void statusChanged(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PageView;

    void showPage(int page);
    void updateZoom();
    void renderPage();
    void setStatus(const QString& text);

    Report* m_report = nullptr;
    Document m_document;
    int m_page = 0;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    double m_zoom = 100;
    int m_fixedPercent = 100;
    QString m_status;
    QImage m_image;
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
};

} // namespace erp::report
