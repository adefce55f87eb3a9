#pragma once
// F3 in an edit of the modality editor: the key runs the edit's search instead of reaching the form.
#include <functional>

class QWidget;

namespace erp::payment_modalities {

// F3 without modifiers in `edit` runs `acao` (which decides whether the search may run) and goes no
// further; the filter lives as long as the edit.
void teclaF3(QWidget* edit, std::function<void()> acao);

} // namespace erp::payment_modalities
