// The global search forms over a real query: word search with its operators, automatic choice of a
// single row, hidden row ids, title-click sorting, and the multi-selection form.
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/U_PesquisaGlobal.h"
#include "forms/U_PesquisaGlobal2.h"
#include "forms/U_PesquisaGlobal5.h"
#include "forms/U_PesquisaGlobal5Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

namespace {

using erp::test::ModalStep;
using namespace erp::forms;

// The inner WHERE keeps lower ids out of the results, so the expected lists hold just the rows
// inserted by SetUp, which start at 10. Because the statement already has a WHERE of its own, a
// search condition goes outside it, after it is wrapped as a subselect.
const QString kEntidades =
    QStringLiteral("SELECT ID_ENTIDADE, NOME FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE >= 10");

// GoogleTest builds a new fixture object for each test, so the database rows, the scripted dialogs
// and the error list do not carry over from one test to the next.
class PesquisaTest : public testing::Test {
protected:
    void SetUp() override {
        // The names come in near-miss pairs: 10 and 11 differ by the quote, 12 and 13 by "%"
        // against "0", 14 and 15 by "_" against "X". If a typed "100%" kept its wildcard, it would
        // find 13 as well as 12, and "lote_" would find LOTEXA too. Row 16 brings lower case and
        // accents.
        const std::pair<int, const char*> linhas[] = {
            {10, "D'AVILA AGRO"}, {11, "DAVILA AGRO"}, {12, "LOTE 100% PAGO"},   {13, "LOTE 1000 PAGO"},
            {14, "LOTE_A"},       {15, "LOTEXA"},      {16, "Fazenda São João"}, {17, "AGRO BOI"},
        };
        for (const auto& [id, nome] : linhas) {
            erp::db::Binds b;
            b.set(QStringLiteral("ID"), id);
            b.set(QStringLiteral("NOME"), QString::fromUtf8(nome));
            // Rows 13 and 15 are the inactive ones; the tests of the multi-selection form count on
            // exactly these two being filtered out.
            b.set(QStringLiteral("ATIVA"), id == 13 || id == 15 ? 0 : 1);
            db.exec(
                QStringLiteral(
                    "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (:ID, :NOME, :ATIVA)"),
                b);
        }
        // Exceptions that reach the application are collected as text, so a test can require that
        // none came or that exactly one did.
        app.SetOnException([this](const std::exception& e) { erros << QString::fromUtf8(e.what()); });
    }

    // Walks the whole data set from the first row and returns the field's values in the current
    // order, so comparing the result checks the sorting as well as the contents. The walk moves
    // the cursor, and the bookmark puts it back; without that, a later Enter or OK in a test would
    // act on another row.
    static QStringList column(erp::db::DataSet& ds, const char* field) {
        QStringList values;
        const erp::db::Bookmark here = ds.GetBookmark();
        for (ds.First(); !ds.Eof(); ds.Next())
            values << ds.FieldByName(QString::fromLatin1(field))->AsString();
        // When the bookmark no longer names a row, the cursor stays where the walk ended.
        if (ds.BookmarkValid(here)) ds.GotoBookmark(here);
        return values;
    }

