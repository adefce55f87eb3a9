#pragma once
// The language of the texts the platform itself shows: the captions and buttons of the message boxes,
// and Qt's own dialogs and standard buttons (file and print dialogs, prompts), whose texts come from the
// translations installed with Qt. The module's language dispatcher sets it; the host sets it at start.
#include <QString>

#include "platform/ui/Dialogs.h"

namespace erp::ui {

class InterfaceLanguage {
public:
    // 1 Portuguese (the default), 2 Spanish, 3 English.
    static int Active();
    // Values outside 1..3 are ignored. Makes the language's locale the default one and, with an
    // application object running, installs Qt's catalogue for the language in place of the one installed
    // before; without a catalogue Qt keeps its built-in English.
    static void SetActive(int language);

    // Qt's catalogue of its own texts for `language` in `folder` (Qt's translations folder when empty):
    // "qtbase_" with the language and country ("qtbase_pt_BR.qm"), else with the language alone
    // ("qtbase_pt.qm"); empty when neither file is there.
    static QString QtCatalogue(int language, const QString& folder = {});
    // The catalogue installed in the application now; empty when none.
    static QString InstalledQtCatalogue();

    // The message boxes' own texts in the active language. Button texts carry their accelerator ("&Sim"):
    // no two buttons of one box share a letter.
    static QString Caption(MsgDlgType type);
    static QString ButtonText(DialogResult button);
};

} // namespace erp::ui
