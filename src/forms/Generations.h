#pragma once
// The twin form bases of the two generations: what each generation does differently is one row of a
// table, the steps they share are written once. The classes stay, since screens derive from them; their
// bodies pass their row to these steps. Here the single dialogs (TF_Single_Form/TF_Single_Form5) and the
// OK/Cancel prompts (TFilter/TFilter5); EditorGenerations.h has the record editors and browse lists.
#include <QAction>
#include <QMenu>
#include <QSize>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/EnterKeyRules.h"
#include "forms/FormParts.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handlers.h"

namespace erp::forms {

// ---- single dialogs ---------------------------------------------------------------------------------------

struct SingleFormGeneration {
    const char* name;
    const char* exitHint;
    const char* exitMenuCaption;
    EnterBase enter;
};
inline constexpr SingleFormGeneration kSingleForm{"F_Single_Form", "Cerra la pantalla", "&Salir",
                                                  EnterBase::SingleForm};
inline constexpr SingleFormGeneration kSingleForm5{"F_Single_Form5", "Fechar a tela", "&Sair",
                                                   EnterBase::SingleForm5};

// The window's look, the exit button and its Esc menu item, into the members of those names.
template <class F> void buildSingleForm(F* f, const SingleFormGeneration& g) {
    f->setObjectName(QString::fromLatin1(g.name));
    f->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    f->setSizeGripEnabled(true);
    f->SetKeyPreview(true);

    f->B_Sair = addBarButton(f->ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                             QString::fromUtf8(g.exitHint));
    setBoldNavy(f->B_Sair);
    f->PopupMenu3 = new QMenu(f);
    f->PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    f->Sair1 = addMenuItem(f->PopupMenu3, QStringLiteral("Sair1"), QString::fromUtf8(g.exitMenuCaption));
    f->Sair1->setShortcut(Qt::Key_Escape);
    attachPopup(f, f, f->PopupMenu3);

    ui::connectHandler(f->B_Sair, &QToolButton::clicked, f, [f] { f->B_SairClick(); });
    ui::connectHandler(f->Sair1, &QAction::triggered, f, [f] { f->Sair1Click(); });
}

// ---- OK/Cancel prompts ------------------------------------------------------------------------------------

struct FilterGeneration {
    const char* name;
    const char* okName;
    const char* cancelName;
    QSize buttonSize;
    // The buttons end the focused control's edit and set the modal result; otherwise they just close.
    bool endEditFirst;
    EnterBase enter;
};
inline const FilterGeneration kFilter{"Filter", "B_OK", "B_Cancela", QSize(67, 25), false, EnterBase::Filter};
inline const FilterGeneration kFilter5{"Filter5",      "SpeedButton2", "SpeedButton1",
                                       kBarButtonSize, true,           EnterBase::Filter5};

// The bar with OK and Cancela into `toolBar1`, `ok` and `cancel`; returns the layout under it.
QVBoxLayout* buildFilter(ui::TForm* f, const FilterGeneration& g, QWidget*& toolBar1, QToolButton*& ok,
                         QToolButton*& cancel);
// What OK (`result` mrOk) and Cancela (mrCancel) do.
void closeFilter(ui::TForm& f, const FilterGeneration& g, int result);

} // namespace erp::forms