    erp::test::ErpTestDatabase db;
    erp::test::ScopedDialogs dialogs;
    erp::ui::TApplication app;
    QStringList erros; // what reached the error handler
};

// Every operator, with values holding a quote, a percent sign, an underscore and accents: the value
// is bound and its wildcards escaped, so it matches literally.
TEST_F(PesquisaTest, OperatorsMatchTheTypedValueLiterally) {
    // The comparisons depend on character order: "LOTE 100% PAGO" is not above "LOTE 1000" since
    // "%" sorts before "0", while LOTE_A counts as above LOTEXA since "_" sorts after "X". "0
    // pago" as an ending finds 13 but not 12, whose name ends in "% PAGO". The spaces around "
    // d'avila agro " must be dropped for the equality to find row 10, and Identico leaves the case
    // alone, so "lote_a" finds nothing.
    struct Case {
        const char* op;
        CaseOption option;
        const char* typed;
        QStringList ids;
    } cases[] = {
        {"Contendo", CaseOption::Maiusculas, "d'avila", {"10"}},
        {"Contendo", CaseOption::Maiusculas, "100%", {"12"}},
        {"Iniciado", CaseOption::Maiusculas, "lote_", {"14"}},
        {"Finalizado", CaseOption::Maiusculas, "0 pago", {"13"}},
        {"Contendo", CaseOption::Maiusculas, "são", {"16"}},
        {"Iniciado", CaseOption::Minusculas, "FAZENDA S", {"16"}},
        {"=", CaseOption::Identico, "lote_a", {}},
        {"=", CaseOption::Identico, "LOTE_A", {"14"}},
        {"=", CaseOption::Maiusculas, " d'avila agro ", {"10"}},
        {"<", CaseOption::Maiusculas, "E", {"10", "11", "17"}},
        {"<=", CaseOption::Maiusculas, "DAVILA AGRO", {"10", "11", "17"}},
        {">", CaseOption::Maiusculas, "LOTE 1000", {"13", "14", "15"}},
        {">=", CaseOption::Maiusculas, "LOTEXA", {"14", "15"}},
        {"<>", CaseOption::Maiusculas, "LOTE_A", {"10", "11", "12", "13", "15", "16", "17"}},
    };
    for (const Case& c : cases) {
        // A new query for each case, since placing a condition changes the statement text.
        erp::db::Query q;
        q.DatabaseName = QStringLiteral("Data_Base");
        for (const QString& line : wrappedSearchSql(kEntidades, QStringLiteral("ID_ENTIDADE")))
            q.SQL().Add(line);
        // The search line comes back in two parts: the SQL text, which names the parameter, and
        // the value to bind to it. The text therefore goes into the statement before the parameter
        // is set.
        const Condition condition =
            searchLine(QStringLiteral("NOME"), c.option, QString::fromUtf8(c.op), QString::fromUtf8(c.typed));
        placeSearchCondition(q.SQL(), condition.sql);
        q.ParamByName(kSearchParam).SetAsString(condition.value);
        q.Open();
        EXPECT_EQ(column(q, "ID_ENTIDADE"), c.ids) << c.op << " " << c.typed;
        // The three LIKE operators add ESCAPE '\', which accounts for two quote characters; the
        // plain comparisons add none. If the typed text were pasted into the statement, the quotes
        // around it and the one inside "d'avila" would raise the count.
        const bool like = QStringList{"Iniciado", "Finalizado", "Contendo"}.contains(QString::fromUtf8(c.op));
        EXPECT_EQ(q.SQL().Text().count(QLatin1Char('\'')), like ? 2 : 0)
            << "no literal but the escape character in the statement";
    }
}

// Columns take the width of their contents while the window holds them; past it the widest give way.
TEST(SearchColumns, WidthsOfTheContentsUpToTheWindow) {
    // Worked through with a least width of 60: for 700, the 80 column keeps its width and the
    // other two split the remaining 620 into 310 each. For 400, both 80 and 100 are below an equal
    // share and stay, leaving 220 for the widest. For 120, an equal share would be 40, so each is
    // raised to 60 and the total of 180 goes past the window.
    struct Case {
        std::vector<int> wanted;
        int available;
        std::vector<int> fitted;
    } cases[] = {
        {{80, 420}, 700, {80, 420}},           // all fit: nothing is cut
        {{80, 420, 400}, 700, {80, 310, 310}}, // the two wide ones share what the narrow one leaves
        {{80, 420, 100}, 400, {80, 220, 100}},
        {{300, 300, 300}, 120, {60, 60, 60}}, // never narrower than the least width
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedWidths(c.wanted, c.available, 60), c.fitted) << c.available;
}

// Narrow, the long columns share the room, but each still shows its whole title.
TEST_F(PesquisaTest, TitlesStayWholeWhenTheWindowIsNarrow) {
    // The statement below selects NOME twice, so with this long name both columns want far more
    // than the 260 pixels of the form, and both must give way.
    db.exec(QStringLiteral("INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (30, "
                           "'AGROPECUARIA SANTA TEREZINHA DO VALE DO RIO PARDO E REGIAO LTDA', 1)"));
    TF_PesquisaGlobal5 form;
    form.resize(260, 300);
    QStringList cortados;
    // Open blocks until the form closes, so the step is set up before the call and runs while the
    // form is on screen. It has to close the form itself, here with Cancel, or Open would not
    // return by its own means.
    ModalStep<> acao([&](QWidget&) {
        erp::ui::DbGrid* grade = form.DBGrid1;
        const QFontMetrics titulo = grade->horizontalHeader()->fontMetrics();
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            const QString texto = grade->model()->headerData(c, Qt::Horizontal).toString();
            // The title is measured in the header's own font, which may differ from that of the
            // cells. Hidden columns are skipped because their width says nothing about what the
            // user sees.
            if (!grade->isColumnHidden(c) && grade->columnWidth(c) < titulo.horizontalAdvance(texto))
                cortados << texto;
        }
        form.B_Cancela->click();
    });
    form.Open(
        QStringLiteral("SELECT NOME \"Endereço\", NOME \"Nome do Proprietário\" FROM TORQA_VEN.ENTIDADE"), 1,
        1, 3, pgSingle, QString());
    // Without this check an empty list would also pass if the step had never run.
    ASSERT_TRUE(acao.ran());
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QLatin1Char(',')).toStdString();
}

