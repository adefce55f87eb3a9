// The order detail's slaughter schedule of the day, its link to a receiving order and the modification of
// a closed or approved order.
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
#include "purchase_orders/detail/OrdemCompraDetalheSql.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/schedule/EscalaAbateRegras.h"
#include "purchase_orders/schedule/EscalaAbateSql.h"
#include "purchase_orders/schedule/U_OrdemCompraAlteraEscalaAbate.h"
#include "purchase_orders/seams/PaginasLotesAcerto.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"

using erp::forms::recusa;

using erp::db::DataSetState;
using erp::forms::editando;
using erp::purchase_orders::vazioOuZero;
using erp::ui::connectHandler;
namespace po = erp::purchase_orders;

namespace {

// Builds a query without opening it or binding parameters. The caller owns it and must bind what
// the SQL names before Open or ExecSQL.
std::unique_ptr<erp::db::Query> bloco(const QString& sql) {
    auto q = std::make_unique<erp::db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql);
    return q;
}

// For SQL whose key parameter is called id_ordem_compra_gado. Statements with other names, such as
// p_id_ordem_compra_gado, start from bloco instead.
std::unique_ptr<erp::db::Query> consulta(const QString& sql, double ordem) {
    auto q = bloco(sql);
    q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(ordem);
    return q;
}

// Null stands both for no row and for a null first column, so callers cannot tell the two apart.
// They test isNull, or use toInt, which turns null into 0.
QVariant primeiro(const QString& sql, double ordem) {
    auto q = consulta(sql, ordem);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields(0)->Value();
}

// Requests for focus on a disabled control or on a page not in front are dropped, which lets the
// handlers call this unconditionally.
void foca(QWidget* w) {
    if (w->isEnabled() && w->isVisible()) w->setFocus();
}

// F3 in the edit clicks its search button.
class TeclaPesquisa : public QObject {
public:
    // Parented to the edit, which therefore deletes the filter; ligaRecebimento keeps no pointer
    // to it.
    TeclaPesquisa(QWidget* edit, QAbstractButton* botao) : QObject(edit), m_botao(botao) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Other events return false and go on to the edit untouched; the type is tested first
        // because only key events may be cast to QKeyEvent.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F3)
            return false;
        if (m_botao->isEnabled()) m_botao->click();
        // Returning true ends the handling of F3, whether or not the button could be clicked.
        return true;
    }

private:
    // A plain borrowed pointer; the button must not be destroyed while the edit still takes keys.
    QAbstractButton* m_botao;
};

} // namespace

// Connects the controls to the handlers below. It needs the controls to exist already, and it
// belongs to set-up only, since each call installs two further key filters.
void TF_OrdemCompraDetalhe::ligaRecebimento() {
    connectHandler(SpeedButton39, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton39Click);
    connectHandler(SpeedButton3, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton3Click);
    connectHandler(cxGrid2, &erp::ui::DbGrid::recordDoubleClicked, this, [this] {
        // A double click reaches the grid whatever the button's state, so the button's enabled
        // flag is tested here to keep both ways in under the same permission.
        if (SpeedButton39->isEnabled()) SpeedButton39Click();
    });
    connectHandler(b_vincularOrdemRecebimento, &QPushButton::clicked, this,
                   &TF_OrdemCompraDetalhe::b_vincularOrdemRecebimentoClick);
    connectHandler(bPesquisaOrdemRecebimento, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalhe::bPesquisaOrdemRecebimentoClick);
    SetOnExit(DBEditOrdemRecebimento, [this](QObject*) { DBEditOrdemRecebimentoExit(); });
    connectHandler(btnModificar, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::btnModificarClick);
    connectHandler(btnPecuaristaReceb, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalhe::btnPecuaristaRecebClick);
    connectHandler(btnPropriedadeReceb, &QToolButton::clicked, this,
                   &TF_OrdemCompraDetalhe::btnPropriedadeRecebClick);
    SetOnExit(edtPecuaristaReceb, [this](QObject*) { edtPecuaristaRecebExit(); });
    new TeclaPesquisa(edtPecuaristaReceb, btnPecuaristaReceb);
    new TeclaPesquisa(edtPropriedadeReceb, btnPropriedadeReceb);
    SetOnExit(edtPropriedadeReceb, [this](QObject*) { edtPropriedadeRecebExit(); });
}

