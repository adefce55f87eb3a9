// The order detail's receiving pages: the link to a receiving order and the producer and property the
// cattle are received from.
#include "purchase_orders/detail/receivings/PaginaRecebimento.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "forms/EditorSupport.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/C_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/DetalheOrdemCompra.h"
#include "purchase_orders/detail/OrdemCompraDetalheSql.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/schedule/EscalaAbateRegras.h"
#include "purchase_orders/schedule/EscalaAbateSql.h"
#include "purchase_orders/seams/PaginasLotesAcerto.h"

using erp::forms::recusa;

using erp::db::DataSetState;
using erp::forms::editando;
using erp::purchase_orders::DetalheOrdemCompra;
using erp::purchase_orders::PaginaRecebimento;
using erp::purchase_orders::primeiroDaOrdem;
using erp::purchase_orders::vazioOuZero;
using erp::ui::connectHandler;
namespace po = erp::purchase_orders;

namespace {

// A disabled control, or one on a page that is not in front, is left alone, so callers can ask for
// focus without checking the state first.
void foca(QWidget* w) {
    if (w->isEnabled() && w->isVisible()) w->setFocus();
}

// F3 in the edit clicks its search button.
class TeclaPesquisa : public QObject {
public:
    // The edit becomes the QObject parent, so the filter is deleted with it. That is why the
    // constructor below can drop the pointers that new returns.
    TeclaPesquisa(QWidget* edit, QAbstractButton* botao) : QObject(edit), m_botao(botao) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The cast is reached only once the type test has shown a key press; swapping the two
        // conditions would cast events of other classes.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F3)
            return false;
        // F3 is consumed even when the button is disabled, so the edit does not handle the key
        // itself in that case.
        if (m_botao->isEnabled()) m_botao->click();
        return true;
    }

private:
    // Borrowed, not owned: the button has to exist for as long as the edit can receive keys.
    QAbstractButton* m_botao;
};

} // namespace

// Keeps references to the detail and its form and hands out handlers that capture this, so both
// must outlive the page, and the page must stay alive while the controls can still fire.
PaginaRecebimento::PaginaRecebimento(DetalheOrdemCompra& detalhe) : m_d(detalhe), t(detalhe.tela()) {
    connectHandler(t.b_vincularOrdemRecebimento, &QPushButton::clicked, this,
                   &PaginaRecebimento::b_vincularOrdemRecebimentoClick);
    connectHandler(t.bPesquisaOrdemRecebimento, &QToolButton::clicked, this,
                   &PaginaRecebimento::bPesquisaOrdemRecebimentoClick);
    t.SetOnExit(t.DBEditOrdemRecebimento, [this](QObject*) { DBEditOrdemRecebimentoExit(); });
    connectHandler(t.btnPecuaristaReceb, &QToolButton::clicked, this,
                   &PaginaRecebimento::btnPecuaristaRecebClick);
    connectHandler(t.btnPropriedadeReceb, &QToolButton::clicked, this,
                   &PaginaRecebimento::btnPropriedadeRecebClick);
    t.SetOnExit(t.edtPecuaristaReceb, [this](QObject*) { edtPecuaristaRecebExit(); });
    new TeclaPesquisa(t.edtPecuaristaReceb, t.btnPecuaristaReceb);
    new TeclaPesquisa(t.edtPropriedadeReceb, t.btnPropriedadeReceb);
    t.SetOnExit(t.edtPropriedadeReceb, [this](QObject*) { edtPropriedadeRecebExit(); });
}

