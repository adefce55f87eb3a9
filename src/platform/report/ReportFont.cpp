/*
 * Resolves layout font names to installed families and measures text in millimetres.
 * ReportFont::toQFont() picks the family through a process-wide cache, and TextMetrics builds its
 * metrics from that font on one shared high-resolution image, so results don't depend on the
 * output device. fit() tries a cheap sum of character widths before it measures the whole text,
 * while wrap() leaves line breaking to QTextLayout on the same reference device.
 */
#include "platform/report/ReportFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

namespace erp::report {
namespace {

// At 1200 dots per inch one pixel is 25.4 / 1200 = 0.0212 mm, so rounding to whole pixels hardly
// shows in the millimetre results.
constexpr double kReferenceDpi = 1200.0;

QString firstInstalled(std::initializer_list<const char*> candidates) {
    for (const char* c : candidates) {
        const QString name = QString::fromLatin1(c);
        if (QFontDatabase::hasFamily(name)) return name;
    }
    return {};
}

// The keys are lower-case, so the caller must lower the name first. A name outside the table takes
// kind 1, plain DejaVu Sans; the result is empty when no candidate is installed.
QString substituteFor(const QString& lowerFamily) {
    static const QHash<QString, int> kinds = {
        {"arial", 0},
        {"helvetica", 0},
        {"tahoma", 0},
        {"ms sans serif", 0},
        {"microsoft sans serif", 0},
        {"segoe ui", 0},
        {"calibri", 0},
        {"arial narrow", 0},
        {"verdana", 1},
        {"courier new", 2},
        {"courier", 2},
        {"lucida console", 2},
        {"consolas", 2},
        {"times new roman", 3},
        {"times", 3},
        {"georgia", 3},
    };
    switch (kinds.value(lowerFamily, 1)) {
    case 0: // narrow sans faces: the condensed cut keeps their line lengths
        return firstInstalled({"DejaVu Sans Condensed", "DejaVu Sans"});
    case 2:
        return firstInstalled({"DejaVu Sans Mono"});
    case 3:
        return firstInstalled({"DejaVu Serif", "DejaVu Sans"});
    default:
        return firstInstalled({"DejaVu Sans"});
    }
}

} // namespace

QString ReportFont::installedFamily(const QString& family) {
    // Keyed by the name as given and kept for the whole run: a font registered after its name was
    // first looked up does not replace the cached answer.
    static QHash<QString, QString> cache;
    auto it = cache.constFind(family);
    if (it != cache.constEnd()) return *it;
    QString result = family;
    if (family.isEmpty() || !QFontDatabase::hasFamily(family)) {
        const QString sub = substituteFor(family.trimmed().toLower());
        // With no substitute installed the requested name stays, and Qt's own font matching
        // decides.
        if (!sub.isEmpty()) result = sub;
    }
    cache.insert(family, result);
    return result;
}

QFont ReportFont::toQFont() const {
    QFont f(installedFamily(family));
    // Qt accepts only point sizes above zero, hence the fallback to 8.
    f.setPointSizeF(pointSize > 0 ? pointSize : 8.0);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Unhinted glyphs keep widths proportional to size, so measurements made at one resolution
    // hold at every other.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

QPaintDevice* TextMetrics::referenceDevice() {
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        // QImage takes whole dots per metre: 1200 / 0.0254 = 47244.09 becomes 47244.
        const int dpm = qRound(kReferenceDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}

// m_metrics is built from m_font, so m_font must stay declared before it in the class.
TextMetrics::TextMetrics(const ReportFont& font)
    : m_font(font.toQFont()), m_metrics(m_font, referenceDevice()), m_mmPerPixel(25.4 / kReferenceDpi) {}

double TextMetrics::lineHeight() const {
    return m_metrics.lineSpacing() * m_mmPerPixel;
}

double TextMetrics::width(const QString& text) const {
    return m_metrics.horizontalAdvance(text) * m_mmPerPixel;
}

double TextMetrics::averageCharWidth() const {
    return m_metrics.averageCharWidth() * m_mmPerPixel;
}

double TextMetrics::quickWidth(const QString& text) const {
    if (!m_latinReady) {
        for (int c = 0; c < 256; ++c)
            m_latin[static_cast<size_t>(c)] = m_metrics.horizontalAdvance(QChar(c)) * m_mmPerPixel;
        m_latinReady = true;
    }
    double w = 0;
    for (QChar c : text) {
        if (c.unicode() > 0xFF) return -1;
        w += m_latin[c.unicode()];
    }
    return w;
}

QString TextMetrics::fit(const QString& text, double width, Qt::Alignment alignment) const {
    // Kerning only narrows Latin text a little, so a clear margin spares the shaping.
    const double quick = quickWidth(text);
    // For a 50 mm box, a sum up to 48.5 mm is accepted at once; a wider one, or -1, goes on to the
    // exact measurement.
    if (quick >= 0 && quick <= width * 0.97) return text;
    if (this->width(text) <= width + 0.01) return text;
    const bool keepEnd = alignment & Qt::AlignRight;
    // Longest part that fits, by bisection on its length.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounding up keeps the loop moving: with lo = 3 and hi = 4, mid is 4, so either lo rises
        // or hi falls. Rounding down would give 3 and could repeat forever. If not even one
        // character fits, lo stays 0 and the result is empty.
        const qsizetype mid = (lo + hi + 1) / 2;
        const QString part = keepEnd ? text.right(mid) : text.left(mid);
        if (this->width(part) <= width + 0.01)
            lo = mid;
        else
            hi = mid - 1;
    }
    return keepEnd ? text.right(lo) : text.left(lo);
}

QStringList TextMetrics::wrap(const QString& text, double width) const {
    QStringList lines;
    if (text.isEmpty()) return lines;
    QString normalized = text;
    // The pair is replaced first; otherwise "\r\n" would turn into two line breaks.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const double widthPx = qMax(1.0, width / m_mmPerPixel);
    // Empty parts are kept: "a\n\nb" gives three lines with a blank one between, and "a\n" leaves
    // an empty last part that is dropped after the loop.
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        if (para.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(para, m_font, referenceDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString part = para.mid(line.textStart(), line.textLength());
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            lines << part;
        }
        layout.endLayout();
    }
    // A trailing line break adds no visible line.
    if (normalized.endsWith(QLatin1Char('\n')) && !lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace erp::report
