#pragma once
// Layout root of the single forms: a white tool-bar panel at the top, the controls below it.
#include <QFrame>
#include <QVBoxLayout>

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
};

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