TEST_F(PesquisaTest, LongTextsAreNotCutWhileTheWindowHasRoom) {
    db.exec(QStringLiteral("INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (30, "
                           "'AGROPECUARIA SANTA TEREZINHA DO VALE DO RIO PARDO E REGIAO LTDA', 1)"));
    TF_PesquisaGlobal5 form;
    form.resize(900, 500);
    // The measures are taken while the form is up, when the columns have their final widths, and
    // compared after Open returns.
    int largura = 0, conteudo = 0, visiveis = 0, janela = 0;
    ModalStep<> acao([&](QWidget&) {
        erp::ui::DbGrid* grade = form.DBGrid1;
        const int nome = grade->columnIndex(QStringLiteral("NOME"));
        largura = grade->columnWidth(nome);
        // Width of the bare text in the grid's font, with no cell margin added, so it is the least
        // the column must have.
        conteudo = grade->fontMetrics().horizontalAdvance(
            QStringLiteral("AGROPECUARIA SANTA TEREZINHA DO VALE DO RIO PARDO E REGIAO LTDA"));
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (!grade->isColumnHidden(c)) visiveis += grade->columnWidth(c);
        janela = grade->viewport()->width();
        form.B_Cancela->click();
    });
    // The three numbers are the result field, the default search field and the default operator,
    // all counted from 1. Here they mean ID_ENTIDADE, NOME and the third operator, Contendo.
    form.Open(kEntidades, 1, 2, 3, pgSingle, QString());
    ASSERT_TRUE(acao.ran());
    // Makes sure the name really is a wide one; with a short text the next check would hold
    // without proving anything.
    EXPECT_GT(conteudo, 260);
    EXPECT_GE(largura, conteudo) << "the longest name shows whole";
    // Giving the name its full width must not push the visible columns past the viewport.
    EXPECT_LE(visiveis, janela);
}

// A search that finds one row chooses it at once; the value typed holds a quote.
TEST_F(PesquisaTest, SingleRowFoundIsChosenAtOnce) {
    TF_PesquisaGlobal5 form;
    ModalStep<> acao([&](QWidget&) {
        EXPECT_EQ(form.Caption(), QStringLiteral("Pesquisa "));
        EXPECT_EQ(form.focusWidget(), form.Word_Search);
        EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("NOME"));
        EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_TRUE(form.RadioMaiuscula->isChecked());
        EXPECT_FALSE(form.B_Localiza->isEnabled()) << "nothing typed yet";
        // Sent as key events, the way a user types, because the test also watches the search
        // button become enabled as the text changes.
        QTest::keyClicks(form.Word_Search, QStringLiteral("d'avila"));
        EXPECT_TRUE(form.B_Localiza->isEnabled());
        // "D'AVILA" is contained in row 10 only, since row 11 is spelled without the quote. That
        // single hit makes the form choose the row and close, so the step ends with no OK or
        // Enter.
        form.B_Localiza->click();
    });
    const QVariant id = form.Open(kEntidades, 1, 2, 3, pgWordSearch, QString());
    EXPECT_FALSE(acao.leftOpen());
    EXPECT_EQ(id.toInt(), 10);
    // The query is closed by the time Open returns, so the result has to be read from the row
    // before that.
    EXPECT_FALSE(form.Query.Active());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// The word typed follows the case option as it is typed; it stays for the same lookup opened again (selected,
