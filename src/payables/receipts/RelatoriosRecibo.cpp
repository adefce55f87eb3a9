// Positions in millimetres inside the margins of an A4 portrait page (197 mm wide, 284 mm high).
#include "payables/receipts/RelatoriosRecibo.h"

#include "platform/report/ReportFont.h"

namespace erp::payables {

namespace {

constexpr double kLargura = 197;
// Height of one text row; the layouts below move y by multiples of it, so a change here shifts
// every row and can push the last ones out of the box.
constexpr double kLinha = 4.6;

report::ReportFont fonte(double pontos = 9, bool negrito = false) {
    return report::ReportFont::sized(pontos, negrito);
}

// Adds fixed text, the same for every receipt in the report. The height is one row, and the
// caller's horizontal alignment is combined with vertical centring so that labels and fields of
// different point sizes line up on a row.
report::Label& texto(report::Band& b, const QString& t, double x, double y, double largura, double pontos = 9,
                     bool negrito = false, Qt::Alignment a = Qt::AlignLeft) {
    report::Label& l = b.addLabel(t, QRectF(x, y, largura, kLinha));
    l.setFont(fonte(pontos, negrito));
    l.setAlignment(a | Qt::AlignVCenter);
    return l;
}

// Like texto, but `c` names a pipeline field whose value is taken from the current row, so it has
// to be one of the names given to setFields.
report::DataText& campo(report::Band& b, const QString& c, double x, double y, double largura,
                        double pontos = 9, bool negrito = false, Qt::Alignment a = Qt::AlignLeft) {
    report::DataText& t = b.addDataText(c, QRectF(x, y, largura, kLinha));
    t.setFont(fonte(pontos, negrito));
    t.setAlignment(a | Qt::AlignVCenter);
    return t;
}

// For field text that may need more than one row: the caller sets the height, and the text starts
// at the top instead of being centred.
report::Memo& memo(report::Band& b, const QString& c, double x, double y, double largura, double altura,
                   double pontos = 9, bool negrito = false) {
    report::Memo& m = b.addMemo(c, QRectF(x, y, largura, altura));
    m.setFont(fonte(pontos, negrito));
    m.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return m;
}

// The order is a contract with the addRow call in the payee constructor, which passes 18 values by
// position. A field added or moved here needs the same change there, or values appear under the
// wrong names.
const QStringList kCampos{"CODIGO",    "NOME",       "ENDERECO",   "CIDADE",      "CGC",         "VALOR",
                          "EXTENSO",   "TITULOS",    "EMISSOES",   "VENCIMENTOS", "OBSERVACAO",  "LOCAL_DATA",
                          "REFERENTE", "FECHAMENTO", "PAGAMENTOS", "OBSERVACOES", "TITULOS_OBS", "FORMAS"};

// One copy of a payee's receipt from `y0`; `altura` is the copy's height.
void via(report::Band& b, Leiaute l, const EmpresaRecibo& e, double y0, double altura, const QString& qual) {
    // Layouts B to F share this drawing and differ only in the blocks guarded by these flags and
    // by the test for layout E. Each block moves y by its own height, so the closing and signature
    // slide down after it.
    const bool f = l == Leiaute::F;
    const bool cd = l == Leiaute::C || l == Leiaute::D;
    // The frame is 2 mm shorter than the copy, which leaves a gap before the separator: a copy of
    // 141 mm from 0 has its frame end at 139.
    b.addBox(QRectF(0, y0, kLargura, altura - 2));
    if (!e.logotipo.isNull()) b.addImage(QRectF(3, y0 + 2, 34, 16)).setImage(e.logotipo);
    texto(b, QStringLiteral("  Recibo"), 40, y0 + 4, 60, 18, true);
    b.addBox(QRectF(140, y0 + 2, 54, 16));
    texto(b, QStringLiteral("Valor Recebido"), 142, y0 + 3, 50, 8, true);
    texto(b, QStringLiteral("R$"), 142, y0 + 10, 8, 11, true);
    campo(b, QStringLiteral("VALOR"), 150, y0 + 10, 42, 11, true, Qt::AlignRight);
    // From here y is the top of the current row, and each step adds the height just used. The
    // offsets are relative to y0, which lets the same code draw the lower copy.
    double y = y0 + 20;
    texto(b, QStringLiteral("Empresa"), 3, y, 16, 8, true);
    // Company data is written as fixed labels because one company serves the whole report; what
    // changes from payee to payee goes through campo and memo.
    texto(b, e.razaoSocial, 19, y, 110);
    texto(b, QStringLiteral("Filial"), 132, y, 12, 8, true);
    texto(b, e.filial, 144, y, 51, 8);
    y += kLinha;
    texto(b, QStringLiteral("Endereço"), 3, y, 16, 8, true);
    texto(b, e.endereco, 19, y, 70, 8);
    texto(b, QStringLiteral("Fone/Fax"), 90, y, 16, 8, true);
    texto(b, e.fone, 106, y, 34, 8);
    y += kLinha;
    texto(b, QStringLiteral("Inscr. Est."), 3, y, 18, 8, true);
    texto(b, e.inscricao, 21, y, 50, 8);
    texto(b, QStringLiteral("CNPJ"), 90, y, 10, 8, true);
    texto(b, e.cnpj, 100, y, 50, 8);
    b.addLine(QPointF(0, y + 5.5), QPointF(kLargura, y + 5.5));
    y += 7;
    const QString declaro =
        f ? QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa ")
          : QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma");
    texto(b, declaro, 3, y, 112);
    texto(b, e.razaoSocial, 115, y, 80, 9, true);
    y += kLinha + 0.5;
    texto(b, QStringLiteral("a importância líquida de R$"), 3, y, 45);
    campo(b, QStringLiteral("VALOR"), 48, y, 28, 9, true);
    y += kLinha;
    memo(b, QStringLiteral("EXTENSO"), 3, y, 192, 1.6 * kLinha, 8, true);
    y += 1.6 * kLinha;
    campo(b, QStringLiteral("REFERENTE"), 3, y, 120);
    y += kLinha;
    texto(b, QStringLiteral("Título(s):"), 3, y, 24, 9, true);
    memo(b, QStringLiteral("TITULOS"), 27, y, 168, kLinha, 9);
    y += kLinha;
    // Layout F has the longer label "Data de Emissão:", so its value starts 3 mm further right.
    // The width below is derived from this start to keep the right edge at 195 mm: 197 - 2 - 34 =
    // 161 for F and 164 for the others.
    const double xEmissoes = f ? 34 : 31;
    texto(b, f ? QStringLiteral("Data de Emissão:") : QStringLiteral("Emissão(ões):"), 3, y, xEmissoes - 3, 9,
          true);
    memo(b, QStringLiteral("EMISSOES"), xEmissoes, y, kLargura - 2 - xEmissoes, kLinha, 9);
    y += kLinha;
    if (l == Leiaute::E) {
        texto(b, QStringLiteral("Vencimento(s):"), 3, y, 28, 9, true);
        memo(b, QStringLiteral("VENCIMENTOS"), 31, y, 164, kLinha, 9);
        y += kLinha;
    }
    if (f) {
        texto(b, QStringLiteral("Observação:"), 3, y, 24, 9, true);
        memo(b, QStringLiteral("OBSERVACAO"), 27, y, 168, kLinha, 8);
        y += kLinha;
        texto(b, QStringLiteral("Através das formas de Pagamento:"), 3, y, 80, 9, true);
        y += kLinha;
        // Room for four rows of payment forms, 18.4 mm in all, so that both copies of layout F
        // still fit on the page.
        memo(b, QStringLiteral("FORMAS"), 6, y, 189, 4 * kLinha, 7.5);
        y += 4 * kLinha;
    }
    if (cd) {
        texto(b, QStringLiteral("Através das formas de pagamento:"), 3, y, 80, 9, true);
        y += kLinha;
        // Four lines of 3.4 mm on layout C, whose two copies share the page; layout D has the page.
        const double linhas = l == Leiaute::D ? 12 : 4;
        const double alturaLinha = l == Leiaute::D ? 4 : 3.4;
        // On layout C the four rows match the limit of four payments that coletaRecibos puts in
        // the list, taking 4 * 3.4 = 13.6 mm. Layout D gets 12 * 4 = 48 mm. A change to the limit
        // needs a change here.
        memo(b, QStringLiteral("PAGAMENTOS"), 6, y, 189, linhas * alturaLinha, 7.5);
        y += linhas * alturaLinha;
        if (l == Leiaute::C) {
            texto(b, QStringLiteral("Observações:"), 3, y, 30, 9, true);
            y += kLinha;
            // The two memos are read side by side: entry n of the titles belongs to entry n of the
            // observations. They share top, height and font size so that the rows meet.
            memo(b, QStringLiteral("TITULOS_OBS"), 6, y, 40, 4 * alturaLinha, 7.5, true);
            memo(b, QStringLiteral("OBSERVACOES"), 46, y, 149, 4 * alturaLinha, 7.5);
            y += 4 * alturaLinha;
        }
    }
    // Layout C is the tightest case: it arrives here at y0 + 103.46 and its last row ends near y0
    // + 137.7, inside a frame that ends at y0 + 139. An extra row would cross the frame.
    memo(b, QStringLiteral("FECHAMENTO"), 3, y + 0.5, 192, kLinha, 9);
    y += kLinha + 1.5;
    campo(b, QStringLiteral("LOCAL_DATA"), 95, y, 100, 9, false, Qt::AlignRight);
    y += 2 * kLinha;
    b.addLine(QPointF(60, y), QPointF(140, y));
    texto(b, QStringLiteral("Assinatura"), 60, y + 0.3, 80, 8, false, Qt::AlignHCenter);
    y += kLinha + 0.5;
    texto(b, QStringLiteral("Nome"), 3, y, 16, 8, true);
    campo(b, QStringLiteral("NOME"), 19, y, 130, 9);
    y += kLinha;
    texto(b, QStringLiteral("Endereço"), 3, y, 16, 8, true);
    campo(b, QStringLiteral("ENDERECO"), 19, y, 130, 8);
    y += kLinha;
    texto(b, QStringLiteral("Cidade"), 3, y, 16, 8, true);
    campo(b, QStringLiteral("CIDADE"), 19, y, 90, 8);
    texto(b, QStringLiteral("CPF/CNPJ:"), 110, y, 18, 8, true);
    campo(b, QStringLiteral("CGC"), 128, y, 45, 8);
    // Placed from the bottom of the copy and not from y, so the mark stays in the same corner
    // whichever blocks the layout drew.
    texto(b, qual, 170, y0 + altura - 8, 24, 11, true, Qt::AlignRight);
}

} // namespace

// Loads one pipeline row per payee and then draws the detail band once; the engine fills that band
// for each row. The class declares the pipeline before the report, so it already exists when the
// report takes its address.
RelatorioRecibo::RelatorioRecibo(Leiaute l, const EmpresaRecibo& e,
                                 const std::vector<ReciboFavorecido>& recibos)
    : m_relatorio(&m_pipeline) {
    m_pipeline.setFields(kCampos);
    for (const ReciboFavorecido& r : recibos) {
        // Only layout F looks at the settled flag; the others take the full quittance text
        // whatever the flag says.
        const QString fechamento = l == Leiaute::F ? fechamentoLayoutF(r.liquidada) : fechamentoRecibo();
        // Lists are joined with line breaks because a row holds one text per field; the memos show
        // them as separate lines.
        m_pipeline.addRow({r.codigo, r.nome, r.endereco, r.cidade, r.cgc, valorRecibo(r.valorPago),
                           valorPorExtenso(r.valorPago), r.titulos, r.emissoes, r.vencimentos, r.observacao,
                           e.cidade + QStringLiteral(", ") + r.data, r.referente, fechamento,
                           r.pagamentos.join(QLatin1Char('\n')), r.observacoes.join(QLatin1Char('\n')),
                           r.titulosObs.join(QLatin1Char('\n')), r.formas.join(QLatin1Char('\n'))});
    }
    m_relatorio.setDocumentTitle(QStringLiteral("Recibo"));
    report::Band& d = m_relatorio.detail();
    if (viasDe(l) == 1) {
        // The band takes the full 284 mm of the page, so each payee starts on a new one.
        d.setHeight(284);
        via(d, l, e, 0, 282, QStringLiteral("1ª Via"));
    } else {
        d.setHeight(284);
        via(d, l, e, 0, 141, QStringLiteral("1ª Via"));
        d.addLine(QPointF(0, 141.5), QPointF(kLargura, 141.5));
        // The second copy starts at 142.5, just under the separator at 141.5, and its frame ends
        // at 142.5 + 139 = 281.5, within the band.
        via(d, l, e, 142.5, 141, QStringLiteral("2ª Via"));
    }
}

// Layout A has its own fields and drawing and takes no company argument: the company's texts
// arrive already composed in each title's recebemosDe and vencimentoPorExtenso.
RelatorioRecibo::RelatorioRecibo(const std::vector<ReciboTitulo>& recibos) : m_relatorio(&m_pipeline) {
    m_pipeline.setFields({"VALOR", "ACRESCIMOS", "DESCONTOS", "LIQUIDO", "EXTENSO", "NUMERO", "BANCO",
                          "AGENCIA", "CONTA", "NOME", "ENDERECO", "CIDADE", "UF", "CGC", "FONE",
                          "RECEBEMOS_DE", "VENCIMENTO"});
    // Values go in the order of the names above. EXTENSO spells out VALOR, the amount before
    // additions and discounts, not LIQUIDO.
    for (const ReciboTitulo& r : recibos)
        m_pipeline.addRow({valorRecibo(r.valor), valorRecibo(r.acrescimos), valorRecibo(r.descontos),
                           valorRecibo(r.liquido), valorPorExtenso(r.valor), r.numero, r.banco, r.agencia,
                           r.conta, r.nome, r.endereco, r.cidade, r.uf, r.cgc, r.fone, r.recebemosDe,
                           r.vencimentoPorExtenso});
    m_relatorio.setDocumentTitle(QStringLiteral("Recibo"));
    report::Band& b = m_relatorio.detail();
    b.setHeight(140);
    b.addBox(QRectF(0, 0, kLargura, 136));
    texto(b, QStringLiteral("R E C I B O"), 0, 4, kLargura, 18, true, Qt::AlignHCenter);
    double y = 18;
    // Pairs each caption with its field. The captions contain accented letters and are decoded as
    // UTF-8 below, while the field names are plain ASCII.
    const std::pair<const char*, const char*> valores[] = {{"VALOR .....................", "VALOR"},
                                                           {"ACRÉSCIMOS..........", "ACRESCIMOS"},
                                                           {"DESCONTOS...........", "DESCONTOS"},
                                                           {"LÍQUIDO...................", "LIQUIDO"}};
    for (const auto& [rotulo, c] : valores) {
        texto(b, QString::fromUtf8(rotulo), 110, y, 45, 9, true);
        texto(b, QStringLiteral("R$"), 155, y, 8, 9, true);
        campo(b, QString::fromLatin1(c), 163, y, 30, 9, true, Qt::AlignRight);
        // Four rows of 5.1 mm take y from 18 to 38.4, where the text below continues.
        y += kLinha + 0.5;
    }
    y += 3;
    texto(b, QStringLiteral("A Importância de :"), 3, y, 32, 9, true);
    memo(b, QStringLiteral("EXTENSO"), 35, y, 160, 2 * kLinha, 9);
    y += 2 * kLinha + 1;
    texto(b, QStringLiteral("Referente a:"), 3, y, 32, 9, true);
    campo(b, QStringLiteral("NUMERO"), 35, y, 100);
    y += kLinha + 3;
    texto(b, QStringLiteral("BANCO"), 3, y, 20, 8, true);
    campo(b, QStringLiteral("BANCO"), 23, y, 20, 9);
    texto(b, QStringLiteral("AGENCIA"), 50, y, 20, 8, true);
    campo(b, QStringLiteral("AGENCIA"), 70, y, 25, 9);
    texto(b, QStringLiteral("C/ CORRENTE"), 100, y, 24, 8, true);
    campo(b, QStringLiteral("CONTA"), 124, y, 40, 9);
    y += kLinha + 4;
    campo(b, QStringLiteral("NOME"), 3, y, 150, 10, true);
    y += kLinha + 0.5;
    campo(b, QStringLiteral("ENDERECO"), 3, y, 150);
    y += kLinha;
    campo(b, QStringLiteral("CIDADE"), 3, y, 80);
    campo(b, QStringLiteral("UF"), 85, y, 10);
    y += kLinha;
    texto(b, QStringLiteral("CNPJ/CPF:"), 3, y, 18, 8, true);
    campo(b, QStringLiteral("CGC"), 21, y, 50);
    texto(b, QStringLiteral("FONE:"), 80, y, 12, 8, true);
    campo(b, QStringLiteral("FONE"), 92, y, 40);
    y += kLinha + 6;
    campo(b, QStringLiteral("RECEBEMOS_DE"), 3, y, 190, 10, true);
    y += kLinha + 4;
    campo(b, QStringLiteral("VENCIMENTO"), 60, y, 133, 9, false, Qt::AlignRight);
    // Leaves three rows free for the signature; the line falls near 115 mm, inside the 136 mm
    // frame.
    y += 3 * kLinha;
    b.addLine(QPointF(60, y), QPointF(140, y));
}

} // namespace erp::payables
