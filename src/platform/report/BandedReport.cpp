/*
 * Turns the bands of a report and the rows of its pipeline into pages. Each generate() makes a
 * ReportEngine for one run: run() opens the first page, runBody() walks the rows, and printBand()
 * runs a band's hook, measures it, breaks the page if needed, places it and runs its sub-reports,
 * which lead back to runBody(). They share the position m_y, so a break deep in a sub-report moves
 * its parent too. Reports see the row being printed through m_row, which points into the engine
 * and is cleared by its destructor.
 */
#include "platform/report/BandedReport.h"

#include <cmath>
#include <deque>
#include <map>

namespace erp::report {

BandedReport::BandedReport(DataPipeline* pipeline)
    : m_pipeline(pipeline), m_title(*this, BandKind::Title), m_pageHeader(*this, BandKind::PageHeader),
      m_columnHeader(*this, BandKind::ColumnHeader), m_detail(*this, BandKind::Detail),
      m_summary(*this, BandKind::Summary), m_pageFooter(*this, BandKind::PageFooter) {}

BandedReport::~BandedReport() = default;

Group& BandedReport::addGroup(const QString& field) {
    m_groups.push_back(std::make_unique<Group>(*this, field));
    return *m_groups.back();
}

int BandedReport::pageNumber() const {
    return m_parent ? m_parent->pageNumber() : m_page;
}

// A run fixes its moment once at the start, so pages made on both sides of midnight show the same
// date. Sub-reports ask their parent.
QDateTime BandedReport::printDateTime() const {
    if (m_parent) return m_parent->printDateTime();
    if (m_runMoment.isValid()) return m_runMoment;
    return m_printDateTime.isValid() ? m_printDateTime : QDateTime::currentDateTime();
}

// The captured row comes first, because the pipeline's cursor is already on the next row when
// group footers print. Keys are upper case, so the case of `field` does not matter there. With no
// captured value and no current row the result is an invalid QVariant.
QVariant BandedReport::currentValue(const QString& field) const {
    if (m_row) {
        auto it = m_row->values.constFind(field.toUpper());
        if (it != m_row->values.constEnd()) return *it;
    }
    if (m_pipeline && !m_pipeline->Eof()) return m_pipeline->Value(field);
    return {};
}

QString BandedReport::currentDisplayText(const QString& field) const {
    if (m_row) {
        auto it = m_row->texts.constFind(field.toUpper());
        if (it != m_row->texts.constEnd()) return *it;
    }
    if (m_pipeline && !m_pipeline->Eof()) return m_pipeline->DisplayText(field);
    return {};
}

// Lays the bands out page by page. Lengths are millimetres on the page.
class ReportEngine {
public:
    explicit ReportEngine(BandedReport& top, PageSink* sink = nullptr)
        : m_top(top), m_doc(top.pageSetup()), m_sink(sink) {}
    // Also when a hook throws: no report may keep pointing at rows of a finished run.
    ~ReportEngine() {
        for (auto& [report, rows] : m_rows)
            report->m_row = nullptr;
        m_top.m_row = nullptr;
        m_top.m_page = 0;
        m_top.m_runMoment = QDateTime();
    }

    Document run() {
        BandedReport& r = m_top;
        r.m_runMoment = r.m_printDateTime.isValid() ? r.m_printDateTime : QDateTime::currentDateTime();
        m_doc.setTitle(r.m_documentTitle);
        m_printable = r.m_pageSetup.printableRect();
        if (r.m_beforePrint) r.m_beforePrint(r);
        if (r.m_pipeline) r.m_pipeline->First();
        // A report without a pipeline counts as having rows and prints its detail once.
        const bool hasRows = !r.m_pipeline || !r.m_pipeline->Eof();
        if (hasRows || r.m_printWhenEmpty) {
            m_titlePending = true;
            // Must come before startPage(), which prints the column headers of the reports listed
            // in m_active.
            m_active.push_back(&r);
            startPage();
            runBody(r);
            finishPage();
        }
        // The total is known only now. Texts waiting for it are filled in before the pages kept
        // back go to the sink.
        fillPageCounts();
        if (m_sink)
            for (int i = m_handedOver; i < m_doc.pageCount(); ++i)
                m_sink->page(m_doc, m_doc.page(i));
        // m_doc is a member, so a plain return would copy it.
        return std::move(m_doc);
    }

private:
    enum class Mode { Flow, Fixed };
    // Slack in millimetres for rounding in sums of heights: a band exactly as high as the room
    // left still fits.
    static constexpr double kEps = 0.001;