// so typing replaces it) and is gone in another lookup, where it would find nothing.
TEST_F(PesquisaTest, WordFollowsTheCaseOptionAndStaysOnlyInItsLookup) {
    // One form instance serves all the openings below, because the kept word lives from one Open
    // to the next on the same form.
    TF_PesquisaGlobal5 form;
    struct Caso {
        QRadioButton* opcao;
        QString esperado;
    };
    // The leading X is typed last, at the start of the text. It shows that a letter inserted in
    // the middle of existing text is converted as well: it becomes "x" under RadioMinuscula and
    // stays as typed under RadioIdentico.
    const Caso casos[] = {{form.RadioMaiuscula, QStringLiteral("XSAO JOAO")},
                          {form.RadioMinuscula, QStringLiteral("xsao joao")},
                          {form.RadioIdentico, QStringLiteral("XSao joao")}};
    for (const Caso& c : casos) {
        ModalStep<> acao([&](QWidget&) {
            c.opcao->click();
            form.Word_Search->setFocus();
            form.Word_Search->clear();
            QTest::keyClicks(form.Word_Search, QStringLiteral("Sao joao"));
            // Home moves the cursor off the end before the X is typed. If converting the case
            // rewrote the text without restoring the cursor, the cursor would not be at 1
            // afterwards.
            QTest::keyClick(form.Word_Search, Qt::Key_Home);
            QTest::keyClicks(form.Word_Search, QStringLiteral("X"));
            EXPECT_EQ(form.Word_Search->text(), c.esperado);
            EXPECT_EQ(form.Word_Search->cursorPosition(), 1) << "typing goes on where it was";
            form.B_Cancela->click();
        });
        form.Open(kEntidades, 1, 2, 3, pgWordSearch, QString());
        EXPECT_TRUE(acao.ran());
    }

    QString inicial;
    // Shared by the three openings: it notes the word found on entry and then types "agro" over
    // it. RadioMaiuscula is clicked first because the loop above ended on RadioIdentico, and the
    // expected word is in capitals.
    auto leInicial = [&](QWidget&) {
        form.RadioMaiuscula->click();
        inicial = form.Word_Search->text();
        // An empty field has nothing to select, which is the case when another lookup is opened.
        if (!inicial.isEmpty()) {
            EXPECT_TRUE(form.Word_Search->hasSelectedText());
        }
        // Typed without clearing the field: the old word disappears only because it is selected.
        // Otherwise the next opening would find both words joined instead of "AGRO".
        QTest::keyClicks(form.Word_Search, QStringLiteral("agro"));
        form.B_Cancela->click();
    };
    {
        // This opening only leaves "AGRO" behind for the next one; what it finds on entry is not
        // checked.
        ModalStep<> acao(leInicial);
        form.Open(kEntidades, 1, 2, 3, pgWordSearch, QString());
    }
    {
        ModalStep<> acao(leInicial);
        form.Open(kEntidades, 1, 2, 3, pgWordSearch, QString());
        EXPECT_EQ(inicial, QStringLiteral("AGRO")) << "the same lookup again";
    }
    {
        ModalStep<> acao(leInicial);
        // Only the statement differs from the previous calls, so it is the SQL text that tells one
        // lookup from another.
        form.Open(QStringLiteral("SELECT ID_ENTIDADE, NOME, ATIVA FROM TORQA_VEN.ENTIDADE"), 1, 2, 3,
                  pgWordSearch, QString());
        EXPECT_EQ(inicial, QString()) << "another lookup";
    }
}

// Several rows: the list stays on the first; a second search replaces the first condition; a title
// click sorts by its column and keeps the condition; Enter in the grid chooses the current row.
TEST_F(PesquisaTest, SearchesReplaceTheConditionAndTitleClicksSort) {
    // The values are collected inside the step at each stage, since the later actions change the
    // same query.
    TF_PesquisaGlobal5 form;
    QStringList primeira, segunda, ordenada;
    QString sql;
    ModalStep<> acao([&](QWidget&) {
        form.Word_Search->setText(QStringLiteral("lote"));
        QTest::keyClick(form.Word_Search, Qt::Key_Return); // searches, then the grid takes the focus
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.focusWidget(), form.DBGrid1);
        primeira = column(form.Query, "ID_ENTIDADE");
        // "lote" and "agro" have no row in common, so if the second condition were added to the
        // first the list would be empty instead of 10, 11 and 17.
        form.Word_Search->setText(QStringLiteral("agro"));
        form.B_Localiza->click();
        segunda = column(form.Query, "ID_ENTIDADE");
        EXPECT_EQ(form.Query.RecNo(), 1);
        // The signal is emitted directly, which spares the test from finding the pixel position of
        // the header section.
        emit form.DBGrid1->titleClicked(QStringLiteral("NOME"));
        ordenada = column(form.Query, "ID_ENTIDADE");
        sql = form.Query.SQL().Text();
        form.DBGrid1->setFocus();
        // Sorted by name, the first row is AGRO BOI, so Enter on the current row returns 17 and
        // not 10, which came first before the sort.
        QTest::keyClick(form.DBGrid1, Qt::Key_Return);
    });
    // The last argument names the column for the initial order; the title click later replaces it
    // with NOME.
    const QVariant id = form.Open(kEntidades, 1, 2, 3, pgWordSearch, QStringLiteral("ID_ENTIDADE"));
    EXPECT_FALSE(acao.leftOpen());
    EXPECT_EQ(primeira, (QStringList{"12", "13", "14", "15"}));
    EXPECT_EQ(segunda, (QStringList{"10", "11", "17"}));
    EXPECT_EQ(ordenada, (QStringList{"17", "10", "11"}));
    // The caller's statement stays untouched inside the parentheses. The condition and the order
    // each follow their own marker comment, and there is one of each although the test searched
    // twice and sorted by two columns. The value appears only as :PESQUISA.
    EXPECT_EQ(sql, QStringLiteral("SELECT * FROM (\n") + kEntidades +
                       QStringLiteral(
                           "\n)\n/* Clausula WHERE */\nWHERE Upper(\"NOME\") LIKE :PESQUISA ESCAPE '\\'\n"
                           "/* Clausula ORDER BY */\nORDER BY \"NOME\"\n"));
    EXPECT_EQ(id.toInt(), 17);
}

