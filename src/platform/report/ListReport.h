#pragma once

#include "platform/report/BandedReport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace erp::report {

// One column of a list printout.
struct ListColumn {
    enum class Unit { Characters, Millimetres };

    ListColumn() = default;
    ListColumn(QString caption, QString field, double width, Unit unit = Unit::Characters,
               Qt::Alignment alignment = Qt::AlignLeft, QString displayFormat = {})
        : caption(std::move(caption)), field(std::move(field)), width(width), unit(unit),
          alignment(alignment), displayFormat(std::move(displayFormat)) {}

    QString caption;
    QString field;
    // In `unit`. A character is the width of a "0" in the detail font, and a column measured in
    // characters is never narrower than its caption.
    double width = 15;
    Unit unit = Unit::Characters;
    Qt::Alignment alignment = Qt::AlignLeft; // header and data alike
    QString displayFormat;                   // number or date mask; empty = the pipeline's display text
};

// A plain listing of a pipeline built at run time: a page header with the logo stretched at the
// left and the title right-aligned (size 14), a silver column header, white detail rows, and a
// page footer with a fixed text, "Emissão:" with the print date and time and "Página:" with the
// page number. A4 portrait until a column does not fit, then landscape; a column that does not
// fit in landscape either is left out. An empty pipeline (or none) prints nothing.
//
// Elements are named for the callers that adjust them: "logo", "title" (page header),
// "footerText", "issueLabel", "issueDateTime", "pageLabel", "pageNumber" (page footer).
class ListReport : public Report {
public:
    explicit ListReport(DataPipeline* pipeline);

    void setTitle(const QString& title);
    QString title() const;
    // Missing or bad image data prints the header without logo.
    void setLogo(const QByteArray& imageData);
    void setFooterText(const QString& text);

    // Places the column to the right of the columns already there. Returns false when it was
    // left out for lack of room.
    bool addColumn(const ListColumn& column);
    bool isLandscape() const { return m_report.pageSetup().orientation == Orientation::Landscape; }
    // Captions of the columns printed and of those left out, in the order given.
    const QStringList& columns() const { return m_columns; }
    const QStringList& droppedColumns() const { return m_dropped; }

    // The underlying report, for further adjustment before generate().
    BandedReport& report() { return m_report; }
    Document generate() override;
    int generate(PageSink& sink) override;

    static constexpr double kColumnGap = 2.5; // mm between columns

private:
    double bandWidth() const { return m_report.pageSetup().printableRect().width(); }
    void placeFrame();

    BandedReport m_report;
    double m_nextLeft = 1.0;
    QStringList m_columns;
    QStringList m_dropped;
};

} // namespace erp::report
