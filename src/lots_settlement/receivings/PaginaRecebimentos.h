#pragma once
// The order detail's receivings ("Recebimento": the order's receivings and, for the selected one, its cattle
// per species), its ICMS collection guides ("Guia Recolhimento ICMS"), and the negotiated prices drawn red
// above table plus tolerance.
#include <QObject>

#include "platform/db/Query.h"

class TF_OrdemCompraDetalhe;

namespace erp::lots_settlement {

// Whether a negotiated price is drawn red: above table plus tolerance, each as shown (two decimals).
bool precoNegociadoAcima(double negociado, double tabela, double tolerancia);

class PaginaRecebimentos : public QObject {
    Q_OBJECT
public:
    explicit PaginaRecebimentos(TF_OrdemCompraDetalhe& detalhe);
    ~PaginaRecebimentos() override;

    db::Query Q_Recebimento;
    db::DataSource DS_Recebimento;
    db::Query Q_GadoRecebido;
    db::DataSource DS_GadoRecebido;
    db::Query Qr_OrdemComprasGuia;
    db::DataSource DS_OrdemComprasGuia;

    // Reopens the receivings (and the cattle of the first) and the guides for the order.
    void abre();
    void reabreRecebimentos();

private:
    void Q_RecebimentoAfterScroll();

    TF_OrdemCompraDetalhe& m_detalhe;
};

} // namespace erp::lots_settlement
