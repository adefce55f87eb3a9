// The advance's voucher and receipt written as PDFs: their text as extracted from the file, one page each,
// both copies of the receipt with the amount in words.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "lots_settlement/advances/RelatoriosAdiantamento.h"
#include "platform/report/ReportOutput.h"
#include "support/ReportTestUtil.h"

namespace erp::test {
namespace {

using namespace erp::lots_settlement;

// Builds both reports from plain data structures, without a database or a window, prints them to
// PDF and checks the text extracted from the files. This function supplies the receipt's data,
// with the amount as a number for the report to format and spell out. The voucher's test fills its
// own structure, where amounts, dates and "code - name" pairs arrive as finished text.
ReciboAdiantamento recibo() {
    ReciboAdiantamento r;
    r.valor = 1500.5;
    r.razaoSocial = QStringLiteral("FRIGORIFICO DEMO LTDA");
    r.filial = QStringLiteral("Matriz");
    r.endereco = QStringLiteral("Rodovia BR-153, Km 10");
    r.inscricaoEstadual = QStringLiteral("101000001");
    r.fax = QStringLiteral("(62) 3200-2001");
    r.cgc = QStringLiteral("12.345.678/0001-95");
    r.cidade = QStringLiteral("Goiânia");
    r.pecuarista = QStringLiteral("JOSE DA SILVA");
    r.inscricao = QStringLiteral("11001");
    r.uf = QStringLiteral("GO");
    r.propriedade = QStringLiteral("Fazenda Boa Vista");
    r.cidadePecuarista = QStringLiteral("Rio Verde");
    r.cpfCnpj = QStringLiteral("123.456.789-09");
    r.emissao = QStringLiteral("10 de Dezembro de 2026");
    return r;
}

TEST(RelatoriosAdiantamento, ReciboEmDuasViasNumaPagina) {
    // The directory and the PDF in it are deleted when this goes out of scope, so the file has to
    // be read within the test.
    QTemporaryDir dir;
    const auto rel = relatorioRecibo(recibo());
    const QString pdf = report::print(*rel, report::Device::PDFFile, dir.filePath(QStringLiteral("recibo")));
    // Stops here when no path comes back, since the checks below have no file to read.
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(report::test::pdfPageCount(pdf), 1);
    // Collapses line breaks and runs of spaces, so a phrase that wraps on the page still matches.
    const QString texto = report::test::pdfText(pdf).simplified();
    // Most checks expect 2, one for each copy. The count is case-sensitive, and "Recebido" doesn't
    // contain "Recibo", so only the titles are counted.
    EXPECT_EQ(texto.count(QStringLiteral("Recibo")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("(MIL E QUINHENTOS REAIS E CINQUENTA CENTAVOS)")), 2)
        << texto.toStdString();
    // (The PDF's text has the "fi" ligature: the words around it are compared.)
    EXPECT_EQ(texto.count(QStringLiteral("DECLARO, para os devidos")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("adiantamento para compras futuras")), 2);
    // The report joins the company's city and the issue date itself. The rancher's city, Rio
    // Verde, must not take its place.
    EXPECT_EQ(texto.count(QStringLiteral("Goiânia, 10 de Dezembro de 2026")), 2);
    // Comes from the number 1500.5, so this covers the thousands point and the two decimals as
    // well.
    EXPECT_EQ(texto.count(QStringLiteral("Valor Recebido R$ 1.500,50")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("1ª Via")));
    EXPECT_TRUE(texto.contains(QStringLiteral("2ª Via")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cópia")));
    // Finding both labels doesn't prove their order, so their positions in the extracted text are
    // compared too.
    EXPECT_LT(texto.indexOf(QStringLiteral("1ª Via")), texto.indexOf(QStringLiteral("2ª Via")));
}

TEST(RelatoriosAdiantamento, ComprovanteComOsDadosDoFavorecido) {
    QTemporaryDir dir;
    // The fields hold ready text. The report adds the labels and the layout, and its checks look
    // for label and value together.
    ComprovanteAdiantamento c;
    c.ordem = QStringLiteral("4711");
    c.assessor = QStringLiteral("103 - ASSESSOR TRES");
    c.pecuarista = QStringLiteral("101 - JOSE DA SILVA");
    c.propriedade = QStringLiteral("1 - Fazenda Boa Vista");
    c.dataPagamento = QStringLiteral("10/12/2026");
    c.local = QStringLiteral("1 - FRIGORIFICO DEMO LTDA");
    c.tipo = QStringLiteral("COMPRA");
    c.valor = QStringLiteral("1.500,50");
    c.favorecido = QStringLiteral("JOSE DA SILVA");
    c.banco = QStringLiteral("1 - Banco do Brasil S.A.");
    c.tipoConta = QStringLiteral("PIX");
    c.usuario = QStringLiteral("COMPRADOR");
    const auto rel = relatorioComprovante(c);
    const QString pdf =
        report::print(*rel, report::Device::PDFFile, dir.filePath(QStringLiteral("comprovante")));
    EXPECT_EQ(report::test::pdfPageCount(pdf), 1);
    const QString texto = report::test::pdfText(pdf).simplified();
    // "Emissão" and the system's name come from the report, not from the data above. The UTF-8
    // conversion keeps the accented letters comparable.
    for (const char* esperado :
         {"Adiantamento Ordem Compra Matéria-Prima", "Adiantamento da Ordem de Compra: 4711",
          "Pecuarista: 101 - JOSE DA SILVA", "Valor: 1.500,50", "Banco: 1 - Banco do Brasil S.A.",
          "TORQA - Sistemas Corporativos", "COMPRADOR", "Emissão"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

} // namespace
} // namespace erp::test
