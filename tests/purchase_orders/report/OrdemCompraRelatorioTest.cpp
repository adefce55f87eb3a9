// The order report and the approval attachment as PDF (text extracted, pages rendered as pictures), the
// producer's document number on the report, and the list's preview.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "forms/U_Preview.h"
#include "platform/report/ReportViewer.h"
#include "purchase_orders/report/OrdemCompraRelatorioFixture.h"
#include "purchase_orders/report/RelatoriosOrdemCompra.h"
#include "purchase_orders/report/U_OrdemCompraRelatorio.h"
#include "support/ModalStep.h"
#include "support/ReportTestUtil.h"

namespace erp::test {
namespace {

using purchase_orders::anexoAprovacaoPdf;
using purchase_orders::RelatorioOrdemCompra;
using purchase_orders::relatorioOrdemCompraPdf;

// Turns PDF bytes into text and pictures that tests can check. texto must run before imagem or any
// look at m_paginas, since it records the file and page count those rely on.
class OrdemCompraRelatorio : public OrdemCompraRelatorioFixture {
protected:
    // The PDF's text as one line per printed line, runs of blanks made one.
    QString texto(const QByteArray& pdf) {
        // A fresh number per call keeps earlier PDFs intact when a test reads several.
        const QString arquivo = pasta.filePath(QStringLiteral("r%1.pdf").arg(++m_arquivos));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdf);
        f.close();
        m_paginas = report::test::pdfPageCount(arquivo);
        m_ultimo = arquivo;
        QStringList linhas;
        // Ligatures ("fi") as the letters they stand for.
        const QString todo = report::test::pdfText(arquivo)
                                 .replace(QChar(0xFB01), QStringLiteral("fi"))
                                 .replace(QChar(0xFB02), QStringLiteral("fl"));
        // Column gaps in a table row shrink to one blank, so expected rows can be written as plain
        // text. Line ends are kept, which lets a test check that a title ends its line.
        for (const QString& l : todo.split(QLatin1Char('\n')))
            linhas << l.simplified();
        return linhas.join(QLatin1Char('\n'));
    }
    // Page `pagina` of the last PDF read, rendered at 50 dpi.
    QImage imagem(int pagina) {
        // With -singlefile, pdftoppm adds no page number and writes p.png, replacing the picture
        // of an earlier call. If the tool fails and no such file exists, the returned image is
        // null.
        const QString prefixo = pasta.filePath(QStringLiteral("p"));
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                           QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                           QString::number(pagina), QStringLiteral("-singlefile"), m_ultimo, prefixo});
        return QImage(prefixo + QStringLiteral(".png"));
    }

    QTemporaryDir pasta;
    int m_paginas = 0;
    QString m_ultimo;
    int m_arquivos = 0;
};

// Share of the pixels in `faixa` (fractions of the page's height) that are not white.
double tinta(const QImage& imagem, double de, double ate) {
    // Counts pixels with a grey value under 200 of 255, so pale tints are left out. For an image
    // 400 rows high, the band 0.5 to 0.75 covers rows 200 to 299. A band without pixels gives 0
    // and avoids a division by zero.
    int escuros = 0, total = 0;
    for (int y = int(imagem.height() * de); y < int(imagem.height() * ate); ++y)
        for (int x = 0; x < imagem.width(); ++x, ++total)
            if (qGray(imagem.pixel(x, y)) < 200) ++escuros;
    return total ? double(escuros) / total : 0;
}