// A ROWID column is never offered nor shown, also after a search reopens the query; Cancel gives Null.
TEST_F(PesquisaTest, RowIdsStayHiddenAndCancelGivesNull) {
    TF_PesquisaGlobal5 form;
    QStringList campos;
    bool escondida = false;
    bool escondidaDepois = false;
    ModalStep<> acao([&](QWidget&) {
        for (int i = 0; i < form.ComboBox1->count(); ++i)
            campos << form.ComboBox1->itemText(i);
        // The unquoted alias rowid becomes ROWID in the result, and this name is what gets the
        // column hidden, even though it holds an ordinary id here.
        escondida = form.DBGrid1->isColumnHidden(form.DBGrid1->columnIndex(QStringLiteral("ROWID")));
        // Each of the eight names contains an "o", so the search returns several rows and the form
        // stays open for the second look at the column.
        form.Word_Search->setText(QStringLiteral("o"));
        form.B_Localiza->click();
        escondidaDepois = form.DBGrid1->isColumnHidden(form.DBGrid1->columnIndex(QStringLiteral("ROWID")));
        QTest::keyClick(form.DBGrid1, Qt::Key_Escape);
    });
    // Result field 1 is the hidden column: a ROWID can be the value a caller asks for even though
    // the user never sees it.
    const QVariant resultado = form.Open(
        QStringLiteral("SELECT ID_ENTIDADE rowid, NOME FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE >= 10"), 1,
        1, 3, pgWordSearch);
    EXPECT_FALSE(acao.leftOpen());
    EXPECT_EQ(campos, QStringList{QStringLiteral("NOME")});
    EXPECT_TRUE(escondida);
    EXPECT_TRUE(escondidaDepois);
    EXPECT_FALSE(resultado.isValid());
}

TEST_F(PesquisaTest, ListOnlyStyleReturnsThePickedRow) {
    TF_PesquisaGlobal5 form;
    ModalStep<> acao([&](QWidget&) {
        // In the pgSingle style there is no search, so the word panel and its button are hidden,
        // the menu item is disabled and the focus starts in the grid.
        EXPECT_FALSE(form.Panel1->isVisible());
        EXPECT_FALSE(form.B_Localiza->isVisible());
        EXPECT_FALSE(form.Pesquisar1->isEnabled());
        EXPECT_EQ(form.focusWidget(), form.DBGrid1);
        // Model rows count from 0, so with the list ordered by ID_ENTIDADE index 2 is id 12. The
        // result field is 2, hence the name and not the id is returned.
        form.DBGrid1->setCurrentIndex(form.DBGrid1->model()->index(2, 0));
        form.B_OK->click();
    });
    const QVariant nome = form.Open(kEntidades, 2, 2, 3, pgSingle, QStringLiteral("ID_ENTIDADE"));
    EXPECT_EQ(nome.toString(), QStringLiteral("LOTE 100% PAGO"));
}

// The older twin: its own operator order, ROWID listed, and a search that keeps even a single row on
// screen for the user to choose.
TEST_F(PesquisaTest, OlderTwinKeepsTheResultOnScreen) {
    TF_PesquisaGlobal2 form;
    QStringList campos;
    ModalStep<> acao([&](QWidget&) {
        // Operators are passed by position, and this form lists Contendo first. The same search is
        // therefore operator 1 here and operator 3 in TF_PesquisaGlobal5.
        EXPECT_EQ(form.ComboBox2->itemText(0), QStringLiteral("Contendo"));
        EXPECT_TRUE(form.B_Pesquisa->isEnabled());
        for (int i = 0; i < form.ComboBox1->count(); ++i)
            campos << form.ComboBox1->itemText(i);
        // Index 2 is NOME, because ROWID takes index 0 in this form's list.
        form.ComboBox1->setCurrentIndex(2);
        form.Word_Search->setText(QStringLiteral("d'avila"));
        form.B_Pesquisa->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Query.RecordCount(), 1);
        form.DBGrid1->setFocus();
        QTest::keyClick(form.DBGrid1, Qt::Key_Return);
    });
    // ROWID counts as the first field, so result field 2 is ID_ENTIDADE.
    const QVariant id = form.Open(
        QStringLiteral(
            "SELECT ID_ENTIDADE rowid, ID_ENTIDADE, NOME FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE >= 10"),
        2, 2, 1, pgWordSearch);
    EXPECT_FALSE(acao.leftOpen());
    EXPECT_EQ(campos, (QStringList{"ROWID", "ID_ENTIDADE", "NOME"}));
    EXPECT_EQ(id.toInt(), 10);
}

