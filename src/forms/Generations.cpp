#include "forms/Generations.h"

namespace erp::forms {

// ---- OK/Cancel prompts ------------------------------------------------------------------------------------

QVBoxLayout* buildFilter(ui::TForm* f, const FilterGeneration& g, QWidget*& toolBar1, QToolButton*& ok,
                         QToolButton*& cancel) {
    f->setObjectName(QString::fromLatin1(g.name));
    f->SetCaption(QString::fromLatin1(g.name));
    f->SetKeyPreview(true);
    QVBoxLayout* client = addPlainBar(f, toolBar1, g.buttonSize.height());
    ok = addBarButton(toolBar1, QString::fromLatin1(g.okName), QStringLiteral("&OK"), {}, g.buttonSize);
    cancel = addBarButton(toolBar1, QString::fromLatin1(g.cancelName), QStringLiteral("&Cancela"), {},
                          g.buttonSize);
    return client;
}

void closeFilter(ui::TForm& f, const FilterGeneration& g, int result) {
    if (!g.endEditFirst) {
        f.Close();
        return;
    }
    // No control active any more: the focused edit gives its value to its field as it loses the focus.
    if (QWidget* focused = f.focusWidget()) focused->clearFocus();
    f.SetModalResult(result);
}

} // namespace erp::forms
