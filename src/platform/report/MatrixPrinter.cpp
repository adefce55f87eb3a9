/*
 * Collects texts by line and column and delivers them as a plain text file or as drawn pages. A
 * job runs from Abrir(), through Imp(), ImpF() and Novapagina(), which fill the last page, to
 * Fechar(), which picks the outlet. textLines() lays a page out in characters and drawPage() lays
 * it out in millimetres; both cut texts with paperLimit(), so file and paper show the same
 * characters. The page size is copied when the job opens, while pitch and line density are read at
 * output.
 */
#include "platform/report/MatrixPrinter.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportFont.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace erp::report {
namespace {

const QString kInvalidName = QStringLiteral("Nome de Arquivo Inválido !");
const QString kOpenError = QStringLiteral("Erro na Abertura do arquivo...");

bool isValidFileName(const QString& name) {
    // A name ending in a slash has an empty last part and is refused, just like "." and "..".
    const QString base = name.section(QLatin1Char('/'), -1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || QStringLiteral("*?\"<>|").contains(c)) return false;
    return true;
}

void writeFile(const QString& fileName, const QByteArray& bytes) {
    // Comes before open(), because opening with Truncate empties an existing file at once.
    refuseDatabaseFile(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw ReportError(kOpenError);
    // The write is buffered, so a full disk may only show at flush(); both results count as
    // failure.
    if (file.write(bytes) != bytes.size() || !file.flush()) throw ReportError(kOpenError);
    file.close();
}

} // namespace

QByteArray MatrixPrinter::toWindows1252(const QString& text) {
    static const QHash<char16_t, char> extra = {
        {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'}, {0x2026, '\x85'},
        {0x2020, '\x86'}, {0x2021, '\x87'}, {0x02C6, '\x88'}, {0x2030, '\x89'}, {0x0160, '\x8A'},
        {0x2039, '\x8B'}, {0x0152, '\x8C'}, {0x017D, '\x8E'}, {0x2018, '\x91'}, {0x2019, '\x92'},
        {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2022, '\x95'}, {0x2013, '\x96'}, {0x2014, '\x97'},
        {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9A'}, {0x203A, '\x9B'}, {0x0153, '\x9C'},
        {0x017E, '\x9E'}, {0x0178, '\x9F'},
    };
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // These two ranges have the same codes in Unicode and Windows-1252. The rest goes through
        // the table or becomes '?', one byte for each UTF-16 unit, so the columns of the file stay
        // aligned.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            out.append(static_cast<char>(u));
        else
            out.append(extra.value(u, '?'));
    }
    return out;
}

namespace {
MatrixPrinter::SetupDialog& setupDialog() {
    // One dialog hook shared by all MatrixPrinter objects, created on first use.
    static MatrixPrinter::SetupDialog dialog;
    return dialog;
}
} // namespace

MatrixPrinter::MatrixPrinter() = default;
MatrixPrinter::~MatrixPrinter() = default;

void MatrixPrinter::setSetupDialog(SetupDialog dialog) {
    setupDialog() = std::move(dialog);
}

// Starts a job with one blank page and forgets the previous choice of printer, cancellation and
// file output. Setup() therefore has to run after the job is open, or its result is lost. Fechar()
// leaves the pages in place, so they can still be read until the next call here.
void MatrixPrinter::Abrir() {
    m_pages.clear();
    m_pageLines = m_lines;
    m_pageColumns = m_columns;
    m_open = true;
    m_cancelled = false;
    m_toFile = false;
    m_chosen = nullptr;
    m_pages.emplace_back();
}

// Opens a job on demand, so texts may be printed without calling Abrir(). The reference holds only
// until another page is added, which may move the vector.
MatrixPrinter::PageData& MatrixPrinter::current() {
    if (!m_open) Abrir();
    return m_pages.back();
}

void MatrixPrinter::Imp(int line, int column, const QString& text) {
    ImpF(line, column, text, normal);
}

void MatrixPrinter::ImpF(int line, int column, const QString& text, FontSet fonts) {
    PageData& page = current();
    if (line < 1) return;
    page.runs.push_back({line, column, text, fonts});
    // A line beyond the page length is kept and makes this page longer in the file.
    page.lastLine = qMax(page.lastLine, line);
}

void MatrixPrinter::Novapagina() {
    // Called for its side effect: without an open job it creates the first page, so the new one
    // becomes page two.
    current();
    m_pages.emplace_back();
}

int MatrixPrinter::paperLimit(int column, FontSet fonts) const {
    const int room = m_pageColumns - column + 1;
    if (room <= 0) return 0;
    // Condensed characters are narrower, so more of them fit: with 80 columns at pitch 10, column
    // 41 leaves 40 cells, or 40 * 17 / 10 = 68 characters. Rounding down keeps a partly fitting
    // character out.
    if (fonts.testFlag(comp17) && !fonts.testFlag(expandido)) return room * 17 / static_cast<int>(m_pitch);
    return room;
}

// Builds the page as rows with one character per column. Condensed text needs more columns here
// than on paper, so start columns to its right are moved. The shift belongs to the start column
// and not to the run, which keeps a table's columns aligned over all lines of the page.
std::vector<QString> MatrixPrinter::textLines(const PageData& page) const {
    // Start columns that must move right so that a condensed text keeps what the paper shows of it.
    std::vector<int> starts;
    for (const Run& r : page.runs)
        starts.push_back(r.column);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    QHash<int, int> shift;
    bool anyCondensed = false;
    for (const Run& r : page.runs)
        anyCondensed = anyCondensed || r.fonts.testFlag(comp17);
    if (anyCondensed) {
        QHash<int, std::vector<const Run*>> byLine;
        for (const Run& r : page.runs)
            byLine[r.line].push_back(&r);
        int carried = 0;
        for (int c : starts) {
            // Starting from the shift of the column before keeps shifts from shrinking towards the
            // right, so columns stay in order.
            int need = carried;
            for (const auto& runs : byLine) {
                bool startsHere = false;
                for (const Run* r : runs)
                    startsHere = startsHere || r->column == c;
                if (!startsHere) continue;
                for (const Run* e : runs) {
                    if (e->column >= c || !e->fonts.testFlag(comp17)) continue;
                    const int shown = qMin(static_cast<int>(e->text.size()), paperLimit(e->column, e->fonts));
                    // On paper the condensed text ends before column c: in the file it must too.
                    const double paperEnd = e->column - 1 + shown * static_cast<int>(m_pitch) / 17.0;
                    // Texts that already overlap on paper need no room between them, so they cause
                    // no shift.
                    if (paperEnd > c - 1) continue;
                    // At pitch 10, 30 condensed characters from column 1 end at 17.6 on paper,
                    // clear of a text at column 20. In the file they end at 30, so that text needs
                    // a shift of 30 + 2 - 20 = 12 and starts at 32, after one blank. The shift of
                    // e's column is already known because starts are taken in ascending order.
                    const int fileEnd = e->column + shift.value(e->column) + shown - 1;
                    need = qMax(need, fileEnd + 2 - c);
                }
            }
            shift[c] = need;
            carried = need;
        }
    }

    std::vector<QString> rows(static_cast<size_t>(qMax(page.lastLine, m_pageLines)),
                              QString(m_pageColumns, QLatin1Char(' ')));
    // Runs are laid down in the order they were printed, so a later text replaces what it
    // overlaps.
    for (const Run& r : page.runs) {
        QString& row = rows[static_cast<size_t>(r.line - 1)];
        const int limit = paperLimit(r.column, r.fonts);
        const int at = r.column + shift.value(r.column);
        for (int i = 0; i < r.text.size() && i < limit; ++i) {
            const int col = at + i;
            // A text that starts left of column 1 loses only the characters that fall outside.
            if (col < 1) continue;
            // A shifted text may run past the paper's width; the row grows to hold it.
            if (row.size() < col) row.append(QString(col - row.size(), QLatin1Char(' ')));
            const QChar c = r.text[i];
            // A tab or line break inside a text would upset the columns, so control characters
            // become blanks.
            row[col - 1] = c.unicode() < 0x20 ? QLatin1Char(' ') : c;
        }
    }
    return rows;
}

QStringList MatrixPrinter::pageLines(int page) const {
    QStringList lines;
    for (const QString& row : textLines(m_pages.at(static_cast<size_t>(page))))
        lines << row;
    return lines;
}

QByteArray MatrixPrinter::textBytes() const {
    QByteArray out;
    for (size_t pi = 0; pi < m_pages.size(); ++pi) {
        // The form feed separates pages, so none follows the last one.
        if (pi > 0) out.append('\f');
        const std::vector<QString> rows = textLines(m_pages[pi]);
        int last = static_cast<int>(rows.size());
        // Blank lines at the foot are left out, as the form feed ends the page anyway: a page of
        // 66 lines with text on the first three gives three.
        while (last > 0 && rows[static_cast<size_t>(last - 1)].trimmed().isEmpty())
            --last;
        for (int i = 0; i < last; ++i) {
            QString line = rows[static_cast<size_t>(i)];
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            out.append(toWindows1252(line));
            out.append("\r\n");
        }
    }
    return out;
}

void MatrixPrinter::gerarTXT(const QString& fileName) {
    const QString name = fileName.isEmpty() ? QStringLiteral("RDprint.TXT") : fileName;
    if (!isValidFileName(name)) throw ReportError(kInvalidName);
    writeFile(name, textBytes());
    // Set only after a successful write. Fechar() then skips its own output, whereas a failed
    // write leaves the job free to be printed.
    m_toFile = true;
}

void MatrixPrinter::Setup() {
    // Kept as a member because m_chosen may point to it until Fechar() prints.
    if (!m_setupPrinter) m_setupPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = m_printer ? *m_printer : *m_setupPrinter;
    bool accepted = false;
    if (setupDialog()) {
        accepted = setupDialog()(printer);
    } else {
        QPrintDialog dialog(&printer);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    m_cancelled = !accepted;
    m_chosen = accepted ? &printer : nullptr;
}

void MatrixPrinter::Fechar() {
    if (!m_open) return;
    // The job is closed before any output, so an exception below does not leave it open and a
    // second call does nothing.
    m_open = false;
    bool written = false;
    for (const PageData& p : m_pages)
        written = written || !p.runs.empty();
    // A job without a single text prints nothing, however many pages it has.
    if (!written || m_cancelled || m_toFile) return;
    // The printer accepted in Setup() comes first, then the one set on the object, then the raw
    // output file; with none of them the job ends without output.
    if (QPrinter* printer = m_chosen ? m_chosen : m_printer)
        paint(*printer);
    else if (!m_rawOutput.isEmpty())
        writeFile(m_rawOutput, textBytes());
}

void MatrixPrinter::paint(QPrinter& printer) const {
    // Puts the origin at the corner of the paper, since drawPage() adds its own 10 mm margin.
    printer.setFullPage(true);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&printer)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
    const double k = printer.resolution() / 25.4; // device pixels per mm
    const QSizeF paper = printer.pageLayout().fullRectPoints().size() * (25.4 / 72.0);
    for (size_t pi = 0; pi < m_pages.size(); ++pi) {
        if (pi > 0) printer.newPage();
        drawPage(p, pi, k, paper);
    }
    p.end();
}

QImage MatrixPrinter::renderPage(int page, int dpi) const {
    // The preview assumes A4 whatever the printer holds; at 96 dpi the image is 793 by 1122
    // pixels.
    const QSizeF paper(210, 297);
    const double k = dpi / 25.4;
    QImage image(QSize(int(paper.width() * k), int(paper.height() * k)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawPage(p, static_cast<size_t>(page), k, paper);
    return image;
}

void MatrixPrinter::drawPage(QPainter& p, size_t page, double k, const QSizeF& paper) const {
    const double margin = 10.0;
    const double cell = 25.4 / static_cast<int>(m_pitch);
    const double lineHeight = 25.4 / static_cast<int>(m_lpp);
    // 80 columns at pitch 10 take 203.2 mm. On paper 210 mm wide the margins leave 190, so the
    // scale is at most 0.935; it applies to both directions and never enlarges.
    const double naturalWidth = m_pageColumns * cell;
    const double naturalHeight = m_pageLines * lineHeight;
    // Shrink to fit the paper, as the layouts were drawn for continuous forms.
    const double scale = qMin(1.0, qMin((paper.width() - 2 * margin) / naturalWidth,
                                        (paper.height() - 2 * margin) / naturalHeight));

    // The font height is 85% of the line, in points: at six lines per inch, 12 * 0.85 = 10.2.
    ReportFont face{QStringLiteral("Courier New"), lineHeight * 0.85 * 72.0 / 25.4};
    for (const Run& run : m_pages[page].runs) {
        face.bold = run.fonts.testFlag(negrito);
        const QFont font = face.toQFont();
        // Measured for each run, as bold may have a different advance.
        const double advance = TextMetrics(face).width(QStringLiteral("M"));
        double width = cell;
        if (run.fonts.testFlag(comp17)) width = 25.4 / 17.0;
        if (run.fonts.testFlag(expandido)) width *= 2;
        p.save();
        p.setFont(font);
        p.setPen(Qt::black);
        // The start uses the normal cell even for condensed or expanded texts, so columns line up
        // across fonts.
        const double x0 = margin + (run.column - 1) * cell * scale;
        const double baseline = margin + (run.line - 1) * lineHeight * scale + lineHeight * 0.8 * scale;
        p.translate(x0 * k, baseline * k);
        // Stretches the font sideways until one advance equals the wanted cell width; the height
        // only follows the page scale.
        p.scale(width / advance * scale, scale);
        const int shown = paperLimit(run.column, run.fonts);
        // Characters are drawn one at a time so that each lands on its cell, whatever spacing the
        // font would apply to a whole string.
        for (int i = 0; i < run.text.size() && i < shown; ++i) {
            const double x = i * advance;
            p.drawText(QPointF(x * k, 0), QString(run.text[i]));
        }
        p.restore();
    }
}

} // namespace erp::report
