#pragma once
#include <QString>

#include "platform/ui/Dialogs.h"

class QWidget;

namespace erp::forms {

// A handler's refusal: shows `mensagem` (a warning, or of the type and under the caption given; an empty
// caption is the type's own), puts the focus back on `foco` when it can take it, and ends the handler
// silently (EAbort), so nothing after it runs and nothing is reported twice.
[[noreturn]] void recusa(const QString& mensagem, QWidget* foco = nullptr);
[[noreturn]] void recusa(const QString& mensagem, ui::MsgDlgType tipo, const QString& titulo = {});

} // namespace erp::forms
