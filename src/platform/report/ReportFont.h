#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <array>

class QPaintDevice;

namespace erp::report {

// A font as report layouts name it ("Arial", 8 pt, bold). The family is mapped to an installed
// font only when it is drawn or measured, so layouts keep the names they were designed with.
struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont&) const = default;

    // The layouts' usual font: Arial at `pointSize`, bold or not.
    static ReportFont sized(double pointSize, bool bold = false) {
        ReportFont f;
        f.pointSize = pointSize;
        f.bold = bold;
        return f;
    }

    // The installed family used for `family`: the family itself when installed, else the closest
    // metric match among the fonts we ship with (DejaVu).
    static QString installedFamily(const QString& family);
    // A QFont of the right physical size for a device whose logical resolution is its real one
    // (PDF writer, printer, an image with its dots-per-metre set).
    QFont toQFont() const;
};

// Text measurements in millimetres, independent of the output device, so that a layout is the
// same in the viewer, on paper and in a PDF.
class TextMetrics {
public:
    explicit TextMetrics(const ReportFont& font);
    double lineHeight() const;               // mm, one line including leading
    double width(const QString& text) const; // mm
    double averageCharWidth() const;         // mm
    // Breaks `text` into lines no wider than `width` mm (words first, then anywhere); explicit
    // line breaks are kept. An empty text gives no lines.
    QStringList wrap(const QString& text, double width) const;
    // The part of a one-line text that fits `width` mm, cut as a box cuts it: the end for left
    // and centred text, the start for right-aligned text.
    QString fit(const QString& text, double width, Qt::Alignment alignment) const;

    static QPaintDevice* referenceDevice();

private:
    // Sum of single-character advances (Latin-1 from a table), -1 when the text has other
    // characters: a cheap first test before shaping the text.
    double quickWidth(const QString& text) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    double m_mmPerPixel;
    mutable std::array<double, 256> m_latin{};
    mutable bool m_latinReady = false;
};

} // namespace erp::report
