/*
 * Drives the application's real windows with simulated mouse and keys, following a script of
 * queued steps. The building methods only append steps, each bound to the window class named last
 * by in(); run() then starts an event loop in which a timer calls tick(), and each tick performs
 * at most one step once its window is on top. A click that opens a modal dialog does not return
 * until the dialog closes, so the following steps run from ticks inside that dialog's own loop.
 * The first failure ends the road, closes what is open and is kept for report().
 */
#include "road/Road.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <exception>

#include "platform/ui/controls/DayPlanner.h"
#include "platform/ui/controls/DbGrid.h"

namespace erp::test::road {

namespace {

// Button and tab captions carry their shortcut mark, as in "&Sim"; callers compare what the user
// reads, "Sim".
QString withoutAccelerator(QString s) {
    return s.remove(QLatin1Char('&'));
}

// Accepts null, so the result of a failed lookup can be passed straight in.
bool showing(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

void clickWidget(QWidget* w) {
    // A radio or check button stretched across its row takes the click on its mark and caption only.
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))
        return QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    // Blocks for as long as a dialog opened by the click runs its loop; later steps are carried
    // out meanwhile.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A message box, or the error window the application's error handler shows: its text; null otherwise.
QString messageOf(QWidget* w) {
    // A null string is also what a window that is no message gives, so isMessage() must be asked
    // when an empty text has to be told apart.
    if (!w || !w->isVisible()) return {};
    if (auto* box = qobject_cast<QMessageBox*>(w)) return box->text();
    if (w->inherits("TF_Erro"))
        if (auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) return memo->toPlainText();
    return {};
}

// Decides by the kind of window and not by its text, so a message with an empty text still counts.
bool isMessage(QWidget* w) {
    return w && w->isVisible() && (qobject_cast<QMessageBox*>(w) || w->inherits("TF_Erro"));
}

// A message box knows its own buttons; for the error window the visible ones are collected, so
// buttons on hidden parts cannot be chosen as an answer.
QList<QAbstractButton*> buttonsOf(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) return box->buttons();
    QList<QAbstractButton*> visible;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible()) visible << b;
    return visible;
}

} // namespace

Road::Road() = default;

// A timer queued by schedule() or tick() may still fire after the road is gone. Its lambda holds
// its own copy of this pointer and looks at the flag before it touches the object.
Road::~Road() {
    *m_alive = false;
}

// A modal window blocks the others, so it comes first, then an open popup, then the active window.
// The result is null while no window of the application is active.
QWidget* Road::top() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    return QApplication::activeWindow();
}

// Several controls may share a name, for instance on different pages. The first visible one wins;
// failing that, the first hidden one is returned, so the caller can tell "not on screen" from "no
// such control", which is null.
QWidget* Road::find(QWidget& window, const QString& name) {
    if (window.objectName() == name) return &window;
    QWidget* hidden = nullptr;
    for (QWidget* w : window.findChildren<QWidget*>(name)) {
        if (w->isVisible()) return w;
        if (!hidden) hidden = w;
    }
    return hidden;
}

// Null both when nothing has that name and when the control is some other kind of widget.
erp::ui::DbGrid* Road::grid(QWidget& window, const QString& name) {
    return qobject_cast<erp::ui::DbGrid*>(find(window, name));
}

// Hidden columns are skipped, so a title the user cannot see gives -1 just as an unknown one does.
// The title must match in full.
int Road::columnOf(erp::ui::DbGrid& g, const QString& title) {
    for (int c = 0; c < g.model()->columnCount(); ++c)
        if (!g.isColumnHidden(c) &&
            g.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
            return c;
    return -1;
}

QString Road::describe(QWidget* w) {
    if (!w) return QStringLiteral("(no window)");
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->windowTitle().isEmpty()) s += QStringLiteral(" \"%1\"").arg(w->windowTitle());
    if (isMessage(w)) s += QStringLiteral(": ") + messageOf(w);
    return s;
}

