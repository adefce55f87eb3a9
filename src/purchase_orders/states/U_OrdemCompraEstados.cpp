// The order list's state actions: close, cancel, calculate and approve with their undo, each through the
// state operations of a hidden order detail, and the list's own checks, justification, automatic approval,
// approval history and stored documents around them.
#include <QApplication>
#include <QPlainTextEdit>
#include <QStyle>
#include <memory>

#include "forms/EditorSupport.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/dialogs/U_JustificativasOrdemCompra.h"
#include "purchase_orders/dialogs/U_LoginOrdemCompra.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/report/RelatoriosOrdemCompra.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"
#include "purchase_orders/states/OrdemCompraEstadosRegras.h"
#include "purchase_orders/states/OrdemCompraEstadosSql.h"

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::forms::editando;
using erp::ui::connectHandler;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace sqle = erp::purchase_orders::sql::estados;

namespace {

// Shows one message with only an OK button. It reports and nothing more, so each caller decides
// what follows, either a false result or an Abort.
void aviso(const QString& texto, MsgDlgType tipo = MsgDlgType::Warning) {
    erp::ui::dialogs().MessageDlg(texto, tipo, MsgDlgButtons::Ok);
}

// The order detail of one state action: created hidden for the list's row, released at the end with the
// list's view of it.
class DetalheOculto {
public:
    // The order matters: the list is pointed at m_estado before the form is built on it, and the
    // global form pointer is set before AfterConstruction runs. The list's member and the global
    // share the name F_OrdemCompraDetalhe, but the first points to the state and the second to the
    // form.
    explicit DetalheOculto(TF_OrdemCompra& lista) : m_lista(lista) {
        lista.F_OrdemCompraDetalhe = &m_estado;
        m_form.reset(new TF_OrdemCompraDetalhe(lista, m_estado, &lista));
        F_OrdemCompraDetalhe = m_form.get();
        m_form->AfterConstruction();
    }
    // Runs on every way out of an action, early returns and exceptions included. Both flags are
    // lowered while the form still exists, then the form goes, and only then does the list lose
    // its pointer to the state.
    ~DetalheOculto() {
        m_form->v_atualizando_situacao = false;
        m_estado.v_atualizando_situacao = false;
        m_form.reset();
        m_lista.F_OrdemCompraDetalhe = nullptr;
    }
    DetalheOculto(const DetalheOculto&) = delete;
    DetalheOculto& operator=(const DetalheOculto&) = delete;

    TF_OrdemCompraDetalhe* operator->() const { return m_form.get(); }
    // The flag is held twice, in the form and in the state the list sees, so both copies are
    // written together. The destructor lowers them again, so an action only has to raise them.
    void atualizando(bool sim) {
        m_form->v_atualizando_situacao = sim;
        m_estado.v_atualizando_situacao = sim;
    }

private:
    TF_OrdemCompra& m_lista;
    // Declared before m_form because the form is built on this state: members are destroyed in
    // reverse order, so the state outlives the form.
    EstadoDetalheOrdemCompra m_estado;
    std::unique_ptr<TF_OrdemCompraDetalhe> m_form;
};

} // namespace

// Turns an image name from the button decision into a standard Qt icon, so "ImageRetorna" gives
// the back arrow. A name not listed here gets the Apply icon instead of an empty one.
QIcon TF_OrdemCompra::iconeEstado(const QString& imagem) {
    QStyle* s = QApplication::style();
    if (imagem == QLatin1String("ImageRetorna")) return s->standardIcon(QStyle::SP_ArrowBack);
    if (imagem == QLatin1String("ImageCancelar")) return s->standardIcon(QStyle::SP_DialogCancelButton);
    if (imagem == QLatin1String("ImageAprovar")) return s->standardIcon(QStyle::SP_DialogYesButton);
    if (imagem == QLatin1String("ImageCalcular")) return s->standardIcon(QStyle::SP_FileDialogDetailedView);
    return s->standardIcon(QStyle::SP_DialogApplyButton);
}

