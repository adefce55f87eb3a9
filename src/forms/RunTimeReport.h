#pragma once
// The base of the list printouts that screens build at run time over a dataset: the list layout of the
// report engine, the hooks of the report designs, and the report tool's own preview (maximized, the
// whole page in view, saved as PDF).
#include <vector>

#include "platform/db/FieldType.h"
#include "platform/report/ListReport.h"
#include "platform/report/QueryPipeline.h"

namespace erp::db {
class DataSet;
}
namespace erp::ui {
class DbGrid;
}

namespace erp::forms {

// A grid column as a list printout reads it.
struct PrintedColumn {
    QString caption;
    QString field;
    int width = 0; // pixels, as the grid shows it (hidden columns: their configured width)
    bool visible = true;
    db::FieldType type = db::FieldType::Unknown; // Unknown when the dataset lacks the field
    Qt::Alignment titleAlignment;                // horizontal only
    Qt::Alignment alignment;                     // of the cells, horizontal only
};

// The grid's columns in the order it shows them.
std::vector<PrintedColumn> printedColumns(const ui::DbGrid& grid);

class RunTimeReport : public report::Report {
public:
    RunTimeReport();
    ~RunTimeReport() override;
    RunTimeReport(const RunTimeReport&) = delete;
    RunTimeReport& operator=(const RunTimeReport&) = delete;

    // The report's dataset; none prints nothing, as does one without rows.
    db::DataSet* DataSet() const { return m_pipeline.dataSet(); }
    void SetDataSet(db::DataSet* dataSet) { m_pipeline.setDataSet(dataSet); }

    report::ListReport& List() { return m_list; }
    const report::ListReport& List() const { return m_list; }
    report::BandedReport& Bands() { return m_list.report(); }

    report::Document generate() override;

    // Generates the report and shows it on the screen (through the platform's screen device).
    void Preview();
    // The preview window itself, on pages already generated.
    void ShowPreview(const report::Document& pages);

protected:
    // Adds the column to the right of those already there, turning the page or leaving the column out
    // when it does not fit; false when left out.
    bool AddColumn(const PrintedColumn& column, Qt::Alignment titleAlignment, Qt::Alignment alignment);

    // A horizontal line across `band` at `y` mm; it follows the page's width when the page turns.
    report::Box* AddHorizontalLine(report::Band& band, double y);
    // Puts the current company's logo into `image` the first time it is asked (`loaded` is the flag
    // the design keeps for it) and only while the image is shown. Without a logo, or on any failure,
    // the header prints without one.
    static void LoadCompanyLogo(report::ImageBox& image, bool& loaded);

private:
    report::QueryPipeline m_pipeline;
    report::ListReport m_list;
    std::vector<report::Box*> m_lines;
};

} // namespace erp::forms
