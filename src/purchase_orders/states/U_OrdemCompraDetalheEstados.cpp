// The order's state operations and their re-read, the detail's state buttons, the monitoring-number rules
// and the hidden "Visualizar Tudo".
#include <QAction>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <memory>

#include "forms/EditorSupport.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/monitoring/PaginaMonitoramento.h"
#include "purchase_orders/detail/payment/PaginaFormaPagamento.h"
#include "purchase_orders/dialogs/U_JustificativasOrdemCompra.h"
#include "purchase_orders/dialogs/U_LoginOrdemCompra.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"
#include "purchase_orders/states/OrdemCompraEstadosRegras.h"
#include "purchase_orders/states/OrdemCompraEstadosSql.h"

using erp::forms::recusa;

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::forms::editando;
using erp::ui::connectHandler;
using erp::ui::DialogResult;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace sqle = erp::purchase_orders::sql::estados;

namespace {

// Returned untrimmed, so the comparisons with "FE", "CA" and the like need exactly those two
// letters in the field.
QString situacaoDe(erp::db::Query& t) {
    return t.FieldByName(QStringLiteral("Situação"))->AsString();
}

// The order number doubles as the key: the same value is bound to ID_ORDEM_COMPRA_GADO and used to
// find the row again after a reopen.
double numeroDe(erp::db::Query& t) {
    return t.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
}

// Any answer other than Yes counts as a refusal.
bool confirma(const QString& pergunta) {
    return erp::ui::dialogs().MessageDlg(pergunta, MsgDlgType::Confirmation, MsgDlgButtons::YesNo) ==
           DialogResult::Yes;
}

// Runs one state procedure for the order (and its company, for the calculation).
void executa(const char* procedimento, double ordem, std::optional<double> empresa = std::nullopt) {
    // `empresa` decides both the shape of the call and the second bind, so the two cannot
    // disagree: with a value the statement has :CODIGO_EMPRESA, without one it has not.
    auto q = consulta(sqle::chamada(procedimento, empresa.has_value()));
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(ordem);
    if (empresa) q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(*empresa);
    q->ExecSQL();
}

// For the refreshes that run while an error is on its way: that error wins.
void semFalha(const std::function<void()>& f) {
    // The callers are scope guards, whose destructors may run while another exception unwinds the
    // stack. An exception leaving such a destructor would end the program, so it is dropped here.
    try {
        f();
    } catch (...) {
    }
}

} // namespace

// ---- the operations ---------------------------------------------------------------------------------------

bool TF_OrdemCompraDetalhe::Fechar(erp::db::Query& MTable) {
    // Works as a toggle: an order in "FE" is reopened, one in any other state is closed. False
    // means the user answered No, while true covers both directions, so the caller has to look at
    // the state to learn which one ran. Failed checks leave through recusa() or Abort(); the code
    // counts on neither returning, since nothing after them holds back the procedure.
    const double numero = numeroDe(MTable);
    if (situacaoDe(MTable) == QLatin1String("FE")) {
        if (!confirma(msg::ConfirmaDesfazerFechar)) return false;
        executa("DESFAZER_FECHAR", numero);
        atualizarSituacao();
        return true;
    }
    if (!confirma(msg::ConfirmaFechar)) return false;
    // Read from the database and not from the payment grid, so edits still being typed must be
    // stored before this method is called, as SpeedButton25Click() does.
    auto q = consulta(sqle::ValidaFormaPagamento);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero);
    q->Open();
    if (q->IsEmpty()) recusa(msg::SemFormaPagamento, MsgDlgType::Error);
    // The sum must be 100 at four decimals: 60 and 39.5 give 99.5, hence -1 and a refusal, while
    // 60 and 40 give 0 and pass.
    const int soma = comparaCemPorCento(q->FieldByName(QStringLiteral("SOMA_PORCENTAGEM"))->AsFloat());
    if (soma < 0) recusa(msg::PercentualAbaixo, MsgDlgType::Error);
    if (soma > 0) recusa(msg::PercentualAcima, MsgDlgType::Error);
    if (!ValidaNumeroMonitoramento()) {
        // The warning has already been shown by ValidaNumeroMonitoramento(); the focus moves only
        // if the edit can take it, and the closing stops either way.
        if (DBEdtNumeroTAC->isVisible() && DBEdtNumeroTAC->isEnabled())
            DBEdtNumeroTAC->setFocus(Qt::OtherFocusReason);
        erp::ui::Abort();
    }
    executa("FECHAR", numero);
    atualizarSituacao();
    return true;
}