void TF_OrdemCompra::ligaEstados() {
    // The glyph tells the action from its undo at a glance.
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(16, 16));
    }
    // Button 1 closes or reopens the order, 2 cancels it or undoes that, 3 calculates and 4
    // approves or undoes the approval. Each handler finds the direction from the order's state,
    // not from the button.
    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TF_OrdemCompra::SpeedButton1Click);
    connectHandler(SpeedButton2, &QToolButton::clicked, this, &TF_OrdemCompra::SpeedButton2Click);
    connectHandler(SpeedButton3, &QToolButton::clicked, this, &TF_OrdemCompra::SpeedButton3Click);
    connectHandler(SpeedButton4, &QToolButton::clicked, this, &TF_OrdemCompra::SpeedButton4Click);
}

void TF_OrdemCompra::AtivaBotoes() {
    // Without a current row there is no state to decide from. All four buttons go off and the
    // stored decision is emptied, so that nothing of the previous row stays in it.
    if (!MainTable.Active() || MainTable.IsEmpty()) {
        for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
            b->setEnabled(false);
        m_decisaoEstados = {};
        return;
    }
    // Three things must hold: the approval parameter is 1, the permission query has a row, and
    // that row's user is exactly the database user. The query is tested for being open and filled
    // before its field is read. This only feeds the button decision; approving still asks for a
    // login of its own.
    const bool permissao =
        inteiroDe(Q_Parametros, "APROVACAO_ORDEM_COMPRA") == 1 && Q_Permissao.Active() &&
        !Q_Permissao.IsEmpty() &&
        Q_Permissao.FieldByName(QStringLiteral("USUARIO"))->AsString() == RetornaUsuarioBanco();
    m_decisaoEstados =
        botoesEstadoLista(MainTable.FieldByName(QStringLiteral("Situação"))->AsString(), permissao);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        const QString n = b->objectName();
        // The decision is keyed by the button's object name, so renaming a button cuts it off from
        // its entries. A button absent from one of the maps keeps the value it already had.
        if (m_decisaoEstados.habilitado.contains(n)) b->setEnabled(m_decisaoEstados.habilitado.value(n));
        if (m_decisaoEstados.dica.contains(n)) b->setToolTip(m_decisaoEstados.dica.value(n));
        if (m_decisaoEstados.imagem.contains(n)) {
            b->setIcon(iconeEstado(m_decisaoEstados.imagem.value(n)));
            // The image name is kept as a property next to the icon, since the icon itself does
            // not give back the name it was chosen by.
            b->setProperty("imagem", m_decisaoEstados.imagem.value(n));
        }
    }
}

// ---- checks -----------------------------------------------------------------------------------------------

void TF_OrdemCompra::validaFormaPagamento(double id_ordem_compra) {
    // Two gates before the closing, both ending in Abort instead of a result the caller could
    // overlook: the payment percentages must reach 100, and, where the parameter asks for it, no
    // instalment may exceed the available cash.
    auto soma = consulta(sqle::PercentualPagamento);
    soma->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(id_ordem_compra);
    soma->Open();
    const double percentual = soma->FieldByName(QStringLiteral("SOMA_PORCENTAGEM"))->AsFloat();
    // Above 100 passes here: the closing itself refuses it.
    if (comparaCemPorCento(percentual) < 0) {
        aviso(msg::percentualFechamento(percentual), MsgDlgType::Error);
        erp::ui::Abort();
    }
    if (inteiroDe(Q_Parametros, "ATIVA_ALCADA_COMPRA") != 1) return;
    auto parcelas = consulta(sqle::ParcelasCaixa);
    parcelas->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(id_ordem_compra);
    parcelas->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresaAtual());
    parcelas->Open();
    // Stops at the first instalment marked "Excedido", so the message names one date and amount
    // even when several exceed. An order with no instalment rows passes.
    for (; !parcelas->Eof(); parcelas->Next()) {
        if (parcelas->FieldByName(QStringLiteral("STATUS_CX"))->AsString() != QLatin1String("Excedido"))
            continue;
        aviso(msg::caixaExcedido(
            parcelas->FieldByName(QStringLiteral("Data"))
                ->AsDateTime()
                .toString(QStringLiteral("dd/MM/yyyy")),
            QString::number(qlonglong(empresaAtual())),
            erp::core::FormatFloat(QStringLiteral(",0.00"),
                                   parcelas->FieldByName(QStringLiteral("VALOR_PARCELA"))->AsFloat()),
            erp::core::FormatFloat(QStringLiteral(",0.00"),
                                   parcelas->FieldByName(QStringLiteral("CAIXA_DISPONIVEL"))->AsFloat())));
        erp::ui::Abort();
    }
}

