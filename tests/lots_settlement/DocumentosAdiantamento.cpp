// Not a test: writes the advance's receipt and voucher of a sample advance as PDFs into the folder named on
// the command line, for people to look at.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "lots_settlement/advances/RelatoriosAdiantamento.h"
#include "platform/report/ReportOutput.h"

// Fills a receipt record and a voucher record by hand with the same made-up advance, turns each
// into a report and prints it to the PDF device. No database or screen takes part: the data handed
// to the reports comes from the literals here. Without a folder argument it prints the usage line
// and ends with status 2.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Checked after the application object exists because Qt takes its own options out of argc and
    // argv: with "-platform offscreen saida", argc is 2 here and argv[1] is "saida".
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    using namespace erp::lots_settlement;
    QImage logo(240, 120, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; the fill makes the logo a plain block.
    logo.fill(QColor(20, 90, 50));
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
    r.logotipo = logo;
    // filePath only joins the folder and the name; it neither checks nor creates the folder.
    erp::report::print(*relatorioRecibo(r), erp::report::Device::PDFFile,
                       pasta.filePath(QStringLiteral("recibo")));
    ComprovanteAdiantamento c;
    c.ordem = QStringLiteral("4711");
    c.assessor = QStringLiteral("103 - ASSESSOR TRES");
    c.pecuarista = QStringLiteral("101 - JOSE DA SILVA");
    c.propriedade = QStringLiteral("1 - Fazenda Boa Vista");
    c.dataPagamento = QStringLiteral("10/12/2026");
    c.local = QStringLiteral("1 - FRIGORIFICO DEMO LTDA");
    c.tipo = QStringLiteral("COMPRA");
    // The voucher takes its amount as ready text, the receipt as the number 1500.5, so a new
    // sample amount has to be changed in both.
    c.valor = QStringLiteral("1.500,50");
    c.especieTitulo = QStringLiteral("Transferência Bancária");
    c.contaContabil = QStringLiteral("4101 - ADIANTAMENTO A PECUARISTAS");
    c.favorecido = QStringLiteral("JOSE DA SILVA");
    c.banco = QStringLiteral("1 - Banco do Brasil S.A.");
    c.agencia = QStringLiteral("3001");
    c.digitoAgencia = QStringLiteral("1");
    c.conta = QStringLiteral("40013");
    c.digitoConta = QStringLiteral("5");
    c.tipoConta = QStringLiteral("Conta Corrente");
    c.cnpjCpf = QStringLiteral("123.456.789-09");
    c.usuario = QStringLiteral("COMPRADOR");
    c.logotipo = logo;
    erp::report::print(*relatorioComprovante(c), erp::report::Device::PDFFile,
                       pasta.filePath(QStringLiteral("comprovante")));
    return 0;
}
