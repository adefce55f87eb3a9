/*
 * Switches a control between editable and locked by its lock style, which is read from a dynamic
 * property or else derived from the control's exact class. setEditMode looks up that style, then
 * applies the read-only flag, the tab stop and the background colour in turn. A style set on the
 * widget lasts as long as the widget, so a screen sets it before its lock routine first runs.
 */
#include "platform/ui/controls/EditMode.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/FieldBinding.h"

namespace erp::ui {

namespace {
constexpr const char* kStyleProperty = "erpLockStyle";

void setReadOnly(QWidget* w, bool on) {
    // The binding is tried first because FieldDataLink::canModify reads the binding's flag;
    // setting only the Qt property would leave that flag stale.
    if (auto* b = dynamic_cast<FieldBinding*>(w))
        b->SetReadOnly(on);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(on);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setReadOnly(on);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setReadOnly(on);
}

void setColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    // A drop-down list paints its face with the button colour.
    if (qobject_cast<QComboBox*>(w)) p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

void setTabStop(QWidget* w, bool on) {
    const Qt::FocusPolicy policy = w->focusPolicy();
    if (on) {
        // Only the tab bit changes: Qt::StrongFocus (11) becomes 10 when locked and 11 again when
        // unlocked, so focus by click survives.
        if (!(policy & Qt::TabFocus)) w->setFocusPolicy(Qt::FocusPolicy(policy | Qt::TabFocus));
    } else if (policy & Qt::TabFocus) {
        w->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// Compares meta-objects because qobject_cast would also accept subclasses. A subclass declared
// without Q_OBJECT shares its parent's meta-object and therefore matches.
template <class T> bool is(const QWidget* w) {
    return w->metaObject() == &T::staticMetaObject;
}
} // namespace

QColor editableColor() {
    return QColor(Qt::white);
}
QColor lockedColor() {
    return QColor(240, 240, 240);
}

LockStyle lockStyleOf(const QWidget* control) {
    if (!control) return LockStyle::None;
    const QVariant set = control->property(kStyleProperty);
    // A stored None counts too, which takes a control of a listed class out of switching.
    if (set.isValid()) return LockStyle(set.toInt());
    if (is<QLineEdit>(control) || is<DbEdit>(control) || is<DbDateEdit>(control) ||
        is<DbLookupCombo>(control) || is<DbComboBox>(control))
        return LockStyle::Edit;
    if (is<QPlainTextEdit>(control) || is<QTextEdit>(control) || is<DbMemo>(control)) return LockStyle::Memo;
    return LockStyle::None;
}

void setLockStyle(QWidget* control, LockStyle style) {
    control->setProperty(kStyleProperty, int(style));
}

void setEditMode(QWidget* control, bool editable) {
    const LockStyle style = lockStyleOf(control);
    if (style == LockStyle::None) return;
    if (editable && style != LockStyle::GridPackMemo) control->setEnabled(true);
    setReadOnly(control, !editable);
    if (style == LockStyle::Edit)
        setTabStop(control, editable);
    else if (style == LockStyle::Memo)
        setTabStop(control, true);
    setColour(control, editable ? editableColor() : lockedColor());
}

} // namespace erp::ui