    struct MemoLayout {
        const Memo* memo;
        QStringList lines;
        double lineHeight;
    };
    struct BandLayout {
        double height = 0;
        std::vector<MemoLayout> memos;
    };
    // The row being printed and the one before it. A change of group shows only once the next row
    // is read, and the footers of the closed group still need the earlier one.
    struct Rows {
        BandedReport::Row current;
        BandedReport::Row previous;
        QStringList fields;
    };
    // A text that waits for the page count. `page` is an index from 0 and `item` its place on that
    // page; `pageNumber` is kept because m_page has moved on when the text is filled in.
    struct Deferred {
        int page;
        size_t item;
        const SystemField* field;
        int pageNumber;
    };

    Page& page() { return m_doc.page(m_doc.pageCount() - 1); }
    // False right after startPage(), even when a title was printed. This ends the search for room:
    // a band too tall for any page is placed on such a page instead of breaking again and again.
    bool pageHasContent() const { return m_y > m_bodyTop + kEps; }

    // The finished pages go to the sink and are dropped, until one waits for the page count: from there
    // on they are kept for the end.
    void handOver() {
        if (!m_sink || !m_deferred.empty()) return;
        for (; m_handedOver < m_doc.pageCount(); ++m_handedOver) {
            Page& done = m_doc.page(m_handedOver);
            m_sink->page(m_doc, done);
            // An empty page of the same size takes its place, so the contents are released while
            // page indexes and pageCount() stay right.
            done = Page(done.size());
        }
    }

    void startPage() {
        // Must come before addPage(), while all pages in the document are finished.
        handOver();
        m_doc.addPage();
        m_top.m_page = m_doc.pageCount();
        m_y = m_printable.top();
        Band& footer = m_top.m_pageFooter;
        // The footer's room is set aside before anything prints; a hidden footer leaves it to the
        // body.
        m_bodyBottom = m_printable.bottom() - (footer.isVisible() ? footer.naturalHeight() : 0.0);
        printBand(m_top.m_pageHeader, Mode::Fixed);
        // Set now so that the title finds an empty page and does not break before it prints; set
        // again after the column headers.
        m_bodyTop = m_y;
        if (m_titlePending) {
            // Cleared first: a title that runs over calls startPage() again and must not be
            // printed twice.
            m_titlePending = false;
            printBand(m_top.m_title, Mode::Flow);
        }
        // Outer reports come first, so a page begun inside a sub-report repeats the parent's
        // column header and then the child's.
        for (BandedReport* r : m_active)
            printBand(r->m_columnHeader, Mode::Fixed);
        m_bodyTop = m_y;
    }

    // The footer is set against the bottom of the printable area: with the bottom at 287 and a
    // height of 10 it starts at 277. Resetting its own-band calcs afterwards makes them totals per
    // page. m_y no longer tells the body position after this, so only startPage() or the end of
    // the run may follow.
    void finishPage() {
        Band& footer = m_top.m_pageFooter;
        runHook(footer);
        if (footer.isVisible()) {
            const BandLayout lay = measure(footer);
            m_y = m_printable.bottom() - lay.height;
            place(footer, lay, false);
        }
        resetCalcs(footer);
    }

    void newPage() {
        finishPage();
        startPage();
    }

    // The body height of a page that holds nothing yet (page header and column headers only).
    double freshBodyHeight() const {
        // With the printable top at 10, a page header of 15, column headers of 6 and the body
        // ending at 277, the result is 246.
        double top = m_printable.top();
        if (m_top.m_pageHeader.isVisible()) top += m_top.m_pageHeader.naturalHeight();
        for (const BandedReport* r : m_active)
            if (r->m_columnHeader.isVisible()) top += r->m_columnHeader.naturalHeight();
        return m_bodyBottom - top;
    }

    void runHook(Band& band) {
        if (band.beforePrint()) band.beforePrint()(band);
    }

    void capture(Rows& rows, DataPipeline& p) {
        // The old current row becomes the previous one. Both keep their addresses and only swap
        // contents, so a report's m_row must be set again to suit the band that prints next.
        std::swap(rows.current, rows.previous);
        rows.current.values.clear();
        rows.current.texts.clear();
        for (const QString& f : rows.fields) {
            const QString key = f.toUpper();
            rows.current.values.insert(key, p.Value(f));
            rows.current.texts.insert(key, p.DisplayText(f));
        }
    }

