/*
 * Connects three buttons of the order detail to the operations on the lot focused in the lots
 * page. Each operation writes pending edits before its dialog or procedure works on the lot, and
 * the page's data is read again afterwards. The release hands its rules to `TLiberacaoFaturamento`
 * and supplies the order, the controls and the page's routines as callbacks. The order's
 * `MainTable` and the page's `liberado_faturamento` are shared state, so the detail and the lots
 * page must outlive this object, which keeps plain references to both.
 */
#include "lots_settlement/lot_operations/OperacoesLote.h"

#include <QPushButton>
#include <QToolButton>

#include "frame/U_Funcoes.h"
#include "lots_settlement/lot_operations/LiberacaoFaturamento.h"
#include "lots_settlement/lot_operations/U_GeraPesagemCarcaca.h"
#include "lots_settlement/lot_operations/U_ReclassificacaoPesagens.h"
#include "lots_settlement/lots/U_LotesOrdemCompra.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/receivings/PaginaRecebimento.h"
#include "purchase_orders/list/U_OrdemCompra.h"

namespace erp::lots_settlement {

namespace {

db::Field* campo(db::DataSet& d, const char* nome) {
    return d.FieldByName(QString::fromUtf8(nome));
}

// Reads a column leniently: a closed or empty dataset, or a column the query does not have, gives
// a null `QVariant`, so callers can fall back.
QVariant coluna(db::DataSet& d, const QString& nome) {
    if (!d.Active() || d.IsEmpty()) return {};
    db::Field* f = d.FindField(nome);
    return f ? f->Value() : QVariant();
}

} // namespace

OperacoesLote::OperacoesLote(TF_OrdemCompraDetalhe& detalhe, TLotesOrdemCompra& lotes)
    : QObject(&detalhe), m_d(detalhe), m_lotes(lotes) {
    ui::connectHandler(m_d.b_LiberaFaturamento, &QPushButton::clicked, this,
                       &OperacoesLote::b_LiberaFaturamentoClick);
    ui::connectHandler(m_d.SpeedButton4, &QToolButton::clicked, this, &OperacoesLote::SpeedButton4Click);
    ui::connectHandler(m_d.SpeedButton2, &QToolButton::clicked, this, &OperacoesLote::SpeedButton2Click);
    // The page decides the button for each focused lot; its caption follows.
    auto aplica = m_lotes.aplicaBotoes;
    // The callback already installed was copied into `aplica` and runs first. Dropping it would
    // lose the page's own handling of the buttons, and `mostraAcaoLote` must come after it so that
    // its caption is the one that stays.
    m_lotes.aplicaBotoes = [this, aplica](const BotoesFocoLote& b) {
        if (aplica) aplica(b);
        mostraAcaoLote();
    };
}

double OperacoesLote::loteFocado() const {
    const db::Query& l = m_lotes.Q_LoteAbate;
    // 0 stands for "no lot": the click handlers compare against it and return without acting.
    return l.Active() && !l.IsEmpty() ? l.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsFloat() : 0;
}

void OperacoesLote::mostraAcaoLote() {
    // A lot the rule left out (not closed, settled) shows what its release date says.
    bool liberar = m_lotes.liberado_faturamento;
    // Takes over when the focus rule gave no release state for a present row. A null
    // `DATA_LIBERACAO_FAT` makes the pending action a release; a filled one makes it the undo.
    if (!m_lotes.botoes.liberadoFaturamento && m_lotes.Q_LoteAbate.Active() && !m_lotes.Q_LoteAbate.IsEmpty())
        liberar = campo(m_lotes.Q_LoteAbate, "DATA_LIBERACAO_FAT")->IsNull();
    m_d.b_LiberaFaturamento->setToolTip(acaoLiberacao(liberar).dica);
    m_d.b_LiberaFaturamento->setText(liberar ? QStringLiteral("Libera Faturamento")
                                             : QStringLiteral("Desfaz Liberação"));
}

// Pending edits of the page's lots and prices, and of the detail's own lot row, reach the database first.
void OperacoesLote::gravaLotes() {
    m_lotes.GravaPendentes();
    db::Query& l = m_d.Q_LoteAbate;
    if (l.Active() && (l.State() == db::DataSetState::Edit || l.State() == db::DataSetState::Insert)) {
        // Post moves the edited row into the cache, ApplyUpdates sends the cache to the database,
        // and CommitUpdates then clears it. Clearing earlier would lose the edit.
        l.Post();
        l.ApplyUpdates();
        l.CommitUpdates();
    }
}

// Both lot lists read the lots again on the lot acted on: the detail's own (its receiving link and
// settlement checks read it) and the page's, which the user sees and whose focus rule sets the buttons.
void OperacoesLote::reabreLotes() {
    // Taken before anything is reopened, because the focus it comes from belongs to a dataset that
    // `AbreLotes` reads again. Both Locate calls need the old lot.
    const QVariant lote = loteFocado();
    db::Query& d = m_d.Q_LoteAbate;
    if (d.Active()) {
        d.Close();
        d.ParamByName(QStringLiteral("ID_ORDEM_COMPRA"))
            .SetAsFloat(campo(*m_d.MainTable, "Número Ordem Compra")->AsFloat());
        d.Open();
        d.Locate(QStringLiteral("ID_LOTE_ABATE"), lote);
    }
    m_lotes.AbreLotes();
    m_lotes.Q_LoteAbate.Locate(QStringLiteral("ID_LOTE_ABATE"), lote);
    mostraAcaoLote();
}

void OperacoesLote::b_LiberaFaturamentoClick() {
    // The lot is fixed once here, so saving or reopening the lists during the release cannot
    // switch the operation to another lot.
    const double lote = loteFocado();
    if (lote == 0) return;
    db::DataSet& o = *m_d.MainTable;
    ContextoLiberacao c;
    c.ordem = [&o] { return campo(o, "Número Ordem Compra")->AsFloat(); };
    c.empresa = [&o] {
        // The company of the order list's `Q_Empresa` wins. The order's own `Empresa` serves when
        // that form does not exist or its query gives no value.
        if (F_OrdemCompra) {
            const QVariant e = coluna(F_OrdemCompra->Q_Empresa, QStringLiteral("Codigo_Empresa"));
            if (!e.isNull()) return e.toDouble();
        }
        return campo(o, "Empresa")->AsFloat();
    };
    c.dataAbate = [&o] { return campo(o, "Data Abate")->Value(); };
    c.pesoMorto = [&o] { return campo(o, "Peso Morto")->AsFloat() != 0; };
    c.idContratoMp = [&o] { return campo(o, "id_contrato_mp")->AsFloat(); };
    c.liberadoParaAcerto = [&o] { return campo(o, "liberado_para_acerto")->AsFloat(); };
    c.comissaoVisivel = [this] { return m_d.DBE_Comissao->isVisible(); };
    c.comissaoPreenchida = [&o] { return !campo(o, "VALOR_COMISSAO")->IsNull(); };
    c.parametroCompra = [](const QString& n) {
        return F_OrdemCompra ? coluna(F_OrdemCompra->Q_Parametro_Compra, n) : QVariant();
    };
    c.precosGrade = [this] { return &m_lotes.Q_LoteAbatePreco; };
    // Lots and prices go first, then the order row, which is saved only if it is being edited.
    c.gravaPendentes = [this, &o] {
        gravaLotes();
        // Saved as "Grava" saves, without closing the detail as its button does; then back into edit.
        if (o.State() == db::DataSetState::Edit) {
            m_d.ExecutaOnExit();
            m_d.gravaTudo();
            // The detail goes back into edit only when the save really left the order in Browse;
            // in another state `Altera` is not called.
            if (o.State() == db::DataSetState::Browse) m_d.Altera();
        }
    };
    c.ValidaValorCota = [this] { m_d.ValidaValorCota(); };
    c.BloqueiaGradePrecoLote = [this] { m_lotes.BloqueiaGradePrecoLote(); };
    c.liberaDadosNegociacao = [this](bool l) { m_d.liberaDadosNegociacao(l); };
    c.HabilitaValorComissao = [this](bool h) { m_d.HabilitaValorComissao(h); };
    c.AtualizaVinculoRecebimento = [this] { m_d.recebimento().AtualizaVinculoRecebimento(false); };
    c.habilitaAlteraPrecos = [this](bool h) { m_d.SpeedButton1->setEnabled(h); };
    c.reabreLotes = [this] { reabreLotes(); };
    c.liberandoFaturamento = [this](bool l) { m_d.vLiberandoFaturamento = l; };
    TLiberacaoFaturamento liberacao(std::move(c));
    liberacao.mostraAcao = [this](const AcaoLiberacao& a) { m_d.b_LiberaFaturamento->setToolTip(a.dica); };
    // `liberado_faturamento` goes by reference, so the outcome lands directly in the page's flag
    // that `mostraAcaoLote` reads. The callbacks capture locals by reference or value and are used
    // within this call.
    liberacao.b_LiberaFaturamentoClick(lote, m_lotes.liberado_faturamento);
}

void OperacoesLote::SpeedButton4Click() {
    // Edits are stored before the settlement check, so they are kept even when the
    // reclassification is then refused.
    gravaLotes();
    if (campo(*m_d.MainTable, "liberado_para_acerto")->AsInteger() == 1) {
        ui::dialogs().MessageDlg(QStringLiteral("Atenção! Acerto liberado!"), ui::MsgDlgType::Error,
                                 ui::MsgDlgButtons::Ok);
        return;
    }
    const double lote = loteFocado();
    if (lote == 0) return;
    {
        // The form reads its lot through a callback that returns the copy taken above, so it stays
        // on one lot while open. The inner block destroys the form before the lists are read
        // again.
        const std::unique_ptr<TF_ReclassificacaoPesagens> f(new TF_ReclassificacaoPesagens(
            [lote] { return lote; }, [this](const QString& n) { return coluna(m_d.Q_Parametros, n); },
            RetornaEmpresaAtual().toDouble(), &m_d));
        F_ReclassificacaoPesagens = f.get();
        f->ShowModal();
    }
    reabreLotes();
}

void OperacoesLote::SpeedButton2Click() {
    gravaLotes();
    const double lote = loteFocado();
    if (lote == 0) return;
    ContextoGeraPesagem c;
    // The lot's forecast heads (the order's items, as the lots page shows them) and its start.
    db::Binds b;
    b.set(QStringLiteral("ID_LOTE_ABATE"), lote);
    db::ResultSet rs;
    db::Database* banco = db::Database::FindByAlias(QStringLiteral("Data_Base"));
    if (!banco) return;
    // The query returns one row for the lot. NVL turns an order without items into a forecast of 0
    // instead of null, and the values are read by position: forecast at 0, start date at 1.
    banco->Execute(
        QStringLiteral("SELECT (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I"
                       " WHERE I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO) QUANTIDADE_PREVISTA,"
                       " L.DATA_INICIO FROM TORQA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        b, &rs);
    // Without the lot's row there is neither forecast nor start date to offer, so the form is not
    // opened.
    if (rs.rows.empty()) return;
    const double prevista = rs.rows.front().at(0).toDouble();
    const QVariant inicio = rs.rows.front().at(1);
    c.idLoteAbate = [lote] { return lote; };
    c.quantidadePrevista = [prevista] { return prevista; };
    c.dataInicio = [inicio] { return inicio; };
    c.contaAutorizada = [this] { return m_d.contaVisualizarTudo; };
    db::DataSet& o = *m_d.MainTable;
    // The lot goes through `qlonglong` because `QString::number` on a double keeps six significant
    // digits: lot 1234567 would show as 1.23457e+06.
    TF_GeraPesagemCarcaca::Cabecalho cab{
        campo(o, "Número Ordem Compra")->AsString(),
        core::FormatDateTime(QStringLiteral("dd/mm/yyyy"), campo(o, "Data Abate")->AsDateTime()),
        QString::number(qlonglong(lote))};
    {
        const std::unique_ptr<TF_GeraPesagemCarcaca> f(new TF_GeraPesagemCarcaca(std::move(c), cab, &m_d));
        F_GeraPesagemCarcaca = f.get();
        f->ShowModal();
    }
    // Runs however the dialog was closed, so the page does not keep prices read before it opened.
    m_lotes.AbrePrecos();
}

} // namespace erp::lots_settlement
