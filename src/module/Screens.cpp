#include "module/Screens.h"

#include <map>

#include "lots_settlement/PaginasDetalhe.h"
#include "lots_settlement/contracts/C_PrecoContratual.h"
#include "lots_settlement/discount_tables/TabelasDescontoOrdem.h"
#include "lots_settlement/romaneio/U_Romaneio.h"
#include "lots_settlement/romaneio_reports/RomaneiosRelatorio.h"
#include "lots_settlement/settlement/U_Acerto.h"
#include "platform/ui/Application.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/parameters/U_Parametro.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"

namespace erp::module {

namespace {

std::map<QString, ScreenFactory>& screens() {
    static std::map<QString, ScreenFactory> registry;
    return registry;
}

} // namespace

void registerScreen(const QString& name, ScreenFactory factory) {
    if (factory)
        screens()[name] = std::move(factory);
    else
        screens().erase(name);
}

const ScreenFactory* findScreen(const QString& name) {
    const auto it = screens().find(name);
    return it == screens().end() ? nullptr : &it->second;
}

void registerModuleScreens() {
    registerScreen(QStringLiteral("orders"), [](ui::TApplication& app) -> ui::TForm* {
        return app.CreateForm<TF_OrdemCompra>(F_OrdemCompra);
    });
    registerScreen(QStringLiteral("parameters"), [](ui::TApplication& app) -> ui::TForm* {
        return app.CreateForm<TF_Parametro>(F_Parametro);
    });
    // The order detail's advances, payee-account, receiving and ICMS-guide pages.
    lots_settlement::registraPaginasDetalhe();
    // The order detail's romaneio button prints through the lots side.
    purchase_orders::setImpressaoRomaneio([](QWidget* detalhe, const purchase_orders::RomaneioLote& l) {
        lots_settlement::TRomaneio romaneio;
        romaneio.relatorio = [detalhe](const QString& layout, lots_settlement::IdLoteAbate lote) {
            lots_settlement::ImprimeRomaneioRelatorio(detalhe, layout, lote.valor);
        };
        romaneio.SpeedButton3Click(lots_settlement::IdLoteAbate{l.idLoteAbate},
                                   lots_settlement::CodigoEmpresa{l.codigoEmpresa}, l.dataAbate);
    });
    // What the order detail opens of the lots and settlement.
    purchase_orders::setFabricaPrecoContratual(&lots_settlement::criaPaginaPrecoContratual);
    purchase_orders::setAberturaAcerto(&TF_Acerto::Abre);
    purchase_orders::setFormulariosTabelaDesconto(
        {&lots_settlement::IncluiTabelasDescontoOrdem, &lots_settlement::AlteraTabelaDescontoOrdem});
}

void clearScreens() {
    screens().clear();
    lots_settlement::registraPaginasDetalhe(false);
    purchase_orders::setImpressaoRomaneio({});
    purchase_orders::setFabricaPrecoContratual({});
    purchase_orders::setAberturaAcerto({});
    purchase_orders::setFormulariosTabelaDesconto({});
}

} // namespace erp::module
