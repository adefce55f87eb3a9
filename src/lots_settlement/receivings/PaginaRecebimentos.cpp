/*
 * Fills three grids of the order detail window with an order's receivings, the cattle of the
 * selected receiving and the order's ICMS guides, and colours the rows of the price grid. The
 * constructor binds the queries to grids held by the detail form, and the destructor unbinds them.
 * The order number is read from the form's MainTable into the receivings and guides queries, while
 * the current receiving's key feeds the cattle query. That last step runs from dataset events, so
 * opening or scrolling the receivings is enough to refresh the cattle.
 */
#include "lots_settlement/receivings/PaginaRecebimentos.h"

#include <cmath>

#include "forms/ScreenKit.h"
#include "lots_settlement/receivings/RecebimentoSql.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"

namespace erp::lots_settlement {

bool precoNegociadoAcima(double negociado, double tabela, double tolerancia) {
    // Compared in cents, as the grid shows them.
    auto centavos = [](double v) { return std::llround(v * 100.0); };
    // Each value is rounded on its own before the sum. With table 10.00 and tolerance 0.10 the
    // limit is 1010 cents: 10.10 and 10.104 both give 1010 and stay black, 10.11 gives 1011 and
    // turns red.
    return centavos(negociado) > centavos(tabela) + centavos(tolerancia);
}

PaginaRecebimentos::PaginaRecebimentos(TF_OrdemCompraDetalhe& detalhe) : m_detalhe(detalhe) {
    forms::setUpQuery(Q_Recebimento, "Q_Recebimento", sql_recebimento::Recebimento, &DS_Recebimento);
    forms::setUpQuery(Q_GadoRecebido, "Q_GadoRecebido", sql_recebimento::GadoRecebido, &DS_GadoRecebido);
    forms::setUpQuery(Qr_OrdemComprasGuia, "Qr_OrdemComprasGuia", sql_recebimento::OrdemComprasGuia,
                      &DS_OrdemComprasGuia);
    // Both events lead to the same handler, so the cattle follow a change of row as well as a
    // fresh opening for another order.
    Q_Recebimento.AfterScroll = [this](db::DataSet&) { Q_RecebimentoAfterScroll(); };
    Q_Recebimento.AfterOpen = [this](db::DataSet&) { Q_RecebimentoAfterScroll(); };
    // The format is set on the fields of the open query, so it is applied again at each opening.
    Qr_OrdemComprasGuia.AfterOpen = [this](db::DataSet&) {
        for (const char* c :
             {"VALOR_ICMS", "VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA", "TAXA", "APROVEITAMENTO"})
            Qr_OrdemComprasGuia.FieldByName(QString::fromLatin1(c))->DisplayFormat =
                QStringLiteral("##,###,##0.00");
    };

    ui::DbGrid* recebimentos = detalhe.DBGrid16;
    recebimentos->setDataSource(&DS_Recebimento);
    recebimentos->setColumns({forms::gridColumn("Número", "Número", 70, true),
                              forms::gridColumn("Data", "Data", 80, true),
                              forms::gridColumn("PROCEDENCIA", "Procedência", 220, true),
                              forms::gridColumn("Transportadora", "Transportadora", 180, true),
                              forms::gridColumn("Placa", "Placa", 70, true),
                              forms::gridColumn("Conferente", "Conferente", 120, true),
                              forms::gridColumn("QUANTIDADE", "Quantidade", 80, true)});
    ui::DbGrid* gado = detalhe.DBGrid17;
    gado->setDataSource(&DS_GadoRecebido);
    gado->setColumns({forms::gridColumn("ID_ESPECIE_GADO", "Código", 60, true),
                      forms::gridColumn("Espécie Gado", "Espécie do Gado", 200, true),
                      forms::gridColumn("Quantidade", "Quantidade", 80, true)});
    ui::DbGrid* guias = detalhe.DBGridGuia;
    guias->setDataSource(&DS_OrdemComprasGuia);
    guias->setColumns(
        {forms::gridColumn("NOTA_ENTRADA", "Nota Entrada", 80, true),
         forms::gridColumn("CODIGO_PECUARISTA", "Pecuarista", 70, true),
         forms::gridColumn("NOME_PECUARISTA", "Nome", 200, true), forms::gridColumn("UF", "UF", 30, true),
         forms::gridColumn("CFOP", "CFOP", 50, true), forms::gridColumn("VALOR_ICMS", "Valor ICMS", 90, true),
         forms::gridColumn("NUMERO_GUIA", "Guia", 90, true),
         forms::gridColumn("VALOR_PAGAMENTO", "Valor Pagamento", 100, true),
         forms::gridColumn("FRETE", "Frete", 80, true),
         forms::gridColumn("ICMS_PAUTA", "ICMS Pauta", 90, true), forms::gridColumn("TAXA", "Taxa", 70, true),
         forms::gridColumn("APROVEITAMENTO", "Aproveitamento", 100, true)});
    // Zero-based positions in the column list above: the six money columns. Position 6 is the
    // guide number, which must not be summed, so moving a column means changing these numbers too.
    for (int coluna : {5, 7, 8, 9, 10, 11})
        guias->setColumnFooter(coluna, ui::FooterKind::Sum, QStringLiteral("#,0.00"));

    // Negotiated prices above table plus tolerance in red; the selected row keeps its own colours.
    ui::DbGrid* precos = detalhe.cxGridNegociacao;
    // The hook ignores the cell's own field and reads three values of the row by name, so the
    // whole row takes one colour. The model is fetched at each call rather than kept.
    precos->setCellColorHook([precos](int row, db::Field*, ui::CellColors& cores) {
        if (cores.selected) return;
        const ui::DataSetModel* m = precos->dataModel();
        const bool acima =
            precoNegociadoAcima(m->valueAt(row, QStringLiteral("valor_negociado")).toDouble(),
                                m->valueAt(row, QStringLiteral("valor_tabela")).toDouble(),
                                m->valueAt(row, QStringLiteral("valor_margem_negociacao")).toDouble());
        cores.foreground = acima ? QColor(Qt::red) : QColor(Qt::black);
    });
}

// The data sources are members and die right after this body, while the grids belong to the form,
// so the grids must let go of them here first.
PaginaRecebimentos::~PaginaRecebimentos() {
    for (ui::DbGrid* g : {m_detalhe.DBGrid16, m_detalhe.DBGrid17, m_detalhe.DBGridGuia})
        g->setDataSource(nullptr);
    m_detalhe.cxGridNegociacao->setCellColorHook({});
}

void PaginaRecebimentos::abre() {
    // Opening the receivings also loads the cattle through AfterOpen; the guides depend only on
    // the order and are reopened separately.
    reabreRecebimentos();
    Qr_OrdemComprasGuia.Close();
    Qr_OrdemComprasGuia.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))
        .SetAsFloat(m_detalhe.MainTable->FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat());
    Qr_OrdemComprasGuia.Open();
}

void PaginaRecebimentos::reabreRecebimentos() {
    Q_Recebimento.Close();
    Q_Recebimento.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))
        .SetAsFloat(m_detalhe.MainTable->FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat());
    Q_Recebimento.Open();
}

void PaginaRecebimentos::Q_RecebimentoAfterScroll() {
    Q_GadoRecebido.Close();
    // With no receiving there is no row to read a key from, so a null goes in. The query is still
    // reopened, which replaces the cattle of the receiving shown before.
    Q_GadoRecebido.ParamByName(QStringLiteral("ID_RECEBIMENTO_GADO"))
        .SetValue(Q_Recebimento.IsEmpty()
                      ? QVariant()
                      : Q_Recebimento.FieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))->Value());
    Q_GadoRecebido.Open();
}

} // namespace erp::lots_settlement
