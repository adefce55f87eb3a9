// Positions in millimetres inside the margins: layout A on A4 portrait (197.3 mm wide), B and contract on
// A4 landscape (284.3 mm).
#include "lots_settlement/settlement_report/RelatoriosAcerto.h"

#include "platform/core/Format.h"
#include "platform/db/Field.h"

namespace erp::lots_settlement {

namespace {

// Height in millimetres of one text row. The stacked blocks in the summaries and footers also
// advance y by it, so changing it moves them as well as resizing the texts.
constexpr double kLinha = 4;
constexpr double kLarguraA = 197.3;
constexpr double kLarguraB = 284.3;
// The second section of the mask puts a negative amount in parentheses instead of giving it a
// minus sign.
const QString kMoeda = QStringLiteral("#,0.00;(#,0.00)");

report::ReportFont fonte(double pontos = 7, bool negrito = false) {
    return report::ReportFont::sized(pontos, negrito);
}

// Bold caption, one row high. The reference is handed back so that callers can restyle the label
// or keep its address in Partes for the before-print hooks, which relies on the band keeping its
// elements where they are.
report::Label& rotulo(report::Band& b, const QString& t, double x, double y, double w, bool direita = false,
                      double pontos = 7) {
    report::Label& l = b.addLabel(t, QRectF(x, y, w, kLinha));
    l.setFont(fonte(pontos, true));
    l.setAlignment((direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

// A mask marks the value as a number, so it is right-aligned even when `direita` is false; without
// one the text stays on the left. Callers that want a formatted value on the left set the format
// or the alignment afterwards, as the group header of montaB does for its date.
report::DataText& campo(report::Band& b, const QString& f, double x, double y, double w,
                        const QString& mascara = {}, bool direita = false) {
    report::DataText& t = b.addDataText(f, QRectF(x, y, w, kLinha));
    t.setFont(fonte());
    t.setDisplayFormat(mascara);
    t.setAlignment((direita || !mascara.isEmpty() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return t;
}

// Callers pass the x, width and mask of the detail column being totalled, which keeps the sum
// lined up under its values.
report::Calc& soma(report::Band& b, const QString& f, double x, double y, double w, const QString& mascara) {
    report::Calc& c = b.addCalc(report::CalcFunction::Sum, f, QRectF(x, y, w, kLinha));
    c.setFont(fonte(7, true));
    c.setDisplayFormat(mascara);
    c.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// One table column, in millimetres from the left margin. An empty `mascara` means a text column,
// and the loops below derive both the alignment and the heading's extra room from that. The char
// pointers refer to string literals, so copying a Coluna is harmless.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    QString mascara;
};

// Footer: the software, the emission moment, the page and the user.
report::Label* rodape(report::BandedReport& r, double largura, const QString& formatoData, bool paginas) {
    report::Band& f = r.pageFooter();
    f.addLine(QPointF(0, 0.5), QPointF(largura, 0.5));
    rotulo(f, QStringLiteral("VALTORIN Software"), 0, 1, 40);
    // The user is not known while the layout is being built, so the label starts empty and is
    // returned for the before-print hook to fill.
    report::Label* usuario = &rotulo(f, QString(), 42, 1, 50);
    // The right-hand items are placed back from the page width so that one function serves both
    // formats: the time starts at 102.3 and the page number at 152.3 on a 197.3 mm page, at 189.3
    // and 239.3 on a 284.3 mm page.
    rotulo(f, QStringLiteral("Emissão:"), largura - 110, 1, 14, true);
    report::SystemField& emissao =
        f.addSystemField(report::SystemFieldKind::DateTime, QRectF(largura - 95, 1, 32, kLinha));
    emissao.setFont(fonte());
    emissao.setDisplayFormat(formatoData);
    // The field kind and its mask must change together: PageNofM goes with the mask that has two
    // placeholders, PageNumber with the one that has a single placeholder.
    report::SystemField& pagina =
        f.addSystemField(paginas ? report::SystemFieldKind::PageNofM : report::SystemFieldKind::PageNumber,
                         QRectF(largura - 45, 1, 45, kLinha));
    pagina.setFont(fonte());
    pagina.setDisplayFormat(paginas ? QStringLiteral("Pág. %1 de %2") : QStringLiteral("Pag.: %1"));
    pagina.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.setHeight(6);
    return usuario;
}

} // namespace

// What the before-print hooks need to reach after the layouts are built. The pipelines live here
// and link the datasets to the reports; the raw pointers refer to elements created by the bands
// and are not freed here. The vectors gather elements that are shown or hidden together.
struct RelatoriosAcerto::Partes {
    report::QueryPipeline a, b, contrato, vencimentos, feto, fetoContrato, contas, contasAcerto, qualidadeB,
        idadeB, qualidadeContrato, idadeContrato;
    // Layout A.
    report::ImageBox* logoA = nullptr;
    report::Label* usuarioA = nullptr;
    std::vector<report::Element*> idadeA, moedaA, bonusA, funruralA, gtaA, totalA;
    // Field name and value label of each header entry; antesA walks the list to fill in the texts.
    std::vector<std::pair<QString, report::Label*>> cabecalhoA;
    report::Label *despesas = nullptr, *funrural = nullptr, *fundepec = nullptr;
    report::DataText* totalGeral = nullptr;
    report::BandedReport *contasCabecalho = nullptr, *sr5 = nullptr, *sr2 = nullptr;
    // Layouts B and contract, [0] B, [1] contract.
    report::ImageBox* logoB[2] = {};
    report::Label* usuarioB[2] = {};
    report::Label* fundepecB[2] = {};
    std::vector<report::Element*> colunasIdadeB[2], notas[2];
    report::Label *notasRecebidas[2] = {}, *valorNotas[2] = {}, *complemento[2] = {};
};

// The pipelines keep the addresses of datasets inside `dados`, so that object must outlive this
// one. They are bound first, then the three layouts are built on top of them, whichever one is
// printed later. No dataset is opened here.
RelatoriosAcerto::RelatoriosAcerto(DadosAcertoRelatorio& dados)
    : m_d(dados), m_p(std::make_unique<Partes>()) {
    m_p->a.setDataSet(&m_d.Q_RelatorioA);
    m_p->b.setDataSet(&m_d.Q_RelatorioB);
    m_p->contrato.setDataSet(&m_d.Q_RelatorioContrato);
    m_p->vencimentos.setDataSet(&m_d.Q_AcertoFormaPagamento);
    m_p->feto.setDataSet(&m_d.Q_PesagemFeto);
    m_p->fetoContrato.setDataSet(&m_d.Q_PesagemFetoContrato);
    m_p->contas.setDataSet(&m_d.Q_ContasBancariasEntidade);
    m_p->contasAcerto.setDataSet(&m_d.Q_AcertoContasBancarias);
    m_p->qualidadeB.setDataSet(&m_d.Q_ResumoQualidadeB);
    m_p->idadeB.setDataSet(&m_d.Q_ResumoIdadeB);
    m_p->qualidadeContrato.setDataSet(&m_d.Q_ResumoQualidadeContrato);
    m_p->idadeContrato.setDataSet(&m_d.Q_ResumoIdadeContrato);
    montaA();
    montaB(false);
    montaB(true);
}

// Defined here because destroying the unique_ptr to Partes needs the complete type, which only
// this file has.
RelatoriosAcerto::~RelatoriosAcerto() = default;

// The report stays owned by this object. Nenhum gives a null pointer, which callers have to check
// before printing.
report::BandedReport* RelatoriosAcerto::relatorio(LayoutAcerto l) {
    switch (l) {
    case LayoutAcerto::A:
        return m_a.get();
    case LayoutAcerto::B:
        return m_b.get();
    case LayoutAcerto::Contrato:
        return m_contrato.get();
    case LayoutAcerto::Nenhum:
        break;
    }
    return nullptr;
}

void RelatoriosAcerto::carregaLogo() {
    if (m_logoLido) return;
    // Set before the attempt, so a logo that fails to load is not tried again at the next print. A
    // missing callback uses up the attempt too, so `logotipo` has to be assigned before the first
    // report runs.
    m_logoLido = true;
    try {
        if (logotipo) m_logo = logotipo();
    } catch (...) {
        m_logo = QImage(); // a logo that cannot be read leaves the picture empty
    }
}

namespace {

// A fetus-weighing sub-report in `b` at `y`.
void pesagemFeto(report::Band& b, report::QueryPipeline* dados, double y) {
    report::BandedReport& s = b.addSubReport(dados);
    // A lot without fetus weighings prints no block at all, not even its title.
    s.setPrintWhenEmpty(false);
    s.setKeepTogether(true);
    rotulo(s.title(), QStringLiteral("Pesagem Feto"), 0, 1, 40);
    const QString kg = QStringLiteral("#,0.000;-#,0.000");
    const Coluna c[] = {{"Sequência Carcaça", "SEQUENCIA_ABATE", 0, 30, QStringLiteral("0")},
                        {"Peso Líquido", "PESO", 32, 25, kg},
                        {"Tara", "TARA", 59, 25, kg},
                        {"Peso Bruto", "PESO_BRUTO", 86, 25, kg}};
    for (const Coluna& k : c) {
        rotulo(s.title(), QString::fromUtf8(k.titulo), k.x, 5, k.w, true);
        campo(s.detail(), QString::fromLatin1(k.campo), k.x, 0, k.w, k.mascara);
    }
    s.title().setHeight(9 + y * 0);
    s.detail().setHeight(kLinha);
    // Net and gross weight are totalled, the tare is not. The positions repeat the PESO and
    // PESO_BRUTO entries of the table above and have to move with them.
    soma(s.summary(), QStringLiteral("PESO"), 32, 0, 25, kg);
    soma(s.summary(), QStringLiteral("PESO_BRUTO"), 86, 0, 25, kg);
    s.summary().setHeight(kLinha + 1);
}

// The bank accounts listed in a summary sub-report.
report::BandedReport& contas(report::Band& b, report::QueryPipeline* dados, const QString& titulo) {
    // Shared by the SR5 and SR2 blocks of layout A, so the datasets behind both pipelines must
    // offer the same field names. The sub-report is returned because antesA switches its title and
    // detail on and off.
    report::BandedReport& s = b.addSubReport(dados);
    s.setPrintWhenEmpty(false);
    rotulo(s.title(), titulo, 0, 1, 60);
    const Coluna c[] = {{"Banco", "BANCO", 0, 45, {}},
                        {"Agência", "AGENCIA", 46, 16, {}},
                        {"DV", "DIGITO_AGENCIA", 63, 6, {}},
                        {"Conta", "CONTA", 70, 22, {}},
                        {"DV", "DIGITO_CONTA", 93, 6, {}},
                        {"Tipo", "TIPO_CONTA", 100, 16, {}},
                        {"Favorecido", "FAVORECIDO", 117, 50, {}},
                        {"CNPJ/CPF", "CNPJ_CPF_FAVORECIDO", 168, 29, {}}};
    for (const Coluna& k : c) {
        rotulo(s.title(), QString::fromUtf8(k.titulo), k.x, 5, k.w);
        // BANCO is only a marker for the heading and is never read as a field. Its 45 mm are split
        // between two fields: the code from 0 to 8 and the description from 9 to 45.
        if (QLatin1String(k.campo) == QLatin1String("BANCO")) {
            campo(s.detail(), QStringLiteral("CODIGO_BANCO"), 0, 0, 8);
            campo(s.detail(), QStringLiteral("DESCRICAO"), 9, 0, 36);
        } else {
            campo(s.detail(), QString::fromLatin1(k.campo), k.x, 0, k.w);
        }
    }
    s.title().setHeight(9);
    s.detail().setHeight(kLinha);
    return s;
}

} // namespace

void RelatoriosAcerto::montaA() {
    // Builds the fixed structure of layout A once. Whatever depends on the data, the parameters or
    // the caller's options is left to two hooks: antesA before the report starts and antesResumoA
    // before the summary is printed.
    m_a = std::make_unique<report::BandedReport>(&m_p->a);
    report::BandedReport& r = *m_a;
    r.setDocumentTitle(QStringLiteral("Acerto"));
    r.setPrintWhenEmpty(false);
    r.setBeforePrint([this](report::BandedReport&) { antesA(); });

    report::Band& h = r.pageHeader();
    m_p->logoA = &h.addImage(QRectF(0, 0, 36, 14));
    m_p->logoA->setFit(report::ImageFit::KeepAspect);
    rotulo(h, QStringLiteral("Acerto"), 80, 2, 40, false, 16).setAlignment(Qt::AlignCenter);
    // The header's values are the order's, the same on every row: set from the first row before printing.
    const struct {
        const char* titulo;
        const char* campo;
        double x, y, w;
    } cabecalho[] = {{"Ordem Compra:", "ID_ORDEM_COMPRA_GADO", 140, 1, 31},
                     {"Lote:", "NUMERO_LOTE", 140, 5, 31},
                     {"Assessor Pecuário:", "ASSESSOR", 0, 16, 90},
                     {"Pecuarista:", "PECUARISTA", 0, 20, 90},
                     {"Propriedade:", "PROPRIEDADE_RURAL", 0, 24, 90},
                     {"Moneda:", "DESCRICAO_MOEDA", 120, 16, 56},
                     {"Cidade:", "CIDADE", 120, 20, 56},
                     {"UF:", "NOMEUF", 120, 24, 56},
                     {"Data:", "DATA", 0, 28, 30},
                     {"Hora:", "HORA", 60, 28, 30}};
    for (const auto& c : cabecalho) {
        // The caption width follows from the column's x, and the value starts 1 mm after the
        // caption. For x = 140 the caption takes 25, so the value runs from 166 to 197, just
        // inside the 197.3 mm page; for x = 120 it takes 20 and the value runs from 141 to 197. A
        // new x value falls into the 28 mm case.
        const double largura = c.x == 140 ? 25 : c.x == 60 ? 10 : c.x == 120 ? 20 : 28;
        report::Label& t = rotulo(h, QString::fromUtf8(c.titulo), c.x, c.y, largura, true);
        report::Label& v = rotulo(h, QString(), c.x + largura + 1, c.y, c.w);
        // rotulo makes its text bold; the values go back to the regular font so that only the
        // captions stand out.
        v.setFont(fonte());
        m_p->cabecalhoA.emplace_back(QString::fromLatin1(c.campo), &v);
        if (QLatin1String(c.campo) == QLatin1String("DESCRICAO_MOEDA")) m_p->moedaA = {&t, &v};
    }
    // The producer's accounts in the header when asked.
    m_p->contasCabecalho = &h.addSubReport(&m_p->contas);
    m_p->contasCabecalho->setPrintWhenEmpty(false);
    rotulo(m_p->contasCabecalho->title(), QStringLiteral("CONTAS BANCÁRIAS"), 0, 0, 60);
    m_p->contasCabecalho->title().setHeight(kLinha);
    report::Band& cd = m_p->contasCabecalho->detail();
    rotulo(cd, QStringLiteral("Banco:"), 0, 0, 12);
    campo(cd, QStringLiteral("BANCO_DESCRICAO"), 13, 0, 70);
    rotulo(cd, QStringLiteral("Agência:"), 85, 0, 14);
    campo(cd, QStringLiteral("CODIGO_DIGITO_AGENCIA"), 100, 0, 25);
    rotulo(cd, QStringLiteral("Conta Corrente:"), 127, 0, 24);
    campo(cd, QStringLiteral("CODIGO_DIGITO_CONTA"), 152, 0, 45);
    cd.setHeight(kLinha);
    // The second entry is the dataset's field name as it stands, including the blanks in "ESPECIE
    // PESAGEM" and "DESCONTO EFETUADO". The last column ends at 181 + 16.3 = 197.3, the full page
    // width, so widening one column means taking the space from another.
    const Coluna colunas[] = {
        {"Espécie", "ESPECIE PESAGEM", 0, 18, {}},
        {"Classificação", "CLASSIFICACAO", 19, 27, {}},
        {"Tipificação", "TIPIFICACAO_NORMAL", 47, 24, {}},
        {"Qualidade", "DESCRICAO", 72, 18, {}},
        {"Idade", "ID_IDADE", 91, 14, {}},
        {"Qtde.", "QUANTIDADE", 106, 11, QStringLiteral("#,0.0;-#,0.0")},
        {"Desconto(%)", "DESCONTO EFETUADO", 118, 14, QStringLiteral("##,###,###,##0.00")},
        {"Bruto", "PESO", 133, 16, QStringLiteral("##,###,##0.00")},
        {"Líquido", "PESO_LIQUIDO", 150, 16, QStringLiteral("##,###,###,##0.00")},
        {"Unitário", "VALOR_UNITARIO", 167, 13, QStringLiteral("#,0.00;(#,0.00)")},
        {"Total", "TOTAL", 181, 16.3, QStringLiteral(",#0.00##")}};
    report::Band& ch = r.columnHeader();
    for (const Coluna& c : colunas) {
        // Right-aligned headings may reach into the gap before their column.
        const double folga = c.mascara.isEmpty() ? 0 : 4;
        // Moving x left and widening by the same amount leaves the right edge alone: the heading
        // "Qtde." spans 102 to 117 while its values span 106 to 117, so both end at the same
        // place.
        report::Label& t =
            rotulo(ch, QString::fromUtf8(c.titulo), c.x - folga, 0.5, c.w + folga, !c.mascara.isEmpty());
        report::DataText& d = campo(r.detail(), QString::fromUtf8(c.campo), c.x, 0, c.w, c.mascara);
        if (QLatin1String(c.campo) == QLatin1String("ID_IDADE")) m_p->idadeA = {&t, &d};
    }
    ch.addLine(QPointF(0, 5), QPointF(kLarguraA, 5));
    ch.setHeight(5.5);
    h.setHeight(33);
    r.detail().setHeight(kLinha);

    report::Band& s = r.summary();
    s.setBeforePrint([this](report::Band&) { antesResumoA(); });
    s.addLine(QPointF(0, 0.5), QPointF(kLarguraA, 0.5));
    rotulo(s, QStringLiteral("Totais"), 0, 1, 20);
    // The total quantity and the average unit price are fields the dataset already carries, while
    // the two weights are added up here from the printed rows. A change to the rows therefore
    // reaches the weights by itself, but not the other figures.
    campo(s, QStringLiteral("QUANTIDADE_TOTAL"), 106, 1, 11, QStringLiteral("#,0.0;-#,0.0"));
    soma(s, QStringLiteral("PESO"), 133, 1, 16, QStringLiteral("##,###,##0.00"));
    soma(s, QStringLiteral("PESO_LIQUIDO"), 150, 1, 16, QStringLiteral("##,###,###,##0.00"));
    campo(s, QStringLiteral("VALOR_UNITARIO_MEDIO"), 167, 1, 13, QStringLiteral("#,0.00;(#,0.00)"));
    // The box starts at 176 instead of the column's 181 and still ends at 197.3, which gives room
    // for the currency prefix that antesA may put in the format.
    m_p->totalGeral = &campo(s, QStringLiteral("TOTAL_GERAL"), 176, 1, 21.3, QStringLiteral(",#0.00##"));

    // Bonus block (left), deductions (right), then GTA, commission and freight.
    double y = 7;
    const struct {
        const char* titulo;
        const char* perc;
        const char* valor;
    } bonus[] = {{"Bônus Fidelidade", "PERC_BONUS_FIDELIDADE", "BONUS_FIDELIDADE"},
                 {"Bônus U.E.", "PERC_BONUS_UE", "BONUS_UE"},
                 {"Bônus Qualidade", "PERC_BONUS_QUALIDADE", "BONUS_QUALIDADE"}};
    for (const auto& b : bonus) {
        m_p->bonusA.push_back(&rotulo(s, QString::fromUtf8(b.titulo), 0, y, 30));
        m_p->bonusA.push_back(
            &campo(s, QString::fromLatin1(b.perc), 31, y, 15, QStringLiteral("##,###,###,##0.00")));
        m_p->bonusA.push_back(&rotulo(s, QStringLiteral("%"), 47, y, 4));
        m_p->bonusA.push_back(&campo(s, QString::fromLatin1(b.valor), 52, y, 28, kMoeda));
        y += kLinha;
    }
    // Back to the top, so the deductions stand beside the bonus rows and not below them. From here
    // y runs 7 for the expenses, 11 to 19 for the three deductions, 23 Funrural, 27 Fundepec, 31
    // Fundeinfra, 36 to 44 for GTA, commission and freight, 49 for the rule, 55 for the due dates
    // and 59 for the remarks. The band height comes out as 64, so a row added in between moves
    // everything after it.
    y = 7;
    m_p->despesas = &rotulo(s, QStringLiteral("Despesas"), 110, y, 40, true);
    campo(s, QStringLiteral("DESPESAS"), 160, y, 37.3, kMoeda);
    const struct {
        const char* titulo;
        const char* valor;
    } deducoes[] = {{"Adiantamento", "VALOR_ADIANTAMENTO"}, {"IRRF", "VALOR_IRRF"}, {"CSLL", "VALOR_CSLL"}};
    for (const auto& d : deducoes) {
        y += kLinha;
        rotulo(s, QString::fromUtf8(d.titulo), 110, y, 40, true);
        campo(s, QString::fromLatin1(d.valor), 160, y, 37.3, kMoeda);
    }
    y += kLinha;
    // Created without text because the caption comes from the company parameters, which
    // antesResumoA reads at print time. The same holds for the Fundepec caption below.
    m_p->funrural = &rotulo(s, QString(), 110, y, 40, true);
    m_p->funruralA = {m_p->funrural, &campo(s, QStringLiteral("VALOR_FUNRURAL"), 160, y, 37.3, kMoeda)};
    y += kLinha;
    m_p->fundepec = &rotulo(s, QString(), 110, y, 40, true);
    campo(s, QStringLiteral("VALOR_FUNDEPEC"), 160, y, 37.3, kMoeda);
    y += kLinha;
    rotulo(s, QStringLiteral("Fundeinfra"), 110, y, 40, true);
    campo(s, QStringLiteral("VALOR_FUNDEINFRA"), 160, y, 37.3, kMoeda);
    y += kLinha + 1;
    const struct {
        const char* titulo;
        const char* valor;
    } gta[] = {
        {"Valor GTA", "VALOR_GTA"}, {"Valor Comissão", "VALOR_COMISSAO"}, {"Valor Frete", "VALOR_FRETE"}};
    for (const auto& g : gta) {
        m_p->gtaA.push_back(&rotulo(s, QString::fromUtf8(g.titulo), 110, y, 40, true));
        m_p->gtaA.push_back(&campo(s, QString::fromLatin1(g.valor), 160, y, 37.3, kMoeda));
        y += kLinha;
    }
    y += 1;
    m_p->totalA.push_back(&s.addLine(QPointF(110, y), QPointF(kLarguraA, y)));
    m_p->totalA.push_back(&rotulo(s, QStringLiteral("Total Geral"), 110, y + 0.5, 40, true, 8));
    report::DataText& tg = campo(s, QStringLiteral("VALOR_TOTAL_GERAL"), 150, y + 0.5, 47.3, kMoeda);
    tg.setFont(fonte(8, true));
    y += kLinha + 2;
    rotulo(s, QStringLiteral("Vencimento(s):"), 0, y, 25);
    // Layout A takes its due dates from a dataset of their own, with one line for each row;
    // layouts B and contract print a single field of the main dataset instead.
    report::BandedReport& venc = s.addSubReport(&m_p->vencimentos);
    venc.setPrintWhenEmpty(false);
    report::Memo& vm = venc.detail().addMemo(QStringLiteral("VENCIMENTO"), QRectF(26, 0, 171, kLinha));
    vm.setFont(fonte());
    venc.detail().setHeight(kLinha);
    rotulo(s, QStringLiteral("Observações:"), 0, y + kLinha, 25);
    report::Memo& obs = s.addMemo(QStringLiteral("OBSERVACOES_ACERTO"), QRectF(26, y + kLinha, 171, kLinha));
    obs.setFont(fonte());
    s.setHeight(y + 2 * kLinha + 1);
    pesagemFeto(s, &m_p->feto, 0);
    // Both account blocks are always part of the summary, but antesA makes at most one of them
    // visible.
    m_p->sr5 = &contas(s, &m_p->contasAcerto, QStringLiteral("Contas Bancárias:  SR5"));
    m_p->sr2 = &contas(s, &m_p->contas, QStringLiteral("Contas Bancárias:  SR2"));

    m_p->usuarioA = rodape(r, kLarguraA, QStringLiteral("dd/mm/yyyy hh:nn:ss"), false);
}

// Prepares layout A for one run: logo, optional columns, currency, header texts and the choice of
// the bank account block. The report object can be printed repeatedly, so every setting made here
// is assigned in both directions or reset first, and nothing carries over from the run before.
void RelatoriosAcerto::antesA() {
    carregaLogo();
    m_p->logoA->setImage(m_logo);
    for (report::Element* e : m_p->idadeA)
        e->setVisible(agruparPorIdade);
    m_p->usuarioA->setText(usuario ? usuario() : QString());
    const QVariant pais = codigoPais ? codigoPais() : QVariant();
    // The currency entry shows only when the country code is known and differs from 55; a missing
    // callback or a null code hides it.
    for (report::Element* e : m_p->moedaA)
        e->setVisible(!pais.isNull() && pais.toInt() != 55);
    // TOTAL_GERAL in the order's currency.
    const QString moeda = m_d.Q_RelatorioA.IsEmpty()
                              ? QString()
                              : m_d.Q_RelatorioA.FieldByName(QStringLiteral("DESCRICAO_MOEDA"))->AsString();
    // The description must match exactly. DOLAR gives the USD prefix with two to four decimals,
    // GUARANI the GS prefix with none, and anything else, including an empty dataset, the plain
    // format with two to four decimals.
    m_p->totalGeral->setDisplayFormat(moeda == QLatin1String("DOLAR")     ? QStringLiteral("\"USD \",#0.00##")
                                      : moeda == QLatin1String("GUARANI") ? QStringLiteral("\"GS \",#0")
                                                                          : QStringLiteral(",#0.00##"));

    // The three account blocks start hidden and both account queries closed. Only the branch
    // chosen further down opens a query and shows its block, and the early return for an empty
    // dataset leaves everything off.
    m_p->contasCabecalho->detail().setVisible(false);
    m_p->contasCabecalho->title().setVisible(false);
    m_p->sr5->detail().setVisible(false);
    m_p->sr5->title().setVisible(false);
    m_p->sr2->detail().setVisible(false);
    m_p->sr2->title().setVisible(false);
    // Closed here so that the later Open runs again with the new parameter value and does not keep
    // the previous producer's or order's rows.
    m_d.Q_ContasBancariasEntidade.Close();
    m_d.Q_AcertoContasBancarias.Close();
    if (m_d.Q_RelatorioA.IsEmpty()) return;
    m_d.Q_RelatorioA.First();
    for (const auto& [campo, rotulo] : m_p->cabecalhoA) {
        const db::Field* inicio = m_d.Q_RelatorioA.FieldByName(QStringLiteral("DATA_INICIO"));
        if (campo == QLatin1String("DATA") || campo == QLatin1String("HORA")) {
            // "Data:" and "Hora:" are the first 10 and the characters 11 to 19 of the start as text.
            const QString texto =
                inicio->IsNull()
                    ? QString()
                    : core::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), inicio->AsDateTime());
            // Index 10 is the blank between date and time, which is why the second part starts at
            // 11 and takes the eight characters of hh:nn:ss. A null start leaves the text empty,
            // and both pieces come out empty as well.
            rotulo->setText(campo == QLatin1String("DATA") ? texto.left(10) : texto.mid(11, 8));
        } else {
            rotulo->setText(m_d.Q_RelatorioA.FieldByName(campo)->AsString());
        }
    }
    const QVariant pecuarista = m_d.Q_RelatorioA.FieldByName(QStringLiteral("ID_PECUARISTA"))->Value();
    auto abreContas = [&] {
        m_d.Q_ContasBancariasEntidade.ParamByName(QStringLiteral("id_entidade")).SetValue(pecuarista);
        m_d.Q_ContasBancariasEntidade.Open();
    };
    auto mostra = [](report::BandedReport* s) {
        s->title().setVisible(true);
        s->detail().setVisible(true);
    };
    // The caller's wish comes first: the producer's accounts go into the header and the parameter
    // is not looked at. Otherwise CONTA_BANCARIA_FAVORECIDO = 1 asks for the accounts of the
    // settlement itself in SR5. With neither, or with no purchase parameters at all, no accounts
    // are printed.
    if (imprimirContasBancarias) {
        abreContas();
        mostra(m_p->contasCabecalho);
    } else if (!m_d.Q_Parametro_Compra.IsEmpty() &&
               m_d.Q_Parametro_Compra.FieldByName(QStringLiteral("CONTA_BANCARIA_FAVORECIDO"))->AsFloat() ==
                   1) {
        m_d.Q_AcertoContasBancarias.ParamByName(QStringLiteral("id_ordem_compra_gado"))
            .SetValue(m_d.Q_RelatorioA.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->Value());
        m_d.Q_AcertoContasBancarias.Open();
        if (!m_d.Q_AcertoContasBancarias.IsEmpty()) {
            mostra(m_p->sr5);
        } else {
            // The order has no accounts of its own, so the producer's registered ones stand in,
            // shown in SR2 and not in the header.
            abreContas();
            mostra(m_p->sr2);
        }
    }
}

void RelatoriosAcerto::antesResumoA() {
    report::BandedReport& r = *m_a;
    // The weighings are opened for the lot of the report's current row, and this has to happen
    // before the summary prints because the fetus sub-report sits inside it.
    m_d.AbrePesagemFeto(false, r.currentValue(QStringLiteral("ID_LOTE_ABATE")));
    // Without a parameter row this gives a null value, which reads as 0 or as empty text. The
    // expenses caption then falls back to "Despesas", the Funrural and GTA rows are hidden and the
    // parameter captions stay blank.
    auto parametro = [&](const char* c) {
        return m_d.Q_Parametros.IsEmpty() ? QVariant()
                                          : m_d.Q_Parametros.FieldByName(QString::fromLatin1(c))->Value();
    };
    m_p->despesas->setText(parametro("DIGITA_FUNRURAL_ORDEM_COMPRA").toDouble() == 1
                               ? QStringLiteral("Descontos")
                               : QStringLiteral("Despesas"));
    m_p->funrural->setText(parametro("DESCRICAO_FUNRURAL").toString());
    // Only the caption depends on VALOR_FUNDESA; the amount beside it stays bound to
    // VALOR_FUNDEPEC.
    m_p->fundepec->setText(r.currentValue(QStringLiteral("VALOR_FUNDESA")).toDouble() > 0
                               ? QStringLiteral("Fundesa")
                               : parametro("DESCRICAO_CAMPO_FUNDEPEC").toString());
    const bool bonus = r.currentValue(QStringLiteral("PROGRAMA_BONUS")).toDouble() == 1;
    for (report::Element* e : m_p->bonusA)
        e->setVisible(bonus);
    for (report::Element* e : m_p->totalA)
        e->setVisible(bonus);
    // Caption and amount are switched as a pair. The flag has to be exactly 1, so 0, null or
    // another number hides them; the GTA, commission and freight rows follow the same rule with
    // their own parameter.
    for (report::Element* e : m_p->funruralA)
        e->setVisible(parametro("IMPRIME_INSS").toDouble() == 1);
    for (report::Element* e : m_p->gtaA)
        e->setVisible(parametro("IMPR_FRETE_COMISS_DESPESA_GTA").toDouble() == 1);
}

// Builds layout B or the contract layout, which share page, header, footer and summaries and
// differ in the columns, the averages and the pipelines they read. `k` selects the matching slot
// of the paired arrays in Partes, 0 for B and 1 for contract.
void RelatoriosAcerto::montaB(bool contrato) {
    const int k = contrato ? 1 : 0;
    // A reference to the owning member itself, so the assignment below fills m_b or m_contrato
    // directly.
    auto& dono = contrato ? m_contrato : m_b;
    dono = std::make_unique<report::BandedReport>(contrato ? &m_p->contrato : &m_p->b);
    report::BandedReport& r = *dono;
    report::PageSetup pagina;
    pagina.orientation = report::Orientation::Landscape;
    r.setPageSetup(pagina);
    r.setDocumentTitle(QStringLiteral("Acerto"));
    r.setPrintWhenEmpty(false);
    // The hook runs long after this function has returned, so `k` is captured by value.
    r.setBeforePrint([this, k](report::BandedReport&) {
        carregaLogo();
        m_p->logoB[k]->setImage(m_logo);
        for (report::Element* e : m_p->colunasIdadeB[k])
            e->setVisible(agruparPorIdade);
        m_p->usuarioB[k]->setText(usuario ? usuario() : QString());
    });
    report::Band& t = r.title();
    m_p->logoB[k] = &t.addImage(QRectF(0, 0, 36, 14));
    m_p->logoB[k]->setFit(report::ImageFit::KeepAspect);
    rotulo(t, QStringLiteral("Acerto"), 120, 2, 44, false, 16).setAlignment(Qt::AlignCenter);
    t.setHeight(15);

    // Each SEQUENCIA is a settlement on its own page, with its own header and footer totals. The
    // footer hook passes the same field on to the quality and age queries, which keeps those
    // summaries in step with the group.
    report::Group& g = r.addGroup(QStringLiteral("SEQUENCIA"));
    g.setNewPage(true);
    report::Band& gh = g.header();
    const struct {
        const char* titulo;
        const char* campo;
        double x, y, w;
    } cab[] = {{"Ordem Compra:", "ID_ORDEM_COMPRA_GADO", 0, 0, 40},
               {"Assessor Pecuário:", "ASSESSOR", 0, 4, 90},
               {"Pecuarista:", "PECUARISTA", 0, 8, 90},
               {"Propriedade:", "PROPRIEDADE", 0, 12, 90},
               {"Cidade:", "CIDADE", 130, 4, 60},
               {"UF:", "UF", 130, 8, 20},
               {"Data:", "DATA_ABATE", 200, 0, 30},
               {"Hora:", "HORA", 200, 4, 30},
               {"Lote / Sequencia:", "LOTE", 200, 8, 40}};
    for (const auto& c : cab) {
        const double largura = c.x == 200 ? 26 : 28;
        rotulo(gh, QString::fromUtf8(c.titulo), c.x, c.y, largura, true);
        report::DataText& d = campo(gh, QString::fromLatin1(c.campo), c.x + largura + 1, c.y, c.w);
        if (QLatin1String(c.campo) == QLatin1String("DATA_ABATE"))
            d.setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        d.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    const QString pct = QStringLiteral("0.00"), qtd = QStringLiteral("#,0.0;-#,0.0"),
                  kg = QStringLiteral("#,0.00;-#,0.00"), unit = QStringLiteral("#,0.0000;-#,0.0000");
    // The footer looks its positions up in this table by field name. Both variants must keep
    // QUANTIDADE, PESO_LIQUIDO, ARROBA, ARROBA_MEDIA and VALOR_TOTAL; B also needs VALOR_UNITARIO,
    // and contract needs the four fields whose averages are printed.
    std::vector<Coluna> colunas;
    if (!contrato)
        colunas = {{"Espécie", "ESPECIE", 0, 20, {}},
                   {"Classificação", "CLASSIFICACAO", 21, 30, {}},
                   {"% Desc.", "PERCENTUAL_DESCONTO", 52, 12, pct},
                   {"Destino", "TIPIFICACAO", 65, 26, {}},
                   {"% Desc.", "PERC_DESCONTO_DESTINO", 92, 12, pct},
                   {"Qualidade", "QUALIDADE", 105, 22, {}},
                   {"% Desc.", "PERC_DESCONTO_QUALIDADE_DEST", 128, 12, pct},
                   {"Idade", "ID_IDADE", 141, 18, {}},
                   {"Qtde.", "QUANTIDADE", 160, 14, qtd},
                   {"Líquido", "PESO_LIQUIDO", 175, 20, kg},
                   {"@ Total", "ARROBA", 196, 18, kg},
                   {"@ Média", "ARROBA_MEDIA", 215, 14, kg},
                   {"Unitário", "VALOR_UNITARIO", 230, 22, unit},
                   {"Total", "VALOR_TOTAL", 253, 31.3, kg}};
    else
        colunas = {{"Espécie", "ESPECIE", 0, 14, {}},
                   {"Faixa de Pesagem", "FAIXA_PESAGEM", 15, 22, {}},
                   {"Destino", "TIPIFICACAO", 38, 18, {}},
                   {"Qualidade", "QUALIDADE", 57, 16, {}},
                   {"Idade", "ID_IDADE", 74, 12, {}},
                   {"Habilitação", "HABILITACAO", 87, 13, {}},
                   {"Classificação", "CLASSIFICACAO", 101, 16, {}},
                   {"Qtde.", "QUANTIDADE", 118, 9, qtd},
                   {"Líquido", "PESO_LIQUIDO", 128, 15, kg},
                   {"@ Total", "ARROBA", 144, 13, kg},
                   {"@ Média", "ARROBA_MEDIA", 158, 10, kg},
                   {"Valor Base", "VALOR_BASE", 169, 15, unit},
                   {"Bônus/Desconto", "VALOR_BONUS_DESCONTO", 185, 14, kg},
                   {"(+) Habilitação", "ACRESCIMO_HABILITACAO", 201, 14, kg},
                   {"Negociado", "VALOR_NEGOCIADO", 217, 14, kg},
                   {"(-) Destino", "DESCONTO_TIPIFICACAO", 232, 12, kg},
                   {"Valor Acerto", "VALOR_ACERTO", 246, 15, kg},
                   {"Valor Total", "VALOR_TOTAL", 262, 22.3, kg}};
    for (const Coluna& c : colunas) {
        // Same device as in layout A with 3 mm: the heading "Valor Total" of the contract spans
        // 259 to 284.3 over values that span 262 to 284.3.
        const double folga = c.mascara.isEmpty() ? 0 : 3;
        report::Label& l =
            rotulo(gh, QString::fromUtf8(c.titulo), c.x - folga, 18, c.w + folga, !c.mascara.isEmpty());
        if (contrato) l.setFont(fonte(5.5, true)); // eighteen columns on the page's width
        report::DataText& d = campo(r.detail(), QString::fromLatin1(c.campo), c.x, 0, c.w, c.mascara);
        if (QLatin1String(c.campo) == QLatin1String("ID_IDADE")) m_p->colunasIdadeB[k] = {&l, &d};
    }
    if (contrato) {
        // Each bonus, increase and destination discount with its unit.
        const struct {
            const char* campo;
            double x;
        } unidades[] = {{"UNIDADE_BONUS_DESCONTO", 199},
                        {"UNIDADE_ACRESCIMO_HABILITACAO", 215},
                        {"UNIDADE_DESCONTO_TIPIFICACAO", 244}};
        // The units fill the narrow gaps after their amounts: the first amount starts at 185 and
        // is 14 wide, so its unit goes at 199 and ends at 201, where the next column begins.
        // Moving one of those columns means moving its unit too.
        for (const auto& u : unidades)
            campo(r.detail(), QString::fromLatin1(u.campo), u.x, 0, 2, {});
    }
    gh.addLine(QPointF(0, 22.5), QPointF(kLarguraB, 22.5));
    gh.setHeight(23);
    r.detail().setHeight(kLinha);

    report::Band& gf = g.footer();
    gf.setBeforePrint([this, contrato](report::Band&) { antesRodapeGrupo(contrato); });
    gf.addLine(QPointF(0, 0.5), QPointF(kLarguraB, 0.5));
    // Finds a column so that a total can take over its position, width and mask. A name that is
    // not in the table gives the first column, so a field renamed in the table but not here would
    // print its total under "Espécie" without any error.
    auto coluna = [&](const char* c) {
        for (const Coluna& k : colunas)
            if (QLatin1String(k.campo) == QLatin1String(c)) return k;
        return colunas.front();
    };
    for (const char* c : {"QUANTIDADE", "PESO_LIQUIDO", "ARROBA", "VALOR_TOTAL"}) {
        const Coluna k = coluna(c);
        soma(gf, QString::fromLatin1(c), k.x, 1, k.w, k.mascara);
    }
    const Coluna media = coluna("ARROBA_MEDIA");
    // Averages cannot be added up, so the footer under "@ Média" prints a field the dataset
    // supplies instead of a sum.
    campo(gf, QStringLiteral("TOTAL_ARROBA"), media.x, 1, media.w, kg);
    // Layout B lets the report average MEDIA_VALOR_UNITARIO, whereas the contract layout prints
    // averages that already come as fields of its dataset.
    if (!contrato) {
        const Coluna u = coluna("VALOR_UNITARIO");
        report::Calc& m = gf.addCalc(report::CalcFunction::Average, QStringLiteral("MEDIA_VALOR_UNITARIO"),
                                     QRectF(u.x, 1, u.w, kLinha));
        m.setFont(fonte(7, true));
        m.setDisplayFormat(unit);
        m.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        for (const auto& [c, v] : {std::pair{"VALOR_BASE", "MEDIA_VALOR_BASE"},
                                   std::pair{"VALOR_BONUS_DESCONTO", "MEDIA_VALOR_BONUS_DESCONTO"},
                                   std::pair{"ACRESCIMO_HABILITACAO", "MEDIA_ACRESCIMO_HABILITACAO"},
                                   std::pair{"VALOR_NEGOCIADO", "MEDIA_VALOR_NEGOCIADO"}}) {
            const Coluna k = coluna(c);
            campo(gf, QString::fromLatin1(v), k.x, 1, k.w, kg);
        }
    }
    // Producer invoices (layout C), then the net value with its deductions.
    double y = 7;
    const char* notas[] = {"Notas Recebidas: ", "Valor Notas Recebidas: ", "Complemento / Devolução: "};
    // Addresses of the three pointers in Partes, so the loop can create each value label and store
    // it where antesRodapeGrupo will look for it. The labels exist in both layouts but are shown
    // only when the layout parameter is "C".
    report::Label** alvos[] = {&m_p->notasRecebidas[k], &m_p->valorNotas[k], &m_p->complemento[k]};
    for (int i = 0; i < 3; ++i) {
        // The rows use y + i * kLinha and leave y itself at 7, so the net value block on the right
        // starts level with the invoices. Its five rows bring y to 27 and the footer height to 28.
        m_p->notas[k].push_back(&rotulo(gf, QString::fromUtf8(notas[i]), 0, y + i * kLinha, 40));
        *alvos[i] = &rotulo(gf, QString(), 41, y + i * kLinha, 120);
        (*alvos[i])->setFont(fonte());
        m_p->notas[k].push_back(*alvos[i]);
    }
    const struct {
        const char* titulo;
        const char* campo;
    } liquido[] = {{"Valor Líquido:", "VALOR_LIQUIDO"},
                   {"Funrural:", "FUNRURAL"},
                   {"Adiantamento", "ADIANTAMENTO"},
                   {"FundePec:", "VALOR_FUNDEPEC"},
                   {"FundeInfra", "VALOR_FUNDEINFRA"}};
    for (const auto& l : liquido) {
        report::Label& t = rotulo(gf, QString::fromUtf8(l.titulo), 200, y, 40, true);
        // Kept because antesRodapeGrupo may replace this caption for the group being printed.
        if (QLatin1String(l.campo) == QLatin1String("VALOR_FUNDEPEC")) m_p->fundepecB[k] = &t;
        campo(gf, QString::fromLatin1(l.campo), 241, y, 43.3, kg);
        y += kLinha;
    }
    gf.setHeight(y + 1);
    pesagemFeto(gf, contrato ? &m_p->fetoContrato : &m_p->feto, 0);

    // Reads the dataset that antesRodapeGrupo opens just before the footer is printed, so it shows
    // the finish summary of the current settlement only.
    report::BandedReport& q = gf.addSubReport(contrato ? &m_p->qualidadeContrato : &m_p->qualidadeB);
    q.setKeepTogether(true);
    rotulo(q.title(), QStringLiteral("Resumo por Acabamento de Carcaça"), 0, 1, 80);
    const Coluna cq[] = {{"Qualidade", "QUALIDADE", 0, 40, {}},
                         {"Qtde.", "QUANTIDADE", 41, 16, qtd},
                         {"%", "PERCENTUAL", 58, 10, QStringLiteral("0")},
                         {"Líquido", "PESO_LIQUIDO", 69, 22, kg},
                         {"Média kg", "MEDIA_PESO", 92, 18, kg},
                         {"Média @", "MEDIA_ARROBA", 111, 18, kg}};
    for (const Coluna& c : cq) {
        rotulo(q.title(), QString::fromUtf8(c.titulo), c.x, 5, c.w, !c.mascara.isEmpty());
        campo(q.detail(), QString::fromLatin1(c.campo), c.x, 0, c.w, c.mascara);
    }
    q.title().setHeight(9);
    q.detail().setHeight(kLinha);
    // Opens the age summary when the quality block reaches its own summary, in time for the
    // sub-report nested there. The parent report is looked up through the members at print time
    // because the local references are gone by then.
    q.summary().setBeforePrint([this, contrato](report::Band&) {
        report::BandedReport& pai = contrato ? *m_contrato : *m_b;
        m_d.AbreIdade(contrato, pai.currentValue(QStringLiteral("ID_ORDEM_COMPRA_GADO")),
                      pai.currentValue(QStringLiteral("SEQUENCIA")));
    });
    report::BandedReport& idade = q.summary().addSubReport(contrato ? &m_p->idadeContrato : &m_p->idadeB);
    rotulo(idade.title(), QStringLiteral("Resumo por Idade do Animal"), 0, 1, 80);
    // The positions repeat those of the quality table and leave the percentage's place empty, so
    // the weights and averages of both summaries stand in the same columns.
    const Coluna ci[] = {{"Idade", "IDADE", 0, 40, {}},
                         {"Qtde.", "QUANTIDADE", 41, 16, QStringLiteral("0")},
                         {"Líquido", "PESO_LIQUIDO", 69, 22, kg},
                         {"Média kg", "MEDIA_PESO", 92, 18, kg},
                         {"Média @", "MEDIA_ARROBA", 111, 18, kg}};
    for (const Coluna& c : ci) {
        rotulo(idade.title(), QString::fromUtf8(c.titulo), c.x, 5, c.w, !c.mascara.isEmpty());
        campo(idade.detail(), QString::fromLatin1(c.campo), c.x, 0, c.w, c.mascara);
    }
    idade.title().setHeight(9);
    idade.detail().setHeight(kLinha);
    q.summary().setHeight(1);

    report::Band& s = r.summary();
    rotulo(s, QStringLiteral("Vencimento:"), 0, 1, 20);
    // Due date and remarks are read from the layout's own dataset and printed once at the end of
    // the report, not in every settlement's footer.
    campo(s, QStringLiteral("VENCIMENTO"), 21, 1, 30).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    rotulo(s, QStringLiteral("Observações:"), 0, 5, 20);
    report::Memo& obs = s.addMemo(QStringLiteral("OBSERVACAO"), QRectF(21, 5, 263, kLinha));
    obs.setFont(fonte());
    s.setHeight(10);
    m_p->usuarioB[k] = rodape(r, kLarguraB, QStringLiteral("dd/mm/yyyy hh:nn"), true);
}

// Runs before each group footer and readies what that footer shows. The quality and weighing
// queries must be opened here, from the current row's order, sequence and lot, because their
// sub-reports print inside the footer.
void RelatoriosAcerto::antesRodapeGrupo(bool contrato) {
    const int k = contrato ? 1 : 0;
    report::BandedReport& r = contrato ? *m_contrato : *m_b;
    const QVariant ordem = r.currentValue(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    m_d.AbreQualidadeIdade(contrato, ordem, r.currentValue(QStringLiteral("SEQUENCIA")));
    m_d.AbrePesagemFeto(contrato, r.currentValue(QStringLiteral("ID_LOTE_ABATE")));
    // Unlike layout A, which takes the usual caption from the parameters, this one falls back to a
    // fixed text. It is set for each group, so one settlement's caption does not stay on for the
    // next.
    m_p->fundepecB[k]->setText(r.currentValue(QStringLiteral("VALOR_FUNDESA")).toDouble() > 0
                                   ? QStringLiteral("Fundesa")
                                   : QStringLiteral("FundePec:"));
    // Layout C has no report of its own: it prints through the same bands, and this parameter only
    // decides whether the producer invoice lines appear.
    const bool c = m_d.layoutAcerto() == QLatin1String("C");
    for (report::Element* e : m_p->notas[k])
        e->setVisible(c);
    // For other layouts the lines are hidden, so the invoices need not be fetched.
    if (!c) return;
    const QStringList n =
        m_d.NotasProdutor(ordem.toDouble(), r.currentValue(QStringLiteral("VALOR_TOTAL_BRUTO")).toDouble());
    // value() gives an empty string for a position the list does not have, so a short or empty
    // result leaves the lines blank. The order matches the list NotasProdutor returns: invoices,
    // their value, then the complement or return.
    m_p->notasRecebidas[k]->setText(n.value(0));
    m_p->valorNotas[k]->setText(n.value(1));
    m_p->complemento[k]->setText(n.value(2));
}

} // namespace erp::lots_settlement
