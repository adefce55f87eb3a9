// Positions in millimetres inside the margins of a Letter portrait page (203.2 mm wide).
#include "lots_settlement/romaneio_reports/RomaneioLayoutM.h"

#include "forms/ScreenKit.h"
#include "forms/U_Preview.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/romaneio_reports/RomaneioLayoutMSql.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"

namespace erp::lots_settlement {

namespace {

// Builds the one-lot slaughter report on Letter paper: a title block, weighings grouped by
// species, then a summary of stacked sub-reports. AbreDados drives the data: opening Q_LayoutM
// triggers a hook that opens the lot-wide queries, and Q_TotalGeral is opened afterwards with the
// head range read from Q_LayoutM. The band, typification and quality queries wait until printing,
// when the species header reopens them for its species. Q_LayoutM must therefore stay open, with
// its row readable, until the print has finished. The condemned block switches between real totals
// and fixed zeros as its query opens.
constexpr double kLargura = 203.2;
constexpr double kLinha = 4;
const QString kKg = QStringLiteral("##,###,##0.00");
const QString kArroba = QStringLiteral("##,###,##0.000");

// sized() sets size and weight; the family is then replaced, with Arial for callers that name
// none.
report::ReportFont fonte(double pontos = 8, bool negrito = false, const char* familia = "Arial") {
    report::ReportFont f = report::ReportFont::sized(pontos, negrito);
    f.family = QString::fromLatin1(familia);
    return f;
}

// Callers pass just the horizontal alignment; vertical centring is added here, so that labels and
// fields on the same y line up.
report::Label& rotulo(report::Band& b, const QString& t, double x, double y, double w, bool negrito = false,
                      Qt::Alignment a = Qt::AlignLeft) {
    report::Label& l = b.addLabel(t, QRectF(x, y, w, kLinha));
    l.setFont(fonte(8, negrito));
    l.setAlignment(a | Qt::AlignVCenter);
    return l;
}

// A mask marks the field as a number and aligns it right; without one it is aligned left. Counts
// are passed without a mask and so stay left unless the caller realigns them.
report::DataText& campo(report::Band& b, const char* f, double x, double y, double w,
                        const QString& mascara = {}, bool negrito = false) {
    report::DataText& t = b.addDataText(QString::fromLatin1(f), QRectF(x, y, w, kLinha));
    t.setFont(fonte(8, negrito));
    t.setDisplayFormat(mascara);
    t.setAlignment((mascara.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return t;
}

// Species key, "-", description, bold.
void especie(report::Band& b, const char* chave, const char* descricao, double y) {
    // The key is pushed right so that keys of different lengths end next to the dash at 11 mm,
    // with the description starting at 15.
    campo(b, chave, 0, y, 10, {}, true).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo(b, QStringLiteral("-"), 11, y, 3, true);
    campo(b, descricao, 15, y, 80, {}, true);
}

// The totals line of a species or of the lot.
void totais(report::Band& b, double y, const char* qtd, const char* kg, const char* media, const char* arroba,
            const char* mediaArroba) {
    rotulo(b, QStringLiteral("Qtd. de Animais:"), 0, y, 24, true, Qt::AlignRight);
    // A null `qtd` means that the data has no head count for this level, and the rows are counted
    // instead. The species footer passes a field name, the lot summary passes null.
    if (qtd)
        campo(b, qtd, 25, y, 14).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    else
        b.addCalc(report::CalcFunction::Count, QString(), QRectF(25, y, 14, kLinha)).setFont(fonte());
    rotulo(b, QStringLiteral("Total Kg:"), 38, y, 14, true, Qt::AlignRight);
    campo(b, kg, 53, y, 22, kKg);
    rotulo(b, QStringLiteral("Média Kg:"), 76, y, 15, true, Qt::AlignRight);
    campo(b, media, 92, y, 18, kKg);
    rotulo(b, QStringLiteral("Total @:"), 111, y, 13, true, Qt::AlignRight);
    campo(b, arroba, 125, y, 20, kArroba);
    rotulo(b, QStringLiteral("Média por cabeça @:"), 146, y, 36, true, Qt::AlignRight);
    // Last pair of the line: it ends at 183 + 20 = 203, so the 203.2 mm width has no room for
    // another figure.
    campo(b, mediaArroba, 183, y, 20, kArroba);
}

} // namespace

// SQL first, then the open hooks, then the layout. The hooks must be in place before AbreDados
// runs, because it does not open the lot-wide queries itself.
RomaneioLayoutM::RomaneioLayoutM() {
    forms::setUpQuery(Q_LayoutM, "Q_LayoutM", sql_layout_m::LayoutM);
    forms::setUpQuery(Q_TotalGeral, "Q_TotalGeral", sql_layout_m::TotalGeral);
    forms::setUpQuery(Q_Classificacao, "Q_Classificacao", sql_layout_m::Classificacao);
    forms::setUpQuery(Q_Tipificacao, "Q_Tipificacao", sql_layout_m::Tipificacao);
    forms::setUpQuery(Q_Qualidade, "Q_Qualidade", sql_layout_m::Qualidade);
    forms::setUpQuery(Q_TotalGeral_Classi, "Q_TotalGeral_Classi", sql_layout_m::TotalGeralClassi);
    forms::setUpQuery(Q_Animais_Detalhe, "Q_Animais_Detalhe", sql_layout_m::AnimaisDetalhe);
    forms::setUpQuery(Q_Condenados, "Q_Condenados", sql_layout_m::Condenados);
    Q_LayoutM.AfterOpen = [this](db::DataSet&) { Q_LayoutMAfterOpen(); };
    Q_Condenados.AfterOpen = [this](db::DataSet&) { Q_CondenadosAfterOpen(); };
    monta();
}

RomaneioLayoutM::~RomaneioLayoutM() = default;

// Runs inside Q_LayoutM.Open, so these three queries are reopened for the lot before AbreDados
// tests whether there are rows. Opening Q_Condenados here sets off its own hook in turn.
void RomaneioLayoutM::Q_LayoutMAfterOpen() {
    const QVariant lote = Q_LayoutM.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->Value();
    for (db::Query* q : {&Q_TotalGeral_Classi, &Q_Animais_Detalhe, &Q_Condenados}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetValue(lote);
        q->Open();
    }
}

void RomaneioLayoutM::Q_CondenadosAfterOpen() {
    // The sub-report is known only once monta has stored it; an opening before that has nothing to
    // switch.
    if (!m_subCondenados) return;
    const bool vazio = Q_Condenados.IsEmpty();
    report::Band& s = m_subCondenados->summary();
    // The elements are found by the names monta gives them, and a name that is not found is
    // skipped without any error. Renaming one there without changing it here would leave it
    // visible in both cases.
    for (const char* nome : {"qtdCondenados", "pesoCondenados", "separador"})
        if (auto* e = s.find(QString::fromLatin1(nome))) e->setVisible(!vazio);
    // The zeros lie on the same spots as the real totals, so exactly one of the two pairs may be
    // visible. With no condemned rows the totals and the separator are hidden and the zeros shown;
    // with rows it is the reverse.
    for (const char* nome : {"qtdZero", "pesoZero"})
        if (auto* e = s.find(QString::fromLatin1(nome))) e->setVisible(vazio);
}

// Feeds the three sub-reports inside a species header just before that header prints. The species
// comes from the sub-report's current row, while the lot and the head range come from Q_LayoutM,
// which the main report is reading.
void RomaneioLayoutM::ppGroupHeaderBand2BeforePrint() {
    const QVariant lote = Q_LayoutM.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->Value();
    const QVariant especieAtual = m_porEspecie->currentValue(QStringLiteral("ID_ESPECIE_GADO"));
    // Handled apart from the loop below, since this query is given the lot and the species but no
    // head range.
    Q_Classificacao.Close();
    Q_Classificacao.ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetValue(lote);
    Q_Classificacao.ParamByName(QStringLiteral("ID_ESPECIE_GADO")).SetValue(especieAtual);
    Q_Classificacao.Open();
    // These two are limited to the heads from PRIMEIRA_CABECA to ULTIMA_CABECA, the same two
    // values AbreDados hands to Q_TotalGeral.
    for (db::Query* q : {&Q_Tipificacao, &Q_Qualidade}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetValue(lote);
        q->ParamByName(QStringLiteral("ID_ESPECIE_GADO")).SetValue(especieAtual);
        q->ParamByName(QStringLiteral("PRIMEIRA_CABECA"))
            .SetValue(Q_LayoutM.FieldByName(QStringLiteral("PRIMEIRA_CABECA"))->Value());
        q->ParamByName(QStringLiteral("ULTIMA_CABECA"))
            .SetValue(Q_LayoutM.FieldByName(QStringLiteral("ULTIMA_CABECA"))->Value());
        q->Open();
    }
}

void RomaneioLayoutM::ppLayout_MBeforePrint() {
    if (ppImageLayoutM->isVisible() && m_tagLogo == 0) {
        // Set before the attempt, so the logo is fetched once per object: later prints reuse the
        // image, and a failed load is not tried again.
        m_tagLogo = 1;
        try {
            ppImageLayoutM->setImage(RetornaLogotipoEmpresa());
        } catch (...) {
            // Without a logo the report still prints.
        }
    }
    // Outside the logo condition, so the name is refreshed at every print.
    ppNomeUsuario->setText(RetornaUsuarioBanco());
}

// Opens what the report needs before printing can start. Q_LayoutM has to come first, as the lot
// and head range for the totals are taken from its row. With no rows the user gets a message and
// Abort leaves by exception, so Q_TotalGeral is not touched and no preview opens.
void RomaneioLayoutM::AbreDados(double idLoteAbate) {
    Q_LayoutM.Close();
    Q_LayoutM.ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetAsFloat(idLoteAbate);
    Q_LayoutM.Open();
    if (Q_LayoutM.IsEmpty()) {
        ui::dialogs().MessageDlg(QStringLiteral("Não há dados para impressão do relatório!"),
                                 ui::MsgDlgType::Information, ui::MsgDlgButtons::Ok);
        ui::Abort();
    }
    Q_TotalGeral.Close();
    // In this query the lot parameter is called LOTE_ABATE, not ID_LOTE_ABATE as in the others.
    Q_TotalGeral.ParamByName(QStringLiteral("LOTE_ABATE"))
        .SetValue(Q_LayoutM.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->Value());
    Q_TotalGeral.ParamByName(QStringLiteral("PRIMEIRA_CABECA"))
        .SetValue(Q_LayoutM.FieldByName(QStringLiteral("PRIMEIRA_CABECA"))->Value());
    Q_TotalGeral.ParamByName(QStringLiteral("ULTIMA_CABECA"))
        .SetValue(Q_LayoutM.FieldByName(QStringLiteral("ULTIMA_CABECA"))->Value());
    Q_TotalGeral.Open();
}

void RomaneioLayoutM::Visualizar(double idLoteAbate, QWidget* dono) {
    AbreDados(idLoteAbate);
    forms::ShowInOwnPreview(dono, *m_report);
}

void RomaneioLayoutM::monta() {
    m_report = std::make_unique<report::BandedReport>(&m_principal);
    report::BandedReport& r = *m_report;
    report::PageSetup setup;
    // The positions are worked out for this paper: Letter is 215.9 mm wide, and 203.2 leaves 12.7
    // mm for the left and right margins together.
    setup.paper = report::PaperSize::Letter;
    r.setPageSetup(setup);
    r.setDocumentTitle(QStringLiteral("Romaneio de Abate"));
    // An empty weighing query gives no pages, title included.
    r.setPrintWhenEmpty(false);
    r.setBeforePrint([this](report::BandedReport&) { ppLayout_MBeforePrint(); });

    // Title band.
    report::Band& t = r.title();
    ppImageLayoutM = &t.addImage(QRectF(0, 0, 40, 16));
    ppImageLayoutM->setFit(report::ImageFit::KeepAspect);
    report::Label& titulo = t.addLabel(QStringLiteral("Romaneio de Abate"), QRectF(103.2, 2, 100, 8));
    titulo.setFont(fonte(16, true));
    titulo.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t.addLine(QPointF(0, 18), QPointF(kLargura, 18));
    // Running top of the left column. Seven rows of 4 mm take it from 19 to 47, so the closing
    // line falls at 48 and the band is 49 mm high; another row in the list moves both by itself.
    double y = 19;
    const struct {
        const char* rotulo;
        const char* campo;
    } esquerda[] = {{"Pecuarista:", "PECUARISTA"}, {"Propriedade:", "PROPRIEDADE"},
                    {"Cidade:", "CIDADE"},         {"Quantidade:", "QUANTIDADE_CABECA"},
                    {"Espécie:", "ESPECIE"},       {"Destino:", "DESCRICAO_DESTINO"},
                    {"OBS:", "OBSERVACOES"}};
    for (const auto& [rot, cmp] : esquerda) {
        rotulo(t, QString::fromUtf8(rot), 0, y, 20, true, Qt::AlignRight);
        // "Data:" shares the line of the head count.
        campo(t, cmp, 21, y, qstrcmp(cmp, "QUANTIDADE_CABECA") == 0 ? 55 : 125);
        y += kLinha;
    }
    // Row of the head count: three rows precede it, so 19 + 3 * 4 = 31. It does not follow the
    // list, so if "Quantidade:" changes place, the 3 must change with it.
    const double yQtd = 19 + 3 * kLinha;
    rotulo(t, QStringLiteral("Data:"), 80, yQtd, 12, true, Qt::AlignRight);
    campo(t, "DATA_INICIO", 93, yQtd, 25);
    const struct {
        const char* rotulo;
        const char* campo;
    } direita[] = {
        {"Lote:", "NUMERO_LOTE"}, {"OC:", "ID_ORDEM_COMPRA_GADO"}, {"UF:", "UF"}, {"Hora:", "HORA_INICIO"}};
    // The right column starts level with the left one and uses its first four rows. It begins at
    // 150 mm, clear of the left fields, which end at 21 + 125 = 146.
    double yd = 19;
    for (const auto& [rot, cmp] : direita) {
        rotulo(t, QString::fromUtf8(rot), 150, yd, 12, true, Qt::AlignRight);
        campo(t, cmp, 163, yd, 40);
        yd += kLinha;
    }
    t.addLine(QPointF(0, y + 1), QPointF(kLargura, y + 1));
    t.setHeight(y + 2);

    // Species groups of the weighings.
    report::Group& g = r.addGroup(QStringLiteral("ID_ESPECIE_GADO"));
    // The group breaks on a change of species between consecutive rows, so the weighings must
    // arrive ordered by species for one heading and one total per species.
    g.setPreventOrphans(true);
    report::Band& gh = g.header();
    especie(gh, "ID_ESPECIE_GADO", "DESCRICAO_ESPECIE", 1);
    const struct {
        const char* texto;
        double x, w;
    } colunas[] = {{"Seq", 0, 12},      {"Produto", 15, 60},       {"Peso A", 80, 25},
                   {"Peso B", 108, 25}, {"Peso Liquído", 136, 30}, {"Peso @", 170, 30}};
    // The position tells the kind of column: from 80 mm on they are weights, aligned right over
    // their figures, while "Seq" and "Produto" stay left. A text column added past 80 would be
    // aligned as a number.
    for (const auto& c : colunas)
        rotulo(gh, QString::fromUtf8(c.texto), c.x, 6, c.w, true, c.x >= 80 ? Qt::AlignRight : Qt::AlignLeft);
    gh.addLine(QPointF(0, 10.5), QPointF(kLargura, 10.5));
    gh.setHeight(11);

    report::Band& d = r.detail();
    // The number carries no mask, so campo would set it left; it is realigned so that the digits
    // line up.
    campo(d, "NUMERO_CARCACA", 0, 0, 12).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campo(d, "ID_ESPECIE_GADO", 15, 0, 8);
    rotulo(d, QStringLiteral("-"), 23, 0, 3);
    campo(d, "DESCRICAO_ESPECIE", 26, 0, 50);
    campo(d, "PESO", 80, 0, 25, kKg);
    campo(d, "PESO2", 108, 0, 25, kKg);
    campo(d, "TOTAL", 136, 0, 30, kKg);
    campo(d, "TOTAL_ARROBA", 170, 0, 30, kArroba);
    d.setHeight(kLinha);

    report::Band& gf = g.footer();
    gf.addLine(QPointF(0, 0.5), QPointF(kLargura, 0.5));
    // The species figures are fields read from the data, not sums made by the report. The query
    // has to deliver them already totalled on the rows of the species.
    totais(gf, 1, "QTD_ANIMAL_ESP", "PESO_KG_ESP", "MEDIA_KG_ESP", "PESO_ARROBA_ESP", "MEDIA_ARROBA_ESP");
    gf.setHeight(7);

    // Summary: the lot's totals, then the stacked sub-reports.
    report::Band& s = r.summary();
    s.addLine(QPointF(0, 1), QPointF(kLargura, 1));
    // The count here is made by the report over its rows, whereas the weights and averages are
    // again ready-made fields.
    totais(s, 2, nullptr, "TOTAL_GERAL", "TOTAL_GERAL_MEDIA", "TOTAL_GERAL_ARROBA", "TOTAL_MEDIA_ARROBA");
    s.setHeight(8);

    // Per species: bands, typifications and qualities; "Total Geral:" of the price rows.
    report::BandedReport& porEspecie = s.addSubReport(&m_totalGeral);
    // Kept because ppGroupHeaderBand2BeforePrint asks this sub-report for the species being
    // printed.
    m_porEspecie = &porEspecie;
    report::Group& ge = porEspecie.addGroup(QStringLiteral("ID_ESPECIE_GADO"));
    ge.setPreventOrphans(true);
    // The hook belongs to the header that contains the three sub-reports, so their queries are
    // reopened before they print. Without it they would repeat the rows of the species before.
    ge.header().setBeforePrint([this](report::Band&) { ppGroupHeaderBand2BeforePrint(); });
    especie(ge.header(), "ID_ESPECIE_GADO", "DESCRICAO_ESPECIE", 1);
    ge.header().setHeight(6);

    report::BandedReport& classes = ge.header().addSubReport(&m_classificacao);
    const struct {
        const char* texto;
        const char* campo;
        double x, w;
        QString mascara;
    } colClasses[] = {{"Classificação", "DESCRICAO", 5, 50, {}},
                      {"Qtd", "QUANTIDADE", 56, 18, {}},
                      {"Peso", "PESO", 75, 25, kKg},
                      {"Média", "MEDIA", 101, 20, kKg},
                      {"Total@", "TOTAL_ARROBA", 122, 25, kArroba},
                      {"Média@", "MEDIA_ARROBA", 148, 20, kArroba},
                      {"Valor@", "VALOR", 169, 25, kKg}};
    // As in campo, the mask settles the alignment of the caption, so "Qtd", which has none, stands
    // left above its left-aligned values.
    for (const auto& c : colClasses) {
        rotulo(classes.title(), QString::fromUtf8(c.texto), c.x, 0, c.w, true,
               c.mascara.isEmpty() ? Qt::AlignLeft : Qt::AlignRight);
        campo(classes.detail(), c.campo, c.x, 0, c.w, c.mascara);
    }
    classes.title().setHeight(kLinha);
    classes.detail().setHeight(kLinha);
    rotulo(classes.summary(), QStringLiteral("Total Produto:"), 5, 0.5, 50, true);
    // The head count is a field of the query, while the weight and arroba totals beside it are
    // summed by the report from the rows printed above.
    campo(classes.summary(), "QUANTIDADE_ESPECIE", 56, 0.5, 18, {}, true);
    classes.summary()
        .addCalc(report::CalcFunction::Sum, QStringLiteral("PESO"), QRectF(75, 0.5, 25, kLinha))
        .setDisplayFormat(kKg);
    classes.summary()
        .addCalc(report::CalcFunction::Sum, QStringLiteral("TOTAL_ARROBA"), QRectF(122, 0.5, 25, kLinha))
        .setDisplayFormat(kArroba);
    // addCalc elements do not pass through the helpers, so their font and alignment are set here.
    // The loop picks them out by type and leaves the label and the field alone; a Calc added after
    // it would be missed.
    for (auto& e : classes.summary().elements())
        if (auto* c = dynamic_cast<report::Calc*>(e.get())) {
            c->setFont(fonte(8, true));
            c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    classes.summary().setHeight(6);

    report::BandedReport& tipos = ge.header().addSubReport(&m_tipificacao);
    rotulo(tipos.title(), QStringLiteral("Tipificação"), 5, 0, 50, true);
    rotulo(tipos.title(), QStringLiteral("Qtd"), 56, 0, 18, true);
    rotulo(tipos.title(), QStringLiteral("Peso"), 75, 0, 25, true, Qt::AlignRight);
    campo(tipos.detail(), "DESCRICAO", 5, 0, 50);
    campo(tipos.detail(), "QUANTIDADE", 56, 0, 18);
    campo(tipos.detail(), "PESO", 75, 0, 25, kArroba);
    tipos.title().setHeight(kLinha + 1);
    tipos.detail().setHeight(kLinha);

    report::BandedReport& qualidades = ge.header().addSubReport(&m_qualidade);
    rotulo(qualidades.title(), QStringLiteral("Qualidade"), 5, 0, 50, true);
    rotulo(qualidades.title(), QStringLiteral("Qtd"), 56, 0, 18, true);
    rotulo(qualidades.title(), QStringLiteral("Peso"), 75, 0, 25, true, Qt::AlignRight);
    rotulo(qualidades.title(), QStringLiteral("Média"), 101, 0, 20, true, Qt::AlignRight);
    campo(qualidades.detail(), "DESCRICAO", 5, 0, 50);
    campo(qualidades.detail(), "QUANTIDADE", 56, 0, 18);
    campo(qualidades.detail(), "PESO", 75, 0, 25, kKg);
    campo(qualidades.detail(), "MEDIA", 101, 0, 20, kArroba);
    qualidades.title().setHeight(kLinha + 1);
    qualidades.detail().setHeight(kLinha);

    // Placed in the summary of the per-species report, so the grand total follows the last species
    // instead of appearing under each one. Its figures sit in the detail band and so print from a
    // row of its own query.
    report::BandedReport& totalGeral = porEspecie.summary().addSubReport(&m_totalClassi);
    totalGeral.detail().addLine(QPointF(0, 0.5), QPointF(kLargura, 0.5));
    rotulo(totalGeral.detail(), QStringLiteral("Total Geral:"), 5, 1, 50, true);
    campo(totalGeral.detail(), "QUANTIDADE_TOTAL", 56, 1, 18, {}, true);
    campo(totalGeral.detail(), "TOTAL_GERAL_PESO", 75, 1, 25, kKg, true);
    campo(totalGeral.detail(), "TOTAL_GERAL_ARROBA", 122, 1, 25, kArroba, true);
    totalGeral.detail().setHeight(6);

    // Value of the animals.
    report::BandedReport& animais = s.addSubReport(&m_animais);
    animais.setKeepTogether(true);
    // The frame is 100 mm wide and the value column ends at 60 + 38 = 98, inside its right edge.
    // The closing box in the summary has the same width, so that the two edges line up.
    animais.title().addBox(QRectF(0, 1, 100, kLinha + 1));
    rotulo(animais.title(), QStringLiteral("Animal"), 2, 1.5, 50, true);
    rotulo(animais.title(), QStringLiteral("Valor T."), 60, 1.5, 38, true, Qt::AlignRight);
    animais.title().setHeight(kLinha + 2);
    campo(animais.detail(), "DESCRICAO", 2, 0, 50);
    campo(animais.detail(), "VALOR_TOTAL_ARROBA", 60, 0, 38, kArroba);
    animais.detail().setHeight(kLinha);
    animais.summary().addBox(QRectF(0, 0, 100, kLinha + 1));
    rotulo(animais.summary(), QStringLiteral("Total Romaneio"), 2, 0.5, 50, true);
    // Another ready-made total: the field is read from the query, not added up from the rows
    // above.
    campo(animais.summary(), "TOTAL_GERAL_ARROBA", 60, 0.5, 38, kArroba, true);
    animais.summary().setHeight(kLinha + 2);

    // Condemned carcasses, printed blank ("0", "0,0") when there is none.
    report::BandedReport& condenados = s.addSubReport(&m_condenados);
    // From here on Q_CondenadosAfterOpen can reach the summary band and switch its elements.
    m_subCondenados = &condenados;
    // Without this an empty query would drop the whole block, and the zeros prepared in its
    // summary would never be seen.
    condenados.setPrintBlankWhenEmpty(true);
    condenados.setKeepTogether(true);
    rotulo(condenados.title(), QStringLiteral("Condenados"), 0, 1, 50, true);
    condenados.title().setHeight(kLinha + 1);
    report::Group& gc = condenados.addGroup(QStringLiteral("ID_ESPECIE_GADO"));
    gc.setPreventOrphans(true);
    especie(gc.header(), "ID_ESPECIE_GADO", "DESCRICAO_ESPECIE", 0);
    rotulo(gc.header(), QStringLiteral("Classificação"), 5, kLinha, 50, true);
    rotulo(gc.header(), QStringLiteral("Qtd"), 100, kLinha, 18, true, Qt::AlignRight);
    rotulo(gc.header(), QStringLiteral("Peso"), 120, kLinha, 25, true, Qt::AlignRight);
    rotulo(gc.header(), QStringLiteral("Media@"), 147, kLinha, 25, true, Qt::AlignRight);
    // Two rows of 4 mm: the species line at 0 and the captions at 4.
    gc.header().setHeight(2 * kLinha);
    campo(condenados.detail(), "DESCRICAO", 5, 0, 45);
    campo(condenados.detail(), "TIPIFICACAO_DESCRICAO", 52, 0, 45);
    campo(condenados.detail(), "QTD", 100, 0, 18, QStringLiteral("##,###,##0.0"));
    campo(condenados.detail(), "PESO", 120, 0, 25, kKg);
    campo(condenados.detail(), "TOTAL_MEDIA_ARROBA", 147, 0, 25, kArroba);
    condenados.detail().setHeight(kLinha);
    report::Band& sc = condenados.summary();
    // The names given in this band are the link to Q_CondenadosAfterOpen, which looks the elements
    // up by these exact strings.
    sc.addLine(QPointF(0, 0.5), QPointF(kLargura, 0.5)).setName(QStringLiteral("separador"));
    rotulo(sc, QStringLiteral("Total Condenados:"), 5, 1, 50, true);
    campo(sc, "QUANTIDADE_ESPECIE", 100, 1, 18, {}, true).setName(QStringLiteral("qtdCondenados"));
    campo(sc, "TOTAL_PESO", 120, 1, 25, kKg, true).setName(QStringLiteral("pesoCondenados"));
    // Same rectangle as the real count, 18 mm wide from 100, and the zero weight below likewise
    // covers the real weight. The two pairs would overprint if the hook did not hide one of them.
    rotulo(sc, QStringLiteral("0"), 100, 1, 18, true, Qt::AlignRight).setName(QStringLiteral("qtdZero"));
    rotulo(sc, QStringLiteral("0,0"), 120, 1, 25, true, Qt::AlignRight).setName(QStringLiteral("pesoZero"));
    sc.setHeight(6);

    // Page footer.
    report::Band& f = r.pageFooter();
    f.addLine(QPointF(0, 0.5), QPointF(kLargura, 0.5));
    report::Label& marca = f.addLabel(QStringLiteral("VALTORIN Software"), QRectF(0, 1, 45, kLinha));
    marca.setFont(fonte(9, false, "Verdana"));
    rotulo(f, QStringLiteral("Nome Usuário:"), 50, 1, 24, true);
    // Created without text; ppLayout_MBeforePrint fills in the name at each print.
    ppNomeUsuario = &rotulo(f, QString(), 75, 1, 38);
    rotulo(f, QStringLiteral("Emissão:"), 115, 1, 13, true);
    report::SystemField& emissao =
        f.addSystemField(report::SystemFieldKind::DateTime, QRectF(129, 1, 30, kLinha));
    emissao.setFont(fonte());
    emissao.setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    rotulo(f, QStringLiteral("Pag.:"), 175, 1, 9, true);
    report::SystemField& pagina =
        f.addSystemField(report::SystemFieldKind::PageNumber, QRectF(185, 1, 18, kLinha));
    pagina.setFont(fonte());
    // Just the number is formatted here, since the "Pag.:" caption is a separate label and no page
    // count is printed.
    pagina.setDisplayFormat(QStringLiteral("%1"));
    f.setHeight(6);
}

} // namespace erp::lots_settlement
