#include "forms/C_DetailGrid5.h"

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
#include "platform/ui/controls/DbGrid.h"

using erp::ui::dialogs;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;

using erp::forms::editando;
using erp::forms::podeTerFoco;
using erp::forms::recusa;

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : erp::ui::TForm(parent) {
    m_client =
        erp::forms::buildEditor(this, erp::forms::kDetailGrid5, siLang_F_DetailGrid5, "siLang_F_DetailGrid5");
    if (DataModule_Library)
        siLang_F_DetailGrid5->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);
    m_exitHandlers = new erp::forms::ExitHandlers(this);
    OnShow = [this](QObject*) { FormShow(); };
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

// ---- creation, showing, activation -----------------------------------------------------------------------

void TF_DetailGrid5::FormCreate() {
    // What a descendant's constructor already set stays.
    if (!OnCommit) OnCommit = [](int) {};
    if (erp::forms::kDetailGrid5.firstFieldFromFocus && !FirstTabField) FirstTabField = focusWidget();
}

// A descendant that never set the field opens without moving the focus.
void TF_DetailGrid5::FormShow() {
    if (podeTerFoco(FirstTabField)) FirstTabField->setFocus();
}

void TF_DetailGrid5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) erp::forms::editorShown(this);
}

bool TF_DetailGrid5::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) erp::ui::runHandler([this] { FormActivate(); });
    return erp::ui::TForm::event(event);
}

void TF_DetailGrid5::FormActivate() {
    erp::forms::applyReadOnlyMode(this, m_savedObjects, SaveObjectsNow);
}

// ---- rights ---------------------------------------------------------------------------------------------

void TF_DetailGrid5::leDireitos() {
    erp::forms::readRights(NO_Insert, NO_Update, NO_Delete);
}

void TF_DetailGrid5::exigeDireitoDeGravar() {
    const QString recusa_ = erp::forms::recusaGravacao({NO_Insert, NO_Update, NO_Delete},
                                                       erp::forms::escritasPendentes(*MainTable));
    if (!recusa_.isEmpty()) recusa(recusa_);
}

// ---- protocol -------------------------------------------------------------------------------------------

void TF_DetailGrid5::executaModal() {
    erp::forms::executaModalCancelando(*this, MainTable);
}

void TF_DetailGrid5::NovoRegistro(erp::db::Query& Query) {
    AfterConstruction();
    MainTable = &Query;
    leDireitos();
    m_savedObjects.restaura(OnShow);
    SaveObjectsNow = false;
    Novo();
    executaModal();
}

void TF_DetailGrid5::AlteraRegistro(erp::db::Query& Query) {
    AfterConstruction();
    MainTable = &Query;
    leDireitos();
    if (!OnShow) OnShow = m_savedObjects.onShowGuardado();
    SaveObjectsNow = NO_Update;
    Altera();
    executaModal();
}

void TF_DetailGrid5::ExcluiRegistro(erp::db::Query& Query, bool Pergunta, int Retorno) {
    if (!Pergunta && Retorno != erp::ui::mrYes) return;
    leDireitos();
    if (NO_Delete) recusa(erp::forms::kSemDireitoExcluir);
    if (Pergunta)
        Retorno = int(dialogs().MessageDlg(siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_0")),
                                           MsgDlgType::Confirmation, MsgDlgButtons::YesNo));
    if (Retorno != erp::ui::mrYes) return;
    MainTable = &Query;
    erp::forms::excluiRegistroAtual(*MainTable, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid5::ConsultaRegistro(erp::db::Query& Query) {
    AfterConstruction();
    MainTable = &Query;
    erp::forms::consultRecord(this, erp::forms::kDetailGrid5);
}

void TF_DetailGrid5::Novo() {
    if (NO_Insert) recusa(erp::forms::kSemDireitoIncluir);
    MainTable->Insert();
}

void TF_DetailGrid5::Altera() {
    MainTable->Edit();
}

void TF_DetailGrid5::Grava() {
    exigeDireitoDeGravar();
    erp::forms::gravaRegistro(*MainTable, OnCommit, [this] { Altera(); });
}

void TF_DetailGrid5::Cancela() {
    MainTable->CancelUpdates();
}

void TF_DetailGrid5::SetOnExit(QWidget* Control, erp::forms::TNotifyEvent Handler) {
    m_exitHandlers->set(Control, std::move(Handler));
}

erp::forms::TNotifyEvent TF_DetailGrid5::OnExit(QWidget* Control) const {
    return m_exitHandlers->get(Control);
}

void TF_DetailGrid5::ExecutaOnExit() {
    erp::forms::endControlEdit(focusWidget(), *m_exitHandlers, erp::forms::kDetailGrid5);
}

// ---- handlers
// -----------------------------------------------------------------------------------------------

void TF_DetailGrid5::B_NovoClick() {
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow(B_Novo);
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick() {
    Close();
}

// A menu item runs its button's handler whatever the button's own state: only the item's counts.
void TF_DetailGrid5::Novo1Click() {
    emit B_Novo->clicked();
}
void TF_DetailGrid5::Grava1Click() {
    emit B_Grava->clicked();
}
void TF_DetailGrid5::Sair1Click() {
    emit B_Sair->clicked();
}

void TF_DetailGrid5::FormClose(erp::ui::TCloseAction& Action) {
    if (!MainTable || NO_Update) return;
    if (editando(MainTable)) ExecutaOnExit();
    if ((MainTable->CachedUpdates && erp::forms::atualizacoesPendentes(*MainTable)) ||
        RegistroAlterado(MainTable)) {
        erp::forms::perguntaAoFechar(
            siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_1")), [this] { Grava(); },
            [this] { Cancela(); }, Action);
    }
}

void TF_DetailGrid5::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    if (m_savedObjects.Count() > 0 && erp::forms::recusaDigitacaoSomenteLeitura(focusWidget(), key, shift))
        return;
    FormKeyPress(key);
}

void TF_DetailGrid5::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::EnterBase::DetailGrid, Key);
}

void TF_DetailGrid5::CliqueTitulo(erp::ui::DbGrid* Grid, const QString& FieldName) {
    erp::forms::WaitCursor ampulheta;
    erp::db::Query* query = erp::forms::queryDaGrade(Grid);
    if (!query) return;
    erp::forms::ordenaTituloEditor(query->SQL(), FieldName);
    query->Open();
}
