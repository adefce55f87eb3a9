/*
 * Builds the prompt from the shared kFilter description and passes that same description on when a
 * button closes the form or a key arrives, so the layout, the closing and the Enter key follow one
 * set of rules kept outside the class.
 */
#include "forms/C_Filter.h"

#include "forms/Generations.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

TFilter::TFilter(QWidget* parent) : erp::ui::TForm(parent) {
    m_client = erp::forms::buildFilter(this, erp::forms::kFilter, ToolBar1, B_OK, B_Cancela);
    connectHandler(B_OK, &QToolButton::clicked, this, &TFilter::B_OKClick);
    connectHandler(B_Cancela, &QToolButton::clicked, this, &TFilter::B_CancelaClick);
}

void TFilter::B_OKClick() {
    erp::forms::closeFilter(*this, erp::forms::kFilter, erp::ui::mrOk);
}

void TFilter::B_CancelaClick() {
    erp::forms::closeFilter(*this, erp::forms::kFilter, erp::ui::mrCancel);
}

void TFilter::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    FormKeyPress(key);
}

void TFilter::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::kFilter.enter, Key);
}
