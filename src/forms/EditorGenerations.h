#pragma once
// The record editors (TF_DetailGrid2/TF_DetailGrid5) and browse lists (TF_EntryGrid2/TF_EntryGrid5) of the
// two generations: one table row per generation and the steps they share (see Generations.h).
#include <QAction>
#include <QMenu>
#include <QSize>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/BrowseEditRules.h"
#include "forms/C_Global_Form5.h"
#include "forms/EditorSupport.h"
#include "forms/Generations.h"
#include "platform/ui/LangDispatcher.h"

namespace erp::forms {

// ---- record editors ---------------------------------------------------------------------------------------

struct EditorGeneration {
    const char* name;
    Qt::WindowFlags extraFlags;
    TextosBarraEditor bar;
    // The bar's and menus' captions follow the language; otherwise they stay Portuguese.
    bool translatedCaptions;
    // ExecutaOnExit ends the edit of any data-aware control; otherwise only of an edit.
    bool exitOfAnyBoundControl;
    // ConsultaRegistro gives Grava and Novo their earlier states back; otherwise it enables them.
    bool consultRestoresStates;
    // FormCreate makes the focused control the first field when the descendant set none.
    bool firstFieldFromFocus;
};
extern const EditorGeneration kDetailGrid2;
extern const EditorGeneration kDetailGrid5;

// The window's look, the bar, the menus, the language texts, the commit hook and the buttons' and menu
// items' wiring into the members of those names; `lang` gets the editor's language table named `langName`.
// Returns the layout under the bar.
template <class E>
QVBoxLayout* buildEditor(E* f, const EditorGeneration& g, ui::TsiLang*& lang, const char* langName);
// The user's rights, also into the flags of the same names (true forbids).
inline Direitos readRights(bool& NO_Insert, bool& NO_Update, bool& NO_Delete) {
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    return d;
}
// The show handler, then the activation, after a showing that is not the window system's.
template <class E> void editorShown(E* f) {
    ui::runHandler([f] {
        if (f->OnShow) f->OnShow(f);
    });
    // The first activation comes with the showing; later ones through the window system.
    ui::runHandler([f] { f->FormActivate(); });
}
// The read-only mode, once the window is active.
template <class E> void applyReadOnlyMode(E* f, SavedObjectTable& saved, bool& saveNow) {
    if (!saveNow) return;
    f->raise();
    saved.aplica(f, f->B_Sair, f->Sair1, f->OnShow);
    saveNow = false;
}
// Ends the edit of `focused` so that its value reaches its field, then runs its exit handler; the focus
// comes back to it.
void endControlEdit(QWidget* focused, ExitHandlers& handlers, const EditorGeneration& g);
// Shows `f` modally with Grava and Novo (buttons and menu items) off.
template <class E> void consultRecord(E* f, const EditorGeneration& g) {
    const bool before[] = {f->B_Grava->isEnabled(), f->B_Novo->isEnabled(), f->Grava1->isEnabled(),
                           f->Novo1->isEnabled()};
    struct Restore {
        E* f;
        const bool* before;
        bool restore;
        ~Restore() {
            f->B_Grava->setEnabled(!restore || before[0]);
            f->B_Novo->setEnabled(!restore || before[1]);
            f->Grava1->setEnabled(!restore || before[2]);
            f->Novo1->setEnabled(!restore || before[3]);
        }
    } restore{f, before, g.consultRestoresStates};
    for (QToolButton* b : {f->B_Grava, f->B_Novo})
        b->setEnabled(false);
    for (QAction* a : {f->Grava1, f->Novo1})
        a->setEnabled(false);
    f->ShowModal();
}

// ---- browse lists -----------------------------------------------------------------------------------------

struct ListGeneration {
    const char* name;
    QSize buttonSize;
    bool keyPreview;
    const char* exitHint;
    // Localiza and the hidden Pesquisa between Exclui and Filtro.
    bool findButtons;
    // Imprime starts disabled (the rights never enable it).
    bool printStartsOff;
    EnterBase enter;
};
inline const ListGeneration kEntryGrid2{"F_EntryGrid2", QSize(67, 26),        true, "Fechar a tela", false,
                                        true,           EnterBase::EntryGrid2};
inline const ListGeneration kEntryGrid5{"F_EntryGrid5", QSize(65, 26),        false, "Fechar a janela", true,
                                        false,          EnterBase::EntryGrid5};

// The bar, the buttons and the form menu up to Sair1 into the members of those names, the buttons' and menu
// items' wiring to the handlers; returns the layout under the bar. The caller adds its own menu items and
// attaches the menu.
template <class L> QVBoxLayout* buildList(L* f, const ListGeneration& g);
// ---- the templates' bodies --------------------------------------------------------------------------------

void addEditorTexts(ui::TsiLang* lang, const EditorGeneration& g);

template <class E>
QVBoxLayout* buildEditor(E* f, const EditorGeneration& g, ui::TsiLang*& lang, const char* langName) {
    f->setObjectName(QString::fromLatin1(g.name));
    f->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | g.extraFlags);
    f->SetKeyPreview(true);
    QVBoxLayout* client = montaBarraEditor(f, g.bar);
    lang = new ui::TsiLang(f);
    lang->setObjectName(QString::fromLatin1(langName));
    addEditorTexts(lang, g);

