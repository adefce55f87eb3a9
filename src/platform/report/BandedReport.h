#pragma once

#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PageSetup.h"
#include "platform/report/Report.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

namespace erp::report {

// A report made of bands over a pipeline. Order on the page: page header, the title (first page
// only), the column header (every page), then per row the group headers that start, the detail
// and its sub-reports, the group footers that end; the summary after the last row; the page
// footer at the foot of every page. Without a pipeline the detail prints once.
class BandedReport : public Report {
public:
    using Hook = std::function<void(BandedReport&)>;

    explicit BandedReport(DataPipeline* pipeline = nullptr);
    ~BandedReport() override;
    BandedReport(const BandedReport&) = delete;
    BandedReport& operator=(const BandedReport&) = delete;

    DataPipeline* pipeline() const { return m_pipeline; }
    void setPipeline(DataPipeline* pipeline) { m_pipeline = pipeline; }
    const PageSetup& pageSetup() const { return m_pageSetup; }
    void setPageSetup(const PageSetup& setup) { m_pageSetup = setup; }
    const QString& documentTitle() const { return m_documentTitle; }
    void setDocumentTitle(const QString& title) { m_documentTitle = title; }

    Band& title() { return m_title; }
    Band& pageHeader() { return m_pageHeader; }
    Band& columnHeader() { return m_columnHeader; }
    Band& detail() { return m_detail; }
    Band& summary() { return m_summary; }
    Band& pageFooter() { return m_pageFooter; }
    const Band& title() const { return m_title; }
    const Band& pageHeader() const { return m_pageHeader; }
    const Band& columnHeader() const { return m_columnHeader; }
    const Band& detail() const { return m_detail; }
    const Band& summary() const { return m_summary; }
    const Band& pageFooter() const { return m_pageFooter; }
    Group& addGroup(const QString& field);
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }

    // Runs once at the start of each generation (reopen queries, set texts).
    void setBeforePrint(Hook hook) { m_beforePrint = std::move(hook); }
    // Off: a pipeline without rows gives no pages at all. Sub-reports never print without rows,
    // unless printBlankWhenEmpty is on.
    bool printWhenEmpty() const { return m_printWhenEmpty; }
    void setPrintWhenEmpty(bool on) { m_printWhenEmpty = on; }
    // A sub-report without rows still prints its title, column header and summary (sums at zero).
    bool printBlankWhenEmpty() const { return m_printBlankWhenEmpty; }
    void setPrintBlankWhenEmpty(bool on) { m_printBlankWhenEmpty = on; }
    // A sub-report that would not fit in the rest of the page but fits a fresh one starts there. The
    // height is read from the bands' fixed heights over its rows, before any hook runs.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool on) { m_keepTogether = on; }
    // The moment printed by date and time fields; unset = the start of each generation.
    void setPrintDateTime(const QDateTime& moment) { m_printDateTime = moment; }

    Document generate() override;
    int generate(PageSink& sink) override;

    // During a run: the parent of a sub-report, the page being filled (1-based), the row being
    // printed.
    BandedReport* parent() const { return m_parent; }
    int pageNumber() const;
    QDateTime printDateTime() const;
    QVariant currentValue(const QString& field) const;
    QString currentDisplayText(const QString& field) const;

    // The values of one row, taken before the cursor moves on.
    struct Row {
        QHash<QString, QVariant> values; // upper-cased field name
        QHash<QString, QString> texts;
    };

private:
    friend class Band;
    friend class ReportEngine;

    DataPipeline* m_pipeline;
    PageSetup m_pageSetup;
    QString m_documentTitle;
    Band m_title;
    Band m_pageHeader;
    Band m_columnHeader;
    Band m_detail;
    Band m_summary;
    Band m_pageFooter;
    std::vector<std::unique_ptr<Group>> m_groups;
    Hook m_beforePrint;
    bool m_printWhenEmpty = true;
    bool m_printBlankWhenEmpty = false;
    bool m_keepTogether = false;
    QDateTime m_printDateTime;

    BandedReport* m_parent = nullptr; // set for sub-reports
    // Run state.
    const Row* m_row = nullptr;
    int m_page = 0;
    QDateTime m_runMoment;
};

} // namespace erp::report
