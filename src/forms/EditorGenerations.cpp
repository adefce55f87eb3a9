/*
 * Holds the settings that tell the two record editor generations apart, and two steps both share:
 * filling the language table and ending the edit of the focused control. Each step reads its
 * differences from the EditorGeneration it is given, so a change of behaviour belongs in the table
 * first.
 */
#include "forms/EditorGenerations.h"

#include "platform/ui/LangDispatcher.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/FieldBinding.h"
#include "platform/ui/controls/FieldDataLink.h"

namespace erp::forms {

// ---- record editors ---------------------------------------------------------------------------------------

const EditorGeneration kDetailGrid2{
    "F_DetailGrid2",
    {},
    {QStringLiteral("Grava e insere um novo registro"), QStringLiteral("Grava e fecha a tela"),
     QStringLiteral("Fechar a tela"), QKeySequence(Qt::ALT | Qt::Key_Return)},
    false,
    false,
    false,
    false,
};

// The four flags are, in order, translatedCaptions, exitOfAnyBoundControl, consultRestoresStates
// and firstFieldFromFocus.
const EditorGeneration kDetailGrid5{
    "F_DetailGrid5",
    Qt::MSWindowsFixedSizeDialogHint,
    {QStringLiteral("Gravar e inserir um registro"), QStringLiteral("Gravar e fechar a tela"),
     QStringLiteral("Fechar a janela"), QKeySequence(Qt::Key_Return)},
    true,
    true,
    true,
    true,
};

void addEditorTexts(ui::TsiLang* lang, const EditorGeneration& g) {
    adicionaTextosEditor(lang);
    if (!g.translatedCaptions) return;
    for (const char* nome : {"B_Novo", "Novo1"})
        lang->AddCaption(QString::fromLatin1(nome), QStringLiteral("&Novo"), QStringLiteral("&Nuevo"),
                         QStringLiteral("&New"));
    for (const char* nome : {"B_Sair", "Sair1"})
        lang->AddCaption(QString::fromLatin1(nome), QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                         QStringLiteral("E&xit"));
    lang->AddCaption(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("&Añade"),
                     QStringLiteral("&Adds"));
    lang->AddCaption(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("&Borra"),
                     QStringLiteral("&Delete"));
}

void endControlEdit(QWidget* focused, ExitHandlers& handlers, const EditorGeneration& g) {
    if (!focused) return;
    const bool edit = qobject_cast<ui::DbEdit*>(focused) != nullptr;
    if (!edit && !g.exitOfAnyBoundControl) return;
    // Taken out so that the focus-out from clearFocus() does not run it as well; it runs once, at
    // the end. Controls other than a DbEdit keep theirs, which the event filter runs on the
    // focus-out.
    const TNotifyEvent handler = edit ? handlers.take(focused) : TNotifyEvent();
    // As a destructor this also works when the handler throws: the handler is put back first, then
    // the focus returns.
    struct Final {
        ExitHandlers& handlers;
        QWidget* control;
        TNotifyEvent handler;
        ~Final() {
            if (handler) handlers.set(control, handler);
            if (podeTerFoco(control)) control->setFocus();
        }
    } final{handlers, focused, handler};
    focused->clearFocus();
    // Without the window's focus no focus-out reached the control: its text goes into the field here.
    if (auto* field = dynamic_cast<ui::FieldBinding*>(focused)) field->dataLink().updateRecord();
    if (handler) handler(focused);
}

} // namespace erp::forms