    f->OnCommit = [](int) {};
    ui::connectHandler(f->B_Novo, &QToolButton::clicked, f, [f] { f->B_NovoClick(); });
    ui::connectHandler(f->B_Grava, &QToolButton::clicked, f, [f] { f->B_GravaClick(); });
    ui::connectHandler(f->B_Sair, &QToolButton::clicked, f, [f] { f->B_SairClick(); });
    ui::connectHandler(f->Novo1, &QAction::triggered, f, [f] { f->Novo1Click(); });
    ui::connectHandler(f->Grava1, &QAction::triggered, f, [f] { f->Grava1Click(); });
    ui::connectHandler(f->Sair1, &QAction::triggered, f, [f] { f->Sair1Click(); });
    return client;
}

template <class L> QVBoxLayout* buildList(L* f, const ListGeneration& g) {
    f->setObjectName(QString::fromLatin1(g.name));
    f->SetKeyPreview(g.keyPreview);

    ToolBarPanel bar;
    bar.build(f);
    f->Panel_ToolBar = bar.Panel_ToolBar;
    f->ToolBar1 = bar.ToolBar1;

    auto button = [&](const char* name, const char* caption, const char* hint) {
        QToolButton* b = addBarButton(f->ToolBar1, QString::fromLatin1(name), QString::fromUtf8(caption),
                                      QString::fromUtf8(hint), g.buttonSize);
        setBoldNavy(b);
        return b;
    };
    f->B_Novo = button("B_Novo", "&Novo", "Cria um novo registro");
    f->B_Altera = button("B_Altera", "&Altera", "Altera o registro corrente");
    f->B_Exclui = button("B_Exclui", "&Exclui", "Exclui o registro corrente");
    if constexpr (requires { f->B_Localiza; }) {
        if (g.findButtons) {
            f->B_Localiza = button("B_Localiza", "&Localiza", "Localiza um registro");
            f->B_Pesquisa_Principal = button("B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
            f->B_Pesquisa_Principal->hide();
        }
    }
    f->B_Filtro = button("B_Filtro", "&Filtro", "Filtra os dados");
    f->B_Print = button("B_Print", "&Imprime", "Imprime relatório de conferência");
    if (g.printStartsOff) f->B_Print->setEnabled(false);
    f->B_Sair = button("B_Sair", "&Sair", g.exitHint);

    montaMenuLista(f);

    ui::connectHandler(f->B_Altera, &QToolButton::clicked, f, [f] { f->B_AlteraClick(); });
    ui::connectHandler(f->B_Exclui, &QToolButton::clicked, f, [f] { f->B_ExcluiClick(); });
    ui::connectHandler(f->B_Filtro, &QToolButton::clicked, f, [f] { f->B_FiltroClick(); });
    ui::connectHandler(f->B_Print, &QToolButton::clicked, f, [f] { f->B_PrintClick(); });
    ui::connectHandler(f->B_Sair, &QToolButton::clicked, f, [f] { f->B_SairClick(); });
    ui::connectHandler(f->Novo1, &QAction::triggered, f, [f] { f->Novo1Click(); });
    ui::connectHandler(f->Altera1, &QAction::triggered, f, [f] { f->Altera1Click(); });
    ui::connectHandler(f->Exclui1, &QAction::triggered, f, [f] { f->Exclui1Click(); });
    ui::connectHandler(f->Filtro1, &QAction::triggered, f, [f] { f->Filtro1Click(); });
    ui::connectHandler(f->Imprime1, &QAction::triggered, f, [f] { f->Imprime1Click(); });
    ui::connectHandler(f->Sair1, &QAction::triggered, f, [f] { f->Sair1Click(); });
    return bar.client;
}

} // namespace erp::forms
