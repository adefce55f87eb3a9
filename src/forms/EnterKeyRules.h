#pragma once
// Where Enter goes on the dialog bases: each base has its own rule per kind of focused control.
#include <QWidget>

namespace erp::forms {

enum class EnterBase {
    SingleForm5,
    SingleForm,
    Filter,
    Filter5,
    EntryGrid5, // newer list: a grid moves to its next column, anything else passes the focus on
    DetailGrid, // record editors: as the list, but a memo keeps the key for a new line
    EntryGrid2, // older list: always passes the focus on, also out of grids and memos
};

// A standard data grid (DbGrid), a memo, the inner view of another kind of grid, anything else.
enum class EnterTarget { DataGrid, Memo, GridViewSite, Other };

enum class EnterAction {
    NextColumn,          // the key stays; the grid moves to its next column, wrapping to the first
    KeepKey,             // the control gets the key (a memo breaks the line)
    NextControl,         // the key is consumed and the focus moves on in tab order
    NextControlIfActive, // the same, only when some control has the focus; a failure is ignored
};

EnterAction enterAction(EnterBase base, EnterTarget target);
EnterTarget enterTargetOf(const QWidget* control);

// Applies the base's rule to an Enter pressed on `form` (Qt::Key_Return or Qt::Key_Enter);
// `key` becomes 0 when it is consumed. Other keys are left alone.
void handleEnterKey(QWidget* form, EnterBase base, int& key);

} // namespace erp::forms
