// Matrix text pages: layout compared byte for byte with a golden file, file errors, output targets.
#include "platform/report/MatrixPrinter.h"
#include "platform/report/ReportError.h"
#include "support/ReportTestUtil.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace erp::report;

namespace {

QByteArray readFile(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ReportError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// A romaneio-like composition touching every rule of the text file: blank first lines, columns,
// font sets, overwriting, cutting at the last column, accents and Windows-1252 punctuation,
// an empty page and a line at the foot of the page.
void compose(MatrixPrinter& rd) {
    rd.setTamanhoQteLinhas(66);
    rd.setTamanhoQteColunas(90);
    rd.Abrir();
    rd.Imp(1, 1, "");
    rd.Imp(2, 1, "PECUARISTA:");
    rd.Imp(2, 14, "José da Conceição");
    rd.Imp(2, 65, "LOTE:");
    rd.Imp(2, 70, "12");
    rd.ImpF(3, 1, "ROMANEIO DE ABATE", MatrixPrinter::negrito | MatrixPrinter::expandido);
    rd.Imp(4, 1, QString(74, '-'));
    rd.Imp(5, 85, "ABCDEFGHIJ");
    rd.Imp(6, 10, "AAAAAAAAAA");
    rd.ImpF(6, 12, "bb", MatrixPrinter::comp17);
    rd.Imp(8, 1, "Média: 1.234,50 – ok €");
    rd.Novapagina();
    rd.Imp(1, 1, "");
    rd.Imp(3, 5, "PAGINA 2");
    rd.Novapagina();
    rd.Novapagina();
    rd.Imp(66, 1, "FIM");
}

class MatrixPrinterFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override { QDir::setCurrent(m_previous); }
    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(MatrixPrinterFiles, GerarTxtWritesTheGoldenLayout) {
    MatrixPrinter rd;
    compose(rd);
    rd.gerarTXT("ROMANEIO_DE_ABATE_ACERTO_OC1234LOTE_567.txt");
    rd.Fechar();

    EXPECT_EQ(readFile("ROMANEIO_DE_ABATE_ACERTO_OC1234LOTE_567.txt"),
              readFile(QStringLiteral(REPORT_TEST_DATA) + "/romaneio_golden.txt"));
    ASSERT_EQ(rd.pageCount(), 4);
    EXPECT_EQ(rd.pageLines(0).size(), 66);
    EXPECT_EQ(rd.pageLines(0)[5].mid(9, 10), "AAbbAAAAAA");
    EXPECT_EQ(rd.pageLines(0)[4].size(), 90);
}

TEST_F(MatrixPrinterFiles, FileNamesAndOpenErrors) {
    MatrixPrinter rd;
    rd.Abrir();
    rd.Imp(1, 1, "X");
    rd.gerarTXT(QString());
    EXPECT_EQ(readFile("RDprint.TXT"), "X\r\n");

    QFile old("existente.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(1000, 'z'));
    old.close();
    rd.gerarTXT("existente.txt");
    EXPECT_EQ(readFile("existente.txt"), "X\r\n") << "overwritten, not appended";

    for (const char* bad : {"a*b.txt", "saida?.txt", "rel<1>.txt", "pasta/", "x|y"})
        EXPECT_EQ(messageOf([&] { rd.gerarTXT(bad); }), "Nome de Arquivo Inválido !") << bad;
    EXPECT_EQ(messageOf([&] { rd.gerarTXT("nao/existe/rom.txt"); }), "Erro na Abertura do arquivo...");
    rd.Fechar();
    rd.Fechar();
    EXPECT_FALSE(rd.isOpen());
}

TEST_F(MatrixPrinterFiles, FecharSendsToTheChosenTargetOnlyAndOnlyOnce) {
    MatrixPrinter fileOnly;
    compose(fileOnly);
    fileOnly.gerarTXT("so_arquivo.txt");
    fileOnly.Fechar();
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList({"so_arquivo.txt"}));

    MatrixPrinter raw;
    raw.setRawOutput("lp0");
    compose(raw);
    raw.Fechar();
    EXPECT_EQ(readFile("lp0"), raw.textBytes());
    QFile::remove("lp0");
    raw.Fechar();
    EXPECT_FALSE(QFile::exists("lp0"));

    MatrixPrinter nothing; // opened but nothing written: no output at all
    nothing.setRawOutput("vazio");
    nothing.Abrir();
    nothing.Fechar();
    EXPECT_FALSE(QFile::exists("vazio"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.filePath("matricial.pdf"));
    MatrixPrinter paper;
    paper.setPrinter(&printer);
    compose(paper);
    paper.Fechar();
    EXPECT_EQ(test::pdfPageCount(m_dir.filePath("matricial.pdf")), 4);
    const QString text = test::pdfText(m_dir.filePath("matricial.pdf"), 1);
    EXPECT_TRUE(text.contains(QRegularExpression("PECUARISTA:\\s+José da Conceição\\s+LOTE:12")))
        << text.toStdString();
}

// Condensed text that the paper shows whole is kept whole in the file: a later text starting inside it
// moves right, with every column right of it on the page, one blank after it.
TEST(MatrixPrinter, CondensedTextKeptWholeInTheFile) {
    MatrixPrinter rd;
    rd.setTamanhoQteColunas(80);
    rd.Abrir();
    const QString entry =
        "001  Boi BOI PESADO     130,3 + 129,8 = 260,0"; // 45 characters, 27 columns at 17 cpi
    rd.Imp(6, 1, QString(40, '='));
    rd.Imp(6, 41, QString(40, '='));
    rd.ImpF(9, 1, entry, MatrixPrinter::comp17);
    rd.ImpF(9, 41, entry, MatrixPrinter::comp17);
    rd.Imp(10, 1, QString(80, '*'));
    rd.ImpF(11, 70, QString(30, 'c'), MatrixPrinter::comp17); // past the edge on paper too: 18 kept
    const QStringList lines = rd.pageLines(0);
    EXPECT_EQ(lines[8].trimmed(), entry + " " + entry);
    EXPECT_EQ(lines[5].indexOf(QString(40, '='), 40), 46);
    EXPECT_EQ(lines[9], QString(80, '*'));
    EXPECT_EQ(lines[10].trimmed(), QString(18, 'c'));
}

// Setup: the dialog's printer gets the pages at Fechar; a cancelled dialog prints nothing and the report
// still closes; a report written to a file is not printed.
TEST_F(MatrixPrinterFiles, SetupChoosesThePrinterOrCancels) {
    int shown = 0;
    MatrixPrinter::setSetupDialog([&](QPrinter& printer) {
        ++shown;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath(QString("setup%1.pdf").arg(shown)));
        return shown != 2;
    });
    MatrixPrinter rd;
    compose(rd);
    rd.Setup();
    rd.Fechar();
    EXPECT_EQ(test::pdfPageCount(m_dir.filePath("setup1.pdf")), 4);

    compose(rd);
    rd.Setup();
    EXPECT_TRUE(rd.cancelado());
    rd.Fechar();
    EXPECT_FALSE(rd.isOpen());
    EXPECT_FALSE(QFile::exists(m_dir.filePath("setup2.pdf")));

    compose(rd);
    rd.Setup();
    rd.gerarTXT("arquivo.txt");
    rd.Fechar();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("setup3.pdf")));

    // The next report failed before its set-up: the printer chosen for the one before gets nothing.
    QFile::remove(m_dir.filePath("setup1.pdf"));
    compose(rd);
    rd.Fechar();
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("setup1.pdf")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("setup3.pdf")));
    MatrixPrinter::setSetupDialog({});
}

TEST(MatrixPrinter, Windows1252Encoding) {
    EXPECT_EQ(MatrixPrinter::toWindows1252("aç€–“”\u00A0ÿ\u0100\u4E2D"),
              QByteArray("a\xE7\x80\x96\x93\x94\xA0\xFF??"));
}

} // namespace
