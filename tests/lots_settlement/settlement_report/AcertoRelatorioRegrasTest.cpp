// The settlement report's arithmetic against hand-computed fixtures: rounding of the statements, Funrural
// shared over a settlement's lots, the funds and their Fundesa replacement, bonuses, one receipt against
// one per lot, the contract price build-up and layout C's complement or return.
#include <gtest/gtest.h>

#include "lots_settlement/settlement_report/AcertoRelatorioRegras.h"

using namespace erp::lots_settlement::acerto_relatorio;

namespace {

// Makes one price line for the fixtures. Where the order's unit is the arroba, a line is worth net
// weight / 15 × unit price, so 2,250 kg at 300 give 45,000. Gross weight does not enter that
// product. With the default pauta of 0 a line contributes nothing to the funds.
Preco linha(qint64 lote, const char* tipo, double q, double peso, double pl, double vu,
            const char* sigla = "B", double pauta = 0) {
    Preco p;
    p.idLote = lote;
    p.tipoPeso = QString::fromLatin1(tipo);
    p.quantidade = q;
    p.peso = peso;
    p.pesoLiquido = pl;
    p.valorUnitario = vu;
    p.sigla = QString::fromLatin1(sigla);
    p.tipificacao = QStringLiteral("Consumo ") + p.sigla;
    p.especie = QStringLiteral("Boi");
    p.especiePauta = QStringLiteral("Boi");
    // Has to be 0 rather than empty: layout B treats an empty flag as rendering and drops the line
    // unless the order's own flag is 1.
    p.graxaria = 0;
    p.pauta = pauta;
    return p;
}

// Price lines and settlements refer to a lot by id, while the report prints numero and sequencia.
// The fixtures keep them apart (id 10 is lot 7), so a mix-up of the two shows.
Lote lote(qint64 id, int numero, int sequencia) {
    Lote l;
    l.id = id;
    l.numero = numero;
    l.sequencia = sequencia;
    return l;
}

// An order by carcass weight priced per arroba at 1.5 % Funrural, no settlement yet.
Ordem ordemA() {
    Ordem o;
    o.id = 77;
    o.unidade = QStringLiteral("@");
    o.aliquotaFunrural = 1.5;
    o.imprimeInss = 1;
    o.aliquotaFundepec = 0.2;
    // With 1 the advance typed on the order counts, even when it is 0; with 0 the advances of the
    // live settlements count.
    o.informaAdto = 1;
    o.adiantamento = 1000;
    o.lotes = {lote(10, 7, 1)};
    // The B line stands before the A line, so the A-first order expected of the report cannot come
    // from insertion order.
    o.precos = {linha(10, "M", 10, 2300, 2250, 300, "B", 5000), // 45,000.00
                linha(10, "M", 2, 500, 480, 280, "A", 4000),    // 8,960.00
                linha(10, "M", 0, 0, 0, 280, "C", 4000), linha(10, "V", 1, 450, 450, 20, "B", 5000)};
    return o;
}

// A null or missing column reads as 0 here, so a test that must tell null from zero looks at the
// QVariant itself.
double col(const QVariantMap& m, const char* c) {
    return m.value(QString::fromLatin1(c)).toDouble();
}

// 1.005 and 2.675 have no exact binary form and are stored slightly below the half, so plain
// scaling and rounding could give 1.00 and 2.67. The cases demand the decimal result, mirrored for
// negative values.
TEST(AcertoRelatorioRegras, StatementsRoundHalvesAwayFromZero) {
    const struct {
        double v, dois, quatro;
    } casos[] = {{1.005, 1.01, 1.005}, {2.675, 2.68, 2.675},   {-1.005, -1.01, -1.005},
                 {0.125, 0.13, 0.125}, {1.00005, 1.0, 1.0001}, {61.36655, 61.37, 61.3666}};
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(r2(c.v), c.dois) << c.v;
        EXPECT_DOUBLE_EQ(r4(c.v), c.quatro) << c.v;
    }
}

