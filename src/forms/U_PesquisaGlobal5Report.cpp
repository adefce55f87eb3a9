/*
 * Searches the statement given in parametrosPesquisa and returns texts: the whole row picked or,
 * with multiple selection over several rows, one field of each ticked row. Open runs the statement
 * once to learn its fields and lay out the grid; FormShow then calls Search, which rebuilds the
 * statement with the current conditions. The caller must fill parametrosPesquisa before each Open,
 * since Open resets it when it ends. Ticks live in the SEL field of the cached rows.
 */
#include "forms/U_PesquisaGlobal5Report.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>

#include "forms/FormParts.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"

using namespace erp::forms;
using erp::ui::connectHandler;

namespace {
const QString kSel = QStringLiteral("SEL");
// Grid columns 1 to 9 carry data; a field that falls beyond them is not shown.
constexpr int kDataColumns = 9;
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : FieldSearchForm(parent,
                      {QStringLiteral("F_PesquisaGlobal5Report"), QStringLiteral("cxGrid1DBTableView1"),
                       QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                       QStringLiteral("Localiza um registro"), false},
                      operadoresPesquisa5()) {
    cxGrid1DBTableView1 = grid();
    B_Localiza = searchButton();
    enableSearchWithText();
    // Ticks stay in the cache: nothing is ever written back.
    Query.CachedUpdates = true;
    Query.AfterOpen = nullptr; // the widths follow the number of fields instead
    // The grid as a whole must accept edits for the check box to work; bindColumns makes the other
    // columns read-only.
    cxGrid1DBTableView1->setReadOnly(false);

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* ativo = new QHBoxLayout(pnlAtivo);
    ativo->setContentsMargins(0, 0, 0, 0);
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    ativo->addStretch();
    panelLayout()->addWidget(pnlAtivo);

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* multiplas = new QHBoxLayout(pnlMultiplasSelecao);
    multiplas->setContentsMargins(6, 2, 6, 2);
    auto botao = [this, multiplas](const QString& nome, const QString& dica, QStyle::StandardPixmap icone) {
        auto* b = new QToolButton(pnlMultiplasSelecao);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(icone));
        b->setAutoRaise(true);
        multiplas->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"),
                              QStyle::SP_DialogYesButton);
    b_DesmarcarTodos = botao(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"),
                             QStyle::SP_DialogNoButton);
    b_InverterSelecao = botao(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"),
                              QStyle::SP_BrowserReload);
    multiplas->addStretch();
    rootLayout()->addWidget(pnlMultiplasSelecao);

    // Inactive rows are written in red, meaning any value of the flag other than "1". Selected
    // rows keep their own colours, and without an active filter the rows are black.
    cxGrid1DBTableView1->setCellColorHook([this](int row, erp::db::Field*, erp::ui::CellColors& colors) {
        if (colors.selected) return;
        const bool ativo =
            pnlAtivo->isHidden() ||
            cxGrid1DBTableView1->dataModel()->valueAt(row, parametrosPesquisa.nomeCampoAtivo).toString() ==
                QLatin1String("1");
        colors.foreground = ativo ? QColor(Qt::black) : QColor(Qt::red);
    });