// Toggles between "CA" and the other states. Receivings and producer's invoices are looked for
// before the question, so the user is not asked to confirm something that will be refused; undoing
// a cancellation skips that check.
bool TF_OrdemCompraDetalhe::Cancelar(erp::db::Query& MTable) {
    const double numero = numeroDe(MTable);
    if (situacaoDe(MTable) == QLatin1String("CA")) {
        if (!confirma(msg::ConfirmaDesfazerCancelar)) return false;
        executa("DESFAZER_CANCELAR", numero);
        atualizarSituacao();
        return true;
    }
    auto q = consulta(sqle::RecebimentoOuNota);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero);
    q->Open();
    if (!q->IsEmpty()) recusa(msg::RecebimentoOuNota, MsgDlgType::Information);
    if (!confirma(msg::ConfirmaCancelar)) return false;
    {
        // Whatever the user does in it, the cancelling goes on.
        const std::unique_ptr<TF_JustificativaOrdemCompraGado> justificativa(
            new TF_JustificativaOrdemCompraGado(m_lista, this));
        // Set before AfterConstruction(), so code running there can already reach the form through
        // this pointer. The block destroys the form before the procedure runs.
        F_JustificativaOrdemCompraGado = justificativa.get();
        justificativa->AfterConstruction();
        justificativa->ShowModal();
    }
    executa("CANCELAR", numero);
    atualizarSituacao();
    return true;
}

// Toggles between "AC" and the other states. The calculation also needs the row's company, while
// undoing it takes the order alone.
bool TF_OrdemCompraDetalhe::Calcular(erp::db::Query& MTable) {
    const double numero = numeroDe(MTable);
    if (situacaoDe(MTable) == QLatin1String("AC")) {
        if (!confirma(msg::ConfirmaDesfazerCalcular)) return false;
        executa("DESFAZER_CALCULAR", numero);
    } else {
        if (!confirma(msg::ConfirmaCalcular)) return false;
        executa("CALCULAR", numero, MTable.FieldByName(QStringLiteral("Empresa"))->AsFloat());
    }
    atualizarSituacao();
    return true;
}

// Puts the question, the procedure, the re-read, the history row and the webhook inside one
// transaction. A failure in any of them, the webhook included, skips the commit, so an approval is
// not kept when its notice could not be sent. A No reaches the commit with nothing done and
// returns false.
bool TF_OrdemCompraDetalhe::Aprovar(erp::db::Query& MTable) {
    erp::db::Database* banco = MTable.database();
    const double numero = numeroDe(MTable);
    bool executou = false;
    try {
        // Undone, when anything fails, before the list is read again below.
        erp::db::TransactionGuard transacao(*banco, erp::db::TransactionMode::Join);
        // Fixed before the procedure runs, because the re-read may change the row's state and the
        // webhook still needs the direction: "D" for an undo, "I" for an approval. The history
        // type below is taken from the state after the re-read instead: "FE" is logged as "CA",
        // anything else as "AP".
        const bool desfaz = situacaoDe(MTable) == QLatin1String("AP");
        if (confirma(desfaz ? msg::ConfirmaDesfazerAprovar : msg::ConfirmaAprovar)) {
            executa(desfaz ? "DESFAZER_APROVAR" : "APROVAR", numero);
            atualizarSituacao();
            // The history row belongs to the approval: it commits with it or not at all.
            m_lista.InsereLog(numero, situacaoDe(MTable) == QLatin1String("FE") ? QStringLiteral("CA")
                                                                                : QStringLiteral("AP"));
            // Converted to an integer first, because QString::number() on a double keeps six
            // significant digits: 1234567 would be sent as 1.23457e+06.
            EnviaWebhookOrdemCompra(QString::number(qlonglong(numero)),
                                    desfaz ? QStringLiteral("D") : QStringLiteral("I"));
            executou = true;
        }
        transacao.commit();
    } catch (...) {
        // The row shows what the database kept, not the state read inside the undone transaction.
        try {
            recarregaLista(numero);
        } catch (...) {
        }
        // Passes on the original error; one raised by the re-read was swallowed so that it cannot
        // take its place.
        throw;
    }
    return executou;
}