TEST(AcertoRelatorioRegras, LayoutAWithoutSettlementComputesFunruralAndFundsFromThePautas) {
    const std::vector<QVariantMap> linhas = linhasA(ordemA());
    ASSERT_EQ(linhas.size(), 2u); // the headless line is dropped, the live-weight one is another weight type
    EXPECT_EQ(linhas[0].value("SIGLA").toString(), "A");
    EXPECT_DOUBLE_EQ(col(linhas[0], "TOTAL"), 8960);
    EXPECT_DOUBLE_EQ(col(linhas[0], "VALOR_DESCONTO_FUNRURAL"), 134.40);
    EXPECT_DOUBLE_EQ(col(linhas[1], "TOTAL"), 45000);
    // The order's totals are repeated on each line, so any line can feed the printed footer.
    for (const QVariantMap& m : linhas) {
        EXPECT_DOUBLE_EQ(col(m, "QUANTIDADE_TOTAL"), 12);
        EXPECT_DOUBLE_EQ(col(m, "TOTAL_GERAL"), 53960);
        EXPECT_DOUBLE_EQ(col(m, "VALOR_FUNRURAL"), 809.40);
        // Case 1 of the funds: every line of the order, live weight too: 100 + 16 + 10.
        EXPECT_DOUBLE_EQ(col(m, "VALOR_FUNDEPEC"), 126);
        EXPECT_TRUE(m.value("VALOR_FUNDEINFRA").isNull());
        EXPECT_DOUBLE_EQ(col(m, "VALOR_ADIANTAMENTO"), 1000);
        // 53,960 - 1,000 - 809.40 - 126.
        EXPECT_DOUBLE_EQ(col(m, "VALOR_TOTAL_GERAL"), 52024.60);
        // The mean is weighted: 53,960 over 2,730 kg / 15 = 182 arrobas, not the average of 300
        // and 280.
        EXPECT_DOUBLE_EQ(col(m, "VALOR_UNITARIO_MEDIO"), 296.4835);
    }
}

// A live settlement replaces the computed values: its 800 stands in for the 809.40 that the
// order's rate would give.
TEST(AcertoRelatorioRegras, LayoutAWithASettlementTakesItsFunruralFundesaTaxesAndAdvance) {
    Ordem o = ordemA();
    // The typed 1,000 would otherwise win over the settled 300.
    o.informaAdto = 0;
    o.descontoTfsa = 5;
    Acerto s;
    s.id = 1;
    s.valorFunrural = 800;
    s.aliquotaFunrural = 1.5;
    s.despesas = 50;
    s.adiantamento = 300;
    s.fundesaCabeca = 1.25;
    s.irrf = 20;
    s.csll = 10;
    s.lotes = {10};
    o.acertos = {s};
    ItemNota i;
    i.quantidade = 12;
    i.pautaFundepec = 3.0;
    i.aliquotaFundepec = 2;
    // The Fundepec now comes from the invoice item instead of the pautas of the price lines, which
    // gave 126 without a settlement.
    o.itensA = {i};
    const QVariantMap m = linhasA(o).front();
    EXPECT_DOUBLE_EQ(col(m, "VALOR_FUNRURAL"), 805); // settled 800 plus the TFSA discount
    EXPECT_DOUBLE_EQ(col(m, "VALOR_FUNDESA"), 15);   // 12 heads × 1.25
    // The column shows the Fundesa, yet the net total below still deducts the hidden fund of 0.72
    // as well.
    EXPECT_DOUBLE_EQ(col(m, "VALOR_FUNDEPEC"), 15);  // Fundesa shown in Fundepec's place
    EXPECT_DOUBLE_EQ(col(m, "VALOR_ADIANTAMENTO"), 300);
    // 53,960 - 50 - 300 - 800 - 20 - 10 - 5 TFSA, then the fund 0.72 (3 × 12 × 2 %) and the Fundesa 15.
    EXPECT_DOUBLE_EQ(col(m, "VALOR_TOTAL_GERAL"), 52759.28);
}

