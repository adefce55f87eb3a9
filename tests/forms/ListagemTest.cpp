// The list printouts of the browse lists: columns taken from a grid, the landscape switch and the
// columns left out, alignment, the company logo, the PDF they make and the preview they open in.
#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "forms/U_Listagem.h"
#include "forms/U_Listagem5.h"
#include "forms/U_Preview.h"
#include "platform/db/Query.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ReportTestUtil.h"
#include "support/ScriptedDialogs.h"

using namespace erp::report;
using erp::db::FieldType;
using erp::report::test::pdfPageCount;
using erp::report::test::pdfText;
using erp::test::ScopedDialogs;
using erp::ui::DbGrid;
using erp::ui::GridColumn;

namespace {

// Millimetres per pixel at 96 pixels to the inch: report geometry is in millimetres, grid widths
// are in pixels.
constexpr double kMmPerPixel = 25.4 / 96.0;

// Captions are read as UTF-8 because they carry accents; field names are plain ASCII, for which
// Latin-1 is enough.
GridColumn coluna(const char* field, const char* caption, int width, bool visible = true) {
    GridColumn c;
    c.fieldName = QString::fromLatin1(field);
    c.caption = QString::fromUtf8(caption);
    c.width = width;
    c.visible = visible;
    return c;
}

// The entities of a temporary ERP database shown in a grid, as a browse list shows its query.
struct ListaEntidades {
    // Members are destroyed in reverse order, so the grid goes before the source, the source
    // before the query and the query before the database each one relies on.
    erp::test::ErpTestDatabase db;
    erp::db::Query query;
    erp::db::DataSource source{&query};
    DbGrid grid;

    // Adds `novas` people with IDs from 100 upwards to the entities the database already holds.
    // `where` is pasted in front of ORDER BY, so it has to be a whole clause with its keyword;
    // when empty, every entity is listed.
    explicit ListaEntidades(int novas, const QString& where = {}) {
        for (int i = 0; i < novas; ++i) {
            erp::db::Binds b;
            b.set("ID", 100 + i);
            b.set("NOME", QStringLiteral("PECUARISTA NÚMERO %1").arg(i + 1));
            // The long long literal is needed because eleven digits do not fit a 32-bit int;
            // adding i gives each person a different document.
            b.set("DOC", QStringLiteral("%1").arg(10000000000LL + i));
            db.exec(QStringLiteral(
                        "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_PESSOA, CNPJ_CPF, UF, "
                        "ATIVA) VALUES (:ID, :NOME, 'F', :DOC, 'GO', 1)"),
                    b);
        }
        query.DatabaseName = QStringLiteral("Data_Base");
        query.SetSQL(QStringLiteral("SELECT ID_ENTIDADE, NOME, CNPJ_CPF, TIPO_PESSOA, UF, ATIVA FROM "
                                    "TORQA_VEN.ENTIDADE %1 ORDER BY ID_ENTIDADE")
                         .arg(where));
        query.Open();
        grid.setDataSource(&source);
    }
    ~ListaEntidades() { grid.setDataSource(nullptr); }

