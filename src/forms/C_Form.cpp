#include "forms/C_Form.h"

#include <QCoreApplication>

#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Global_Form(parent) {
    setObjectName(QStringLiteral("F_Single_Form"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    SetKeyPreview(true);

    B_Sair = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                      QStringLiteral("Cerra la pantalla"));
    erp::forms::setBoldNavy(B_Sair);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = erp::forms::addMenuItem(PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Salir"));
    Sair1->setShortcut(Qt::Key_Escape);
    erp::forms::attachPopup(this, this, PopupMenu3);

    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_Single_Form::B_SairClick);
    connectHandler(Sair1, &QAction::triggered, this, &TF_Single_Form::Sair1Click);
}

TF_Single_Form::~TF_Single_Form() {
    FormDestroy();
}

void TF_Single_Form::FormCreate() {
    QCoreApplication::processEvents();
}

void TF_Single_Form::FormShow() {}

void TF_Single_Form::FormDestroy() {}

void TF_Single_Form::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    FormKeyPress(key);
}

void TF_Single_Form::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::EnterBase::SingleForm, Key);
}

void TF_Single_Form::B_SairClick() {
    Close();
}

void TF_Single_Form::Sair1Click() {
    B_Sair->click();
}
