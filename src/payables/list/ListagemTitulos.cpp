/*
 * Builds two banded reports in code: the landscape list of payable titles and the portrait cheque
 * request. Each constructor wires a pipeline over the caller's data set to its report and then
 * fills the bands, so the work is finished on return and the caller hands relatorio() to a preview
 * or printer. Both lay out their columns through one table of column descriptions and the shared
 * helper coluna, which keeps a title and its field at the same x. The data set is held by pointer
 * and must outlive the report object.
 */
#include "payables/list/ListagemTitulos.h"

#include "platform/report/ReportFont.h"

namespace erp::payables {

namespace {

constexpr double kLinha = 4.5;

report::ReportFont fonte(double pontos = 8, bool negrito = false) {
    return report::ReportFont::sized(pontos, negrito);
}

// The caller chooses only the horizontal alignment; vertical centring is added here, so a flag
// passed in `a` should not carry a vertical part of its own.
report::Label& rotulo(report::Band& b, const QString& t, const QRectF& r, double pontos = 8,
                      bool negrito = false, Qt::Alignment a = Qt::AlignLeft) {
    report::Label& l = b.addLabel(t, r);
    l.setFont(fonte(pontos, negrito));
    l.setAlignment(a | Qt::AlignVCenter);
    return l;
}

// Widths are in millimetres. `valor` marks an amount: it is right aligned in both reports, and in
// the title list it also gets a total. `titulo` is read as UTF-8 because of its accents, `campo`
// and `formato` as Latin-1.
struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    bool valor;
    const char* formato;
};

// A column's title in the column header and its field in the detail band, `x` mm from the left.
void coluna(report::Band& titulos, report::Band& det, const Coluna& col, double x) {
    const Qt::Alignment a = col.valor ? Qt::AlignRight : Qt::AlignLeft;
    rotulo(titulos, QString::fromUtf8(col.titulo), QRectF(x, 0.5, col.largura, kLinha), 8, true, a);
    report::DataText& t = det.addDataText(QString::fromLatin1(col.campo), QRectF(x, 0, col.largura, kLinha));
    t.setFont(fonte());
    t.setAlignment(a | Qt::AlignVCenter);
    // The first character is read without a null check, so a column without a format needs an
    // empty string, not a null pointer.
    if (*col.formato) t.setDisplayFormat(QString::fromLatin1(col.formato));
}

} // namespace

