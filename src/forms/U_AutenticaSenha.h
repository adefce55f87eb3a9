#pragma once
// Password prompt of the order's e-mail: the caller sets the address, shows the dialog modally, and
// reads Autenticou and the password as typed.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "forms/C_Form5.h"

class TF_AutenticaSenha : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_AutenticaSenha(QWidget* parent = nullptr);

    QLabel* Label1; // "Email"
    QLabel* Label2; // "Senha"
    QLineEdit* edtEmail;
    QLineEdit* edtSenha;
    QCheckBox* cbGravaSenha;
    QToolButton* B_Confirma;

    bool Autenticou = false;

    void B_ConfirmaClick();
    void B_SairClick();

protected:
    void FormShow() override;
};
