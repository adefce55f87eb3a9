/*
 * Asks for the password of an email address and leaves the answer in the form's own members. It
 * only checks that something was typed: Autenticou tells whether the user confirmed or cancelled,
 * and the password stays in its edit. The bar and the exit button come from the base form, and the
 * exit button is turned into a cancel button here.
 */
#include "forms/U_AutenticaSenha.h"

#include <QGridLayout>

#include "forms/FormParts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

TF_AutenticaSenha::TF_AutenticaSenha(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_AutenticaSenha"));
    SetCaption(QStringLiteral("Autenticação da Senha de Email"));

    B_Sair->setText(QStringLiteral("C&ancelar"));
    B_Sair->setToolTip(QStringLiteral("Fechar a tela cancelando o processo"));
    B_Confirma = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Confirma"),
                                          QStringLiteral("&Confirmar"), QStringLiteral("Confirmar a Senha"));
    // Takes the left end of the bar; FormShow puts the exit button beside it.
    B_Confirma->move(0, B_Confirma->y());

    auto* grid = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Email"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Senha"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    edtEmail = new QLineEdit(this);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    // The address is only shown: it can be neither typed nor reached with Tab.
    edtEmail->setEnabled(false);
    edtEmail->setFocusPolicy(Qt::NoFocus);
    edtEmail->setMinimumWidth(260); // a whole company address shows
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    // Masks the password with asterisks, character 42, whatever mark the style would use.
    edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    cbGravaSenha = new QCheckBox(QStringLiteral("Lembrar Senha"), this);
    cbGravaSenha->setObjectName(QStringLiteral("cbGravaSenha"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(edtEmail, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(edtSenha, 1, 1);
    grid->addWidget(cbGravaSenha, 2, 1);
    ClientLayout()->addLayout(grid);
    ClientLayout()->addStretch();

    // The exit button cancels here: its handler replaces the base's.
    QObject::disconnect(B_Sair, &QToolButton::clicked, this, nullptr);
    connectHandler(B_Sair, &QToolButton::clicked, this, &TF_AutenticaSenha::B_SairClick);
    connectHandler(B_Confirma, &QToolButton::clicked, this, &TF_AutenticaSenha::B_ConfirmaClick);
}

void TF_AutenticaSenha::FormShow() {
    TF_Single_Form5::FormShow();
    // Moved after the base's own FormShow, so that this position is the last one set.
    B_Sair->move(70, B_Sair->y());
}

void TF_AutenticaSenha::B_ConfirmaClick() {
    // Trimming serves the test alone: a password of blanks is refused, but one with blanks around
    // it stays as typed. A refusal leaves the form open with the focus back on the password.
    if (!edtSenha->text().trimmed().isEmpty()) {
        Autenticou = true;
        Close();
        return;
    }
    erp::ui::dialogs().MessageDlg(QStringLiteral("Informe a senha e confirme!"),
                                  erp::ui::MsgDlgType::Information, erp::ui::MsgDlgButtons::Ok);
    edtSenha->setFocus();
}

void TF_AutenticaSenha::B_SairClick() {
    // Set explicitly, so that a true left by an earlier confirmation does not outlive a cancel.
    Autenticou = false;
    Close();
}
