/*
 * Decides, from the configured and paid currency symbols alone, which settled rows and foreign
 * panels the summary shows and with what captions; it reads no database and touches no widget.
 * Without a configuration both settled rows are hidden and the default titles stay.
 */
#include "payables/history/HistoricoRegras.h"

namespace erp::payables {

ResumoMoedas resumoMoedas(const EntradaResumoMoedas& e) {
    ResumoMoedas r;
    if (!e.temConfiguracao) {
        r.liquidado1 = r.liquidado2 = false;
        return r;
    }
    // Captions start from their base texts at every show.
    r.tituloNacional = QStringLiteral("Moeda Nacional (") + e.cifraNacional + QStringLiteral(") ");
    r.tituloEstrangeira = e.cifraTitulo;
    r.mostraEstrangeira = e.tituloEstrangeiro;
    const bool semInternacional = e.cifraInternacional1.isEmpty() && e.cifraInternacional2.isEmpty();
    if (e.cifraEstrangeira1.isEmpty() && e.contaMoedaInternacional == 0 && semInternacional) {
        r.liquidado1 = r.liquidado2 = false;
    } else if (e.contaMoedaInternacional != 1 && semInternacional) {
        // A foreign symbol with no international one gives a single settled row: with "US$" it
        // reads "Liquidado (US$) ".
        r.rotuloLiquidado1 = QStringLiteral("Liquidado (") + e.cifraEstrangeira1 + QStringLiteral(") ");
        r.liquidado2 = false;
    } else {
        r.tituloEstrangeira += QStringLiteral(" (") + e.cifraInternacional1 + QStringLiteral(") ");
        // From here an empty symbol hides its own row, so the two rows are decided independently.
        r.liquidado1 = !e.cifraInternacional1.isEmpty();
        if (r.liquidado1)
            r.rotuloLiquidado1 = QStringLiteral("Liquidado (") + e.cifraInternacional1 + QStringLiteral(") ");
        r.liquidado2 = !e.cifraInternacional2.isEmpty();
        if (r.liquidado2)
            r.rotuloLiquidado2 = QStringLiteral("Liquidado (") + e.cifraInternacional2 + QStringLiteral(") ");
    }
    return r;
}

} // namespace erp::payables
