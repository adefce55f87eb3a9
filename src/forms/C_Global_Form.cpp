/*
 * Names the form and hangs the shared tool-bar panel on it, keeping the layout for descendants'
 * controls.
 */
#include "forms/C_Global_Form.h"

TF_Global_Form::TF_Global_Form(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_Global_Form"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    m_client = erp::forms::ToolBarPanel().buildInto(this);
}

void TF_Global_Form::B_SairClick() {
    Close();
}
