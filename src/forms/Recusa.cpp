/*
 * Ends a handler in a fixed order: the message is shown first, the overload with `foco` then moves
 * the focus, and ui::Abort() comes last because it does not return.
 */
#include "forms/Recusa.h"

#include <QWidget>

#include "platform/ui/Handlers.h"

namespace erp::forms {

void recusa(const QString& mensagem, QWidget* foco) {
    ui::dialogs().MessageDlg(mensagem, ui::MsgDlgType::Warning, ui::MsgDlgButtons::Ok);
    if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus(Qt::OtherFocusReason);
    ui::Abort();
}

void recusa(const QString& mensagem, ui::MsgDlgType tipo, const QString& titulo) {
    ui::dialogs().MessageDlg(mensagem, tipo, ui::MsgDlgButtons::Ok, titulo);
    ui::Abort();
}

} // namespace erp::forms
