#pragma once
// Base of the record editors. The editor works on a query its caller hands over: it inserts, edits, shows
// or deletes that query's current record, saves it in one transaction with cached updates and a commit
// hook, asks about unsaved changes on closing and opens read-only for users without the update right.
// The protocol also refuses, with a message and before anything is written, an insert, a change or a
// delete the user has no right to.
#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "forms/EditorSupport.h"
#include "platform/ui/Form.h"
#include "platform/ui/LangDispatcher.h"

namespace erp::db {
class Query;
}
namespace erp::ui {
class DbGrid;
}

class TF_DetailGrid5 : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QFrame* Panel_ToolBar;
    QWidget* ToolBar1;
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    erp::ui::TsiLang* siLang_F_DetailGrid5;

    // The caller's query, set by each protocol method.
    erp::db::Query* MainTable = nullptr;
    // Gets the focus when the form is shown.
    QWidget* FirstTabField = nullptr;
    // Called inside the save (0) and delete (1) transactions after the cached updates were applied, before
    // the commit; what it raises rolls everything back.
    std::function<void(int)> OnCommit;
    // The user's rights as last read; true means forbidden.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The form's show handler: the descendant's FormShow unless the read-only mode detached it.
    erp::forms::TNotifyEvent OnShow;

    // Protocol
    void NovoRegistro(erp::db::Query& Query);
    void AlteraRegistro(erp::db::Query& Query);
    void ExcluiRegistro(erp::db::Query& Query, bool Pergunta, int Retorno);
    void ConsultaRegistro(erp::db::Query& Query);

    // Steps
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

    // Exit handlers of the descendant's controls (run when the control loses the focus).
    void SetOnExit(QWidget* Control, erp::forms::TNotifyEvent Handler);
    erp::forms::TNotifyEvent OnExit(QWidget* Control) const;

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();
    void FormActivate();
    void FormKeyPress(int& Key);
    void CliqueTitulo(erp::ui::DbGrid* Grid, const QString& FieldName);

    // The read-only mode's record of control states (entry 0: the show handler).
    const erp::forms::SavedObjectTable& SavedObjects() const { return m_savedObjects; }

protected:
    QVBoxLayout* ClientLayout() const { return m_client; }

    void FormCreate() override;
    void FormShow() override;
    void FormClose(erp::ui::TCloseAction& Action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void leDireitos();
    void exigeDireitoDeGravar();
    // Shows the editor modally; afterwards a row still being inserted or edited is cancelled.
    void executaModal();

    QVBoxLayout* m_client;
    erp::forms::ExitHandlers* m_exitHandlers;
    erp::forms::SavedObjectTable m_savedObjects;
    bool SaveObjectsNow = false;
};
