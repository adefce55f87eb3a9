#pragma once
// The order detail's "Monitoramento" page: the socio-environmental monitoring requests for the order's
// property or its receiving property, their consultation and history, and the monitoring numbers the
// answered ones give the order.
#include <QObject>
#include <QString>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QPushButton;
class QToolButton;
class TCF_OrdemCompraDetalhe;
class tNicePlanetAPI;

namespace erp::ui {
class DbGrid;
}

namespace erp::purchase_orders {

class DetalheOrdemCompra;

class PaginaMonitoramento : public QObject {
public:
    // Sets up the datasets, adds the page's own controls to `detalhe` and binds them.
    explicit PaginaMonitoramento(DetalheOrdemCompra& detalhe);

    QPushButton* btnSolicitacaoReceb = nullptr;
    QToolButton* bNovaSolicitacao = nullptr;
    QToolButton* btnAtualizaSolicitacao = nullptr;
    ui::DbGrid* grdMonitoramento = nullptr;
    db::Query Q_OrdemCompraMonitoramento;
    db::DataSource DS_OrdemCompraMonitoramento;
    db::UpdateSQL Upd_OrdemCompraMonitoramento;
    db::Query Q_Monitoramento;
    db::DataSource DS_Monitoramento;

    // The three request buttons; `Sender` tells which.
    void btnIntegracaoNicePlanetClick(QObject* Sender);
    void btnAtualizaSolicitacaoClick();
    void AtualizaBotoesMonitoramento();
    // Key 25 := the order's properties; reopens the requests.
    void AbreSolicitacoesMonitoramento();
    void Q_OrdemCompraMonitoramentoAfterInsert(db::DataSet& DataSet);
    void Q_OrdemCompraMonitoramentoAfterPost(db::DataSet& DataSet);
    void Q_OrdemCompraMonitoramentoAfterScroll(db::DataSet& DataSet);

private:
    void consultaMonitoramento(double propriedade, tNicePlanetAPI& api);
    void novaSolicitacaoMonitoramento(tNicePlanetAPI& api);
    QString carDaPropriedade(double propriedade);

    DetalheOrdemCompra& m_d;
    TCF_OrdemCompraDetalhe& t;
};

} // namespace erp::purchase_orders
