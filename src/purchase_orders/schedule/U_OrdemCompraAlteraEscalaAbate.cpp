/*
 * Shows and edits the lots of one day through a reload cycle. B_LocalizaClick re-reads lots and
 * totals for the date, company and line; opening MainTable works out whether lots may move, and
 * the export check then sets the final button states. Adding or deleting a lot writes to the
 * database from MainTable's event handlers and then triggers that same reload, while a move runs
 * an SQL block and reopens MainTable alone. Company and line come from the current row of
 * Q_Empresa, so it must be positioned before the other queries are bound.
 */
#include "purchase_orders/schedule/U_OrdemCompraAlteraEscalaAbate.h"

#include <QLabel>
#include <memory>

#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/schedule/EscalaAbateSql.h"

using erp::ui::connectHandler;
namespace po = erp::purchase_orders;

namespace {

// Returns the query unopened: the caller binds the parameters and then picks Open or ExecSQL. The
// unique_ptr releases it when the caller's scope ends.
std::unique_ptr<erp::db::Query> consulta(const QString& sql) {
    auto q = std::make_unique<erp::db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql);
    return q;
}

// Expects SQL that takes the order as ID_ORDEM_COMPRA_GADO and returns its count in a column named
// QTD.
int quantos(const QString& sql, double ordem) {
    auto q = consulta(sql);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(ordem);
    q->Open();
    return q->FieldByName(QStringLiteral("QTD"))->AsInteger();
}

} // namespace

namespace erp::purchase_orders {

// The receipt is tested first, so an order with both a receipt and a lot gets OrdemJaRecebida, and
// the lots are counted only when no receipt was found. `recusa` points at a message constant that
// lives as long as the program, and null means no objection.
bool LancarLoteAbatePreco(double idOrdemCompra) {
    const QString* recusa = nullptr;
    if (quantos(sql::RecebimentoComItens, idOrdemCompra) > 0)
        recusa = &msg::OrdemJaRecebida;
    else if (quantos(sql::LotesDaOrdem, idOrdemCompra) > 0)
        recusa = &msg::LoteJaLancado;
    if (!recusa) return true;
    ui::dialogs().MessageDlg(*recusa, ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok,
                             QStringLiteral("Atenção"));
    return false;
}

} // namespace erp::purchase_orders

// The list is held by reference and the lots query by plain pointer, so both must outlive the
// dialog. `loteAbate` may be null, and its users test for that.
TF_OrdemCompraAlteraEscalaAbate::TF_OrdemCompraAlteraEscalaAbate(TF_OrdemCompra& lista,
                                                                 erp::db::Query* loteAbate, QWidget* parent)
    : TCF_AlteraEscalaAbate(parent), m_lista(lista), m_loteAbate(loteAbate) {
    // Each event holds one handler, so these assignments take the place of any set before. The
    // open, post and delete methods therefore call the base's version themselves.
    MainTable.AfterOpen = [this](erp::db::DataSet& d) { MainTableAfterOpen(d); };
    MainTable.AfterInsert = [this](erp::db::DataSet& d) { MainTableAfterInsert(d); };
    MainTable.AfterPost = [this](erp::db::DataSet& d) { MainTableAfterPost(d); };
    MainTable.AfterDelete = [this](erp::db::DataSet& d) { MainTableAfterDelete(d); };

    connectHandler(B_Novo, &QToolButton::clicked, this, &TF_OrdemCompraAlteraEscalaAbate::B_NovoClick);
    connectHandler(SpeedButton1, &QToolButton::clicked, this,
                   &TF_OrdemCompraAlteraEscalaAbate::SpeedButton1Click);
    connectHandler(SpeedButton3, &QToolButton::clicked, this,
                   &TF_OrdemCompraAlteraEscalaAbate::SpeedButton3Click);
    // FormShow and AtualizaDataEscala also change the date from code. While m_mostrando is false
    // such a change must not reload, because the line may not be in place yet.
    connectHandler(cxDataAbate, &erp::ui::DbDateEdit::dateChanged, this, [this] {
        if (m_mostrando) B_Localiza->click();
    });
    // Qt emits activated for a choice by the user, not for a value set from code, so this handler
    // needs no m_mostrando test.
    connectHandler(cxLinhaProducao, &QComboBox::activated, this, [this] { B_Localiza->click(); });

    // The parameters of the first line's company serve the whole life of the dialog.
    Q_Empresa.Open();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetAsFloat(Q_Empresa.IsEmpty() ? 0
                                        : Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_Parametros.Open();
}

// Gives 0 when Q_Empresa is closed or empty, so callers can bind the result without checking for a
// row first. linha() follows the same rule.
double TF_OrdemCompraAlteraEscalaAbate::empresa() const {
    if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) return 0;
    return Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
}