    std::vector<Band*> bandsOf(BandedReport& r) {
        std::vector<Band*> bands{&r.m_title,  &r.m_pageHeader, &r.m_columnHeader,
                                 &r.m_detail, &r.m_summary,    &r.m_pageFooter};
        for (auto& g : r.m_groups) {
            bands.push_back(&g->header());
            bands.push_back(&g->footer());
        }
        return bands;
    }

    // The list is made on first use and kept for the run, so a Calc that a hook adds later is not
    // fed. Calcs of sub-reports are not in it; they count their own report's rows.
    std::vector<Calc*>& calcsOf(BandedReport& r) {
        auto it = m_calcs.find(&r);
        if (it != m_calcs.end()) return it->second;
        std::vector<Calc*>& list = m_calcs[&r];
        for (Band* b : bandsOf(r))
            for (const auto& e : b->elements())
                if (auto* c = dynamic_cast<Calc*>(e.get())) list.push_back(c);
        return list;
    }

    void accumulate(BandedReport& r, const BandedReport::Row& row) {
        // A Calc without a field receives an invalid QVariant for each row.
        for (Calc* c : calcsOf(r))
            c->accumulate(c->field().isEmpty() ? QVariant() : row.values.value(c->field().toUpper()));
    }

    // Calcs with another reset mode go on counting until runBody() next starts their report.
    void resetCalcs(Band& band) {
        for (const auto& e : band.elements())
            if (auto* c = dynamic_cast<Calc*>(e.get()); c && c->resetMode() == CalcReset::OwnBand) c->reset();
    }

    // Prints all rows of one report, with group headers and footers, and then its summary. A
    // sub-report comes here once for each time its parent band prints, so its calcs and rows start
    // afresh each time.
    void runBody(BandedReport& r) {
        for (Calc* c : calcsOf(r))
            c->reset();
        // The reference stays valid while nested sub-reports add entries, since std::map does not
        // move its nodes.
        Rows& rows = m_rows[&r];
        rows.current = {};
        rows.previous = {};
        DataPipeline* p = r.m_pipeline;
        if (!p) {
            r.m_row = &rows.current;
            printBand(r.m_detail, Mode::Flow, [&] { accumulate(r, rows.current); });
        } else {
            rows.fields = p->FieldNames();
            auto& groups = r.m_groups;
            std::vector<QVariant> groupValues(groups.size());
            bool first = true;
            while (!p->Eof()) {
                capture(rows, *p);
                // `level` is the outermost group that changed; it and all groups inside it close
                // and open again. For groups Country and City, a new city in the same country
                // gives 1, a new country gives 0, and an unchanged row gives 2, which prints
                // neither footers nor headers. The first row keeps 0 and opens every group.
                size_t level = 0;
                if (!first) {
                    level = groups.size();
                    for (size_t i = 0; i < groups.size(); ++i)
                        if (rows.current.values.value(groups[i]->field().toUpper()) != groupValues[i]) {
                            level = i;
                            break;
                        }
                    // Footers show the last row of the group they close, and inner groups close
                    // before outer ones.
                    r.m_row = &rows.previous;
                    for (size_t i = groups.size(); i-- > level;)
                        printBand(groups[i]->footer(), Mode::Flow);
                }
                r.m_row = &rows.current;
                // One break serves all groups opened by this row. Without the flag an inner group
                // with newPage() would break again right after the outer header and leave that
                // header alone on its page.
                bool brokeForGroup = false;
                if (keepsHeadersWithDetail(r, level)) brokeForGroup = true;
                for (size_t i = level; i < groups.size(); ++i) {
                    groupValues[i] = rows.current.values.value(groups[i]->field().toUpper());
                    if (!first && !brokeForGroup && groups[i]->newPage() && pageHasContent()) {
                        newPage();
                        brokeForGroup = true;
                    }
                    printBand(groups[i]->header(), Mode::Flow);
                }
                // The row is counted inside printBand(), after any page break, so the page footer
                // printed by that break does not include it.
                printBand(r.m_detail, Mode::Flow, [&] { accumulate(r, rows.current); });
                first = false;
                p->Next();
            }
            // The last row is still the current one here, for the closing footers and the summary.
            // Without rows no group was opened, so no footer prints.
            r.m_row = &rows.current;
            if (!first)
                for (size_t i = groups.size(); i-- > 0;)
                    printBand(groups[i]->footer(), Mode::Flow);
        }
        printBand(r.m_summary, Mode::Flow);
    }

