#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>

#include "ControlsTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/ui/controls/DbGrid.h"

using namespace erp;
using namespace erp::ui;
using db::DataSetState;
using db::FieldType;
using erp::test::addRow;

namespace {

// Payments: a hidden id, a text, an amount and a date with display formats, a status and a "1"/"0" flag.
class Grid : public erp::test::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        table.AddFieldDef("ID", FieldType::Integer);
        table.AddFieldDef("NOME", FieldType::String);
        table.AddFieldDef("VALOR", FieldType::Float);
        table.AddFieldDef("VENCIMENTO", FieldType::Date);
        table.AddFieldDef("SITUACAO", FieldType::String);
        table.AddFieldDef("MARCADO", FieldType::String);
        table.CreateDataSet();
        table.FieldByName("ID")->Visible = false;
        table.FieldByName("VALOR")->DisplayFormat = "##,###,##0.00";
        table.FieldByName("VENCIMENTO")->DisplayFormat = "dd/mm/yyyy";
        table.FieldByName("NOME")->SetDisplayLabel("Favorecido");
        addRow(table, {{"ID", 1},
                       {"NOME", "Ana"},
                       {"VALOR", 1234.5},
                       {"VENCIMENTO", QDate(2024, 3, 5)},
                       {"SITUACAO", "P"},
                       {"MARCADO", "1"}});
        addRow(table, {{"ID", 2}, {"NOME", "Bento"}, {"VALOR", 0.25}, {"SITUACAO", "A"}, {"MARCADO", "0"}});
        addRow(table, {{"ID", 3},
                       {"NOME", "Caio"},
                       {"VALOR", 2468.75},
                       {"VENCIMENTO", QDate(2025, 12, 31)},
                       {"SITUACAO", "P"}});
        table.First();
        grid = new DbGrid;
        grid->setDataSource(&source);
        grid->resize(600, 300);
        showWith(grid);
    }

    QModelIndex cell(int row, const char* field) const {
        return grid->dataModel()->index(row, grid->columnIndex(QString::fromLatin1(field)));
    }
    QPoint centre(int row, const char* field) const { return grid->visualRect(cell(row, field)).center(); }
    // Keys as typed: the first opens the cell's editor, the rest go to whatever has the focus then.
    static void type(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
    }
    void clickCell(int row, const char* field) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(row, field));
    }

    db::ClientDataset table;
    db::DataSource source{&table};
    DbGrid* grid = nullptr;
};