// The report receives the address of the pipeline beside it. The header declares the pipeline
// first, so it is built before the report and destroyed after it; keep that order.
ListagemTitulos::ListagemTitulos(db::DataSet* titulos, const CabecalhoListagem& c)
    : m_pipeline(titulos), m_relatorio(&m_pipeline) {
    report::PageSetup pagina;
    pagina.orientation = report::Orientation::Landscape;
    m_relatorio.setPageSetup(pagina);
    m_relatorio.setDocumentTitle(QStringLiteral("Listagem de Títulos a Pagar"));
    const double largura = pagina.printableRect().width();

    report::Band& cab = m_relatorio.pageHeader();
    cab.setHeight(24);
    if (!c.logotipo.isNull()) cab.addImage(QRectF(0, 0, 36, 16)).setImage(c.logotipo);
    rotulo(cab, QStringLiteral("Listagem de Títulos a Pagar"), QRectF(40, 0, largura - 40, 8), 14, true,
           Qt::AlignRight);
    double x = 40;
    const std::pair<const char*, bool> marcas[] = {
        {"Abertos", c.abertos}, {"Liquidados", c.liquidados}, {"Vencidos", c.vencidos}, {"PagFor", c.pagfor}};
    // Each mark takes 28 mm, a 3 mm box and then its name, so the four start at 40, 68, 96 and
    // 124. `x` ends at 152, which puts the company label at 156 and its text at 172, up to the
    // right edge.
    for (const auto& [nome, marcada] : marcas) {
        cab.addBox(QRectF(x, 10.5, 3, 3));
        if (marcada) rotulo(cab, QStringLiteral("X"), QRectF(x, 10, 3, 4), 7, true, Qt::AlignHCenter);
        rotulo(cab, QString::fromLatin1(nome), QRectF(x + 4, 10, 22, 4));
        x += 28;
    }
    rotulo(cab, QStringLiteral("Empresa:"), QRectF(x + 4, 10, 16, 4), 8, true);
    rotulo(cab, c.empresa, QRectF(x + 20, 10, largura - x - 20, 4));

    static const Coluna colunas[] = {
        {"Emp.", "CODIGO_EMPRESA", 10, false, ""},
        {"Chave", "SEQUENCIAL_TITULO_PAGAR", 16, false, ""},
        {"Esp.", "CODIGO_ESPECIE", 10, false, ""},
        {"Número", "NUMERO_TITULO", 26, false, ""},
        {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 74, false, ""},
        {"Emissão", "DATA_EMISSAO", 18, false, "dd/mm/yyyy"},
        {"Vencimento", "DATA_VENCIMENTO", 18, false, "dd/mm/yyyy"},
        {"Vr. Original", "VALOR", 26, true, "##,##0.00"},
        {"Vr. Aberto", "VALOR_ABERTO", 26, true, "##,##0.00"},
        {"Vr. Atualizado", "VALOR_ATUALIZADO", 26, true, "##,##0.00"},
        {"Vr.Pago", "VALOR_PAGO", 26, true, "##,##0.00"},
    };
    report::Band& titulos_ = m_relatorio.columnHeader();
    titulos_.setHeight(kLinha + 1);
    titulos_.setColor(QColor(192, 192, 192));
    report::Band& det = m_relatorio.detail();
    det.setHeight(kLinha);
    report::Band& soma = m_relatorio.summary();
    soma.setHeight(kLinha + 2);
    soma.addLine(QPointF(0, 0.5), QPointF(largura, 0.5));
    x = 0;
    // One pass places title, field and total from the same `x`, so a changed width moves all
    // three. The total's box begins 4 mm further left but ends at the same right edge: sums are
    // longer than single amounts and still line up under them.
    for (const Coluna& col : colunas) {
        coluna(titulos_, det, col, x);
        if (col.valor) {
            report::Calc& total = soma.addCalc(report::CalcFunction::Sum, QString::fromLatin1(col.campo),
                                               QRectF(x - 4, 1.5, col.largura + 4, kLinha));
            total.setFont(fonte(8, true));
            total.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            total.setDisplayFormat(QString::fromLatin1(col.formato));
            total.setName(QStringLiteral("Total_") + QString::fromLatin1(col.campo));
        }
        x += col.largura + 1.5;
    }
    // This position is fixed, not derived from the table: the first amount column starts at 182.5
    // mm, just right of this label. Changing the widths or order of the columns before it means
    // moving the label too.
    rotulo(soma, QStringLiteral("Total"), QRectF(150, 1.5, 30, kLinha), 8, true);

    report::Band& rod = m_relatorio.pageFooter();
    rod.setHeight(7);
    rod.addLine(QPointF(0, 0.5), QPointF(largura, 0.5));
    rotulo(rod, QStringLiteral("TORQA - Sistemas Corporativos"), QRectF(0, 1, 60, kLinha), 7);
    rotulo(rod, QStringLiteral("Emissão:"), QRectF(70, 1, 14, kLinha), 7);
    report::SystemField& quando =
        rod.addSystemField(report::SystemFieldKind::DateTime, QRectF(84, 1, 36, kLinha));
    quando.setFont(fonte(7));
    quando.setDisplayFormat(QStringLiteral("mm/dd/yyyy h:nn:ss"));
    rotulo(rod, c.usuario, QRectF(130, 1, 80, kLinha), 7);
    report::SystemField& pagina_ =
        rod.addSystemField(report::SystemFieldKind::PageNumber, QRectF(largura - 30, 1, 30, kLinha));
    pagina_.setFont(fonte(7));
    pagina_.setDisplayFormat(QStringLiteral("Página %1"));
    pagina_.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

SolicitacaoCheque::SolicitacaoCheque(db::DataSet* titulos) : m_pipeline(titulos), m_relatorio(&m_pipeline) {
    m_relatorio.setDocumentTitle(QStringLiteral("Solicitação de Cheque"));
    report::Band& cab = m_relatorio.pageHeader();
    cab.setHeight(10);
    rotulo(cab, QStringLiteral("Solicitação de Cheque"), QRectF(0, 0, 197, 8), 14, true);
    static const Coluna colunas[] = {
        {"Chave", "SEQUENCIAL_TITULO_PAGAR", 18, false, ""},
        {"Número", "NUMERO_TITULO", 30, false, ""},
        {"Vencimento", "DATA_VENCIMENTO", 20, false, "dd/mm/yyyy"},
        {"Valor", "VALOR", 28, true, "##,##0.00"},
        {"Mora", "VALOR_MORA", 24, true, "##,##0.00"},
        {"Desconto", "VALOR_DESCONTO", 24, true, "##,##0.00"},
    };
    report::Band& det = m_relatorio.detail();
    det.setHeight(kLinha);
    report::Band& titulos_ = m_relatorio.columnHeader();
    titulos_.setHeight(kLinha + 1);
    double x = 0;
    // The six columns with their 2 mm gaps end at 154 mm, inside the 197 mm given to the heading.
    // No summary band is filled, so the amounts have no totals here.
    for (const Coluna& col : colunas) {
        coluna(titulos_, det, col, x);
        x += col.largura + 2;
    }
}

} // namespace erp::payables