    // Headers of groups from `level` on that keep off the page's end: when they and the detail line do
    // not fit in what is left (and do on a fresh page), the page breaks first. True when it broke.
    bool keepsHeadersWithDetail(BandedReport& r, size_t level) {
        auto& groups = r.m_groups;
        bool wanted = false;
        // One group that asks for it is enough, and the headers of all groups being opened count.
        // With 12 left, a header of 8 and a detail of 5 need 13, so the page breaks. If 13 did not
        // fit on a fresh page either, a break would gain nothing.
        double height = r.m_detail.isVisible() ? r.m_detail.naturalHeight() : 0;
        for (size_t i = level; i < groups.size(); ++i) {
            wanted = wanted || groups[i]->preventOrphans();
            if (groups[i]->header().isVisible()) height += groups[i]->header().naturalHeight();
        }
        if (!wanted || !pageHasContent() || height <= m_bodyBottom - m_y + kEps ||
            height > freshBodyHeight() + kEps)
            return false;
        newPage();
        return true;
    }

    // The height a sub-report takes from its fixed band heights over its rows (the cursor ends first).
    double estimatedHeight(BandedReport& child) {
        auto h = [](const Band& b) { return b.isVisible() ? b.naturalHeight() : 0.0; };
        double total = h(child.m_title) + h(child.m_columnHeader) + h(child.m_summary);
        DataPipeline* p = child.m_pipeline;
        auto& groups = child.m_groups;
        std::vector<QVariant> values(groups.size());
        bool first = true;
        for (p->First(); !p->Eof(); p->Next()) {
            size_t level = groups.size();
            for (size_t i = 0; i < groups.size(); ++i)
                if (first || p->Value(groups[i]->field()) != values[i]) {
                    level = i;
                    break;
                }
            for (size_t i = level; i < groups.size(); ++i) {
                values[i] = p->Value(groups[i]->field());
                // Each group that opens also closes, so its footer is added together with its
                // header.
                total += h(groups[i]->header()) + h(groups[i]->footer());
            }
            total += h(child.m_detail);
            first = false;
        }
        p->First();
        return total;
    }

    // The hook runs before the first row is sought, so what it changes on the pipeline or the
    // child's settings takes effect in this printing. Without a pipeline nothing prints.
    void runSubReport(BandedReport& child) {
        if (child.m_beforePrint) child.m_beforePrint(child);
        DataPipeline* p = child.m_pipeline;
        if (!p) return;
        p->First();
        if (p->Eof() && !child.m_printBlankWhenEmpty) return;
        // Kept together only when the whole child fits on a fresh page; a longer one starts where
        // it is and flows on.
        if (child.m_keepTogether && pageHasContent()) {
            const double height = estimatedHeight(child);
            if (height > m_bodyBottom - m_y + kEps && height <= freshBodyHeight() + kEps) newPage();
        }
        printBand(child.m_title, Mode::Flow);
        const double headerHeight =
            child.m_columnHeader.isVisible() ? child.m_columnHeader.naturalHeight() : 0;
        // The column header prints in Fixed mode, which does not break the page, so the room is
        // checked here. The break must come before the child joins m_active, or startPage() would
        // print the header and it would then print a second time.
        if (headerHeight > m_bodyBottom - m_y + kEps && pageHasContent()) newPage();
        m_active.push_back(&child);
        printBand(child.m_columnHeader, Mode::Fixed);
        runBody(child);
        m_active.pop_back();
    }

    // Must run after the band's hook, which may change texts and visibility. The visible memos are
    // stored in element order, and place() relies on that order to find them again.
    BandLayout measure(Band& band) {
        BandLayout lay;
        lay.height = band.height();
        for (const auto& e : band.elements()) {
            if (!e->isVisible()) continue;
            const QRectF g = e->geometry();
            double bottom = g.bottom();
            if (auto* memo = dynamic_cast<Memo*>(e.get())) {
                const TextMetrics& tm = metrics(memo->font());
                MemoLayout ml{memo, tm.wrap(memo->currentText(), g.width()), tm.lineHeight()};
                // A memo never gets smaller than its own box: at top 2 with height 4, three lines
                // of 4 end at 14, while a single line ends at 6.
                bottom = g.top() + qMax(g.height(), ml.lines.size() * ml.lineHeight);
                lay.memos.push_back(std::move(ml));
            }
            lay.height = qMax(lay.height, bottom);
        }
        return lay;
    }

