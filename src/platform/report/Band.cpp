/*
 * Builds the contents of a band and answers questions about its size and the current row. The add
 * methods create elements that the band owns, and addSubReport() does the same for child reports.
 * Values come from the owning report, so they follow the row it is printing.
 */
#include "platform/report/Band.h"

#include "platform/report/BandedReport.h"

namespace erp::report {

Band::Band(BandedReport& report, BandKind kind) : m_report(&report), m_kind(kind) {}

// Defined here because the owned sub-reports need the complete BandedReport, which the header only
// declares.
Band::~Band() = default;

template <class T, class... A> T& Band::add(A&&... args) {
    auto element = std::make_unique<T>(*this, std::forward<A>(args)...);
    // The element lives on the heap, so the reference stays valid when the vector grows.
    T& ref = *element;
    m_elements.push_back(std::move(element));
    return ref;
}

Label& Band::addLabel(const QString& text, const QRectF& mm) {
    return add<Label>(text, mm);
}
DataText& Band::addDataText(const QString& field, const QRectF& mm) {
    return add<DataText>(field, mm);
}
Memo& Band::addMemo(const QString& field, const QRectF& mm) {
    return add<Memo>(field, mm);
}
SystemField& Band::addSystemField(SystemFieldKind kind, const QRectF& mm) {
    return add<SystemField>(kind, mm);
}
Calc& Band::addCalc(CalcFunction function, const QString& field, const QRectF& mm) {
    return add<Calc>(function, field, mm);
}
ImageBox& Band::addImage(const QRectF& mm) {
    return add<ImageBox>(mm);
}
Line& Band::addLine(const QPointF& from, const QPointF& to) {
    return add<Line>(from, to);
}
Box& Band::addBox(const QRectF& mm) {
    return add<Box>(mm);
}

BandedReport& Band::addSubReport(DataPipeline* pipeline) {
    auto child = std::make_unique<BandedReport>(pipeline);
    // Through the parent the child takes its page number and print time from the top report.
    child->m_parent = m_report;
    child->setPageSetup(m_report->pageSetup());
    child->setPrintWhenEmpty(false);
    BandedReport& ref = *child;
    m_subReports.push_back(std::move(child));
    return ref;
}

// Hidden elements do not count. A height of 10 with a visible element ending at 12 gives 12.
double Band::naturalHeight() const {
    double h = m_height;
    for (const auto& e : m_elements) {
        if (!e->isVisible()) continue;
        h = qMax(h, e->geometry().bottom());
    }
    return h;
}

QVariant Band::value(const QString& field) const {
    return m_report->currentValue(field);
}

QString Band::displayText(const QString& field) const {
    return m_report->currentDisplayText(field);
}

Group::Group(BandedReport& report, const QString& field)
    : m_field(field), m_header(report, BandKind::GroupHeader), m_footer(report, BandKind::GroupFooter) {}

} // namespace erp::report
