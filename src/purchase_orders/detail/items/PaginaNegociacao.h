#pragma once
// The order detail's negotiation terms: currency and carrier lookups, the freight payer, the slaughter
// type, the negotiation basis, the negotiated prices with their payment term, the futures deal and the
// accessory-expense flag, on the detail's "Negociação" page.
#include <QObject>

class TCF_OrdemCompraDetalhe;

namespace erp::purchase_orders {

class DetalheOrdemCompra;
class PaginaPrecos;

class PaginaNegociacao : public QObject {
public:
    // Binds the page's controls of `detalhe`; the negotiated prices are `precos`'s.
    PaginaNegociacao(DetalheOrdemCompra& detalhe, PaginaPrecos& precos);

    void b_moedaClick();
    void DBEdit4Exit();
    void b_transportadoraClick();
    void DBEdit6Exit();
    void AdrockDBRadioGroup1Click();
    void cxDBRadioGroup1Click();
    void cxDBRadioGroupNegociacaoClick();
    void DBEdit5Enter();
    void DBEdit5Exit();
    void cxButtonAlteraPrecoNegociadoClick();
    void HabilitaNegociacaoMercadoFuturo(bool AHabilitar);
    void HabilitaDespesaAcessoria(double ordem);

private:
    DetalheOrdemCompra& m_d;
    TCF_OrdemCompraDetalhe& t;
    PaginaPrecos& m_precos;
};

} // namespace erp::purchase_orders
