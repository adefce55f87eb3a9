#include "forms/C_DetailGrid2.h"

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
#include "platform/ui/controls/FieldDataLink.h"

using erp::ui::connectHandler;
using erp::ui::DialogResult;
using erp::ui::dialogs;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;

using erp::forms::podeTerFoco;
using erp::forms::recusa;

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_DetailGrid2"));
    SetCaption(QStringLiteral("F_DetailGrid2"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);

    m_client = erp::forms::montaBarraEditor(
        this, {QStringLiteral("Grava e insere um novo registro"), QStringLiteral("Grava e fecha a tela"),
               QStringLiteral("Fechar a tela"), QKeySequence(Qt::ALT | Qt::Key_Return)});

    // The table carries the texts; this base shows the fixed Portuguese ones.
    siLang_F_DetailGrid2 = new erp::ui::TsiLang(this);
    siLang_F_DetailGrid2->setObjectName(QStringLiteral("siLang_F_DetailGrid2"));
    erp::forms::adicionaTextosEditor(siLang_F_DetailGrid2);
    if (DataModule_Library)
        siLang_F_DetailGrid2->SetLangDispatcher(DataModule_Library->siLangDispatcher_Main);

    m_exitHandlers = new erp::forms::ExitHandlers(this);
    OnCommit = [](int) {};
    OnShow = [this](QObject*) { FormShow(); };

    connectHandler(B_Novo, &QToolButton::clicked, this, &TF_DetailGrid2::B_NovoClick);
    connectHandler(B_Grava, &QToolButton::clicked, this, &TF_DetailGrid2::B_GravaClick);
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_DetailGrid2::B_SairClick);
    connectHandler(Novo1, &QAction::triggered, this, &TF_DetailGrid2::Novo1Click);
    connectHandler(Grava1, &QAction::triggered, this, &TF_DetailGrid2::Grava1Click);
    connectHandler(Sair1, &QAction::triggered, this, &TF_DetailGrid2::Sair1Click);
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

// ---- creation, showing, activation -----------------------------------------------------------------------

void TF_DetailGrid2::FormCreate() {
    if (!OnCommit) OnCommit = [](int) {};
}

void TF_DetailGrid2::FormShow() {
    // A descendant that never set the field opens without moving the focus.
    try {
        if (podeTerFoco(FirstTabField)) FirstTabField->setFocus();
    } catch (...) {
    }
}

void TF_DetailGrid2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    erp::ui::runHandler([this] {
        if (OnShow) OnShow(this);
    });
    erp::ui::runHandler([this] { FormActivate(); });
}

bool TF_DetailGrid2::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) erp::ui::runHandler([this] { FormActivate(); });
    return erp::ui::TForm::event(event);
}

void TF_DetailGrid2::FormActivate() {
    if (!SaveObjectsNow) return;
    raise();
    m_savedObjects.aplica(this, B_Sair, Sair1, OnShow);
    SaveObjectsNow = false;
}

// ---- rights ---------------------------------------------------------------------------------------------

void TF_DetailGrid2::leDireitos() {
    const erp::forms::Direitos d = erp::forms::LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGrid2::exigeDireitoDeIncluir() {
    if (NO_Insert) recusa(erp::forms::kSemDireitoIncluir);
}

void TF_DetailGrid2::exigeDireitoDeGravar() {
    if (!MainTable) return;
    const QString r = erp::forms::recusaGravacao({NO_Insert, NO_Update, NO_Delete},
                                                 erp::forms::escritasPendentes(*MainTable));
    if (!r.isEmpty()) recusa(r);
}

void TF_DetailGrid2::gravaComDireito() {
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
    SaveObjectsNow = NO_Update;
    Altera();
    executaModal();
}

void TF_DetailGrid2::ExcluiRegistro(erp::db::Query& Query) {
    leDireitos();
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
    for (QToolButton* b : {B_Grava, B_Novo})
        b->setEnabled(false);
    for (QAction* a : {Grava1, Novo1})
        a->setEnabled(false);
    struct Habilita {
        TF_DetailGrid2* f;
        ~Habilita() {
            for (QToolButton* b : {f->B_Grava, f->B_Novo})
                b->setEnabled(true);
            for (QAction* a : {f->Grava1, f->Novo1})
                a->setEnabled(true);
        }
    } habilita{this};
    ShowModal();
}

void TF_DetailGrid2::Novo() {
    exigeDireitoDeIncluir();
    MainTable->Insert();
}

void TF_DetailGrid2::Altera() {
    MainTable->Edit();
}

void TF_DetailGrid2::Grava() {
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
    auto* edicao = qobject_cast<erp::ui::DbEdit*>(focusWidget());
    if (!edicao) return;
    const erp::forms::TNotifyEvent handler = m_exitHandlers->take(edicao);
    struct Final {
        erp::forms::ExitHandlers* handlers;
        erp::ui::DbEdit* controle;
        erp::forms::TNotifyEvent handler;
        ~Final() {
            if (handler) handlers->set(controle, handler);
            if (podeTerFoco(controle)) controle->setFocus();
        }
    } final{m_exitHandlers, edicao, handler};
    edicao->clearFocus();
    edicao->dataLink().updateRecord();
    if (handler) handler(edicao);
}

// ---- handlers
// -----------------------------------------------------------------------------------------------

void TF_DetailGrid2::B_NovoClick() {
    gravaComDireito();
    exigeDireitoDeIncluir();
    Novo();
    if (OnShow) OnShow(B_Novo);
}

void TF_DetailGrid2::B_GravaClick() {
    gravaComDireito();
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
    if (!MainTable || NO_Update || !MainTable->CachedUpdates) return;
    if (!erp::forms::atualizacoesPendentes(*MainTable) && !RegistroAlterado(MainTable)) return;
    erp::forms::perguntaAoFechar(
        QStringLiteral("Dados alterados. Deseja gravar o registro?"), [this] { gravaComDireito(); },
        [this] { Cancela(); }, Action);
}

void TF_DetailGrid2::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    if (m_savedObjects.Count() > 0 && erp::forms::recusaDigitacaoSomenteLeitura(focusWidget(), key, shift))
        return;
    FormKeyPress(key);
}

void TF_DetailGrid2::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::EnterBase::DetailGrid, Key);
}