// The oldest form runs the caller's own query with WordSearch bound; a title click toggles the
// direction; a click that breaks the statement says "Erro no filtro!" and puts it back.
TEST_F(PesquisaTest, OldestFormBindsWordSearchAndTogglesTheOrder) {
    // Open takes no arguments in this form: the statement, the result field and the word search
    // flag are set on the form beforehand and must agree with each other.
    TF_PesquisaGlobal form;
    form.Query.DatabaseName = QStringLiteral("Data_Base");
    // The comparison belongs to the caller's statement, which uses Upper(NOME); the form supplies
    // only the value, so "lote" has to reach the parameter in capitals to find anything.
    form.Query.SQL().SetText(kEntidades + QStringLiteral(" AND Upper(NOME) LIKE :WordSearch"));
    form.ResultField = 2;
    form.WordSearch = true;
    QStringList todas, iniciadas, asc, desc;
    ModalStep<> acao([&](QWidget&) {
        // Before a word is typed the bound value must match every row, so all eight are listed.
        todas = column(form.Query, "ID_ENTIDADE");
        form.Word_Search->setText(QStringLiteral("lote"));
        form.RadioButton2->setChecked(true);
        form.B_Pesquisa->click();
        iniciadas = column(form.Query, "ID_ENTIDADE");
        // The first click on a column sorts it ascending, the second on the same column
        // descending. OK then takes the first row of the descending list, LOTE_A with id 14.
        emit form.DBGrid1->titleClicked(QStringLiteral("NOME"));
        asc = column(form.Query, "NOME");
        emit form.DBGrid1->titleClicked(QStringLiteral("NOME"));
        desc = column(form.Query, "NOME");
        form.B_OK->click();
    });
    const QVariant nome = form.Open();
    EXPECT_EQ(todas.size(), 8);
    EXPECT_EQ(iniciadas, (QStringList{"12", "13", "14", "15"}));
    EXPECT_EQ(asc, (QStringList{"LOTE 100% PAGO", "LOTE 1000 PAGO", "LOTEXA", "LOTE_A"}));
    EXPECT_EQ(desc, (QStringList{"LOTE_A", "LOTEXA", "LOTE 1000 PAGO", "LOTE 100% PAGO"}));
    EXPECT_EQ(nome.toString(), QStringLiteral("LOTE_A"));
    // GetResults gives the columns of the chosen row, counted from 1, after the form has closed;
    // it is not limited to the result field.
    EXPECT_EQ(form.GetResults(1).toInt(), 14);
    EXPECT_EQ(form.GetResults(2).toString(), QStringLiteral("LOTE_A"));

    // "where" inside a column alias splits the statement in the wrong place.
    form.Query.SQL().SetText(QStringLiteral("SELECT ID_ENTIDADE, NOME AS NOWHERE FROM TORQA_VEN.ENTIDADE"
                                            " WHERE ID_ENTIDADE >= 10"));
    // The new statement has no :WordSearch parameter, so the flag must go off with it.
    form.WordSearch = false;
    QString depois;
    int linhas = 0;
    ModalStep<> erro([&](QWidget&) {
        emit form.DBGrid1->titleClicked(QStringLiteral("NOWHERE"));
        // Read right after the failed click, to show that both the text and the open rows are
        // back. The line break at the end of the expected text comes from reading the statement as
        // a list of lines.
        depois = form.Query.SQL().Text();
        linhas = form.Query.RecordCount();
        form.B_Cancela->click();
    });
    EXPECT_FALSE(form.Open().isValid());
    // The failure is reported once, through the scripted dialogs, and the form stays usable:
    // Cancel still closes it in the normal way.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Erro no filtro!")});
    EXPECT_EQ(dialogs->calls().front().type, erp::ui::MsgDlgType::Error);
    EXPECT_EQ(depois,
              QStringLiteral(
                  "SELECT ID_ENTIDADE, NOME AS NOWHERE FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE >= 10\n"));
    EXPECT_EQ(linhas, 8);
    EXPECT_EQ(form.GetResults(1).toInt(), 14) << "Cancel leaves the last row kept";
}

// ---- multi-selection form --------------------------------------------------------------------------

const QString kSelecao = QStringLiteral("SELECT 0 SEL, ID_ENTIDADE, NOME, ATIVA ATIVO FROM "
                                        "TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE >= 10 ORDER BY ID_ENTIDADE");

