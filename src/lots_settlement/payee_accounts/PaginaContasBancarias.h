#pragma once
// The order detail's page "Contas Bancárias": the accounts the order's settlement is paid into
// (Q_AcertoContasBancarias), each a link to a registered account of the owner. Storing a link finds the
// account in the owner's registry or registers it, and makes it the supplier record's bank data.
#include <QObject>
#include <QPointer>

#include "lots_settlement/payee_accounts/U_OrdemCompraContaFavorecido.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class TF_OrdemCompraDetalhe;

namespace erp::lots_settlement {

class PaginaContasBancarias : public QObject {
    Q_OBJECT
public:
    explicit PaginaContasBancarias(TF_OrdemCompraDetalhe& detalhe);
    ~PaginaContasBancarias() override;

    db::Query Q_AcertoContasBancarias;
    db::DataSource DS_AcertoContasBancarias;
    db::UpdateSQL UpdAcertoContasBancarias;

    TF_OrdemCompraDetalhe& detalhe() const { return m_detalhe; }
    // The payee dialog while it is shown (its supplier dataset and person type serve the post).
    TF_OrdemCompraContaFavorecido* F_OrdemCompraContaFavorecido() const { return m_dialogo; }

    void abre();
    void btn_NovoContaBancariaClick();
    void btn_ExcluiContaBancariaClick();
    void Q_AcertoContasBancariasAfterInsert(db::DataSet& DataSet);
    void Q_AcertoContasBancariasBeforePost(db::DataSet& DataSet);
    double ordem() const;
    double proprietario() const;

private:
    TF_OrdemCompraDetalhe& m_detalhe;
    QPointer<TF_OrdemCompraContaFavorecido> m_dialogo;
};

} // namespace erp::lots_settlement