bool TF_OrdemCompra::ValidaPlanejamentos() {
    auto q = consulta(sqle::PlanejamentosFinalizados);
    // Counts the finished plannings tied to the order. A single one is enough to refuse, and the
    // caller asks this only when a closed order is about to be reopened.
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))
        .SetAsFloat(MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat());
    q->Open();
    if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() == 0) return true;
    aviso(msg::PlanejamentoFinalizado);
    return false;
}

bool TF_OrdemCompra::validarParametrizacaoAprovacaoPrecoAcimaTabela() {
    // The query looks for the wrong set-up, so an empty result is the good case and any row
    // refuses. It checks the current company, whereas the approval right is checked against the
    // order's own company.
    auto q = consulta(sqle::AprovacaoAutomaticaSemAprovacao);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresaAtual());
    q->Open();
    if (q->IsEmpty()) return true;
    aviso(msg::AprovacaoAutomaticaSemAprovacao);
    return false;
}

// ---- closing ----------------------------------------------------------------------------------------------

void TF_OrdemCompra::fecharOrdemCompraGado() {
    erp::db::Query& t = MainTable;
    const double numero = t.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
    auto q = consulta(sqle::PrecisaJustificativa);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero);
    q->Open();
    const bool precisa = q->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0;
    // Saves the row and leaves it in edit again. Post ends the edit, ApplyUpdates sends the change
    // to the database and CommitUpdates clears the pending changes; the final Edit lets the code
    // that follows set fields at once.
    auto aplica = [&t] {
        if (editando(t)) t.Post();
        t.ApplyUpdates();
        t.CommitUpdates();
        t.Edit();
    };
    // Edits already under way are saved first, so cancelling later drops only what this closing
    // wrote. After these two lines the row is in edit whichever way it arrived, which the field
    // writes below need.
    if (editando(t)) aplica();
    if (!editando(t)) t.Edit();
    // Only fills the fields; nothing is stored until aplica runs. The date comes from the server
    // and loses its time, so a closing at 14:35 is recorded as 00:00 of that day.
    auto fechada = [&t] {
        t.FieldByName(QStringLiteral("Situação"))->SetAsString(QStringLiteral("FE"));
        t.FieldByName(QStringLiteral("Descrição Situação"))->SetAsString(QStringLiteral("Fechada"));
        t.FieldByName(QStringLiteral("DATA_FECHAMENTO"))
            ->SetAsDateTime(RetornaDataHoraServidor().date().startOfDay());
        t.FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->SetAsString(RetornaUsuarioBanco());
    };

    switch (fimFechamento(precisa, inteiroDe(Q_Parametro_Compra, "VALIDAR_COTA_OC"),
                          inteiroDe(Q_Parametro_Compra, "APROVACAO_PRECO_ACIMA_WF"))) {
    case FimFechamento::Justificar: {
        QString texto;
        bool confirmou = false;
        {
            // The inner block destroys the dialog before the answer is judged, so the text and the
            // OK result are copied out of it first.
            const std::unique_ptr<TF_OrdemCompraJustificativaPreco> dialogo(
                new TF_OrdemCompraJustificativaPreco(this));
            F_OrdemCompraJustificativaPreco = dialogo.get();
            dialogo->AfterConstruction();
            confirmou = dialogo->ShowModal() == erp::ui::mrOk;
            texto = dialogo->MemoJustificativa->toPlainText();
        }
        // OK with nothing but spaces counts as no reason. The trimming serves this test only; an
        // accepted text is stored as it was typed.
        if (!confirmou || texto.trimmed().isEmpty()) {
            // A closing above the price table is never left without its reason: it is undone.
            aviso(msg::InformeJustificativaPreco);
            // The database undoes the closing first, then the open edit is dropped, and only then
            // do the detail and the buttons refresh. The leading :: picks the hidden form, since
            // the plain name would mean the list's own member.
            auto desfaz = consulta(sqle::chamada("DESFAZER_FECHAR"));
            desfaz->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero);
            desfaz->ExecSQL();
            t.Cancel();
            if (::F_OrdemCompraDetalhe) ::F_OrdemCompraDetalhe->atualizarSituacao();
            AtivaBotoes();
            // Abort must not come back here: the lines below would store the empty reason and mark
            // the order closed. It also keeps the caller from going on to create the approval
            // attachment.
            erp::ui::Abort();
        }
        // The reason is set before aplica, so it reaches the database in the same save as the
        // closed state.
        t.FieldByName(QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"))->SetAsString(texto);
        fechada();
        aplica();
        break;
    }
    case FimFechamento::Fechar:
        fechada();
        aplica();
        break;
    case FimFechamento::AprovarAutomatico: {
        // Approved within the tolerance: the state and its history row go together.
        try {
            erp::db::TransactionGuard transacao(*t.database(), erp::db::TransactionMode::Join);
            t.FieldByName(QStringLiteral("Situação"))->SetAsString(QStringLiteral("AP"));
            t.FieldByName(QStringLiteral("Descrição Situação"))->SetAsString(QStringLiteral("Aprovada"));
            t.Post();
            t.ApplyUpdates();
            InsereLog(numero, QStringLiteral("AP"));
            transacao.commit();
        } catch (...) {
            // By now the guard is gone without its commit. The pending change is dropped, the rows
            // are read again and the same order is found by its number, so the screen shows what
            // the database holds before the error travels on.
            t.CancelUpdates();
            t.Close();
            t.Open();
            t.Locate(QStringLiteral("Número Ordem Compra"), numero);
            throw;
        }
        // The pending changes are cleared only after the transaction has committed; a failure
        // before that still finds them there for CancelUpdates. Edit then leaves the row as the
        // other two endings do.
        t.CommitUpdates();
        t.Edit();
        break;
    }
    }
}

