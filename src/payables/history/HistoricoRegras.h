#pragma once
// Which rows and captions the payment history's summary shows, from the configured and paid currencies.
#include <QString>

namespace erp::payables {

struct EntradaResumoMoedas {
    bool temConfiguracao = true;
    QString cifraNacional, cifraEstrangeira1, cifraInternacional1, cifraInternacional2;
    int contaMoedaInternacional = 0;
    bool tituloEstrangeiro = false; // the title's index differs from the national currency
    QString cifraTitulo;            // the symbol of the title's index
};

struct ResumoMoedas {
    bool mostraEstrangeira = false; // rate and foreign panels
    QString tituloNacional = QStringLiteral("Moeda Nacional");
    QString tituloEstrangeira;
    bool liquidado1 = true, liquidado2 = true;
    QString rotuloLiquidado1 = QStringLiteral("Liquidado"), rotuloLiquidado2 = QStringLiteral("Liquidado");
};

ResumoMoedas resumoMoedas(const EntradaResumoMoedas& e);

} // namespace erp::payables
