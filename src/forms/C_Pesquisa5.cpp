/*
 * Sets up the search dialogs' window and its popup menu, whose Esc and F9 entries get shortcuts
 * but no handlers here.
 */
#include "forms/C_Pesquisa5.h"

#include "forms/FormParts.h"

TF_Pesquisa5::TF_Pesquisa5(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("F_Pesquisa5"));
    SetCaption(QStringLiteral("F_Pesquisa5"));
    // CustomizeWindowHint drops the default title-bar hints; with only WindowTitleHint added back,
    // no close button is requested.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Sair1 = erp::forms::addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"));
    Sair1->setShortcut(Qt::Key_Escape);
    Localizar1 =
        erp::forms::addMenuItem(PopupMenu1, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"));
    Localizar1->setShortcut(Qt::Key_F9);
    erp::forms::attachPopup(this, this, PopupMenu1);
}
