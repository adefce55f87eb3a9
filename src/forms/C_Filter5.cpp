/*
 * Fills the prompt through the shared builder with kFilter5, and passes the same description on
 * when a button closes it or a key arrives. SpeedButton2 is the OK button and SpeedButton1 the
 * cancel one, and the builder takes them in that order.
 */
#include "forms/C_Filter5.h"

#include "forms/Generations.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

TFilter5::TFilter5(QWidget* parent) : erp::ui::TForm(parent) {
    m_client = erp::forms::buildFilter(this, erp::forms::kFilter5, ToolBar1, SpeedButton2, SpeedButton1);
    connectHandler(SpeedButton2, &QToolButton::clicked, this, &TFilter5::SpeedButton2Click);
    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TFilter5::SpeedButton1Click);
}

void TFilter5::SpeedButton2Click() {
    erp::forms::closeFilter(*this, erp::forms::kFilter5, erp::ui::mrOk);
}

void TFilter5::SpeedButton1Click() {
    erp::forms::closeFilter(*this, erp::forms::kFilter5, erp::ui::mrCancel);
}

void TFilter5::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    FormKeyPress(key);
}

void TFilter5::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::kFilter5.enter, Key);
}
