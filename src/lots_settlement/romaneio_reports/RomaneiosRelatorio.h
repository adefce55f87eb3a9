#pragma once
// The romaneio button's report layouts: "LAYOUT_H", "LAYOUT_M" and "LAYOUT_N" previewed for the focused
// lot, owned by the order detail form `detalhe`.
#include <QString>

class QWidget;

namespace erp::lots_settlement {

void ImprimeRomaneioRelatorio(QWidget* detalhe, const QString& layout, double id_lote_abate);

} // namespace erp::lots_settlement