TEST_F(OrdemCompraRelatorio, RelatorioDaOrdemTrazProdutorItensPrecosEAdiantamentos) {
    // The expected lines follow from the fixture's numbers: 24 x 18.5 x 312.5 gives 138.750,00,
    // the distances 12 + 80 give 92,00, and day 45720 prints as 04/03/2025. The text check covers
    // content; the picture check further down covers what is visibly drawn and where.
    const QString t = texto(relatorioOrdemCompraPdf(nullptr, kOrdem));
    EXPECT_EQ(m_paginas, 1);
    for (const char* esperado : {
             "Ordem de Compra 4711",
             "Empresa: Empresa Um Ltda",
             "Endereço: Rodovia BR-153, Km 12",
             "CNPJ / I.E. 12.345.678/0001-95 / 101234567",
             "Emissão: 01/03/2025",
             "Pecuarista: 00000001 JOÃO DA SILVA PECUÁRIO",
             "Propriedade: 00000001 Fazenda Um",
             "Endereço: Estrada da Serra 5",
             "CNPJ: 12345678909 I.E.: 112223334",
             "KM Total: 92,00",
             "Cidade: Rio Verde Cep: 75900-000",
             "Assessor: 00000003 ASSESSOR TRES",
             "Transportadora: 00000001 Transportes Boiadeiro Ltda",
             "Qtde. Veículos: 2 Frete: A Cargo do Comprador",
             "Observações Gerais",
             "Embarque pela manhã.",
             "Conferir brincos.",
             "Espécie do Gado Quantidade Média de Peso Valor Pauta Valor Arroba Valor Item",
             "Boi 24 18,50 300,00 312,50 138.750,00",
             "Vaca 16 14,25 280,00 295,00 67.260,00",
             "Totais 40 206.010,00",
             "Adiantamentos",
             "04/03/2025 COMPRA JOÃO DA SILVA 1 1234-5 56789-0 15.000,00",
             "Total Adiantamento 15.000,00",
             "Declaro aceitar as condições desta Ordem de Compra.",
             "VALTORIN Software TESTE Emissão 02/03/2025 14:05 Página 1 de 1",
         })
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();

    // The page as a person sees it: a header, a filled body, a footer, white below the acceptance terms.
    const QImage pagina = imagem(1);
    // Stops here when rendering failed, because tinta would report 0 for a null image and the
    // check for white space would pass.
    ASSERT_FALSE(pagina.isNull());
    EXPECT_GT(tinta(pagina, 0.02, 0.12), 0.01);
    EXPECT_GT(tinta(pagina, 0.12, 0.35), 0.01);
    EXPECT_LT(tinta(pagina, 0.5, 0.95), 0.001);
    EXPECT_GT(tinta(pagina, 0.95, 0.98), 0.001);
}

TEST_F(OrdemCompraRelatorio, SemAdiantamentoNemItensNemPropriedade) {
    // Removes just the advances. The items stay, so their total is still expected.
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO"));
    const QString t = texto(relatorioOrdemCompraPdf(nullptr, kOrdem));
    EXPECT_TRUE(t.contains(QStringLiteral("Totais 40 206.010,00")));
    // The singular form is also part of "Adiantamentos", so this one check covers both the block's
    // title and its total line.
    EXPECT_FALSE(t.contains(QStringLiteral("Adiantamento")));

    // No report row: no document at all.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_PROPRIEDADE_RURAL = NULL"));
    // An order without a property and an order number that does not exist both end in empty bytes,
    // not in a blank page.
    EXPECT_TRUE(relatorioOrdemCompraPdf(nullptr, kOrdem).isEmpty());
    EXPECT_TRUE(relatorioOrdemCompraPdf(nullptr, 999).isEmpty());
}

