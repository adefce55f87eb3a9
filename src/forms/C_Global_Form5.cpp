/*
 * Builds the tool-bar panel and the free area below it that the single forms share. ToolBarPanel
 * is only a short-lived carrier: build creates the widgets under the form, buildInto copies the
 * pointers into the form's members, and Qt's parent links keep the widgets alive after the carrier
 * is gone.
 */
#include "forms/C_Global_Form5.h"

#include "forms/FormParts.h"

namespace erp::forms {

void ToolBarPanel::build(QWidget* form) {
    auto* root = new QVBoxLayout(form);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Panel_ToolBar = new QFrame(form);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    // The palette is a copy, so the colour takes effect only once it is set back;
    // autoFillBackground is what paints it.
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    auto* panel = new QVBoxLayout(Panel_ToolBar);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);

    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(2);
    ToolBar1 = new QWidget(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(kBarButtonSize.height());
    Panel_Separator_1 = new QFrame(Panel_ToolBar);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedHeight(2);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);

    panel->addWidget(Panel_TopToolBar);
    panel->addWidget(ToolBar1);
    panel->addWidget(Panel_Separator_1);
    panel->addWidget(Bevel_Panel);
    root->addWidget(Panel_ToolBar);

    client = new QVBoxLayout;
    client->setContentsMargins(6, 6, 6, 6);
    // Stretch 1 against the panel's 0 gives spare height to the controls, not to the bar.
    root->addLayout(client, 1);
}

} // namespace erp::forms

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    m_client = erp::forms::ToolBarPanel().buildInto(this);
}
