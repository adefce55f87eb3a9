#pragma once
// A user's road through the screens, driven the way a person drives them: keys typed into whatever control
// has the focus, clicks on buttons, tabs and grid cells, Enter and F3 as pressed, every message box answered
// by its button. Nothing is set on a dataset or a field and no handler is called: a road only reads the
// widgets to find where to click and what to check.
//
// The road is a flat list of steps. Most screens are modal, so a click often does not return until the
// window it opened closes; the steps after it run inside that window's loop, each once its window is the
// active one. A message box that no step expects fails the road with its text; so does a step that waits
// too long. A failed road closes every window it left open and stops.
//
//   Road r;
//   r.click("B_Novo");                     // opens the detail (modal)
//   r.in("TF_OrdemCompraDetalhe");         // the next steps act on it
//   r.clickOn("DBEdit2"); r.key(Qt::Key_F3); r.search("silva");
//   r.answer("Deseja gravar", "&Sim");
//   EXPECT_TRUE(r.run()) << r.report();
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

class QAbstractButton;
class QMessageBox;

namespace erp::ui {
class DbGrid;
}

namespace erp::test::road {

class Road {
public:
    Road();
    ~Road();
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // ---- where the steps act ----
    // From here on the steps act on the active window of class `className` (as its meta-object names it),
    // waiting until it is the one on top.
    Road& in(const QString& className);

    // ---- what the user does ----
    Road& click(const QString& name);     // a button (or any control) of the window, by object name
    Road& clickText(const QString& text); // a button of the window by its caption, '&' left out
    Road& clickOn(const QString& name);   // into a control, which takes the focus
    Road& tab(const QString& text);       // a page of the window's tab widgets by its title
    Road& type(const QString& text);      // typed into the focused control
    Road& key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier); // into the focused control
    Road& clear(); // Ctrl+A, Delete in the focused control
    // A grid cell: `row` counted from 0 (-1 = the grid's current row), the column by its title.
    Road& clickCell(const QString& grid, int row, const QString& columnTitle);
    // The first row whose cell in that column shows `text`, as the user finds it by eye.
    Road& clickCell(const QString& grid, const QString& columnTitle, const QString& text);
    // A column's title, as a list is sorted by it.
    Road& clickTitle(const QString& grid, const QString& columnTitle);
    // The item of a day planner whose key is `key`, clicked where it is drawn; the planner's scroll bars
    // are dragged like a user's when it is out of sight.
    Road& clickItem(const QString& planner, const QVariant& key);
    // In the search dialog now on top: types `word` into its word edit, Enter, and when more than one row
    // is left, clicks the row whose text holds `row` (the first when empty) and presses Enter.
    Road& search(const QString& word, const QString& row = {});
    // The next message box: its text must hold `text`; the button with caption `button` is clicked.
    Road& answer(const QString& text, const QString& button = QStringLiteral("OK"));
    // The same, as a double click: the second click lands on whatever is under the mouse afterwards.
    Road& answerDoubleClick(const QString& text, const QString& button);

    // ---- what the user sees ----
    // Fails the road with the returned text when it is not empty.
    Road& check(const QString& what, std::function<QString(QWidget& window)> failure);
    // Shorthands: a control's shown text holds `expected` (labels, edits, buttons, tabs' current page).
    Road& expectText(const QString& name, const QString& expected);
    // A grid cell's shown text equals `expected`.
    Road& expectCell(const QString& grid, int row, const QString& columnTitle, const QString& expected);
    // Anything else to do between steps, without touching a widget (reading the database, a note).
    Road& note(const QString& what, std::function<void()> action);

    // Runs the steps; true when every one ran. Messages answered and failures are in report().
    bool run(int stepTimeoutMs = 20000);
    QString report() const;
    QStringList messages() const { return m_messages; }
    QStringList failures() const { return m_failures; }

    // The widget of `name` in the window on top (for checks); null when absent.
    static QWidget* find(QWidget& window, const QString& name);
    static erp::ui::DbGrid* grid(QWidget& window, const QString& name);
    static int columnOf(erp::ui::DbGrid& grid, const QString& title);
    // The window steps act on: the active modal window, else the active window.
    static QWidget* top();
    // What a label, edit, memo, data-aware text or button of the window shows.
    static QString shownText(QWidget& window, const QString& name);

private:
    struct Step {
        QString what;
        QString window;       // class the top window must have; empty: any
        bool message = false; // waits for a message box instead of a window
        std::function<void(QWidget&)> act;
    };
    Road& add(const QString& what, std::function<void(QWidget&)> act, bool message = false);
    void schedule();
    void tick();
    void fail(const QString& why);
    void closeEverything();
    static QString describe(QWidget* w);

    std::deque<Step> m_steps;
    QString m_window;
    QStringList m_log, m_messages, m_failures;
    bool m_done = false, m_closing = false;
    qint64 m_activatingSince = 0;                                 // a window on top is being given the keys
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // pending timers outlive no road
    qint64 m_waitingSince = 0;
    int m_timeoutMs = 20000;
    int m_baseLevel = 1;    // event loops running under the road's own
    int m_actingLevel = -1; // the event loop a running step started in; -1 between steps
    QString m_current;
};

} // namespace erp::test::road
