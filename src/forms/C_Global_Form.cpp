#include "forms/C_Global_Form.h"

TF_Global_Form::TF_Global_Form(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_Global_Form"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    erp::forms::ToolBarPanel bar;
    bar.build(this);
    Panel_ToolBar = bar.Panel_ToolBar;
    Bevel_Panel = bar.Bevel_Panel;
    Panel_TopToolBar = bar.Panel_TopToolBar;
    ToolBar1 = bar.ToolBar1;
    Panel_Separator_1 = bar.Panel_Separator_1;
    m_client = bar.client;
}

void TF_Global_Form::B_SairClick() {
    Close();
}
