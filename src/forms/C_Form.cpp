/*
 * Builds the older single dialog from the kSingleForm description and routes its input:
 * FormKeyDown passes the key by reference to FormKeyPress, which leaves it to handleEnterKey, and
 * the menu entry goes through B_Sair instead of closing directly.
 */
#include "forms/C_Form.h"

#include <QCoreApplication>

#include "forms/Generations.h"

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Global_Form(parent) {
    erp::forms::buildSingleForm(this, erp::forms::kSingleForm);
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
    erp::forms::handleEnterKey(this, erp::forms::kSingleForm.enter, Key);
}

void TF_Single_Form::B_SairClick() {
    Close();
}

void TF_Single_Form::Sair1Click() {
    B_Sair->click();
}