double TF_OrdemCompraAlteraEscalaAbate::linha() const {
    if (!Q_Empresa.Active() || Q_Empresa.IsEmpty()) return 0;
    return Q_Empresa.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO"))->AsFloat();
}

// Read from the list's current row at each call, so the answer follows the list's cursor and is
// not fixed when the dialog is built.
double TF_OrdemCompraAlteraEscalaAbate::ordem() const {
    return m_lista.MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
}

void TF_OrdemCompraAlteraEscalaAbate::FormShow() {
    TCF_AlteraEscalaAbate::FormShow();
    // Without "Altera" and "Imprime" the bar closes up.
    OrganizaBotoesBarra(ToolBar1);
    // Holds back the date handler until line and date are both set; the click at the end then does
    // a single reload with the complete selection.
    m_mostrando = false;
    Q_Empresa.Close();
    Q_Empresa.Open();
    const QVariant linhaOrdem = m_lista.MainTable.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO"))->Value();
    Q_Empresa.Locate(QStringLiteral("ID_LINHA_PRODUCAO"), linhaOrdem);
    cxLinhaProducao->SetKeyValue(linhaOrdem);
    AtualizaDataEscala();
    cxLinhaProducao->setEnabled(false);
    cxDataAbate->setEnabled(false);
    m_mostrando = true;
    B_Localiza->click();
}

// The lot's own date wins over the order's. With a lot on the 12th and an order planned for the
// 10th, the schedule shows the 12th; without a lots query, a current lot or a date in it, it shows
// the 10th.
void TF_OrdemCompraAlteraEscalaAbate::AtualizaDataEscala() {
    QDate data;
    if (m_loteAbate && m_loteAbate->Active() && !m_loteAbate->IsEmpty())
        if (const erp::db::Field* f = m_loteAbate->FindField(QStringLiteral("Data")); f && !f->IsNull())
            data = f->AsDateTime().date();
    if (data.isNull())
        data = m_lista.MainTable.FieldByName(QStringLiteral("Data Abate"))->AsDateTime().date();
    cxDataAbate->SetDate(data);
}

void TF_OrdemCompraAlteraEscalaAbate::B_LocalizaClick() {
    TCF_AlteraEscalaAbate::B_LocalizaClick();
    const QVariant escolhida = cxLinhaProducao->KeyValue();
    // Positioning comes before the queries below because empresa() and linha() read this row, both
    // for the parameters here and inside AtivaBotoes, which runs as soon as MainTable opens.
    if (escolhida.isValid() && !escolhida.isNull())
        Q_Empresa.Locate(QStringLiteral("ID_LINHA_PRODUCAO"), escolhida);
    for (erp::db::Query* q : {&MainTable, &Q_Total}) {
        q->Close();
        q->ParamByName(QStringLiteral("DATA_ABATE")).SetAsDate(cxDataAbate->Date());
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa());
        q->ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).SetAsFloat(linha());
        q->Open();
    }
    // A day without rows shows 0 in the labels. The forecast total is taken from the first row of
    // MainTable, the other three figures from Q_Total.
    auto inteiro = [](erp::db::Query& q, const char* campo) {
        return q.IsEmpty() ? 0 : q.FieldByName(QString::fromLatin1(campo))->AsInteger();
    };
    lblBois->setText(erp::core::FormatFloat(QStringLiteral("##,###,##0"), inteiro(Q_Total, "BOIS")));
    lblVacas->setText(erp::core::FormatFloat(QStringLiteral("##,###,##0"), inteiro(Q_Total, "VACAS")));
    lblTotal->setText(erp::core::FormatFloat(QStringLiteral("##,###,##0"), inteiro(Q_Total, "TOTAL")));
    lblTotalPrevisto->setText(erp::core::FormatFloat(QStringLiteral("##,###,##0"),
                                                     inteiro(MainTable, "QUANTIDADE_PREVISTA_TOTAL")));
    // Must follow the loop: it combines the export state with m_mover, which the opening of
    // MainTable has just recalculated.
    verificaExportacaoInac();
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterOpen(erp::db::DataSet& DataSet) {
    TCF_AlteraEscalaAbate::MainTableAfterOpen(DataSet);
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_PREVISTA"})
        if (erp::db::Field* f = DataSet.FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral("##,###,##0");
    AtivaBotoes();
}

// Runs on each opening of MainTable, also after a move, and keeps the result in m_mover for the
// export check. Weighings are queried only when there are lots and the company closes schedules;
// otherwise `abatidos` stays 0, which the rule does not look at. For example, 5 lots with 3
// weighings may not move when FECHAMENTO_ESCALA_ABATE is 1, but may when it is 0.
void TF_OrdemCompraAlteraEscalaAbate::AtivaBotoes() {
    int abatidos = 0;
    const int fechamento =
        Q_Parametros.Active() && !Q_Parametros.IsEmpty()
            ? Q_Parametros.FieldByName(QStringLiteral("FECHAMENTO_ESCALA_ABATE"))->AsInteger()
            : 0;
    const int lotes = MainTable.Active() ? MainTable.RecordCount() : 0;
    if (lotes > 0 && fechamento == 1) {
        Q_CarcacaPesagem.Close();
        Q_CarcacaPesagem.ParamByName(QStringLiteral("DATA_ABATE")).SetAsDate(cxDataAbate->Date());
        Q_CarcacaPesagem.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa());
        Q_CarcacaPesagem.Open();
        abatidos = Q_CarcacaPesagem.FieldByName(QStringLiteral("ABATIDOS"))->AsInteger();
    }
    m_mover = po::moverLotesPermitido(lotes, fechamento, abatidos);
    SpeedButton1->setEnabled(m_mover);
    SpeedButton3->setEnabled(m_mover);
}