// The flag decides, not the amount: a typed 0 means no advance and does not fall back to the
// settled 300.
TEST(AcertoRelatorioRegras, TypedAdvanceOfZeroReplacesTheSettledOnes) {
    Ordem o = ordemA();
    o.adiantamento = 0;
    Acerto s;
    s.id = 1;
    s.adiantamento = 300;
    s.lotes = {10};
    o.acertos = {s};
    EXPECT_DOUBLE_EQ(col(linhasA(o).front(), "VALOR_ADIANTAMENTO"), 0);
    o.informaAdto = 0;
    EXPECT_DOUBLE_EQ(col(linhasA(o).front(), "VALOR_ADIANTAMENTO"), 300);
    // A settlement that is not live counts as absent, so its 300 disappears too.
    o.acertos.front().vivo = false;
    EXPECT_DOUBLE_EQ(col(linhasA(o).front(), "VALOR_ADIANTAMENTO"), 0);
}

// The settled amount is split over the settlement's lots so that the parts add up to it exactly.
// At 1.5 % lot 11 gets 66.66 and lot 10 gets 33.33, together 99.99; the missing cent goes to lot
// 10, making 33.34.
TEST(AcertoRelatorioRegras, SettledFunruralGivesTheRemainderToTheSmallestLot) {
    Ordem o;
    o.unidade = QStringLiteral("@");
    // Lot 11 is listed first here and in the settlement, so the remainder cannot simply go to the
    // first or be missed by relying on list order.
    o.precos = {linha(11, "M", 1, 450, 444.4, 150), linha(10, "M", 1, 230, 222.2, 150)}; // 4,444 and 2,222
    Acerto s;
    s.id = 5;
    s.valorFunrural = 100;
    s.aliquotaFunrural = 1.5;
    s.lotes = {11, 10};
    o.acertos = {s};
    EXPECT_DOUBLE_EQ(funruralAcertado(o, 10), 33.34);
    EXPECT_DOUBLE_EQ(funruralAcertado(o, 11), 66.66);
    // An order free of Funrural yields 0 even though the settlement holds 100.
    o.funruralLivre = true;
    EXPECT_DOUBLE_EQ(funruralAcertado(o, 10), 0);
    o.funruralLivre = false;
    o.acertos.front().vivo = false;
    EXPECT_DOUBLE_EQ(funruralAcertado(o, 10), 0);
}

// Each entry reads lot number, then the ids of the live settlements holding it. Lot 8 is in
// settlements 2 and 3, but 3 is not live, so it is not reported.
TEST(AcertoRelatorioRegras, LotInTwoLiveSettlementsIsNamed) {
    Ordem o;
    o.lotes = {lote(10, 7, 1), lote(11, 8, 2)};
    Acerto a, b, c;
    a.id = 1;
    a.lotes = {10};
    b.id = 2;
    b.lotes = {10, 11};
    c.id = 3;
    c.vivo = false;
    c.lotes = {11};
    o.acertos = {a, b, c};
    EXPECT_EQ(lotesEmVariosAcertos(o), QStringList{"7: 1, 2"});
    o.acertos[1].vivo = false;
    EXPECT_TRUE(lotesEmVariosAcertos(o).isEmpty());
}