    // Flow bands may move to the next page or continue there. Fixed is for headers, which
    // startPage() itself prints: a break from there would start another page within the first.
    // `beforePlace` runs when the page is settled but before texts are read, so calcs in the band
    // already include the row.
    void printBand(Band& band, Mode mode, const std::function<void()>& beforePlace = {}) {
        runHook(band);
        // Hidden bands still count their row, so totals include details that are not shown. Their
        // sub-reports do not run.
        if (!band.isVisible()) {
            if (beforePlace) beforePlace();
            resetCalcs(band);
            return;
        }
        const BandLayout lay = measure(band);
        // A band that does not fit goes to the next page, unless it would not fit there either:
        // then its memos start here and continue.
        if (mode == Mode::Flow && lay.height > m_bodyBottom - m_y + kEps && pageHasContent() &&
            (lay.memos.empty() || lay.height <= freshBodyHeight() + kEps))
            newPage();
        if (beforePlace) beforePlace();
        place(band, lay, mode == Mode::Flow);
        resetCalcs(band);
        for (const auto& child : band.subReports())
            runSubReport(*child);
    }

    const TextMetrics& metrics(const ReportFont& font) {
        for (const auto& [f, m] : m_metrics)
            if (f == font) return m;
        // A deque keeps references to its elements valid when it grows at the end, so metrics
        // handed out earlier can still be used.
        m_metrics.emplace_back(font, TextMetrics(font));
        return m_metrics.back().second;
    }

    void addText(const TextElement& t, const QRectF& rect, const QString& text, Qt::Alignment alignment) {
        // The background is added first so that it lies under the text. place() counts on this
        // item when it records where a deferred text stands.
        if (t.background().isValid()) page().add(RectItem{rect, 0.0, Qt::black, t.background()});
        const bool oneLine = !text.contains(QLatin1Char('\n'));
        page().add(TextItem{rect, oneLine ? metrics(t.font()).fit(text, rect.width(), alignment) : text,
                            t.font(), t.color(), alignment});
    }