// BotoesEscala has no flag for altering, so the Altera1 menu item follows the one for new lots.
void TF_OrdemCompraAlteraEscalaAbate::aplica(const po::BotoesEscala& b) {
    B_Novo->setEnabled(b.novo);
    B_Exclui->setEnabled(b.exclui);
    Novo1->setEnabled(b.novo);
    Altera1->setEnabled(b.novo);
    Exclui1->setEnabled(b.exclui);
    SpeedButton1->setEnabled(b.mover);
    SpeedButton3->setEnabled(b.mover);
}

void TF_OrdemCompraAlteraEscalaAbate::verificaExportacaoInac() {
    // The present button states are captured as the fallback: if the export stays unknown,
    // botoesEscala hands them back unchanged.
    const po::BotoesEscala atuais{SpeedButton1->isEnabled(), B_Novo->isEnabled(), B_Exclui->isEnabled()};
    std::optional<bool> exportada;
    try {
        Q_Usuario.Close();
        Q_Usuario.Open();
        // INAC is queried only when Q_Usuario counts at least one; with 0, `exportada` stays
        // empty. An exported day turns all the buttons off even if m_mover is true, and a day
        // known not to be exported enables new and delete and lets m_mover decide the moves.
        if (Q_Usuario.FieldByName(QStringLiteral("QTD"))->AsInteger() > 0) {
            Q_INAC.Close();
            Q_INAC.ParamByName(QStringLiteral("DATA_ABATE")).SetAsDate(cxDataAbate->Date());
            Q_INAC.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa());
            Q_INAC.Open();
            exportada = !Q_INAC.IsEmpty();
        }
    } catch (const std::exception&) {
        // Without access to INAC's schema the day is not known to be exported.
        exportada.reset();
    }
    aplica(po::botoesEscala(atuais, m_mover, exportada));
}

