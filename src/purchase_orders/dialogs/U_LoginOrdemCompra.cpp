/*
 * Asks for a login again and proves it by opening a connection of the dialog's own. B_OkClick
 * connects, asks aceitaUsuario whether that account will do, and either fills the public result
 * fields and ends with mrOk, or closes the connection and lets recusa decide what happens next.
 * The billing variant changes only those two virtual steps and the window's look.
 */
#include "purchase_orders/dialogs/U_LoginOrdemCompra.h"

#include <QEvent>
#include <QRegion>

#include "frame/U_Funcoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/states/OrdemCompraEstadosRegras.h"
#include "purchase_orders/states/OrdemCompraEstadosSql.h"

using erp::ui::connectHandler;

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* parent) : TCF_Login(parent) {
    setObjectName(QStringLiteral("F_LoginOrdemCompra"));
    SetCaption(QStringLiteral("Login"));
    SetKeyPreview(true);
    connectHandler(B_Ok, &QToolButton::clicked, this, &TF_LoginOrdemCompra::B_OkClick);
    connectHandler(B_Cancel, &QToolButton::clicked, this, &TF_LoginOrdemCompra::B_CancelClick);
}

TF_LoginOrdemCompra::~TF_LoginOrdemCompra() {
    // A successful proof leaves the connection open, so it lasts until the dialog is destroyed.
    Database_Login.Close();
}

void TF_LoginOrdemCompra::FormShow() {
    FormActivate();
}

bool TF_LoginOrdemCompra::event(QEvent* e) {
    const bool r = TCF_Login::event(e);
    // Runs on each activation, so coming back from another window puts the session's user into
    // Edit1 again and moves the focus to Edit2.
    if (e->type() == QEvent::WindowActivate) erp::ui::runHandler([this] { FormActivate(); });
    return r;
}

void TF_LoginOrdemCompra::FormActivate() {
    Edit1->setText(RetornaUsuarioBanco());
    Edit2->setFocus(Qt::OtherFocusReason);
}

void TF_LoginOrdemCompra::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    // Setting key to 0 through the reference marks the key as handled before the button's action
    // runs.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        B_OkClick();
    } else if (key == Qt::Key_Escape) {
        key = 0;
        B_CancelClick();
    }
}

bool TF_LoginOrdemCompra::aceitaUsuario(const QString& usuario) const {
    // Case is ignored: "maria" matches a session user "MARIA".
    return usuario.compare(RetornaUsuarioBanco(), Qt::CaseInsensitive) == 0;
}

void TF_LoginOrdemCompra::recusa() {
    erp::ui::dialogs().MessageDlg(erp::purchase_orders::msg::SenhaNaoCombina, erp::ui::MsgDlgType::Error,
                                  erp::ui::MsgDlgButtons::Ok);
    current_user.clear();
    Edit2->setFocus(Qt::OtherFocusReason);
}

void TF_LoginOrdemCompra::B_OkClick() {
    // The connection is tried first; the account is compared only once it has been proved.
    if (ConectaLogin() && aceitaUsuario(Edit1->text())) {
        conectou = 1;
        current_user = Edit1->text();
        auto q = erp::purchase_orders::consulta(erp::purchase_orders::sql::estados::IdUsuario);
        q->ParamByName(QStringLiteral("usuario")).SetAsString(current_user);
        q->Open();
        // A user without a row gets 0 and the login still succeeds, so callers must not take 0 for
        // a failure; conectou tells that.
        codigo_user = q->IsEmpty() ? 0 : int(q->FieldByName(QStringLiteral("id"))->AsInteger());
        SetModalResult(erp::ui::mrOk);
        return;
    }
    // Reached by a failed connection and by a proved but unaccepted account; in the second case
    // there is an open connection to drop.
    Database_Login.Close();
    conectou = 0;
    recusa();
}

void TF_LoginOrdemCompra::B_CancelClick() {
    Database_Login.Close();
    SetModalResult(erp::ui::mrCancel);
}

TF_LoginFaturamento::TF_LoginFaturamento(QWidget* parent) : TF_LoginOrdemCompra(parent) {
    setObjectName(QStringLiteral("F_LoginFaturamento"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TF_LoginFaturamento::FormShow() {
    TF_LoginOrdemCompra::FormShow();
    // The strip x 200 to 399, y 182 to 200: every control lies above it.
    setMask(QRegion(QRect(QPoint(200, 182), QPoint(399, 200))));
}

bool TF_LoginFaturamento::aceitaUsuario(const QString&) const {
    return true;
}

void TF_LoginFaturamento::recusa() {
    // conectou is already 0 here, so the caller sees a failed proof together with mrCancel.
    current_user.clear();
    SetModalResult(erp::ui::mrCancel);
}