// With a settlement present the funds are summed over invoice items, from itensA and itensListados
// alike.
TEST(AcertoRelatorioRegras, FundsOfLayoutAByPersonKind) {
    Ordem o = ordemA();
    Acerto s;
    s.id = 1;
    s.lotes = {10};
    o.acertos = {s};
    ItemNota semReferencia; // no reference values on the invoice: the pauta at the parameters' rate
    semReferencia.quantidade = 3;
    semReferencia.pauta = 33.333;
    // This 9 must not be used: without a reference value the rate is the order's 0.2 %.
    semReferencia.aliquotaFundepec = 9;
    o.itensA = {semReferencia};
    EXPECT_DOUBLE_EQ(fundosA(o).fundepec.toDouble(), 0.20); // 33.333 × 3 × 0.2 % = 0.199998
    ItemNota juridica;
    juridica.pessoaJuridica = true;
    juridica.quantidade = 10;
    juridica.pautaFundepec = 4.0;
    juridica.aliquotaFundepec = 5;
    o.itensListados = {juridica};
    // The second item has its own reference values, 4 × 10 × 5 % = 2.00, added to the earlier
    // 0.20.
    EXPECT_DOUBLE_EQ(fundosA(o).fundepec.toDouble(), 2.20); // both kinds count
    EXPECT_TRUE(fundosA(o).fundeinfra.isNull());
}

// Each bonus is a percentage of the line's total after Funrural, rounded per line and then summed
// for the order.
TEST(AcertoRelatorioRegras, BonusesOnTheLinesNetOfFunrural) {
    Ordem o = ordemA();
    o.programaBonus = 1;
    o.participaProgramaBonus = 1;
    o.lotes.front().percFidelidade = 2.0;
    o.lotes.front().percUe = 1.0;
    o.lotes.front().percQualidade = 0.5;
    QVariantMap m = linhasA(o).front();
    // (45,000 - 675) × 2 % + (8,960 - 134.40) × 2 %; U.E. only for a lot enabled for it.
    EXPECT_DOUBLE_EQ(col(m, "BONUS_FIDELIDADE"), 886.50 + 176.51);
    EXPECT_DOUBLE_EQ(col(m, "BONUS_UE"), 0);
    // Rounding per line matters here: 221.625 and 44.128 become 221.63 and 44.13, together 265.76,
    // while rounding the plain sum would give 265.75.
    EXPECT_DOUBLE_EQ(col(m, "BONUS_QUALIDADE"), 221.63 + 44.13);
    o.lotes.front().habilitadoUe = 1;
    EXPECT_DOUBLE_EQ(col(linhasA(o).front(), "BONUS_UE"), 443.25 + 88.26);
    // The programme being active on the order is not enough; without participation the bonus is 0
    // although the lot keeps its 2 %.
    o.participaProgramaBonus = 0;
    EXPECT_DOUBLE_EQ(col(linhasA(o).front(), "BONUS_FIDELIDADE"), 0);
}

// Two lots with Funrural 100 and 50, a typed advance of 200.
Ordem ordemB(int reciboUnico) {
    Ordem o;
    o.id = 80;
    o.unidade = QStringLiteral("@");
    o.aliquotaFunrural = 1;
    o.reciboUnico = reciboUnico;
    o.informaAdto = 1;
    o.adiantamento = 200;
    o.lotes = {lote(10, 7, 1), lote(11, 8, 2)};
    // At 15 kg per arroba the lots are worth 500 / 15 × 300 = 10,000 and 250 / 15 × 300 = 5,000.
    o.precos = {linha(10, "M", 1, 520, 500, 300), linha(11, "M", 1, 260, 250, 300)};
    return o;
}