TEST_F(Grid, ModelShowsEveryRowWithTheFieldsDisplayTexts) {
    DataSetModel* model = grid->dataModel();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 5); // ID is not Visible
    EXPECT_EQ(grid->columnFieldName(0), "NOME");
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Favorecido");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "VALOR");

    // The current row reads through the field, the others through the same formats.
    const char* expected[3][3] = {
        {"Ana", "1.234,50", "05/03/2024"}, {"Bento", "0,25", ""}, {"Caio", "2.468,75", "31/12/2025"}};
    for (int current : {1, 3}) {
        table.SetRecNo(current);
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(testing::Message() << "current " << current << " row " << row);
            EXPECT_EQ(cell(row, "NOME").data().toString(), expected[row][0]);
            EXPECT_EQ(cell(row, "VALOR").data().toString(), expected[row][1]);
            EXPECT_EQ(cell(row, "VENCIMENTO").data().toString(), expected[row][2]);
        }
    }
    EXPECT_EQ(Qt::Alignment(cell(0, "VALOR").data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(Qt::Alignment(cell(0, "NOME").data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);

    // Rows added and removed through the dataset; edits show at once.
    addRow(table, {{"NOME", "Dora"}, {"VALOR", 10}});
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(cell(3, "VALOR").data().toString(), "10,00");
    table.Edit();
    table.FieldByName("NOME")->SetValue("Dóra");
    EXPECT_EQ(cell(3, "NOME").data().toString(), "Dóra");
    table.Cancel();
    table.Delete();
    EXPECT_EQ(model->rowCount(), 3);

    // A configured list: order, captions, alignment, hidden columns.
    GridColumn valor;
    valor.fieldName = "VALOR";
    valor.caption = "Valor a Pagar";
    valor.alignment = Qt::AlignHCenter;
    GridColumn id;
    id.fieldName = "ID";
    id.visible = false;
    GridColumn nome;
    nome.fieldName = "NOME";
    nome.width = 150;
    grid->setColumns({valor, id, nome});
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Valor a Pagar");
    EXPECT_EQ(Qt::Alignment(model->index(0, 0).data(Qt::TextAlignmentRole).toInt()) &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_EQ(model->index(2, 1).data().toString(), "3");
    EXPECT_EQ(grid->columnWidth(2), 150);
    // The layout survives the dataset changing its rows.
    addRow(table, {{"NOME", "Eva"}});
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_EQ(grid->columnWidth(2), 150);

    // Back to the default columns: what is set on them stays when the dataset is closed and opened again.
    grid->setColumns({});
    ASSERT_EQ(model->columnCount(), 5);
    grid->setColumnCaption(0, "Nome");
    grid->setColumnVisible(grid->columnIndex("SITUACAO"), false);
    table.Close();
    EXPECT_EQ(model->rowCount(), 0);
    table.Open();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Nome");
    EXPECT_TRUE(grid->isColumnHidden(grid->columnIndex("SITUACAO")));
}

TEST_F(Grid, CurrentRowFollowsTheDatasetAndMovesIt) {
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(0, {}));
    table.Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));

    clickCell(1, "NOME");
    EXPECT_EQ(table.RecNo(), 2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(table.RecNo(), 3);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(table.RecNo(), 1);
    QSignalSpy doubleClicks(grid, &DbGrid::recordDoubleClicked);
    clickCell(0, "VALOR");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(0, "VALOR"));
    ASSERT_EQ(doubleClicks.size(), 1);
    EXPECT_EQ(doubleClicks[0][0].toInt(), 0);
    EXPECT_EQ(table.RecNo(), 1);
    ASSERT_NE(QApplication::focusWidget(), grid); // the cell's editor opened too
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // Leaving a row posts it; a refused post keeps the dataset and the grid on the row.
    table.BeforePost = [](db::DataSet& ds) {
        if (ds.FieldByName("NOME")->AsString().isEmpty())
            throw db::EDatabaseError(QStringLiteral("Informe o nome"));
    };
    table.Edit();
    table.FieldByName("NOME")->SetValue("Ana Maria");
    clickCell(2, "NOME");
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(cell(0, "NOME").data().toString(), "Ana Maria");

    table.Edit();
    table.FieldByName("NOME")->Clear();
    clickCell(0, "NOME");
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, QStringList{"Informe o nome"});
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(table.State(), DataSetState::Edit);
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(Grid, FooterShowsSumsAveragesAndCountsWithTheirMasks) {
    const int valor = grid->columnIndex("VALOR");
    grid->setColumnFooter(valor, FooterKind::Sum, "##,###,##0.00");
    grid->setRecordCountFooter(grid->columnIndex("NOME"));
    EXPECT_EQ(grid->footerText(valor), "3.703,50");
    EXPECT_EQ(grid->footerText(0), "Total: 3");
    grid->setColumnFooter(valor, FooterKind::Average, "#,##0.000");
    EXPECT_EQ(grid->footerText(valor), "1.234,500");
    grid->setColumnFooter(valor, FooterKind::Sum, "##,###,##0.00");

    // Follows edits (also of the row still being edited), new rows and NULLs.
    table.Edit();
    table.FieldByName("VALOR")->SetValue(1000000);
    EXPECT_EQ(grid->footerText(valor), "1.002.469,00");
    table.Cancel();
    addRow(table, {{"NOME", "Dora"}});
    EXPECT_EQ(grid->footerText(valor), "3.703,50");
    EXPECT_EQ(grid->footerText(0), "Total: 4");

    // The footer row lies under the cells, and the last of many rows can be brought out from under it.
    for (int i = 0; i < 40; ++i)
        addRow(table, {{"NOME", QStringLiteral("P%1").arg(i)}, {"VALOR", 1}});
    EXPECT_EQ(grid->footerText(0), "Total: 44");
    QWidget* footer = grid->footerBar();
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->isVisible());
    const QRect cells = grid->viewport()->geometry();
    EXPECT_EQ(footer->geometry().bottom(), cells.bottom());
    table.Last();
    const QRect last = grid->visualRect(cell(43, "NOME"));
    EXPECT_TRUE(last.isValid());
    EXPECT_LE(cells.top() + last.bottom(), footer->geometry().top());
}

