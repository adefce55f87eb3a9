// The order detail's prices: the negotiated prices per species with the order's price table, and the
// discount tables that follow the items' species.
#include "purchase_orders/detail/prices/PaginaPrecos.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <memory>

#include "forms/Recusa.h"
#include "forms/ScreenKit.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/C_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/DetalheOrdemCompra.h"
#include "purchase_orders/detail/prices/OrdemCompraPrecosRegras.h"
#include "purchase_orders/detail/prices/OrdemCompraPrecosSql.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"

using erp::forms::recusa;

namespace sqlp = erp::purchase_orders::sql::precos;

namespace erp::purchase_orders {

// Only wires things up: statements, grids, buttons and dataset events. No dataset is opened here,
// so the grids stay without rows until abre() runs, and the price table labels wait for
// mostraTabelaPreco().
PaginaPrecos::PaginaPrecos(DetalheOrdemCompra& detalhe) : m_d(detalhe), t(detalhe.tela()) {
    forms::setUpQuery(Q_TabelaDesconto, "Q_TabelaDesconto", sqlp::TabelaDesconto, &DS_TabelaDesconto);
    // Only a modify statement is supplied. New discount rows come from IncluiTabelaDesconto() or
    // IncluiTabelaDescontoEspecie(), and ExcluiTabelaDescontoEspecie() removes them with its own
    // statement, none of them through this update object.
    forms::setUpCachedUpdates(Q_TabelaDesconto, UDT_TabelaDesconto, QString(), sqlp::TabelaDescontoModifica,
                              QString());
    forms::setUpQuery(QNegociacaoEspecie, "QNegociacaoEspecie", sqlp::NegociacaoEspecie,
                      &DS_NegociacaoEspecie);
    forms::setUpCachedUpdates(QNegociacaoEspecie, UpdateSQLNegociacaoEspecie, QString(),
                              sqlp::NegociacaoEspecieModifica, QString());
    forms::setUpQuery(QPrecoOriginacao, "QPrecoOriginacao", sqlp::PrecoOriginacao);
    t.cxGridNegociacao->setDataSource(&DS_NegociacaoEspecie);
    t.tbvTabelaDesconto->setDataSource(&DS_TabelaDesconto);
    ui::connectHandler(t.btnIncluirTabelaDesconto, &QToolButton::clicked, this,
                       &PaginaPrecos::btnIncluirTabelaDescontoClick);
    ui::connectHandler(t.btnAlterarTabelaDesconto, &QToolButton::clicked, this,
                       &PaginaPrecos::btnAlterarTabelaDescontoClick);
    // The double click runs the button's own handler, so it obeys the same enabled check and
    // empty-grid check.
    ui::connectHandler(t.tbvTabelaDesconto, &ui::DbGrid::recordDoubleClicked, this,
                       [this] { btnAlterarTabelaDescontoClick(); });
    // Formats are put on the fields at every open, because reabre() opens this dataset again after
    // each change.
    Q_TabelaDesconto.AfterOpen = [this](erp::db::DataSet&) {
        Q_TabelaDesconto.FieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->DisplayFormat =
            QStringLiteral("##,###,##0.00");
        for (const char* c : {"PESO_INICIAL", "PESO_FINAL"})
            Q_TabelaDesconto.FieldByName(QString::fromLatin1(c))->DisplayFormat =
                QStringLiteral("##,###,##0.000");
    };
    // The rule returns the refusal text, and an empty text means the percentage is accepted.
    Q_TabelaDesconto.BeforePost = [](erp::db::DataSet& d) {
        const QString m =
            recusaPercentualDesconto(d.FieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->Value());
        if (!m.isEmpty()) recusa(m);
    };
    QNegociacaoEspecie.AfterOpen = [this](erp::db::DataSet&) {
        for (const char* c : {"valor_tabela", "valor_negociado", "valor_margem_negociacao"})
            QNegociacaoEspecie.FieldByName(QString::fromLatin1(c))->DisplayFormat =
                QStringLiteral("##,###,##0.00");
    };
    // Negotiated prices are frozen once the order has items, since items are judged against them
    // when posted. An item dataset that is closed or empty does not block the change. This check
    // comes first, so its message wins over one about the value itself.
    QNegociacaoEspecie.BeforePost = [this](erp::db::DataSet& d) {
        if (t.Q_Item_Ordem_Compra_Gado.Active() && !t.Q_Item_Ordem_Compra_Gado.IsEmpty())
            recusa(msg::NegociacaoComItens);
        const QString m = recusaValorNegociado(d.FieldByName(QStringLiteral("valor_negociado"))->Value());
        if (!m.isEmpty()) recusa(m);
    };
    // Each posted price goes to the database at once instead of waiting for the order to be saved.
    // ApplyUpdates must come before CommitUpdates, which settles the cached change once it has
    // been written.
    QNegociacaoEspecie.AfterPost = [this](erp::db::DataSet&) {
        QNegociacaoEspecie.ApplyUpdates();
        QNegociacaoEspecie.CommitUpdates();
    };
}

// Reads both sets by the order's number. The price table is not among them: it depends on a field
// of MainTable and is read by mostraTabelaPreco().
void PaginaPrecos::abre() {
    m_d.reabre(Q_TabelaDesconto, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
    m_d.reabre(QNegociacaoEspecie, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
}

void PaginaPrecos::btnIncluirTabelaDescontoClick() {
    // The handler is public, so the button's state is checked here as well and a direct call
    // cannot get past a disabled button.
    if (!t.btnIncluirTabelaDesconto->isEnabled()) return;
    IncluiTabelaDesconto(&t, m_d.ordem(), m_d.empresa());
    m_d.reabre(Q_TabelaDesconto, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
}

void PaginaPrecos::btnAlterarTabelaDescontoClick() {
    if (!t.btnAlterarTabelaDesconto->isEnabled() || !Q_TabelaDesconto.Active() || Q_TabelaDesconto.IsEmpty())
        return;
    // The key is kept before the form opens, because reabre() loses the current row; Locate then
    // puts the user back on the line that was being changed.
    const QVariant linha = Q_TabelaDesconto.FieldByName(QStringLiteral("ID_OC_TABELA_DESCONTO"))->Value();
    AlteraTabelaDesconto(&t, Q_TabelaDesconto);
    m_d.reabre(Q_TabelaDesconto, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
    Q_TabelaDesconto.Locate(QStringLiteral("ID_OC_TABELA_DESCONTO"), linha);
}

// Reads the price table by the ID_PRECO_ORIGINACAO now in MainTable, so it has to run again
// whenever that field changes.
void PaginaPrecos::mostraTabelaPreco() {
    m_d.reabre(QPrecoOriginacao, QStringLiteral("id_preco_originacao"),
               t.MainTable->FieldByName(QStringLiteral("ID_PRECO_ORIGINACAO"))->Value());
    // Number 12 with description "Norte" shows as "12 - Norte"; an order without a matching price
    // table gets a blank label rather than a lone dash.
    t.lblTabelaPreco->setText(QPrecoOriginacao.IsEmpty()
                                  ? QString()
                                  : textoDe(QPrecoOriginacao, "id_preco_originacao") + QStringLiteral(" - ") +
                                        textoDe(QPrecoOriginacao, "descricao"));
    t.lblVigencia->setText(textoDe(QPrecoOriginacao, "vigencia"));
    t.pnlPrecoNegociadoDiasPrazo->setVisible(inteiroDe(QPrecoOriginacao, "utiliza_preco_dias_prazo") == 1);
}

// Opens the prices only if they are closed, so it does not refresh rows already read. On success
// the dataset is left on the species' row, and the item rules rely on that to read valor_tabela
// and the margin right after the call.
std::optional<double> PaginaPrecos::valorNegociadoEspecie(double especie) {
    if (!QNegociacaoEspecie.Active())
        m_d.reabre(QNegociacaoEspecie, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
    if (!QNegociacaoEspecie.Locate(QStringLiteral("id_especie_gado"), especie)) return std::nullopt;
    return QNegociacaoEspecie.FieldByName(QStringLiteral("valor_negociado"))->AsFloat();
}

// Copies every row the query returns for the species, company and order into the order's own
// discount rows, percentage included. When it returns nothing, nothing is inserted, but the grid
// is still read again. The grid follows m_d.ordem(), not the ordemCompra argument.
void PaginaPrecos::IncluiTabelaDescontoEspecie(double ordemCompra, double especie, double codigoEmpresa) {
    auto q = consultaAberta(sqlp::ConsultaTabelaDescontoInclui, {{"ID_ESPECIE_GADO", especie},
                                                                 {"CODIGO_EMPRESA", codigoEmpresa},
                                                                 {"ID_ORDEM_COMPRA_GADO", ordemCompra}});
    for (q->First(); !q->Eof(); q->Next()) {
        auto insere = consulta(sqlp::InsereTabelaDesconto);
        insere->ParamByName(QStringLiteral("ID_TABELA_DESCONTO"))
            .SetValue(q->FieldByName(QStringLiteral("ID_TABELA_DESCONTO"))->Value());
        insere->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(ordemCompra);
        insere->ParamByName(QStringLiteral("PERCENTUAL_DESCONTO"))
            .SetValue(q->FieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->Value());
        insere->ExecSQL();
    }
    m_d.reabre(Q_TabelaDesconto, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
}

void PaginaPrecos::ExcluiTabelaDescontoEspecie(double item, double ordemCompra, double especie,
                                               double codigoEmpresa) {
    auto q = consultaAberta(sqlp::ConsultaTabelaDescontoExclui, {{"ID_ORDEM_COMPRA_GADO", ordemCompra},
                                                                 {"ID_ESPECIE_GADO", especie},
                                                                 {"CODIGO_EMPRESA", codigoEmpresa},
                                                                 {"ID_ITEM_ORDEM_COMPRA_GADO", item}});
    // Rows are removed only when the query, which also receives the item's number, comes back
    // empty. A single row found is enough to keep the species' discount tables on the order.
    if (q->IsEmpty()) {
        auto exclui = consulta(sqlp::ExcluiTabelaDesconto);
        exclui->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(ordemCompra);
        exclui->ParamByName(QStringLiteral("ID_ESPECIE_GADO")).SetAsFloat(especie);
        exclui->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(codigoEmpresa);
        exclui->ExecSQL();
    }
    m_d.reabre(Q_TabelaDesconto, QStringLiteral("ID_ORDEM_COMPRA_GADO"), m_d.ordem());
}

} // namespace erp::purchase_orders
