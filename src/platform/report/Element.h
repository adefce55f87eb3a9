#pragma once

#include "platform/report/Page.h"
#include "platform/report/ReportFont.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVariant>

namespace erp::report {

class Band;

// The things a band prints. Geometry is in millimetres from the band's top-left corner (the band
// starts at the left margin). Hooks may change texts and visibility before each printing.
class Element {
public:
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    Band& band() const { return *m_band; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QRectF& geometry() const { return m_geometry; }
    void setGeometry(const QRectF& mm) { m_geometry = mm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

protected:
    Element(Band& band, const QRectF& geometry) : m_band(&band), m_geometry(geometry) {}

private:
    Band* m_band;
    QString m_name;
    QRectF m_geometry;
    bool m_visible = true;
};

// Common look of the text elements. The display format is a number mask ("##,###,##0.00") for
// numbers and a date mask ("dd/mm/yyyy") for dates, applied by the shared formatting module.
class TextElement : public Element {
public:
    const ReportFont& font() const { return m_font; }
    void setFont(const ReportFont& font) { m_font = font; }
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    // Invalid = transparent.
    const QColor& background() const { return m_background; }
    void setBackground(const QColor& color) { m_background = color; }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format) { m_displayFormat = format; }

    // The text that the element prints now (for a data element: on the current row).
    virtual QString currentText() const = 0;

protected:
    using Element::Element;

private:
    ReportFont m_font;
    QColor m_color = Qt::black;
    QColor m_background;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString m_displayFormat;
};

class Label : public TextElement {
public:
    Label(Band& band, const QString& text, const QRectF& geometry)
        : TextElement(band, geometry), m_text(text) {}
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    QString currentText() const override { return m_text; }

private:
    QString m_text;
};

// A field of the band's report pipeline on the current row.
class DataText : public TextElement {
public:
    DataText(Band& band, const QString& field, const QRectF& geometry)
        : TextElement(band, geometry), m_field(field) {}
    const QString& field() const { return m_field; }
    void setField(const QString& field) { m_field = field; }
    QString currentText() const override;

private:
    QString m_field;
};

// Text that wraps inside its width and grows downwards; the band stretches with it and a memo
// that runs past the page continues on the next. The text comes from the field, or from
// setText() when no field is set.
class Memo : public TextElement {
public:
    Memo(Band& band, const QString& field, const QRectF& geometry);
    const QString& field() const { return m_field; }
    void setField(const QString& field) { m_field = field; }
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    QString currentText() const override;

private:
    QString m_field;
    QString m_text;
};

enum class SystemFieldKind { Date, Time, DateTime, PageNumber, PageCount, PageNofM };

// Print date and time (display format is a date mask), or page numbers (display format is a
// pattern where %1 is the page number and %2 the page count; the count is filled in once the
// last page is known).
class SystemField : public TextElement {
public:
    SystemField(Band& band, SystemFieldKind kind, const QRectF& geometry);
    SystemFieldKind kind() const { return m_kind; }
    bool needsPageCount() const { return displayFormat().contains(QLatin1String("%2")); }
    QString currentText() const override;
    QString textFor(int pageNumber, int pageCount) const;

private:
    SystemFieldKind m_kind;
};

enum class CalcFunction { Sum, Average, Count };
// OwnBand: starts again after each printing of its band (a group footer sums its group, a page
// footer its page, the summary the whole report). Never: a running value over the whole run.
enum class CalcReset { OwnBand, Never };

// A sum, average or count of a field over the rows of the band's report.
class Calc : public TextElement {
public:
    Calc(Band& band, CalcFunction function, const QString& field, const QRectF& geometry);
    CalcFunction function() const { return m_function; }
    const QString& field() const { return m_field; }
    CalcReset resetMode() const { return m_resetMode; }
    void setResetMode(CalcReset mode) { m_resetMode = mode; }

    // Sum and Count are numbers from the start; Average is NULL until a value arrives.
    QVariant value() const;
    void reset();
    // Count counts rows when no field is set and non-NULL values otherwise; Sum and Average
    // skip NULL and non-numeric values.
    void accumulate(const QVariant& fieldValue);
    QString currentText() const override;

private:
    CalcFunction m_function;
    QString m_field;
    CalcReset m_resetMode = CalcReset::OwnBand;
    double m_sum = 0;
    qint64 m_count = 0;
};

// An image from bytes given once (a logo) or from a field of the current row. Bytes that are
// missing or not an image give an empty picture, never an error.
class ImageBox : public Element {
public:
    ImageBox(Band& band, const QRectF& geometry) : Element(band, geometry) {}
    void setImageData(const QByteArray& bytes);
    void setImage(const QImage& image) { m_image = image; }
    const QString& field() const { return m_field; }
    void setField(const QString& field) { m_field = field; }
    ImageFit fit() const { return m_fit; }
    void setFit(ImageFit fit) { m_fit = fit; }
    QImage currentImage() const;

private:
    QImage m_image;
    QString m_field;
    ImageFit m_fit = ImageFit::Stretch;
};

class Line : public Element {
public:
    Line(Band& band, const QPointF& from, const QPointF& to);
    QLineF line() const { return m_line; }
    double width() const { return m_width; }
    void setWidth(double mm) { m_width = mm; }
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

private:
    QLineF m_line;
    double m_width = 0.2;
    QColor m_color = Qt::black;
};

class Box : public Element {
public:
    Box(Band& band, const QRectF& geometry) : Element(band, geometry) {}
    double penWidth() const { return m_penWidth; }
    void setPenWidth(double mm) { m_penWidth = mm; }
    const QColor& penColor() const { return m_penColor; }
    void setPenColor(const QColor& color) { m_penColor = color; }
    const QColor& fill() const { return m_fill; }
    void setFill(const QColor& color) { m_fill = color; }

private:
    double m_penWidth = 0.2;
    QColor m_penColor = Qt::black;
    QColor m_fill;
};

// Text of a value for a display format: numbers through the number mask, dates through the date
// mask, anything else as is; an empty format gives `fallback`.
QString formatValue(const QVariant& value, const QString& displayFormat, const QString& fallback);

} // namespace erp::report