TEST_F(Grid, EnterMovesToTheNextVisibleColumnAndWraps) {
    grid->setColumnVisible(grid->columnIndex("VENCIMENTO"), false);
    table.SetRecNo(2);
    grid->setFocus();
    grid->setCurrentIndex(cell(1, "NOME"));
    QStringList visited;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(grid, Qt::Key_Return);
        visited << grid->columnFieldName(grid->currentIndex().column());
        EXPECT_EQ(grid->currentIndex().row(), 1);
    }
    EXPECT_EQ(visited, (QStringList{"VALOR", "SITUACAO", "MARCADO", "NOME", "VALOR"}));
    EXPECT_EQ(table.RecNo(), 2);

    // From an open editor Enter writes the value and moves on.
    grid->setCurrentIndex(cell(1, "NOME"));
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "x");
    EXPECT_EQ(grid->columnFieldName(grid->currentIndex().column()), "VALOR");

    // A value the field refuses: its error is shown, the cell and the focus stay, and what is typed next
    // corrects the same cell.
    QTest::keyClicks(grid, "abc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(grid->columnFieldName(grid->currentIndex().column()), "VALOR");
    EXPECT_EQ(grid->window()->focusWidget(), grid);
    QTest::keyClicks(grid, "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(table.FieldByName("VALOR")->AsFloat(), 7.0);
    EXPECT_EQ(grid->columnFieldName(grid->currentIndex().column()), "SITUACAO");
}

// A column narrower than its title is widened to show it whole, whether its width was given or is the
// view's default; a wide column keeps its width.
TEST_F(Grid, NoTitleIsCut) {
    const QString longo = QString::fromUtf8("Agencia Fornecedor do Título Pago Por Fora");
    struct Case {
        const char* field;
        QString caption;
        int width;
    };
    const Case cases[] = {
        {"VALOR", QString::fromUtf8("Comissão (%)"), 20},
        {"NOME", longo, 0},
        {"SITUACAO", "S", 0},
        {"MARCADO", "M", 150},
    };
    std::vector<GridColumn> columns;
    for (const Case& c : cases) {
        GridColumn column;
        column.fieldName = c.field;
        column.caption = c.caption;
        column.width = c.width;
        columns.push_back(column);
    }
    const int standard = grid->horizontalHeader()->defaultSectionSize();
    ASSERT_GT(grid->horizontalHeader()->fontMetrics().horizontalAdvance(longo), standard);
    grid->setColumns(std::move(columns));
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(cases[c].field);
        EXPECT_GE(grid->columnWidth(c),
                  grid->horizontalHeader()->fontMetrics().horizontalAdvance(cases[c].caption));
    }
    EXPECT_EQ(grid->columnWidth(2), standard);
    EXPECT_EQ(grid->columnWidth(3), 150);
}

