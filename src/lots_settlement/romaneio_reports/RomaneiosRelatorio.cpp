/*
 * Routes a romaneio request to its report by layout code. Layout M keeps one report as a child of
 * the detail form and finds it again on later calls, while H and N get a new report for each call.
 * A code that matches none of the three ends without a preview or a message.
 */
#include "lots_settlement/romaneio_reports/RomaneiosRelatorio.h"

#include <QObject>
#include <QWidget>

#include "lots_settlement/romaneio_reports/RomaneioLayoutH.h"
#include "lots_settlement/romaneio_reports/RomaneioLayoutM.h"
#include "lots_settlement/romaneio_reports/U_OrdemCompraDetalheRomaneioAbate.h"

namespace erp::lots_settlement {

namespace {

// Report M lives as long as its form, so its logo is read once per form.
class LayoutMDoForm : public QObject {
public:
    explicit LayoutMDoForm(QObject* form) : QObject(form) { setObjectName(QStringLiteral("ppLayout_M")); }
    RomaneioLayoutM relatorio;
};

RomaneioLayoutM& layoutM(QWidget* detalhe) {
    if (!detalhe) {
        static RomaneioLayoutM semForm;
        return semForm;
    }
    // The name set in the constructor is the key here; if the two literals differed, each call
    // would add another report to the form.
    auto* m = detalhe->findChild<LayoutMDoForm*>(QStringLiteral("ppLayout_M"), Qt::FindDirectChildrenOnly);
    if (!m) m = new LayoutMDoForm(detalhe);
    return m->relatorio;
}

} // namespace

void ImprimeRomaneioRelatorio(QWidget* detalhe, const QString& layout, double id_lote_abate) {
    if (layout == QLatin1String("LAYOUT_M")) {
        layoutM(detalhe).Visualizar(id_lote_abate, detalhe);
    } else if (layout == QLatin1String("LAYOUT_H")) {
        RomaneioLayoutH h;
        h.Visualizar(id_lote_abate, detalhe);
    } else if (layout == QLatin1String("LAYOUT_N")) {
        TF_OrdemCompraDetalheRomaneioAbate n;
        n.visualizarRomaneio(id_lote_abate, detalhe);
    }
}

} // namespace erp::lots_settlement