// Prints for the current lot. ImprimeRomaneio receives the lot key, company and date rather than
// the dataset, so edits pending in the lot query are stored first.
void TF_OrdemCompraDetalhe::SpeedButton3Click() {
    if (Q_LoteAbate.Active() && editando(Q_LoteAbate)) {
        // The order matters: Post closes the row edit into the cache, ApplyUpdates writes the
        // cache to the database and CommitUpdates then clears the written changes from it.
        Q_LoteAbate.Post();
        Q_LoteAbate.ApplyUpdates();
        Q_LoteAbate.CommitUpdates();
    }
    // An order without lots passes 0 as the lot, not an error.
    const double lote =
        Q_LoteAbate.IsEmpty() ? 0 : Q_LoteAbate.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsFloat();
    erp::purchase_orders::ImprimeRomaneio(
        this, {lote, empresa(), MainTable->FieldByName(QStringLiteral("Data Abate"))->AsDateTime()});
}

// ---- slaughter schedule of the day ---------------------------------------------------------------------

void TF_OrdemCompraDetalhe::SpeedButton39Click() {
    // The order is saved before the schedule dialog opens, and Altera then puts the form back into
    // editing. If Grava throws, neither the dialog nor the reopening below takes place.
    if (editando(*MainTable)) {
        Grava();
        Altera();
    }
    // A destructor does the reopening so that it happens on a normal close and on an exception
    // alike. It is declared before the dialog, so it runs after the dialog is destroyed.
    struct Depois {
        TF_OrdemCompraDetalhe& f;
        ~Depois() {
            // Destructors are noexcept by default: an exception escaping from here would end the
            // program, so errors of the reopening are swallowed.
            try {
                f.reabre(f.Q_LoteAbate, QStringLiteral("ID_ORDEM_COMPRA"), f.ordem());
            } catch (...) {
                // An error already on its way wins.
            }
        }
    } depois{*this};
    // The dialog has this form as parent and a unique_ptr as owner. Qt takes a deleted child off
    // its parent's list, so it is not deleted twice.
    const std::unique_ptr<TF_OrdemCompraAlteraEscalaAbate> escala(
        new TF_OrdemCompraAlteraEscalaAbate(m_lista, &Q_LoteAbate, this));
    escala->ShowModal();
}

// ---- receiving link ------------------------------------------------------------------------------------

bool TF_OrdemCompraDetalhe::AtualizaVinculoRecebimento(bool warn) {
    if (pnlOrdemRecebimento->isHidden()) return true;
    const QList<QWidget*> controles = {b_vincularOrdemRecebimento, DBEditOrdemRecebimento,
                                       bPesquisaOrdemRecebimento};
    // Everything is enabled first, so that a lock left from an earlier state does not survive when
    // the order is no longer released.
    for (QWidget* w : controles)
        w->setEnabled(true);
    // A null here means no receiving order is linked, so the button offers to link.
    // VinculaOrdemRecebimento later compares this same text to choose its action.
    b_vincularOrdemRecebimento->setText(primeiro(po::sql::OrdemRecebimentoVinculada, ordem()).isNull()
                                            ? po::msg::VincularRecebimento
                                            : po::msg::DesfazerVinculo);
    // For example, a result of 1 passes this line and locks the controls, while 0 or no row
    // returns true with them enabled.
    if (primeiro(po::sql::LoteLiberadoFaturamento, ordem()).toInt() == 0) return true;
    for (QWidget* w : controles)
        w->setEnabled(false);
    if (warn)
        erp::ui::dialogs().MessageDlg(po::msg::LiberadaFaturamento, erp::ui::MsgDlgType::Warning,
                                      erp::ui::MsgDlgButtons::Ok);
    return false;
}