// Tab walks the row's visible columns and leaves the grid from the last one, never moving to another row;
// Shift+Tab walks back and leaves from the first.
TEST_F(Grid, TabWalksTheRowAndLeavesFromItsLastColumn) {
    auto* after = new QLineEdit(&window);
    layout->addWidget(after);
    after->show();
    grid->setColumnVisible(grid->columnIndex("VENCIMENTO"), false);
    grid->setColumnVisible(grid->columnIndex("MARCADO"), false);
    table.SetRecNo(2);
    focus(grid);
    grid->setCurrentIndex(cell(1, "NOME"));
    QStringList visited;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(grid, Qt::Key_Tab);
        visited << grid->columnFieldName(grid->currentIndex().column());
        EXPECT_EQ(grid->currentIndex().row(), 1);
        EXPECT_TRUE(grid->hasFocus());
    }
    EXPECT_EQ(visited, (QStringList{"VALOR", "SITUACAO"}));
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(table.RecNo(), 2);

    focus(grid);
    grid->setCurrentIndex(cell(1, "VALOR"));
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_EQ(grid->columnFieldName(grid->currentIndex().column()), "NOME");
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_TRUE(other->hasFocus());

    // From an open editor in the last column Tab writes the value and leaves the grid at once.
    focus(grid);
    grid->setCurrentIndex(cell(1, "SITUACAO"));
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, "Q");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(table.FieldByName("SITUACAO")->AsString(), "Q");
    EXPECT_TRUE(after->hasFocus());
    // Enter keeps its rule: it wraps to the row's first column.
    focus(grid);
    grid->setCurrentIndex(cell(1, "SITUACAO"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->columnFieldName(grid->currentIndex().column()), "NOME");
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(Grid, TitleClickGivesTheFieldNameButTheBandRowDoesNot) {
    QSignalSpy clicks(grid, &DbGrid::titleClicked);
    QHeaderView* titles = grid->titleBar();
    const int valor = grid->columnIndex("VALOR");
    auto titleCentre = [&](int column) {
        return QPoint(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                      titles->height() - 5);
    };
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, titleCentre(valor));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toString(), "VALOR");

    // A band over VALOR and VENCIMENTO spans them; its width spreads over them.
    const int band = grid->addBand("Valor a Pagar");
    grid->setColumnBand(valor, band);
    grid->setColumnBand(valor + 1, band);
    const QRect r = grid->bandRect(band);
    EXPECT_EQ(r.left(), titles->sectionViewportPosition(valor));
    EXPECT_EQ(r.width(), grid->columnWidth(valor) + grid->columnWidth(valor + 1));
    grid->setColumnWidth(valor, 100);
    grid->setColumnWidth(valor + 1, 50);
    grid->setBandWidth(band, 300);
    EXPECT_EQ(grid->columnWidth(valor), 200);
    EXPECT_EQ(grid->columnWidth(valor + 1), 100);
    EXPECT_EQ(grid->bandWidth(band), 300);

    clicks.clear();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titleCentre(valor).x(), 3));
    EXPECT_TRUE(clicks.isEmpty());
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, titleCentre(valor));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toString(), "VALOR");
}

TEST_F(Grid, CheckBoxColumnTogglesItsStoredValues) {
    const int marcado = grid->columnIndex("MARCADO");
    grid->setCheckBoxColumn(marcado);
    EXPECT_EQ(cell(0, "MARCADO").data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(cell(2, "MARCADO").data(Qt::CheckStateRole).toInt(), Qt::Unchecked); // NULL

    clickCell(0, "MARCADO");
    EXPECT_EQ(table.State(), DataSetState::Edit);
    EXPECT_EQ(table.FieldByName("MARCADO")->AsString(), "0");
    clickCell(2, "MARCADO"); // posts the first row, then toggles the third
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(table.FieldByName("MARCADO")->AsString(), "1");
    EXPECT_EQ(cell(0, "MARCADO").data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    table.Post();

    grid->setReadOnly(true);
    clickCell(2, "MARCADO");
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(table.FieldByName("MARCADO")->AsString(), "1");
}

// Columns switched off for focus are passed by Enter, Tab, the arrows and clicks; switched back they take
// it again. A column switched off for editing keeps the focus but opens no editor.
TEST_F(Grid, ColumnsSwitchEditableAndFocusable) {
    const int valor = grid->columnIndex("VALOR");
    const int vencimento = grid->columnIndex("VENCIMENTO");
    grid->setColumnVisible(grid->columnIndex("MARCADO"), false);
    focus(grid);
    grid->setCurrentIndex(cell(0, "NOME"));
    grid->setColumnFocusable(valor, false);
    grid->setColumnFocusable(vencimento, false);
    EXPECT_FALSE(cell(0, "VALOR").flags() & Qt::ItemIsEditable);

    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->columnFieldName(grid->currentIndex().column()), "SITUACAO");
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->columnFieldName(grid->currentIndex().column()), "NOME");
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->columnFieldName(grid->currentIndex().column()), "SITUACAO");
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_EQ(grid->columnFieldName(grid->currentIndex().column()), "NOME");

    // A click on a cell without focus moves the row only.
    clickCell(2, "VALOR");
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(grid->currentIndex(), cell(2, "NOME"));

    // The current cell's column switched off: the focus moves to the next column that takes it.
    grid->setColumnFocusable(valor, true);
    grid->setCurrentIndex(cell(2, "VALOR"));
    grid->setColumnFocusable(valor, false);
    EXPECT_EQ(grid->currentIndex(), cell(2, "SITUACAO"));

    // Focusable, not editable: F2 and typing leave the value alone.
    grid->setColumnFocusable(valor, true);
    grid->setColumnEditable(valor, false);
    grid->setCurrentIndex(cell(2, "VALOR"));
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, "9");
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(table.FieldByName("VALOR")->AsFloat(), 2468.75);
    grid->setColumnEditable(valor, true);
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_NE(QApplication::focusWidget(), grid);
}

