#include "forms/C_Form5.h"

#include <QCoreApplication>

#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    SetKeyPreview(true);

    B_Sair = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                      QStringLiteral("Fechar a tela"));
    erp::forms::setBoldNavy(B_Sair);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = erp::forms::addMenuItem(PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Sair"));
    Sair1->setShortcut(Qt::Key_Escape);
    erp::forms::attachPopup(this, this, PopupMenu3);

    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
    connectHandler(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
}

TF_Single_Form5::~TF_Single_Form5() {
    FormDestroy();
}

void TF_Single_Form5::FormCreate() {
    // Whatever the construction queued is handled before the descendant goes on.
    QCoreApplication::processEvents();
}

void TF_Single_Form5::FormShow() {}

void TF_Single_Form5::FormDestroy() {}

void TF_Single_Form5::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    FormKeyPress(key);
}

void TF_Single_Form5::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::EnterBase::SingleForm5, Key);
}

void TF_Single_Form5::B_SairClick() {
    Close();
}

void TF_Single_Form5::Sair1Click() {
    B_Sair->click();
}