void TF_OrdemCompraDetalhe::b_vincularOrdemRecebimentoClick() {
    // Called with warn on, so a user who clicks on a locked link is told why. It also renews the
    // caption that decides the next step.
    if (!AtualizaVinculoRecebimento(true)) return;
    VinculaOrdemRecebimento(ordem(), MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"))->Value());
    // The receivings shown on the lots pages depend on the link, so they are reopened after the
    // attempt, provided those pages exist.
    if (paginasLotesAcerto()) paginasLotesAcerto()->reabreRecebimentos();
}

// The caption is the switch between linking and unlinking, so a caller should have run
// AtualizaVinculoRecebimento just before. With the panel hidden nothing happens.
void TF_OrdemCompraDetalhe::VinculaOrdemRecebimento(double ordem_compra, const QVariant& ordem_recebimento) {
    if (pnlOrdemRecebimento->isHidden()) return;
    const QString antes = b_vincularOrdemRecebimento->text();
    try {
        if (antes == po::msg::DesfazerVinculo) {
            auto q = bloco(po::sql::DesvincularRecebimento);
            q->ParamByName(QStringLiteral("p_id_ordem_compra_gado")).SetAsFloat(ordem_compra);
            q->ExecSQL();
            b_vincularOrdemRecebimento->setText(po::msg::VincularRecebimento);
            // The database link is removed first, then the number leaves the row. The exit handler
            // is called directly, as no focus change occurs, and empties the origin text.
            editaLinha();
            MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"))->Clear();
            DBEditOrdemRecebimentoExit();
        } else if (!ordem_recebimento.isNull()) {
            auto q = bloco(po::sql::VincularRecebimento);
            q->ParamByName(QStringLiteral("p_id_ordem_compra_gado")).SetAsFloat(ordem_compra);
            q->ParamByName(QStringLiteral("p_id_ordem_recebimento")).SetAsFloat(ordem_recebimento.toDouble());
            q->ExecSQL();
            b_vincularOrdemRecebimento->setText(po::msg::DesfazerVinculo);
        } else {
            // No number was given: the caption stays as it is and the user is sent to the edit
            // that lacks it.
            erp::ui::dialogs().MessageDlg(po::msg::InformeOrdemRecebimento, erp::ui::MsgDlgType::Warning,
                                          erp::ui::MsgDlgButtons::Ok);
            if (DBEditOrdemRecebimento->isEnabled() && DBEditOrdemRecebimento->isVisible())
                DBEditOrdemRecebimento->setFocus();
        }
    } catch (...) {
        // Restores the text that drives the branch above, then rethrows so the caller still sees
        // the failure.
        b_vincularOrdemRecebimento->setText(antes);
        throw;
    }
}

void TF_OrdemCompraDetalhe::bPesquisaOrdemRecebimentoClick() {
    if (DBEditOrdemRecebimento->isEnabled() && DBEditOrdemRecebimento->isVisible())
        DBEditOrdemRecebimento->setFocus();
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(po::sql::PesquisaOrdemRecebimento, 1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    // The row is put into editing only after a value was chosen, so a cancelled search changes
    // nothing. The handler below then fetches the text that goes with the new number.
    editaLinha();
    MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"))->SetValue(v);
    DBEditOrdemRecebimentoExit();
}

void TF_OrdemCompraDetalhe::DBEditOrdemRecebimentoExit() {
    const erp::db::Field* recebimento = MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"));
    // Null and 0 are treated alike, as no receiving order.
    const double chave = recebimento->IsNull() ? 0 : recebimento->AsFloat();
    erp::db::Field* procedencia = MainTable->FieldByName(QStringLiteral("PROCEDENCIA_ORDEM_RECEBIMENTO"));
    if (chave == 0) {
        if (procedencia->IsNull()) return;
        editaLinha();
        procedencia->Clear();
    }
    // The key passed is the receiving order's, although primeiro binds it to id_ordem_compra_gado;
    // the SQL must therefore keep that parameter name.
    const QVariant texto = primeiro(po::sql::ProcedenciaRecebimento, chave);
    if (texto.isNull()) return;
    editaLinha();
    procedencia->SetValue(texto);
}

// ---- modification --------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::btnModificarClick() {
    if (editando(*MainTable)) {
        Grava();
        Altera();
    }
    // A count of 1 or more stops here; no row reads as 0 and lets the modification go on.
    if (primeiro(po::sql::RecebimentoDaOrdem, ordem()).toInt() > 0) {
        erp::ui::dialogs().MessageDlg(po::msg::OrdemComRecebimento, erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok, Caption());
        return;
    }
    if (!AutorizaAlteracaoNegociacao()) return;

    // The modification record, the new state and the row are saved together by the editor's own save,
    // with its rights and checks; a failure anywhere leaves neither the database nor the row changed.
    erp::db::Database& banco = *MainTable->database();
    // Noted before anything changes, so that the failure path can put the form back into the same
    // mode.
    const bool estavaEditando = editando(*MainTable);
    // Read ahead of the block below, which overwrites Situação; the test must see the value from
    // before the change.
    const bool aprovada =
        MainTable->FieldByName(QStringLiteral("Situação"))->AsString() == QLatin1String("AP");
    try {
        // Undone, when anything fails, before the row is put back below.
        erp::db::TransactionGuard transacao(banco, erp::db::TransactionMode::Join);
        // The log record must be inserted before ModificacaoDaOrdem is read, because the key
        // fetched there is stored in id_modifica_oc to tie the row to its modification.
        auto log = consulta(po::sql::GeraLogModificacao, ordem());
        log->ExecSQL();
        // Set before Grava so the editor's save already runs in modification mode; the failure
        // path resets it.
        m_estado.v_modifica = true;
        editaLinha();
        const QVariant chave = primeiro(po::sql::ModificacaoDaOrdem, ordem());
        MainTable->FieldByName(QStringLiteral("id_modifica_oc"))->SetValue(chave);
        if (aprovada) {
            MainTable->FieldByName(QStringLiteral("Situação"))->SetAsString(QStringLiteral("FE"));
            MainTable->FieldByName(QStringLiteral("Descrição Situação"))
                ->SetAsString(QStringLiteral("Fechada"));
            // The closing date is the server's day with the time cut off: 14:35 on a given day is
            // stored as 00:00 of that day.
            MainTable->FieldByName(QStringLiteral("DATA_FECHAMENTO"))
                ->SetAsDateTime(RetornaDataHoraServidor().date().startOfDay());
            MainTable->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->SetAsString(RetornaUsuarioBanco());
            // The approval's history row goes with the same save.
            m_lista.InsereLog(ordem(), QStringLiteral("CA"));
        }
        Grava();
        // The commit comes after Grava, so an exception from the save, the log or the history row
        // undoes them together. Editing starts again only once the data is committed.
        transacao.commit();
        Altera();
        AtivaBotoes(*MainTable);
    } catch (...) {
        m_estado.v_modifica = false;
        // Cancel drops the open row edit and CancelUpdates the changes already posted to the
        // cache; both are needed to get back the row as it was loaded.
        if (editando(*MainTable)) MainTable->Cancel();
        MainTable->CancelUpdates();
        // The error ends here: the user gets a message and, if the form was being edited before,
        // finds it in edit mode again.
        if (estavaEditando) Altera();
        erp::ui::dialogs().MessageDlg(po::msg::FalhaModificacao, erp::ui::MsgDlgType::Error,
                                      erp::ui::MsgDlgButtons::Ok);
    }
}

// ---- receiving producer and property -------------------------------------------------------------------

void TF_OrdemCompraDetalhe::btnPecuaristaRecebClick() {
    foca(edtPecuaristaReceb);
    if (!F_PesquisaGlobal5) return;
    const double tipo = Q_Tipo_Entidade.Active() && !Q_Tipo_Entidade.IsEmpty()
                            ? Q_Tipo_Entidade.FieldByName(QStringLiteral("Proprietario"))->AsFloat()
                            : 0;
    // The type id is appended as digits through qlonglong, since a double converted directly turns
    // to exponent form from seven digits on.
    const QVariant v = F_PesquisaGlobal5->Open(
        po::sql::detalhe::PesquisaPecuarista + QString::number(qlonglong(tipo)), 1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    editaLinha();
    MainTable->FieldByName(QStringLiteral("CODIGO_ENTIDADE_RECEB"))->SetValue(v);
    edtPecuaristaRecebExit();
}

// Turns the typed code into id and name. The id is stored as soon as the entity is looked up, the
// name only after the active and relationship checks pass.
void TF_OrdemCompraDetalhe::edtPecuaristaRecebExit() {
    editaLinha();
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromLatin1(n)); };
    const QVariant codigo = campo("CODIGO_ENTIDADE_RECEB")->Value();
    double id = 0;
    // A null code skips the lookup; a code of 0 is looked up, but the next block then clears the
    // id and the name.
    if (!codigo.isNull()) {
        AtivaEntidade(codigo.toDouble());
        id = Q_Entidade.IsEmpty() ? 0 : Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
        campo("ID_ENTIDADE_PROPRIETARIO_RECEB")->SetAsFloat(id);
    }
    if (vazioOuZero(codigo)) {
        campo("NOME_ENTIDADE_RECEB")->Clear();
        campo("ID_ENTIDADE_PROPRIETARIO_RECEB")->Clear();
        return;
    }
    if (EntidadeAtiva(id) != 1) {
        // The method goes on after this line unless recusa throws, so the stop for an inactive
        // producer rests on that exception.
        recusa(po::msg::PecuaristaInativo, erp::ui::MsgDlgType::Error);
    }
    const double tipo = Q_Tipo_Entidade.Active() && !Q_Tipo_Entidade.IsEmpty()
                            ? Q_Tipo_Entidade.FieldByName(QStringLiteral("Proprietario"))->AsFloat()
                            : 0;
    auto relacao = bloco(po::sql::detalhe::Relacionamento);
    relacao->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(id);
    relacao->ParamByName(QStringLiteral("ID_TIPO_ENTIDADE")).SetAsFloat(tipo);
    relacao->Open();
    // One relationship row of the required type is enough, and its contents are not read.
    if (!relacao->IsEmpty()) {
        campo("NOME_ENTIDADE_RECEB")->SetValue(Q_Entidade.FieldByName(QStringLiteral("NOME"))->Value());
        return;
    }
    erp::ui::dialogs().MessageDlg(po::msg::PecuaristaNaoValido, erp::ui::MsgDlgType::Information,
                                  erp::ui::MsgDlgButtons::Ok);
    foca(edtPecuaristaReceb);
    campo("NOME_ENTIDADE_RECEB")->Clear();
}

