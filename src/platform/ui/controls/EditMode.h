#pragma once
// The look of editable and locked controls for the screens' lock routines: editable controls are white,
// locked ones take the menu colour. Only controls of a few exact classes are switched; a subclass (a
// numeric edit, a screen's own edit) is left alone unless it is given a style of its own.
#include <QColor>

class QWidget;

namespace erp::ui {

enum class LockStyle {
    None,        // not switched
    Edit,        // edits, date edits, combos: locked = read-only, no tab stop, menu colour
    Memo,        // memos: locked = read-only, menu colour, still reached by Tab
    GridPackMemo // grid-pack memos: only read-only and colour change
};

QColor editableColor(); // white
QColor lockedColor();   // the menu colour

// The style of `control`: one set with setLockStyle, else the default of its exact class: QLineEdit,
// DbEdit, DbDateEdit, DbLookupCombo and DbComboBox are Edit; QPlainTextEdit, QTextEdit and DbMemo are Memo.
LockStyle lockStyleOf(const QWidget* control);
void setLockStyle(QWidget* control, LockStyle style);
inline bool isLockable(const QWidget* control) {
    return lockStyleOf(control) != LockStyle::None;
}

// Unlocking also enables the control; locking never changes the enabled state. Does nothing for None.
void setEditMode(QWidget* control, bool editable);

} // namespace erp::ui