// Drops what the list holds unsaved and reads it again, the opposite of atualizarSituacao(), which
// stores pending edits first. The local struct lowers the flag on the way out even if the
// reopening throws.
void TF_OrdemCompraDetalhe::recarregaLista(double numero) {
    erp::db::Query& t = m_lista.MainTable;
    marcaAtualizando(true);
    struct Fim {
        TF_OrdemCompraDetalhe* f;
        ~Fim() { f->marcaAtualizando(false); }
    } fim{this};
    // Comes before the close and reopen so that no cached change from the failed operation is left
    // to be applied later.
    t.CancelUpdates();
    t.Close();
    t.Open();
    t.Locate(QStringLiteral("Número Ordem Compra"), numero);
}

// The form and m_estado each keep a copy of this flag; changing them together here keeps code that
// reads either one in agreement.
void TF_OrdemCompraDetalhe::marcaAtualizando(bool atualizando) {
    v_atualizando_situacao = atualizando;
    m_estado.v_atualizando_situacao = atualizando;
}

// Stores what the current row still holds, reopens the list and goes back to the same order, so
// that the row shows what the state procedure wrote. The order number is read before the close,
// since Locate() needs it afterwards. On return the row is in edit state.
void TF_OrdemCompraDetalhe::atualizarSituacao() {
    erp::db::Query& t = m_lista.MainTable;
    erp::db::DisabledControlsGuard controles(t);
    // Declared after the controls guard and so destroyed before it: the flag is already down when
    // the controls are enabled again, also after an exception.
    const auto fim = qScopeGuard([this] { marcaAtualizando(false); });
    const double numero = numeroDe(t);
    marcaAtualizando(true);
    // What the row still holds of its own is written first; the state and what the procedure wrote with it
    // are then read as the database has them, never written back over it from the row read before.
    if (editando(t)) {
        // The row's own state predates the procedure and posting it would put the old value back.
        // If the row still says "PE" and the table already has "FE", "FE" is what gets posted. An
        // edit without changes has nothing to store and is cancelled.
        if (t.Modified()) {
            t.FieldByName(QStringLiteral("Situação"))->SetAsString(situacao_ordem_compra(numero));
            t.Post();
        } else {
            t.Cancel();
        }
    }
    // Has to happen before the close, so that the reopened query reads these changes back from the
    // database.
    if (t.UpdatesPending()) {
        t.ApplyUpdates();
        t.CommitUpdates();
    }
    t.Close();
    t.Open();
    t.Locate(QStringLiteral("Número Ordem Compra"), numero);
    // Leaves the row ready for callers that set fields next. A blank state is then filled in, with
    // "PE" when the database has none either, so the row is not left without a state.
    t.Edit();
    if (t.FieldByName(QStringLiteral("Situação"))->AsString().trimmed().isEmpty())
        t.FieldByName(QStringLiteral("Situação"))->SetAsString(situacao_ordem_compra(numero));
}

// Lets the negotiated value be changed after two hurdles: the order has no uncancelled settlement,
// and someone logs in with an account that holds the right. The only value returned is true; a
// denial leaves through recusa() or Abort(), so callers need no branch for false.
bool TF_OrdemCompraDetalhe::AutorizaAlteracaoNegociacao() {
    auto acerto = consulta(sqle::AcertoNaoCancelado);
    acerto->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(numeroDe(m_lista.MainTable));
    acerto->Open();
    if (!acerto->IsEmpty()) recusa(msg::AcertoExistente, MsgDlgType::Warning);
    const std::unique_ptr<TF_LoginOrdemCompra> login(new TF_LoginOrdemCompra(this));
    F_LoginOrdemCompra = login.get();
    login->AfterConstruction();
    login->ShowModal();
    if (login->conectou != 1) erp::ui::Abort();
    // The right is the proved account's.
    auto funcionario = consulta(sqle::FuncionarioAlteraValor);
    // Upper case because the query compares the stored name as it is; a name typed in lower case
    // would find no employee.
    funcionario->ParamByName(QStringLiteral("usuario")).SetAsString(login->current_user.toUpper());
    funcionario->Open();
    if (funcionario->IsEmpty()) recusa(msg::SemPermissaoValorNegociado, MsgDlgType::Warning);
    return true;
}

