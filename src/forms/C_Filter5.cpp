#include "forms/C_Filter5.h"

#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

TFilter5::TFilter5(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("Filter5"));
    SetCaption(QStringLiteral("Filter5"));
    SetKeyPreview(true);

    m_client = erp::forms::addPlainBar(this, ToolBar1, erp::forms::kBarButtonSize.height());
    SpeedButton2 = erp::forms::addBarButton(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
    SpeedButton1 =
        erp::forms::addBarButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));

    connectHandler(SpeedButton2, &QToolButton::clicked, this, &TFilter5::SpeedButton2Click);
    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TFilter5::SpeedButton1Click);
}

// No control active any more: the focused edit gives its value to its field as it loses the focus.
void TFilter5::endEdit() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void TFilter5::SpeedButton2Click() {
    endEdit();
    SetModalResult(erp::ui::mrOk);
}

void TFilter5::SpeedButton1Click() {
    endEdit();
    SetModalResult(erp::ui::mrCancel);
}

void TFilter5::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    FormKeyPress(key);
}

void TFilter5::FormKeyPress(int& Key) {
    erp::forms::handleEnterKey(this, erp::forms::EnterBase::Filter5, Key);
}
