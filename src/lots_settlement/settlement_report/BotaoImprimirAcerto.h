#pragma once
// "Imprimir Acerto" (`SpeedButton5`) and "Imprimir recibo único" (`cbxReciboUnico`) on the order
// detail's page "Acerto", beside the romaneio button: the lots of the grid go to ImprimirAcerto.
#include <QCheckBox>
#include <QObject>
#include <QToolButton>

class TF_OrdemCompraDetalhe;

namespace erp::lots_settlement {

class PaginaLotes;
struct EntradaImprimirAcerto;

class BotaoImprimirAcerto : public QObject {
    Q_OBJECT
public:
    BotaoImprimirAcerto(TF_OrdemCompraDetalhe& detalhe, PaginaLotes& lotes);

    QToolButton* SpeedButton5;
    QCheckBox* cbxReciboUnico;

    void SpeedButton5Click();
    // After the detail's own locks at showing: printing stays usable while the order has a lot, on a
    // settled or read-only order too.
    void mostra();
    // What the click hands on, read from the detail and its lot grid.
    EntradaImprimirAcerto entrada() const;

private:
    TF_OrdemCompraDetalhe& m_d;
    PaginaLotes& m_lotes;
};

} // namespace erp::lots_settlement