// The check sees the typed value with the dataset on its row, may change it, or refuses it: the message
// is shown, nothing is written, and the cell keeps the focus for the correction.
TEST_F(Grid, CellCheckGetsTheTypedValueAndMayRefuseIt) {
    QStringList seen;
    grid->setColumnCheck(grid->columnIndex("NOME"), [&](QVariant& value) {
        seen << QStringLiteral("%1:%2").arg(table.RecNo()).arg(value.toString());
        if (value.toString().startsWith('z')) throw std::runtime_error("Nome inválido");
        value = value.toString().toUpper();
    });
    focus(grid);
    table.SetRecNo(2);
    grid->setCurrentIndex(cell(1, "NOME"));
    type("zz");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(errors, QStringList{"Nome inválido"});
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "Bento");
    EXPECT_EQ(grid->currentIndex(), cell(1, "NOME"));
    EXPECT_EQ(grid->window()->focusWidget(), grid);

    type("bia");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{"2:zz", "2:bia"}));
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "BIA");
    EXPECT_EQ(grid->columnFieldName(grid->currentIndex().column()), "VALOR");
}

// A cell button runs on a click on it or F3 in its column, in the grid or in an open editor, with the
// dataset on the row; F3 elsewhere does nothing.
TEST_F(Grid, CellButtonRunsOnClickAndF3) {
    QList<int> runs;
    grid->setColumnButton(grid->columnIndex("SITUACAO"), [&] { runs << table.RecNo(); });
    focus(grid);
    grid->setCurrentIndex(cell(0, "NOME"));
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_TRUE(runs.isEmpty());

    grid->setCurrentIndex(cell(1, "SITUACAO"));
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_EQ(runs, QList<int>{2});

    // Typed, then F3: the typed value is written before the button runs.
    type("X");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(runs, (QList<int>{2, 2}));
    EXPECT_EQ(table.FieldByName("SITUACAO")->AsString(), "X");
    table.Post();

    // A click on the button of another row moves there first; a click beside it only selects.
    const QRect button = grid->cellButtonRect(cell(2, "SITUACAO"));
    ASSERT_FALSE(button.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(runs, (QList<int>{2, 2, 3}));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(button.left() - 10, button.center().y()));
    EXPECT_EQ(runs.size(), 3);
    EXPECT_TRUE(errors.isEmpty());
}