// The window is fixed now, while the script is being built, and not when the step runs. A message
// step gets none, because a message may come up over any window and is recognised by its kind.
Road& Road::add(const QString& what, std::function<void(QWidget&)> act, bool message) {
    m_steps.push_back({what, message ? QString() : m_window, message, std::move(act)});
    return *this;
}

// Queues a step that does nothing but still waits for the window, so a window that fails to open
// is reported here under its own name.
Road& Road::in(const QString& className) {
    m_window = className;
    return add(QStringLiteral("on %1").arg(className), [](QWidget&) {});
}

// For buttons and the like: the focus is not checked afterwards. The three refusals are kept apart
// so that the report says whether the control is missing, hidden or disabled.
Road& Road::click(const QString& name) {
    return add(QStringLiteral("click %1").arg(name), [this, name](QWidget& w) {
        QWidget* target = find(w, name);
        if (!target) return fail(QStringLiteral("no control %1 in %2").arg(name, describe(&w)));
        if (!target->isVisible()) return fail(QStringLiteral("%1 is not on screen").arg(name));
        if (!target->isEnabled()) return fail(QStringLiteral("%1 is disabled").arg(name));
        clickWidget(target);
    });
}

Road& Road::clickText(const QString& text) {
    return add(QStringLiteral("click \"%1\"").arg(text), [this, text](QWidget& w) {
        // The first visible button with the caption decides: if it is disabled the road fails,
        // without looking for another of the same caption.
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (b->isVisible() && withoutAccelerator(b->text()) == text) {
                if (!b->isEnabled()) return fail(QStringLiteral("\"%1\" is disabled").arg(text));
                return clickWidget(b);
            }
        fail(QStringLiteral("no button \"%1\" on %2").arg(text, describe(&w)));
    });
}

// For controls that are to be typed into. Since type() and key() send to the focus and not to a
// named control, a click that does not move the focus would put the next keys in the wrong place.
Road& Road::clickOn(const QString& name) {
    return add(QStringLiteral("click into %1").arg(name), [this, name](QWidget& w) {
        QWidget* target = find(w, name);
        if (!target || !showing(target))
            return fail(QStringLiteral("%1 cannot be clicked on %2").arg(name, describe(&w)));
        clickWidget(target);
        // In a control made of several widgets the focus goes to an inner one, so a focused
        // descendant counts too.
        if (!target->hasFocus() && !target->isAncestorOf(QApplication::focusWidget()))
            fail(QStringLiteral("%1 did not take the focus (it is on %2)")
                     .arg(name, QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                            : QStringLiteral("nothing")));
    });
}

Road& Road::tab(const QString& text) {
    return add(QStringLiteral("tab \"%1\"").arg(text), [this, text](QWidget& w) {
        // A window may hold several sets of pages, even nested ones; sets and tabs not showing are
        // passed over, and the first matching caption is used.
        for (QTabWidget* t : w.findChildren<QTabWidget*>()) {
            if (!t->isVisible()) continue;
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && withoutAccelerator(t->tabText(i)) == text) {
                    if (!t->isTabEnabled(i)) return fail(QStringLiteral("tab \"%1\" is disabled").arg(text));
                    QTabBar* bar = t->tabBar();
                    // Out of sight: the bar's arrows pressed the way a user does; a tab they cannot reach
                    // is one the user cannot open.
                    auto inSight = [&] {
                        // A tab whose centre lies under one of the bar's scroll arrows is not in
                        // sight: a click there would press the arrow instead.
                        const QPoint c = bar->tabRect(i).center();
                        if (!bar->rect().contains(c)) return false;
                        for (QToolButton* b : bar->findChildren<QToolButton*>())
                            if (b->isVisible() && b->geometry().contains(c)) return false;
                        return true;
                    };
                    // The tab's place is measured anew after each press, because the bar scrolls.
                    // The bound of 50 ends the loop if pressing brings the tab no nearer.
                    for (int guard = 0; guard < 50 && !inSight(); ++guard) {
                        // In a bar 300 wide, a centre at -40 calls for the left arrow and one at
                        // 420 for the right.
                        const bool left = bar->tabRect(i).center().x() < bar->width() / 2;
                        QToolButton* arrow = nullptr;
                        for (QToolButton* b : bar->findChildren<QToolButton*>())
                            if (b->isVisible() && b->isEnabled() &&
                                b->arrowType() == (left ? Qt::LeftArrow : Qt::RightArrow))
                                arrow = b;
                        // No enabled arrow on that side means that the bar cannot scroll further;
                        // the test after the loop then decides.
                        if (!arrow) break;
                        QTest::mouseClick(arrow, Qt::LeftButton);
                        QApplication::processEvents();
                    }
                    if (!inSight()) return fail(QStringLiteral("tab \"%1\" is out of sight").arg(text));
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                    // The click alone proves nothing, since the page change may be refused, so the
                    // current page is compared.
                    if (t->currentIndex() != i) fail(QStringLiteral("tab \"%1\" did not open").arg(text));
                    return;
                }
        }
        fail(QStringLiteral("no tab \"%1\" on %2").arg(text, describe(&w)));
    });
}