// Ticks a row through the model's check state, as a click on its box would. The row counts from 0
// in the list as currently shown, filter included. A failed ASSERT leaves only this function; the
// calling test goes on.
void marca(TF_PesquisaGlobal5Report& form, int linha) {
    QAbstractItemModel* model = form.cxGrid1DBTableView1->model();
    ASSERT_TRUE(model->setData(model->index(linha, TF_PesquisaGlobal5Report::grdColunSelecionado),
                               Qt::Checked, Qt::CheckStateRole));
}

// Open puts the parameters back to these values however it ends, by a choice, a cancel or a
// failure. A caller must therefore set Sql and the rest again before each Open.
void expectDefaults(const TParametrosPesquisa& p) {
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_EQ(p.ResultField, 1);
    EXPECT_EQ(p.DefaultField, 2);
    EXPECT_EQ(p.DefaultOperator, 3);
    EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
    EXPECT_EQ(p.Style, pgWordSearch);
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
}

// Ticked rows come back in the grid's order, whatever order they were ticked in; the active flag
// narrows the list to active rows at first.
TEST_F(PesquisaTest, MultipleSelectionReturnsTheTickedValuesInGridOrder) {
    TF_PesquisaGlobal5Report form;
    // The constant 0 aliased SEL is the tick column, and ATIVA renamed to ATIVO is what makes the
    // form offer the active filter.
    form.parametrosPesquisa.Sql = kSelecao;
    form.parametrosPesquisa.utilizaMultiplasSelecao = true;
    QStringList listadas, campos;
    ModalStep<> acao([&](QWidget&) {
        EXPECT_TRUE(form.pnlAtivo->isVisible()) << "the statement names ATIVO";
        EXPECT_TRUE(form.pnlMultiplasSelecao->isVisible());
        listadas = column(form.Query, "ID_ENTIDADE");
        for (int i = 0; i < form.ComboBox1->count(); ++i)
            campos << form.ComboBox1->itemText(i);
        erp::ui::DbGrid* grade = form.cxGrid1DBTableView1;
        EXPECT_EQ(grade->columnFieldName(1), QStringLiteral("ID_ENTIDADE"));
        EXPECT_FALSE(grade->isColumnHidden(2));
        // The statement's fourth column is ATIVO: the form uses it for the filter but keeps it out
        // of both the grid and the field list.
        EXPECT_TRUE(grade->isColumnHidden(3)) << "the active flag is not shown";
        EXPECT_TRUE(grade->isColumnHidden(TF_PesquisaGlobal5Report::grdAtivo));
        EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString().trimmed(), QString());
        // With 13 filtered out, the rows are 10, 11, 12, 14, 16 and 17, so row 3 is id 14.
        marca(form, 3); // 14
        marca(form, 0); // 10
        marca(form, 2); // 12
        form.B_OK->click();
    });
    const std::optional<QStringList> escolha = form.Open();
    EXPECT_FALSE(acao.leftOpen());
    EXPECT_EQ(listadas, (QStringList{"10", "11", "12", "14", "16", "17"}));
    EXPECT_EQ(campos, (QStringList{"ID_ENTIDADE", "NOME"}));
    ASSERT_TRUE(escolha.has_value());
    // Result field 1 gives ID_ENTIDADE, not SEL: the tick column is left out of the count in a
    // multiple selection.
    EXPECT_EQ(*escolha, (QStringList{"10", "12", "14"}));
    expectDefaults(form.parametrosPesquisa);
    EXPECT_EQ(db.count(QStringLiteral("TORQA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE >= 10")), 8)
        << "ticks are never written";

    // Inverting, then a double click that ticks its row too.
    form.parametrosPesquisa.Sql = kSelecao;
    // The parameters are filled in again because the previous Open reset them.
    form.parametrosPesquisa.utilizaMultiplasSelecao = true;
    form.parametrosPesquisa.ResultField = 2;
    ModalStep<> inverte([&](QWidget&) {
        marca(form, 0);
        marca(form, 2);
        // Inverting has to visit all the rows; standing on the second one first shows that it
        // returns there.
        form.Query.SetRecNo(2);
        form.b_InverterSelecao->click();
        EXPECT_EQ(form.Query.RecNo(), 2) << "back on the row it was on";
        form.Query.SetRecNo(1);
        // Inverting the ticks on 10 and 12 leaves 11, 14, 16 and 17 ticked. The double click adds
        // row 10 and confirms at once, which gives the five names expected below.
        emit form.cxGrid1DBTableView1->doubleClicked(form.cxGrid1DBTableView1->model()->index(0, 2));
    });
    const std::optional<QStringList> invertida = form.Open();
    ASSERT_TRUE(invertida.has_value());
    EXPECT_EQ(*invertida,
              (QStringList{"D'AVILA AGRO", "DAVILA AGRO", "LOTE_A", "Fazenda São João", "AGRO BOI"}));
}

