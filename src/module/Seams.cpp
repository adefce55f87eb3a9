#include "module/Seams.h"

#include <memory>

#include "lots_settlement/PaginasDetalhe.h"
#include "lots_settlement/advances/TituloAdiantamento.h"
#include "lots_settlement/contracts/C_PrecoContratual.h"
#include "lots_settlement/discount_tables/TabelasDescontoOrdem.h"
#include "lots_settlement/romaneio/U_Romaneio.h"
#include "lots_settlement/romaneio_reports/RomaneiosRelatorio.h"
#include "lots_settlement/settlement/U_Acerto.h"
#include "payables/advance/GeradorTituloPagar.h"
#include "payables/allocation/PaginaRateio.h"
#include "payables/attachments/PaginaAnexos.h"
#include "payables/detail/TituloDetalheGanchos.h"
#include "payables/history/HistoricoPagamento.h"
#include "payables/instalments/U_GerarParcelasContasPagar.h"
#include "payables/modalities/ModalidadesTitulo.h"
#include "payables/occurrences/PaginaOcorrencias.h"
#include "payables/origin/OrigemTitulo.h"
#include "payables/values/ValoresTitulo.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "purchase_orders/seams/PaginasLotesAcerto.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"

namespace erp::module {

void wireSeams() {
    // purchase_orders -> lots_settlement: the order detail's advances, payee-account, receiving, ICMS-guide
    // and lots pages, built over the detail's controls when the detail is created.
    purchase_orders::setFabricaPaginasLotesAcerto(
        [](TF_OrdemCompraDetalhe& d) -> std::unique_ptr<purchase_orders::PaginasLotesAcerto> {
            return std::make_unique<lots_settlement::PaginasDetalhe>(d);
        });
    // purchase_orders -> lots_settlement: the detail's romaneio button; layouts H, M and N are reports of
    // their own.
    purchase_orders::setImpressaoRomaneio([](QWidget* detalhe, const purchase_orders::RomaneioLote& l) {
        lots_settlement::TRomaneio romaneio;
        romaneio.relatorio = [detalhe](const QString& layout, lots_settlement::IdLoteAbate lote) {
            lots_settlement::ImprimeRomaneioRelatorio(detalhe, layout, lote.valor);
        };
        romaneio.SpeedButton3Click(lots_settlement::IdLoteAbate{l.idLoteAbate},
                                   lots_settlement::CodigoEmpresa{l.codigoEmpresa}, l.dataAbate);
    });
    // purchase_orders -> lots_settlement: the detail's page "Preço Contratual" and its "Acerto" button.
    purchase_orders::setFabricaPrecoContratual(&lots_settlement::criaPaginaPrecoContratual);
    purchase_orders::setAberturaAcerto(&TF_Acerto::Abre);
    // purchase_orders -> lots_settlement: the discount tables' include and alter forms of the prices page.
    purchase_orders::setFormulariosTabelaDesconto(
        {&lots_settlement::IncluiTabelasDescontoOrdem, &lots_settlement::AlteraTabelaDescontoOrdem});
    // lots_settlement -> payables: an advance's "Gera Título".
    static payables::GeradorTituloPagar geradorTitulo;
    lots_settlement::setGeradorTituloAdiantamento(&geradorTitulo);
    // The title detail's tabs through its hooks, all payables' own: cost allocation, instalments,
    // occurrences, attachments, values, modality rows, payment history and origin.
    payables::registraAbaTitulo(payables::AbaTitulo::Distribuicao,
                                [] { return std::make_unique<payables::PaginaRateio>(); });
    payables::registraAbaTitulo(payables::AbaTitulo::Parcelas,
                                [] { return std::make_unique<payables::AcaoParcelas>(); });
    payables::registraAbaTitulo(payables::AbaTitulo::Ocorrencias,
                                [] { return std::make_unique<payables::PaginaOcorrencias>(); });
    payables::registraAbaTitulo(payables::AbaTitulo::Anexos,
                                [] { return std::make_unique<payables::PaginaAnexos>(); });
    payables::registraValoresTitulo();
    payables::registraModalidadesTitulo();
    payables::registraHistoricoPagamento();
    payables::registraOrigemTitulo();
    // payables -> payment_modalities: the title's modality rows are edited by the modalities' editor.
    payment_modalities::registraEditorModalidade();
}

void unwireSeams() {
    purchase_orders::setFabricaPaginasLotesAcerto({});
    purchase_orders::setImpressaoRomaneio({});
    purchase_orders::setFabricaPrecoContratual({});
    purchase_orders::setAberturaAcerto({});
    purchase_orders::setFormulariosTabelaDesconto({});
    lots_settlement::setGeradorTituloAdiantamento(nullptr);
    payables::limpaGanchosTitulo();
}

} // namespace erp::module
