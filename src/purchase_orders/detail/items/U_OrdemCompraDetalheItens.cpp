// The order detail's item include and alter: the order is stored first, then the item dialog edits the
// item dataset's row.
#include <QTabWidget>
#include <memory>

#include "frame/U_Funcoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/controls/DbEdit.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/items/OrdemCompraItensSql.h"
#include "purchase_orders/detail/items/PaginaNegociacao.h"
#include "purchase_orders/detail/items/U_OrdemCompraItens.h"
#include "purchase_orders/detail/payment/PaginaFormaPagamento.h"
#include "purchase_orders/detail/prices/PaginaPrecos.h"
#include "purchase_orders/list/U_OrdemCompra.h"

using erp::db::DataSetState;

namespace {

int parametro(const erp::db::Query& q, const char* campo) {
    return q.Active() && !q.IsEmpty() ? int(q.FieldByName(QString::fromLatin1(campo))->AsInteger()) : 0;
}

} // namespace

void TF_OrdemCompraDetalhe::Q_Item_Ordem_Compra_GadoNewRecord(erp::db::DataSet& DataSet) {
    DataSet.FieldByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"))
        ->SetAsFloat(ProximoValorSequencia(erp::purchase_orders::sql::SequenciaItem));
    DataSet.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetAsFloat(ordem());
    DataSet.FieldByName(QStringLiteral("FORMA_PAGAMENTO"))->SetAsString(QStringLiteral("VI"));
    DataSet.FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("O"));
}

ContextoItensOrdemCompra TF_OrdemCompraDetalhe::contextoItens() {
    ContextoItensOrdemCompra c;
    const erp::db::Query& pc = m_lista.Q_Parametro_Compra;
    if (pc.Active() && !pc.IsEmpty()) {
        const QString unidade = pc.FieldByName(QStringLiteral("UNIDADE_COMPRA"))->AsString();
        if (!unidade.isEmpty()) c.unidadeCompra = unidade;
    }
    c.situacao = MainTable->FieldByName(QStringLiteral("Situação"))->AsString();
    const double modifica = MainTable->FieldByName(QStringLiteral("id_modifica_oc"))->AsFloat();
    if (modifica != 0) c.idModificaOc = modifica;
    c.habilitaBotaoInclui = habilitaBotaoInclui();
    c.validarCotaOc = parametro(pc, "VALIDAR_COTA_OC");
    c.informarPrecoTabelaOc = parametro(pc, "INFORMAR_PRECO_TABELA_OC");
    c.validarEspecieNegociadaOc = parametro(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC");
    const TComissaoEspecie comissao =
        ComissaoEspecie(MainTable->FieldByName(QStringLiteral("Código Assessor"))->AsString());
    c.comissaoPorEspecie = comissao.utiliza == 1;
    c.permiteAlterarAliquota = comissao.permite_alterar_aliquota == 1;
    c.valorNegociado = [this](double especie) { return m_precos->valorNegociadoEspecie(especie); };
    c.aliquotaComissaoEspecie = [this, tipo = comissao.idEspecieComissao](double especie) {
        return aliquotaComissaoEspecie(tipo, int(especie));
    };
    return c;
}

// Stores an order being typed, as its items are written apart from it.
void TF_OrdemCompraDetalhe::gravaAntesDosItens() {
    if (MainTable->State() != DataSetState::Edit && MainTable->State() != DataSetState::Insert) return;
    gravaTudo();
    Altera();
    m_pagamento->abre();
    // Stored, a new order has its price table.
    m_precos->mostraTabelaPreco();
}

void TF_OrdemCompraDetalhe::abreItens(bool novo) {
    const std::unique_ptr<TF_OrdemCompraItens> itens(
        new TF_OrdemCompraItens(&DS_Item_Ordem_Compra_Gado, contextoItens(), this));
    F_OrdemCompraItens = itens.get();
    if (novo)
        itens->NovoRegistro(Q_Item_Ordem_Compra_Gado);
    else
        itens->AlteraRegistro(Q_Item_Ordem_Compra_Gado);
    Ativa_Adiantamento();
    CalculaTotais();
    // The items are stored as they are saved: the order's head count and totals are stored with them, not
    // left for a save of the order that may never come.
    if (MainTable->State() == DataSetState::Edit) {
        gravaTudo();
        Altera();
    }
    AtivaQuery();
}

void TF_OrdemCompraDetalhe::SpeedButton6Click() {
    if (!m_lista.VerificaSituacao(true) || !SpeedButton6->isEnabled() ||
        !validarLoteEncerradoComNegociacaoOC())
        return;
    gravaAntesDosItens();
    // Prices per order: the negotiated prices come first, from the payment term.
    if (pageControlItens->isTabVisible(pageControlItens->indexOf(TabSheetPrecosNegociados)) &&
        (!m_precos->QNegociacaoEspecie.Active() || m_precos->QNegociacaoEspecie.IsEmpty())) {
        erp::ui::dialogs().MessageDlg(QStringLiteral("Atenção! Preços negociados não informados!"),
                                      erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok);
        m_negociacao->DBEdit5Enter();
        // The term is typed on the prices page: brought forward, else the focus would stay put.
        pageControlItens->setCurrentWidget(TabSheetPrecosNegociados);
        if (DBEdit5->isVisible() && DBEdit5->isEnabled()) DBEdit5->setFocus();
        return;
    }
    abreItens(true);
}

void TF_OrdemCompraDetalhe::SpeedButton11Click() {
    // The audit row is written before the checks, whatever they decide.
    if (Q_Item_Ordem_Compra_Gado.Active() && !Q_Item_Ordem_Compra_Gado.IsEmpty()) {
        auto texto = [this](const char* campo) {
            return Q_Item_Ordem_Compra_Gado.FieldByName(QString::fromUtf8(campo))->AsString();
        };
        LogTorqa = QStringLiteral("Espécie: ") + texto("Espécie do Gado") +
                   QStringLiteral(" - Quantidade: ") + texto("Quantidade") + QStringLiteral(" - Peso: ") +
                   texto("Média de Peso") + QStringLiteral(" - Valor: ") + texto("Valor Arroba");
        GravaLogAuditoria(LogTorqa, QStringLiteral("update"), QStringLiteral("F_OrdemCompraItens"));
    }
    if (!SpeedButton11->isEnabled() || !validarLoteEncerradoComNegociacaoOC() ||
        !Q_Item_Ordem_Compra_Gado.Active() || Q_Item_Ordem_Compra_Gado.IsEmpty())
        return;
    gravaAntesDosItens();
    // Negotiated values of an order past the include rule ask for the authorisation.
    if (!SpeedButton6->isEnabled() || habilitaBotaoInclui()) AutorizaAlteracaoNegociacao();
    abreItens(false);
}