void TF_OrdemCompraDetalhe::btnPropriedadeRecebClick() {
    foca(edtPropriedadeReceb);
    // A property is searched among one owner's properties, so a producer code has to be present
    // first.
    if (vazioOuZero(MainTable->FieldByName(QStringLiteral("CODIGO_ENTIDADE_RECEB"))->Value())) {
        recusa(po::msg::InformePecuarista);
    }
    if (!F_PesquisaGlobal5) return;
    const qlonglong dono =
        qlonglong(MainTable->FieldByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO_RECEB"))->AsFloat());
    const QVariant v =
        F_PesquisaGlobal5->Open(po::sql::detalhe::PesquisaPropriedade.arg(dono), 1, 2, 3, pgWordSearch);
    if (v.isNull()) return;
    editaLinha();
    MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))->SetValue(v);
    edtPropriedadeRecebExit();
}

// Accepts the property only for the owner stored by edtPecuaristaRecebExit, so the producer must
// be settled beforehand. The description is written last, after both checks.
void TF_OrdemCompraDetalhe::edtPropriedadeRecebExit() {
    editaLinha();
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromLatin1(n)); };
    const QVariant propriedade = campo("ID_PROPRIEDADE_RURAL_RECEB")->Value();
    if (vazioOuZero(propriedade)) {
        campo("DESC_PROPRIEDADE_RECEBIMENTO")->Clear();
        return;
    }
    if (!m_lista.ValidaPropriedade(campo("ID_ENTIDADE_PROPRIETARIO_RECEB")->AsFloat(),
                                   propriedade.toDouble())) {
        foca(edtPropriedadeReceb);
        return;
    }
    // The rule returns its message, and an empty string lets the property through.
    if (const QString bloqueio = m_lista.bloqueioPropriedade(propriedade); !bloqueio.isEmpty()) {
        erp::ui::dialogs().MessageDlg(bloqueio, erp::ui::MsgDlgType::Warning, erp::ui::MsgDlgButtons::Ok,
                                      QStringLiteral("Atenção"));
        foca(edtPropriedadeReceb);
        return;
    }
    auto descricao = bloco(po::sql::DescricaoPropriedade);
    descricao->ParamByName(QStringLiteral("ID")).SetValue(propriedade);
    descricao->Open();
    campo("DESC_PROPRIEDADE_RECEBIMENTO")
        ->SetValue(descricao->IsEmpty() ? QVariant() : descricao->Fields(0)->Value());
}