// A check box that posts at once leaves the dataset browsing; on read-only rows it does not toggle; a
// refused post puts the stored value back.
TEST_F(Grid, CheckBoxPostsAtOnceAndIsReadOnlyOnSomeRows) {
    const int marcado = grid->columnIndex("MARCADO");
    grid->setCheckBoxColumn(marcado);
    grid->setCheckBoxPostsAtOnce(marcado);
    grid->setColumnRowReadOnly(
        marcado, [&](int row) { return grid->dataModel()->valueAt(row, "SITUACAO").toString() == "A"; });
    clickCell(0, "MARCADO");
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(table.FieldByName("MARCADO")->AsString(), "0");

    EXPECT_FALSE(cell(1, "MARCADO").flags() & Qt::ItemIsUserCheckable);
    clickCell(1, "MARCADO");
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(table.FieldByName("MARCADO")->AsString(), "0");
    EXPECT_EQ(table.RecNo(), 2);

    table.BeforePost = [](db::DataSet&) { throw std::runtime_error("Lote fechado"); };
    clickCell(2, "MARCADO");
    EXPECT_EQ(errors, QStringList{"Lote fechado"});
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(cell(2, "MARCADO").data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

// With several rows selected (Ctrl and Shift clicks) they come in the grid's order.
TEST_F(Grid, SeveralSelectedRowsInGridOrder) {
    for (int i = 0; i < 3; ++i)
        addRow(table, {{"NOME", QStringLiteral("P%1").arg(i)}});
    grid->setMultiSelect(true);
    clickCell(4, "NOME");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(1, "NOME"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(5, "NOME"));
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(table.RecNo(), 6);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(2, "NOME"));
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{1, 2, 3, 4, 5}));

    grid->setMultiSelect(false);
    clickCell(0, "NOME");
    EXPECT_EQ(grid->selectedRows(), std::vector<int>{0});
}

// A lookup cell shows its key's text, edits with the list of choices, posts a choice at once and refuses
// an empty value with its message, writing nothing.
TEST_F(Grid, LookupCellPostsAChoiceAtOnceAndRefusesAnEmptyValue) {
    const int situacao = grid->columnIndex("SITUACAO");
    std::vector<GridColumn> colunas = grid->dataModel()->columns();
    colunas[size_t(situacao)].lookup = {{"A", "Aberto"}, {"P", "Pago"}};
    colunas[size_t(situacao)].requiredMessage = "Situação é um campo obrigatório.";
    grid->setColumns(colunas);
    EXPECT_EQ(cell(0, "SITUACAO").data().toString(), "Pago");
    EXPECT_EQ(cell(1, "SITUACAO").data().toString(), "Aberto");

    // Picked from the list with the keys: written and posted, the row leaves edit at once.
    grid->setFocus();
    grid->setCurrentIndex(cell(1, "SITUACAO"));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* combo = grid->findChild<QComboBox*>("lookupEditor");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Aberto");
    EXPECT_EQ(combo->count(), 2);
    QTest::keyClick(combo, Qt::Key_Down);
    QCoreApplication::processEvents();
    if (table.FieldByName("SITUACAO")->AsString() != "P") { // styles that open the list on arrows
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.FieldByName("SITUACAO")->AsString(), "P");
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(cell(1, "SITUACAO").data().toString(), "Pago");

    // Delete empties the cell: refused with the column's message, nothing written, still in browse.
    dialogs->clear();
    grid->setCurrentIndex(cell(1, "SITUACAO"));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(dialogs->texts(), QStringList{"Situação é um campo obrigatório."});
    EXPECT_EQ(table.FieldByName("SITUACAO")->AsString(), "P");
    EXPECT_EQ(table.State(), DataSetState::Browse);
    EXPECT_EQ(grid->currentIndex().column(), situacao);

    // Without a message the cell may be emptied, and that posts too.
    colunas[size_t(situacao)].requiredMessage.clear();
    grid->setColumns(colunas);
    grid->setCurrentIndex(cell(1, "SITUACAO"));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_TRUE(table.FieldByName("SITUACAO")->IsNull());
    EXPECT_EQ(table.State(), DataSetState::Browse);
}

