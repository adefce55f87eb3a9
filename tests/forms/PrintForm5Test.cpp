// The print base form and the export dialog: the guarded report buttons, the PDF export with its
// overwrite question and naming, the spreadsheet exports of a real query read back, and the opening
// of the written spreadsheet.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <stdexcept>

#include "forms/C_Print_Form5.h"
#include "forms/U_RelatorioExportar.h"
#include "platform/db/Query.h"
#include "platform/report/BandedReport.h"
#include "platform/report/VectorPipeline.h"
#include "platform/ui/LangDispatcher.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ReportTestUtil.h"
#include "support/ScriptedDialogs.h"

using erp::test::ScopedDialogs;
using erp::test::ScriptedDialogs;
using erp::ui::DialogResult;
using erp::ui::MsgDlgType;

namespace {

// The tests compare these messages with the dialogs character by character, down to the blank
// before a line break, so wording changed in the forms has to be changed here as well.
const QString kSobrescrever =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExportado = QStringLiteral("Relatório exportado com sucesso");
const QString kVisualizar = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kErroPlanilha = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");

// A one-page report.
struct RelatorioSimples {
    // pipe is declared before report because report is built from its address; members are
    // destroyed in reverse order, so the pipe also outlives the report. Its single column N holds
    // the rows 1 and 2, few enough for the page count of 1 that the PDF test expects.
    erp::report::VectorPipeline pipe{{"N"}, {{1}, {2}}};
    erp::report::BandedReport report{&pipe};
    RelatorioSimples() { report.detail().addDataText("N", QRectF(0, 0, 40, 6)); }
};

// A file that cannot be opened gives an empty array, just like an empty file, so a comparison with
// expected bytes also fails when the file is missing.
QByteArray conteudo(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first sheet of an .xlsx as "A1" -> "text|value", "number|value" or "date|serial".
QHash<QString, QString> planilha(const QString& file) {
    // A text cell stores an index into this list, so the strings are gathered in file order. One
    // entry per "t" element matches those indexes as long as each string is written as a single
    // run.
    QStringList strings;
    QXmlStreamReader ss(erp::report::test::zipMember(file, "xl/sharedStrings.xml"));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            strings << ss.readElementText();
    QHash<QString, QString> formats;
    QStringList xfDates; // per cell style: "date" when its number format shows a date
    // A date cell holds a plain number and only its style tells it apart. The way leads from the
    // cell's "s" index to an xf, from its numFmtId to a format code, and a code containing "yy"
    // means "date". An id without a numFmt element finds an empty code and counts as "number".
    QXmlStreamReader st(erp::report::test::zipMember(file, "xl/styles.xml"));
    // The styles part can also hold xf elements under cellStyleXfs. Counting those would shift the
    // indexes the cells use, so only the ones inside cellXfs are kept.
    bool inCellXfs = false;
    while (!st.atEnd()) {
        const auto token = st.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (st.name() == QLatin1String("numFmt"))
                formats.insert(st.attributes().value("numFmtId").toString(),
                               st.attributes().value("formatCode").toString());
            else if (st.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && st.name() == QLatin1String("xf"))
                xfDates << (formats.value(st.attributes().value("numFmtId").toString()).contains("yy")
                                ? "date"
                                : "number");
        } else if (token == QXmlStreamReader::EndElement && st.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    QHash<QString, QString> cells;
    QXmlStreamReader ws(erp::report::test::zipMember(file, "xl/worksheets/sheet1.xml"));
    while (!ws.atEnd()) {
        if (ws.readNext() != QXmlStreamReader::StartElement || ws.name() != QLatin1String("c")) continue;
        const QString ref = ws.attributes().value("r").toString();
        const bool text = ws.attributes().value("t") == QLatin1String("s");
        // A cell without a style index takes the first style, since toInt gives 0 for an empty
        // text; an index past the end of the list falls back to "number".
        const QString kind = text ? "text" : xfDates.value(ws.attributes().value("s").toInt(), "number");
        QString value;
        // readNextStartElement stays among the children of this cell and returns false at its
        // closing tag, which leaves the outer loop ready for the next cell. Other children are
        // skipped whole so that the scan does not descend into them.
        while (ws.readNextStartElement())
            if (ws.name() == QLatin1String("v"))
                value = ws.readElementText();
            else
                ws.skipCurrentElement();
        // A cell element without a value is still entered, for example as "number|", so a
        // reference absent from the result means that the sheet has no element for that cell at
        // all.
        cells.insert(ref, kind + '|' + (text ? strings.value(value.toInt()) : value));
    }
    return cells;
}

// Entities 1 to 3 of the test database with a number, a date and a NULL beside them.
struct ConsultaEntidades {
    // db comes first so that the test database is set up before the query uses it and torn down
    // only after the query is gone.
    erp::test::ErpTestDatabase db;
    erp::db::Query query;
    explicit ConsultaEntidades(const QString& where = {}) {
        query.DatabaseName = QStringLiteral("Data_Base");
        // The select order fixes the sheet columns A to E, and the ordering fixes the rows: entity
        // 1 lands in row 2, below the header, and entity 3 in row 4. The optional condition goes
        // in before ORDER BY.
        query.SetSQL(QStringLiteral("SELECT ID_ENTIDADE, NOME, CNPJ_CPF, ID_ENTIDADE * 1.5 VALOR, "
                                    "TO_DATE('15/03/2024', 'DD/MM/YYYY') DATA FROM TORQA_VEN.ENTIDADE %1 "
                                    "ORDER BY ID_ENTIDADE")
                         .arg(where));
        // VALOR and DATA are expressions, not table columns, so their types are declared by hand,
        // before Open; the export typed by field expects a number and a date from them.
        query.DeclareFieldType(QStringLiteral("VALOR"), erp::db::FieldType::Float);
        query.DeclareFieldType(QStringLiteral("DATA"), erp::db::FieldType::DateTime);
        query.Open();
        // Only NOME gets a label, so the header checks cover both sources: "Nome" comes from the
        // label, ID_ENTIDADE from the field name.
        query.FieldByName("NOME")->SetDisplayLabel(QStringLiteral("Nome"));
    }
};

// A report form whose handlers provoke the guard: one clicks its own button again from inside, the
// other fails on its first run only. The counters tell how many clicks reached a handler.
class RelatorioDialogo : public TF_Print_Form5 {
public:
    void B_VisualizaClick() override {
        ++visualizacoes;
        // If the guard let this click through, the handler would call itself without end; with the
        // guard each outer click raises the count by exactly one.
        B_Visualiza->click(); // a second click while the report runs
    }
    void B_ImprimeClick() override {
        ++impressoes;
        if (impressoes == 1) throw std::runtime_error("impressora indisponível");
    }
    int visualizacoes = 0;
    int impressoes = 0;
};

TEST(PrintForm5, ReportButtonsIgnoreASecondClickWhileTheirReportRuns) {
    ScopedDialogs dialogs;
    RelatorioDialogo form;
    form.AfterConstruction();

    form.B_Visualiza->click();
    EXPECT_EQ(form.visualizacoes, 1);
    form.B_Visualiza->click();
    EXPECT_EQ(form.visualizacoes, 2) << "free again once the report has ended";

    // The first click throws inside the handler and the second runs to its end. The exception has
    // to become a message before it leaves click(), and the button has to be freed on that path
    // too; the single text below belongs to the first run.
    form.B_Imprime->click();
    form.B_Imprime->click();
    EXPECT_EQ(form.impressoes, 2) << "free again after a failure";
    EXPECT_EQ(dialogs->texts(), QStringList({"impressora indisponível"}));
}

TEST(PrintForm5, CaptionsInTheThreeLanguages) {
    TF_Print_Form5 form;
    // The form has not been shown, so isVisibleTo asks whether B_Envia would appear together with
    // it.
    EXPECT_FALSE(form.B_Exportar->isVisible() || form.B_Envia->isVisibleTo(&form));
    const struct {
        int language;
        const char *form, *visualiza, *imprime, *sair;
    } rows[] = {{erp::ui::TsiLangDispatcher::English, "Report", "&View", "&Print", "E&xit"},
                {erp::ui::TsiLangDispatcher::Spanish, "Reporte", "&Ver", "&Imprime", "&Salir"},
                {erp::ui::TsiLangDispatcher::Portuguese, "Relatorio", "&Visualiza", "&Imprime", "&Sair"}};
    // The same form goes through all the languages, so each switch has to replace the texts left
    // by the one before.
    for (const auto& r : rows) {
        form.siLang_F_Print_Form5->SetActiveLanguage(r.language);
        EXPECT_EQ(form.Caption(), r.form);
        EXPECT_EQ(form.B_Visualiza->text(), r.visualiza);
        EXPECT_EQ(form.B_Imprime->text(), r.imprime);
        EXPECT_EQ(form.B_Sair->text(), r.sair);
    }
}

TEST(PrintForm5, PdfExportAsksBeforeOverwriting) {
    RelatorioSimples relatorio;
    TF_Print_Form5 form;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("relatorio.pdf");

    {
        // The target does not exist yet, so no question is expected and no answer is queued.
        ScopedDialogs dialogs;
        form.exportar_pdf(relatorio.report, pdf);
        EXPECT_EQ(dialogs->texts(), QStringList({kExportado}));
        EXPECT_EQ(dialogs->calls().front().type, MsgDlgType::Information);
        EXPECT_EQ(erp::report::test::pdfPageCount(pdf), 1);
    }
    // A short text in place of the PDF makes the two outcomes distinguishable: after No the file
    // still reads "antigo", after Yes it has one PDF page again. Closing it first puts the bytes
    // on disk before the export looks at the file.
    QFile antigo(pdf);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    {
        ScopedDialogs dialogs;
        dialogs->answer(DialogResult::No);
        form.exportar_pdf(relatorio.report, pdf);
        EXPECT_EQ(dialogs->texts(), QStringList({kSobrescrever})) << "no success message";
        EXPECT_EQ(dialogs->calls().front().type, MsgDlgType::Warning);
        EXPECT_EQ(conteudo(pdf), "antigo");
    }
    {
        ScopedDialogs dialogs;
        dialogs->answer(DialogResult::Yes);
        form.exportar_pdf(relatorio.report, pdf);
        EXPECT_EQ(dialogs->texts(), QStringList({kSobrescrever, kExportado}));
        EXPECT_EQ(erp::report::test::pdfPageCount(pdf), 1);
    }
}

TEST(RelatorioExportar, SaveWritesTheChosenFormatUnderTheTypedName) {
    ConsultaEntidades consulta;
    RelatorioSimples relatorio;
    QTemporaryDir dir;
    // The cases share one directory, so an ausente name must not be one that an earlier case
    // writes. Each PDF name in gravado must also be new, or the overwrite question would come
    // first and displace the message checked below.
    const struct {
        const char* digitado;
        int formato; // 0 Excel, 1 PDF
        const char* gravado;
        const char* ausente;
    } casos[] = {
        {"rel", 1, "rel.pdf", "rel"},
        {"rel.xlsx", 1, "rel.xlsx.pdf", "rel.xlsx"},
        {"rel.PDF", 1, "rel.PDF.pdf", "rel.PDF"}, // appended whatever the name ends in
        {"planilha.xlsx", 0, "planilha.xlsx", "planilha.xlsx.pdf"},
    };
    for (const auto& c : casos) {
        ScopedDialogs dialogs;
        // Only the Excel export ends with a question here, and No keeps the written file from
        // being opened.
        if (c.formato == 0) dialogs->answer(DialogResult::No);
        TF_RelatorioExportar form;
        form.AfterConstruction();
        ASSERT_TRUE(F_Print_Form5) << "created with the dialog";
        form.Q_Registro = &consulta.query;
        form.ppRelatorio = &relatorio.report;
        form.caminho->setText(dir.filePath(QString::fromLatin1(c.digitado)));
        form.cxComboFormaExportar->setCurrentIndex(c.formato);
        // B_Localiza is the button captioned Salvar, so this click runs the export selected in the
        // combo box.
        form.B_Localiza->click();
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(c.gravado)))) << c.digitado;
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(c.ausente)))) << c.digitado;
        // value(0) yields an empty text when no dialog came up, so the case fails instead of
        // reading past the end of the list.
        EXPECT_EQ(dialogs->texts().value(0), c.formato == 0 ? kVisualizar : kExportado) << c.digitado;
    }
    EXPECT_FALSE(F_Print_Form5) << "released with the dialog";
}

