/*
 * Works out what each element shows at the moment it is asked. Field elements reach the current
 * row through their band's report, while a Calc carries its own sum and count, fed by accumulate()
 * and cleared by reset(). Masks are applied in formatValue(), except for the system fields, which
 * format themselves in textFor().
 */
#include "platform/report/Element.h"

#include "platform/core/Format.h"
#include "platform/core/ValueKind.h"
#include "platform/report/Band.h"
#include "platform/report/BandedReport.h"

#include <QDate>
#include <QDateTime>

namespace erp::report {

QString formatValue(const QVariant& value, const QString& displayFormat, const QString& fallback) {
    const core::ValueKind kind = core::KindOf(value);
    // This test comes before the mask and the fallback, so NULL prints blank even where the caller
    // passes a fallback text.
    if (kind == core::ValueKind::Null) return {};
    if (displayFormat.isEmpty()) return fallback;
    switch (kind) {
    case core::ValueKind::Integer:
    case core::ValueKind::Real:
        return core::FormatFloat(displayFormat, value.toDouble());
    case core::ValueKind::Date:
        return core::FormatDateTime(displayFormat, QDateTime(value.toDate(), QTime(0, 0), Qt::UTC));
    case core::ValueKind::DateTime:
        return core::FormatDateTime(displayFormat, value.toDateTime());
    default:
        // Text, booleans and binary values ignore the mask, so a mask set on a text field does no
        // harm.
        return fallback;
    }
}

QString DataText::currentText() const {
    const BandedReport& r = band().report();
    const QVariant v = r.currentValue(m_field);
    // Without a mask the pipeline's own display text wins, which lets a pipeline format its fields
    // its own way.
    if (displayFormat().isEmpty()) return r.currentDisplayText(m_field);
    return formatValue(v, displayFormat(), r.currentDisplayText(m_field));
}

Memo::Memo(Band& band, const QString& field, const QRectF& geometry)
    : TextElement(band, geometry), m_field(field) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QString Memo::currentText() const {
    if (m_field.isEmpty()) return m_text;
    return band().report().currentDisplayText(m_field);
}

SystemField::SystemField(Band& band, SystemFieldKind kind, const QRectF& geometry)
    : TextElement(band, geometry), m_kind(kind) {
    switch (kind) {
    case SystemFieldKind::Date:
        setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        break;
    case SystemFieldKind::Time:
        setDisplayFormat(QStringLiteral("hh:nn:ss"));
        break;
    case SystemFieldKind::DateTime:
        setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn:ss"));
        break;
    case SystemFieldKind::PageNumber:
        setDisplayFormat(QStringLiteral("%1"));
        break;
    case SystemFieldKind::PageCount:
        setDisplayFormat(QStringLiteral("%2"));
        break;
    case SystemFieldKind::PageNofM:
        setDisplayFormat(QStringLiteral("%1 de %2"));
        break;
    }
}

QString SystemField::textFor(int pageNumber, int pageCount) const {
    switch (m_kind) {
    case SystemFieldKind::Date:
    case SystemFieldKind::Time:
    case SystemFieldKind::DateTime:
        return core::FormatDateTime(displayFormat(), band().report().printDateTime());
    default: {
        // Replace the markers by hand: QString::arg would also eat "%3" and friends in the text.
        QString text = displayFormat();
        text.replace(QLatin1String("%1"), QString::number(pageNumber));
        // A count of 0 means not known yet and leaves a blank: "%1 de %2" on page 3 gives "3 de ".
        text.replace(QLatin1String("%2"), pageCount > 0 ? QString::number(pageCount) : QString());
        return text;
    }
    }
}

QString SystemField::currentText() const {
    return textFor(band().report().pageNumber(), 0);
}

Calc::Calc(Band& band, CalcFunction function, const QString& field, const QRectF& geometry)
    : TextElement(band, geometry), m_function(function), m_field(field) {}

QVariant Calc::value() const {
    switch (m_function) {
    case CalcFunction::Sum:
        return m_sum;
    case CalcFunction::Average:
        // Divides by the values that arrived, not by the rows: 10, NULL and 20 give 30 / 2 = 15.
        return m_count > 0 ? QVariant(m_sum / static_cast<double>(m_count)) : QVariant();
    case CalcFunction::Count:
        return m_count;
    }
    return {};
}

void Calc::reset() {
    m_sum = 0;
    m_count = 0;
}

void Calc::accumulate(const QVariant& fieldValue) {
    if (m_function == CalcFunction::Count) {
        if (m_field.isEmpty() || (fieldValue.isValid() && !fieldValue.isNull())) ++m_count;
        return;
    }
    if (!fieldValue.isValid() || fieldValue.isNull()) return;
    bool ok = false;
    const double v = fieldValue.toDouble(&ok);
    // A text that is no number leaves the count alone too, so it cannot pull the average down.
    if (!ok) return;
    m_sum += v;
    ++m_count;
}

QString Calc::currentText() const {
    const QVariant v = value();
    return formatValue(v, displayFormat(), DataPipeline::DefaultText(v));
}

void ImageBox::setImageData(const QByteArray& bytes) {
    m_image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

QImage ImageBox::currentImage() const {
    // A field takes precedence over the image given once, even on rows where the field is NULL;
    // those print no picture.
    if (m_field.isEmpty()) return m_image;
    const QVariant v = band().report().currentValue(m_field);
    if (!v.isValid() || v.isNull()) return {};
    const QByteArray bytes = v.toByteArray();
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

// The geometry is normalized because a line may run leftwards or upwards: from (50, 5) to (10, 5)
// it starts at x = 10 with width 40. m_line keeps the direction as given.
Line::Line(Band& band, const QPointF& from, const QPointF& to)
    : Element(band, QRectF(from, to).normalized()), m_line(from, to) {}

} // namespace erp::report
