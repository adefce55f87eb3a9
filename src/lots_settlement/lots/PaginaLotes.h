#pragma once
// The order detail's "Lotes Abate" page over the lots page object: the lot grid and its buttons, the
// lot-price grid with its weight-type tabs and edit mode, and the cancel and return buttons of a lot. Built
// over the detail's controls when the detail is created.
#include <QObject>
#include <memory>

#include "lots_settlement/lots/U_LotesOrdemCompra.h"
#include "platform/db/DataSet.h"

class QToolButton;
class TF_OrdemCompraDetalhe;

namespace erp::ui {
class DbGrid;
}

namespace erp::lots_settlement {

class PaginaLotes : public QObject {
    Q_OBJECT
public:
    explicit PaginaLotes(TF_OrdemCompraDetalhe& detalhe);
    ~PaginaLotes() override;

    // The order is shown: its lots open and the first one takes the focus.
    void abre();
    TLotesOrdemCompra& lotes() { return *m_lotes; }

    db::DataSource DS_LoteAbate;
    db::DataSource DS_LoteAbatePreco;
    db::DataSource DS_LoteAbateNegociacao;
    // The live-weight negotiation per lot, on the detail's "Peso Vivo" negotiation tab.
    ui::DbGrid* cxGrid6 = nullptr;
    QToolButton* btnCancelaLote = nullptr;
    QToolButton* btnRetornaLote = nullptr;

    // The price grid's field of each column the edit mode switches.
    static QString campoPreco(ColunaPreco coluna);

private:
    void montaGradeLotes();
    void montaGradePrecos();
    void montaGradeNegociacao();
    void aplicaBotoes(const BotoesFocoLote& b);
    void aplicaEdicao(const EdicaoPrecos& e);
    void focaPreco(const QString& campo);
    void PageControlPrecosLoteChange();
    // The detail's own lot row follows the focused lot (its operations read it), and the page follows the
    // detail's when an operation there moves it or changes its release.
    void acompanhaDetalhe();
    void segueDetalhe();

    TF_OrdemCompraDetalhe& m_d;
    std::unique_ptr<TLotesOrdemCompra> m_lotes;
    bool m_sincronizando = false;
};

} // namespace erp::lots_settlement
