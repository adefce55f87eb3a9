/*
 * Parses planner item text into paragraphs of styled runs in a single pass from left to right.
 * Plain characters collect in a pending buffer; each tag that changes the style first flushes that
 * buffer into a run with the style in force so far, and paragraph ends move the finished paragraph
 * to the result. Bold and font colour are kept outside the paragraph, so an unclosed tag carries
 * on into the next one. The colour helpers serve the parser and decide when text needs an outline.
 */
#include "platform/ui/controls/PlannerMarkup.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QRegularExpression>

namespace erp::ui {

QString MarkupParagraph::plainText() const {
    QString s;
    for (const auto& r : runs)
        s += r.text;
    return s;
}

QColor plannerColor(const QString& name) {
    static const QHash<QString, QColor> named = {
        {QStringLiteral("CLBLACK"), QColor(0, 0, 0)},
        {QStringLiteral("CLMAROON"), QColor(128, 0, 0)},
        {QStringLiteral("CLGREEN"), QColor(0, 128, 0)},
        {QStringLiteral("CLOLIVE"), QColor(128, 128, 0)},
        {QStringLiteral("CLNAVY"), QColor(0, 0, 128)},
        {QStringLiteral("CLPURPLE"), QColor(128, 0, 128)},
        {QStringLiteral("CLTEAL"), QColor(0, 128, 128)},
        {QStringLiteral("CLGRAY"), QColor(128, 128, 128)},
        {QStringLiteral("CLSILVER"), QColor(192, 192, 192)},
        {QStringLiteral("CLRED"), QColor(255, 0, 0)},
        {QStringLiteral("CLLIME"), QColor(0, 255, 0)},
        {QStringLiteral("CLYELLOW"), QColor(255, 255, 0)},
        {QStringLiteral("CLBLUE"), QColor(0, 0, 255)},
        {QStringLiteral("CLFUCHSIA"), QColor(255, 0, 255)},
        {QStringLiteral("CLAQUA"), QColor(0, 255, 255)},
        {QStringLiteral("CLWHITE"), QColor(255, 255, 255)},
        {QStringLiteral("CLBTNFACE"), QColor(240, 240, 240)},
    };
    const QString n = name.trimmed();
    if (n.startsWith(QLatin1Char('#'))) {
        QColor c(n);
        return c.isValid() ? c : QColor();
    }
    // Names match in any case; an unknown or empty one yields the default, invalid QColor.
    return named.value(n.toUpper());
}

namespace {

QString decode(QString s) {
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Must come last: "&amp;lt;" then ends as the text "&lt;", whereas decoding the ampersand
    // first would turn it into "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

QString attribute(const QString& tag, const QString& name) {
    // The word boundary keeps a search for "color" from matching inside "bgcolor". The value may
    // be in double quotes, single quotes or bare, captured by groups 2, 3 and 4 respectively.
    const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(tag);
    if (!m.hasMatch()) return {};
    for (int i : {2, 3, 4})
        if (m.capturedStart(i) >= 0) return m.captured(i);
    return {};
}

} // namespace

std::vector<MarkupParagraph> parsePlannerMarkup(const QString& text) {
    std::vector<MarkupParagraph> out;
    MarkupParagraph current;
    bool open = false; // inside an explicit <P>
    int bold = 0;
    std::vector<QColor> colours;
    QString pending;

    // Has to run before bold or colours change, or the text already read would take on the new
    // style.
    auto flushText = [&] {
        if (pending.isEmpty()) return;
        MarkupRun r;
        r.text = decode(pending);
        r.bold = bold > 0;
        if (!colours.empty()) r.color = colours.back();
        current.runs.push_back(std::move(r));
        pending.clear();
    };
    // With keepEmpty a paragraph without runs is still output, as a blank line. Resetting
    // `current` is needed because it may have been moved from.
    auto endParagraph = [&](bool keepEmpty) {
        flushText();
        if (keepEmpty || !current.runs.empty()) out.push_back(std::move(current));
        current = MarkupParagraph();
        open = false;
    };

    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<')) {
            const int close = text.indexOf(QLatin1Char('>'), i);
            if (close < 0) {
                // A "<" that is never closed is kept as literal text, together with everything
                // after it.
                pending += text.mid(i);
                break;
            }
            const QString tag = text.mid(i + 1, close - i - 1).trimmed();
            const bool ending = tag.startsWith(QLatin1Char('/'));
            const QString name = (ending ? tag.mid(1) : tag).section(QLatin1Char(' '), 0, 0).toUpper();
            if (name == QLatin1String("P")) {
                if (ending) {
                    endParagraph(true);
                } else {
                    // Ends a plain line or an unclosed paragraph before this one starts; one
                    // without runs is dropped.
                    if (open || !current.runs.empty() || !pending.isEmpty()) endParagraph(false);
                    open = true;
                    const QString align = attribute(tag, QStringLiteral("align")).toLower();
                    current.alignment = align == QLatin1String("center")  ? Qt::AlignHCenter
                                        : align == QLatin1String("right") ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
                    current.background = plannerColor(attribute(tag, QStringLiteral("bgcolor")));
                }
            } else if (name == QLatin1String("B")) {
                flushText();
                // Counts nesting, so text stays bold until the outermost tag closes; a surplus
                // closing tag leaves the count at 0.
                bold += ending ? (bold > 0 ? -1 : 0) : 1;
            } else if (name == QLatin1String("FONT")) {
                flushText();
                if (ending) {
                    if (!colours.empty()) colours.pop_back();
                } else {
                    QColor col = plannerColor(attribute(tag, QStringLiteral("color")));
                    // An unknown colour repeats the enclosing one instead of being skipped, so
                    // that each closing tag pops the entry of its own opening tag.
                    colours.push_back(col.isValid() ? col : (colours.empty() ? QColor() : colours.back()));
                }
            } else if (name == QLatin1String("BR") || name == QLatin1String("BR/")) {
                // Keeps empty lines, so two in a row leave a blank line. Inside an explicit
                // paragraph it also ends that paragraph, and the text after it is plain and
                // left-aligned.
                endParagraph(true);
            }
            i = close + 1;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A line break ends a plain line; between explicit paragraphs it is only layout.
            const bool crlf =
                c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
            // Unlike a break tag, this drops empty lines: "A", an empty line and "B" give two
            // paragraphs.
            if (!open) endParagraph(false);
            i += crlf ? 2 : 1;
        } else {
            pending += c;
            ++i;
        }
    }
    // Outputs the last line or an unclosed paragraph, which no terminator has ended.
    endParagraph(false);
    return out;
}

namespace {
// Relative luminance as WCAG defines it, from 0 for black to 1 for white; each channel is made
// linear before weighting.
double luminance(const QColor& c) {
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}
} // namespace

bool needsOutline(const QColor& text, const QColor& background) {
    if (!text.isValid() || !background.isValid()) return false;
    const double a = luminance(text) + 0.05, b = luminance(background) + 0.05;
    // The WCAG contrast ratio, lighter over darker. Yellow on silver gives about 0.978 / 0.577 =
    // 1.7 and needs the outline; black on white gives 1.05 / 0.05 = 21 and does not.
    return std::max(a, b) / std::min(a, b) < 2.0;
}

} // namespace erp::ui