// The document under "CNPJ:": the property's, else the producer's livestock row, else the entity's.
TEST_F(OrdemCompraRelatorio, DocumentoDoProdutor) {
    // The CNPJ and livestock fields hold SQL literals, quotes included, so that NULL can be pasted
    // in unquoted. tipoPessoa is plain text that the statement quotes itself.
    struct Caso {
        const char* porque;
        const char* tipoPessoa; // of the entity
        const char* cnpjPropriedade;
        const char* possuiCnpj;
        const char* cnpjPecuarista;
        const char* documentoPecuarista;
        const char* esperado;
    };
    // Each number is distinct, so the result shows which source was chosen. For a person, the
    // livestock row's CNPJ counts only when the flag is 1; with flag 0 the same row yields
    // 11111111111. For a company the row's CPF_CNPJ wins even though the flag is 1 and a CNPJ is
    // filled in. With nothing on that row, the entity's 12345678909 remains.
    const Caso casos[] = {
        {"property's CNPJ first", "F", "'11222333000181'", "1", "'99888777000166'", "'11111111111'",
         "11222333000181"},
        {"person with a CNPJ", "F", "NULL", "1", "'99888777000166'", "'11111111111'", "99888777000166"},
        {"person, CNPJ not flagged", "F", "NULL", "0", "'99888777000166'", "'11111111111'", "11111111111"},
        {"person, nothing on the livestock row", "F", "NULL", "NULL", "NULL", "NULL", "12345678909"},
        {"company: livestock row's document", "J", "NULL", "1", "'99888777000166'", "'55444333000122'",
         "55444333000122"},
        {"company: the entity's", "J", "NULL", "NULL", "NULL", "NULL", "12345678909"},
    };
    // One object serves every case, so this also covers opening the report again after it was
    // closed.
    RelatorioOrdemCompra relatorios;
    for (const Caso& c : casos) {
        // The three updates set every column that varies between cases, so nothing carries over
        // from the case before.
        banco.exec(QStringLiteral("UPDATE TORQA_VEN.ENTIDADE SET TIPO_PESSOA = '%1' WHERE ID_ENTIDADE = 1")
                       .arg(QString::fromLatin1(c.tipoPessoa)));
        banco.exec(
            QStringLiteral("UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET CNPJ = %1 WHERE ID_PROPRIEDADE_RURAL = 1")
                .arg(QString::fromLatin1(c.cnpjPropriedade)));
        banco.exec(
            QStringLiteral("UPDATE TORQA_PEC.PECUARISTA SET POSSUI_CNPJ = %1, CNPJ = %2, CPF_CNPJ = %3 "
                           "WHERE ID_ENTIDADE = 1")
                .arg(QString::fromLatin1(c.possuiCnpj), QString::fromLatin1(c.cnpjPecuarista),
                     QString::fromLatin1(c.documentoPecuarista)));
        // Opened after the updates, so that the query reads this case's values, and closed again
        // at the end of the pass.
        relatorios.AbreRelatorio(kOrdem);
        // Ends the test if there is no row, since reading the field would then say nothing about
        // the choice of document.
        ASSERT_FALSE(relatorios.Q_Relatorio.IsEmpty()) << c.porque;
        EXPECT_EQ(relatorios.Q_Relatorio.FieldByName(QStringLiteral("CPF_CNPJ"))->AsString(),
                  QString::fromLatin1(c.esperado))
            << c.porque;
        relatorios.FechaRelatorio();
    }
}