void TF_OrdemCompraAlteraEscalaAbate::moveLote(const QString& bloco) {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    // The id is copied before MainTable closes, since the field's row is gone afterwards. It is
    // needed again at the end to put the cursor back on the same lot, whose place in the list may
    // have changed.
    const QVariant lote = MainTable.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->Value();
    auto q = consulta(bloco);
    q->ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetAsFloat(lote.toDouble());
    q->ParamByName(QStringLiteral("DATA")).SetAsDate(cxDataAbate->Date());
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa());
    q->ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).SetAsFloat(linha());
    q->ExecSQL();
    // Reopening uses the parameters bound by the last reload, so day, company and line stay the
    // same, and the open handler recalculates the move rule.
    MainTable.Close();
    MainTable.Open();
    MainTable.Locate(QStringLiteral("ID_LOTE_ABATE"), lote);
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton3Click() {
    moveLote(po::sql::AdiantaAbate);
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton1Click() {
    moveLote(po::sql::RetardaAbate);
}

void TF_OrdemCompraAlteraEscalaAbate::B_NovoClick() {
    if (!po::LancarLoteAbatePreco(ordem())) return;
    // Append fires MainTableAfterInsert, which fills the row, so Post can follow at once; Post in
    // turn fires MainTableAfterPost, which writes it to the database. The reload below then finds
    // the new lot.
    MainTable.Append();
    MainTable.Post();
    Ativa_Desativa_Botoes();
    B_Localiza->click();
}

// Numbers the lot after the last one of the same day, company and line: a last SEQUENCIA of 7
// gives 8, and no row or a null gives 1. That number is separate from ID_LOTE_ABATE, which comes
// from a database sequence and identifies the lot.
void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterInsert(erp::db::DataSet& DataSet) {
    int sequencia = 1;
    try {
        Q_Sequencia.Close();
        Q_Sequencia.ParamByName(QStringLiteral("DATA_ABATE")).SetAsDate(cxDataAbate->Date());
        Q_Sequencia.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa());
        Q_Sequencia.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).SetAsFloat(linha());
        Q_Sequencia.Open();
        if (!Q_Sequencia.IsEmpty() && !Q_Sequencia.FieldByName(QStringLiteral("SEQUENCIA"))->IsNull())
            sequencia = Q_Sequencia.FieldByName(QStringLiteral("SEQUENCIA"))->AsInteger() + 1;
    } catch (const std::exception&) {
        sequencia = 1;
    }
    auto campo = [&DataSet](const char* n) { return DataSet.FieldByName(QString::fromLatin1(n)); };
    campo("SEQUENCIA")->SetAsInteger(sequencia);
    campo("ID_LOTE_ABATE")->SetAsFloat(ProximoValorSequencia(QStringLiteral("TORQA_PEC.SQ_LOTE_ABATE")));
    campo("ID_ORDEM_COMPRA_GADO")->SetAsFloat(ordem());
    campo("PECUARISTA")->SetAsString(m_lista.MainTable.FieldByName(QStringLiteral("Pecuarista"))->AsString());
    // The lot gets the start of the chosen day, not the time at which it was entered.
    campo("DATA")->SetAsDateTime(cxDataAbate->Date().startOfDay());
    campo("RASTREADO")->SetAsInteger(0);
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterPost(erp::db::DataSet& DataSet) {
    TCF_AlteraEscalaAbate::MainTableAfterPost(DataSet);
    // Post changes only the cached row. ApplyUpdates sends it to the database and CommitUpdates
    // then clears the pending changes, so the two must stay in this order.
    MainTable.ApplyUpdates();
    MainTable.CommitUpdates();
}

void TF_OrdemCompraAlteraEscalaAbate::B_ExcluiClick() {
    TCF_AlteraEscalaAbate::B_ExcluiClick();
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    // A lot with pens allocated is refused before anything is deleted; the message sends the user
    // to the pen allocation first.
    auto currais = consulta(po::sql::CurraisDoLote);
    currais->ParamByName(QStringLiteral("ID_LOTE_ABATE"))
        .SetAsFloat(MainTable.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsFloat());
    currais->Open();
    if (!currais->IsEmpty()) {
        erp::ui::dialogs().MessageDlg(po::msg::LoteNaoPodeSerExcluido, erp::ui::MsgDlgType::Warning,
                                      erp::ui::MsgDlgButtons::Ok, QStringLiteral("Atenção"));
        return;
    }
    MainTable.Delete();
    Ativa_Desativa_Botoes();
    B_Localiza->click();
    // The order detail's lots must be reopened before the date is worked out again, or the deleted
    // lot could still supply it. If the date does change, its handler reloads the schedule once
    // more, because m_mostrando is true by now.
    if (m_loteAbate) {
        m_loteAbate->Close();
        m_loteAbate->Open();
    }
    AtualizaDataEscala();
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterDelete(erp::db::DataSet& DataSet) {
    TCF_AlteraEscalaAbate::MainTableAfterDelete(DataSet);
    // Writes the deletion through as after a post, so the reload in B_ExcluiClick no longer finds
    // the lot.
    MainTable.ApplyUpdates();
    MainTable.CommitUpdates();
}
