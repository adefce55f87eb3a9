#pragma once
// The payment receipts of the title list: the date prompt ("Informe a data") and the six layouts it prints.
// The selected keys live in the receipt's own transaction only: another workstation printing at the same
// time never reads them, and nothing of them is left after the print.
#include <QImage>
#include <QPointer>
#include <functional>

#include "forms/C_Filter.h"
#include "payables/receipts/RelatoriosRecibo.h"

class QLineEdit;

namespace erp::report {
class Report;
}

// What the list hands to the receipt.
struct PedidoRecibo {
    QList<QVariant> chaves; // the selected titles
    QVariant chaveAtual;    // the current row's title
    QVariant empresa;       // its company
    QString numeroAtual;    // its number
};

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* parent = nullptr);

    QLineEdit* data_pagamento; // "dd/mm/yyyy", empty allowed
    QString v_lista_valor_liquidado = QStringLiteral("N");
    double v_valor_titulo = 0;

    // The prompt's OK: an empty or invalid date is refused and the prompt ends as cancelled.
    void B_OKClick();
    // The receipt of the selected titles in the configured layout, to the preview (or to `arquivoPdf`).
    void ImprimeRecibo(const PedidoRecibo& pedido);

    // What the receipt prints, read in its own transaction: the company and the receipts per payee (or per
    // title for layout A) of the selected titles; `data` is the statements' date (null: none).
    void coletaRecibos(const PedidoRecibo& pedido, erp::payables::Leiaute leiaute, const QVariant& data);
    erp::payables::EmpresaRecibo ultimaEmpresa;

    // Set: the receipt is written to this PDF instead of the preview; the name written is kept in
    // `ultimoPdf`.
    QString arquivoPdf;
    QString ultimoPdf;
    // The layout and the receipts of the last print, for whoever checks them.
    erp::payables::Leiaute ultimoLeiaute = erp::payables::Leiaute::A;
    std::vector<erp::payables::ReciboFavorecido> ultimosRecibos;
    std::vector<erp::payables::ReciboTitulo> ultimosRecibosTitulo;

private:
    QDate dataDoPrompt() const;
    const QImage& logotipo();
    void mostra(erp::report::Report& relatorio);

    QImage m_logotipo;
    bool m_logotipoLido = false;
    bool m_confirmado = false; // the prompt ended by its OK with a valid date
};

constinit inline QPointer<TF_Titulo_Pagar_DataPagamento> F_Titulo_Pagar_DataPagamento;
