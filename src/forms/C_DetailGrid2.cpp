/*
 * Runs one record through insertion, change, consultation or deletion on a query lent by the
 * caller. The entry methods keep its address in MainTable, so it must outlive the editor's use of
 * it, and the rights flags must be read before a step that tests them. Saving ends the current
 * field's edit, tests the rights against the pending writes and then writes; closing offers the
 * same guarded save or a cancel. Read-only mode is prepared before the modal run and applied when
 * the window is activated.
 */
#include "forms/C_DetailGrid2.h"

#include <QShowEvent>

#include "forms/BrowseEditRules.h"
#include "forms/C_Global_Form5.h"
#include "forms/EditorGenerations.h"
#include "forms/FormParts.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

using erp::ui::DialogResult;
using erp::ui::dialogs;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;

using erp::forms::podeTerFoco;
using erp::forms::recusa;

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : erp::ui::TForm(parent) {
    m_client =
        erp::forms::buildEditor(this, erp::forms::kDetailGrid2, siLang_F_DetailGrid2, "siLang_F_DetailGrid2");
    if (DataModule_Library)
        siLang_F_DetailGrid2->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
    m_exitHandlers = new erp::forms::ExitHandlers(this);
    // Set during construction, so a descendant can still put its own handler in place.
    OnShow = [this](QObject*) { FormShow(); };
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

// ---- creation, showing, activation -----------------------------------------------------------------------

void TF_DetailGrid2::FormCreate() {
    // What a descendant's constructor already set stays.
    if (!OnCommit) OnCommit = [](int) {};
    if (erp::forms::kDetailGrid2.firstFieldFromFocus && !FirstTabField) FirstTabField = focusWidget();
}

// A descendant that never set the field opens without moving the focus.
void TF_DetailGrid2::FormShow() {
    if (podeTerFoco(FirstTabField)) FirstTabField->setFocus();
}

void TF_DetailGrid2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising, and
    // must not repeat the first-show work.
    if (!event->spontaneous()) erp::forms::editorShown(this);
}

bool TF_DetailGrid2::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) erp::ui::runHandler([this] { FormActivate(); });
    return erp::ui::TForm::event(event);
}

void TF_DetailGrid2::FormActivate() {
    // Runs at each activation, so SaveObjectsNow has to be settled before the form is shown.
    erp::forms::applyReadOnlyMode(this, m_savedObjects, SaveObjectsNow);
}

// ---- rights ---------------------------------------------------------------------------------------------

void TF_DetailGrid2::leDireitos() {
    erp::forms::readRights(NO_Insert, NO_Update, NO_Delete);
}

void TF_DetailGrid2::exigeDireitoDeIncluir() {
    // No return follows recusa here or in the other tests: the refusal holds as long as it leaves
    // by an exception.
    if (NO_Insert) recusa(erp::forms::kSemDireitoIncluir);
}

void TF_DetailGrid2::exigeDireitoDeGravar() {
    if (!MainTable) return;
    const QString r = erp::forms::recusaGravacao({NO_Insert, NO_Update, NO_Delete},
                                                 erp::forms::escritasPendentes(*MainTable));
    if (!r.isEmpty()) recusa(r);
}

void TF_DetailGrid2::gravaComDireito() {
    // Tested ahead of Grava so that a refusal comes before the exit handlers run.
    exigeDireitoDeGravar();
    Grava();
}

// ---- protocol -------------------------------------------------------------------------------------------

void TF_DetailGrid2::executaModal() {
    erp::forms::executaModalCancelando(*this, MainTable);
}

void TF_DetailGrid2::NovoRegistro(erp::db::Query& Query) {
    AfterConstruction();
    leDireitos();
    m_savedObjects.restaura(OnShow);
    MainTable = &Query;
    // A new record is typed in even by a user who may not update, so read-only mode is not
    // requested.
    SaveObjectsNow = false;
    exigeDireitoDeIncluir();
    Novo();
    executaModal();
}

void TF_DetailGrid2::AlteraRegistro(erp::db::Query& Query) {
    AfterConstruction();
    MainTable = &Query;
    leDireitos();
    if (!OnShow) OnShow = m_savedObjects.onShowGuardado();
    // Without the update right the record still opens, but for viewing: this flag reaches
    // applyReadOnlyMode on activation.
    SaveObjectsNow = NO_Update;
    Altera();
    executaModal();
}

