#pragma once
// Older layout root of the single forms: the same tool-bar panel as TF_Global_Form5.
#include "forms/C_Global_Form5.h"

class TF_Global_Form : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Panel_Separator_1;

    void B_SairClick();

protected:
    QVBoxLayout* ClientLayout() const { return m_client; }

private:
    QVBoxLayout* m_client;
};