    void emitMemoLines(const MemoLayout& ml, int from, int to, double top) {
        const QRectF g = ml.memo->geometry();
        const Qt::Alignment align = (ml.memo->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        for (int i = from; i < to; ++i) {
            const QRectF rect(m_printable.left() + g.left(), top + (i - from) * ml.lineHeight, g.width(),
                              ml.lineHeight);
            addText(*ml.memo, rect, ml.lines[i], align);
        }
    }

    // Places the band at m_y; a flowing band whose memos run past the page continues them on the
    // pages after.
    void place(Band& band, const BandLayout& lay, bool mayContinue) {
        const double avail = m_bodyBottom - m_y;
        // Only memos can continue on another page. A band without them is placed whole, even past
        // the body's end.
        const bool split = mayContinue && lay.height > avail + kEps && !lay.memos.empty();
        const double firstHeight = split ? qMax(0.0, avail) : lay.height;
        const double x0 = m_printable.left();
        if (band.color().isValid() && firstHeight > 0)
            page().add(
                RectItem{QRectF(x0, m_y, m_printable.width(), firstHeight), 0.0, Qt::black, band.color()});

        std::vector<int> done(lay.memos.size(), 0);
        size_t memoIndex = 0;
        for (const auto& e : band.elements()) {
            if (!e->isVisible()) continue;
            const QRectF g = e->geometry().translated(x0, m_y);
            // Memos and system fields are text elements too, so they are tested before the general
            // TextElement case.
            if (dynamic_cast<const Memo*>(e.get())) {
                const MemoLayout& ml = lay.memos[memoIndex];
                int n = static_cast<int>(ml.lines.size());
                // Only whole lines are taken. With 50 available, the memo starting at 5 and lines
                // of 4, 45 / 4 gives 11 lines. A memo that starts below the page's end gets 0 and
                // prints wholly on the pages after.
                if (split)
                    n = qBound(
                        0, static_cast<int>(std::floor((avail - e->geometry().top() + kEps) / ml.lineHeight)),
                        n);
                emitMemoLines(ml, 0, n, g.top());
                done[memoIndex++] = n;
            } else if (auto* sf = dynamic_cast<const SystemField*>(e.get())) {
                // The position is recorded before the text is added, hence one more when a
                // background goes in first. From now on handOver() keeps this page and those after
                // it, so the text can still be reached at the end.
                if (sf->needsPageCount())
                    m_deferred.push_back({m_doc.pageCount() - 1,
                                          page().items().size() + (sf->background().isValid() ? 1 : 0), sf,
                                          m_top.m_page});
                addText(*sf, g, sf->textFor(m_top.m_page, 0), sf->alignment());
            } else if (auto* t = dynamic_cast<const TextElement*>(e.get())) {
                addText(*t, g, t->currentText(), t->alignment());
            } else if (auto* im = dynamic_cast<const ImageBox*>(e.get())) {
                page().add(ImageItem{g, im->currentImage(), im->fit()});
            } else if (auto* ln = dynamic_cast<const Line*>(e.get())) {
                const QLineF l = ln->line().translated(x0, m_y);
                page().add(LineItem{l.p1(), l.p2(), ln->width(), ln->color()});
            } else if (auto* bx = dynamic_cast<const Box*>(e.get())) {
                page().add(RectItem{g, bx->penWidth(), bx->penColor(), bx->fill()});
            }
        }
        m_y += firstHeight;
        if (!split) return;

        auto pending = [&] {
            for (size_t i = 0; i < lay.memos.size(); ++i)
                if (done[i] < lay.memos[i].lines.size()) return true;
            return false;
        };
        // Memos side by side continue together from the top of the body. With 5 and 12 lines left
        // and room for 10, one page takes 5 and 10 lines and the next takes the last 2. Other
        // elements stay on the first page.
        while (pending()) {
            newPage();
            const double room = m_bodyBottom - m_y;
            std::vector<int> take(lay.memos.size(), 0);
            double used = 0;
            for (size_t i = 0; i < lay.memos.size(); ++i) {
                const MemoLayout& ml = lay.memos[i];
                const int left = static_cast<int>(ml.lines.size()) - done[i];
                if (left <= 0) continue;
                // At least one line is taken even where none fits; otherwise the loop would add
                // pages without end.
                take[i] = qBound(1, static_cast<int>(std::floor((room + kEps) / ml.lineHeight)), left);
                used = qMax(used, take[i] * ml.lineHeight);
            }
            if (band.color().isValid())
                page().add(
                    RectItem{QRectF(x0, m_y, m_printable.width(), used), 0.0, Qt::black, band.color()});
            for (size_t i = 0; i < lay.memos.size(); ++i) {
                emitMemoLines(lay.memos[i], done[i], done[i] + take[i], m_y);
                done[i] += take[i];
            }
            // The band ends below its longest memo on this page, and whatever prints next follows
            // there.
            m_y += used;
        }
    }

    void fillPageCounts() {
        const int count = m_doc.pageCount();
        // Items are only added at the end of a page, so the recorded indexes still hold. Each text
        // keeps the page number it was printed with and gains the total.
        for (const Deferred& d : m_deferred) {
            auto& item = m_doc.page(d.page).items().at(d.item);
            if (auto* t = std::get_if<TextItem>(&item)) t->text = d.field->textFor(d.pageNumber, count);
        }
    }

    BandedReport& m_top;
    Document m_doc;
    QRectF m_printable;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    bool m_titlePending = false;
    std::vector<BandedReport*> m_active;
    // Reports hold pointers into these rows through m_row, so the container must not move its
    // entries.
    std::map<BandedReport*, Rows> m_rows;
    std::map<BandedReport*, std::vector<Calc*>> m_calcs;
    std::vector<Deferred> m_deferred;
    PageSink* m_sink = nullptr;
    // Pages before this index have gone to the sink and are empty now.
    int m_handedOver = 0;
    std::deque<std::pair<ReportFont, TextMetrics>> m_metrics;
};

Document BandedReport::generate() {
    ReportEngine engine(*this);
    return engine.run();
}

int BandedReport::generate(PageSink& sink) {
    ReportEngine engine(*this, &sink);
    // Pages already handed over remain as empty ones, so the count covers the whole report.
    return engine.run().pageCount();
}

} // namespace erp::report