// Reads the link and the release state afresh from the database and brings the caption and the
// three controls in line with them. The result tells the caller whether the link may be changed;
// warn decides whether a locked link is also reported to the user.
bool PaginaRecebimento::AtualizaVinculoRecebimento(bool warn) {
    // isHidden looks at the panel's own flag, so a panel on a tab page that is merely not in front
    // is still refreshed. A hidden panel counts as unlocked.
    if (t.pnlOrdemRecebimento->isHidden()) return true;
    const QList<QWidget*> controles = {t.b_vincularOrdemRecebimento, t.DBEditOrdemRecebimento,
                                       t.bPesquisaOrdemRecebimento};
    // An earlier call may have locked the controls, so they start out enabled and are locked again
    // below if needed.
    for (QWidget* w : controles)
        w->setEnabled(true);
    // The caption is more than text: VinculaOrdemRecebimento picks linking or unlinking by
    // comparing it. It is set before the lock test, so a locked order also shows its true state.
    t.b_vincularOrdemRecebimento->setText(
        primeiroDaOrdem(po::sql::OrdemRecebimentoVinculada, m_d.ordem()).isNull()
            ? po::msg::VincularRecebimento
            : po::msg::DesfazerVinculo);
    // A query without a row gives a null QVariant, whose toInt is 0, so an order without a result
    // here counts as not released.
    if (primeiroDaOrdem(po::sql::LoteLiberadoFaturamento, m_d.ordem()).toInt() == 0) return true;
    for (QWidget* w : controles)
        w->setEnabled(false);
    if (warn)
        erp::ui::dialogs().MessageDlg(po::msg::LiberadaFaturamento, erp::ui::MsgDlgType::Warning,
                                      erp::ui::MsgDlgButtons::Ok);
    return false;
}