void TF_DetailGrid2::ExcluiRegistro(erp::db::Query& Query) {
    leDireitos();
    // The right is tested before the question, so a user who cannot delete is not asked. MainTable
    // changes after a Yes, and a No leaves it as it was.
    if (NO_Delete) recusa(erp::forms::kSemDireitoExcluir);
    if (dialogs().MessageDlg(QStringLiteral("Deseja excluir registro?"), MsgDlgType::Confirmation,
                             MsgDlgButtons::YesNo) != DialogResult::Yes)
        return;
    MainTable = &Query;
    erp::forms::excluiRegistroAtual(*MainTable, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid2::ConsultaRegistro(erp::db::Query& Query) {
    AfterConstruction();
    MainTable = &Query;
    erp::forms::consultRecord(this, erp::forms::kDetailGrid2);
}

void TF_DetailGrid2::Novo() {
    exigeDireitoDeIncluir();
    MainTable->Insert();
}

void TF_DetailGrid2::Altera() {
    MainTable->Edit();
}

void TF_DetailGrid2::Grava() {
    // Exit handlers go first because they may still change the record; the rights test that
    // follows then judges what will really be written.
    ExecutaOnExit();
    exigeDireitoDeGravar();
    erp::forms::gravaRegistro(*MainTable, OnCommit, [this] { Altera(); });
}

void TF_DetailGrid2::Cancela() {
    MainTable->CancelUpdates();
}

void TF_DetailGrid2::SetOnExit(QWidget* Control, erp::forms::TNotifyEvent Handler) {
    m_exitHandlers->set(Control, std::move(Handler));
}

erp::forms::TNotifyEvent TF_DetailGrid2::OnExit(QWidget* Control) const {
    return m_exitHandlers->get(Control);
}

void TF_DetailGrid2::ExecutaOnExit() {
    // A save can start while a field still has the focus, so its edit is ended here rather than
    // left to a focus change.
    erp::forms::endControlEdit(focusWidget(), *m_exitHandlers, erp::forms::kDetailGrid2);
}

// ---- handlers
// -----------------------------------------------------------------------------------------------

void TF_DetailGrid2::B_NovoClick() {
    // The current record is saved before the insert right is tested, so a user who may update but
    // not insert keeps the changes and is then refused the new row.
    gravaComDireito();
    exigeDireitoDeIncluir();
    Novo();
    // Showing does not happen again for the next record, so the handler is called by hand; the
    // default one puts the focus back on the first field.
    if (OnShow) OnShow(B_Novo);
}

void TF_DetailGrid2::B_GravaClick() {
    gravaComDireito();
    // Reached after the save returns, so one that ends in an exception leaves the editor open with
    // its data.
    Close();
}

void TF_DetailGrid2::B_SairClick() {
    Close();
}

// A menu item runs its button's handler whatever the button's own state: only the item's counts.
void TF_DetailGrid2::Novo1Click() {
    emit B_Novo->clicked();
}
void TF_DetailGrid2::Grava1Click() {
    emit B_Grava->clicked();
}
void TF_DetailGrid2::Sair1Click() {
    emit B_Sair->clicked();
}

void TF_DetailGrid2::FormClose(erp::ui::TCloseAction& Action) {
    // No table, no update right or no cached updates: the form closes without a question.
    if (!MainTable || NO_Update || !MainTable->CachedUpdates) return;
    // Both tests are needed: the first covers rows waiting in the cache, the second the row being
    // typed. A value changed from 5 to 6 and back to 5, with nothing else cached, closes silently.
    if (!erp::forms::atualizacoesPendentes(*MainTable) && !RegistroAlterado(MainTable)) return;
    erp::forms::perguntaAoFechar(
        QStringLiteral("Dados alterados. Deseja gravar o registro?"), [this] { gravaComDireito(); },
        [this] { Cancela(); }, Action);
}

void TF_DetailGrid2::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    // Saved objects mark read-only mode. A key refused there goes no further, so it does not reach
    // the Enter handling either.
    if (m_savedObjects.Count() > 0 && erp::forms::recusaDigitacaoSomenteLeitura(focusWidget(), key, shift))
        return;
    FormKeyPress(key);
}

void TF_DetailGrid2::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::EnterBase::DetailGrid, Key);
}
