#pragma once
// The order detail's "Forma de Pagamento" page: the payment forms of the order, their grid's lookups and due
// dates, the instalments against the daily purchase allowance, the include and delete buttons, and the
// rules and the write of each saved row.
#include <QObject>
#include <QString>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class TCF_OrdemCompraDetalhe;

namespace erp::purchase_orders {

class DetalheOrdemCompra;

class PaginaFormaPagamento : public QObject {
public:
    // Sets up the datasets and binds the page's controls of `detalhe`.
    explicit PaginaFormaPagamento(DetalheOrdemCompra& detalhe);

    db::Query Q_Forma_Pagamento;
    db::DataSource DS_Forma_Pagamento;
    db::UpdateSQL UpdForma_Pagamento;
    db::Query Q_Porcentagem;
    db::Query Q_DiaUtil;
    db::Query Q_CaixaDisponivel;
    db::Query Q_Consulta_Acerto;

    // The order's payment forms, opened again.
    void abre();
    void Q_Forma_PagamentoNewRecord(db::DataSet& DataSet);
    void Q_Forma_PagamentoBeforeOpen(db::DataSet& DataSet);
    void Q_Forma_PagamentoAfterOpen(db::DataSet& DataSet);
    void Q_Forma_PagamentoBeforeInsert(db::DataSet& DataSet);
    void Q_Forma_PagamentoAfterInsert(db::DataSet& DataSet);
    void Q_Forma_PagamentoBeforePost(db::DataSet& DataSet);
    void Q_Forma_PagamentoAfterPost(db::DataSet& DataSet);
    // The grid's searches (F3 in the "Código" and "Espécie" columns) and typed values.
    void view_FormaPagamentoCodigoPropertiesButtonClick();
    void view_FormaPagamentoCodigoPropertiesEditValueChanged();
    void view_FormaPagamentoEspeciePropertiesButtonClick();
    void view_FormaPagamentoEspeciePropertiesEditValueChanged();
    // The grid's focused column moved from `anterior` to `nova` (field names).
    void view_FormaPagamentoFocusedItemChanged(const QString& anterior, const QString& nova);
    // Instalment value, cash and status of the current row while it is edited.
    void AtualizaParcelaFormaPagamento();
    // Writes value and cash of every row of the order, all or none.
    void GravaParcelasFormaPagamento();
    // Locks or frees the order's items and payment forms by the daily purchase allowance control.
    void HabilitaEdicaoAlcadaCompra();
    // The allowance's columns and the cash-availability button show with the control on.
    void mostraAlcada();
    void SpeedButton15Click();
    void SpeedButton16Click();
    // The cash still available on the seven working days from the selected payment form's date.
    void btnDisponibilidadeCaixaClick();

    // "Percentual" of the current row when the grid's focused column last changed.
    double PercentualAnteriorFormaPagamento = 0.0;
    // False when the row was last left from its "Percentual" column.
    bool forma_pagamento = false;

private:
    void aplicaFormaPagamento(db::Query& forma);
    void aplicaEspecie(const QString& codigo);
    bool alcadaAtiva();

    DetalheOrdemCompra& m_d;
    TCF_OrdemCompraDetalhe& t;
    bool m_preenchendoPagamento = false;
};

} // namespace erp::purchase_orders
