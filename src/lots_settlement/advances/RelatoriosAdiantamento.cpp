// Positions in millimetres inside the margins of an A4 portrait page (197 mm wide).
#include "lots_settlement/advances/RelatoriosAdiantamento.h"

#include "platform/core/Extenso.h"
#include "platform/core/Format.h"
#include "platform/report/ReportFont.h"

namespace erp::lots_settlement {

namespace {

constexpr double kLargura = 197;
// Height of each label and also the row step of the receipt. The voucher steps by 7 instead, which
// leaves 2 mm between its rows.
constexpr double kLinha = 5;

report::ReportFont fonte(double pontos = 9, bool negrito = false) {
    return report::ReportFont::sized(pontos, negrito);
}

// Places one label, kLinha high whatever the point size, with the text centred vertically in that
// height. The label is returned so that a caller can go on with it, as the receipt does to name
// its amount in words.
report::Label& texto(report::Band& b, const QString& t, double x, double y, double largura, double pontos = 9,
                     bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft) {
    report::Label& l = b.addLabel(t, QRectF(x, y, largura, kLinha));
    l.setFont(fonte(pontos, negrito));
    l.setAlignment(alinhamento | Qt::AlignVCenter);
    return l;
}

// A caption and its value on one line.
void linha(report::Band& b, const char* rotulo, const QString& valor, double x, double y, double largura,
           double larguraRotulo = 42) {
    texto(b, QString::fromUtf8(rotulo), x, y, larguraRotulo, 9, true);
    // The value gets the width the caption leaves: with 197 in all and a caption of 66, it starts
    // at x + 66 and is 131 wide.
    texto(b, valor, x + larguraRotulo, y, largura - larguraRotulo);
}

} // namespace

// Lays the voucher out in a page header, one detail band and a page footer. The values arrive as
// finished texts and are placed as they are, so number formats and joined pairs are the caller's
// work.
std::unique_ptr<report::BandedReport> relatorioComprovante(const ComprovanteAdiantamento& c) {
    auto r = std::make_unique<report::BandedReport>();
    r->setDocumentTitle(QStringLiteral("Adiantamento Ordem Compra Matéria-Prima"));
    report::Band& cab = r->pageHeader();
    cab.setHeight(24);
    // Without a logo its corner stays empty; the title keeps its place at x 45, clear of the 40 mm
    // the image may take.
    if (!c.logotipo.isNull()) cab.addImage(QRectF(0, 0, 40, 20)).setImage(c.logotipo);
    texto(cab, QStringLiteral("Adiantamento Ordem Compra Matéria-Prima"), 45, 6, 150, 14, true);
    cab.addLine(QPointF(0, 22), QPointF(kLargura, 22));

    report::Band& d = r->detail();
    d.setHeight(120);
    double y = 2;
    // Moves down one row and gives the new position: a call with proxima() opens a row, and a
    // following call with plain y stays on it. From y = 2 the next rows fall at 9, 16, 23 and 30,
    // where "Local:" shares the row of the payment date.
    auto proxima = [&y] { return y += 7; };
    linha(d, "Adiantamento da Ordem de Compra:", c.ordem, 0, y, 197, 66);
    linha(d, "Assessor Pecuário:", c.assessor, 0, proxima(), 197);
    linha(d, "Pecuarista:", c.pecuarista, 0, proxima(), 197);
    linha(d, "Propriedade:", c.propriedade, 0, proxima(), 197);
    linha(d, "Data Pagamentoto:", c.dataPagamento, 0, proxima(), 95);
    linha(d, "Local:", c.local, 100, y, 97, 20);
    linha(d, "Tipo:", c.tipo, 0, proxima(), 95);
    linha(d, "Valor:", c.valor, 100, y, 97, 20);
    linha(d, "Espécie Título:", c.especieTitulo, 0, proxima(), 197);
    linha(d, "Conta Contábil:", c.contaContabil, 0, proxima(), 197);
    proxima();
    // The box runs from 58 to 102. Its last row sits at 93 and ends at 98, so another row inside
    // needs a taller box.
    d.addBox(QRectF(0, y, kLargura, 44));
    texto(d, QStringLiteral("Favorecido"), 3, y + 1, 60, 10, true);
    linha(d, "Nome:", c.favorecido, 3, proxima(), 190, 25);
    linha(d, "Banco:", c.banco, 3, proxima(), 190, 25);
    linha(d, "Agência:", c.agencia, 3, proxima(), 70, 25);
    linha(d, "Dígito:", c.digitoAgencia, 75, y, 40, 15);
    linha(d, "Conta:", c.conta, 3, proxima(), 70, 25);
    linha(d, "Dígito:", c.digitoConta, 75, y, 40, 15);
    linha(d, "Tipo:", c.tipoConta, 3, proxima(), 90, 25);
    linha(d, "CNPJ/CPF:", c.cnpjCpf, 100, y, 94, 22);

    report::Band& rod = r->pageFooter();
    rod.setHeight(8);
    rod.addLine(QPointF(0, 1), QPointF(kLargura, 1));
    texto(rod, QStringLiteral("TORQA - Sistemas Corporativos"), 0, 2, 60, 8);
    texto(rod, c.usuario, 62, 2, 40, 8);
    texto(rod, QStringLiteral("Emissão"), 105, 2, 15, 8);
    report::SystemField& emissao =
        rod.addSystemField(report::SystemFieldKind::DateTime, QRectF(120, 2, 40, kLinha));
    emissao.setFont(fonte(8));
    // Minutes are nn here, because mm is already the month.
    emissao.setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    report::SystemField& pagina =
        rod.addSystemField(report::SystemFieldKind::PageNumber, QRectF(165, 2, 32, kLinha));
    pagina.setFont(fonte(8));
    pagina.setDisplayFormat(QStringLiteral("Página %1"));
    pagina.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return r;
}

namespace {

// One copy of the receipt from `y0`, 140 mm high.
void viaDoRecibo(report::Band& b, const ReciboAdiantamento& r, double y0, bool segunda) {
    // Formatted once for the heading and the declaration, so the two figures of a copy cannot
    // differ.
    const QString valor = core::FormatFloat(QStringLiteral("##,###,##0.00"), r.valor);
    b.addBox(QRectF(0, y0, kLargura, 138));
    if (!r.logotipo.isNull()) b.addImage(QRectF(3, y0 + 2, 36, 18)).setImage(r.logotipo);
    texto(b, QStringLiteral("Recibo"), 45, y0 + 3, 60, 18, true);
    texto(b, QStringLiteral("Valor Recebido"), 140, y0 + 3, 50, 9, true);
    texto(b, QStringLiteral("R$ ") + valor, 140, y0 + 9, 54, 12, true);
    double y = y0 + 22;
    linha(b, "Empresa:", r.razaoSocial, 3, y, 120, 20);
    linha(b, "Filial:", r.filial, 125, y, 70, 15);
    // The += inside the call opens the next row, and the calls after it that pass plain y stay on
    // that row. Let just one argument of such a call use y, since C++ does not fix the order in
    // which arguments are evaluated.
    linha(b, "Inscr. Est.", r.inscricaoEstadual, 3, y += kLinha, 60, 20);
    linha(b, "Fone/Fax", r.fax, 65, y, 60, 18);
    linha(b, "CNPJ", r.cgc, 125, y, 70, 12);
    texto(b, r.endereco, 3, y += kLinha, 190);
    b.addLine(QPointF(0, y + 6), QPointF(kLargura, y + 6));
    y += 9;
    texto(b, QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"), 3, y, 110);
    texto(b, r.razaoSocial, 113, y, 82, 9, true);
    texto(b, QStringLiteral("a importância líquida de R$"), 3, y += kLinha + 1, 45);
    texto(b, valor, 48, y, 30, 9, true);
    // The words are made from the number itself, not from its formatted text. The label's name
    // differs by copy, so the two can be told apart within the report.
    report::Label& extenso = texto(
        b, QStringLiteral("(") + core::Extenso(r.valor).toUpper() + QStringLiteral(")"), 78, y, 117, 8, true);
    extenso.setName(segunda ? QStringLiteral("Extenso2") : QStringLiteral("Extenso1"));
    texto(b, QStringLiteral("referente ao pagamento de:"), 3, y += kLinha + 1, 45);
    texto(b, QStringLiteral("adiantamento para compras futuras"), 48, y, 140, 9, true);
    texto(b, QStringLiteral("relativo ao negócio de compra de gado de"), 3, y += kLinha + 1, 70);
    texto(b, r.pecuarista, 73, y, 70, 9, true);
    texto(b, QStringLiteral("I.E. Nº"), 143, y, 12);
    texto(b, r.inscricao, 155, y, 28);
    texto(b, QStringLiteral("UF"), 183, y, 5);
    texto(b, r.uf, 188, y, 8);
    texto(b,
          QStringLiteral(
              "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada "
              "mais tendo a receber."),
          3, y += kLinha + 1, 192);
    texto(b, r.cidade + QStringLiteral(", ") + r.emissao, 100, y += 2 * kLinha, 95, 9, false, Qt::AlignRight);
    y += 3 * kLinha;
    b.addLine(QPointF(60, y), QPointF(140, y));
    texto(b, QStringLiteral("Assinatura"), 60, y + 0.5, 80, 8, false, Qt::AlignHCenter);
    linha(b, "Nome:", r.pecuarista, 3, y += 2 * kLinha, 120, 20);
    linha(b, "Endereço:", r.propriedade, 3, y += kLinha, 120, 20);
    linha(b, "Cidade:", r.cidadePecuarista, 3, y += kLinha, 120, 20);
    linha(b, "CPF/CNPJ:", r.cpfCnpj, 3, y += kLinha, 120, 20);
    // Placed from y0, not from the running y. The rows above end at y0 + 120 and the lowest mark
    // at y0 + 136, inside the 138 mm box, so rows added above must keep clear of y0 + 125.
    if (segunda) {
        texto(b, QStringLiteral("2ª Via"), 160, y0 + 125, 30, 11, true, Qt::AlignRight);
        texto(b, QStringLiteral("Cópia"), 160, y0 + 131, 30, 9, false, Qt::AlignRight);
    } else {
        texto(b, QStringLiteral("1ª Via"), 160, y0 + 125, 30, 11, true, Qt::AlignRight);
    }
}

} // namespace

std::unique_ptr<report::BandedReport> relatorioRecibo(const ReciboAdiantamento& r) {
    auto rel = std::make_unique<report::BandedReport>();
    rel->setDocumentTitle(QStringLiteral("Recibo"));
    report::Band& d = rel->detail();
    // Both copies share this one band: the second starts at 144 and its box ends at 144 + 138 =
    // 282.
    d.setHeight(284);
    viaDoRecibo(d, r, 0, false);
    // The cut between the copies.
    d.addLine(QPointF(0, 142), QPointF(kLargura, 142));
    viaDoRecibo(d, r, 144, true);
    return rel;
}

} // namespace erp::lots_settlement
