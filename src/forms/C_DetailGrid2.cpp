#include "forms/C_DetailGrid2.h"

#include <QShowEvent>

#include "forms/BrowseEditRules.h"
#include "forms/C_Global_Form5.h"
#include "forms/FormParts.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/FieldDataLink.h"

using erp::db::DataSetState;
using erp::forms::addBarButton;
using erp::forms::addMenuItem;
using erp::ui::connectHandler;
using erp::ui::DialogResult;
using erp::ui::dialogs;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;

namespace {

bool editando(const erp::db::Query* q) {
    return q && (q->State() == DataSetState::Insert || q->State() == DataSetState::Edit);
}

bool podeTerFoco(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

[[noreturn]] void recusa(const QString& mensagem) {
    dialogs().MessageDlg(mensagem, MsgDlgType::Warning, MsgDlgButtons::Ok);
    erp::ui::Abort();
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_DetailGrid2"));
    SetCaption(QStringLiteral("F_DetailGrid2"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);

    erp::forms::ToolBarPanel bar;
    bar.build(this);
    Panel_ToolBar = bar.Panel_ToolBar;
    ToolBar1 = bar.ToolBar1;
    m_client = bar.client;

    B_Novo = addBarButton(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                          QStringLiteral("Grava e insere um novo registro"));
    B_Grava = addBarButton(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                           QStringLiteral("Grava e fecha a tela"));
    B_Sair = addBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                          QStringLiteral("Fechar a tela"));
    for (QToolButton* b : {B_Novo, B_Grava, B_Sair})
        erp::forms::setBoldNavy(b);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"));
    Novo1->setShortcut(Qt::Key_Insert);
    Grava1 = addMenuItem(PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"));
    Grava1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Sair1 = addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"));
    Sair1->setShortcut(Qt::Key_Escape);
    erp::forms::attachPopup(this, this, PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = addMenuItem(PopupMenu2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"));
    Adiciona1->setShortcut(Qt::Key_Insert);
    Modifica1 = addMenuItem(PopupMenu2, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"));
    Modifica1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = addMenuItem(PopupMenu2, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : PopupMenu2->actions())
        a->setShortcutContext(Qt::WidgetShortcut);

    // The table carries the texts; this base shows the fixed Portuguese ones.
    siLang_F_DetailGrid2 = new erp::ui::TsiLang(this);
    siLang_F_DetailGrid2->setObjectName(QStringLiteral("siLang_F_DetailGrid2"));
    siLang_F_DetailGrid2->AddString(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?"),
                                    QStringLiteral("Desea borrar el registro?"),
                                    QStringLiteral("Do you delete record?"));
    siLang_F_DetailGrid2->AddString(
        QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?"),
        QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?"));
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
    struct CancelaPendente {
        erp::db::Query* q;
        ~CancelaPendente() {
            if (editando(q)) q->Cancel();
        }
    } cancela{MainTable};
    ShowModal();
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
    erp::forms::gravaEmTransacao(
        *MainTable,
        [this] {
            MainTable->Delete();
            MainTable->ApplyUpdates();
            OnCommit(1);
        },
        [this] { Cancela(); });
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
    erp::forms::gravaEmTransacao(
        *MainTable,
        [this] {
            MainTable->Post();
            MainTable->ApplyUpdates();
            OnCommit(0);
        },
        [this] { Altera(); });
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
    switch (dialogs().MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                 MsgDlgType::Confirmation, MsgDlgButtons::YesNoCancel)) {
    case DialogResult::Yes:
        gravaComDireito();
        break;
    case DialogResult::No:
        Cancela();
        break;
    default:
        Action = erp::ui::TCloseAction::caNone;
        break;
    }
}

void TF_DetailGrid2::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    FormKeyPress(key);
}

void TF_DetailGrid2::FormKeyPress(int& Key) {
    erp::forms::teclaEnter(this, erp::forms::RegraEnter::Editor, Key);
}