Road& Road::type(const QString& text) {
    return add(QStringLiteral("type \"%1\"").arg(text.left(40)), [this, text](QWidget&) {
        // Key by key to whatever has the focus then: the first key may open an editor for the rest.
        for (const QChar c : text) {
            // Looked up again for every character: in a grid the first one goes to the grid, which
            // may open an editor that has to receive the rest.
            QWidget* f = QApplication::focusWidget();
            if (!f) return fail(QStringLiteral("nothing has the focus to type \"%1\" into").arg(text));
            if (c.unicode() < 0x80)
                QTest::keyClicks(f, QString(c));
            else // a letter with an accent, as a keyboard with it gives it
                QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    });
}

// The key goes to the focused widget, so a preceding step must have put the focus in place. With
// no focus at all the road fails instead of losing the key.
Road& Road::key(int k, Qt::KeyboardModifiers modifiers) {
    return add(QStringLiteral("key %1").arg(QKeySequence(k | modifiers).toString()),
               [this, k, modifiers](QWidget&) {
                   QWidget* f = QApplication::focusWidget();
                   if (!f) return fail(QStringLiteral("nothing has the focus for the key"));
                   QTest::keyClick(f, Qt::Key(k), modifiers);
               });
}

// Two steps, select all and delete; like any others they wait for the window and appear singly in
// the log.
Road& Road::clear() {
    key(Qt::Key_A, Qt::ControlModifier);
    return key(Qt::Key_Delete);
}

Road& Road::clickCell(const QString& gridName, int row, const QString& title) {
    return add(QStringLiteral("click %1 row %2 \"%3\"").arg(gridName).arg(row).arg(title), [this, gridName,
                                                                                            row, title](
                                                                                               QWidget& w) {
        erp::ui::DbGrid* g = grid(w, gridName);
        if (!g || !g->isVisible()) return fail(QStringLiteral("grid %1 is not on screen").arg(gridName));
        const int column = columnOf(*g, title);
        if (column < 0) return fail(QStringLiteral("grid %1 shows no column \"%2\"").arg(gridName, title));
        // A negative row means the current one, resolved when the step runs, so a row that earlier
        // steps have just inserted can be meant. With no current row the result is still negative
        // and fails below.
        const int r = row < 0 ? g->currentIndex().row() : row;
        if (r < 0 || r >= g->model()->rowCount())
            return fail(QStringLiteral("grid %1 has no row %2").arg(gridName).arg(r));
        const QModelIndex index = g->model()->index(r, column);
        // The cell must be scrolled in before its rectangle is taken, or the click would land
        // outside the viewport.
        static_cast<QAbstractItemView*>(g)->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
        // The grid may refuse to leave the row or the editor it is in; comparing the current cell
        // reveals that before any key is typed.
        if (g->currentIndex() != index)
            fail(QStringLiteral("the click did not reach %1 row %2 \"%3\"").arg(gridName).arg(r).arg(title));
    });
}

// Finds the row by its content for when its place is not known. The cell's text must be equal, not
// merely contain the words, and the first such row is used.
Road& Road::clickCell(const QString& gridName, const QString& title, const QString& text) {
    return add(QStringLiteral("click %1 \"%2\" showing \"%3\"").arg(gridName, title, text),
               [this, gridName, title, text](QWidget& w) {
                   erp::ui::DbGrid* g = grid(w, gridName);
                   if (!g || !g->isVisible())
                       return fail(QStringLiteral("grid %1 is not on screen").arg(gridName));
                   const int column = columnOf(*g, title);
                   if (column < 0)
                       return fail(QStringLiteral("grid %1 shows no column \"%2\"").arg(gridName, title));
                   for (int r = 0; r < g->model()->rowCount(); ++r) {
                       const QModelIndex index = g->model()->index(r, column);
                       if (index.data().toString() != text) continue;
                       static_cast<QAbstractItemView*>(g)->scrollTo(index);
                       QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
                       if (g->currentIndex() != index)
                           fail(QStringLiteral("the click did not reach \"%1\" in %2").arg(text, gridName));
                       return;
                   }
                   fail(QStringLiteral("grid %1 shows no \"%2\" under \"%3\"").arg(gridName, text, title));
               });
}

Road& Road::clickTitle(const QString& gridName, const QString& title) {
    return add(QStringLiteral("click the title \"%1\" of %2").arg(title, gridName),
               [this, gridName, title](QWidget& w) {
                   erp::ui::DbGrid* g = grid(w, gridName);
                   if (!g || !g->isVisible())
                       return fail(QStringLiteral("grid %1 is not on screen").arg(gridName));
                   const int column = columnOf(*g, title);
                   if (column < 0)
                       return fail(QStringLiteral("grid %1 shows no column \"%2\"").arg(gridName, title));
                   QHeaderView* titles = g->horizontalHeader();
                   // The section's position already takes horizontal scrolling into account: a
                   // title starting at 120 and 80 wide is clicked at x = 160.
                   const int x = titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2;
                   QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
               });
}

Road& Road::clickItem(const QString& plannerName, const QVariant& key) {
    return add(QStringLiteral("click %1 item %2").arg(plannerName, key.toString()), [this, plannerName,
                                                                                     key](QWidget& w) {
        auto* p = qobject_cast<erp::ui::DayPlanner*>(find(w, plannerName));
        if (!p || !p->isVisible())
            return fail(QStringLiteral("planner %1 is not on screen").arg(plannerName));
        const erp::ui::PlannerItem* item = nullptr;
        // Keys are compared as text because their types may differ: the double 5.0 and the integer
        // 5 both read "5".
        for (const erp::ui::PlannerItem* i : p->placedItems())
            if (i->key.toString() == key.toString()) item = i;
        if (!item)
            return fail(QStringLiteral("planner %1 shows no item %2").arg(plannerName, key.toString()));
        // Out of sight: the scroll bars moved the way a user drags them, a page at a time.
        const QRect area = p->viewport()->rect();
        // The horizontal direction is settled first, then the vertical. The item's rectangle is
        // asked for again in each round, since scrolling moves it, and 200 rounds are the limit.
        for (int guard = 0; guard < 200 && !area.contains(p->itemRect(*item).center()); ++guard) {
            const QPoint c = p->itemRect(*item).center();
            QScrollBar* bar = nullptr;
            int step = 0;
            if (c.x() < area.left() || c.x() > area.right()) {
                bar = p->horizontalScrollBar();
                step = c.x() < area.left() ? -1 : 1;
            } else {
                bar = p->verticalScrollBar();
                step = c.y() < area.top() ? -1 : 1;
            }
            const int before = bar->value();
            bar->triggerAction(step < 0 ? QAbstractSlider::SliderSingleStepSub
                                        : QAbstractSlider::SliderSingleStepAdd);
            // Lets the planner take in the scrolling before it is measured again. Ticks may fire
            // here too; tick() turns them away because no deeper loop has been entered.
            QApplication::processEvents();
            // A bar that did not move has reached its end, and more rounds would change nothing.
            if (bar->value() == before) break;
        }
        const QPoint at = p->itemRect(*item).center();
        if (!area.contains(at))
            return fail(QStringLiteral("item %1 of %2 cannot be brought into sight")
                            .arg(key.toString(), plannerName));
        QTest::mouseClick(p->viewport(), Qt::LeftButton, {}, at);
        if (p->selectedKey().toString() != key.toString())
            fail(QStringLiteral("the click did not select item %1 of %2").arg(key.toString(), plannerName));
    });
}

Road& Road::search(const QString& word, const QString& rowText) {
    // Remembered while the script is built, so that after the search the chain goes on in the
    // window it came from without the caller naming it again.
    const QString previous = m_window;
    in(QStringLiteral("TF_PesquisaGlobal5"));
    add(QStringLiteral("search \"%1\"").arg(word), [this, word, rowText](QWidget& w) {
        // Enter may close and delete the dialog during the calls below; the guarded pointer turns
        // null then, where the plain reference would dangle.
        QPointer<QWidget> dialog(&w);
        auto* edit = qobject_cast<QLineEdit*>(find(w, QStringLiteral("Word_Search")));
        // The user starts typing at once, so the focus must already be there. The step does not
        // click the edit to help.
        if (!edit || QApplication::focusWidget() != edit)
            return fail(QStringLiteral("the search does not start in its word edit"));
        // Text left over from before is accepted only if some of it is selected, since typing then
        // replaces the selection.
        if (!edit->text().isEmpty() && !edit->hasSelectedText())
            return fail(QStringLiteral("the search starts with \"%1\" already typed").arg(edit->text()));
        QTest::keyClicks(edit, word);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        if (!dialog || !dialog->isVisible()) return; // one row: chosen at once
        erp::ui::DbGrid* g = grid(w, QStringLiteral("DBGrid1"));
        if (!g || g->model()->rowCount() == 0)
            return fail(QStringLiteral("the search for \"%1\" found nothing").arg(word));
        // Without a row text the first row is taken; otherwise the first row in which a visible
        // column contains it, ignoring case.
        int row = 0;
        if (!rowText.isEmpty()) {
            row = -1;
            for (int r = 0; r < g->model()->rowCount() && row < 0; ++r)
                for (int c = 0; c < g->model()->columnCount(); ++c)
                    if (!g->isColumnHidden(c) &&
                        g->model()->index(r, c).data().toString().contains(rowText, Qt::CaseInsensitive)) {
                        row = r;
                        break;
                    }
            if (row < 0) return fail(QStringLiteral("the search shows no row with \"%1\"").arg(rowText));
        }
        // A click needs a column with a width, so the leading hidden ones are skipped.
        int column = 0;
        while (column < g->model()->columnCount() && g->isColumnHidden(column))
            ++column;
        const QModelIndex index = g->model()->index(row, column);
        static_cast<QAbstractItemView*>(g)->scrollTo(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
        // Enter chooses the clicked row. It goes to whatever the click left focused.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    m_window = previous;
    return in(previous);
}

// Needs a message on screen containing the given text. It is recorded before the comparison, so
// the report shows it even when it was the wrong one.
Road& Road::answer(const QString& text, const QString& button) {
    return add(
        QStringLiteral("answer \"%1\" with %2").arg(text, button),
        [this, text, button](QWidget& w) {
            const QString shown = messageOf(&w);
            m_messages << shown;
            if (!shown.contains(text))
                return fail(QStringLiteral("expected the message \"%1\", got \"%2\"").arg(text, shown));
            const QList<QAbstractButton*> buttons = buttonsOf(&w);
            for (QAbstractButton* b : buttons)
                if (withoutAccelerator(b->text()).compare(withoutAccelerator(button), Qt::CaseInsensitive) ==
                    0)
                    return clickWidget(b);
            fail(QStringLiteral("the message \"%1\" has no button %2").arg(shown, button));
        },
        true);
}

Road& Road::answerDoubleClick(const QString& text, const QString& button) {
    return add(
        QStringLiteral("double click %2 on \"%1\"").arg(text, button),
        [this, text, button](QWidget& w) {
            const QString shown = messageOf(&w);
            m_messages << shown;
            if (!shown.contains(text))
                return fail(QStringLiteral("expected the message \"%1\", got \"%2\"").arg(text, shown));
            for (QAbstractButton* b : buttonsOf(&w))
                if (withoutAccelerator(b->text()).compare(withoutAccelerator(button), Qt::CaseInsensitive) ==
                    0) {
                    // Kept as a point on the screen, and taken before the first click, because
                    // that click closes the message and the button's own coordinates mean nothing
                    // afterwards.
                    const QPoint at = b->mapToGlobal(b->rect().center());
                    clickWidget(b);
                    QApplication::processEvents();
                    // The second click of the pair goes to whatever is under the mouse now, as the window
                    // system gives it: a press, then the double click.
                    if (QWidget* under = QApplication::widgetAt(at)) {
                        const QPoint local = under->mapFromGlobal(at);
                        // The press may delete the widget it hits, so the double click and the
                        // release are sent only while it still exists.
                        QPointer<QWidget> alvo(under);
                        QTest::mousePress(under, Qt::LeftButton, {}, local);
                        if (alvo) QTest::mouseDClick(alvo, Qt::LeftButton, {}, local);
                        if (alvo) QTest::mouseRelease(alvo, Qt::LeftButton, {}, local);
                    }
                    return;
                }
            fail(QStringLiteral("the message \"%1\" has no button %2").arg(shown, button));
        },
        true);
}

// The callback returns the reason for failing, or an empty string if all is well. It is asked
// once, as soon as the window is ready, and not repeated until it holds.
Road& Road::check(const QString& what, std::function<QString(QWidget&)> failure) {
    return add(QStringLiteral("check %1").arg(what), [this, what, failure](QWidget& w) {
        if (const QString why = failure(w); !why.isEmpty()) fail(what + QStringLiteral(": ") + why);
    });
}

QString Road::shownText(QWidget& window, const QString& name) {
    QWidget* c = find(window, name);
    // A missing control yields a text and not an error, so expectText() fails with an explanation.
    if (!c) return QStringLiteral("(no control %1)").arg(name);
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(c)) return m->toPlainText();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
    // A composite control shows its text through an inner label or edit; the "text" property is
    // the last resort.
    if (auto* l = c->findChild<QLabel*>()) return l->text();
    if (auto* e = c->findChild<QLineEdit*>()) return e->text();
    return c->property("text").toString();
}

// A part of the text is enough here, whereas expectCell() wants the whole text.
Road& Road::expectText(const QString& name, const QString& expected) {
    return check(QStringLiteral("%1 shows \"%2\"").arg(name, expected), [name, expected](QWidget& w) {
        const QString shown = shownText(w, name);
        return shown.contains(expected) ? QString() : QStringLiteral("it shows \"%1\"").arg(shown);
    });
}

// Compares what the cell displays, mask included: "50,00%" and not 50. Rows count from 0; a
// negative one does not mean the current row as it does in clickCell().
Road& Road::expectCell(const QString& gridName, int row, const QString& title, const QString& expected) {
    return check(QStringLiteral("%1 row %2 \"%3\" = \"%4\"").arg(gridName).arg(row).arg(title, expected),
                 [gridName, row, title, expected](QWidget& w) {
                     erp::ui::DbGrid* g = grid(w, gridName);
                     if (!g) return QStringLiteral("no grid %1").arg(gridName);
                     const int column = columnOf(*g, title);
                     if (column < 0) return QStringLiteral("no column \"%1\"").arg(title);
                     if (row >= g->model()->rowCount()) return QStringLiteral("no row %1").arg(row);
                     const QString shown = g->model()->index(row, column).data().toString();
                     return shown == expected ? QString() : QStringLiteral("it shows \"%1\"").arg(shown);
                 });
}

// Runs the action in its turn between the steps, for reading the database or storing a value. It
// cannot report a failure except by throwing.
Road& Road::note(const QString& what, std::function<void()> action) {
    return add(what, [action](QWidget&) { action(); });
}

// Single shots instead of a repeating timer: each tick arms its successor, and the shot fires in
// whichever loop is running then, a dialog's included.
void Road::schedule() {
    QTimer::singleShot(1, [this, alive = m_alive] {
        if (*alive) tick();
    });
}

void Road::tick() {
    // m_closing keeps further ticks from starting a second closing while one is under way. The
    // delayed tick looks again, in case closing one window brought up another.
    if (m_done) {
        // A window that opened after the road stopped (a message a closed dialog left behind) goes too.
        if (QApplication::activeModalWidget() && !m_closing) {
            m_closing = true;
            closeEverything();
            QTimer::singleShot(1, [this, alive = m_alive] {
                if (!*alive) return;
                m_closing = false;
                tick();
            });
        }
        return;
    }
    // Armed before anything else, because the step below may block in a dialog's loop and only a
    // timer already waiting can carry the road on inside it.
    schedule();
    // A step that lets events through (scrolling a planner into sight) is still the one running: the next
    // waits for it, unless the step opened a window of its own, whose loop the next steps run in.
    if (m_actingLevel >= 0 && QThread::currentThread()->loopLevel() <= m_actingLevel) return;
    // Busy in a loop of its own (a call to an outside service waits with the user's input held back): a
    // person could do nothing now, so neither does the road.
    int modais = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->isModal()) ++modais;
    // Each modal window is reckoned as one loop above run()'s own. With a base level of 1 and one
    // dialog open, level 2 is normal and level 3 means that something else is waiting.
    if (QThread::currentThread()->loopLevel() > m_baseLevel + modais) return;
    if (m_steps.empty()) {
        m_done = true;
        // Running out of steps is not enough: a dialog left open counts as a failure, and it is
        // closed so that run() can return.
        if (QWidget* w = QApplication::activeModalWidget())
            m_failures << QStringLiteral("the road ended with %1 still open").arg(describe(w));
        closeEverything();
        return;
    }
    const Step& next = m_steps.front();
    QWidget* w = top();
    if (!w && !next.window.isEmpty()) {
        // Without an active window, a visible top-level window of the class the step waits for is
        // accepted; the activation below then gives it the keys.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->inherits(next.window.toLatin1().constData())) w = t;
    }
    // A message shown right as another closed may not be the active one yet: it is on the screen all the
    // same.
    if (!w && next.message) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && isMessage(t)) w = t;
    }
    // What the window manager does: the window on top gets the keys again once the one above it closed.
    if (w && w->isVisible() && !w->isActiveWindow()) {
        // Waited for outside this tick: a wait here would let other ticks run under this one.
        const qint64 agora = QDateTime::currentMSecsSinceEpoch();
        if (!m_activatingSince) {
            m_activatingSince = agora;
            w->activateWindow();
        } else if (agora - m_activatingSince > m_timeoutMs) {
            fail(QStringLiteral("%1 never got the keys back").arg(describe(w)));
        }
        return;
    }
    m_activatingSince = 0;
    // Fails at once instead of waiting for the timeout, and the report then carries the message's
    // text.
    if (isMessage(w) && !next.message) {
        m_messages << messageOf(w);
        fail(QStringLiteral("unexpected message \"%1\" (waiting to %2)").arg(messageOf(w), next.what));
        return;
    }
    // A message step is satisfied by a message only, a normal step by a window of its class or a
    // derived one, and a step without a class by whatever visible window is on top.
    const bool ready =
        w && w->isVisible() &&
        (next.message ? isMessage(w)
                      : next.window.isEmpty() || w->inherits(next.window.toLatin1().constData()));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!ready) {
        // The clock starts at the first tick that finds the window not ready and is reset when a
        // step runs, so the timeout applies to each step and not to the whole road.
        if (!m_waitingSince) m_waitingSince = now;
        if (now - m_waitingSince > m_timeoutMs)
            fail(QStringLiteral("waited %1 ms to %2; on top: %3")
                     .arg(m_timeoutMs)
                     .arg(next.what, describe(w)));
        return;
    }
    m_waitingSince = 0;
    // Taken out of the queue before it runs: the action may enter a dialog's loop whose ticks
    // remove further steps, and the front would no longer be this one.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    m_log << step.what;
    m_current = step.what;
    // Steps nest. A click at level 1 opens a dialog, whose steps act at level 2; when each is done
    // the level goes back to 1, which lets the next tick inside the dialog go on.
    const int antes = m_actingLevel;
    m_actingLevel = QThread::currentThread()->loopLevel();
    try {
        step.act(*w);
    } catch (const std::exception& e) {
        fail(QStringLiteral("%1 threw %2").arg(step.what, QString::fromUtf8(e.what())));
    }
    m_actingLevel = antes;
}