void TF_OrdemCompra::gerarAnexoParaAprovacao() {
    const double numero = MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
    // The PDF is made before the transaction opens, so the report does not hold it open, and an
    // empty result leaves the attachment already stored untouched.
    const QByteArray pdf = anexoAprovacaoPdf(this, numero);
    if (pdf.isEmpty()) return;
    erp::db::TransactionGuard transacao(*MainTable.database(), erp::db::TransactionMode::Join);
    // The old attachment is removed and the new one added under the same key, the order number.
    // Both sit in one transaction, so a failed insert does not cost the order its earlier
    // document.
    auto exclui = consulta(sqle::ExcluiAnexo);
    exclui->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(numero);
    exclui->ExecSQL();
    auto insere = consulta(sqle::InsereAnexo);
    insere->ParamByName(QStringLiteral("ID_WORKFLOW_ANEXO"))
        .SetAsFloat(ProximoValorSequencia(sqle::SequenciaAnexo));
    insere->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(numero);
    insere->ParamByName(QStringLiteral("DATA_CRIACAO")).SetAsDateTime(RetornaDataHoraServidor());
    insere->ParamByName(QStringLiteral("USUARIO_CRIACAO")).SetAsString(RetornaUsuarioBanco());
    // The number goes through an integer because a double printed by default keeps six digits:
    // 1234567 would become 1.23457e+06 instead of giving OC_MATERIA_PRIMA1234567.
    insere->ParamByName(QStringLiteral("NOME_ANEXO"))
        .SetAsString(QStringLiteral("OC_MATERIA_PRIMA") + QString::number(qlonglong(numero)));
    insere->ParamByName(QStringLiteral("ANEXO")).SetAsBlob(pdf);
    insere->ExecSQL();
    transacao.commit();
}