TEST_F(Grid, SelectedRowAndColouringHook) {
    grid->setCellColorHook([this](int row, db::Field* field, CellColors& colors) {
        if (grid->dataModel()->valueAt(row, "SITUACAO").toString() == "A" && !colors.selected)
            colors.background = Qt::red;
        if (field && field->FieldName() == "NOME" && colors.selected) colors.foreground = Qt::yellow;
    });
    auto pixel = [&](int row, const char* field) {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect r = grid->visualRect(cell(row, field));
        return image.pixelColor(r.right() - 2, r.top() + 2);
    };
    EXPECT_EQ(pixel(0, "VALOR"), QColor(10, 36, 106)); // a number's cell: its left side holds no text
    EXPECT_EQ(pixel(1, "VALOR"), QColor(Qt::red));
    EXPECT_EQ(pixel(2, "VALOR"), QColor(Qt::white));
    table.SetRecNo(2);
    EXPECT_EQ(pixel(1, "VALOR"), QColor(10, 36, 106));
    EXPECT_EQ(pixel(0, "VALOR"), QColor(Qt::white));
}

// Where typing goes: the focused cell of the selected row shows unselected when it takes typing; a cell
// that does not, and the rest of the row, keep the selection's colours.
TEST_F(Grid, TheCellTakingTheTypingStandsOutOfItsSelectedRow) {
    const int valor = grid->columnIndex("VALOR");
    const int nome = grid->columnIndex("NOME");
    grid->setColumnEditable(valor, true);
    grid->setColumnEditable(nome, false);
    grid->setFocus();
    // The cell's lightness inside its frame: the selection is dark navy, an unselected cell light.
    auto claro = [&](int row, const char* field) {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect r = grid->visualRect(cell(row, field));
        return image.pixelColor(r.right() - 3, r.top() + 3).lightness() > 180;
    };
    grid->setCurrentIndex(cell(0, "VALOR"));
    ASSERT_TRUE(grid->hasFocus());
    EXPECT_TRUE(claro(0, "VALOR"));
    grid->setCurrentIndex(cell(0, "NOME"));
    EXPECT_FALSE(claro(0, "NOME"));
    EXPECT_FALSE(claro(0, "VALOR"));
}

} // namespace

namespace {

// Rows that come in as they are asked for, as a query's do.
class PagedRows : public db::DataSet {
public:
    static constexpr int kTotal = 2000;

protected:
    Loaded InternalOpen() override {
        Loaded l;
        l.columns = {{"N", FieldType::Integer}, {"VALOR", FieldType::Float}};
        auto served = std::make_shared<int>(0);
        auto next = [served](size_t count, std::vector<std::vector<QVariant>>& rows) {
            for (; count > 0 && *served < kTotal; --count, ++*served)
                rows.push_back({qlonglong(*served + 1), 0.5 * (*served + 1)});
            return *served < kTotal;
        };
        next(50, l.rows);
        l.more = next;
        return l;
    }
};

class PagedGrid : public erp::test::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        rows.Open();
        grid = new DbGrid;
        grid->setDataSource(&pagedSource);
        grid->resize(400, 300);
        showWith(grid);
    }
    PagedRows rows;
    db::DataSource pagedSource{&rows};
    DbGrid* grid = nullptr;
};

TEST_F(PagedGrid, RowsComeAsTheGridScrollsAndFootersSeeEveryRow) {
    const int first = grid->dataModel()->rowCount();
    EXPECT_GE(first, 50);
    EXPECT_LT(first, PagedRows::kTotal);
    for (int i = 0; i < 20 && grid->dataModel()->rowCount() < PagedRows::kTotal; ++i) {
        grid->scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(grid->dataModel()->rowCount(), PagedRows::kTotal);
    EXPECT_EQ(grid->dataModel()->displayText(PagedRows::kTotal - 1, 0), "2000");

    // Reopened, with a sum below: every row is read for it.
    rows.Close();
    rows.Open();
    EXPECT_LT(grid->dataModel()->rowCount(), PagedRows::kTotal);
    grid->setColumnFooter(grid->columnIndex("VALOR"), FooterKind::Sum, "##,###,##0.00");
    EXPECT_EQ(grid->footerText(grid->columnIndex("VALOR")), "1.000.500,00");
    EXPECT_EQ(grid->dataModel()->rowCount(), PagedRows::kTotal);
    rows.Close();
    rows.Open();
    EXPECT_EQ(grid->dataModel()->rowCount(), PagedRows::kTotal);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
