// The print button and its printer: no weighings, the set-up dialog accepted (a PDF printer) or cancelled,
// a failing layout, and the faults the romaneio must not repeat.
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <type_traits>

#include "RomaneioFixture.h"
#include "module/Seams.h"
#include "platform/core/Errors.h"
#include "platform/os/Os.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"
#include "support/ReportTestUtil.h"

using namespace erp;
using namespace erp::test;
using lots_settlement::CodigoEmpresa;
using lots_settlement::IdLoteAbate;
using lots_settlement::TRomaneio;
using report::MatrixPrinter;

namespace {

static_assert(!std::is_convertible_v<IdLoteAbate, CodigoEmpresa> &&
                  !std::is_convertible_v<CodigoEmpresa, IdLoteAbate>,
              "a lot and a company never change places");

// A lot without weighings: the message, and neither a page nor the printer dialog, for every text layout.
TEST_F(RomaneioFixture, LoteSemPesagens) {
    for (const char* layout : {"", "LAYOUT_L", "LAYOUT_G", "LAYOUT_J", "LAYOUT_I", "LAYOUT_K"}) {
        SCOPED_TRACE(layout);
        dialogs->clear();
        configura(QString::fromLatin1(layout));
        romaneio.RDprint1.Abrir();
        romaneio.RDprint1.Fechar();
        romaneio.SpeedButton3Click(IdLoteAbate{300}, CodigoEmpresa{1}, QDateTime());
        EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Não há dados para impressão do relatório!")});
        EXPECT_TRUE(romaneio.RDprint1.textBytes().isEmpty());
    }
    EXPECT_EQ(setups, 0);
}

// Accepted on a PDF printer: one PDF page per composed page, the text in the paper's columns; the
// condensed entries of G's right column are drawn whole.
TEST_F(RomaneioFixture, ImpressaoNumaImpressoraPdf) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("romaneio.pdf"));
    MatrixPrinter::setSetupDialog([&](QPrinter& printer) {
        ++setups;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    loteComCarcacas(300, 113);
    configura(QStringLiteral("LAYOUT_G"));
    imprime(300);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(report::test::pdfPageCount(pdf), romaneio.RDprint1.pageCount());
    EXPECT_TRUE(report::test::pdfText(pdf, 1).contains(QStringLiteral("PECUARISTA: PRODUTOR ATIVO")));
    if (qEnvironmentVariableIsSet("ROMANEIO_PDF_COPY"))
        QFile::copy(pdf, qEnvironmentVariable("ROMANEIO_PDF_COPY"));

    // The same pages drawn on an image: ink on the right column's totals, none past the paper's edge.
    QImage pagina = romaneio.RDprint1.renderPage(0, 100);
    ASSERT_FALSE(pagina.isNull());
    auto tinta = [&](double x0mm, double x1mm, int linha) {
        const double k = 100 / 25.4;
        const int y0 = int((10 + (linha - 1) * 25.4 / 6) * k), y1 = int((10 + linha * 25.4 / 6) * k);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = int(x0mm * k); x < int(x1mm * k) && x < pagina.width(); ++x)
                n += qGray(pagina.pixel(x, y)) < 128;
        return n;
    };
    // Line 9 on A4: 80 columns shrunk to the 190 mm between the margins; the right column's entry (45
    // condensed characters) starts at column 41 and is drawn to its last digit, with nothing after it.
    const double escala = 190 / (80 * 2.54);
    const double inicio = 10 + 40 * 2.54 * escala, fim = inicio + 45 * (25.4 / 17) * escala;
    EXPECT_GT(tinta(fim - 6, fim, 9), 0);
    EXPECT_EQ(tinta(fim + 1.5, 210, 9), 0);
    EXPECT_GT(tinta(inicio, inicio + 5, 9), 0);

    // Layout J on the same printer: expanded and bold texts, 90 columns at 12 characters per inch.
    configura(QStringLiteral("LAYOUT_J"));
    imprime(100);
    EXPECT_EQ(setups, 2);
    EXPECT_EQ(report::test::pdfPageCount(pdf), 1);
    EXPECT_TRUE(report::test::pdfText(pdf, 1).contains(QStringLiteral("RESUMO DO ROMANEIO")));
    if (qEnvironmentVariableIsSet("ROMANEIO_PDF_COPY"))
        QFile::copy(pdf, qEnvironmentVariable("ROMANEIO_PDF_COPY") + QStringLiteral(".J.pdf"));
}

