/*
 * Builds and configures the controls and queries of data entry screens. The control builders
 * create a widget under the given parent, name it and, where it shows a field, attach it to a data
 * source through bind(). searchLine() joins a code edit, its search button and a name edit, and
 * installs the F3 key by way of searchKey(). setUpQuery() and setUpCachedUpdates() instead
 * configure objects the caller owns and link them by address, so those objects must outlive their
 * use.
 */
#include "forms/ScreenKit.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"

namespace erp::forms {

namespace {
// Returns the control with its own type, so creating, naming and binding fit in one expression.
template <class C> C* bind(C* control, db::DataSource* source, const char* field) {
    control->SetDataSource(source);
    control->SetDataField(QString::fromUtf8(field));
    return control;
}

// Owned by the edit; the key never reaches the edit or the form.
class SearchKey : public QObject {
public:
    // Being a child of the edit, the filter is deleted with it. The button is only pointed to and
    // must exist as long as the edit can receive keys.
    SearchKey(QWidget* edit, QAbstractButton* button) : QObject(edit), m_button(button) {
        edit->installEventFilter(this);
    }

protected:
    // The type is tested first because the casts are valid only for key events. F3 with a modifier
    // passes through; plain F3 is consumed even when the button is disabled.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F3 ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        if (m_button->isEnabled()) m_button->click();
        return true;
    }

private:
    QAbstractButton* m_button;
};
} // namespace

ui::DbEdit* fieldEdit(QWidget* parent, const char* name, db::DataSource* source, const char* field) {
    return bind(named(new ui::DbEdit(parent), name), source, field);
}

ui::DbEdit* shownName(QWidget* parent, const char* name, db::DataSource* source, const char* field) {
    ui::DbEdit* e = fieldEdit(parent, name, source, field);
    e->SetReadOnly(true);
    // Keeps the edit out of the tab order and a click from focusing it; read-only alone would
    // still let the focus in.
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    // The window's colour as background makes the edit look like part of the form rather than a
    // place to type.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

ui::DbCheckBox* fieldCheckBox(QWidget* parent, const char* name, const char* caption, db::DataSource* source,
                              const char* field) {
    return bind(named(new ui::DbCheckBox(QString::fromUtf8(caption), parent), name), source, field);
}

ui::DbMemo* fieldMemo(QWidget* parent, const char* name, db::DataSource* source, const char* field) {
    return bind(named(new ui::DbMemo(parent), name), source, field);
}

ui::DbRadioGroup* fieldRadioGroup(QWidget* parent, const char* name, const char* caption,
                                  db::DataSource* source, const char* field, const QStringList& captions,
                                  const QStringList& values) {
    auto* g = named(new ui::DbRadioGroup(QString::fromUtf8(caption), parent), name);
    // The items go in before the binding, so the group already knows its values when the field is
    // attached.
    g->SetItems(captions, values);
    return bind(g, source, field);
}

ui::DbLookupCombo* lookupCombo(QWidget* parent, const char* name, db::DataSource* list, const char* keyField,
                               const char* listField) {
    auto* c = named(new ui::DbLookupCombo(parent), name);
    // Only the list side is set up; the field that receives the chosen key is left to the caller.
    c->SetListSource(list);
    c->SetKeyField(QString::fromUtf8(keyField));
    c->SetListField(QString::fromUtf8(listField));
    return c;
}

QToolButton* searchButton(QWidget* parent, const char* name) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa (F3)"));
    // Clicking the button leaves the focus where it was, so the code edit does not lose it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void searchKey(QWidget* edit, QAbstractButton* button) {
    new SearchKey(edit, button);
}

QHBoxLayout* searchLine(ui::DbEdit* code, QToolButton* button, ui::DbEdit* name) {
    searchKey(code, button);
    // The layout has no parent yet: the caller must put it into a widget or another layout. The
    // code keeps 70 pixels and the name takes the remaining width.
    auto* l = new QHBoxLayout;
    l->setSpacing(2);
    code->setFixedWidth(70);
    l->addWidget(code);
    l->addWidget(button);
    l->addSpacing(4);
    l->addWidget(name, 1);
    return l;
}

ui::GridColumn gridColumn(const char* field, const char* caption, int width, bool readOnly) {
    ui::GridColumn c;
    c.fieldName = QString::fromUtf8(field);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.readOnly = readOnly;
    return c;
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption) {
    return named(new QGroupBox(caption, parent), name);
}

QLabel* label(QWidget* parent, const char* text) {
    return new QLabel(QString::fromUtf8(text), parent);
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setToolTip(hint);
    // Inside a dialog Qt would otherwise let Enter press this button when it has the focus or
    // comes next as the default.
    b->setAutoDefault(false);
    return b;
}

QListWidget* listBox(QWidget* parent, const char* name, bool sorted) {
    auto* l = named(new QListWidget(parent), name);
    // With sorting on, an added item goes to its sorted place, so row numbers do not follow the
    // order of insertion.
    l->setSortingEnabled(sorted);
    return l;
}

void setUpQuery(db::Query& query, const char* name, const QString& sql, db::DataSource* source) {
    query.Name = QString::fromLatin1(name);
    query.DatabaseName = QStringLiteral("Data_Base");
    // An empty `sql` leaves the query's own statement untouched, and a null `source` leaves the
    // query unattached.
    if (!sql.isEmpty()) query.SetSQL(sql);
    if (source) source->SetDataSet(&query);
}

void setUpCachedUpdates(db::Query& query, db::UpdateSQL& updates, const QString& insertSql,
                        const QString& modifySql, const QString& deleteSql) {
    updates.InsertSQL.SetText(insertSql);
    updates.ModifySQL.SetText(modifySql);
    updates.DeleteSQL.SetText(deleteSql);
    query.CachedUpdates = true;
    // The query gets the address, not a copy, so `updates` must stay alive while the query can
    // still apply its changes.
    query.UpdateObject = &updates;
}

} // namespace erp::forms
