/*
 * Puts the settlement print button and its single-receipt checkbox on the order detail's lot page
 * and gathers the input of the report when the button is clicked. Two paths decide whether the
 * controls are enabled: showing the page runs mostra(), and the lot focus callback applies its own
 * flag. The click goes through entrada(), which reads the order fields, the grid rows and the
 * current lot at that moment, so no copy is kept here between clicks.
 */
#include "lots_settlement/settlement_report/BotaoImprimirAcerto.h"

#include <QBoxLayout>

#include "forms/BotaoSemAlteracao.h"
#include "forms/ScreenKit.h"
#include "lots_settlement/lots/PaginaLotes.h"
#include "lots_settlement/settlement_report/ImprimirAcerto.h"
#include "platform/db/Field.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DataSetModel.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"

namespace erp::lots_settlement {

namespace {

// Searches depth first for the layout that directly holds w. Null means that w was not found or
// that its holder is not a box layout.
QBoxLayout* layoutCom(QLayout* raiz, QWidget* w) {
    if (!raiz) return nullptr;
    if (raiz->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(raiz);
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* l = layoutCom(raiz->itemAt(i)->layout(), w)) return l;
    return nullptr;
}

QVariant doPedido(const TF_OrdemCompraDetalhe& d, const QString& campo) {
    const db::Field* f = d.MainTable ? d.MainTable->FindField(campo) : nullptr;
    return f ? f->Value() : QVariant();
}

} // namespace

BotaoImprimirAcerto::BotaoImprimirAcerto(TF_OrdemCompraDetalhe& d, PaginaLotes& lotes)
    : QObject(&d), m_d(d), m_lotes(lotes) {
    // Printing and sending change nothing: a user who may only view the order prints it too.
    SpeedButton5 = forms::named(new forms::BotaoSemAlteracao(d.TabSheet4), "SpeedButton5");
    SpeedButton5->setText(QStringLiteral("Imprimir Acerto"));
    SpeedButton5->setToolTip(QStringLiteral("Imprimir Acerto"));
    cbxReciboUnico =
        forms::named(new QCheckBox(QStringLiteral("Imprimir recibo único"), d.TabSheet4), "cbxReciboUnico");
    if (QBoxLayout* linha = layoutCom(d.TabSheet4->layout(), d.SpeedButton3)) {
        // Both go in at the same index, so the last one inserted ends up first: with SpeedButton3
        // at 2, the checkbox takes 3, then the button takes 3 and pushes it to 4.
        const int depois = linha->indexOf(d.SpeedButton3) + 1;
        linha->insertWidget(depois, cbxReciboUnico);
        linha->insertWidget(depois, SpeedButton5);
    }
    ui::connectHandler(SpeedButton5, &QToolButton::clicked, this, &BotaoImprimirAcerto::SpeedButton5Click);
    // The page "Acerto" shown again after the detail's handlers locked the form for a closed settlement.
    auto aoMostrarPagina = [this] {
        // The queued call runs after the other handlers of this tab change, even those connected
        // later, which could otherwise override the enabling.
        if (m_d.pgContratos->currentWidget() == m_d.TabSheet4 &&
            m_d.PageControl2->currentWidget() == m_d.TabSheet12)
            QMetaObject::invokeMethod(
                this, [this] { mostra(); }, Qt::QueuedConnection);
    };
    connect(d.pgContratos, &QTabWidget::currentChanged, this, aoMostrarPagina);
    connect(d.PageControl2, &QTabWidget::currentChanged, this, aoMostrarPagina);
    // The lot focus rules decide these two as they decide the romaneio button.
    TLotesOrdemCompra& l = lotes.lotes();
    // The callback already installed is kept and called first; without that call its own button
    // rules would stop applying.
    auto anterior = l.aplicaBotoes;
    l.aplicaBotoes = [this, anterior](const BotoesFocoLote& b) {
        if (anterior) anterior(b);
        // An unset flag leaves both controls as they are; only a set one enables or disables them.
        if (b.imprimeAcerto) {
            SpeedButton5->setEnabled(*b.imprimeAcerto);
            cbxReciboUnico->setEnabled(*b.imprimeAcerto);
        }
    };
}

void BotaoImprimirAcerto::mostra() {
    const db::Query& q = m_lotes.lotes().Q_LoteAbate;
    const bool lote = q.Active() && !q.IsEmpty();
    SpeedButton5->setEnabled(lote);
    cbxReciboUnico->setEnabled(lote);
}

EntradaImprimirAcerto BotaoImprimirAcerto::entrada() const {
    EntradaImprimirAcerto e;
    // A missing main table or field yields a null value, hence 0.
    e.ordem = doPedido(m_d, QStringLiteral("Número Ordem Compra")).toDouble();
    e.idContratoMp = doPedido(m_d, QStringLiteral("id_contrato_mp")).toDouble();
    e.reciboUnico = cbxReciboUnico->isChecked();
    e.aliquotaFunrural = m_d.v_aliquota_funrural;
    e.agruparPorIdade = m_d.AgruparPorIdade();
    // The grid's rows as they stand: nothing scrolls the lot dataset here.
    const ui::DbGrid* g = m_d.cxGrid2;
    const ui::DataSetModel* m = g->dataModel();
    const QString id = QStringLiteral("ID_LOTE_ABATE");
    for (int i = 0; i < m->rowCount(); ++i)
        e.lotesOrdem.push_back(m->valueAt(i, id).toDouble());
    for (int linha : g->selectedRows())
        e.selecionados.push_back(m->valueAt(linha, id).toDouble());
    const db::Field* atual =
        m_lotes.lotes().Q_LoteAbate.Active() ? m_lotes.lotes().Q_LoteAbate.FindField(id) : nullptr;
    // 0 stands for no current lot, when the dataset is closed or lacks the column.
    e.loteAtual = atual ? atual->AsFloat() : 0;
    return e;
}

void BotaoImprimirAcerto::SpeedButton5Click() {
    // Must precede entrada(), so that the rows read reflect the state GravaPendentes leaves.
    m_lotes.lotes().GravaPendentes();
    ImprimirAcerto(&m_d, entrada());
}

} // namespace erp::lots_settlement
