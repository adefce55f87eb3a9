#pragma once
// Small pieces the forms build their layouts from: tool bars whose buttons sit side by side at fixed
// positions (no layout, so that OrganizaBotoesBarra can rearrange them), the bold navy caption,
// pop-up menus, the hourglass cursor.
#include <QSize>
#include <QString>

class QAction;
class QFrame;
class QMenu;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace erp::db {
class Query;
}

namespace erp::forms {

inline constexpr QSize kBarButtonSize{70, 26};

// A button placed right after the bar's last button; its "tag" is its position among them.
QToolButton* addBarButton(QWidget* bar, const QString& name, const QString& caption, const QString& hint = {},
                          QSize size = kBarButtonSize);
// A thin vertical divider after the bar's last button.
QFrame* addBarDivider(QWidget* bar);
// The right edge of the bar's shown buttons.
int barEnd(const QWidget* bar);

// A bare bar `height` high named ToolBar1, put in `toolBar1`, above the form's controls; returns the layout
// under it.
QVBoxLayout* addPlainBar(QWidget* form, QWidget*& toolBar1, int height);

void setBoldNavy(QWidget* control);

// `menu` pops up on a right click of `control`; its actions' shortcuts work anywhere in `form`.
void attachPopup(QWidget* form, QWidget* control, QMenu* menu);
// An action of `menu` named `name`; `shortcutText` is only shown beside the caption.
QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                     const QString& shortcutText = {});

// The hourglass while a search or a sort runs; the default cursor comes back also on failure.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Opens the query of a criterion the user typed, under the query's limits; when it runs past a moment, a
// small window "Aguarde" offers "Cancelar", which stops it ("Consulta cancelada pelo usuário.").
void abreCriterio(erp::db::Query& query);

} // namespace erp::forms
