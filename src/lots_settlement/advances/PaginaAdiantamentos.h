#pragma once
// The order detail's page "Adiantamentos": the advances of the order (Q_Adiantamento) with their totals,
// the buttons by the order's state, the defaults of a new advance, the checks before one is stored, the
// payee account offered to the producer's registry after it, the paid-title guard before a delete, and
// the receipt. It owns the advance editor, which works on Q_Adiantamento.
#include <QObject>
#include <QPointer>

#include "lots_settlement/advances/U_OrdemCompraAdiantamento.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QLabel;
class TF_OrdemCompraDetalhe;

namespace erp::lots_settlement {

class PaginaAdiantamentos : public QObject {
    Q_OBJECT
public:
    explicit PaginaAdiantamentos(TF_OrdemCompraDetalhe& detalhe);
    ~PaginaAdiantamentos() override;

    db::Query Q_Adiantamento;
    db::DataSource DS_Adiantamento;
    db::UpdateSQL UpdAdiantamento;
    db::Query Q_Total_Adiantamento;
    db::DataSource DS_Total_Adiantamento;
    // The payment parameters of the order's company.
    db::Query Q_ParametrosPagamento;
    QLabel* lblValorTotal = nullptr;
    QLabel* lblTotalDeduzir = nullptr;

    TF_OrdemCompraDetalhe& detalhe() const { return m_detalhe; }
    TF_OrdemCompraAdiantamento* F_OrdemCompraAdiantamento() const { return m_editor; }

    // Reloads the advances and their totals and sets the buttons.
    void Ativa_Adiantamento();
    // The three buttons, the grid's double click and the pop-up items: `acao` 0 new, 1 change, 2 delete.
    void SpeedButton18Click(int acao);
    // "Imprimir Recibo".
    void SpeedButton8Click();
    // "Gera Título": the advance's payable title, new or reopened.
    void SpeedButton7Click();

    // ATIVA_VALIDACAO_PAGAMENTO_OC of the order's company (0 when unset).
    int ativaValidacaoPagamento();
    double ordem() const;
    double empresa() const;
    // ID_ENTIDADE_PROPRIETARIO of the order list's row.
    double proprietario() const;
    // The owner's registered account that the advance pays into: by PIX key, or by bank, account and branch.
    QVariant contaDoFavorecido();

    void Q_AdiantamentoAfterInsert(db::DataSet& DataSet);
    void Q_AdiantamentoBeforePost(db::DataSet& DataSet);
    void Q_AdiantamentoAfterPost(db::DataSet& DataSet);
    void Q_AdiantamentoBeforeDelete(db::DataSet& DataSet);

private:
    TF_OrdemCompraDetalhe& m_detalhe;
    QPointer<TF_OrdemCompraAdiantamento> m_editor;
};

// Whether an account may be used: false when the entity's registry holds it inactive, by PIX key (PIX with a
// key type other than "05") or by bank, branch and account; a bank slip is always allowed.
bool ValidaContaFavorecido(double codEntidade, const QVariant& banco, const QString& agencia,
                           const QString& conta, int tipoConta, const QString& tipoChave,
                           const QString& chavePix);

} // namespace erp::lots_settlement
