// The layouts of the order report and of the approval attachment: A4 portrait, positions in millimetres
// inside the margins (197 mm wide), amounts "#,##0.00".
#include "platform/report/ReportFont.h"
#include "purchase_orders/report/U_OrdemCompraRelatorio.h"

namespace erp::purchase_orders {

namespace {

namespace report = erp::report;

// Usable page width that every table is laid out against: the last column of each list ends
// exactly here, such as 171 + 26 in the order's items and 161 + 36 in the payment forms. Widening
// a column means taking the same millimetres from another one.
constexpr double kLargura = 197;
// Height of one text row and the step between rows in blocoPartes. The company rows of ppReport1
// (10, 14.5, 19, 23.5) have the same step typed in as numbers, so they do not follow a change made
// here.
constexpr double kLinha = 4.5;
const QString kValor = QStringLiteral("#,##0.00");
const QString kInteiro = QStringLiteral("#,##0");
const QString kCodigo = QStringLiteral("00000000");
const QString kData = QStringLiteral("dd/mm/yyyy");

report::ReportFont fonte(double pontos = 8, bool negrito = false) {
    return report::ReportFont::sized(pontos, negrito);
}

// Vertical centring is added here, so callers pass just the horizontal flag. The label is returned
// by reference so that a caller can replace the default bold 8 pt font, as the sub-report titles
// do.
report::Label& rotulo(report::Band& b, const QString& texto, double x, double y, double largura,
                      Qt::Alignment alinhamento = Qt::AlignLeft) {
    report::Label& l = b.addLabel(texto, QRectF(x, y, largura, kLinha));
    l.setFont(fonte(8, true));
    l.setAlignment(alinhamento | Qt::AlignVCenter);
    return l;
}

// Field names pass through fromUtf8 because some of them carry accents ("Código" and "Descrição"
// in the payment forms). As with rotulo, the returned reference lets totais and rodape change the
// font after the defaults are set.
report::DataText& campo(report::Band& b, const char* nome, double x, double y, double largura,
                        const QString& formato = {}, Qt::Alignment alinhamento = Qt::AlignLeft) {
    report::DataText& t = b.addDataText(QString::fromUtf8(nome), QRectF(x, y, largura, kLinha));
    t.setFont(fonte());
    t.setDisplayFormat(formato);
    t.setAlignment(alinhamento | Qt::AlignVCenter);
    return t;
}

// A column of a table: its title in the header band and its field in the detail band.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x;
    double largura;
    // The defaults describe a plain left-aligned text column, so such a column needs just title,
    // field, position and width; numeric ones add a format and right alignment.
    QString formato = {};
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// Title and field share the same x, width and alignment, which keeps each number under its
// heading. Both band heights are overwritten here, so a caller that needs a taller band must set
// it after this call. The title takes 0.5 to 5 mm and the rule sits at 5.5 in the 6 mm band.
void colunas(report::Band& titulos, report::Band& detalhe, const std::vector<Coluna>& lista) {
    titulos.setHeight(6);
    detalhe.setHeight(kLinha);
    for (const Coluna& c : lista) {
        rotulo(titulos, QString::fromUtf8(c.titulo), c.x, 0.5, c.largura, c.alinhamento);
        campo(detalhe, c.campo, c.x, 0, c.largura, c.formato, c.alinhamento);
    }
    titulos.addLine(QPointF(0, 5.5), QPointF(kLargura, 5.5));
}

// The item titles again at the top of a page the items continue on: the page header shows them while
// `abertos` says the items are printing (from their titles to their totals).
std::vector<report::Element*> titulosNaContinuacao(report::Band& cabecalho,
                                                   const std::vector<Coluna>& lista) {
    // The titles hang from the height the band has at this moment, so the caller must set that
    // height first: with 30 the titles go to 30.5 and the rule to 35.5. The height itself is not
    // changed here.
    const double y = cabecalho.height();
    std::vector<report::Element*> titulos;
    for (const Coluna& c : lista)
        titulos.push_back(
            &rotulo(cabecalho, QString::fromUtf8(c.titulo), c.x, y + 0.5, c.largura, c.alinhamento));
    titulos.push_back(&cabecalho.addLine(QPointF(0, y + 5.5), QPointF(kLargura, y + 5.5)));
    // Hidden from the start; the page header's before-print handler then decides for each page,
    // using the returned pointers.
    for (report::Element* e : titulos)
        e->setVisible(false);
    return titulos;
}

// The producer, property, assessor and carrier of the order, with the two remark boxes on the right.
void blocoPartes(report::Band& b, bool comKm) {
    // A null `codigo` means the text starts right after the label; a null `rotulo2` means the row
    // has no second label and field.
    struct Linha {
        const char* rotulo;
        const char* codigo;
        const char* texto;
        const char* rotulo2;
        const char* texto2;
    };
    std::vector<Linha> linhas = {
        {"Pecuarista:", "ID_ENTIDADE_PROPRIETARIO", "NOME_PECUARISTA", nullptr, nullptr},
        {"Propriedade:", "ID_PROPRIEDADE_RURAL", "DESCRICAO_PROPRIEDADE_RURAL", nullptr, nullptr},
        {"Endereço:", nullptr, "ENDERECO", nullptr, nullptr},
        {"CNPJ:", nullptr, "CPF_CNPJ", "I.E.:", "INSCRICAO_PRODUTOR"},
        {"KM Total:", nullptr, "KM_FRETE", nullptr, nullptr},
        {"Cidade:", nullptr, "DESCRICAO_CIDADE", "Cep:", "CEP"},
        {"Assessor:", "ID_ENTIDADE_ACESSOR", "NOME_ASSESSOR", nullptr, nullptr},
        {"Fone:", nullptr, "FONE", "Fax:", "FAX"},
        {"Transportadora:", "SEQUENCIAL_TRANSPORTADORA", "RAZAO_TRANSPORTADORA", nullptr, nullptr},
        {"Qtde. Veículos:", nullptr, "QUANTIDADE_CAMINHAO", "Frete:", "TIPOFRETE"},
    };
    // Removes "KM Total:" by its position, the fifth row. A row inserted above it or a new order
    // of the list must change this index as well, or the attachment loses a different row.
    if (!comKm) linhas.erase(linhas.begin() + 4);
    rotulo(b, QStringLiteral("Emissão:"), 0, 1, 25);
    campo(b, "DATA_EMISSAO", 26, 1, 30, kData);
    // The rows begin below the issue date, at 5.5. Ten rows leave y at 50.5, the nine of the
    // attachment leave it at 46; the remark boxes and the band height are derived from that value.
    double y = 1 + kLinha;
    for (const Linha& l : linhas) {
        rotulo(b, QString::fromUtf8(l.rotulo), 0, y, 25);
        // The left block must stop at 120, since the remark boxes begin at 122: the code takes 26
        // to 43 and its text 44 to 120.
        if (l.codigo) {
            campo(b, l.codigo, 26, y, 17, kCodigo);
            campo(b, l.texto, 44, y, 76);
        } else if (QByteArrayView(l.texto) == "KM_FRETE") {
            // The view compares the characters, not the pointers. This row is singled out because
            // it is a number and needs the two-decimal format.
            campo(b, l.texto, 26, y, 25, kValor);
        } else {
            // With a second label the text is cut to 40 mm and ends at 66, clear of the label at
            // 68; alone it may run on to 120.
            campo(b, l.texto, 26, y, l.rotulo2 ? 40 : 94);
        }
        if (l.rotulo2) {
            rotulo(b, QString::fromUtf8(l.rotulo2), 68, y, 10);
            campo(b, l.texto2, 78, y, 42);
        }
        y += kLinha;
    }
    // Each remark box holds its whole text; the second starts below the first.
    struct Quadro {
        // The elements are created once, while the layout is built; the handler below just moves
        // and resizes them for each order.
        report::Box* caixa;
        report::Label* titulo;
        report::Memo* texto;
    };
    std::vector<Quadro> quadros;
    for (const char* nome : {"OBSERVACAO", "OBSERVACAO_RECEBIMENTO"}) {
        // These rectangles are provisional: the before-print handler sets all three again before
        // the band is printed.
        Quadro q{&b.addBox(QRectF(122, 1, kLargura - 122, kLinha)), &rotulo(b, QString(), 123, 1, 73),
                 &b.addMemo(QString::fromLatin1(nome), QRectF(123, 1, 73, kLinha))};
        q.texto->setFont(fonte(7));
        quadros.push_back(q);
    }
    // The positions follow the field list of the loop above: 0 is OBSERVACAO, 1 is
    // OBSERVACAO_RECEBIMENTO.
    quadros[0].titulo->setText(QStringLiteral("Observações Gerais"));
    quadros[1].titulo->setText(QStringLiteral("Observações Recebimento"));
    // Smallest box height that makes the two boxes fill the height of the rows on the left. With y
    // at 50.5 it is 24.25: the first box covers 1 to 25.25, the second 26.25 to 50.5, with 1 mm
    // between them.
    const double minimo = (y - 2) / 2;
    // Captured by value because `quadros` and `minimo` are locals that are gone when the report
    // prints. The heights depend on the text of the current order, so they can't be worked out
    // while the layout is built.
    b.setBeforePrint([quadros, minimo](report::Band&) {
        double topo = 1;
        for (const Quadro& q : quadros) {
            const report::TextMetrics medida(q.texto->font());
            // Line count times line height, wrapped at the memo's own width and font; measuring
            // with other values would make the frame disagree with the printed text.
            const double texto =
                medida.wrap(q.texto->currentText(), q.texto->geometry().width()).size() * medida.lineHeight();
            // Title row, text and 1 mm above and below it, but never less than `minimo`. If ten
            // lines of 3 mm are needed, the height is 4.5 + 1 + 30 + 1 = 36.5 instead of 24.25,
            // and the second box then starts at 38.5.
            const double altura = qMax(minimo, kLinha + 1 + texto + 1);
            q.caixa->setGeometry(QRectF(122, topo, kLargura - 122, altura));
            q.titulo->setGeometry(QRectF(123, topo + 0.5, 73, kLinha));
            q.texto->setGeometry(QRectF(123, topo + kLinha + 0.5, 73, kLinha));
            topo += altura + 1;
        }
    });
    // Covers the rows and the boxes at their smallest height; a longer remark takes its box past
    // this value.
    b.setHeight(y + 1);
}

// "Adiantamentos": the advances of the order, printed only when it has any.
void subRelatorioAdiantamentos(report::Band& dono, report::DataPipeline* dados) {
    // The sub-report runs on its own pipeline, apart from the rows of the order's items.
    report::BandedReport& s = dono.addSubReport(dados);
    s.title().setHeight(7);
    rotulo(s.title(), QStringLiteral("Adiantamentos"), 0, 2, 60).setFont(fonte(9, true));
    colunas(s.columnHeader(), s.detail(),
            {{"Data", "DATA_PAGAMENTO", 0, 20, kData},
             {"Tipo", "TIPO", 21, 24},
             {"Favorecido", "FAVORECIDO", 46, 56},
             {"Banco", "CODIGO_BANCO", 103, 14},
             {"Agência", "AGENCIA", 118, 18},
             {"Conta Corrente", "CONTA_CORRENTE", 137, 30},
             {"Valor", "VALOR", 168, 29, kValor, Qt::AlignRight}});
    s.summary().setHeight(6);
    s.summary().addLine(QPointF(120, 0.5), QPointF(kLargura, 0.5));
    rotulo(s.summary(), QStringLiteral("Total Adiantamento"), 120, 1, 45);
    // Summed from the printed advances, unlike the order's totals, which come ready from the
    // query. Its x and width repeat those of the "Valor" column so that the sum stands under the
    // amounts.
    report::Calc& total =
        s.summary().addCalc(report::CalcFunction::Sum, QStringLiteral("VALOR"), QRectF(168, 1, 29, kLinha));
    total.setFont(fonte(8, true));
    total.setDisplayFormat(kValor);
    total.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Both figures are fields of the order's own query and are not added up from the printed rows. The
// positions are parameters because the two documents place their quantity and value columns
// differently; they must repeat the numbers of the column list in use.
void totais(report::Band& b, double xQuantidade, double larguraQuantidade, double xValor,
            double larguraValor) {
    b.setHeight(7);
    b.addLine(QPointF(0, 0.5), QPointF(kLargura, 0.5));
    rotulo(b, QStringLiteral("Totais"), 0, 1, 40);
    campo(b, "QUANTIDADE_CABECAS", xQuantidade, 1, larguraQuantidade, kInteiro, Qt::AlignRight)
        .setFont(fonte(8, true));
    campo(b, "VALOR_TOTAL", xValor, 1, larguraValor, kValor, Qt::AlignRight).setFont(fonte(8, true));
}

void rodape(report::Band& b, const QString& marca) {
    b.setHeight(8);
    b.addLine(QPointF(0, 0.5), QPointF(kLargura, 0.5));
    b.addLabel(marca, QRectF(0, 2, 50, kLinha)).setFont(fonte(7));
    campo(b, "USUARIO", 52, 2, 40).setFont(fonte(7));
    b.addLabel(QStringLiteral("Emissão"), QRectF(95, 2, 13, kLinha)).setFont(fonte(7));
    report::SystemField& quando =
        b.addSystemField(report::SystemFieldKind::DateTime, QRectF(108, 2, 35, kLinha));
    // In this mask mm already stands for the month, so the minutes are written nn.
    quando.setDisplayFormat(QStringLiteral("dd/mm/yyyy h:nn"));
    quando.setFont(fonte(7));
    report::SystemField& pagina =
        b.addSystemField(report::SystemFieldKind::PageNofM, QRectF(150, 2, 47, kLinha));
    pagina.setDisplayFormat(QStringLiteral("Página %1 de %2"));
    pagina.setFont(fonte(7));
    pagina.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// Builds ppReport1 from the top of the page down and hooks the band handlers to this object. The
// elements are added to the report's bands, so this belongs to the setup of the object and not to
// each print.
void RelatorioOrdemCompra::montaRelatorio() {
    report::BandedReport& r = ppReport1;
    r.setDocumentTitle(QStringLiteral("Ordem de Compra"));
    // An order without a row gives no document at all, which is what lets Pdf return empty bytes
    // for it.
    r.setPrintWhenEmpty(false);
    r.setBeforePrint([this](report::BandedReport&) {
        // The flag is shared by both reports and survives a run that stopped among the items.
        // Without this reset the first page header of the next run would show the item titles
        // above the order's block.
        m_itensAbertos = false;
        ppReport1BeforePrint();
    });

    report::Band& cabecalho = r.pageHeader();
    cabecalho.setHeight(30);
    ppImage1 = &cabecalho.addImage(QRectF(0, 0, 40, 20));
    ppImage1->setName(QStringLiteral("ppImage1"));
    ppImage1->setFit(report::ImageFit::KeepAspect);
    ppLabelTitulo = &cabecalho.addLabel(QStringLiteral("Ordem de Compra Nº"), QRectF(45, 0, 152, 8));
    ppLabelTitulo->setName(QStringLiteral("ppLabelTitulo"));
    ppLabelTitulo->setFont(fonte(14, true));
    ppLabelTitulo->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    rotulo(cabecalho, QStringLiteral("Empresa:"), 45, 10, 21);
    campo(cabecalho, "RAZAO_SOCIAL", 67, 10, 130);
    rotulo(cabecalho, QStringLiteral("Endereço:"), 45, 14.5, 21);
    campo(cabecalho, "ENDERECOEMPRESA", 67, 14.5, 130);
    rotulo(cabecalho, QStringLiteral("Município:"), 45, 19, 21);
    campo(cabecalho, "CIDADEEMPRESA", 67, 19, 62);
    rotulo(cabecalho, QStringLiteral("Fone/Fax:"), 130, 19, 17);
    campo(cabecalho, "FONEFAX", 147, 19, 50);
    rotulo(cabecalho, QStringLiteral("CNPJ / I.E."), 45, 23.5, 21);
    campo(cabecalho, "CNPJ_INSCRICAO", 67, 23.5, 130);
    cabecalho.addLine(QPointF(0, 29), QPointF(kLargura, 29));

    // The order's block, then (same field, so it breaks with it) the item titles and the totals.
    report::Group& ordem = r.addGroup(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    // Set on the outer group alone: each order starts a page, while its item group carries on
    // below the block on the same page.
    ordem.setNewPage(true);
    blocoPartes(ordem.header(), true);
    report::Group& itens = r.addGroup(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    // One list feeds the titles, the detail fields and the continuation titles, so a column
    // changed here changes in all three places. Moving "Quantidade" or "Valor Item" also means
    // changing the positions given to totais below.
    const std::vector<Coluna> colunasItens = {
        {"Espécie do Gado", "DESCRICAO_ESPECIE", 0, 60},
        {"Quantidade", "QUANTIDADE", 62, 25, kInteiro, Qt::AlignRight},
        {"Média de Peso", "PESO_MEDIO", 89, 26, kValor, Qt::AlignRight},
        {"Valor Pauta", "VALOR_PAUTA", 117, 26, kValor, Qt::AlignRight},
        {"Valor Arroba", "VALOR_ARROBA", 145, 25, kValor, Qt::AlignRight},
        {"Valor Item", "VALORITEM", 171, 26, kValor, Qt::AlignRight}};
    colunas(itens.header(), r.detail(), colunasItens);
    const std::vector<report::Element*> continuacao = titulosNaContinuacao(cabecalho, colunasItens);
    // The page header prints before the group headers of its page, so on an order's first page the
    // flag is still false and the titles stay hidden. On a page that the items run on to, it is
    // true and they appear.
    cabecalho.setBeforePrint([this, continuacao](report::Band&) {
        ppHeaderBand1BeforePrint();
        for (report::Element* e : continuacao)
            e->setVisible(m_itensAbertos);
    });
    itens.header().setBeforePrint([this](report::Band&) { m_itensAbertos = true; });
    totais(itens.footer(), 62, 25, 171, 26);
    // The flag is cleared as the totals begin, so that pages reached by the advances below them
    // don't carry item titles. The handler called next is shared with the attachment, hence the
    // report passed to it.
    itens.footer().setBeforePrint([this](report::Band&) {
        m_itensAbertos = false;
        ppGroupFooterBand1BeforePrint(ppReport1);
    });
    subRelatorioAdiantamentos(itens.footer(), &ppDBPipelineRelatorioAdiantamento);

    // The acceptance text comes from a field of the query and starts 4 mm down, to keep it apart
    // from what precedes it.
    r.summary().setHeight(9);
    report::Memo& termo =
        r.summary().addMemo(QStringLiteral("TERMO_DE_ACEITE"), QRectF(0, 4, kLargura, kLinha));
    termo.setFont(fonte(8));

    rodape(r.pageFooter(), QStringLiteral("VALTORIN Software"));
}

// Follows the same plan as montaRelatorio, with its own header, one more group for the
// justification and two more sub-reports after the advances. Both documents read the same order
// query, so a field renamed there has to be changed in both methods.
void RelatorioOrdemCompra::montaAnexo() {
    report::BandedReport& r = ppReportAnexo;
    r.setDocumentTitle(QStringLiteral("Anexo Aprovação Ordem de Compra"));
    r.setPrintWhenEmpty(false);
    r.setBeforePrint([this](report::BandedReport&) {
        m_itensAbertos = false;
        // The same start handler as ppReport1; a change made to it for one document reaches the
        // other.
        ppReport1BeforePrint();
    });

    report::Band& cabecalho = r.pageHeader();
    cabecalho.setHeight(23);
    ppImageAnexo = &cabecalho.addImage(QRectF(0, 0, 40, 20));
    ppImageAnexo->setFit(report::ImageFit::KeepAspect);
    report::Label& titulo = cabecalho.addLabel(QStringLiteral("Ordem de Compra Nº"), QRectF(45, 6, 100, 8));
    titulo.setFont(fonte(14, true));
    titulo.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The number is a data field of its own here. The title is right-aligned and ends at 145, so
    // the number at 147 reads as its continuation.
    report::DataText& numero =
        cabecalho.addDataText(QStringLiteral("ID_ORDEM_COMPRA_GADO"), QRectF(147, 6, 50, 8));
    numero.setFont(fonte(14, true));
    cabecalho.addLine(QPointF(0, 22), QPointF(kLargura, 22));

    report::Group& ordem = r.addGroup(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    ordem.setNewPage(true);
    blocoPartes(ordem.header(), false);

    // The justification above the table's tolerance, only when there is one.
    report::Group& justificativa = r.addGroup(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    // Kept in a member because ppGroupHeaderBand2BeforePrint works on this band. Being a group
    // between the order's block and the items, it prints once per order, ahead of the item titles.
    ppGroupHeaderBand2 = &justificativa.header();
    ppGroupHeaderBand2->setHeight(13);
    report::Box& quadro = ppGroupHeaderBand2->addBox(QRectF(0, 1, kLargura, 11));
    quadro.setName(QStringLiteral("ppShapeJustificativa"));
    rotulo(*ppGroupHeaderBand2,
           QStringLiteral("Justificativa Negociação Acima da Tolerância da Tabela de Preços"), 1, 1.5,
           kLargura - 2);
    report::Memo& texto = ppGroupHeaderBand2->addMemo(QStringLiteral("JUSTIFICATIVA_ACIMA_TABELA"),
                                                      QRectF(1, 6.5, kLargura - 2, kLinha));
    texto.setFont(fonte(8));
    // `quadro` and `texto` are references to elements added to the band, so the captures lead to
    // those elements and not to locals of this method; they stay usable for as long as the band
    // keeps them.
    ppGroupHeaderBand2->setBeforePrint([this, &quadro, &texto](report::Band&) {
        ppGroupHeaderBand2BeforePrint();
        // The frame holds the whole text.
        const report::TextMetrics medida(texto.font());
        // Counts at least one line, so that an empty text still leaves a frame of normal size.
        const double linhas =
            qMax<qsizetype>(1, medida.wrap(texto.currentText(), texto.geometry().width()).size());
        QRectF g = quadro.geometry();
        // From the frame's top to the text's top is 6.5 - 1 = 5.5 mm; the lines and 1 mm of margin
        // follow. Three lines of 3.5 mm give 5.5 + 10.5 + 1 = 17.
        g.setHeight(texto.geometry().top() - g.top() + linhas * medida.lineHeight() + 1);
        quadro.setGeometry(g);
    });

    report::Group& itens = r.addGroup(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    // "Valor Unitário" prints the same VALOR_ARROBA field that the purchase order titles "Valor
    // Arroba". The narrower columns make room for the table price and its tolerance, and the list
    // still ends at 197.
    const std::vector<Coluna> colunasItens = {
        {"Espécie do Gado", "DESCRICAO_ESPECIE", 0, 50},
        {"Quantidade", "QUANTIDADE", 51, 20, kInteiro, Qt::AlignRight},
        {"Média de Peso", "PESO_MEDIO", 72, 22, kValor, Qt::AlignRight},
        {"Valor Unitário", "VALOR_ARROBA", 95, 24, kValor, Qt::AlignRight},
        {"Valor Item", "VALORITEM", 120, 26, kValor, Qt::AlignRight},
        {"Valor Tabela", "VALOR_TABELA_PRECO", 147, 24, kValor, Qt::AlignRight},
        {"Tolerância", "VALOR_TABELA_TOLERANCIA", 172, 25, kValor, Qt::AlignRight}};
    colunas(itens.header(), r.detail(), colunasItens);
    const std::vector<report::Element*> continuacao = titulosNaContinuacao(cabecalho, colunasItens);
    cabecalho.setBeforePrint([this, continuacao](report::Band&) {
        for (report::Element* e : continuacao)
            e->setVisible(m_itensAbertos);
    });
    itens.header().setBeforePrint([this](report::Band&) { m_itensAbertos = true; });
    // Positions of "Quantidade" and "Valor Item" in the list above; here the value column isn't
    // the last one.
    totais(itens.footer(), 51, 20, 120, 26);
    itens.footer().setBeforePrint([this](report::Band&) {
        m_itensAbertos = false;
        ppGroupFooterBand1BeforePrint(ppReportAnexo);
    });
    subRelatorioAdiantamentos(itens.footer(), &ppDBPipelineRelatorioAdiantamento);

    // Negotiated prices follow the advances in the same footer, so they come after the order's
    // totals and once per order.
    report::BandedReport& negociados = itens.footer().addSubReport(&ppDBPipelineNegpciacaoEspecie);
    negociados.title().setHeight(7);
    // The heading is read from the query, not fixed here like those of the other sub-reports.
    campo(negociados.title(), "LABEL_PRECOS_NEGOCIADOS", 0, 2, 120).setFont(fonte(9, true));
    colunas(negociados.columnHeader(), negociados.detail(),
            {{"Espécie", "ID_ESPECIE_GADO", 0, 20},
             {"Descrição", "DESCRICAO", 21, 70},
             {"Valor Tabela", "VALOR_TABELA", 92, 30, kValor, Qt::AlignRight},
             {"Valor Negociado", "VALOR_NEGOCIADO", 123, 35, kValor, Qt::AlignRight},
             {"Tolerância", "VALOR_MARGEM_NEGOCIACAO", 159, 38, kValor, Qt::AlignRight}});

    report::BandedReport& pagamentos = itens.footer().addSubReport(&ppDBPipelineFormaPagamento);
    pagamentos.title().setHeight(7);
    rotulo(pagamentos.title(), QStringLiteral("Formas de Pagamento"), 0, 2, 60).setFont(fonte(9, true));
    // The field names are spelled as the query returns them, accents and capitals included; they
    // are keys and not captions, so correcting one side alone breaks the link.
    colunas(pagamentos.columnHeader(), pagamentos.detail(),
            {{"Código", "Código", 0, 16},
             {"Descrição", "Descrição", 17, 60},
             {"Espécie", "ESPECIE_TITULO", 78, 20},
             {"Vencimento Prev.", "Data", 99, 30, kData},
             {"Percentual", "Percentual", 130, 30, QStringLiteral("0.00 %"), Qt::AlignRight},
             {"Valor Parcela", "VALOR_PARCELA", 161, 36, kValor, Qt::AlignRight}});

    rodape(r.pageFooter(), QStringLiteral("Valtorin SOFTWARE"));
}

} // namespace erp::purchase_orders