void Road::fail(const QString& why) {
    // Only the first failure is kept; what goes wrong while the windows are being closed is a
    // consequence of it.
    if (m_done) return;
    m_failures << why;
    m_done = true;
    closeEverything();
}

// Answers and closes whatever is open, innermost first, so that every click waiting in a modal loop returns.
void Road::closeEverything() {
    auto closeTop = [] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            // Modal windows are also looked for by hand, since one may be visible without being
            // the active modal widget.
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible() && t->isModal()) w = t;
        }
        if (!w) return false;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            // The escape button is the answer that cancels, so it is preferred to the default one,
            // which could confirm an action.
            QAbstractButton* b = box->escapeButton();
            if (!b) b = box->defaultButton();
            if (b)
                b->click();
            else
                box->done(0);
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->done(QDialog::Rejected);
        } else {
            w->close();
        }
        return true;
    };
    // Put off to the next turn of the loop, so the failing step can return first. The lambda holds
    // nothing of the road, and the 50 rounds bound it if windows keep coming.
    QTimer::singleShot(0, [closeTop] {
        for (int i = 0; i < 50 && closeTop(); ++i)
            QApplication::processEvents();
    });
}

bool Road::run(int stepTimeoutMs) {
    m_timeoutMs = stepTimeoutMs;
    m_done = false;
    QEventLoop loop;
    // One more than now, because exec() below enters a loop of its own; tick() measures every
    // nested loop against this level.
    m_baseLevel = QThread::currentThread()->loopLevel() + 1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [this, &loop] {
        // The loop may end only when no modal window is left, as calls still blocked in dialogs
        // have to unwind first. This timer also fires inside those dialogs' loops.
        if (m_done && !QApplication::activeModalWidget()) loop.quit();
    });
    watch.start(10);
    schedule();
    loop.exec();
    // Steps left in the queue after a failure are not run, so values that their notes would have
    // set keep what they held.
    return m_failures.isEmpty();
}

// The failure comes first, then the last step started, then the messages met on the way, including
// an unexpected one that stopped the road.
QString Road::report() const {
    QString s;
    for (const QString& f : m_failures)
        s += QStringLiteral("FAILED: ") + f + QLatin1Char('\n');
    s += QStringLiteral("last step: ") + m_current + QLatin1Char('\n');
    s += QStringLiteral("messages answered:\n");
    for (const QString& m : m_messages)
        s += QStringLiteral("  ") + m + QLatin1Char('\n');
    return s;
}

} // namespace erp::test::road