    connectHandler(chkAtivos, &QCheckBox::clicked, this, [this] { Search(); });
    connectHandler(chkInativos, &QCheckBox::clicked, this, [this] { Search(); });
    connectHandler(b_SelecionarTodos, &QToolButton::clicked, this,
                   &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    connectHandler(b_DesmarcarTodos, &QToolButton::clicked, this,
                   &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    connectHandler(b_InverterSelecao, &QToolButton::clicked, this,
                   &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    resetParametros();
}

void TF_PesquisaGlobal5Report::resetParametros() {
    parametrosPesquisa = TParametrosPesquisa();
}

// Starts again from the caller's statement, which drops the conditions added by an earlier search;
// without this they would pile up.
void TF_PesquisaGlobal5Report::openWrapped() {
    Query.Close();
    Query.SQL().Clear();
    for (const QString& line : wrappedReportSql(parametrosPesquisa.Sql))
        Query.SQL().Add(line);
    Query.Open();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::optional<QStringList> escolha;
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
        // A name set by the caller wins. Otherwise ATIVO anywhere in the statement, in capitals or
        // not, turns the active filter on. This must precede the next line, which shows the panel
        // by that name.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        // Opened before the form shows because the field list and the grid columns are built from
        // the query's fields.
        openWrapped();
        showSearch(true);
        fillFields({});
        bindColumns();
        // SEL is taken off the list after bindColumns and before the defaults are selected, so
        // DefaultField is a position in a list without SEL and without the active flag.
        if (const int sel = ComboBox1->findText(kSel); sel >= 0) ComboBox1->removeItem(sel);
        selectDefaults(p.DefaultField, p.DefaultOperator);

        // The texts are taken before the reset and the close: chosenTexts needs the open query as
        // well as the selection mode and ResultField.
        if (ShowModal() == erp::ui::mrOk) escolha = chosenTexts();
        resetParametros();
        Query.Close();
    } catch (...) {
        // A failed query or a list cut short is no choice of the user's: the error is shown instead.
        resetParametros();
        Query.Close();
        erp::ui::TApplication::HandleEscaped(std::current_exception());
        return std::nullopt;
    }
    return escolha;
}

// Field i goes to grid column i with multiple selection (SEL to the check box) and to column i + 1
// without it; the data columns from the active flag's position on are hidden.
void TF_PesquisaGlobal5Report::bindColumns() {
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    const int n = Query.FieldCount();
    int a = 0;
    if (!p.nomeCampoAtivo.isEmpty())
        if (const int i = ComboBox1->findText(p.nomeCampoAtivo); i >= 0) {
            // The flag has its own check boxes, so it is not offered as a field to search by.
            ComboBox1->removeItem(i);
            a = 1;
        }
    // The flag is taken to be the last field. Five fields with the flag last give 4 with multiple
    // selection, so columns 0 to 3 stay and column 4, the flag, is hidden. Without multiple
    // selection the fields sit one column further on and the result is 5, which is again the
    // flag's column.
    const int firstHidden = multi ? n - a : n - a + 1;

    std::vector<erp::ui::GridColumn> columns(kDataColumns + 2);
    for (int column = 0; column <= kDataColumns; ++column) {
        const int field = multi ? column : column - 1;
        // Without multiple selection column 0 would ask for field -1, so it stays unbound, as do
        // the columns past the last field.
        if (field >= 0 && field < n) columns[size_t(column)].fieldName = Query.Fields(field)->FieldName();
        columns[size_t(column)].readOnly = true;
    }
    erp::ui::GridColumn& check = columns[grdColunSelecionado];
    check.checkBox = true;
    // The one column the user may edit; the loop above had locked it with the rest.
    check.readOnly = false;
    check.visible = multi;
    // A blank caption: an empty one would fall back to the field's name.
    if (multi) check.caption = QStringLiteral(" ");
    for (int column = 1; column <= kDataColumns; ++column)
        if (column >= firstHidden || columns[size_t(column)].fieldName.isEmpty())
            columns[size_t(column)].visible = false;
    // The flag gets a hidden column of its own.
    erp::ui::GridColumn& ativo = columns[grdAtivo];
    ativo.fieldName = p.nomeCampoAtivo;
    ativo.readOnly = true;
    ativo.visible = false;
    cxGrid1DBTableView1->setColumns(std::move(columns));

    QHeaderView* titles = cxGrid1DBTableView1->horizontalHeader();
    // More than three names in the list size the columns to their contents; otherwise they share
    // the width of the grid. SEL still counts here if it is listed, as Open removes it later.
    if (ComboBox1->count() > 3) {
        titles->setSectionResizeMode(QHeaderView::ResizeToContents);
    } else {
        titles->setSectionResizeMode(QHeaderView::Stretch);
        // The check box keeps its natural width and leaves the rest to the data.
        if (multi) titles->setSectionResizeMode(grdColunSelecionado, QHeaderView::ResizeToContents);
    }
}

void TF_PesquisaGlobal5Report::FormShow() {
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Each showing starts with active rows only. Setting the boxes in code does not emit clicked,
    // so the search runs once, from the call below.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    Search();
}

void TF_PesquisaGlobal5Report::Search() {
    WaitCursor hourglass;
    const QString& ativo = parametrosPesquisa.nomeCampoAtivo;
    // isHidden reports whether the panel itself was hidden. isVisible would also be false while
    // the form is not yet on screen, and the filter would be skipped.
    const bool comAtivo = !pnlAtivo->isHidden();
    if (comAtivo && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        erp::ui::dialogs().MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                                      erp::ui::MsgDlgType::Information, erp::ui::MsgDlgButtons::Ok);
        // Leaves before the query is touched, so the former list stays on screen.
        return;
    }
    openWrapped();
    placeCondition();
    // The added line begins with AND, so it has to follow an existing WHERE condition. Active
    // alone adds the flag with = 1, inactive alone with = 0; with both ticked the line is empty
    // and nothing is filtered.
    if (comAtivo) {
        QString linha;
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            linha = QStringLiteral(" AND ") + ativo + QStringLiteral(" = 1 ");
        else if (!chkAtivos->isChecked() && chkInativos->isChecked())
            linha = QStringLiteral(" AND ") + ativo + QStringLiteral(" = 0 ");
        Query.SQL().Add(linha);
    }
    // openWrapped left the query open on the unfiltered statement, so it is opened again with the
    // conditions in place.
    Query.Close();
    Query.Open();
    // A single row is taken as the choice. As FormShow also searches, this can happen without the
    // user typing a word.
    if (Query.RecordCount() == 1)
        SetModalResult(erp::ui::mrOk);
    else if (Query.RecordCount() > 1)
        Query.First();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::chosenTexts() {
    // A search that failed (its error was shown) left the query closed: nothing was chosen.
    if (!Query.Active()) return std::nullopt;
    Query.CheckBrowseMode();
    auto wholeRow = [this] {
        QStringList row;
        for (int i = 0; i < Query.FieldCount(); ++i)
            row << Query.Fields(i)->AsString();
        return row;
    };
    // A single row is returned whole even with multiple selection, ticked or not, because Search
    // accepts it without giving the user a chance to tick it.
    if (!parametrosPesquisa.utilizaMultiplasSelecao || Query.RecordCount() == 1) return wholeRow();

    QStringList values;
    // The loop moves the query's cursor over every row, and the guard keeps the grid from
    // following it.
    erp::db::DisabledControlsGuard controles(Query);
    erp::db::Field* sel = Query.FieldByName(kSel);
    // ResultField counts from 0 here, as Fields does: with SEL as field 0, a value of 1 means the
    // first data field.
    erp::db::Field* result = Query.Fields(parametrosPesquisa.ResultField);
    for (Query.First(); !Query.Eof(); Query.Next())
        if (sel->AsInteger() == 1) values << result->AsString();
    // With no row ticked the list is empty, which the caller can tell from nullopt, the result for
    // no choice.
    return values;
}

// A double click accepts the list. With multiple selection it first ticks the row under the
// cursor, so that row is returned along with those ticked before.
void TF_PesquisaGlobal5Report::GridDoubleClick() {
    if (!Query.Active() || Query.IsEmpty()) return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        // A row already in edit, as after a change to its tick, must not be put into edit a second
        // time.
        if (Query.State() == erp::db::DataSetState::Browse) Query.Edit();
        Query.FieldByName(kSel)->SetAsString(QStringLiteral("1"));
        Query.Post();
    }
    B_OKClick();
}

// Rewrites SEL on every row, passing the old text to newValue and storing what it returns. The
// bookmark brings the user back to the row they were on, and each row is posted before the cursor
// moves on.
void TF_PesquisaGlobal5Report::markAll(const std::function<QString(const QString&)>& newValue) {
    if (!Query.Active() || Query.IsEmpty()) return;
    Query.CheckBrowseMode();
    const erp::db::Bookmark current = Query.GetBookmark();
    erp::db::DisabledControlsGuard controles(Query);
    erp::db::Field* sel = Query.FieldByName(kSel);
    for (Query.First(); !Query.Eof(); Query.Next()) {
        Query.Edit();
        sel->SetAsString(newValue(sel->AsString()));
        Query.Post();
    }
    Query.GotoBookmark(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    markAll([](const QString&) { return QStringLiteral("1"); });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    markAll([](const QString&) { return QStringLiteral("0"); });
}

// Any text other than "1", an empty one included, counts as not ticked and becomes "1".
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    markAll(
        [](const QString& v) { return v == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"); });
}