TEST_F(PesquisaTest, MultipleSelectionWithOneRowReturnsTheWholeRow) {
    TF_PesquisaGlobal5Report form;
    form.parametrosPesquisa.Sql = kSelecao;
    form.parametrosPesquisa.utilizaMultiplasSelecao = true;
    ModalStep<> acao([&](QWidget&) {
        form.Word_Search->setText(QStringLiteral("d'avila"));
        form.B_Localiza->click();
    });
    const std::optional<QStringList> escolha = form.Open();
    ASSERT_TRUE(escolha.has_value());
    // A single hit is chosen without a tick. The result is then each column of that row in
    // statement order, SEL and ATIVO included, and not just the result field.
    EXPECT_EQ(*escolha, (QStringList{"0", "10", "D'AVILA AGRO", "1"}));
}

// Inactive rows on request, in red; neither situation checked is refused and leaves the list; Cancel
// returns nothing and resets the parameters.
TEST_F(PesquisaTest, ActiveFilterAndCancel) {
    TF_PesquisaGlobal5Report form;
    // Without a SEL column and with the multiple selection off, the tick column stays hidden while
    // the active filter still works.
    form.parametrosPesquisa.Sql =
        QStringLiteral("SELECT ID_ENTIDADE, NOME, ATIVA ATIVO FROM TORQA_VEN.ENTIDADE"
                       " WHERE ID_ENTIDADE >= 10 ORDER BY ID_ENTIDADE");
    QStringList inativas, ambas, depois;
    QColor corInativa;
    ModalStep<> acao([&](QWidget&) {
        EXPECT_FALSE(form.pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(form.cxGrid1DBTableView1->isColumnHidden(TF_PesquisaGlobal5Report::grdColunSelecionado));
        // The list starts with active rows only, so the inactive box is ticked first; clearing the
        // active one first would leave neither checked and be refused.
        form.chkInativos->click();
        form.chkAtivos->click();
        inativas = column(form.Query, "ID_ENTIDADE");
        form.chkAtivos->click();
        ambas = column(form.Query, "ID_ENTIDADE");
        erp::ui::CellColors cores;
        // With both situations shown in id order, row 3 is id 13. The hook is asked for the colour
        // directly, without painting the grid.
        form.cxGrid1DBTableView1->cellColorHook()(3, nullptr, cores); // 13, inactive
        corInativa = cores.foreground;
        form.chkAtivos->click();
        // This clears the last checked situation. The form shows its message and does not run the
        // query again, so the list keeps rows 13 and 15.
        form.chkInativos->click();
        depois = column(form.Query, "ID_ENTIDADE");
        form.B_Cancela->click();
    });
    EXPECT_FALSE(form.Open().has_value());
    EXPECT_EQ(inativas, (QStringList{"13", "15"}));
    EXPECT_EQ(ambas.size(), 8);
    EXPECT_EQ(corInativa, QColor(Qt::red));
    EXPECT_EQ(depois, inativas);
    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
    EXPECT_EQ(dialogs->calls().front().type, erp::ui::MsgDlgType::Information);
    expectDefaults(form.parametrosPesquisa);
}

// A failed query is never handed back as the user's choice: the error is shown and nothing returned.
TEST_F(PesquisaTest, MultipleSelectionShowsAFailureInsteadOfReturningIt) {
    TF_PesquisaGlobal5Report form;
    // NADA is not a column of the table, so the query fails as the form opens. No step is needed
    // to close it, as Open returns by itself.
    form.parametrosPesquisa.Sql = QStringLiteral("SELECT 0 SEL, NADA FROM TORQA_VEN.ENTIDADE");
    form.parametrosPesquisa.utilizaMultiplasSelecao = true;
    EXPECT_FALSE(form.Open().has_value());
    ASSERT_EQ(erros.size(), 1);
    expectDefaults(form.parametrosPesquisa);

    // The statement fails in a search while the form is up; OK then chooses nothing.
    erros.clear();
    form.parametrosPesquisa.Sql = kSelecao;
    form.parametrosPesquisa.utilizaMultiplasSelecao = true;
    ModalStep<> acao([&](QWidget&) {
        // A row is ticked before the failure, so an OK that still used the old ticks would return
        // its id.
        marca(form, 0);
        // The form reads Sql again at each search, so changing it here makes the next search fail
        // while the form is on screen.
        form.parametrosPesquisa.Sql = QStringLiteral("SELECT 0 SEL, NADA FROM TORQA_VEN.ENTIDADE");
        form.Pesquisar1->trigger();
        EXPECT_EQ(erros.size(), 1);
        form.B_OK->click();
    });
    EXPECT_FALSE(form.Open().has_value());
    EXPECT_FALSE(acao.leftOpen());
}

} // namespace
