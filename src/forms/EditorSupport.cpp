/*
 * Carries the steps the record editors share: read-only mode, exit handlers tied to the loss of
 * focus, saving and deleting within a transaction, and the question on closing. SavedObjectTable
 * notes a control's state before locking it and later gives it back. ExitHandlers filters the
 * events of its controls and runs a handler once the value has reached the field. Save and delete
 * differ only in their steps and in the code given to onCommit; both go through
 * gravaEmTransacao(), which commits, or rolls back, recovers and rethrows.
 */
#include "forms/EditorSupport.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "forms/BrowseEditRules.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/FieldBinding.h"
#include "platform/ui/controls/FieldDataLink.h"

namespace erp::forms {

// ---- shared pieces --------------------------------------------------------------------------------------

void adicionaTextosEditor(ui::TsiLang* lang) {
    lang->AddString(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?"),
                    QStringLiteral("Desea borrar el registro?"), QStringLiteral("Do you delete record?"));
    lang->AddString(QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                    QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?"));
}

bool editando(const db::Query* q) {
    return q && editando(*q);
}

bool editando(const db::DataSet& d) {
    return d.State() == db::DataSetState::Insert || d.State() == db::DataSetState::Edit;
}

bool podeTerFoco(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

db::Query* queryDaGrade(ui::DbGrid* grade) {
    if (!grade || !grade->dataSource()) return nullptr;
    // Null as well when the grid shows a data set that is not a Query.
    return dynamic_cast<db::Query*>(grade->dataSource()->dataSet());
}

// ---- read-only mode ------------------------------------------------------------------------------------

bool recusaDigitacaoSomenteLeitura(QWidget* foco, int& key, Qt::KeyboardModifiers shift) {
    ui::FieldBinding* campo = nullptr;
    // The focus may sit on an inner widget of a bound control, so its parents are tried too, up to
    // and including the window.
    for (QWidget* w = foco; w && !campo; w = w->isWindow() ? nullptr : w->parentWidget())
        campo = dynamic_cast<ui::FieldBinding*>(w);
    // A control that is read-only itself or has no bound field keeps the key, and no message
    // appears.
    if (!campo || campo->ReadOnly() || !campo->dataLink().bound()) return false;
    const Qt::KeyboardModifiers comando = shift & (Qt::ControlModifier | Qt::AltModifier);
    // The range covers the printable Latin-1 keys. Arrows, Tab, Enter and function keys have far
    // higher codes and pass, as does Ctrl+C, since copying changes nothing.
    const bool texto = !comando && ((key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis) ||
                                    key == Qt::Key_Backspace || key == Qt::Key_Delete);
    const bool colagem = comando == Qt::ControlModifier && (key == Qt::Key_V || key == Qt::Key_X);
    if (!texto && !colagem) return false;
    key = 0;
    ui::dialogs().MessageDlg(kSemDireitoAlterar, ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok);
    return true;
}

namespace {
// The kinds the mode changes, by the exact class of the control.
QString classeSalva(const QObject* o) {
    // The returned names are tags by which trava() and restaura() choose their cast. A subclass
    // with its own meta-object reports another name and is therefore left alone.
    const char* nome = o->metaObject()->className();
    if (qstrcmp(nome, "QToolButton") == 0) return QStringLiteral("TSpeedButton");
    if (qstrcmp(nome, "QAction") == 0) return QStringLiteral("TMenuItem");
    if (qstrcmp(nome, "erp::ui::DbGrid") == 0) return QStringLiteral("TDBGrid");
    return {};
}

void trava(QObject* o, const QString& classe) {
    if (classe == QLatin1String("TDBGrid"))
        static_cast<ui::DbGrid*>(o)->setReadOnly(true);
    else if (classe == QLatin1String("TMenuItem"))
        static_cast<QAction*>(o)->setEnabled(false);
    else
        static_cast<QWidget*>(o)->setEnabled(false);
}
} // namespace

void SavedObjectTable::aplica(QWidget* form, const QObject* exceto1, const QObject* exceto2,
                              TNotifyEvent& onShow) {
    // Entry 0 holds only the form's OnShow; controls start at 1. It is made once, so a second call
    // before restaura() does not replace the saved handler with the null the first call left.
    if (m_itens.empty()) {
        TSavedObject entrada0;
        entrada0.OnShow = std::move(onShow);
        m_itens.push_back(std::move(entrada0));
    }
    onShow = nullptr;
    // The form's own components: named objects (Qt's inner parts of a control have no name).
    for (QObject* o : form->findChildren<QObject*>()) {
        if (o->objectName().isEmpty() || o == exceto1 || o == exceto2) continue;
        const QString classe = classeSalva(o);
        if (classe.isEmpty()) continue;
        // A control is recorded only the first time. On a repeated call it is already locked, and
        // saving that would make restaura() leave it locked for good.
        const bool registrado = std::any_of(m_itens.begin() + 1, m_itens.end(),
                                            [o](const TSavedObject& s) { return s.SavedObject == o; });
        if (!registrado) {
            TSavedObject s;
            s.SavedObject = o;
            s.SavedClass = classe;
            if (classe == QLatin1String("TDBGrid"))
                s.ReadOnly = static_cast<ui::DbGrid*>(o)->isReadOnly();
            else if (classe == QLatin1String("TMenuItem"))
                s.Enabled = static_cast<QAction*>(o)->isEnabled();
            else
                s.Enabled = static_cast<QWidget*>(o)->isEnabled();
            m_itens.push_back(std::move(s));
        }
        trava(o, classe);
    }
}

void SavedObjectTable::restaura(TNotifyEvent& onShow) {
    for (size_t i = 0; i < m_itens.size(); ++i) {
        TSavedObject& s = m_itens[i];
        if (i == 0) {
            onShow = std::move(s.OnShow);
            continue;
        }
        QObject* o = s.SavedObject.data();
        // The control was destroyed since it was saved.
        if (!o) continue;
        if (s.SavedClass == QLatin1String("TDBGrid"))
            static_cast<ui::DbGrid*>(o)->setReadOnly(s.ReadOnly);
        else if (s.SavedClass == QLatin1String("TMenuItem"))
            static_cast<QAction*>(o)->setEnabled(s.Enabled);
        else
            static_cast<QWidget*>(o)->setEnabled(s.Enabled);
    }
    // An empty table makes the next aplica() save the states and OnShow afresh.
    m_itens.clear();
}

const TNotifyEvent& SavedObjectTable::onShowGuardado() const {
    // Gives the returned reference something lasting to refer to while nothing is saved.
    static const TNotifyEvent nenhum;
    return m_itens.empty() ? nenhum : m_itens.front().OnShow;
}

// ---- exit handlers -------------------------------------------------------------------------------------

ExitHandlers::ExitHandlers(QObject* parent) : QObject(parent) {}

void ExitHandlers::set(QWidget* control, TNotifyEvent handler) {
    if (!control) return;
    // An empty handler drops the entry. The filter stays installed, finds no entry and lets the
    // events through.
    if (!handler) {
        m_handlers.erase(control);
        return;
    }
    if (!m_handlers.contains(control)) {
        control->installEventFilter(this);
        // Entries are keyed by address, so they must go with the control; a later control at the
        // same address would otherwise inherit the handler.
        connect(control, &QObject::destroyed, this, [this, control] { m_handlers.erase(control); });
    }
    m_handlers[control] = std::move(handler);
}

TNotifyEvent ExitHandlers::get(QWidget* control) const {
    const auto it = m_handlers.find(control);
    return it == m_handlers.end() ? TNotifyEvent() : it->second;
}

TNotifyEvent ExitHandlers::take(QWidget* control) {
    const auto it = m_handlers.find(control);
    if (it == m_handlers.end()) return {};
    TNotifyEvent h = std::move(it->second);
    // The entry stays with an empty handler: eventFilter() then ignores the focus-out, and a later
    // set() need not install the filter or connect again.
    it->second = nullptr;
    return h;
}

bool ExitHandlers::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const auto it = m_handlers.find(watched);
    if (it == m_handlers.end() || !it->second) return false;
    // A dialog or pop-up taking the window's focus is no exit.
    const auto razao = static_cast<QFocusEvent*>(event)->reason();
    if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return false;
    // The control writes its value first; the handler then sees the field as the user left it.
    watched->event(event);
    // Still modified after the event means the value did not reach the field, so the handler does
    // not run.
    if (auto* campo = dynamic_cast<ui::FieldBinding*>(watched); campo && campo->dataLink().isModified())
        return true;
    // A control the focus was only passing into while an exit sent it back was never entered: its own
    // exit does not run (it showed a second box after the first one's refusal).
    static QPointer<QWidget> entrando;
    if (entrando && entrando == watched) return true;
    const QPointer<QWidget> anterior = entrando;
    // During a focus-out Qt already names the new control as the focus widget. Going from A to B
    // notes B; if A's handler sends the focus back to A, B's focus-out arrives while B is noted,
    // and its handler is skipped. The earlier note is put back afterwards, because exits can nest.
    entrando = QApplication::focusWidget();
    if (entrando == watched) entrando = nullptr;
    // A copy, because the handler may replace or remove its own entry while it runs.
    const TNotifyEvent handler = it->second;
    ui::runHandler([&] { handler(watched); });
    entrando = anterior;
    return true;
}

// ---- save -------------------------------------------------------------------------------------------------

void gravaEmTransacao(db::Query& query, const std::function<void()>& passos,
                      const std::function<void()>& recupera) {
    db::Database* banco = query.database();
    // Fails before any step has run, so recupera() is not called for it.
    if (!banco) throw db::EDatabaseError(QStringLiteral("Unknown database: %1").arg(query.DatabaseName));
    try {
        // Declared inside the try block so that, on a failure, its destructor runs before
        // recupera() is called.
        db::TransactionGuard transacao(*banco, db::TransactionMode::Join);
        passos();
        transacao.commit();
    } catch (...) {
        // Rolled back by the guard. The user's failure is the one to report, not a later one while
        // recovering.
        try {
            recupera();
        } catch (...) {
        }
        throw;
    }
    // Reached only after a successful commit; a failure leaves through the throw above.
    query.CommitUpdates();
}

void gravaRegistro(db::Query& query, const std::function<void(int)>& onCommit,
                   const std::function<void()>& recupera) {
    gravaEmTransacao(
        query,
        [&] {
            // Post() comes first so that the edited record is among the updates applied. onCommit
            // still runs inside the transaction, so an exception from it undoes the save.
            query.Post();
            query.ApplyUpdates();
            onCommit(0);
        },
        recupera);
}

void excluiRegistroAtual(db::Query& query, const std::function<void(int)>& onCommit,
                         const std::function<void()>& recupera) {
    gravaEmTransacao(
        query,
        [&] {
            query.Delete();
            query.ApplyUpdates();
            // The 1 tells the hook of a deletion, where a save passes 0; throwing here rolls the
            // deletion back.
            onCommit(1);
        },
        recupera);
}

void executaModalCancelando(ui::TForm& form, db::Query* query) {
    // Cancels an edit still open after the form closes, also when ShowModal() throws. A null query
    // counts as not editing.
    struct CancelaPendente {
        db::Query* q;
        ~CancelaPendente() {
            if (editando(q)) q->Cancel();
        }
    } cancela{query};
    form.ShowModal();
}

void perguntaAoFechar(const QString& pergunta, const std::function<void()>& grava,
                      const std::function<void()>& cancela, ui::TCloseAction& action) {
    // Yes and No leave `action` as the caller set it. Any other answer, Cancel included, keeps the
    // window open. An exception from grava() goes to the caller with `action` unchanged.
    switch (
        ui::dialogs().MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::MsgDlgButtons::YesNoCancel)) {
    case ui::DialogResult::Yes:
        grava();
        break;
    case ui::DialogResult::No:
        cancela();
        break;
    default:
        action = ui::TCloseAction::caNone;
        break;
    }
}

} // namespace erp::forms
