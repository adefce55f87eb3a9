/*
 * Builds tool bars, pop-up menus and captions out of plain Qt widgets, and runs a query with a way
 * to cancel it. The bar helpers keep no counters: the place and number of a new control are read
 * from the children already in the bar, so the order of the calls is the order on screen. The
 * query part lends the engine a callback for the length of one Open and puts the former one back
 * afterwards.
 */
#include "forms/FormParts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <memory>

#include "platform/db/Query.h"
#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace erp::forms {

// Tests isHidden rather than isVisible: the children of a bar that is not on screen yet are not
// visible, but they must count while the form is being built. An empty bar gives 0.
int barEnd(const QWidget* bar) {
    int end = 0;
    for (QObject* child : bar->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isHidden() && !w->isWindow()) end = std::max(end, w->x() + w->width());
    }
    return end;
}

namespace {
// Dividers carry a tag too, so they take a number in the same sequence as the buttons.
int nextTag(const QWidget* bar) {
    int tag = 0;
    for (QObject* child : bar->children())
        if (child->isWidgetType() && child->property("tag").isValid()) ++tag;
    return tag;
}
} // namespace

QToolButton* addBarButton(QWidget* bar, const QString& name, const QString& caption, const QString& hint,
                          QSize size) {
    // Measured before the button exists: a new child already has a default geometry and would push
    // the end to the right. Two default buttons get x 0 and 70, with tags 0 and 1.
    const int x = barEnd(bar);
    const int tag = nextTag(bar);
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("tag", tag);
    button->setGeometry(x, 0, size.width(), size.height());
    return button;
}

QFrame* addBarDivider(QWidget* bar) {
    const int x = barEnd(bar);
    const int tag = nextTag(bar);
    auto* divider = new QFrame(bar);
    // Named after its tag: behind two buttons it is Divider2.
    divider->setObjectName(QStringLiteral("Divider%1").arg(tag));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setProperty("tag", tag);
    divider->setGeometry(x, 2, 8, kBarButtonSize.height() - 4);
    return divider;
}

// The form must have no layout yet, since the root layout installs itself on it. The client layout
// has the only stretch, so it takes all the height the fixed bar leaves.
QVBoxLayout* addPlainBar(QWidget* form, QWidget*& toolBar1, int height) {
    auto* root = new QVBoxLayout(form);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    toolBar1 = new QWidget(form);
    toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    toolBar1->setFixedHeight(height);
    root->addWidget(toolBar1);
    auto* client = new QVBoxLayout;
    client->setContentsMargins(6, 6, 6, 6);
    root->addLayout(client, 1);
    return client;
}

void setBoldNavy(QWidget* control) {
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
    // Only the enabled looks turn navy: a disabled button must still look disabled.
    QPalette palette = control->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            palette.setColor(group, role, QColor(0, 0, 128));
    control->setPalette(palette);
}

void attachPopup(QWidget* form, QWidget* control, QMenu* menu) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, menu,
                     [control, menu](const QPoint& at) { menu->popup(control->mapToGlobal(at)); });
    // The form gets the actions too, because a shortcut held only by a closed menu would not fire.
    // The menu is read once, so its actions and their shortcuts must be set before this call.
    for (QAction* action : menu->actions())
        if (!action->shortcut().isEmpty()) form->addAction(action);
}

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcutText) {
    // Qt shows what follows the tab in the shortcut column but does not make it the action's
    // shortcut, so attachPopup does not add such an item to the form.
    QAction* action =
        menu->addAction(shortcutText.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcutText);
    action->setObjectName(name);
    return action;
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

void abreCriterio(erp::db::Query& query) {
    constexpr qint64 kMostraAposMs = 500;
    constexpr qint64 kIntervaloMs = 50;
    struct Espera {
        QElapsedTimer relogio;
        // One interval in the past, so that the first call at 0 ms already passes the interval
        // test.
        qint64 ultimaVez = -kIntervaloMs;
        std::unique_ptr<QDialog> janela;
        bool cancelado = false;
    } espera;
    espera.relogio.start();
    const auto anterior = query.Limits.cancelled;
    // Declared after espera and so run before it is destroyed, also when Open throws: the query
    // never keeps a callback that refers to a dead local.
    const auto restaura = qScopeGuard([&] { query.Limits.cancelled = anterior; });
    // Asked by the engine while the statement runs: the window's events are handled here, on the way.
    query.Limits.cancelled = [&espera, anterior] {
        if (anterior && anterior()) return true;
        const qint64 agora = espera.relogio.elapsed();
        // The engine may ask very often; between two rounds 50 ms apart it just gets the last
        // answer. Asked at 0, 30 and 50 ms, it goes on at 0 and 50.
        if (agora - espera.ultimaVez < kIntervaloMs) return espera.cancelado;
        espera.ultimaVez = agora;
        if (!espera.janela && agora >= kMostraAposMs) {
            auto* janela = new QDialog(QApplication::activeWindow());
            espera.janela.reset(janela);
            janela->setObjectName(QStringLiteral("EsperaCriterio"));
            janela->setWindowTitle(QStringLiteral("Aguarde"));
            janela->setWindowModality(Qt::ApplicationModal);
            auto* layout = new QVBoxLayout(janela);
            layout->addWidget(new QLabel(QStringLiteral("Executando a consulta..."), janela));
            auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), janela);
            cancelar->setObjectName(QStringLiteral("B_Cancelar"));
            layout->addWidget(cancelar);
            QObject::connect(cancelar, &QPushButton::clicked, janela, [&espera] { espera.cancelado = true; });
            // Esc and the window's close button end here and count as a cancel too.
            QObject::connect(janela, &QDialog::rejected, janela, [&espera] { espera.cancelado = true; });
            janela->show();
        }
        // Events are handled only once the window is up. Its application modality then keeps the
        // user's input away from the other forms while the query is still running.
        if (espera.janela) QCoreApplication::processEvents();
        return espera.cancelado;
    };
    query.Open();
}

} // namespace erp::forms
