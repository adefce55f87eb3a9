/*
 * Decides what an Enter press does on a dialog and carries it out. handleEnterKey takes the form's
 * focused widget, enterTargetOf sorts it into a kind, and enterAction gives the rule for that kind
 * and base. The key code carries the outcome back to the caller: 0 means consumed, with the focus
 * sent on in tab order, and an unchanged code leaves Enter to the focused control.
 */
#include "forms/EnterKeyRules.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/ui/controls/DbGrid.h"

namespace erp::forms {

EnterAction enterAction(EnterBase base, EnterTarget target) {
    using enum EnterAction;
    // The older list passes the focus on even out of its grid.
    if (target == EnterTarget::DataGrid && base != EnterBase::EntryGrid2) return NextColumn;
    switch (base) {
    case EnterBase::EntryGrid5:
        return NextControl;
    case EnterBase::DetailGrid:
        return target == EnterTarget::Memo ? KeepKey : NextControl;
    case EnterBase::EntryGrid2:
        return NextControl;
    case EnterBase::SingleForm5:
        return target == EnterTarget::Other ? NextControl : KeepKey;
    case EnterBase::SingleForm:
        return NextControl;
    case EnterBase::Filter:
        return target == EnterTarget::Memo ? KeepKey : NextControl;
    case EnterBase::Filter5:
        return target == EnterTarget::Other ? NextControlIfActive : NextControl;
    }
    return KeepKey;
}

EnterTarget enterTargetOf(const QWidget* control) {
    if (!control) return EnterTarget::Other;
    // A cell being edited has the focus in the grid's editor: Enter is still the grid's.
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (qobject_cast<const ui::DbGrid*>(w)) return EnterTarget::DataGrid;
        if (w->isWindow()) break;
    }
    // Tested after the walk up the parents, so a text editor opened inside a DbGrid cell counts as
    // the grid and not as a memo.
    if (qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control))
        return EnterTarget::Memo;
    if (qobject_cast<const QAbstractItemView*>(control)) return EnterTarget::GridViewSite;
    return EnterTarget::Other;
}

namespace {

bool takesTabFocus(const QWidget* w, const QWidget* form) {
    // A widget with a focus proxy is passed over, because setFocus on it would land on the proxy
    // instead.
    return w->window() == form && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           !w->focusProxy();
}

// The next control in tab order, as Tab would give it.
void focusNextControl(QWidget* form, QWidget* from) {
    QWidget* start = from ? from : form;
    // The focus chain is a ring: coming back to start means no other control can take the focus,
    // which then stays where it was.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (takesTabFocus(w, form)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

void handleEnterKey(QWidget* form, EnterBase base, int& key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    QWidget* focused = form->focusWidget();
    switch (enterAction(base, enterTargetOf(focused))) {
    case EnterAction::NextColumn: // the grid's own Enter does the move
    case EnterAction::KeepKey:
        return;
    case EnterAction::NextControlIfActive:
        // Leaves before the key is cleared, so Enter is not consumed here; NextControl would
        // search from the form itself.
        if (!focused) return;
        [[fallthrough]];
    case EnterAction::NextControl:
        key = 0;
        focusNextControl(form, focused);
        return;
    }
}

} // namespace erp::forms
