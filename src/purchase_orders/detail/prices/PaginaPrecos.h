#pragma once
// The order detail's prices: the negotiated prices per species of the page "Preços Negociados" with the
// order's price table, and the order's discount tables, which follow its items' species.
#include <QObject>
#include <optional>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class TCF_OrdemCompraDetalhe;

namespace erp::purchase_orders {

class DetalheOrdemCompra;

class PaginaPrecos : public QObject {
public:
    // Sets up the datasets and binds the grids of `detalhe`.
    explicit PaginaPrecos(DetalheOrdemCompra& detalhe);

    db::Query Q_TabelaDesconto;
    db::DataSource DS_TabelaDesconto;
    db::UpdateSQL UDT_TabelaDesconto;
    db::Query QNegociacaoEspecie;
    db::DataSource DS_NegociacaoEspecie;
    db::UpdateSQL UpdateSQLNegociacaoEspecie;
    db::Query QPrecoOriginacao;

    // The order's discount tables and negotiated prices, opened again.
    void abre();
    // The order's price table and its validity, as the order now names it.
    void mostraTabelaPreco();
    // The negotiated value of `especie` (the negotiated prices on its row), none when not negotiated.
    std::optional<double> valorNegociadoEspecie(double especie);
    // The discount tables of `especie` for the order, added or removed as its items' species change; both
    // commit on their own.
    void IncluiTabelaDescontoEspecie(double ordem, double especie, double empresa);
    void ExcluiTabelaDescontoEspecie(double item, double ordem, double especie, double empresa);
    // The discount tables' forms ("Incluir", "Alterar" and the grid's double click), then the rows again.
    void btnIncluirTabelaDescontoClick();
    void btnAlterarTabelaDescontoClick();

private:
    DetalheOrdemCompra& m_d;
    TCF_OrdemCompraDetalhe& t;
};

} // namespace erp::purchase_orders
