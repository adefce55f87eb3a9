#include "forms/C_DetailGrid5.h"

#include <QShowEvent>

#include "forms/BrowseEditRules.h"
#include "forms/C_Global_Form5.h"
#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/FieldBinding.h"
#include "platform/ui/controls/FieldDataLink.h"

using erp::ui::connectHandler;
using erp::ui::dialogs;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;

using erp::forms::editando;
using erp::forms::podeTerFoco;
using erp::forms::recusa;

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetKeyPreview(true);

    m_client = erp::forms::montaBarraEditor(
        this, {QStringLiteral("Gravar e inserir um registro"), QStringLiteral("Gravar e fechar a tela"),
               QStringLiteral("Fechar a janela"), QKeySequence(Qt::Key_Return)});

    siLang_F_DetailGrid5 = new erp::ui::TsiLang(this);
    siLang_F_DetailGrid5->setObjectName(QStringLiteral("siLang_F_DetailGrid5"));
    erp::forms::adicionaTextosEditor(siLang_F_DetailGrid5);
    for (const char* nome : {"B_Novo", "Novo1"})
        siLang_F_DetailGrid5->AddCaption(QString::fromLatin1(nome), QStringLiteral("&Novo"),
                                         QStringLiteral("&Nuevo"), QStringLiteral("&New"));
    for (const char* nome : {"B_Sair", "Sair1"})
        siLang_F_DetailGrid5->AddCaption(QString::fromLatin1(nome), QStringLiteral("&Sair"),
                                         QStringLiteral("&Salir"), QStringLiteral("E&xit"));
    siLang_F_DetailGrid5->AddCaption(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                                     QStringLiteral("&Añade"), QStringLiteral("&Adds"));
    siLang_F_DetailGrid5->AddCaption(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                     QStringLiteral("&Borra"), QStringLiteral("&Delete"));
    if (DataModule_Library)
        siLang_F_DetailGrid5->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);

    m_exitHandlers = new erp::forms::ExitHandlers(this);
    OnCommit = [](int) {};
    OnShow = [this](QObject*) { FormShow(); };

    connectHandler(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    connectHandler(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    connectHandler(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connectHandler(Novo1, &QAction::triggered, this, &TF_DetailGrid5::Novo1Click);
    connectHandler(Grava1, &QAction::triggered, this, &TF_DetailGrid5::Grava1Click);
    connectHandler(Sair1, &QAction::triggered, this, &TF_DetailGrid5::Sair1Click);
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

// ---- creation, showing, activation -----------------------------------------------------------------------

void TF_DetailGrid5::FormCreate() {
    // What a descendant's constructor already set stays.
    if (!OnCommit) OnCommit = [](int) {};
    if (!FirstTabField) FirstTabField = focusWidget();
}

void TF_DetailGrid5::FormShow() {
    if (podeTerFoco(FirstTabField)) FirstTabField->setFocus();
}

void TF_DetailGrid5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    erp::ui::runHandler([this] {
        if (OnShow) OnShow(this);
    });
    // The first activation comes with the showing; later ones through the window system.
    erp::ui::runHandler([this] { FormActivate(); });
}

bool TF_DetailGrid5::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) erp::ui::runHandler([this] { FormActivate(); });
    return erp::ui::TForm::event(event);
}

void TF_DetailGrid5::FormActivate() {
    if (!SaveObjectsNow) return;
    raise();
    m_savedObjects.aplica(this, B_Sair, Sair1, OnShow);
    SaveObjectsNow = false;
}

// ---- rights ---------------------------------------------------------------------------------------------

void TF_DetailGrid5::leDireitos() {
    const erp::forms::Direitos d = erp::forms::LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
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
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    struct Restaura {
        TF_DetailGrid5* f;
        bool grava, novo, grava1, novo1;
        ~Restaura() {
            f->B_Grava->setEnabled(grava);
            f->B_Novo->setEnabled(novo);
            f->Grava1->setEnabled(grava1);
            f->Novo1->setEnabled(novo1);
        }
    } restaura{this, grava, novo, grava1, novo1};
    for (QToolButton* b : {B_Grava, B_Novo})
        b->setEnabled(false);
    for (QAction* a : {Grava1, Novo1})
        a->setEnabled(false);
    ShowModal();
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
    QWidget* ativo = focusWidget();
    if (!ativo) return;
    const bool edicao = qobject_cast<erp::ui::DbEdit*>(ativo) != nullptr;
    const erp::forms::TNotifyEvent handler =
        edicao ? m_exitHandlers->take(ativo) : erp::forms::TNotifyEvent();
    struct Final {
        erp::forms::ExitHandlers* handlers;
        QWidget* controle;
        erp::forms::TNotifyEvent handler;
        ~Final() {
            if (handler) handlers->set(controle, handler);
            if (podeTerFoco(controle)) controle->setFocus();
        }
    } final{m_exitHandlers, ativo, handler};
    ativo->clearFocus();
    // Without the window's focus no focus-out reached the control: its text goes into the field here.
    if (auto* campo = dynamic_cast<erp::ui::FieldBinding*>(ativo)) campo->dataLink().updateRecord();
    if (handler) handler(ativo);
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
