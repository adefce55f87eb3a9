#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

namespace erp::report {

enum class PaperSize { A4, Letter };
enum class Orientation { Portrait, Landscape };

// Paper, orientation and margins of a report, all lengths in millimetres.
struct PageSetup {
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{6.35, 6.35, 6.35, 6.35}; // left, top, right, bottom

    // Paper size as oriented.
    QSizeF size() const {
        const QSizeF portrait = paper == PaperSize::A4 ? QSizeF(210.0, 297.0) : QSizeF(215.9, 279.4);
        return orientation == Orientation::Portrait ? portrait : portrait.transposed();
    }
    // The area inside the margins.
    QRectF printableRect() const {
        const QSizeF s = size();
        return QRectF(margins.left(), margins.top(), s.width() - margins.left() - margins.right(),
                      s.height() - margins.top() - margins.bottom());
    }
    bool operator==(const PageSetup&) const = default;
};

} // namespace erp::report
