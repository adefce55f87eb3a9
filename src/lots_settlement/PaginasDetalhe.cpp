/*
 * Builds the settlement pages of the order detail and passes the detail's calls on to them.
 * Opening comes in two parts: abre loads advances, accounts and receivings and then shows the lot
 * action and the print button, while the lots wait for abreLotes.
 */
#include "lots_settlement/PaginasDetalhe.h"

#include "lots_settlement/advances/PaginaAdiantamentos.h"
#include "lots_settlement/lot_operations/OperacoesLote.h"
#include "lots_settlement/lots/PaginaLotes.h"
#include "lots_settlement/payee_accounts/PaginaContasBancarias.h"
#include "lots_settlement/receivings/PaginaRecebimentos.h"
#include "lots_settlement/settlement_report/BotaoImprimirAcerto.h"

namespace erp::lots_settlement {

// Members are initialised in the order the header declares them, so m_lotes must stay declared
// before the last two, which take references from it.
PaginasDetalhe::PaginasDetalhe(TF_OrdemCompraDetalhe& detalhe)
    : m_adiantamentos(std::make_unique<PaginaAdiantamentos>(detalhe)),
      m_contas(std::make_unique<PaginaContasBancarias>(detalhe)),
      m_recebimentos(std::make_unique<PaginaRecebimentos>(detalhe)),
      m_lotes(std::make_unique<PaginaLotes>(detalhe)),
      m_operacoes(new OperacoesLote(detalhe, m_lotes->lotes())),
      m_imprimirAcerto(new BotaoImprimirAcerto(detalhe, *m_lotes)) {}

PaginasDetalhe::~PaginasDetalhe() = default;

void PaginasDetalhe::abre() {
    m_adiantamentos->Ativa_Adiantamento();
    m_contas->abre();
    m_recebimentos->abre();
    m_operacoes->mostraAcaoLote();
    m_imprimirAcerto->mostra();
}

void PaginasDetalhe::abreLotes() {
    m_lotes->abre();
}

void PaginasDetalhe::Ativa_Adiantamento() {
    m_adiantamentos->Ativa_Adiantamento();
}

void PaginasDetalhe::reabreRecebimentos() {
    m_recebimentos->reabreRecebimentos();
}

void PaginasDetalhe::gravaLotes() {
    m_lotes->lotes().GravaPendentes();
}

} // namespace erp::lots_settlement