void PaginaRecebimento::b_vincularOrdemRecebimentoClick() {
    // Besides checking the lock, this call refreshes the caption from the database, and the next
    // call branches on that caption. Leaving it out could run the wrong branch after a change made
    // elsewhere.
    if (!AtualizaVinculoRecebimento(true)) return;
    VinculaOrdemRecebimento(m_d.ordem(),
                            t.MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"))->Value());
    if (m_d.paginasLotesAcerto()) m_d.paginasLotesAcerto()->reabreRecebimentos();
}

// Toggles the link. With the caption DesfazerVinculo it unlinks and ignores ordem_recebimento;
// with another caption it links when a number is given and asks for one when it is null.
void PaginaRecebimento::VinculaOrdemRecebimento(double ordem_compra, const QVariant& ordem_recebimento) {
    if (t.pnlOrdemRecebimento->isHidden()) return;
    const QString antes = t.b_vincularOrdemRecebimento->text();
    try {
        if (antes == po::msg::DesfazerVinculo) {
            auto q = po::consulta(po::sql::DesvincularRecebimento);
            q->ParamByName(QStringLiteral("p_id_ordem_compra_gado")).SetAsFloat(ordem_compra);
            q->ExecSQL();
            t.b_vincularOrdemRecebimento->setText(po::msg::VincularRecebimento);
            // Unlinking also empties the row's own field. The exit handler is called by hand
            // because a change made in code does not move the focus, and it clears the origin text
            // that belonged to the old link.
            m_d.editaLinha();
            t.MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"))->Clear();
            DBEditOrdemRecebimentoExit();
        } else if (!ordem_recebimento.isNull()) {
            // Only the database is written here; when called from the button, the number comes
            // from the row itself, so the row needs no change.
            auto q = po::consulta(po::sql::VincularRecebimento);
            q->ParamByName(QStringLiteral("p_id_ordem_compra_gado")).SetAsFloat(ordem_compra);
            q->ParamByName(QStringLiteral("p_id_ordem_recebimento")).SetAsFloat(ordem_recebimento.toDouble());
            q->ExecSQL();
            t.b_vincularOrdemRecebimento->setText(po::msg::DesfazerVinculo);
        } else {
            erp::ui::dialogs().MessageDlg(po::msg::InformeOrdemRecebimento, erp::ui::MsgDlgType::Warning,
                                          erp::ui::MsgDlgButtons::Ok);
            if (t.DBEditOrdemRecebimento->isEnabled() && t.DBEditOrdemRecebimento->isVisible())
                t.DBEditOrdemRecebimento->setFocus();
        }
    } catch (...) {
        // The caption selects the branch, so it goes back to its earlier value before the error
        // travels on to the caller.
        t.b_vincularOrdemRecebimento->setText(antes);
        throw;
    }
}

void PaginaRecebimento::bPesquisaOrdemRecebimentoClick() {
    if (t.DBEditOrdemRecebimento->isEnabled() && t.DBEditOrdemRecebimento->isVisible())
        t.DBEditOrdemRecebimento->setFocus();
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(po::sql::PesquisaOrdemRecebimento, 1, 2, 3, pgWordSearch);
    // A null result means nothing was chosen; leaving here keeps the row out of edit mode and its
    // present number intact.
    if (v.isNull()) return;
    m_d.editaLinha();
    t.MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"))->SetValue(v);
    DBEditOrdemRecebimentoExit();
}

// Brings the origin text in line with the receiving order's number. It runs when the focus leaves
// the edit and is also called directly after a search or an unlink.
void PaginaRecebimento::DBEditOrdemRecebimentoExit() {
    const erp::db::Field* recebimento = t.MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"));
    const double chave = recebimento->IsNull() ? 0 : recebimento->AsFloat();
    erp::db::Field* procedencia = t.MainTable->FieldByName(QStringLiteral("PROCEDENCIA_ORDEM_RECEBIMENTO"));
    if (chave == 0) {
        // With no number and no text there is nothing to change, so just tabbing through the field
        // does not start an edit.
        if (procedencia->IsNull()) return;
        m_d.editaLinha();
        procedencia->Clear();
    }
    const QVariant texto = primeiroDaOrdem(po::sql::ProcedenciaRecebimento, chave);
    if (texto.isNull()) return;
    m_d.editaLinha();
    procedencia->SetValue(texto);
}

// ---- receiving producer and property -------------------------------------------------------------------

void PaginaRecebimento::btnPecuaristaRecebClick() {
    foca(t.edtPecuaristaReceb);
    if (!F_PesquisaGlobal5) return;
    // Without an open, filled type query the type falls to 0, and the search still runs with that
    // value.
    const double tipo = t.Q_Tipo_Entidade.Active() && !t.Q_Tipo_Entidade.IsEmpty()
                            ? t.Q_Tipo_Entidade.FieldByName(QStringLiteral("Proprietario"))->AsFloat()
                            : 0;
    // The type is joined to the SQL as text, hence the cast to an integer: 1234567.0 becomes
    // "1234567", while QString::number on the double would give "1.23457e+06".
    const QVariant v = F_PesquisaGlobal5->Open(
        po::sql::detalhe::PesquisaPecuarista + QString::number(qlonglong(tipo)), 1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    m_d.editaLinha();
    t.MainTable->FieldByName(QStringLiteral("CODIGO_ENTIDADE_RECEB"))->SetValue(v);
    edtPecuaristaRecebExit();
}

// Resolves the typed code to an entity, stores its id, then requires the entity to be active and
// related to the producer type before its name is shown. A null or zero code clears both name and
// id.
void PaginaRecebimento::edtPecuaristaRecebExit() {
    m_d.editaLinha();
    auto campo = [this](const char* n) { return t.MainTable->FieldByName(QString::fromLatin1(n)); };
    const QVariant codigo = campo("CODIGO_ENTIDADE_RECEB")->Value();
    double id = 0;
    if (!codigo.isNull()) {
        m_d.AtivaEntidade(codigo.toDouble());
        // A code that matches no entity gives id 0, which is stored and then goes through the
        // active check like another id.
        id = t.Q_Entidade.IsEmpty() ? 0 : t.Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
        campo("ID_ENTIDADE_PROPRIETARIO_RECEB")->SetAsFloat(id);
    }
    if (vazioOuZero(codigo)) {
        campo("NOME_ENTIDADE_RECEB")->Clear();
        campo("ID_ENTIDADE_PROPRIETARIO_RECEB")->Clear();
        return;
    }
    if (EntidadeAtiva(id) != 1) {
        // No return follows, so only an exception leaving recusa keeps the relationship check from
        // running.
        recusa(po::msg::PecuaristaInativo, erp::ui::MsgDlgType::Error);
    }
    const double tipo = t.Q_Tipo_Entidade.Active() && !t.Q_Tipo_Entidade.IsEmpty()
                            ? t.Q_Tipo_Entidade.FieldByName(QStringLiteral("Proprietario"))->AsFloat()
                            : 0;
    auto relacao = po::consulta(po::sql::detalhe::Relacionamento);
    relacao->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(id);
    relacao->ParamByName(QStringLiteral("ID_TIPO_ENTIDADE")).SetAsFloat(tipo);
    relacao->Open();
    if (!relacao->IsEmpty()) {
        // The name comes from the row AtivaEntidade loaded above, so Q_Entidade must not be
        // reopened in between.
        campo("NOME_ENTIDADE_RECEB")->SetValue(t.Q_Entidade.FieldByName(QStringLiteral("NOME"))->Value());
        return;
    }
    erp::ui::dialogs().MessageDlg(po::msg::PecuaristaNaoValido, erp::ui::MsgDlgType::Information,
                                  erp::ui::MsgDlgButtons::Ok);
    foca(t.edtPecuaristaReceb);
    campo("NOME_ENTIDADE_RECEB")->Clear();
}

void PaginaRecebimento::btnPropriedadeRecebClick() {
    foca(t.edtPropriedadeReceb);
    if (vazioOuZero(t.MainTable->FieldByName(QStringLiteral("CODIGO_ENTIDADE_RECEB"))->Value())) {
        recusa(po::msg::InformePecuarista);
    }
    if (!F_PesquisaGlobal5) return;
    // The search is limited to this owner's id, which edtPecuaristaRecebExit stored when the
    // producer was entered; the test above looks at the code, not at this id.
    const qlonglong dono =
        qlonglong(t.MainTable->FieldByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO_RECEB"))->AsFloat());
    const QVariant v =
        F_PesquisaGlobal5->Open(po::sql::detalhe::PesquisaPropriedade.arg(dono), 1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    m_d.editaLinha();
    t.MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))->SetValue(v);
    edtPropriedadeRecebExit();
}

// Checks run from the cheapest on: an empty property clears the description, then the property
// must pass for the stored owner, then it must not be blocked. A failed check returns to the edit
// and leaves the description unchanged.
void PaginaRecebimento::edtPropriedadeRecebExit() {
    m_d.editaLinha();
    auto campo = [this](const char* n) { return t.MainTable->FieldByName(QString::fromLatin1(n)); };
    const QVariant propriedade = campo("ID_PROPRIEDADE_RURAL_RECEB")->Value();
    if (vazioOuZero(propriedade)) {
        campo("DESC_PROPRIEDADE_RECEBIMENTO")->Clear();
        return;
    }
    if (!m_d.listaOrdens().ValidaPropriedade(campo("ID_ENTIDADE_PROPRIETARIO_RECEB")->AsFloat(),
                                             propriedade.toDouble())) {
        foca(t.edtPropriedadeReceb);
        return;
    }
    // An empty text means no block; otherwise the text itself is the message shown.
    if (const QString bloqueio = m_d.listaOrdens().bloqueioPropriedade(propriedade); !bloqueio.isEmpty()) {
        erp::ui::dialogs().MessageDlg(bloqueio, erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok,
                                      QStringLiteral("Atenção"));
        foca(t.edtPropriedadeReceb);
        return;
    }
    auto descricao = po::consulta(po::sql::DescricaoPropriedade);
    descricao->ParamByName(QStringLiteral("ID")).SetValue(propriedade);
    descricao->Open();
    // With no row found a null value is written, so no description of an earlier property remains.
    campo("DESC_PROPRIEDADE_RECEBIMENTO")
        ->SetValue(descricao->IsEmpty() ? QVariant() : descricao->Fields(0)->Value());
}