// ---- monitoring number ------------------------------------------------------------------------------------

bool TF_OrdemCompraDetalhe::ValidaNumeroMonitoramento() {
    // The number is compulsory only when the parameter is exactly 1; otherwise the order passes
    // without the field being read.
    if (inteiroDe(m_lista.Q_Parametro_Compra, "OBRIGAT_NUMERO_MONITORAMENTO") != 1) return true;
    // The edit shows what is typed before it reaches the row; a hidden instance reads the row.
    const QString numero =
        m_estado.mostrando
            ? DBEdtNumeroTAC->text()
            : m_lista.MainTable.FieldByName(QStringLiteral("NUMERO_MONITORAMENTO_TAC"))->AsString();
    // A number made of spaces counts as missing.
    if (!numero.trimmed().isEmpty()) return true;
    erp::ui::dialogs().MessageDlg(msg::NumeroMonitoramento, MsgDlgType::Warning, MsgDlgButtons::Ok);
    return false;
}

// Shows the monitoring controls by two company parameters: the integration brings its pages and
// button, while the number's panel appears when either the integration or the compulsory number is
// on. The number can be typed only while the order is pending.
void TF_OrdemCompraDetalhe::ConfiguraMonitoramento() {
    const bool integracao = inteiroDe(m_lista.Q_Parametro_Compra, "UTILIZA_INTEGRACAO_NICEPLANET") == 1;
    const bool obrigatorio = inteiroDe(m_lista.Q_Parametro_Compra, "OBRIGAT_NUMERO_MONITORAMENTO") == 1;
    pnlNumeroMonitoramentoTac->setVisible(integracao || obrigatorio);
    auto aba = [](QTabWidget* abas, QWidget* pagina, bool visivel) {
        // indexOf() gives -1 for a page that is not in this tab control, and the page is then
        // skipped.
        if (const int i = abas->indexOf(pagina); i >= 0) abas->setTabVisible(i, visivel);
    };
    aba(PageControl1, tbPropriedadeRecebimento, integracao);
    btnIntegracaoNicePlanet->setVisible(integracao);
    aba(PageControl2, tabMonitoramento, integracao);
    // Active() is tested first so that no field is read from a closed table; without an open row
    // the order counts as not pending.
    const bool pendente = m_lista.MainTable.Active() && situacaoDe(m_lista.MainTable) == QLatin1String("PE");
    DBEdtNumeroTAC->setEnabled(pendente);
    // Looked up by object name and skipped when the form has no such widget, so renaming the
    // widget would silently leave it out of this rule.
    if (auto* receb = findChild<QWidget*>(QStringLiteral("edtMonitTacReceb"))) receb->setEnabled(pendente);
    // The requests follow the order's properties as they are now; a hidden detail has no order row.
    if (integracao && MainTable && MainTable->Active()) m_monitoramento->AbreSolicitacoesMonitoramento();
}

bool TF_OrdemCompraDetalhe::AgruparPorIdade() {
    auto q = consulta(sqle::AcertoPorIdade);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(m_lista.empresaAtual());
    q->Open();
    // A company without a parameter row counts as not grouping. The value is queried at each call,
    // so a changed parameter takes effect at once.
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("ACERTO_POR_IDADE_ANIMAL"))->AsInteger() == 1;
}

// ---- the detail's state buttons ---------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::ligaEstados() {
    connectHandler(SpeedButton25, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton25Click);
    connectHandler(SpeedButton28, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton28Click);
    connectHandler(SpeedButton38, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton38Click);
    connectHandler(Visualizar1, &QAction::triggered, this, &TF_OrdemCompraDetalhe::Visualizar1Click);
}

