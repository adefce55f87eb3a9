#pragma once
// Layout root of the single forms: a white tool-bar panel at the top, the controls below it.
#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/FormParts.h"
#include "platform/ui/Form.h"

namespace erp::forms {

// The tool-bar panel every single form shares, built into `form`'s layout; returns the layout
// under it, where the descendants put their controls.
struct ToolBarPanel {
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Panel_Separator_1 = nullptr;
    QVBoxLayout* client = nullptr;

    void build(QWidget* form);

    // Builds into `form` and hands every part to the form's member of the same name.
    template <class Form> QVBoxLayout* buildInto(Form* form) {
        build(form);
        form->Panel_ToolBar = Panel_ToolBar;
        form->Bevel_Panel = Bevel_Panel;
        form->Panel_TopToolBar = Panel_TopToolBar;
        form->ToolBar1 = ToolBar1;
        form->Panel_Separator_1 = Panel_Separator_1;
        return client;
    }
};

// The filter dialogs' bar: the panel with OK and Cancela in bold navy, into the members of those names;
// returns the layout under it.
template <class Form> QVBoxLayout* buildOkCancelBar(Form* form) {
    ToolBarPanel bar;
    bar.build(form);
    form->Panel_ToolBar = bar.Panel_ToolBar;
    form->ToolBar1 = bar.ToolBar1;
    form->B_OK = addBarButton(form->ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    form->B_Cancela = addBarButton(form->ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    setBoldNavy(form->B_OK);
    setBoldNavy(form->B_Cancela);
    return bar.client;
}

} // namespace erp::forms

class TF_Global_Form5 : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Panel_Separator_1;

protected:
    QVBoxLayout* ClientLayout() const { return m_client; }

private:
    QVBoxLayout* m_client;
};
