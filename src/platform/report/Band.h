#pragma once

#include "platform/report/Element.h"

#include <QColor>
#include <functional>
#include <memory>
#include <vector>

namespace erp::report {

class BandedReport;
class DataPipeline;

enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

// A horizontal strip of a report, printed as a whole. Its height is the larger of height() and
// the bottom of its elements, plus what its memos grow.
class Band {
public:
    using Hook = std::function<void(Band&)>;

    Band(BandedReport& report, BandKind kind);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandedReport& report() const { return *m_report; }
    BandKind kind() const { return m_kind; }
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Background of the whole band; invalid = none.
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    // Runs each time before the band prints; it may change texts and visibility (the band's too).
    void setBeforePrint(Hook hook) { m_beforePrint = std::move(hook); }
    const Hook& beforePrint() const { return m_beforePrint; }

    Label& addLabel(const QString& text, const QRectF& mm);
    DataText& addDataText(const QString& field, const QRectF& mm);
    Memo& addMemo(const QString& field, const QRectF& mm);
    SystemField& addSystemField(SystemFieldKind kind, const QRectF& mm);
    Calc& addCalc(CalcFunction function, const QString& field, const QRectF& mm);
    ImageBox& addImage(const QRectF& mm);
    Line& addLine(const QPointF& from, const QPointF& to);
    Box& addBox(const QRectF& mm);
    // A child report over `pipeline`, printed after this band each time the band prints and only
    // when the child has rows. The parent's page header and footer frame its pages.
    BandedReport& addSubReport(DataPipeline* pipeline);

    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }
    const std::vector<std::unique_ptr<BandedReport>>& subReports() const { return m_subReports; }
    template <class T = Element> T* find(const QString& name) const {
        for (const auto& e : m_elements)
            if (e->name() == name)
                if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
    // The height of the band's fixed content (before memos grow).
    double naturalHeight() const;

    // Values of the row being printed by this band's report (a group footer sees the last row of
    // its group); outside a run, the pipeline's current row.
    QVariant value(const QString& field) const;
    QString displayText(const QString& field) const;

private:
    template <class T, class... A> T& add(A&&... args);

    BandedReport* m_report;
    BandKind m_kind;
    double m_height = 0;
    bool m_visible = true;
    QColor m_color;
    Hook m_beforePrint;
    std::vector<std::unique_ptr<Element>> m_elements;
    std::vector<std::unique_ptr<BandedReport>> m_subReports;
};

// Groups rows on a field: the header prints before the first row of each value, the footer after
// its last. Groups added first are the outer ones.
class Group {
public:
    Group(BandedReport& report, const QString& field);
    const QString& field() const { return m_field; }
    Band& header() { return m_header; }
    Band& footer() { return m_footer; }
    // Each group after the first starts on a new page.
    bool newPage() const { return m_newPage; }
    void setNewPage(bool on) { m_newPage = on; }
    // The header never ends a page alone: when it and the group's first detail line do not both fit,
    // they start the next page together.
    bool preventOrphans() const { return m_preventOrphans; }
    void setPreventOrphans(bool on) { m_preventOrphans = on; }

private:
    QString m_field;
    Band m_header;
    Band m_footer;
    bool m_newPage = false;
    bool m_preventOrphans = false;
};

} // namespace erp::report