// Looks the images up by object name, so the buttons' names must match the keys in m_decisao, and
// the decision must be made before this runs.
void TF_OrdemCompraDetalhe::mostraGlifosEstado() {
    for (QToolButton* b : {SpeedButton25, SpeedButton28, SpeedButton38}) {
        const QString imagem = m_decisao.imagem.value(b->objectName());
        // value() gives an empty string for a button the decision does not mention; that button
        // keeps the icon and style it has.
        if (imagem.isEmpty()) continue;
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIcon(TF_OrdemCompra::iconeEstado(imagem));
    }
}

// Closes or reopens the order from the detail. Payment forms, order and lots being typed are
// stored before Fechar(), because its checks and procedures work on the database and not on the
// screen. The state left in the row then picks the path: "PE" resets the closing fields and ends
// there, anything else goes on to the approval-parameter check, the closing, the attachment and
// the PDF.
void TF_OrdemCompraDetalhe::SpeedButton25Click() {
    if (m_pagamento->Q_Forma_Pagamento.Active() && editando(m_pagamento->Q_Forma_Pagamento)) {
        m_pagamento->Q_Forma_Pagamento.Post();
        m_pagamento->Q_Forma_Pagamento.ApplyUpdates();
        m_pagamento->Q_Forma_Pagamento.CommitUpdates();
    }
    if (editando(*MainTable)) {
        gravaTudo();
        Altera();
    }
    // Transport plans matter only for reopening, so the short-circuit asks about them just for an
    // order in "FE". A refusal still refreshes the allowance lock before leaving.
    if (situacaoDe(*MainTable) == QLatin1String("FE") && !m_lista.ValidaPlanejamentos()) {
        m_pagamento->HabilitaEdicaoAlcadaCompra();
        return;
    }
    // Runs in both directions, before Fechar() asks its question; the state is not tested here.
    m_lista.validaFormaPagamento(ordem());
    if (Q_LoteAbate.Active() && editando(Q_LoteAbate)) {
        Q_LoteAbate.Post();
        Q_LoteAbate.ApplyUpdates();
        Q_LoteAbate.CommitUpdates();
    }
    if (!Fechar(*MainTable)) {
        m_pagamento->HabilitaEdicaoAlcadaCompra();
        return;
    }
    erp::db::Query& t = *MainTable;
    // Fechar() returns true for closing and reopening alike; "PE" in the row tells that the order
    // was reopened.
    if (situacaoDe(t) == QLatin1String("PE")) {
        // Kept raised for this whole branch, AtivaBotoes() included; the struct's destructor
        // lowers it at the return or on an exception.
        marcaAtualizando(true);
        struct Fim {
            TF_OrdemCompraDetalhe* f;
            ~Fim() { f->marcaAtualizando(false); }
        } fim{this};
        if (!editando(t)) t.Edit();
        t.FieldByName(QStringLiteral("Situação"))->SetAsString(QStringLiteral("PE"));
        t.FieldByName(QStringLiteral("Descrição Situação"))->SetAsString(QStringLiteral("Pendente"));
        // The closing date and user go together with the state, so a pending order does not show
        // who closed it before. This branch changes the row without posting it.
        t.FieldByName(QStringLiteral("DATA_FECHAMENTO"))->Clear();
        t.FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->Clear();
        // The acceptance is reset only when the company uses it and this order is itself marked as
        // a futures negotiation.
        if (inteiroDe(m_lista.Q_Parametro_Compra, "ACEITE_NEGOCIACAO_FUTURA") == 1 &&
            t.FieldByName(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"))->AsInteger() == 1)
            m_lista.reiniciaAceiteFuturo();
        AtivaBotoes(t);
        HabilitaCabecalhoAprovacao(true);
        m_pagamento->HabilitaEdicaoAlcadaCompra();
        return;
    }
    if (!m_lista.validarParametrizacaoAprovacaoPrecoAcimaTabela()) return;
    // The attachment and the PDF come after the closing, so an exception raised by it leaves
    // neither behind.
    m_lista.fecharOrdemCompraGado();
    m_lista.gerarAnexoParaAprovacao();
    if (inteiroDe(m_lista.Q_Parametro_Compra, "ACEITE_NEGOCIACAO_FUTURA") == 1 &&
        t.FieldByName(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"))->AsInteger() == 1)
        m_lista.gravaPDFOrdemCompra(t.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->AsFloat());
    AtivaBotoes(t);
    HabilitaCabecalhoAprovacao(false);
    m_pagamento->HabilitaEdicaoAlcadaCompra();
}

// Cancels the order or undoes the cancellation. Edits are stored first, and the guard is created
// after that, so a failed save leaves the allowance lock alone.
void TF_OrdemCompraDetalhe::SpeedButton28Click() {
    if (editando(*MainTable)) {
        gravaTudo();
        Altera();
    }
    // Refused or not, the allowance lock follows the state the order is left in.
    const auto trava =
        qScopeGuard([this] { semFalha([this] { m_pagamento->HabilitaEdicaoAlcadaCompra(); }); });
    // False means the user answered No and the buttons stay as they are. An exception skips
    // AtivaBotoes() too, but the guard still runs.
    if (Cancelar(*MainTable)) AtivaBotoes(*MainTable);
}

// Approves the order or undoes the approval. The guard comes first here, so the allowance lock is
// refreshed even when the user lacks the right or answers No.
void TF_OrdemCompraDetalhe::SpeedButton38Click() {
    const auto trava =
        qScopeGuard([this] { semFalha([this] { m_pagamento->HabilitaEdicaoAlcadaCompra(); }); });
    if (!m_lista.aprovacaoAutorizada()) return;
    if (!Aprovar(*MainTable)) return;
    // Outside Aprovar()'s try block, so an error from here on does not trigger the re-read with
    // recarregaLista().
    m_lista.concluiAprovacao();
    // Applied now, as the list does: the next operation finds the row as the database has it.
    atualizarSituacao();
    AtivaBotoes(*MainTable);
    // The approval lock by the row's state.
    if (inteiroDe(Q_Parametros, "APROVACAO_ORDEM_COMPRA") != 1) return;
    // Read again after the refresh. An undone approval that lands on "FE" returns just below, so
    // nothing is unlocked; a state such as "PE" goes on and opens the controls listed.
    const QString s = situacaoDe(*MainTable);
    if (s == QLatin1String("AP") || s == QLatin1String("RE") || s == QLatin1String("FE")) return;
    // Built from scratch and not from m_decisao, so aplica() receives entries for these controls
    // alone.
    DecisaoControles d;
    for (const char* nome :
         {"SpeedButton6", "cxButtonAlteraPrecoNegociado", "SpeedButton11", "SpeedButton13", "DBEdit1",
          "DBEdit2", "DBEdit3", "SpeedButton12", "SpeedButton9", "SpeedButton10", "DBEDT_ResponsavelAbate",
          "BTN_ResponsavelAbate", "AdrockDBDateTimeEdit1", "AdrockDBDateTimeEdit2"})
        d.habilitado[QString::fromLatin1(nome)] = true;
    d.editavel[QStringLiteral("valor_negociado")] = true;
    // The one entry here that closes something: the payment grid stays read-only while the
    // negotiated value opens.
    d.editavel[QStringLiteral("grd_FormaPagamento")] = false;
    aplica(d);
}

// Each successful login flips the hidden button, so a second one puts it away again; a login that
// does not end in 1 changes nothing.
void TF_OrdemCompraDetalhe::Visualizar1Click() {
    const std::unique_ptr<TF_LoginFaturamento> login(new TF_LoginFaturamento(this));
    F_LoginFaturamento = login.get();
    login->AfterConstruction();
    login->ShowModal();
    if (login->conectou != 1) return;
    // isHidden() reports the button's own setting, whereas isVisible() would also be false while a
    // parent is not shown, and the toggle would then go the wrong way.
    SpeedButton2->setVisible(SpeedButton2->isHidden());
    // Evaluated after the flip: the account is remembered while the button is shown and cleared
    // once it is hidden.
    contaVisualizarTudo = SpeedButton2->isHidden() ? QString() : login->current_user;
}