void TF_OrdemCompra::gravaPDFOrdemCompra(double AIdOrdemCompraGado) {
    const QByteArray pdf = relatorioOrdemCompraPdf(this, AIdOrdemCompraGado);
    // An empty report leaves the PDF already stored for the order as it is.
    if (pdf.isEmpty()) return;
    auto q = consulta(sqle::GravaPdfAceite);
    q->ParamByName(QStringLiteral("PDF")).SetAsBlob(pdf);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(AIdOrdemCompraGado);
    q->ExecSQL();
}

void TF_OrdemCompra::InsereLog(double ordem_compra, const QString& tipo) {
    // Opens no transaction of its own, so the history row stands or falls with the caller's. The
    // automatic approval calls it inside its guard for that reason.
    auto q = consulta(sqle::InsereHistorico);
    q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordem_compra);
    q->ParamByName(QStringLiteral("tipo")).SetAsString(tipo);
    q->ExecSQL();
}

void TF_OrdemCompra::reiniciaAceiteFuturo() {
    erp::db::Query& t = MainTable;
    // Puts the future-market answer back to pending in the row only; the caller posts and applies
    // it. The earlier answer and refusal reason are cleared with it, so a pending negotiation does
    // not carry an old reply.
    if (!editando(t)) t.Edit();
    t.FieldByName(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"))->SetAsString(QStringLiteral("P"));
    t.FieldByName(QStringLiteral("DESCR_SIT_NEGOCIACAO_M_FUTURO"))->SetAsString(QStringLiteral("Pendente"));
    t.FieldByName(QStringLiteral("RESPOSTA_NEGOCIACAO_M_FUTURO"))->Clear();
    t.FieldByName(QStringLiteral("JUSTIFICA_RECUSA_NEGOCIACAO"))->Clear();
}

// ---- approval ---------------------------------------------------------------------------------------------

bool TF_OrdemCompra::aprovacaoAutorizada() {
    const std::unique_ptr<TF_LoginOrdemCompra> login(new TF_LoginOrdemCompra(this));
    F_LoginOrdemCompra = login.get();
    login->AfterConstruction();
    login->ShowModal();
    // The account proved in the dialog decides, not the way the dialog was closed: anything but 1
    // in conectou is refused.
    if (login->conectou != 1) {
        aviso(msg::UsuarioSenhaNaoConferem);
        return false;
    }
    // The proved account's right for the order's own company, as it stands now.
    auto q = consulta(sqle::PermissaoAprovacao);
    q->ParamByName(QStringLiteral("EMPRESA"))
        .SetAsFloat(MainTable.FieldByName(QStringLiteral("Empresa"))->AsFloat());
    // The name is matched trimmed and in capitals, so " compras " is looked up as "COMPRAS". It is
    // the account just proved, which may differ from the user working in the list.
    q->ParamByName(QStringLiteral("USUARIO")).SetAsString(login->current_user.trimmed().toUpper());
    q->Open();
    if (q->IsEmpty()) {
        aviso(msg::SemPermissaoOperacao);
        return false;
    }
    return true;
}

void TF_OrdemCompra::concluiAprovacao() {
    erp::db::Query& t = MainTable;
    // Read after the detail's Aprovar has run: "FE" means an approval was taken back to closed,
    // and any other state is completed as approved. Undoing therefore writes a new closing date
    // and user, those of the undo.
    const bool desfeita = t.FieldByName(QStringLiteral("Situação"))->AsString() == QLatin1String("FE");
    if (!editando(t)) t.Edit();
    if (desfeita) {
        t.FieldByName(QStringLiteral("Situação"))->SetAsString(QStringLiteral("FE"));
        t.FieldByName(QStringLiteral("Descrição Situação"))->SetAsString(QStringLiteral("Fechada"));
        t.FieldByName(QStringLiteral("DATA_FECHAMENTO"))
            ->SetAsDateTime(RetornaDataHoraServidor().date().startOfDay());
        t.FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->SetAsString(RetornaUsuarioBanco());
    } else {
        t.FieldByName(QStringLiteral("Situação"))->SetAsString(QStringLiteral("AP"));
        t.FieldByName(QStringLiteral("Descrição Situação"))->SetAsString(QStringLiteral("Aprovada"));
    }
    t.Post();
}

// ---- the actions ------------------------------------------------------------------------------------------

void TF_OrdemCompra::SpeedButton1Click() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    // The state is read before Fechar changes it. "FE" here means this click reopens the order,
    // which a finished planning forbids.
    const bool desfaz = MainTable.FieldByName(QStringLiteral("Situação"))->AsString() == QLatin1String("FE");
    if (desfaz && !ValidaPlanejamentos()) return;
    DetalheOculto detalhe(*this);
    // An Abort in here leaves before Fechar is called, so the state stays as it was, and the
    // hidden detail is released on the way out.
    validaFormaPagamento(MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat());
    if (!detalhe->Fechar(MainTable)) return;
    // The acceptance steps need both the purchase parameter and the order's own future-market
    // mark.
    const bool futuro = inteiroDe(Q_Parametro_Compra, "ACEITE_NEGOCIACAO_FUTURA") == 1 &&
                        MainTable.FieldByName(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"))->AsInteger() == 1;
    // The state is read again now that Fechar has run: "PE" means the order was reopened, anything
    // else that it was closed.
    if (MainTable.FieldByName(QStringLiteral("Situação"))->AsString() != QLatin1String("PE")) {
        if (!validarParametrizacaoAprovacaoPrecoAcimaTabela()) return;
        detalhe.atualizando(true);
        // Must come before the documents: it aborts when a required reason is missing, and no
        // attachment may then be made for an order that was not closed.
        fecharOrdemCompraGado();
        gerarAnexoParaAprovacao();
        if (futuro)
            gravaPDFOrdemCompra(MainTable.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->AsFloat());
        AtivaBotoes();
        return;
    }
    if (futuro) reiniciaAceiteFuturo();
    // Pending again: the closing date and user go with the closing.
    if (!editando(MainTable)) MainTable.Edit();
    MainTable.FieldByName(QStringLiteral("DATA_FECHAMENTO"))->Clear();
    MainTable.FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->Clear();
    detalhe.atualizando(true);
    if (editando(MainTable)) MainTable.Post();
    MainTable.ApplyUpdates();
    MainTable.CommitUpdates();
    AtivaBotoes();
}

void TF_OrdemCompra::SpeedButton2Click() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    // Kept in a variable because the table may be closed and reopened below, and the number is
    // then needed to find the row again.
    const double numero = MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
    DetalheOculto detalhe(*this);
    detalhe.atualizando(true);
    detalhe->Cancelar(MainTable);
    AtivaBotoes();
    // The state is asked for by order number after Cancelar. Anything but "CA" means the order
    // does not stand cancelled, so a cancellation reason no longer belongs to it.
    if (situacao_ordem_compra(numero) != QLatin1String("CA")) {
        auto q = consulta(sqle::LimpaJustificativaCancelamento);
        q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(numero);
        q->ExecSQL();
        // The row is read again, so that its next save does not take the cleared reason for another
        // user's change.
        if (editando(MainTable)) MainTable.Cancel();
        MainTable.Close();
        MainTable.Open();
        MainTable.Locate(QStringLiteral("Número Ordem Compra"), numero);
        // The reopened row may carry another state than the one the buttons were set from a moment
        // ago.
        AtivaBotoes();
    }
}

void TF_OrdemCompra::SpeedButton3Click() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    DetalheOculto detalhe(*this);
    // The result is not consulted here; the buttons simply follow the state the row has
    // afterwards.
    detalhe->Calcular(MainTable);
    AtivaBotoes();
}

void TF_OrdemCompra::SpeedButton4Click() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    // Asked before the hidden detail is created, so a refused login or a missing right leaves the
    // order untouched.
    if (!aprovacaoAutorizada()) return;
    DetalheOculto detalhe(*this);
    if (!detalhe->Aprovar(MainTable)) return;
    // Completes and posts the row first, so the detail's refresh and then the buttons work from
    // the final state.
    concluiAprovacao();
    detalhe->atualizarSituacao();
    AtivaBotoes();
}
