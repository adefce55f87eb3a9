#pragma once
// Base of the search dialogs: a tool window that stays on top, with Esc and F9 entries whose work
// the descendants wire.
#include <QAction>
#include <QMenu>

#include "platform/ui/Form.h"

class TF_Pesquisa5 : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_Pesquisa5(QWidget* parent = nullptr);

    QMenu* PopupMenu1;
    QAction* Sair1;
    QAction* Localizar1;
};
