// Positions in millimetres inside the margins of an A4 portrait page (197.3 mm wide).
#include "lots_settlement/romaneio_reports/RomaneioLayoutH.h"

#include "forms/ScreenKit.h"
#include "forms/U_Preview.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/romaneio_reports/RomaneioLayoutHSql.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

namespace erp::lots_settlement {

namespace {

// Builds a banded report of slaughter weighings once, in the constructor, and prints it for
// whatever rows the caller has opened. AbreLote or AbreOrdem fills Q_RomaneioAbate first;
// Visualizar or GravaPdf then runs the report over those rows, grouped by lot. The two summary
// queries are shared by the lots, so a hook in the lot's footer reopens them for the lot being
// printed. The user name and the logo are also filled in by hooks during printing, which leaves
// the layout itself free of data.
constexpr double kLargura = 197.3;
// Height given to the elements the helpers build and to the detail bands. The heading rows of a
// lot step by the same 4 mm as literals (1, 5, 9), so a change here means moving them too.
constexpr double kLinha = 4;
const QString kKg = QStringLiteral("##,###,##0.00");
const QString kArroba = QStringLiteral("##,###,##0.000");
// One decimal, because the summary by typification and quality counts a half as half an animal:
// three halves are one and a half heads.
const QString kCabecas = QStringLiteral("##,###,##0.0");

report::ReportFont fonte(double pontos = 8, bool negrito = false) {
    return report::ReportFont::sized(pontos, negrito);
}

report::Label& rotulo(report::Band& b, const QString& t, double x, double y, double w, bool direita = false) {
    report::Label& l = b.addLabel(t, QRectF(x, y, w, kLinha));
    l.setFont(fonte(8, true));
    l.setAlignment((direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

// The mask also decides the alignment: a field with one is taken as a number and set right, a
// field without one as text and set left. A caller that wants a format on a left-aligned field has
// to set it on the returned element.
report::DataText& campo(report::Band& b, const char* f, double x, double y, double w,
                        const QString& mascara = {}) {
    report::DataText& t = b.addDataText(QString::fromLatin1(f), QRectF(x, y, w, kLinha));
    t.setFont(fonte());
    t.setDisplayFormat(mascara);
    t.setAlignment((mascara.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return t;
}

report::Calc& soma(report::Band& b, report::CalcFunction f, const char* campo, double x, double y, double w,
                   const QString& mascara) {
    report::Calc& c = b.addCalc(f, QString::fromLatin1(campo), QRectF(x, y, w, kLinha));
    c.setFont(fonte(8, true));
    c.setDisplayFormat(mascara);
    c.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// One table column. Caption and value are both placed from the same x and w, so they stay in line,
// and an empty mascara marks a text column, which aligns both to the left.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    QString mascara;
};

} // namespace

// The queries get their SQL before the layout is built. The report reads them through pipelines
// that hold their addresses, and its hooks capture `this`, which is why the class cannot be
// copied.
RomaneioLayoutH::RomaneioLayoutH(const QString& titulo) {
    forms::setUpQuery(Q_RomaneioAbate, "Q_RomaneioAbate", sql_layout_h::RomaneioAbate);
    forms::setUpQuery(Q_ResumoRomaneioAbate, "Q_ResumoRomaneioAbate", sql_layout_h::ResumoRomaneioAbate);
    forms::setUpQuery(Q_ResumoRomaneioAbate2, "Q_ResumoRomaneioAbate2", sql_layout_h::ResumoRomaneioAbate2);
    monta(titulo);
}

RomaneioLayoutH::~RomaneioLayoutH() = default;

// Reopens both summaries for one lot. A new parameter value takes effect on opening, hence Close,
// set, Open for each query.
void RomaneioLayoutH::AbreResumos(const QVariant& id_lote_abate) {
    for (db::Query* q : {&Q_ResumoRomaneioAbate, &Q_ResumoRomaneioAbate2}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetValue(id_lote_abate);
        q->Open();
    }
}

void RomaneioLayoutH::AbreLote(double id_lote_abate) {
    Q_RomaneioAbate.Close();
    // AbreOrdem puts another statement into this same query, so the single-lot SQL is set again
    // before its parameter is filled.
    Q_RomaneioAbate.SetSQL(sql_layout_h::RomaneioAbate);
    Q_RomaneioAbate.ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetAsFloat(id_lote_abate);
    Q_RomaneioAbate.Open();
    if (Q_RomaneioAbate.IsEmpty()) {
        ui::dialogs().MessageDlg(QStringLiteral("Não há dados para impressão do relatório!"),
                                 ui::MsgDlgType::Information, ui::MsgDlgButtons::Ok);
        // Abort leaves the method by exception, so the summaries stay as they were and Visualizar
        // never reaches its preview.
        ui::Abort();
    }
    AbreResumos(id_lote_abate);
}

// Swaps in the statement for a whole order. An empty result is just returned as false, with no
// message, so the caller decides what to do. The summaries are not opened here: the report opens
// them lot by lot while printing.
bool RomaneioLayoutH::AbreOrdem(double id_ordem_compra_gado, int filtraLote) {
    Q_RomaneioAbate.Close();
    Q_RomaneioAbate.SetSQL(sql_layout_h::RomaneioAbateOrdem);
    Q_RomaneioAbate.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(id_ordem_compra_gado);
    Q_RomaneioAbate.ParamByName(QStringLiteral("FILTRA_LOTE_ABATE")).SetAsInteger(filtraLote);
    Q_RomaneioAbate.Open();
    return !Q_RomaneioAbate.IsEmpty();
}

void RomaneioLayoutH::Visualizar(double id_lote_abate, QWidget* dono) {
    AbreLote(id_lote_abate);
    forms::ShowInOwnPreview(dono, *m_report);
}

// Prints whatever is open at the moment, so AbreLote or AbreOrdem has to come first.
QString RomaneioLayoutH::GravaPdf(const QString& arquivo) {
    return report::print(*m_report, report::Device::PDFFile, arquivo);
}

void RomaneioLayoutH::rbRelatorioRomaneioAbateBeforePrint() {
    ppUsuario->setText(QStringLiteral("Usuário: ") + RetornaUsuarioBanco());
}

void RomaneioLayoutH::ppHeaderBand1BeforePrint() {
    ppImage1->setImage(RetornaLogotipoEmpresa());
}

void RomaneioLayoutH::monta(const QString& titulo) {
    m_report = std::make_unique<report::BandedReport>(&m_pesagens);
    report::BandedReport& r = *m_report;
    r.setDocumentTitle(titulo);
    // With no weighings the report produces no pages, the case in which GravaPdf returns an empty
    // name.
    r.setPrintWhenEmpty(false);
    r.setBeforePrint([this](report::BandedReport&) { rbRelatorioRomaneioAbateBeforePrint(); });

    report::Band& h = r.pageHeader();
    // The image box is created empty and its pointer kept, because ppHeaderBand1BeforePrint
    // supplies the logo when the header prints.
    ppImage1 = &h.addImage(QRectF(0, 0, 36, 14));
    ppImage1->setFit(report::ImageFit::KeepAspect);
    report::Label& t = h.addLabel(titulo, QRectF(97.3, 2, 100, 8));
    t.setFont(fonte(16, true));
    t.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h.addLine(QPointF(0, 15), QPointF(kLargura, 15));
    h.setHeight(16);
    h.setBeforePrint([this](report::Band&) { ppHeaderBand1BeforePrint(); });

    // Each lot on its own pages: its heading, captions, weighings, totals and summaries.
    report::Group& g = r.addGroup(QStringLiteral("ID_LOTE_ABATE"));
    // The group breaks when ID_LOTE_ABATE changes between consecutive rows, so the rows of a lot
    // must arrive together; a lot split in the row order would get several headings and partial
    // totals.
    g.setNewPage(true);
    g.setPreventOrphans(true);
    report::Band& gh = g.header();
    rotulo(gh, QStringLiteral("Lote:"), 0, 1, 12, true);
    campo(gh, "NUMERO_LOTE", 13, 1, 20);
    rotulo(gh, QStringLiteral("OC:"), 35, 1, 8, true);
    campo(gh, "ID_ORDEM_COMPRA_GADO", 44, 1, 20);
    rotulo(gh, QStringLiteral("Data Abate:"), 140, 1, 20, true);
    // The format is set afterwards instead of being passed as a mask, which keeps the date
    // left-aligned beside its caption.
    campo(gh, "DATA_ABATE", 161, 1, 36).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    rotulo(gh, QStringLiteral("Pecuarista:"), 0, 5, 18, true);
    campo(gh, "PECUARISTA", 19, 5, 120);
    rotulo(gh, QStringLiteral("Propriedade:"), 0, 9, 18, true);
    campo(gh, "PROPRIEDADE", 19, 9, 120);
    // Columns of the weighings, each x lying past the end of the column before it. The last one
    // ends at 175 + 22 = 197, just inside the 197.3 mm width.
    const Coluna colunas[] = {{"Seq", "SEQUENCIA", 0, 10, QStringLiteral("0")},
                              {"Espécie", "ESPECIE", 12, 22, {}},
                              {"Classificação", "CLASSIFICACAO", 35, 30, {}},
                              {"Tipificação", "TIPIFICACAO", 66, 26, {}},
                              {"Qualidade", "QUALIDADE", 93, 22, {}},
                              {"Peso A", "PESO1", 116, 18, kKg},
                              {"Peso B", "PESO2", 135, 18, kKg},
                              {"Peso Total", "TOTAL", 154, 20, kKg},
                              {"Peso @", "TOTAL_ARROBA", 175, 22, kArroba}};
    for (const Coluna& c : colunas) {
        rotulo(gh, QString::fromUtf8(c.titulo), c.x, 14, c.w, !c.mascara.isEmpty());
        // The caption goes into the group header but the value into the report's detail band, so
        // captions appear once per lot heading and values once per weighing.
        campo(r.detail(), c.campo, c.x, 0, c.w, c.mascara);
    }
    gh.addLine(QPointF(0, 18.5), QPointF(kLargura, 18.5));
    gh.setHeight(19);
    r.detail().setHeight(kLinha);

    report::Band& gf = g.footer();
    gf.addLine(QPointF(0, 0.5), QPointF(kLargura, 0.5));
    rotulo(gf, QStringLiteral("Total do Lote:"), 12, 1, 30);
    // Count is given no field name: the figure is the number of weighing rows in the lot, not a
    // sum of some column.
    soma(gf, report::CalcFunction::Count, "", 35, 1, 20, QStringLiteral("0"));
    rotulo(gf, QStringLiteral("carcaças"), 56, 1, 20);
    // These four sums repeat the x and w of the weight columns in `colunas`; if a column moves
    // there, its total has to move here.
    soma(gf, report::CalcFunction::Sum, "PESO1", 116, 1, 18, kKg);
    soma(gf, report::CalcFunction::Sum, "PESO2", 135, 1, 18, kKg);
    soma(gf, report::CalcFunction::Sum, "TOTAL", 154, 1, 20, kKg);
    soma(gf, report::CalcFunction::Sum, "TOTAL_ARROBA", 175, 1, 22, kArroba);
    gf.setHeight(6);

    // The lot's summaries, reopened for the lot whose footer prints.
    report::BandedReport& especies = gf.addSubReport(&m_resumo);
    especies.setKeepTogether(true);
    // The lot is read from the parent report, whose current row belongs to the footer being
    // printed. This one hook reopens the queries of both sub-reports, so `tipos` has to stay after
    // `especies`; placed before it, it would print with the preceding lot's rows.
    especies.setBeforePrint([this](report::BandedReport& s) {
        AbreResumos(s.parent()->currentValue(QStringLiteral("ID_LOTE_ABATE")));
    });
    rotulo(especies.title(), QStringLiteral("Resumo por Espécie"), 0, 2, 80);
    const Coluna colEspecie[] = {
        {"Espécie", "ESPECIE", 0, 40, {}},   {"Cabeças", "QUANTIDADE", 45, 20, QStringLiteral("0")},
        {"Peso Kg", "PESO", 70, 25, kKg},    {"Peso @", "PESO_ARROBA", 100, 25, kArroba},
        {"Média Kg", "MEDIA", 130, 25, kKg}, {"Média @", "MEDIA_ARROBA", 160, 25, kArroba}};
    for (const Coluna& c : colEspecie) {
        rotulo(especies.title(), QString::fromUtf8(c.titulo), c.x, 6.5, c.w, !c.mascara.isEmpty());
        campo(especies.detail(), c.campo, c.x, 0, c.w, c.mascara);
    }
    especies.title().setHeight(11);
    especies.detail().setHeight(kLinha);

    report::BandedReport& tipos = gf.addSubReport(&m_resumo2);
    tipos.setKeepTogether(true);
    rotulo(tipos.title(), QStringLiteral("Resumo por Tipificação e Qualidade"), 0, 2, 100);
    const Coluna colTipos[] = {
        {"Espécie", "ESPECIE", 0, 40, {}},      {"Tipificação", "TIPIFICACAO", 42, 40, {}},
        {"Qualidade", "QUALIDADE", 84, 36, {}}, {"Cabeças", "QUANTIDADE", 122, 20, kCabecas},
        {"Peso Kg", "PESO", 144, 25, kKg},      {"Peso @", "PESO_ARROBA", 171, 26, kArroba}};
    for (const Coluna& c : colTipos) {
        rotulo(tipos.title(), QString::fromUtf8(c.titulo), c.x, 6.5, c.w, !c.mascara.isEmpty());
        campo(tipos.detail(), c.campo, c.x, 0, c.w, c.mascara);
    }
    tipos.title().setHeight(11);
    tipos.detail().setHeight(kLinha);

    report::Band& f = r.pageFooter();
    f.addLine(QPointF(0, 0.5), QPointF(kLargura, 0.5));
    report::Label& marca = f.addLabel(QStringLiteral("VALTORIN Software"), QRectF(0, 1, 45, kLinha));
    marca.setFont(fonte(8));
    // Left empty here; rbRelatorioRomaneioAbateBeforePrint writes the user name when a print
    // starts.
    ppUsuario = &f.addLabel(QString(), QRectF(50, 1, 60, kLinha));
    ppUsuario->setFont(fonte(8));
    rotulo(f, QStringLiteral("Emissão:"), 115, 1, 13);
    report::SystemField& emissao =
        f.addSystemField(report::SystemFieldKind::DateTime, QRectF(129, 1, 30, kLinha));
    emissao.setFont(fonte());
    emissao.setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    report::SystemField& pagina =
        f.addSystemField(report::SystemFieldKind::PageNofM, QRectF(165, 1, 32, kLinha));
    pagina.setFont(fonte());
    // %1 takes the page number and %2 the page count.
    pagina.setDisplayFormat(QStringLiteral("Pág. %1 de %2"));
    pagina.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.setHeight(6);
}

} // namespace erp::lots_settlement
