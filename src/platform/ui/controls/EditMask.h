#pragma once
// The platform's edit masks ("99.999.999/9999-99;0;_": mask, whether the literals are stored, blank
// character) as Qt input masks. In the platform's masks '0' is a required digit and '9' an optional one,
// which Qt reads the other way round.
#include <QString>

namespace erp::ui {

struct EditMask {
    QString inputMask;          // for QLineEdit::setInputMask, blank character included; empty: no mask
    bool storesLiterals = true; // false: the field keeps only what was typed
    QString literals;           // the mask's fixed characters

    static EditMask parse(const QString& editMask);
    // `text` as the field stores it: without the literals unless the mask keeps them.
    QString stored(const QString& text) const;
};

} // namespace erp::ui
