/*
 * Builds a modal search dialog around one query: a tool bar, a panel for the typed word and a
 * read-only grid, with buttons, menu entries and keys that all end in OK, Cancel or the derived
 * form's Search. FieldSearchForm adds the choice of field, operator and letter case, and
 * openAndChoose runs the whole visit: statement, parameters, opening, dialog, and the value taken
 * from the current row. The order matters there, because the field list is read from the open
 * query and the result must be read before it closes. Column widths follow the contents after each
 * opening and each change of size, until the user drags a title.
 */
#include "forms/SearchForm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

#include "forms/FormParts.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

namespace erp::forms {

namespace {
// Runs `action` whenever the watched widget changes size.
class OnResize : public QObject {
public:
    OnResize(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}

protected:
    // A filter sees the event before the watched widget does, but the widget already has its new
    // size by then. Returning false lets it handle the resize as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};
} // namespace

using ui::connectHandler;

SearchForm::SearchForm(QWidget* parent, const Names& names) : ui::TForm(parent) {
    setObjectName(names.form);
    SetCaption(QStringLiteral("Pesquisa "));
    SetKeyPreview(true);
    resize(640, 420);

    Query.Name = QStringLiteral("Query");
    Query.DatabaseName = QStringLiteral("Data_Base");
    DataSource1.SetDataSet(&Query);

    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(kBarButtonSize.height());
    B_OK = addBarButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = addBarButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    m_searchButton = addBarButton(ToolBar1, names.searchButton, names.searchCaption, names.searchHint);
    // B_Tabela stays null in a form that sets `tabela` to false, so test it before use.
    if (names.tabela) {
        B_Tabela = addBarButton(ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
        B_Tabela->hide();
    }
    m_root->addWidget(ToolBar1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel = new QVBoxLayout(Panel1);
    m_panel->setContentsMargins(6, 4, 6, 4);
    // The word edit gets no place in a layout here; the derived form has to add it to its own row,
    // as FieldSearchForm does.
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    m_root->addWidget(Panel1);

    m_grid = new ui::DbGrid(this);
    m_grid->setObjectName(names.grid);
    m_grid->setReadOnly(true);
    m_grid->setDataSource(&DataSource1);
    m_root->addWidget(m_grid, 1);
    // Assigning another AfterOpen replaces this one, and the columns are then no longer fitted on
    // opening unless the new handler calls fitColumns.
    Query.AfterOpen = [this](db::DataSet&) { fitColumns(); };
    // The filter belongs to the grid and is deleted with it. It watches the viewport because that
    // is the width fitColumns shares out.
    m_grid->viewport()->installEventFilter(new OnResize(m_grid, [this] { fitColumns(); }));
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // Only a drag on the titles is the user's; hiding a column or a reset is not.
        if (!m_fitting && QGuiApplication::mouseButtons() != Qt::NoButton) m_userWidths = true;
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = addMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"), names.searchCaption);
    Pesquisar1->setShortcut(Qt::Key_F3);
    // Enter is read by FormKeyDown: the word edit's own Enter searches instead.
    OK1 = addMenuItem(PopupMenu1, QStringLiteral("OK1"), QStringLiteral("OK"), QStringLiteral("Enter"));
    Cancela1 = addMenuItem(PopupMenu1, QStringLiteral("Cancela1"), QStringLiteral("Cancela"));
    Cancela1->setShortcut(Qt::Key_Escape);
    attachPopup(this, this, PopupMenu1);
    attachPopup(this, m_grid, PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = addMenuItem(PopupMenu2, QStringLiteral("Localizar1"), QStringLiteral("Localizar"),
                             QStringLiteral("Enter"));
    attachPopup(this, Word_Search, PopupMenu2);

    connectHandler(B_OK, &QToolButton::clicked, this, &SearchForm::B_OKClick);
    connectHandler(B_Cancela, &QToolButton::clicked, this, &SearchForm::B_CancelaClick);
    // Search is pure virtual in this class, so it is only called from handlers that run later,
    // once the derived form is complete.
    connectHandler(m_searchButton, &QToolButton::clicked, this, [this] { Search(); });
    connectHandler(Pesquisar1, &QAction::triggered, this, [this] { Search(); });
    connectHandler(OK1, &QAction::triggered, this, &SearchForm::B_OKClick);
    connectHandler(Cancela1, &QAction::triggered, this, &SearchForm::B_CancelaClick);
    connectHandler(Localizar1, &QAction::triggered, this, &SearchForm::Localizar1Click);
    connectHandler(m_grid, &QAbstractItemView::doubleClicked, this, [this] { GridDoubleClick(); });
}

SearchForm::~SearchForm() {
    // The grid is a child widget, deleted by the base destructor after Query and DataSource1 are
    // already gone. Letting go of the source first keeps the grid from reaching destroyed members.
    m_grid->setDataSource(nullptr);
}

void SearchForm::B_OKClick() {
    SetModalResult(ui::mrOk);
}

void SearchForm::B_CancelaClick() {
    SetModalResult(ui::mrCancel);
}

void SearchForm::Localizar1Click() {
    Search();
    // With the focus on the grid, the next Enter chooses a row; left in the word edit, it would
    // search again.
    m_grid->setFocus();
}

void SearchForm::GridDoubleClick() {
    B_OKClick();
}

void SearchForm::showSearch(bool on) {
    Panel1->setVisible(on);
    m_searchButton->setVisible(on);
    // Disabling the entry also turns off its F3, which would otherwise still search with the panel
    // hidden.
    Pesquisar1->setEnabled(on);
}

void SearchForm::enableSearchWithText() {
    auto follow = [this] { m_searchButton->setEnabled(!Word_Search->text().isEmpty()); };
    connect(Word_Search, &QLineEdit::textChanged, this, follow);
    // textChanged fires only on a change, so the first state has to be set by hand.
    follow();
}

// Finds one cap for the wide columns by going through the widths from the narrowest up. For {50,
// 300, 200} in 400 pixels: 50 is below the share of 400 / 3 = 133 and leaves 350; 200 is above 350
// / 2 = 175, so the cap is 175 and the result is {50, 175, 175}, in the caller's order.
std::vector<int> fittedWidths(const std::vector<int>& wanted, int available, int narrowest) {
    long total = 0;
    for (int w : wanted)
        total += w;
    if (total <= available) return wanted;
    // The narrow columns keep their width; what is left is shared by the wider ones.
    std::vector<int> sorted = wanted;
    std::sort(sorted.begin(), sorted.end());
    int left = available;
    int cap = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const int share = left / int(sorted.size() - i);
        if (sorted[i] > share) {
            cap = share;
            break;
        }
        left -= sorted[i];
    }
    // The lower limit wins over the available width: three columns of 100 in 150 pixels get 60
    // each, 180 together. A column that wanted less than the limit still keeps its own width.
    cap = std::max(cap, narrowest);
    std::vector<int> fitted;
    for (int w : wanted)
        fitted.push_back(std::min(w, cap));
    return fitted;
}

void SearchForm::fitColumns() {
    // Nothing clears this flag, so a width dragged once holds for the life of the form, through
    // later searches too.
    if (m_userWidths) return;
    // Setting widths fires sectionResized, and a mouse button may be down at that moment, for
    // instance while the window's edge is dragged. The guard keeps those changes from counting as
    // the user's and is undone on leaving.
    const QScopedValueRollback guard(m_fitting, true);
    // Starting again from the contents lets columns grow back when the window widens; measuring
    // the widths already narrowed could only shrink them.
    m_grid->resizeColumnsToContents();
    std::vector<int> columns, wanted;
    for (int column = 0; column < m_grid->model()->columnCount(); ++column)
        if (!m_grid->isColumnHidden(column)) {
            // The indexes are kept beside the widths because hidden columns are skipped, so
            // positions in `wanted` need not match those in the grid.
            columns.push_back(column);
            wanted.push_back(m_grid->columnWidth(column));
        }
    const std::vector<int> widths = fittedWidths(wanted, m_grid->viewport()->width(), 60);
    for (size_t i = 0; i < columns.size(); ++i)
        m_grid->setColumnWidth(columns[i], widths[i]);
}

// Enter has two meanings, told apart by the focus: a search in the word edit, OK anywhere else.
// Modifiers are ignored, and other keys pass untouched.
void SearchForm::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    key = 0;
    if (focusWidget() == Word_Search)
        Localizar1->trigger();
    else
        OK1->trigger();
}

FieldSearchForm::FieldSearchForm(QWidget* parent, const Names& names, const QStringList& operators)
    : SearchForm(parent, names) {
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumContentsLength(14);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // The radio buttons share Panel1 as parent, so checking one unchecks the others.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    auto* linha = new QHBoxLayout;
    linha->addWidget(ComboBox1);
    linha->addWidget(ComboBox2);
    linha->addWidget(Word_Search, 1);
    auto* caixa = new QHBoxLayout;
    caixa->addWidget(RadioMaiuscula);
    caixa->addWidget(RadioMinuscula);
    caixa->addWidget(RadioIdentico);
    caixa->addStretch();
    panelLayout()->addLayout(linha);
    panelLayout()->addLayout(caixa);
    // The base creates the word edit before the two lists, so without these calls Tab would reach
    // it first.
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
}

CaseOption FieldSearchForm::caseOption() const {
    if (RadioMinuscula->isChecked()) return CaseOption::Minusculas;
    if (RadioIdentico->isChecked()) return CaseOption::Identico;
    return CaseOption::Maiusculas;
}

void FieldSearchForm::fillFields(const QStringList& leaveOut) {
    ComboBox1->clear();
    for (int i = 0; i < Query.FieldCount(); ++i) {
        const QString name = Query.Fields(i)->FieldName();
        if (!leaveOut.contains(name, Qt::CaseInsensitive)) ComboBox1->addItem(name);
    }
}

// Positions count in the lists as filled, after fillFields has left names out: with columns A, B,
// C and B left out, field 2 selects C.
void FieldSearchForm::selectDefaults(int field, int op) {
    ComboBox1->setCurrentIndex(field >= 1 && field <= ComboBox1->count() ? field - 1 : -1);
    ComboBox2->setCurrentIndex(op >= 1 && op <= ComboBox2->count() ? op - 1 : -1);
}

QVariant FieldSearchForm::openAndChoose(const QStringList& sqlLines, pgStyle style,
                                        const QStringList& leaveOut, int resultField, int defaultField,
                                        int defaultOperator) {
    // Closed before its text is replaced, since the query may still be open from an earlier use.
    Query.Close();
    Query.SQL().Clear();
    for (const QString& line : sqlLines)
        Query.SQL().Add(line);
    // The statement must be in place before its parameters can be found by name. The exchange
    // empties m_valores first, so no value carries over to the next call.
    for (const auto& [nome, valor] : std::exchange(m_valores, {}))
        Query.ParamByName(nome).SetValue(valor);
    Query.Open();

    showSearch(style == pgWordSearch);
    if (style == pgWordSearch) {
        fillFields(leaveOut);
        selectDefaults(defaultField, defaultOperator);
    }

    QVariant result;
    // Unlike defaultField, resultField counts all the query's columns, those left out of the list
    // included. Outside that range, or on Cancel, the result stays an invalid QVariant.
    if (ShowModal() == ui::mrOk && resultField >= 1 && resultField <= Query.FieldCount())
        result = Query.Fields(resultField - 1)->Value();
    Query.Close();
    return result;
}

// Only prepares the query; opening it is left to the caller. The condition goes in before the
// value because it brings the parameter into the text. With no operator selected, searchLine
// raises std::invalid_argument and the statement stays as it was.
void FieldSearchForm::placeCondition() {
    const Condition c =
        searchLine(ComboBox1->currentText(), caseOption(), ComboBox2->currentText(), Word_Search->text());
    placeSearchCondition(Query.SQL(), c.sql);
    Query.ParamByName(kSearchParam).SetAsString(c.value);
}

} // namespace erp::forms
