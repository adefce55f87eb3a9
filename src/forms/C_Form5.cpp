/*
 * Builds the single dialog from the kSingleForm5 description; a key travels by reference from
 * FormKeyDown through FormKeyPress to handleEnterKey.
 */
#include "forms/C_Form5.h"

#include <QCoreApplication>

#include "forms/Generations.h"

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    erp::forms::buildSingleForm(this, erp::forms::kSingleForm5);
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
    erp::forms::handleEnterKey(this, erp::forms::kSingleForm5.enter, Key);
}

void TF_Single_Form5::B_SairClick() {
    Close();
}

// click() does nothing on a disabled button, so the menu entry obeys the state of B_Sair.
void TF_Single_Form5::Sair1Click() {
    B_Sair->click();
}