// Cancelled: nothing printed, the report closed; a failing layout closes it too.
TEST_F(RomaneioFixture, ImpressaoCanceladaOuComFalha) {
    configura(QString());
    imprime(100);
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(romaneio.RDprint1.cancelado());
    EXPECT_FALSE(romaneio.RDprint1.isOpen());

    banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET LAYOUT_PESAGEM_CARCACA = 'LAYOUT_D'"));
    banco.exec(QStringLiteral("DROP TABLE TORQA_PEC.QUALIDADE_CARCACA"));
    EXPECT_ANY_THROW(imprime(100));
    EXPECT_FALSE(romaneio.RDprint1.isOpen());
    EXPECT_EQ(setups, 1);
}

// Layout I prints the producer, farm and city of the lot it prints, whatever the detail shows.
TEST_F(RomaneioFixture, LayoutIComOsDadosDoProprioLote) {
    romaneio.Q_PesagemCarcaca.ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetValue(400);
    romaneio.Q_PesagemCarcaca.Open();
    MatrixPrinter rd;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("i.txt"));
    TRomaneio::ImprimeRomaneioLayoutI(rd, false, arquivo, IdLoteAbate{100});
    const QString texto = QString::fromLatin1(le(arquivo));
    EXPECT_TRUE(texto.contains(QStringLiteral("PECUARISTA: PRODUTOR ATIVO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("FAZENDA...: Fazenda Boa Vista")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CIDADE.....: Goi")));
    EXPECT_FALSE(texto.contains(QStringLiteral("tio Outro")));
}

// A company without cattle parameters: a clear message and no file, rather than an empty romaneio.
TEST_F(RomaneioFixture, EmpresaSemParametros) {
    loteComCarcacas(400, 3);
    configura(QStringLiteral("LAYOUT_J"));
    EXPECT_THROW(TRomaneio::ArquivosRomaneioAcerto(20, {400}, CodigoEmpresa{2}), core::EAbort);
    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral(
                  "A empresa 2 não tem os parâmetros de gado cadastrados; o romaneio do lote 1 "
                  "não pode ser gerado.")});
    EXPECT_FALSE(QFile::exists(os::workingFolder() + TRomaneio::NomeArquivoRomaneio(20, 400)));
}

// The typification code of ten characters keeps the register sequence beside it.
TEST_F(RomaneioFixture, CodigoDaTipificacaoNaoCobreASequencia) {
    configura(QString());
    const QString texto = QString::fromLatin1(imprime(100));
    EXPECT_TRUE(texto.contains(QStringLiteral("Vaca      CASTRADO01 0005"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Boi       M  0001")));
}

// Each run starts its range afresh: the e-mail of lot 100 after lot 200 counts all of lot 100.
TEST_F(RomaneioFixture, FaixaDePesagensDeCadaExecucao) {
    configura(QString(), QStringLiteral("LAYOUT_B"));
    imprime(200);
    const QString depois = QString::fromLatin1(imprime(100));
    EXPECT_TRUE(depois.contains(QStringLiteral("Total Pecas: 00016,0"))) << depois.toStdString();
    MatrixPrinter rd;
    QTemporaryDir pasta;
    for (double lote : {200.0, 100.0})
        TRomaneio::ImprimeRomaneioEmailPadrao(rd, false, pasta.filePath(QStringLiteral("r.txt")),
                                              CodigoEmpresa{1}, IdLoteAbate{lote});
    EXPECT_TRUE(QString::fromLatin1(le(pasta.filePath(QStringLiteral("r.txt"))))
                    .contains(QStringLiteral("Total Pecas: 00016")));
}

} // namespace

namespace {

// The order detail's button reaches the romaneio through the seam the module wires at load.
TEST_F(RomaneioFixture, BotaoDoDetalheLigadoPeloModulo) {
    module::wireSeams();
    purchase_orders::ImprimeRomaneio(nullptr, {300, 1, QDateTime()});
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Não há dados para impressão do relatório!")});
    module::unwireSeams();
    dialogs->clear();
    purchase_orders::ImprimeRomaneio(nullptr, {300, 1, QDateTime()});
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

} // namespace