TEST(RelatorioExportar, EmptyPathAndFileChooser) {
    TF_RelatorioExportar form;
    EXPECT_EQ(form.Caption(), "Exportar");
    EXPECT_EQ(form.B_Localiza->text(), "&Salvar");
    QTemporaryDir dir;
    // The form has to be shown for the visibility checks to mean anything, since a child of a
    // hidden form is never visible.
    form.Show();
    EXPECT_EQ(form.cxComboFormaExportar->currentText(), "Excel");
    EXPECT_FALSE(form.b_detalhe->isVisible() || form.b_imprime->isVisible());
    {
        ScopedDialogs dialogs;
        // The focus starts on another control, so finding it on caminho afterwards proves that the
        // refused save moved it there.
        form.cxComboFormaExportar->setFocus();
        form.B_Localiza->click();
        EXPECT_EQ(dialogs->texts(),
                  QStringList({"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"}));
        EXPECT_EQ(form.focusWidget(), form.caminho);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
    {
        // The chooser's default extension is xlsx; cancelling keeps the path.
        ScopedDialogs dialogs;
        // One answer is queued for each of the three clicks, in order. The extension is added only
        // to a name without one: "lista" becomes lista.xlsx, while "lista.ods" stays as typed.
        dialogs->answerText(dir.filePath("lista")).answerCancel().answerText(dir.filePath("lista.ods"));
        form.b_arquivo->click();
        EXPECT_EQ(form.caminho->text(), dir.filePath("lista.xlsx"));
        form.b_arquivo->click();
        EXPECT_EQ(form.caminho->text(), dir.filePath("lista.xlsx"));
        form.b_arquivo->click();
        EXPECT_EQ(form.caminho->text(), dir.filePath("lista.ods"));
    }
    form.Close();
}

TEST(RelatorioExportar, ExportarRelatorioShowsTheDialogWithItsValues) {
    ConsultaEntidades consulta;
    RelatorioSimples relatorio;
    TF_Print_Form5 base;
    bool valores = false;
    // The step is prepared before exportar_relatorio because it has to act while that call shows
    // the dialog; its click on B_Sair closes the dialog again. A failed ASSERT inside the lambda
    // leaves only the lambda, so the result is carried out in valores and checked after the call.
    erp::test::ModalStep<> acao([&](QWidget& janela) {
        auto* form = qobject_cast<TF_RelatorioExportar*>(&janela);
        ASSERT_TRUE(form);
        EXPECT_EQ(form, F_RelatorioExportar.data());
        valores = form->Q_Registro == &consulta.query && form->ppRelatorio == &relatorio.report &&
                  form->NumeroTotalColunas == 4;
        EXPECT_EQ(form->cxComboFormaExportar->currentText(), "Excel");
        form->B_Sair->click();
    });
    base.exportar_relatorio(&consulta.query, &relatorio.report, 4);
    ASSERT_TRUE(acao.ran());
    EXPECT_TRUE(valores);
    EXPECT_FALSE(F_RelatorioExportar);
}

TEST(PrintForm5, SpreadsheetOfARealQueryTypedByField) {
    ConsultaEntidades consulta;
    TF_Print_Form5 form;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("entidades.xlsx");
    ScopedDialogs dialogs;
    dialogs->answer(DialogResult::Yes);

    form.exportar_excel2(&consulta.query, arquivo);

    // The calls are indexed below, so a different count has to end the test here. The order
    // matters too: the question comes first, and the file is opened only after the Yes.
    ASSERT_EQ(dialogs->calls().size(), 2u);
    EXPECT_EQ(dialogs->calls()[0].text, kVisualizar);
    EXPECT_EQ(dialogs->calls()[0].type, MsgDlgType::Confirmation);
    EXPECT_EQ(dialogs->calls()[1].kind, ScriptedDialogs::Kind::ShellOpen);
    EXPECT_EQ(dialogs->calls()[1].text, "file://" + arquivo) << "opened with the desktop's program";

    const auto cells = planilha(arquivo);
    // D2 is 1 * 1.5. E2 counts days from 30 December 1899: 45292 for 1 January 2024 plus 74 makes
    // 45366 for 15 March. C2 has only digits but stays text, because this export goes by the
    // field's type.
    const struct {
        const char* ref;
        const char* expected;
    } casos[] = {
        {"A1", "text|ID_ENTIDADE"}, {"B1", "text|Nome"},           {"D1", "text|VALOR"},
        {"A2", "number|1"},         {"B2", "text|PRODUTOR ATIVO"}, {"C2", "text|12345678909"},
        {"D2", "number|1.5"},       {"E2", "date|45366"},          {"B4", "text|Nome com Acentuação"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cells.value(c.ref, "<blank>"), c.expected) << c.ref;
    EXPECT_FALSE(cells.contains("C4")) << "NULL leaves the cell blank";
    // The header and three entities fill rows 1 to 4, so row 5 must not exist.
    EXPECT_FALSE(cells.contains("A5"));
    EXPECT_TRUE(erp::report::test::zipMember(arquivo, "xl/workbook.xml").contains("name=\"Relatório\""));
}

TEST(PrintForm5, SpreadsheetOfAnEmptyQueryAndFailures) {
    // No row matches, but the open query still knows its five fields, which is all the header row
    // needs.
    ConsultaEntidades vazia(QStringLiteral("WHERE ID_ENTIDADE < 0"));
    TF_Print_Form5 form;
    QTemporaryDir dir;
    {
        ScopedDialogs dialogs;
        dialogs->answer(DialogResult::No);
        form.exportar_excel2(&vazia.query, dir.filePath("vazia.xlsx"));
        EXPECT_EQ(dialogs->texts(), QStringList({kVisualizar})) << "not opened";
        const auto cells = planilha(dir.filePath("vazia.xlsx"));
        EXPECT_EQ(cells.size(), 5) << "the header row only";
        EXPECT_EQ(cells.value("E1"), "text|DATA");
    }
    {
        ScopedDialogs dialogs;
        // The directory was never created, so the file cannot be written; the error has to be the
        // only message, with no question about viewing.
        form.exportar_excel2(&vazia.query, dir.filePath("nao/existe/x.xlsx"));
        EXPECT_EQ(dialogs->texts(), QStringList({kErroPlanilha}));
        EXPECT_EQ(dialogs->calls().front().type, MsgDlgType::Information);
    }
    {
        // No program to open the file with.
        class SemPrograma : public ScriptedDialogs {
        public:
            // The base class is still called so that the attempt is recorded among the calls; only
            // the result is turned into a failure.
            bool ShellOpen(const QString& path) override {
                ScriptedDialogs::ShellOpen(path);
                return false;
            }
        };
        // The raw pointer is kept to read the recorded calls after ownership has passed to
        // setDialogs. It is good only until the earlier dialogs are put back, so the checks come
        // before that.
        auto* sem = new SemPrograma;
        sem->answer(DialogResult::Yes);
        auto anterior = erp::ui::setDialogs(std::unique_ptr<erp::ui::Dialogs>(sem));
        form.exportar_excel2(&vazia.query, dir.filePath("vazia.xlsx"));
        EXPECT_EQ(sem->texts().last(),
                  "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se "
                  "algum destes softwares estão instalado!");
        EXPECT_EQ(sem->calls().back().type, MsgDlgType::Warning);
        erp::ui::setDialogs(std::move(anterior));
    }
}

TEST(PrintForm5, AutomationExportTypesCellsByTheirText) {
    ConsultaEntidades consulta;
    TF_Print_Form5 form;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("automacao.xlsx");
    {
        ScopedDialogs dialogs;
        form.exportar_excel(&consulta.query, arquivo, 3);
        EXPECT_EQ(dialogs->texts(), QStringList({kExportado}));
    }
    auto cells = planilha(arquivo);
    EXPECT_EQ(cells.value("C1"), "text|CNPJ_CPF");
    EXPECT_FALSE(cells.contains("D1")) << "three columns";
    // The same column stays text in exportar_excel2; here the cell's text decides, not the field's
    // type.
    EXPECT_EQ(cells.value("C2"), "number|12345678909") << "digits become a number";
    EXPECT_EQ(cells.value("B2"), "text|PRODUTOR ATIVO");

    {
        ScopedDialogs dialogs;
        dialogs->answer(DialogResult::Yes);
        // A column count of 0 sets no limit, so D and E now appear. The file from the first export
        // is still there, hence the overwrite question before the success message.
        form.exportar_excel(&consulta.query, arquivo, 0);
        EXPECT_EQ(dialogs->texts(), QStringList({kSobrescrever, kExportado}));
    }
    cells = planilha(arquivo);
    EXPECT_EQ(cells.value("D2"), "number|1.5");
    EXPECT_EQ(cells.value("E2"), "date|45366") << "a date's text becomes a date";
}

} // namespace
