/*
 * Builds a list printout on top of a BandedReport. The constructor creates the fixed header and
 * footer elements under names, and placeFrame() positions those that depend on the page width.
 * Each addColumn() call then puts a caption in the column header and a field in the detail at the
 * same left edge and width, turning the page to landscape when the room runs out. The setters and
 * placeFrame() find their elements by name, so those names have to stay as the constructor sets
 * them.
 */
#include "platform/report/ListReport.h"

namespace erp::report {
namespace {

// Band heights in millimetres; the labels and data texts of the columns fill the full height of
// their bands.
constexpr double kHeaderHeight = 20.0;
constexpr double kColumnHeaderHeight = 6.0;
constexpr double kDetailHeight = 4.6;
constexpr double kFooterHeight = 8.0;

ReportFont arial(double size, bool bold = false) {
    return ReportFont{QStringLiteral("Arial"), size, bold};
}

} // namespace

ListReport::ListReport(DataPipeline* pipeline) : m_report(pipeline) {
    PageSetup setup;
    setup.margins = QMarginsF(10, 10, 10, 10);
    m_report.setPageSetup(setup);
    m_report.setPrintWhenEmpty(false);

    Band& header = m_report.pageHeader();
    header.setHeight(kHeaderHeight);
    header.addImage(QRectF(0, 1, 45, 16)).setName(QStringLiteral("logo"));
    // The empty rectangles here and in the footer are placeholders that placeFrame() replaces at
    // the end of the constructor.
    Label& title = header.addLabel(QStringLiteral("Título do Relatório"), QRectF());
    title.setName(QStringLiteral("title"));
    title.setFont(arial(14, true));
    title.setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_report.columnHeader().setHeight(kColumnHeaderHeight);
    m_report.columnHeader().setColor(QColor(0xC0, 0xC0, 0xC0));
    m_report.detail().setHeight(kDetailHeight);
    m_report.detail().setColor(Qt::white);

    Band& footer = m_report.pageFooter();
    footer.setHeight(kFooterHeight);
    Label& text = footer.addLabel(QString(), QRectF());
    text.setName(QStringLiteral("footerText"));
    text.setFont(arial(7));
    Label& issue = footer.addLabel(QStringLiteral("Emissão:"), QRectF());
    issue.setName(QStringLiteral("issueLabel"));
    issue.setFont(arial(7, true));
    SystemField& when = footer.addSystemField(SystemFieldKind::DateTime, QRectF());
    when.setName(QStringLiteral("issueDateTime"));
    when.setFont(arial(7));
    Label& pageLabel = footer.addLabel(QStringLiteral("Página:"), QRectF());
    pageLabel.setName(QStringLiteral("pageLabel"));
    pageLabel.setFont(arial(7, true));
    pageLabel.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SystemField& page = footer.addSystemField(SystemFieldKind::PageNumber, QRectF());
    page.setName(QStringLiteral("pageNumber"));
    page.setFont(arial(7));
    page.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Has to come last, since placeFrame() looks up elements that must already exist and be named.
    placeFrame();
}

// Header and footer items that hang on the right edge follow the page when it turns.
void ListReport::placeFrame() {
    const double w = bandWidth();
    Band& header = m_report.pageHeader();
    header.find<Label>(QStringLiteral("title"))->setGeometry(QRectF(50, 0, w - 50, kHeaderHeight - 2));
    Band& footer = m_report.pageFooter();
    const double y = 2, h = 5;
    // With a band 190 mm wide the text runs from 0 to 90, the issue label from 95 to 108, its date
    // from 108 to 140, the page label from 169.5 to 182.5 and the number from 183 to 190.
    footer.find(QStringLiteral("footerText"))->setGeometry(QRectF(0, y, w - 100, h));
    footer.find(QStringLiteral("issueLabel"))->setGeometry(QRectF(w - 95, y, 13, h));
    footer.find(QStringLiteral("issueDateTime"))->setGeometry(QRectF(w - 82, y, 32, h));
    footer.find(QStringLiteral("pageLabel"))->setGeometry(QRectF(w - 20.5, y, 13, h));
    footer.find(QStringLiteral("pageNumber"))->setGeometry(QRectF(w - 7, y, 7, h));
}

void ListReport::setTitle(const QString& title) {
    m_report.pageHeader().find<Label>(QStringLiteral("title"))->setText(title);
    m_report.setDocumentTitle(title);
}

QString ListReport::title() const {
    return m_report.pageHeader().find<Label>(QStringLiteral("title"))->text();
}

void ListReport::setLogo(const QByteArray& imageData) {
    m_report.pageHeader().find<ImageBox>(QStringLiteral("logo"))->setImageData(imageData);
}

void ListReport::setFooterText(const QString& text) {
    m_report.pageFooter().find<Label>(QStringLiteral("footerText"))->setText(text);
}

bool ListReport::addColumn(const ListColumn& column) {
    const ReportFont detailFont = arial(8);
    const ReportFont headerFont = arial(8, true);
    double width = column.width;
    if (column.unit == ListColumn::Unit::Characters) {
        // As a grid sizes its columns: never narrower than the title.
        width = qMax(column.width * TextMetrics(detailFont).width(QStringLiteral("0")),
                     TextMetrics(headerFont).width(column.caption) + 0.5);
    }
    const double right = m_nextLeft + width;
    // The page turns once, at the first column that does not fit. Columns already placed stay
    // valid because they are measured from the left; only the frame has to move. The turn remains
    // even if this column is then dropped.
    if (right > bandWidth() && !isLandscape()) {
        PageSetup setup = m_report.pageSetup();
        setup.orientation = Orientation::Landscape;
        m_report.setPageSetup(setup);
        placeFrame();
    }
    // bandWidth() is read again here, as the turn may have widened it. A dropped column does not
    // advance m_nextLeft, so a narrower one can still follow. With widths of 190 and 277 mm, a 100
    // mm column ends at 101, a second ends at 203.5 and turns the page, a third would end at 306
    // and is dropped, and a 60 mm one then ends at 266 and fits.
    if (right > bandWidth()) {
        m_dropped << column.caption;
        return false;
    }
    // Only the horizontal part of the caller's alignment is used; vertically the cells are
    // centred.
    const Qt::Alignment align = (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    Label& label =
        m_report.columnHeader().addLabel(column.caption, QRectF(m_nextLeft, 0, width, kColumnHeaderHeight));
    label.setFont(headerFont);
    label.setAlignment(align);
    DataText& data = m_report.detail().addDataText(column.field, QRectF(m_nextLeft, 0, width, kDetailHeight));
    data.setFont(detailFont);
    data.setAlignment(align);
    data.setDisplayFormat(column.displayFormat);
    m_nextLeft = right + kColumnGap;
    m_columns << column.caption;
    return true;
}

Document ListReport::generate() {
    // A BandedReport without a pipeline would print its detail once, so the case is caught here
    // and gives a document without pages.
    if (!m_report.pipeline()) return Document(m_report.pageSetup());
    return m_report.generate();
}

int ListReport::generate(PageSink& sink) {
    if (!m_report.pipeline()) return 0;
    return m_report.generate(sink);
}

} // namespace erp::report
