#pragma once
// The pieces every screen is built from: named data-aware controls bound to a field, the search button
// beside an edit and the row it makes with the code and the shown name, group boxes, buttons and lists,
// and the set-up of a screen's queries. With the layout builder, a screen's layout file only says what
// sits where.
#include <QString>
#include <QStringList>

#include "platform/ui/controls/DataSetModel.h"

class QAbstractButton;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace erp::db {
class DataSource;
class Query;
class UpdateSQL;
} // namespace erp::db
namespace erp::ui {
class DbCheckBox;
class DbEdit;
class DbLookupCombo;
class DbMemo;
class DbRadioGroup;
} // namespace erp::ui

namespace erp::forms {

// `w` with its object name (the member's name, which tests and the read-only mode look controls up by).
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

ui::DbEdit* fieldEdit(QWidget* parent, const char* name, db::DataSource* source, const char* field);
// A name shown beside a code: filled by the code's exit rule, never typed, so locked and out of the tab
// order.
ui::DbEdit* shownName(QWidget* parent, const char* name, db::DataSource* source, const char* field);
ui::DbCheckBox* fieldCheckBox(QWidget* parent, const char* name, const char* caption, db::DataSource* source,
                              const char* field);
ui::DbMemo* fieldMemo(QWidget* parent, const char* name, db::DataSource* source, const char* field);
// Options with the values stored for them.
ui::DbRadioGroup* fieldRadioGroup(QWidget* parent, const char* name, const char* caption,
                                  db::DataSource* source, const char* field, const QStringList& captions,
                                  const QStringList& values);
// A drop-down list of `list`'s rows showing `listField`, choosing by `keyField`.
ui::DbLookupCombo* lookupCombo(QWidget* parent, const char* name, db::DataSource* list, const char* keyField,
                               const char* listField);

// The "..." button beside an edit; F3 in the edit clicks it.
QToolButton* searchButton(QWidget* parent, const char* name);
// Code edit, its search button and the shown name in one row.
QHBoxLayout* searchLine(ui::DbEdit* code, QToolButton* button, ui::DbEdit* name);
// F3 in `edit` clicks `button` when it is enabled (searchLine does it for its own pair).
void searchKey(QWidget* edit, QAbstractButton* button);

// A grid column over `field` with its title and width.
ui::GridColumn gridColumn(const char* field, const char* caption, int width, bool readOnly = false);

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption = {});
QLabel* label(QWidget* parent, const char* text);
// A push button that never becomes the dialog's default.
QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {});
QListWidget* listBox(QWidget* parent, const char* name, bool sorted);

// A screen's query on "Data_Base": its name and statement, and the data source its controls read.
void setUpQuery(db::Query& query, const char* name, const QString& sql, db::DataSource* source = nullptr);
// The query keeps its changes until the save applies them with `updates`' statements.
void setUpCachedUpdates(db::Query& query, db::UpdateSQL& updates, const QString& insertSql,
                        const QString& modifySql, const QString& deleteSql);

} // namespace erp::forms
