#include "forms/C_Filter.h"

#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "platform/ui/Handlers.h"

using erp::ui::connectHandler;

TFilter::TFilter(QWidget* parent) : erp::ui::TForm(parent) {
    setObjectName(QStringLiteral("Filter"));
    SetCaption(QStringLiteral("Filter"));
    SetKeyPreview(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    const QSize size(67, 25);
    ToolBar1->setFixedHeight(size.height());
    B_OK = erp::forms::addBarButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, size);
    B_Cancela =
        erp::forms::addBarButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {}, size);
    root->addWidget(ToolBar1);
    m_client = new QVBoxLayout;
    m_client->setContentsMargins(6, 6, 6, 6);
    root->addLayout(m_client, 1);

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
