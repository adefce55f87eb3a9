#include "forms/C_Filter.h"

#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

TFilter::TFilter(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("Filter"));
    SetCaption(QStringLiteral("Filter"));
    SetKeyPreview(true);

    const QSize size(67, 25);
    m_client = erp::forms::addPlainBar(this, ToolBar1, size.height());
    B_OK = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, size);
    B_Cancela =
        erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {}, size);

    connectHandler(B_OK, &QToolButton::clicked, this, &TFilter::B_OKClick);
    connectHandler(B_Cancela, &QToolButton::clicked, this, &TFilter::B_CancelaClick);
}

void TFilter::B_OKClick() {
    Close();
}

void TFilter::B_CancelaClick() {
    Close();
}

void TFilter::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    FormKeyPress(key);
}

void TFilter::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::EnterBase::Filter, Key);
}