// One receipt nets the whole order on both lines: 15,000 - 150 - 200 = 14,650. With one per lot
// each line nets its own lot, and the typed advance comes off each: 10,000 - 100 - 200 and 5,000 -
// 50 - 200.
TEST(AcertoRelatorioRegras, LayoutBOneReceiptAgainstOnePerLot) {
    const struct {
        int unico;
        const char* lote[2];
        double funrural[2], liquido[2];
    } casos[] = {{1, {"7", "8"}, {150, 150}, {14650, 14650}},
                 {0, {"7 / 1", "8 / 2"}, {100, 50}, {9700, 4750}}};
    for (const auto& c : casos) {
        const std::vector<QVariantMap> l = linhasB(ordemB(c.unico), false);
        ASSERT_EQ(l.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(l[i].value("LOTE").toString(), c.lote[i]);
            EXPECT_DOUBLE_EQ(col(l[i], "FUNRURAL"), c.funrural[i]) << c.unico;
            EXPECT_DOUBLE_EQ(col(l[i], "VALOR_LIQUIDO"), c.liquido[i]) << c.unico;
            // The gross total stays that of the order in both modes; Funrural and net are what
            // change scope.
            EXPECT_DOUBLE_EQ(col(l[i], "VALOR_TOTAL_BRUTO"), 15000);
            EXPECT_DOUBLE_EQ(col(l[i], "TOTAL_ARROBA"), 25);
            EXPECT_EQ(col(l[i], "PRIMEIRA_LINHA_LOTE"), 1);
        }
        // A single receipt carries sequence 0, so both lots share it; otherwise the lot's own
        // sequence separates the receipts.
        EXPECT_EQ(col(l[0], "SEQUENCIA"), c.unico ? 0 : 1);
    }
}

// Two independent rules: which lines are listed, and which fund is displayed against which are
// deducted.
TEST(AcertoRelatorioRegras, LayoutBRenderingLinesAndFundesaInPlaceOfFundepec) {
    Ordem o = ordemB(0);
    o.precos.push_back(linha(10, "M", 1, 100, 90, 100));
    o.precos.back().graxaria = QVariant(); // an empty flag counts as rendering here
    EXPECT_EQ(linhasB(o, false).size(), 2u);
    o.graxaria = 1;
    EXPECT_EQ(linhasB(o, false).size(), 3u);

    o = ordemB(0);
    ItemNota i;
    i.quantidade = 10;
    i.pautaFundepec = 120.0;
    i.aliquotaFundepec = 10;
    o.itensListados = {i};
    Acerto s;
    s.id = 1;
    // The settlement holds lot 10 alone, so lot 11 has no Fundesa and keeps showing the Fundepec
    // of 120 × 10 × 10 % = 120.
    s.lotes = {10};
    s.fundesaCabeca = 80.0;
    o.acertos = {s};
    const std::vector<QVariantMap> l = linhasB(o, false);
    EXPECT_DOUBLE_EQ(col(l[0], "VALOR_FUNDEPEC"), 80); // lot 7 has Fundesa
    EXPECT_DOUBLE_EQ(col(l[0], "VALOR_FUNDEPEC_TMP"), 120);
    EXPECT_DOUBLE_EQ(col(l[0], "VALOR_LIQUIDO"), 10000 - 100 - 120 - 80 - 200); // both deducted
    EXPECT_DOUBLE_EQ(col(l[1], "VALOR_FUNDEPEC"), 120);
    EXPECT_DOUBLE_EQ(col(l[1], "VALOR_LIQUIDO"), 5000 - 50 - 120 - 200);
}

