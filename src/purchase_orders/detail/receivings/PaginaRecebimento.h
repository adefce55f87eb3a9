#pragma once
// The order detail's "Recebimento" and "Propriedade Recebimento" pages: the link to a receiving order, and
// the producer and property the cattle are received from.
#include <QObject>
#include <QVariant>

class TCF_OrdemCompraDetalhe;

namespace erp::purchase_orders {

class DetalheOrdemCompra;

class PaginaRecebimento : public QObject {
public:
    // Binds the pages' controls of `detalhe`.
    explicit PaginaRecebimento(DetalheOrdemCompra& detalhe);

    // False when the lots are released for invoicing (the link is locked).
    bool AtualizaVinculoRecebimento(bool warn);
    void b_vincularOrdemRecebimentoClick();
    void VinculaOrdemRecebimento(double ordem_compra, const QVariant& ordem_recebimento);
    void bPesquisaOrdemRecebimentoClick();
    void DBEditOrdemRecebimentoExit();
    void btnPecuaristaRecebClick();
    void edtPecuaristaRecebExit();
    void btnPropriedadeRecebClick();
    void edtPropriedadeRecebExit();

private:
    DetalheOrdemCompra& m_d;
    TCF_OrdemCompraDetalhe& t;
};

} // namespace erp::purchase_orders
