// Positions in millimetres inside the margins of an A4 portrait page (197.3 mm wide).
#include "lots_settlement/romaneio_reports/U_OrdemCompraDetalheRomaneioAbate.h"

#include "forms/ScreenKit.h"
#include "forms/U_Preview.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/romaneio_reports/RomaneioLayoutNSql.h"

namespace erp::lots_settlement {

namespace {

constexpr double kLargura = 197.3;
// Height of one text row. The helpers below give it to every label, field and total they create,
// and the title block moves down by it.
constexpr double kLinha = 3.5;
const QString kPeso = QStringLiteral("#,##0.00");

report::ReportFont fonte(double pontos, bool negrito = false) {
    return report::ReportFont::sized(pontos, negrito);
}

// Bold caption one row high. Callers pass only the horizontal alignment, since vertical centring
// is added here.
report::Label& rotulo(report::Band& b, const QString& t, double x, double y, double w, double pontos = 7,
                      Qt::Alignment a = Qt::AlignLeft) {
    report::Label& l = b.addLabel(t, QRectF(x, y, w, kLinha));
    l.setFont(fonte(pontos, true));
    l.setAlignment(a | Qt::AlignVCenter);
    return l;
}

// Data field one row high. A non-empty mask forces right alignment and discards `a`, so a masked
// field that must sit otherwise needs its alignment set again on the returned reference.
report::DataText& campo(report::Band& b, const char* f, double x, double y, double w, double pontos = 7,
                        const QString& mascara = {}, Qt::Alignment a = Qt::AlignLeft) {
    report::DataText& t = b.addDataText(QString::fromLatin1(f), QRectF(x, y, w, kLinha));
    t.setFont(fonte(pontos));
    t.setDisplayFormat(mascara);
    t.setAlignment((mascara.isEmpty() ? a : Qt::AlignRight) | Qt::AlignVCenter);
    return t;
}

// Head counts without decimals, weights and values with two.
QString mascara(const char* campo) {
    // The test is for a substring, so QUANTIDADE_CABECA is formatted as a head count just like
    // QUANTIDADE; PESO_BRUTO falls through to two decimals.
    return QByteArray(campo).contains("QUANTIDADE") ? QStringLiteral("#,##0") : kPeso;
}

// Sum of one field with the same mask and right alignment as the detail values, so the total lines
// up under its column when given the same x and width.
report::Calc& soma(report::Band& b, const char* f, double x, double y, double w) {
    report::Calc& c = b.addCalc(report::CalcFunction::Sum, QString::fromLatin1(f), QRectF(x, y, w, kLinha));
    c.setFont(fonte(6, true));
    c.setDisplayFormat(mascara(f));
    c.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// One column of a table. `peso` marks a numeric column, head counts included: it right-aligns the
// caption and gives the values a number mask.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    bool peso;
};

// A sub-report of the summary: its title, the captions, one line per row, and a footer per species
// summing the weight columns.
report::BandedReport& quadro(report::Band& resumo, report::DataPipeline* dados, const QString& titulo,
                             const char* especie, std::initializer_list<Coluna> colunas,
                             std::initializer_list<const char*> somados) {
    report::BandedReport& s = resumo.addSubReport(dados);
    s.setKeepTogether(true);
    // The title block stacks downwards: the shaded heading ends at 6.5, the captions run from 7 to
    // 10.5, and the rule at 10.8 closes the band's 11 mm. Moving the heading or the captions also
    // affects the label search at the end of monta().
    report::Label& t = s.title().addLabel(titulo, QRectF(0, 2, kLargura, 4.5));
    t.setFont(fonte(8, true));
    t.setBackground(QColor(0xE0, 0xE0, 0xE0));
    for (const Coluna& c : colunas)
        rotulo(s.title(), QString::fromUtf8(c.titulo), c.x, 7, c.w, 7,
               c.peso ? Qt::AlignRight : Qt::AlignLeft);
    s.title().addLine(QPointF(0, 10.8), QPointF(kLargura, 10.8));
    s.title().setHeight(11);
    for (const Coluna& c : colunas)
        campo(s.detail(), c.campo, c.x, 0, c.w, 6, c.peso ? mascara(c.campo) : QString());
    s.detail().setHeight(kLinha);
    // The group is keyed by the field name in `especie`, which has to be a column of this
    // sub-report's own query; the name differs between the queries.
    report::Group& g = s.addGroup(QString::fromLatin1(especie));
    g.footer().addLine(QPointF(0, 0.3), QPointF(kLargura, 0.3));
    // Each total takes x and width from its column, so the two cannot drift apart. The names are
    // compared by content, and a name in `somados` that matches no column adds no total and raises
    // no error.
    for (const Coluna& c : colunas)
        for (const char* f : somados)
            if (qstrcmp(f, c.campo) == 0) soma(g.footer(), c.campo, c.x, 0.5, c.w);
    g.footer().setHeight(kLinha + 1);
    return s;
}

} // namespace

// Only the SQL texts and the layout are prepared here; rows are read in AbreDados. monta() must
// have run before any print, because it sets the image and label pointers that the before-print
// handlers write to.
TF_OrdemCompraDetalheRomaneioAbate::TF_OrdemCompraDetalheRomaneioAbate() {
    forms::setUpQuery(QRelatorio, "QRelatorio", sql_layout_n::Relatorio);
    forms::setUpQuery(Q_Ocorrencias, "Q_Ocorrencias", sql_layout_n::Ocorrencias);
    forms::setUpQuery(Q_ResumoAbate, "Q_ResumoAbate", sql_layout_n::ResumoAbate);
    forms::setUpQuery(Q_Negociacao, "Q_Negociacao", sql_layout_n::Negociacao);
    monta();
}

// Members are destroyed in reverse order of declaration, so the report goes first, then the
// pipelines it was built on, then the queries those point to. Keep that order in the class.
TF_OrdemCompraDetalheRomaneioAbate::~TF_OrdemCompraDetalheRomaneioAbate() = default;

// Points the four queries at one lot. Each is closed before its parameter changes, so a second
// call on the same object reads the new lot instead of keeping the rows of the previous one.
void TF_OrdemCompraDetalheRomaneioAbate::AbreDados(double id_lote_abate) {
    for (db::Query* q : {&QRelatorio, &Q_Ocorrencias, &Q_ResumoAbate, &Q_Negociacao}) {
        q->Close();
        q->ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetAsFloat(id_lote_abate);
        q->Open();
    }
}

// The data must be open before the preview starts, because the title of the negotiation table
// reads Q_Negociacao directly while printing.
void TF_OrdemCompraDetalheRomaneioAbate::visualizarRomaneio(double id_lote_abate, QWidget* dono) {
    AbreDados(id_lote_abate);
    forms::ShowInOwnPreview(dono, *m_report);
}

// Runs at the start of a print through the callback set in monta(), so the logo and the user name
// are fetched for each print and not stored with the layout.
void TF_OrdemCompraDetalheRomaneioAbate::ppReportBeforePrint() {
    ppImage1->setImage(RetornaLogotipoEmpresa());
    // As the order detail's reports do: the connected user in the footer.
    ppNomeUsuario->setText(RetornaUsuarioBanco());
}

// Replaces the two placeholder texts of the negotiation table with values from the current row of
// Q_Negociacao. With UNIDADE_COMPRA equal to "Kg" the price caption reads "Valor (Kg)". One
// caption serves the whole table, so the unit is not repeated per row.
void TF_OrdemCompraDetalheRomaneioAbate::ppTitleBand2BeforePrint() {
    pplblNegociacao->setText(Q_Negociacao.FieldByName(QStringLiteral("DESCRICAO_NEGOCIACAO"))->AsString());
    pplblValorUnitario->setText(QStringLiteral("Valor (") +
                                Q_Negociacao.FieldByName(QStringLiteral("UNIDADE_COMPRA"))->AsString() +
                                QStringLiteral(")"));
}

// Builds the whole layout once, from top to bottom: title, detail line, page footer, summary and
// sub-reports. The raw pointers kept in members refer to elements inside the report's bands and
// are valid only as long as m_report.
void TF_OrdemCompraDetalheRomaneioAbate::monta() {
    m_report = std::make_unique<report::BandedReport>(&m_relatorio);
    report::BandedReport& r = *m_report;
    r.setDocumentTitle(QStringLiteral("Romaneio Abate"));
    r.setBeforePrint([this](report::BandedReport&) { ppReportBeforePrint(); });

    report::Band& t = r.title();
    ppImage1 = &t.addImage(QRectF(0, 0, 40, 16));
    ppImage1->setFit(report::ImageFit::KeepAspect);
    report::Label& titulo = t.addLabel(QStringLiteral("Romaneio Abate"), QRectF(97.3, 2, 100, 8));
    titulo.setFont(fonte(16, true));
    titulo.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t.addLine(QPointF(0, 18), QPointF(kLargura, 18));
    // Caption and field pairs for the two header columns. The right-hand column has five rows
    // against four on the left, so its end position decides where the header stops.
    const struct {
        const char* rotulo;
        const char* campo;
    } esquerda[] = {{"Data Abate", "DATA_ABATE"},
                    {"Ordem de Compra", "ID_ORDEM_COMPRA_GADO"},
                    {"Lote", "NUMERO_LOTE"},
                    {"Sequência", "SEQUENCIA"}},
      meio[] = {{"Fornecedor", "NOME_FORNECEDOR"},
                {"Município", "PROCEDENCIA"},
                {"Assessor Pecuário", "NOME_ASSESSOR"},
                {"NF Produtor", "NOTAS_PRODUTOR"},
                {"GTA", "GTAS"}};
    double y = 19;
    for (const auto& [rot, cmp] : esquerda) {
        rotulo(t, QString::fromUtf8(rot), 0, y, 25);
        // The date format is set afterwards and not passed as the mask, since a mask would push
        // the date to the right while the fields around it are left-aligned.
        campo(t, cmp, 26, y, 30)
            .setDisplayFormat(qstrcmp(cmp, "DATA_ABATE") == 0 ? QStringLiteral("dd/mm/yyyy") : QString());
        y += kLinha;
    }
    double ym = 19;
    for (const auto& [rot, cmp] : meio) {
        rotulo(t, QString::fromUtf8(rot), 60, ym, 25);
        campo(t, cmp, 86, ym, 111);
        ym += kLinha;
    }
    // From here on positions hang on `ym`, which is 19 + 5 * 3.5 = 36.5 after the loop. The rule
    // falls at 37, the column captions at 37.5, the second rule at 41.5, and the band ends at 42.
    // Another row in `meio` moves them all by 3.5; rows added only to `esquerda` do not, and
    // beyond five they would run into the rule.
    t.addLine(QPointF(0, ym + 0.5), QPointF(kLargura, ym + 0.5));
    const Coluna colunas[] = {{"Seq.", "SEQUENCIA_ABATE", 0, 10, false},
                              {"Peso", "PESO_CARCACA", 11, 16, true},
                              {"Sexo", "SEXO", 29, 12, false},
                              {"Idade", "IDADE", 42, 22, false},
                              {"Tipificação", "TIPIFICACAO", 65, 20, false},
                              {"Qualidade", "QUALIDADE", 86, 22, false},
                              {"Classificação", "CLASSIFICACAO_PESAGEM", 109, 22, false},
                              {"Ocorrência", "OCORRENCIA", 132, 14, false},
                              {"Destino", "DESTINO", 147, 22, false},
                              {"Câmara", "CAMARA", 170, 27, false}};
    // Captions go into the title band and values into the detail band from the same table, so a
    // column is moved or widened in one place. The weight total in the summary repeats the x and
    // width of "Peso" by hand and has to follow it.
    for (const Coluna& c : colunas) {
        rotulo(t, QString::fromUtf8(c.titulo), c.x, ym + 1, c.w, 7, c.peso ? Qt::AlignRight : Qt::AlignLeft);
        report::DataText& d = campo(r.detail(), c.campo, c.x, 0, c.w, 6, c.peso ? kPeso : QString());
        // Centring comes after campo(), which has already set its own alignment.
        if (qstrcmp(c.campo, "SEQUENCIA_ABATE") == 0 || qstrcmp(c.campo, "OCORRENCIA") == 0)
            d.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    t.addLine(QPointF(0, ym + 5), QPointF(kLargura, ym + 5));
    t.setHeight(ym + 5.5);
    r.detail().setHeight(kLinha);

    report::Band& f = r.pageFooter();
    f.addLine(QPointF(0, 0.5), QPointF(kLargura, 0.5));
    rotulo(f, QStringLiteral("VALTORIN Software"), 0, 1, 40);
    rotulo(f, QStringLiteral("Nome Usuário:"), 50, 1, 22);
    // The text is a placeholder that ppReportBeforePrint replaces with the connected user; the
    // pointer is kept for that.
    ppNomeUsuario = &rotulo(f, QStringLiteral("NomeUsuario"), 73, 1, 40);
    rotulo(f, QStringLiteral("Emissão:"), 115, 1, 13);
    report::SystemField& emissao =
        f.addSystemField(report::SystemFieldKind::DateTime, QRectF(129, 1, 30, kLinha));
    emissao.setFont(fonte(7));
    emissao.setDisplayFormat(QStringLiteral("dd/mm/yyyy h:nn"));
    rotulo(f, QStringLiteral("Pag.:"), 175, 1, 9);
    report::SystemField& pagina =
        f.addSystemField(report::SystemFieldKind::PageNumber, QRectF(185, 1, 12, kLinha));
    pagina.setFont(fonte(7));
    pagina.setDisplayFormat(QStringLiteral("%1"));
    f.setHeight(5);

    // Summary: the weight total, the yield table, then the three sub-reports.
    report::Band& s = r.summary();
    // Rule and total cover 11 to 27 mm, the place of the "Peso" column in the detail line (x 11,
    // width 16).
    s.addLine(QPointF(11, 0.3), QPointF(27, 0.3));
    soma(s, "PESO_CARCACA", 11, 0.5, 16).setFont(fonte(7, true));
    report::Label& resumo = s.addLabel(QStringLiteral("Resumo"), QRectF(0, 6, kLargura, 4.5));
    resumo.setFont(fonte(8, true));
    resumo.setBackground(QColor(0xE0, 0xE0, 0xE0));
    // Grid of the yield table: row captions take the first 35 mm, then five columns of 30 mm end
    // at 185, inside the 197.3 mm page. The heading row starts at 11 and each row is 4.2 high.
    const double y0 = 11, alto = 4.2, x0 = 35, larg = 30;
    const char* cabecas[] = {"Propriedade", "Frigorífico", "Quebra", "Peso Carcaça", "Cabeças"};
    const char* linhas[] = {"Peso Balança", "Peso Liquido", "Média Peso Liquido", "Rendimento/Quebra"};
    // Indexed as [row][column] in the order of `linhas` and the first four `cabecas`. A nullptr
    // keeps the box but prints no value in it. The fifth column, the head count, is drawn
    // separately.
    const char* valores[4][4] = {
        {"PESO_PROPRIEDADE_BRUTO", "PESO_FRIGORIFICO_BRUTO", "QUEBRA", nullptr},
        {"PESO_PROPRIEDADE_LIQUIDO", "PESO_FRIGORIFICO_LIQUIDO", nullptr, "PESO_CARCACAS_LIQUIDO"},
        {"MEDIA_PROPRIEDADE", "MEDIA_FRIGORIFICO", "MEDIA_QUEBRA", "MEDIA_ABATE"},
        {"RENDIMENTO_PROPRIEDADE", "RENDIMENTO_FRIGORIFICO", "PERCENTUAL_QUEBRA", nullptr}};
    for (int c = 0; c < 5; ++c) {
        s.addBox(QRectF(x0 + c * larg, y0, larg, alto));
        rotulo(s, QString::fromUtf8(cabecas[c]), x0 + c * larg, y0 + 0.3, larg, 7, Qt::AlignHCenter);
    }
    // The head count belongs to the whole lot, so one box spans the four rows: it starts at 15.2
    // and is 16.8 high. The field starts 1.5 rows below its top, at 21.5, which puts it near the
    // middle.
    s.addBox(QRectF(x0 + 4 * larg, y0 + alto, larg, 4 * alto));
    campo(s, "CABECAS", x0 + 4 * larg, y0 + alto + 1.5 * alto, larg, 9, {}, Qt::AlignHCenter)
        .setFont(fonte(9, true));
    for (int l = 0; l < 4; ++l) {
        // Row 0 is the heading, hence l + 1: the four rows start at 15.2, 19.4, 23.6 and 27.8.
        const double yl = y0 + (l + 1) * alto;
        s.addBox(QRectF(0, yl, x0, alto));
        rotulo(s, QString::fromUtf8(linhas[l]), 1, yl + 0.3, x0 - 2);
        for (int c = 0; c < 4; ++c) {
            s.addBox(QRectF(x0 + c * larg, yl, larg, alto));
            // The last row holds percentages and gets no weight mask, so its values print without
            // a display format. Without a mask campo() uses the alignment passed in, which is why
            // AlignRight is given here.
            if (valores[l][c])
                campo(s, valores[l][c], x0 + c * larg, yl + 0.3, larg - 1, 7, l == 3 ? QString() : kPeso,
                      Qt::AlignRight);
        }
    }
    // The table ends at 11 + 5 * 4.2 = 32, plus 1 mm of space. A row added to the table needs the
    // 5 raised as well.
    s.setHeight(y0 + 5 * alto + 1);

    quadro(s, &m_ocorrencias, QStringLiteral("Ocorrências Abate"), "DESCRICAO_ESPECIE",
           {{"Seq.", "SEQUENCIA_ABATE", 0, 15, false},
            {"Espécie", "DESCRICAO_ESPECIE", 16, 40, false},
            {"Ocorrência", "CODIGO", 57, 20, false},
            {"Descrição", "DESCRICAO", 78, 70, false},
            {"Desconto (Kg)", "DESCONTO_QUILOS", 150, 25, true}},
           {"DESCONTO_QUILOS"});
    // Here the species is in DESCRICAO, not in DESCRICAO_ESPECIE as in the other two tables, and
    // the group key follows that.
    quadro(s, &m_resumo, QStringLiteral("Resumo do Abate"), "DESCRICAO",
           {{"Espécie", "DESCRICAO", 0, 30, false},
            {"Destino", "DESCRICAO_DESTINO", 31, 30, false},
            {"Classificação", "DESCRICAO_CLASSIFICACAO", 62, 35, false},
            {"Idade", "DESCRICAO_IDADE", 98, 25, false},
            {"Qualidade", "DESCRICAO_QUALIDADE", 124, 25, false},
            {"Cabeças", "QUANTIDADE", 150, 15, true},
            {"Peso", "PESO_LIQUIDO", 166, 25, true}},
           {"QUANTIDADE", "PESO_LIQUIDO"});
    // The empty heading and the empty caption over VALOR_UNITARIO are placeholders; the loop below
    // finds both labels and ppTitleBand2BeforePrint fills them. VALOR_UNITARIO is also missing
    // from the summed fields, because adding up unit prices has no meaning.
    report::BandedReport& neg = quadro(s, &m_negociacao, QString(), "DESCRICAO_ESPECIE",
                                       {{"Espécie", "DESCRICAO_ESPECIE", 0, 18, false},
                                        {"Destino", "DESTINO", 19, 19, false},
                                        {"Cabeças", "QUANTIDADE_CABECA", 39, 11, true},
                                        {"Peso Bruto", "PESO_BRUTO", 51, 16, true},
                                        {"Ocorrências (Kg)", "DESCONTO_PESO", 68, 23, true},
                                        {"Peso Líquido", "PESO_LIQUIDO", 92, 17, true},
                                        {"", "VALOR_UNITARIO", 110, 15, true},
                                        {"Total Bruto", "VALOR_BRUTO", 126, 17, true},
                                        {"Funrural", "VALOR_FUNRURAL", 144, 16, true},
                                        {"Fundesa", "VALOR_FUNDESA", 161, 16, true},
                                        {"Valor Líquido", "VALOR_LIQUIDO", 178, 19, true}},
                                       {"QUANTIDADE_CABECA", "PESO_BRUTO", "DESCONTO_PESO", "PESO_LIQUIDO",
                                        "VALOR_BRUTO", "VALOR_FUNRURAL", "VALOR_FUNDESA", "VALOR_LIQUIDO"});
    report::Band& tn = neg.title();
    // quadro() does not return its labels, so they are recognised by position: the heading sits at
    // top 2 and the captions at top 7, which makes "above 3" pick the heading alone.
    for (const auto& e : tn.elements())
        if (auto* l = dynamic_cast<report::Label*>(e.get())) {
            if (l->geometry().top() < 3) pplblNegociacao = l;
            // 110 is the x given to VALOR_UNITARIO in the table above. Moving that column, or
            // giving it a caption there, means changing this test too, or the pointer stays null
            // and the next statement has no label to write to.
            if (l->geometry().left() == 110 && l->text().isEmpty()) pplblValorUnitario = l;
        }
    pplblValorUnitario->setText(QStringLiteral("Valor (Kg)"));
    // The rates stand under the captions of their own columns, so x and width repeat those of
    // VALOR_FUNRURAL and VALOR_FUNDESA.
    campo(tn, "ALIQUOTA_FUNRURAL", 144, 10.5, 16, 5, {}, Qt::AlignRight)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campo(tn, "FUNDESA_CABECA", 161, 10.5, 16, 5, {}, Qt::AlignRight)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Raises the 11 mm set by quadro() to make room for the rates, which end at 10.5 + 3.5 = 14.
    tn.setHeight(14.5);
    tn.setBeforePrint([this](report::Band&) { ppTitleBand2BeforePrint(); });
}

} // namespace erp::lots_settlement