// Type V adds an amount and P a percentage. Base: 300 + 1.5 % = 304.5, plus 2 gives 306.5.
TEST(AcertoRelatorioRegras, ContractPriceBuildUp) {
    EXPECT_DOUBLE_EQ(valorBaseContrato(300.0, 1.5, 2.0, "V"), 306.5);
    // The percentages add up on the 300 (4.5 + 6) and do not compound; compounding would give
    // 310.59.
    EXPECT_DOUBLE_EQ(valorBaseContrato(300.0, 1.5, 2.0, "P"), 310.5);
    // A missing Funrural increase makes the base 0 instead of being read as no increase, unlike
    // the missing adjustments of valorNegociado, which simply add nothing.
    EXPECT_DOUBLE_EQ(valorBaseContrato(300.0, QVariant(), 2.0, "V"), 0);
    EXPECT_DOUBLE_EQ(valorNegociado(300, 10.0, "P", 5.0, "V"), 335);
    // The second adjustment's 1 % is also taken on 300, not on 297.5: 300 - 2.5 + 3.
    EXPECT_DOUBLE_EQ(valorNegociado(300, -2.5, "V", 1.0, "P"), 300.5);
    EXPECT_DOUBLE_EQ(valorNegociado(300, QVariant(), "V", QVariant(), "V"), 300);
    // The discount by grade is a percentage of the negotiated price: 335 × 0.98.
    EXPECT_DOUBLE_EQ(valorAcerto(335, 0, "P", 2), 328.3);
    EXPECT_DOUBLE_EQ(valorAcerto(335, 5, "V", 0), 330);

    Ordem o = ordemB(0);
    o.cabecalho = {{"VALOR_BASE_MACHO", 300.0},
                   {"PERCENTUAL_ACRESCIMO_FUNRURAL", 1.5},
                   {"AJUSTE_MACHO_PRAZO", 2.0},
                   {"TIPO_AJUSTE_MACHO_PRAZO", "V"},
                   {"CIFRA", "R$"}};
    o.precos[0].valorBonusDesconto = 10.0;
    o.precos[0].tipoValor = QStringLiteral("V");
    o.precos[0].descontoTipificacao = 2.0;
    const std::vector<QVariantMap> l = linhasB(o, true);
    EXPECT_DOUBLE_EQ(col(l[0], "VALOR_BASE"), 306.5);
    EXPECT_DOUBLE_EQ(col(l[0], "VALOR_NEGOCIADO"), 316.5);
    EXPECT_EQ(l[0].value("UNIDADE_BONUS_DESCONTO").toString(), "R$");
    // The second line never set tipoValor to V, so its unit is the percent sign instead of the
    // header's CIFRA.
    EXPECT_EQ(l[1].value("UNIDADE_BONUS_DESCONTO").toString(), "%");
    EXPECT_DOUBLE_EQ(col(l[0], "VALOR_ACERTO"), 310.17);             // 316.5 - 2 %
    EXPECT_DOUBLE_EQ(col(l[0], "VALOR_TOTAL"), 10339);               // 500 / 15 × 310.17
    // Funrural stays at 100, which is 1 % of the 10,000 at the order's price and not of the
    // contract total 10,339.
    EXPECT_DOUBLE_EQ(col(l[0], "VALOR_LIQUIDO"), 10339 - 100 - 200); // its own receipt only
    EXPECT_DOUBLE_EQ(col(l[0], "MEDIA_VALOR_BASE"), 306.5);
}

// A first amount above the second is a complement, below it a return. The text carries the
// absolute difference, and equal amounts count as a complement of zero.
TEST(AcertoRelatorioRegras, LayoutCComplementOrReturn) {
    EXPECT_EQ(complementoDevolucao(10500, 10000), "500,00 (Complemento)");
    EXPECT_EQ(complementoDevolucao(10500, 11000), "500,00 (Devolução)");
    EXPECT_EQ(complementoDevolucao(10500, 10500), "0,00 (Complemento)");
    EXPECT_EQ(numeroBanco(1234567.5), "1.234.567,50");
}

// Inserted text is final: a company city that happens to contain a placeholder is printed as it
// stands. Matching is case-sensitive, and an unmatched placeholder stays in the text.
TEST(AcertoRelatorioRegras, PlaceholdersEveryOccurrenceNotRescanned) {
    EXPECT_EQ(substitui("<DATA_ABATE> e <DATA_ABATE> em <CIDADE_EMPRESA>",
                        {{"<DATA_ABATE>", "01/02/2026"}, {"<CIDADE_EMPRESA>", "Rio <DATA_ABATE>"}}),
              "01/02/2026 e 01/02/2026 em Rio <DATA_ABATE>");
    EXPECT_EQ(substitui("<data_abate>", {{"<DATA_ABATE>", "x"}}), "<data_abate>");
}

} // namespace
