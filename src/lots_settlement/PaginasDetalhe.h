#pragma once
// This subsystem's pages of the order detail, built over the detail's controls when the detail is created:
// advances, payee accounts, receivings with the ICMS guides, the slaughter lots with their prices and the
// lot operations. The module plugs them in at load (src/module/Seams.cpp).
#include <memory>

#include "purchase_orders/seams/PaginasLotesAcerto.h"

namespace erp::lots_settlement {

class PaginaAdiantamentos;
class PaginaContasBancarias;
class PaginaRecebimentos;
class PaginaLotes;
class OperacoesLote;
class BotaoImprimirAcerto;

class PaginasDetalhe : public purchase_orders::PaginasLotesAcerto {
public:
    explicit PaginasDetalhe(TF_OrdemCompraDetalhe& detalhe);
    ~PaginasDetalhe() override;

    void abre() override;
    void abreLotes() override;
    void Ativa_Adiantamento() override;
    void reabreRecebimentos() override;
    void gravaLotes() override;

    PaginaAdiantamentos& adiantamentos() const { return *m_adiantamentos; }
    PaginaContasBancarias& contasBancarias() const { return *m_contas; }
    PaginaRecebimentos& recebimentos() const { return *m_recebimentos; }
    PaginaLotes& lotes() const { return *m_lotes; }
    OperacoesLote& operacoesLote() const { return *m_operacoes; }
    BotaoImprimirAcerto& imprimirAcerto() const { return *m_imprimirAcerto; }

private:
    std::unique_ptr<PaginaAdiantamentos> m_adiantamentos;
    std::unique_ptr<PaginaContasBancarias> m_contas;
    std::unique_ptr<PaginaRecebimentos> m_recebimentos;
    std::unique_ptr<PaginaLotes> m_lotes;
    OperacoesLote* m_operacoes;            // owned by the detail
    BotaoImprimirAcerto* m_imprimirAcerto; // owned by the detail
};

} // namespace erp::lots_settlement
