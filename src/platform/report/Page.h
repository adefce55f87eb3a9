#pragma once

#include "platform/report/ReportFont.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <variant>
#include <vector>

namespace erp::report {

// Page items. Every length is in millimetres from the top-left corner of the paper.

// Text inside its box. Banded reports cut one-line texts to the box width as they lay the page
// out; the renderer itself cuts only texts of several lines or boxes lower than the font.
struct TextItem {
    QRectF rect;
    QString text;
    ReportFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

struct LineItem {
    QPointF from;
    QPointF to;
    double width = 0.2;
    QColor color = Qt::black;
};

// A rectangle; penWidth 0 draws no border, an invalid fill leaves the inside clear.
struct RectItem {
    QRectF rect;
    double penWidth = 0.2;
    QColor penColor = Qt::black;
    QColor fill;
};

enum class ImageFit { Stretch, KeepAspect };

// A null image draws nothing.
struct ImageItem {
    QRectF rect;
    QImage image;
    ImageFit fit = ImageFit::Stretch;
};

using PageItem = std::variant<TextItem, LineItem, RectItem, ImageItem>;

class Page {
public:
    Page() = default;
    explicit Page(const QSizeF& sizeMm) : m_size(sizeMm) {}

    const QSizeF& size() const { return m_size; }
    const std::vector<PageItem>& items() const { return m_items; }
    std::vector<PageItem>& items() { return m_items; }

    void add(PageItem item) { m_items.push_back(std::move(item)); }
    // The texts of the page in drawing order, for tests and searches.
    QStringList texts() const;

private:
    QSizeF m_size{210.0, 297.0};
    std::vector<PageItem> m_items;
};

} // namespace erp::report