    // Portrait holds 190 mm (718 px): the fourth column turns the page; UF does not fit even in
    // landscape (277 mm) and is left out, the narrow ATIVA after it still fits.
    void colunasLargas() {
        // The first three columns take 80 + 380 + 150 = 610 pixels, within the 718 of portrait;
        // the fourth makes 730 and forces the turn.
        grid.setColumns({coluna("ID_ENTIDADE", "Código", 80), coluna("NOME", "Nome", 380),
                         coluna("CNPJ_CPF", "CNPJ/CPF", 150), coluna("TIPO_PESSOA", "Tipo de Pessoa", 120),
                         coluna("UF", "Estado da Federação", 300), coluna("ATIVA", "Ativa", 60)});
    }
};

// Runs the pdfinfo command line tool and returns what it prints. If the tool cannot be started the
// result is empty, so an expectation on its contents fails instead of passing unnoticed.
QString pdfInfo(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Counts only items that hold a picture: an image item with a null image puts nothing on the page
// and must not pass for a logo.
int imagensComLogo(const Page& page) {
    int n = 0;
    for (const PageItem& item : page.items())
        if (const auto* image = std::get_if<ImageItem>(&item); image && !image->image.isNull()) ++n;
    return n;
}

// Encodes a small picture in memory, to be stored as a company's logo. The fill matters because a
// new QImage has undefined pixels.
QByteArray png() {
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(Listagem, ARealListTurnsToLandscapeAndLeavesOutWhatStillOverflows) {
    ListaEntidades lista(100);
    lista.colunasLargas();
    TF_Listagem5 listagem;
    // Both positions are read before CriaRelatorio, which moves the items when it turns the page.
    // The expected 328 pixels are about 86.8 mm, in line with the 87 mm by which A4 landscape
    // (297) is wider than portrait (210).
    const double emissaoRetrato = listagem.QRLabel5->geometry().x();
    const double paginaRetrato = listagem.QRSysData2->geometry().x();

    listagem.CriaRelatorio(&lista.grid);
    listagem.QRLabel1->setText(QStringLiteral("Listagem de Entidades"));

    EXPECT_TRUE(listagem.List().isLandscape());
    EXPECT_EQ(listagem.List().columns(),
              QStringList({"Código", "Nome", "CNPJ/CPF", "Tipo de Pessoa", "Ativa"}));
    EXPECT_EQ(listagem.List().droppedColumns(), QStringList({"Estado da Federação"}));
    EXPECT_EQ(listagem.QRLabel4->text(), " TORQA - Sistemas Corporativos");
    // The footer's time and page items follow the wider page, by the 328 pixels of the designs.
    EXPECT_NEAR((listagem.QRLabel5->geometry().x() - emissaoRetrato) / kMmPerPixel, 328, 2);
    EXPECT_NEAR((listagem.QRSysData2->geometry().x() - paginaRetrato) / kMmPerPixel, 328, 2);
    // Header and data of a column share their place and width, the grid's width in pixels.
    const auto* nome = dynamic_cast<Label*>(listagem.ColumnHeaderBand1->elements().at(1).get());
    // Header and detail bands hold one element per printed column in the same order, so index 1 is
    // NOME in both. A different element type would make the cast null, which the assertion below
    // catches before the pointers are used.
    const auto* dado = dynamic_cast<DataText*>(listagem.DetailBand1->elements().at(1).get());
    ASSERT_TRUE(nome && dado);
    EXPECT_EQ(dado->field(), "NOME");
    EXPECT_EQ(nome->geometry().x(), dado->geometry().x());
    // 380 pixels are about 100.54 mm.
    EXPECT_NEAR(nome->geometry().width(), 380 * kMmPerPixel, 0.01);

    QTemporaryDir dir;
    // The path is given without an extension and print returns the name it really wrote, with .pdf
    // added.
    const QString pdf = print(listagem, Device::PDFFile, dir.filePath("entidades"));
    ASSERT_EQ(pdf, dir.filePath("entidades.pdf"));
    const int paginas = pdfPageCount(pdf);
    // The 103 rows are the 100 inserted here and 3 that the database came with.
    EXPECT_GE(paginas, 3) << "103 rows";
    // generate() lays the report out again, and both runs must break it into the same number of
    // pages.
    EXPECT_EQ(paginas, listagem.generate().pageCount());
    // Titles, heading and footer have to be repeated on each page, not just on the first. The word
    // boundary after the page number keeps page 1 from matching a text such as 10.
    for (int p = 1; p <= paginas; ++p) {
        const QString texto = pdfText(pdf, p);
        EXPECT_TRUE(
            texto.contains(QRegularExpression("Código\\s+Nome\\s+CNPJ/CPF\\s+Tipo de Pessoa\\s+Ativa")))
            << p;
        EXPECT_FALSE(texto.contains("Estado da Federação")) << p;
        EXPECT_TRUE(texto.contains("Listagem de Entidades")) << p;
        EXPECT_TRUE(texto.contains("TORQA - Sistemas Corporativos")) << p;
        EXPECT_TRUE(texto.contains(QRegularExpression("Emissão:\\s+\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d")))
            << p;
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\b").arg(p)))) << p;
    }
    const QString primeira = pdfText(pdf, 1);
    // The first row is one the database came with. F followed directly by 1 shows that the data of
    // UF was left out along with its title.
    EXPECT_TRUE(primeira.contains(QRegularExpression("1\\s+PRODUTOR ATIVO\\s+12345678909\\s+F\\s+1")))
        << primeira.toStdString();
    // The query sorts by ID, so the last person inserted, number 100 with ID 199, must close the
    // last page.
    EXPECT_TRUE(pdfText(pdf, paginas).contains("PECUARISTA NÚMERO 100"));
    // A4 landscape is about 841.9 x 595.3 points; the pattern accepts 841 or 842, with or without
    // decimals.
    EXPECT_TRUE(
        pdfInfo(pdf).contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts")))
        << pdfInfo(pdf).toStdString();
}

// The two columns need 80 + 380 = 460 of the 718 pixels of portrait, so the page must not turn.
// The rows the database came with are enough to produce one page.
TEST(Listagem, NarrowColumnsStayPortrait) {
    ListaEntidades lista(0);
    lista.grid.setColumns({coluna("ID_ENTIDADE", "Código", 80), coluna("NOME", "Nome", 380)});
    TF_Listagem listagem;
    listagem.CriaRelatorio(&lista.grid);
    EXPECT_FALSE(listagem.List().isLandscape());
    const Document pages = listagem.generate();
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.page(0).size(), QSizeF(210, 297));
    EXPECT_TRUE(pages.page(0).texts().contains("TORQA - Sistemas Corporativos"));
}

// Documento is hidden in the grid and tells the variants apart: TF_Listagem and the banded view of
// TF_Listagem5 leave it out, while the default and table views of TF_Listagem5 print it.
TEST(Listagem, WhichColumnsEachListingAndGridKindPrints) {
    ListaEntidades lista(0);
    lista.grid.setColumns({coluna("ID_ENTIDADE", "Código", 60), coluna("NOME", "Nome", 200),
                           coluna("CNPJ_CPF", "Documento", 100, false), coluna("UF", "UF", 30)});
    const QStringList visiveis{"Código", "Nome", "UF"};
    const QStringList todas{"Código", "Nome", "Documento", "UF"};

    TF_Listagem antiga;
    antiga.CriaRelatorio(&lista.grid);
    EXPECT_EQ(antiga.List().columns(), visiveis);

    TF_Listagem5 padrao;
    padrao.CriaRelatorio(&lista.grid);
    EXPECT_EQ(padrao.List().columns(), todas);

    TF_Listagem5 tabela;
    tabela.CriaRelatorio(&lista.grid, TF_Listagem5::TGridView::TableView);
    EXPECT_EQ(tabela.List().columns(), todas);

    TF_Listagem5 bandas;
    bandas.CriaRelatorio(&lista.grid, TF_Listagem5::TGridView::BandedView);
    EXPECT_EQ(bandas.List().columns(), visiveis);

    // Columns follow the order the grid shows them in.
    lista.grid.horizontalHeader()->moveSection(3, 0);
    // The move took UF from the fourth place to the first. Documento stays hidden, so three
    // columns remain, in their new order.
    TF_Listagem movida;
    movida.CriaRelatorio(&lista.grid);
    EXPECT_EQ(movida.List().columns(), QStringList({"UF", "Código", "Nome"}));
}

// Builds one column per field type and reads each report's alignments as a string of R, C and L,
// one letter per column. The dataset gets no rows because only the field types matter here.
TEST(Listagem, AlignmentByListingAndGridKind) {
    erp::db::ClientDataset dados;
    const struct {
        const char* name;
        FieldType type;
    } campos[] = {{"INTEIRO", FieldType::Integer},   {"REAL", FieldType::Float},
                  {"TEXTO", FieldType::String},      {"DATA", FieldType::Date},
                  {"DATAHORA", FieldType::DateTime}, {"MEMO", FieldType::Memo}};
    for (const auto& c : campos)
        dados.AddFieldDef(QString::fromLatin1(c.name), c.type, 20);
    dados.CreateDataSet();
    erp::db::DataSource source(&dados);
    DbGrid grid;
    grid.setDataSource(&source);
    std::vector<GridColumn> colunas;
    for (const auto& c : campos)
        colunas.push_back(coluna(c.name, c.name, 60));
    grid.setColumns(colunas);

    // The mask drops the vertical flags, which would otherwise spoil the comparison. L stands for
    // whatever is neither right nor centred. The static_cast relies on the detail band holding
    // nothing but text elements.
    auto alinhamentos = [](erp::forms::RunTimeReport& r) {
        QString out;
        for (const auto& e : r.Bands().detail().elements()) {
            const Qt::Alignment a =
                static_cast<TextElement*>(e.get())->alignment() & Qt::AlignHorizontal_Mask;
            out += a == Qt::AlignRight ? 'R' : a == Qt::AlignHCenter ? 'C' : 'L';
        }
        return out;
    };
    // Reads the titles separately from the data, since the older listing may align the two
    // differently, as the last expectations show.
    auto titulos = [](erp::forms::RunTimeReport& r) {
        QString out;
        for (const auto& e : r.Bands().columnHeader().elements()) {
            const Qt::Alignment a =
                static_cast<TextElement*>(e.get())->alignment() & Qt::AlignHorizontal_Mask;
            out += a == Qt::AlignRight ? 'R' : a == Qt::AlignHCenter ? 'C' : 'L';
        }
        return out;
    };

    //                         INTEIRO REAL TEXTO DATA DATAHORA MEMO
    TF_Listagem5 padrao;
    // By default only the two numeric types go to the right, in titles and data alike.
    padrao.CriaRelatorio(&grid);
    EXPECT_EQ(alinhamentos(padrao), "RRLLLL");
    EXPECT_EQ(titulos(padrao), "RRLLLL");
    TF_Listagem5 tabela;
    tabela.CriaRelatorio(&grid, TF_Listagem5::TGridView::TableView);
    // The table view also sends text and date-time to the right, while plain dates and memos stay
    // left; the banded titles below follow the same pattern.
    EXPECT_EQ(alinhamentos(tabela), "RRRLRL");
    TF_Listagem5 bandas;
    bandas.CriaRelatorio(&grid, TF_Listagem5::TGridView::BandedView);
    EXPECT_EQ(titulos(bandas), "RRRLRL");

    // The older listing copies the grid: titles as the title bar aligns them, data as the cells.
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignRight);
    // Column 2 is TEXTO. The setting touches its cells only, so the third data letter becomes C
    // while its title stays R like the rest of the title bar.
    grid.setColumnAlignment(2, Qt::AlignHCenter);
    TF_Listagem antiga;
    antiga.CriaRelatorio(&grid);
    EXPECT_EQ(titulos(antiga), "RRRRRR");
    EXPECT_EQ(alinhamentos(antiga), "RRCLLL");
    grid.setDataSource(nullptr);
}

// Two ways to have nothing to print: a grid without a data source, which yields neither columns
// nor pages, and a query that is open but returns no rows.
TEST(Listagem, WithoutDataSetOrRowsNothingPrints) {
    DbGrid semDados;
    TF_Listagem5 vazia;
    vazia.CriaRelatorio(&semDados);
    EXPECT_TRUE(vazia.List().columns().isEmpty());
    EXPECT_EQ(vazia.generate().pageCount(), 0);

    ListaEntidades lista(0, QStringLiteral("WHERE ID_ENTIDADE < 0"));
    lista.colunasLargas();
    TF_Listagem5 semLinhas;
    semLinhas.CriaRelatorio(&lista.grid);
    // The step has to exist before Preview is called, because a modal window would hold up the
    // lines after it. Should one open, the step closes it and ran() turns true. Events are
    // processed before that check so that a window still pending would count.
    erp::test::ModalStep<> janela([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    semLinhas.Preview();
    QApplication::processEvents();
    EXPECT_FALSE(janela.ran()) << "no preview without rows";
}

// Both reports are generated while the logo is stored. The column is then cleared for all
// companies, so a picture in the next run of `nova` can only come from the report object itself,
// and a report created afterwards must find none.
TEST(Listagem, CompanyLogoIsLoadedOncePerReport) {
    // No people are added: the rows already present give the reports a first page to look at.
    ListaEntidades lista(0);
    lista.grid.setColumns({coluna("NOME", "Nome", 300)});
    erp::db::Binds logo;
    logo.set("LOGO", png());
    lista.db.exec(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1"),
                  logo);

    TF_Listagem5 nova;
    nova.CriaRelatorio(&lista.grid);
    TF_Listagem antiga;
    antiga.CriaRelatorio(&lista.grid);
    EXPECT_EQ(imagensComLogo(nova.generate().page(0)), 1);
    EXPECT_EQ(imagensComLogo(antiga.generate().page(0)), 1);

    // Not looked up again for the same report object.
    lista.db.exec(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET LOGOTIPO = NULL"));
    EXPECT_EQ(imagensComLogo(nova.generate().page(0)), 1);

    // A company without logo prints the header without it.
    TF_Listagem5 semLogo;
    semLogo.CriaRelatorio(&lista.grid);
    semLogo.QRLabel1->setText(QStringLiteral("Sem logotipo"));
    const Document pages = semLogo.generate();
    EXPECT_EQ(imagensComLogo(pages.page(0)), 0);
    EXPECT_TRUE(pages.page(0).texts().contains("Sem logotipo"));
}

TEST(Listagem, PreviewOpensMaximizedWithTheWholePageInView) {
    ListaEntidades lista(40);
    lista.colunasLargas();
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(&lista.grid);
    listagem.QRLabel1->setText(QStringLiteral("Listagem de Entidades"));
    // F_Preview must still be null at the end of the test although this presenter is installed.
    erp::forms::InstallPreviewPresenter();

    QTemporaryDir dir;
    // The starting values all differ from the expected ones, so a step that never fills them in
    // makes the expectations fail.
    ReportViewer::ZoomMode zoom = ReportViewer::ZoomMode::Percent;
    int paginas = 0;
    bool maximizada = false;
    QString titulo;
    // The window can only be examined while Preview is running it, so its state is copied to
    // locals and checked afterwards. A failed ASSERT in here leaves just the lambda, not the test.
    erp::test::ModalStep<> acao([&](QWidget& janela) {
        auto* viewer = janela.findChild<ReportViewer*>();
        ASSERT_TRUE(viewer);
        zoom = viewer->zoomMode();
        paginas = viewer->pageCount();
        maximizada = janela.windowState().testFlag(Qt::WindowMaximized);
        titulo = janela.windowTitle();
        // Saved as PDF, whatever the name typed.
        ScopedDialogs dialogs;
        // The answer must be queued before the click that opens the file dialog. The name has no
        // extension; the file is looked for below as lista.pdf.
        dialogs->answerText(dir.filePath("lista"));
        janela.findChild<QToolButton*>("B_Salvar")->click();
        EXPECT_EQ(dialogs->calls().at(0).text, "Arquivo PDF (*.pdf)");
        // Closing the window lets Preview return; otherwise the step would be reported as left
        // open.
        janela.findChild<QToolButton*>("B_Fechar")->click();
    });
    listagem.Preview();

    ASSERT_TRUE(acao.ran());
    EXPECT_FALSE(acao.leftOpen());
    // The saved file must have the same two pages that the viewer showed.
    EXPECT_EQ(pdfPageCount(dir.filePath("lista.pdf")), 2);
    EXPECT_EQ(zoom, ReportViewer::ZoomMode::WholePage);
    EXPECT_EQ(paginas, 2);
    EXPECT_TRUE(maximizada);
    EXPECT_EQ(titulo, "Listagem de Entidades");
    EXPECT_FALSE(F_Preview) << "list printouts have their own preview";
}

} // namespace