TEST_F(OrdemCompraRelatorio, AnexoDeAprovacaoComTabelaNegociacaoEFormasDePagamento) {
    // The fixture leaves the justification unset, so it is added here to make its box print.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET JUSTIFICATIVA_ACIMA_TABELA = 'Lote "
                              "uniforme, acabamento de primeira.' WHERE ID_ORDEM_COMPRA_GADO = 4711"));
    // Compared with the report, the item rows carry the price table's value and tolerance, 300,00
    // and 5,00 for Boi, in place of the reference price. Due dates come from day numbers: 45726
    // prints as 10/03/2025 and 45756 as 09/04/2025.
    QString t = texto(anexoAprovacaoPdf(nullptr, kOrdem));
    EXPECT_EQ(m_paginas, 1);
    for (const char* esperado : {
             "Ordem de Compra Nº 4711",
             "Pecuarista: 00000001 JOÃO DA SILVA PECUÁRIO",
             "Justificativa Negociação Acima da Tolerância da Tabela de Preços",
             "Lote uniforme, acabamento de primeira.",
             "Espécie do Gado Quantidade Média de Peso Valor Unitário Valor Item Valor Tabela Tolerância",
             "Boi 24 18,50 312,50 138.750,00 300,00 5,00",
             "Vaca 16 14,25 295,00 67.260,00 280,00 4,50",
             "Totais 40 206.010,00",
             "Total Adiantamento 15.000,00",
             "Preços Negociados com Prazo Mínimo de 30 dias",
             "1 Boi 300,00 312,50 5,00",
             "Formas de Pagamento",
             "Código Descrição Espécie Vencimento Prev. Percentual Valor Parcela",
             "1 À Vista DP 10/03/2025 60,00 % 123.606,00",
             "2 Trinta Dias DP 09/04/2025 40,00 % 82.404,00",
             "Valtorin SOFTWARE TESTE Emissão 02/03/2025 14:05 Página 1 de 1",
         })
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The property's distance belongs to the report and is not expected on the attachment.
    EXPECT_FALSE(t.contains(QStringLiteral("KM Total")));
    // Compares first positions in the text to check the order of the blocks: advances, negotiated
    // prices, payment forms.
    EXPECT_LT(t.indexOf(QStringLiteral("Adiantamentos")), t.indexOf(QStringLiteral("Preços Negociados")));
    EXPECT_LT(t.indexOf(QStringLiteral("Preços Negociados")),
              t.indexOf(QStringLiteral("Formas de Pagamento")));

    // Without a justification the box is not printed; without days the title is the plain one.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET JUSTIFICATIVA_ACIMA_TABELA = NULL, "
                              "DIAS_PRAZO_NEGOCIADO = 0"));
    t = texto(anexoAprovacaoPdf(nullptr, kOrdem));
    EXPECT_FALSE(t.contains(QStringLiteral("Justificativa"))) << t.toStdString();
    // The line break is part of the check: it proves that the title ends there, without the part
    // about the minimum term.
    EXPECT_TRUE(t.contains(QStringLiteral("Preços Negociados\n"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Prazo Mínimo")));

    // A company that does not approve its orders has no attachment to store.
    banco.exec(QStringLiteral(
        "UPDATE TORQA_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 0 WHERE CODIGO_EMPRESA = 1"));
    // The order itself is unchanged and printed a moment ago, so the empty result comes from the
    // company's setting alone.
    EXPECT_TRUE(anexoAprovacaoPdf(nullptr, kOrdem).isEmpty());
}

// Long remarks: each box grows with its text, the second below the first, the items below both.
TEST_F(OrdemCompraRelatorio, ObservacoesLongasCabemNosQuadros) {
    // Twelve numbered sentences make the text wrap over several lines, and the number 12 marks its
    // end for the search below.
    QString longa;
    for (int i = 1; i <= 12; ++i)
        longa += QStringLiteral("Linha %1 da observação geral, com texto bastante para quebrar. ").arg(i);
    db::Binds b;
    // Bound once and used for both columns, so the two boxes receive the same long text.
    b.set(QStringLiteral("OBS"), longa);
    banco.exec(QStringLiteral(
                   "UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET OBSERVACAO = :OBS, OBSERVACAO_RECEBIMENTO = :OBS"),
               b);
    RelatorioOrdemCompra r;
    r.AbreRelatorio(kOrdem);
    // Works on the laid-out document instead of the PDF, because the positions of texts and boxes
    // are needed.
    const report::Document doc = r.ppReport1.generate();
    r.FechaRelatorio();
    // The checks below look at page 0 alone, so everything has to fit on it.
    ASSERT_EQ(doc.pageCount(), 1);
    // Gives the top edge of the first text that starts with the words, or -1 if there is none.
    // Since the limits compared with are above 0, a missing title fails the check.
    auto topo = [&doc](const QString& texto) {
        for (const auto& item : doc.page(0).items())
            if (const auto* t = std::get_if<report::TextItem>(&item); t && t->text.startsWith(texto))
                return t->rect.top();
        return -1.0;
    };
    // fimGerais keeps the first "Linha 12" met, which is taken as the end of the general remarks;
    // the same words in the second box are ignored. fimQuadros becomes the lowest bottom edge of
    // any rectangle on the page. Positions grow downwards, so a larger value lies further down.
    double fimGerais = 0, fimQuadros = 0;
    for (const auto& item : doc.page(0).items()) {
        if (const auto* t = std::get_if<report::TextItem>(&item);
            t && t->text.contains(QStringLiteral("Linha 12")))
            fimGerais = fimGerais == 0 ? t->rect.bottom() : fimGerais;
        if (const auto* caixa = std::get_if<report::RectItem>(&item))
            fimQuadros = qMax(fimQuadros, caixa->rect.bottom());
    }
    // At 0 the marker was not found, and the comparison with the second title would prove nothing.
    ASSERT_GT(fimGerais, 0);
    EXPECT_GE(topo(QStringLiteral("Observações Recebimento")), fimGerais);
    EXPECT_GE(topo(QStringLiteral("Espécie do Gado")), fimQuadros);
}

// Two hundred items run over several pages, each with the page header and footer, and the item titles
// on every page the items go on to; the pages after the items have none.
TEST_F(OrdemCompraRelatorio, ItensEmVariasPaginas) {
    // Adds 198 items of 10 head to the fixture's 24 + 16, giving the 2.020 expected below. The
    // kind alternates: 2 for odd numbers, 1 for even ones.
    for (int i = 3; i <= 200; ++i)
        insereItem(kOrdem, i, 1 + i % 2, 10, 17, 290, 300 + i);
    // Thirty-nine advances of 10 add 390 to the fixture's 15,000, hence 15.390,00. They also take
    // up room after the items, which helps to produce pages without any.
    for (int i = 2; i <= 40; ++i)
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, "
                           "ID_ORDEM_COMPRA_GADO, DATA_PAGAMENTO, VALOR, TIPO) VALUES (%1, 4711, 45721, 10, "
                           "'FRETE')")
                .arg(i));
    const QString t = texto(relatorioOrdemCompraPdf(nullptr, kOrdem));
    ASSERT_GT(m_paginas, 3);
    // The heading has to occur once per page, so its count equals the number of pages.
    EXPECT_EQ(t.count(QStringLiteral("Ordem de Compra 4711")), m_paginas);
    // arg replaces both %1 markers, so with 7 pages this looks for "Página 7 de 7", the footer of
    // the last page.
    EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %1").arg(m_paginas)));
    EXPECT_TRUE(t.contains(QStringLiteral("Totais 2.020")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total Adiantamento 15.390,00")));
    const QString titulos = QStringLiteral("Espécie do Gado Quantidade Média de Peso");
    int comItens = 0;
    for (int p = 1; p <= m_paginas; ++p) {
        // Read page by page from the file that texto stored, with line breaks turned into blanks.
        const QString pagina = report::test::pdfText(m_ultimo, p).simplified();
        // Quantity, weight and reference price are the same for every added item, so this run of
        // figures marks a page that holds some of them.
        const bool itens = pagina.contains(QStringLiteral(" 10 17,00 290,00 "));
        comItens += itens;
        // The titles must appear exactly once on a page with items and not at all on the others.
        EXPECT_EQ(pagina.count(titulos), itens ? 1 : 0) << p;
    }
    EXPECT_GT(comItens, 3);
    // At least one page must be free of items; otherwise the case without titles would never have
    // been checked.
    EXPECT_LT(comItens, m_paginas);
}

TEST_F(OrdemCompraRelatorio, ImprimeMostraAOrdemNaVisualizacao) {
    TF_OrdemCompra& lista = listaNaOrdem();
    QStringList textos;
    // Prepared before the click, because the preview is modal and the click does not return until
    // it is closed. The step copies the page's texts while the window exists and then presses its
    // exit button.
    ModalStep<TF_Preview> passo([&](TF_Preview& f) {
        f.ppViewer1->gotoPage(1);
        // An empty document has no page 0 to read; the list then stays empty and the text checks
        // fail with a clear message.
        textos = f.ppViewer1->document().isEmpty() ? QStringList() : f.ppViewer1->document().page(0).texts();
        f.B_Sair->click();
    });
    lista.B_Print->click();
    EXPECT_TRUE(passo.ran());
    EXPECT_TRUE(textos.contains(QStringLiteral("Ordem de Compra 4711"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("JOÃO DA SILVA PECUÁRIO")));
    // After the preview closes, the global pointer must be null again and both queries closed, so
    // that nothing stays open behind the list.
    EXPECT_FALSE(F_Preview);
    EXPECT_FALSE(lista.Relatorios().Q_Relatorio.Active());
    EXPECT_FALSE(lista.Relatorios().Q_RelatorioAdiantamento.Active());

    // A day without orders: nothing to show, nothing wrong.
    localiza(lista, QDate(2025, 8, 10));
    ASSERT_TRUE(lista.MainTable.IsEmpty());
    // Expected not to run. Should a preview open all the same, the step closes it, so the test
    // fails instead of waiting for ever.
    ModalStep<TF_Preview> nenhum([](TF_Preview& f) { f.B_Sair->click(); });
    lista.B_Print->click();
    EXPECT_FALSE(nenhum.ran());
    // The click must also have recorded no error message.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

} // namespace
} // namespace erp::test
