#pragma once
// The older record-editor base, twin of TF_DetailGrid5: the same protocol, fields and read-only mode,
// fixed Portuguese messages, and Novo and Grava virtual, so that a descendant's override replaces the
// insert or the save wherever the base calls them. The rights the user lacks are refused before the
// overridable steps run.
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

class TF_DetailGrid2 : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);
    ~TF_DetailGrid2() override;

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
    erp::ui::TsiLang* siLang_F_DetailGrid2;

    erp::db::Query* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    std::function<void(int)> OnCommit;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    erp::forms::TNotifyEvent OnShow;

    void NovoRegistro(erp::db::Query& Query);
    void AlteraRegistro(erp::db::Query& Query);
    void ExcluiRegistro(erp::db::Query& Query);
    void ConsultaRegistro(erp::db::Query& Query);

    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    void ExecutaOnExit();

    void SetOnExit(QWidget* Control, erp::forms::TNotifyEvent Handler);
    erp::forms::TNotifyEvent OnExit(QWidget* Control) const;

    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();
    void FormActivate();
    void FormKeyPress(int& Key);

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
    void exigeDireitoDeIncluir();
    void exigeDireitoDeGravar();
    // The overridable save, behind the rights.
    void gravaComDireito();
    void executaModal();

    QVBoxLayout* m_client;
    erp::forms::ExitHandlers* m_exitHandlers;
    erp::forms::SavedObjectTable m_savedObjects;
    bool SaveObjectsNow = false;
};
