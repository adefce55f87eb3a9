#pragma once
// What the two record-editor bases share: their tool bar and pop-up menus, the table of control states
// that the read-only mode changes, the exit handlers of their controls, and the transactional save and
// delete of the edit protocol. The two list bases share the form menu from here too.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <unordered_map>
#include <vector>

#include "forms/C_Global_Form5.h"
#include "forms/FormParts.h"
#include "forms/Recusa.h"

class QWidget;

namespace erp::db {
class DataSet;
class Query;
} // namespace erp::db
namespace erp::ui {
class DbGrid;
class TForm;
class TsiLang;
enum class TCloseAction;
} // namespace erp::ui

namespace erp::forms {

using TNotifyEvent = std::function<void(QObject* Sender)>;

// What differs between the two editors' bars: the buttons' hints and the key of the grid menu's Modifica.
struct TextosBarraEditor {
    QString dicaNovo;
    QString dicaGrava;
    QString dicaSair;
    QKeySequence teclaModifica;
};

// Builds the editor's tool bar (Novo, Grava, Sair), its form menu and the grid menu its descendants attach,
// into the members of the same names; returns the layout under the bar.
template <class Editor> QVBoxLayout* montaBarraEditor(Editor* f, const TextosBarraEditor& t) {
    ToolBarPanel bar;
    bar.build(f);
    f->Panel_ToolBar = bar.Panel_ToolBar;
    f->ToolBar1 = bar.ToolBar1;

    f->B_Novo = addBarButton(f->ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), t.dicaNovo);
    f->B_Grava = addBarButton(f->ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), t.dicaGrava);
    f->B_Sair = addBarButton(f->ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), t.dicaSair);
    for (QToolButton* b : {f->B_Novo, f->B_Grava, f->B_Sair})
        setBoldNavy(b);

    f->PopupMenu1 = new QMenu(f);
    f->PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    f->Novo1 = addMenuItem(f->PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"));
    f->Novo1->setShortcut(Qt::Key_Insert);
    f->Grava1 = addMenuItem(f->PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"));
    f->Grava1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    f->PopupMenu1->addSeparator();
    f->Sair1 = addMenuItem(f->PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"));
    f->Sair1->setShortcut(Qt::Key_Escape);
    attachPopup(f, f, f->PopupMenu1);

    f->PopupMenu2 = new QMenu(f);
    f->PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    f->Adiciona1 = addMenuItem(f->PopupMenu2, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"));
    f->Adiciona1->setShortcut(Qt::Key_Insert);
    f->Modifica1 = addMenuItem(f->PopupMenu2, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"));
    f->Modifica1->setShortcut(t.teclaModifica);
    f->Exclui1 = addMenuItem(f->PopupMenu2, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"));
    f->Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Only the descendants' grids use these; their shortcuts work where a grid attaches the menu.
    for (QAction* a : f->PopupMenu2->actions())
        a->setShortcutContext(Qt::WidgetShortcut);
    return bar.client;
}

// The form menu of both list bases up to Sair1 (Novo1, Altera1, Exclui1, Filtro1, Imprime1, Sair1), into the
// members of the same names; the caller adds its own items and attaches it.
template <class Lista> void montaMenuLista(Lista* f) {
    f->PopupMenu1 = new QMenu(f);
    f->PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    f->Novo1 = addMenuItem(f->PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"));
    f->Novo1->setShortcut(Qt::Key_Insert);
    f->Altera1 = addMenuItem(f->PopupMenu1, QStringLiteral("Altera1"), QStringLiteral("&Altera"));
    f->Altera1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    f->Exclui1 = addMenuItem(f->PopupMenu1, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"));
    f->Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    f->PopupMenu1->addSeparator();
    f->Filtro1 = addMenuItem(f->PopupMenu1, QStringLiteral("Filtro1"), QStringLiteral("&Filtro"));
    f->Filtro1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    f->Imprime1 = addMenuItem(f->PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("&Imprime"));
    f->Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    f->PopupMenu1->addSeparator();
    f->Sair1 = addMenuItem(f->PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"));
    f->Sair1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
}

// The editors' two messages (IDS_0 the delete question, IDS_1 the unsaved-changes question) in the
// three languages.
void adicionaTextosEditor(ui::TsiLang* lang);

// True while `q` inserts or edits a row.
bool editando(const db::Query* q);
bool editando(const db::DataSet& d);
// Whether the focus can go to `w` now.
bool podeTerFoco(const QWidget* w);
// The query behind a grid's data source, or none.
db::Query* queryDaGrade(ui::DbGrid* grade);

// In the read-only mode: a key that would change the value of the data-aware control `foco` (or of the one
// it is part of) is refused with the update-right message, instead of being typed and dropped on closing.
// True (and `key` 0) when refused.
bool recusaDigitacaoSomenteLeitura(QWidget* foco, int& key, Qt::KeyboardModifiers shift);

struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass; // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow; // entry 0 only
};

// The read-only mode's record: entry 0 keeps the form's show handler, each further entry a control the
// mode disabled (speed buttons and menu items) or made read-only (data grids). Only those exact kinds
// count; descendant classes of them are left alone.
class SavedObjectTable {
public:
    // Detaches `onShow` into entry 0 and records and locks every tool button but `exceto1` and every menu
    // item but `exceto2`, and every data grid, in the form's component order. When the table already holds
    // an earlier opening's states (the mode was never undone), those are kept: the controls are only locked
    // again, and what was not recorded yet is added.
    void aplica(QWidget* form, const QObject* exceto1, const QObject* exceto2, TNotifyEvent& onShow);
    // Gives the form its show handler and every control its recorded state back, and empties the table.
    void restaura(TNotifyEvent& onShow);
    // The show handler kept in entry 0, or none.
    const TNotifyEvent& onShowGuardado() const;

    int Count() const { return int(m_itens.size()); }
    const TSavedObject& operator[](int i) const { return m_itens.at(size_t(i)); }

private:
    std::vector<TSavedObject> m_itens;
};

// Exit handlers of controls: run when the control loses the focus, after the control has put its value
// into its field (not when the field refused it).
class ExitHandlers : public QObject {
public:
    explicit ExitHandlers(QObject* parent = nullptr);
    void set(QWidget* control, TNotifyEvent handler);
    TNotifyEvent get(QWidget* control) const;
    // Detaches the handler; `set` attaches it again.
    TNotifyEvent take(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unordered_map<QObject*, TNotifyEvent> m_handlers;
};

// The save of the record editors in one transaction: start one unless open, `passos` (post, apply, the
// commit hook), commit; on failure roll back, run `recupera` and raise again; after success commit the
// cached updates. The commit and the rollback end a transaction the caller had open too.
void gravaEmTransacao(db::Query& query, const std::function<void()>& passos,
                      const std::function<void()>& recupera);
// The editors' save: post and apply the row and run `onCommit(0)`, in one transaction as above.
void gravaRegistro(db::Query& query, const std::function<void(int)>& onCommit,
                   const std::function<void()>& recupera);
// The editors' delete: delete and apply the row and run `onCommit(1)`, in one transaction as above.
void excluiRegistroAtual(db::Query& query, const std::function<void(int)>& onCommit,
                         const std::function<void()>& recupera);
// Shows the editor modally; afterwards a row of `query` still being inserted or edited is cancelled.
void executaModalCancelando(ui::TForm& form, db::Query* query);
// The closing question about unsaved changes: Yes saves, No cancels, anything else keeps the form open.
void perguntaAoFechar(const QString& pergunta, const std::function<void()>& grava,
                      const std::function<void()>& cancela, ui::TCloseAction& action);

} // namespace erp::forms
