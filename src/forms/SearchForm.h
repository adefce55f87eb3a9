#pragma once
// What the global search forms share: the query on "Data_Base" and its grid, the tool bar with OK,
// Cancel and the search button, the word-search panel, and the pop-up menus with their keys (F3
// searches, Enter chooses the row, or searches when typed in the word edit, Esc cancels).
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "forms/SearchSql.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace erp::ui {
class DbGrid;
}

// The search style of the global search forms.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

namespace erp::forms {

// The widths of columns whose contents want `wanted` pixels, within `available`: all keep their wish when
// they fit together; otherwise the widest are narrowed alike, never below `narrowest`, until they do.
std::vector<int> fittedWidths(const std::vector<int>& wanted, int available, int narrowest);

class SearchForm : public ui::TForm {
    Q_OBJECT
public:
    db::Query Query;
    db::DataSource DataSource1;

    QWidget* ToolBar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Tabela = nullptr; // invisible, without function
    QWidget* Panel1;
    QLineEdit* Word_Search;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    void B_OKClick();
    void B_CancelaClick();
    // The word edit's "Localizar": searches, then puts the focus on the grid.
    void Localizar1Click();

protected:
    struct Names {
        QString form;
        QString grid;
        QString searchButton;  // "B_Localiza" or "B_Pesquisa"
        QString searchCaption; // "&Localizar" or "&Pesquisar"
        QString searchHint;
        bool tabela = true;
    };
    SearchForm(QWidget* parent, const Names& names);
    ~SearchForm() override;

    ui::DbGrid* grid() const { return m_grid; }
    QToolButton* searchButton() const { return m_searchButton; }
    QVBoxLayout* rootLayout() const { return m_root; }
    QVBoxLayout* panelLayout() const { return m_panel; }

    // The form's own search.
    virtual void Search() = 0;
    // The grid's double click; OK unless a form says otherwise.
    virtual void GridDoubleClick();

    // The panel, the search button and the search entry, shown and enabled together.
    void showSearch(bool on);
    // The search button only while the word edit holds text.
    void enableSearchWithText();
    // Columns as wide as their contents, within the window (fittedWidths); run after every opening of
    // Query and again as the window's size changes, until the user sizes a column himself.
    void fitColumns();

    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    ui::DbGrid* m_grid;
    bool m_fitting = false;
    bool m_userWidths = false;
    QToolButton* m_searchButton;
    QVBoxLayout* m_root;
    QVBoxLayout* m_panel;
};

// The word search on a chosen field with an operator and a case option.
class FieldSearchForm : public SearchForm {
    Q_OBJECT
public:
    QComboBox* ComboBox1; // fields
    QComboBox* ComboBox2; // operators
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

protected:
    FieldSearchForm(QWidget* parent, const Names& names, const QStringList& operators);

    CaseOption caseOption() const;
    // The query's column names, in order, but those in `leaveOut` (any case).
    void fillFields(const QStringList& leaveOut);
    // Positions counted from 1; one outside the list selects nothing.
    void selectDefaults(int field, int op);
    // Replaces the condition at the WHERE marker by the one the panel describes and binds its value.
    void placeCondition();
    // Opens the statement `sqlLines`, sets the word search up for `style` (the fields but `leaveOut`, the
    // defaults counted from 1) and shows the dialog: the value of column `resultField` (from 1) of the
    // chosen row, or none when cancelled.
    QVariant openAndChoose(const QStringList& sqlLines, pgStyle style, const QStringList& leaveOut,
                           int resultField, int defaultField, int defaultOperator);
    // Values bound to the statement's own parameters by the next openAndChoose (then forgotten).
    std::vector<std::pair<QString, QVariant>> m_valores;
};

} // namespace erp::forms
