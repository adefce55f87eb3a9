// Romaneio N of a lot on a temporary database: three slaughter records (one sent to rendering, two with
// occurrences of which one discounts kilos), the yield summary with and without farm and scale weights,
// the carcass price rows and the negotiation by purchase unit.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "lots_settlement/romaneio_reports/U_OrdemCompraDetalheRomaneioAbate.h"
#include "platform/report/ReportOutput.h"
#include "support/ErpTestDatabase.h"
#include "support/ReportTestUtil.h"
#include "support/ScriptedDialogs.h"

using namespace erp;
using namespace erp::lots_settlement;

namespace {

// Seeds one purchase order (10) with two lots: 100 has everything the report can show, 102 only a
// single slaughter record. GoogleTest builds a new fixture for each test, so the UPDATEs one test
// makes do not reach the next. The expected figures in the tests are worked out from the rows
// below; changing a weight here means recalculating them.
class RomaneioN : public ::testing::Test {
protected:
    RomaneioN() {
        // Rows that others refer to are inserted first. The three records of lot 100 weigh 200,
        // 222.5 and 318 kg (740.5 in all), and their ids run 1, 2, 3 while their slaughter
        // sequence runs 2, 1, 3, so a report sorted by id would be noticed. Record 3 has no sex,
        // and 'Vaca' has no VALOR_FUNDESA_CABECA, to cover the null cases. Occurrence HEM takes
        // 5.5 kg from record 1; OBS, with DESCONTO_QUILO 0, carries 2 kg on record 3.
        for (
            const char* sql : {
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, VALOR_FUNDESA_CABECA) VALUES"
                " (1, 'Boi', 1.25)",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (2, 'Vaca')",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (1, 1, 1, 'Boi Leve', 0, 300)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (3, 1, 2, 'Vaca', 0, 999)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, GRAXARIA) VALUES"
                " (1, 'Consumo', 0)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, GRAXARIA) VALUES"
                " (9, 'Graxaria', 1)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_CARCACA (ID_TIPIFICACAO_CARCACA, DESCRICAO) VALUES (1,"
                " 'Carcaça inteira')",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1,"
                " 'Padrão')",
                "INSERT INTO TORQA_PEC.IDADE (ID_IDADE, CODIGO, DESCRICAO) VALUES (1, '2D', 'Dois dentes')",
                "INSERT INTO TORQA_MAT.CAMARA (ID_CAMARA, CODIGO, DESCRICAO) VALUES (1, 'C1', 'Câmara fria "
                "1')",
                "INSERT INTO TORQA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_ALMOXARIFADO) "
                "VALUES (1, 1)",
                "INSERT INTO TORQA_MAT.ENDERECO_CAMARA (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA) VALUES (1, 1)",
                "INSERT INTO TORQA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO) VALUES (1, 'MI',"
                " 'Mercado interno')",
                "INSERT INTO TORQA_PEC.TIPO_OCORRENCIA_QUALIDADE (ID_TIPO_OCORRENCIA_QUALIDADE, DESCRICAO)"
                " VALUES (1, 'Hematoma')",
                "INSERT INTO TORQA_PEC.OCORRENCIA_QUALIDADE (ID_OCORRENCIA_QUALIDADE,"
                " ID_TIPO_OCORRENCIA_QUALIDADE, CODIGO, DESCONTO_QUILO) VALUES (1, 1, 'HEM', 1)",
                "INSERT INTO TORQA_PEC.OCORRENCIA_QUALIDADE (ID_OCORRENCIA_QUALIDADE,"
                " ID_TIPO_OCORRENCIA_QUALIDADE, CODIGO, DESCONTO_QUILO) VALUES (2, 1, 'OBS', 0)",
                "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, AGRUPAR_ITENS_VALOR_UNITARIO) VALUES (1, "
                "1)",
                "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO,"
                " CODIGO_EMPRESA, UNIDADE_COMPRA) VALUES (1, 1, '@')",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO,"
                " ID_ENTIDADE_PROPRIETARIO, ID_ENTIDADE_ACESSOR, PESO_MORTO, DATA_ABATE, ALIQUOTA_FUNRURAL)"
                " VALUES (10, 1, 'FE', 1, 2, 1, 46000, 1.5)",
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                "SEQUENCIA,"
                " DATA, PESO_FAZENDA, PROPRIEDADE_RURAL_LOTE) VALUES (100, 10, 7, 3, 46000, 1000,"
                " 'Fazenda Boa Vista')",
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE)"
                " VALUES (102, 10, 9)",
                "INSERT INTO TORQA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO,"
                " ID_LOTE_ABATE, NUMERO) VALUES (1, 10, 100, '1201')",
                "INSERT INTO TORQA_PEC.LOTE_ABATE_DOCUMENTO (ID_LOTE_ABATE_DOCUMENTO, ID_LOTE_ABATE, TIPO,"
                " NUMERO) VALUES (2, 100, 'GTA', 'GO-5501')",
                "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
                " ID_CLASSIFICACAO_PESAGEM, PESO1, PESO2) VALUES (1001, 100, 1, 1, 100, 100)",
                "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
                " ID_CLASSIFICACAO_PESAGEM, PESO1, PESO2) VALUES (1002, 100, 2, 3, 110, 112.5)",
                "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
                " ID_CLASSIFICACAO_PESAGEM, PESO1, PESO2) VALUES (1003, 100, 1, 1, 160, 158)",
                // record, lot, sequence, sex, age, carcass typification, destination, quality, species,
                // weighing, address
                "INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIA_ABATE, "
                "SEXO,"
                " ID_IDADE, ID_TIPIFICACAO_CARCACA, ID_TIPIFICACAO, ID_QUALIDADE, "
                "ID_ESPECIE,"
                " ID_CARCACA_PESAGEM, ID_ENDERECO_ALMOXARIFADO) VALUES (1, 100, 2, 'F', 1, 1, 1, 1, 1, 1001, "
                "1)",
                "INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIA_ABATE, "
                "SEXO,"
                " ID_TIPIFICACAO, ID_ESPECIE, ID_CARCACA_PESAGEM) VALUES (2, 100, 1, 'M', 9, 2, "
                "1002)",
                "INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIA_ABATE, "
                "SEXO,"
                " ID_TIPIFICACAO, ID_ESPECIE, ID_CARCACA_PESAGEM) VALUES (3, 100, 3, NULL, 1, 1, "
                "1003)",
                "INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIA_ABATE,"
                " ID_ESPECIE) VALUES (4, 102, 1, 1)",
                "INSERT INTO TORQA_PEC.REGISTRO_ABATE_OCORRENCIA (ID_REGISTRO_ABATE_OCORRENCIA,"
                " ID_REGISTRO_ABATE, ID_OCORRENCIA_QUALIDADE, DESCONTO_QUILOS) VALUES (1, 1, 1, 5.5)",
                "INSERT INTO TORQA_PEC.REGISTRO_ABATE_OCORRENCIA (ID_REGISTRO_ABATE_OCORRENCIA,"
                " ID_REGISTRO_ABATE, ID_OCORRENCIA_QUALIDADE, DESCONTO_QUILOS) VALUES (2, 3, 2, 2)",
            })
            banco.exec(QString::fromUtf8(sql));
        // band, invoice species, quantity, weight, discount, net, unit value, type
        const char* precos[][8] = {{"1", "1", "2", "518", "5.5", "512.5", "300", "M"},
                                   {"3", "2", "1", "222.5", "0", "222.5", "280", "M"},
                                   {"3", "2", "1", "0", "0", "0", "280", "M"},
                                   {"1", "1", "2", "900", "0", "900", "15", "V"}};
        // The 'M' rows agree with the weighings: 518 kg is 200 + 318 for the two 'Boi', less the
        // 5.5 kg of HEM gives 512.5. The third row repeats the band and unit value of the second
        // with no weight, to show how each query treats such a row. The 'V' row matters only once
        // the order is switched to live weight.
        int id = 1;
        // The id fills %1 on its own because it is a number; the call with eight strings then
        // fills %2 to %9 in one pass. Only %9 stands in quotes, being the one text column.
        for (const auto& p : precos)
            banco.exec(
                QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO,"
                               " ID_LOTE_ABATE, ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO_NOTA, QUANTIDADE,"
                               " PESO, DESCONTO_PESO, PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO, ID_IDADE,"
                               " ID_QUALIDADE_CARCACA, ID_DESTINO_ABATE)"
                               " VALUES (%1, 100, %2, %3, %4, %5, %6, %7, %8, '%9', 1, 1, 1)")
                    .arg(id++)
                    .arg(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]));
    }

    // Turns a query into one string per record, the named fields joined by '|' in the order given,
    // so a whole result can be compared at once. A null field leaves nothing between its bars. It
    // starts from First itself and leaves the query at Eof.
    static QStringList linhas(db::Query& q, std::initializer_list<const char*> campos) {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList l;
            for (const char* c : campos) {
                const QVariant v = q.FieldByName(QString::fromLatin1(c))->Value();
                // A double with a fraction gets two decimals and a whole one gets none: 222.5
                // becomes "222.50" and 200 becomes "200". Values of other types pass through as
                // they are, so texts the query has already formatted, such as "74,61 %", are
                // compared literally.
                l << (v.typeId() == QMetaType::Double && v.toDouble() != qRound64(v.toDouble())
                          ? QString::number(v.toDouble(), 'f', 2)
                      : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 0)
                                                        : v.toString());
            }
            out << l.join(QLatin1Char('|'));
        }
        return out;
    }

    test::ErpTestDatabase banco;
    test::ScopedDialogs dialogos;
};

// DESTINO shows the description of ID_TIPIFICACAO ("Consumo", "Graxaria"), not that of
// DESTINO_ABATE, while TIPIFICACAO comes from the carcass typification. Record 3 fixes two more
// rules: a null sex prints as MACHO, and an occurrence that discounts nothing still gives "Sim".
TEST_F(RomaneioN, OneLinePerRecordInSlaughterOrder) {
    TF_OrdemCompraDetalheRomaneioAbate n;
    n.AbreDados(100);
    EXPECT_EQ(linhas(n.QRelatorio, {"SEQUENCIA_ABATE", "PESO_CARCACA", "SEXO", "IDADE", "TIPIFICACAO",
                                    "QUALIDADE", "CLASSIFICACAO_PESAGEM", "OCORRENCIA", "DESTINO", "CAMARA"}),
              (QStringList{"1|222.50|MACHO||||Vaca|Não|Graxaria|",
                           "2|200|FÊMEA|2D - Dois dentes|Carcaça inteira|1 - Padrão|Boi Leve|Sim|Consumo|"
                           "C1 - Câmara fria 1",
                           "3|318|MACHO||||Boi Leve|Sim|Consumo|"}));
    n.QRelatorio.First();
    // The supplier is cut off this comparison and checked below by its eight-digit code alone,
    // because the name after it is not set by this fixture.
    EXPECT_EQ(
        linhas(n.QRelatorio, {"NOME_FORNECEDOR", "NOTAS_PRODUTOR", "GTAS", "PROCEDENCIA", "CODIGO_ASSESSOR"})
            .first()
            .section('|', 1),
        "1201|GO-5501|Fazenda Boa Vista|00000002");
    EXPECT_TRUE(n.QRelatorio.FieldByName("NOME_FORNECEDOR")->AsString().startsWith("00000001 - "));
}

// Both occurrences count here, 5.5 + 2 = 7.5 kg, even the one that does not discount. Shrinkage is
// net farm less net scale weight, 992.5 - 733 = 259.5, and the averages divide by 3 heads. The
// percentages have different bases: 740.5 / 992.5 gives 74,61 %, (740.5 - 222.5) / 733 leaves out
// the rendering carcass and gives 70,67 %, and 259.5 / 1000 uses the gross farm weight and gives
// 25,95 %.
TEST_F(RomaneioN, YieldSummaryOfFarmScaleAndCarcassWeights) {
    TF_OrdemCompraDetalheRomaneioAbate n;
    n.AbreDados(100);
    // Scale: every carcass 740.5 kg, less the 7.5 kg of occurrences; 222.5 kg went to rendering.
    EXPECT_EQ(linhas(n.QRelatorio,
                     {"CABECAS", "PESO_CARCACAS", "PESO_GRAXARIA", "PESO_PROPRIEDADE_BRUTO",
                      "PESO_PROPRIEDADE_LIQUIDO", "PESO_FRIGORIFICO_BRUTO", "PESO_FRIGORIFICO_LIQUIDO",
                      "QUEBRA", "MEDIA_PROPRIEDADE", "MEDIA_FRIGORIFICO", "MEDIA_ABATE", "MEDIA_QUEBRA",
                      "RENDIMENTO_PROPRIEDADE", "RENDIMENTO_FRIGORIFICO", "PERCENTUAL_QUEBRA"})
                  .first(),
              "3|740.50|222.50|1000|992.50|740.50|733|259.50|330.83|244.33|246.83|86.50|74,61 %|70,67 %|"
              "25,95 %");
    // No farm weight and no weighing: no shrinkage, every yield "0 %", the scale values empty.
    n.AbreDados(102);
    // The head is counted from the slaughter record, so a lot without weighings still has one. The
    // same object is opened a second time, so this also checks that nothing of lot 100 remains.
    EXPECT_EQ(linhas(n.QRelatorio, {"CABECAS", "QUEBRA", "PESO_FRIGORIFICO_LIQUIDO", "RENDIMENTO_PROPRIEDADE",
                                    "RENDIMENTO_FRIGORIFICO", "PERCENTUAL_QUEBRA"}),
              QStringList{"1|0||0 %|0 %|0 %"});
}

TEST_F(RomaneioN, OccurrencesAndCarcassPriceRows) {
    TF_OrdemCompraDetalheRomaneioAbate n;
    n.AbreDados(100);
    // Only HEM is listed: OBS on record 3 has DESCONTO_QUILO 0 and is left out, although its 2 kg
    // do count in the yield summary.
    EXPECT_EQ(linhas(n.Q_Ocorrencias,
                     {"SEQUENCIA_ABATE", "DESCRICAO_ESPECIE", "CODIGO", "DESCRICAO", "DESCONTO_QUILOS"}),
              QStringList{"2|Boi|HEM|Hematoma|5.50"});
    // Price rows are not merged here: the 'Vaca' row without weight keeps its own line beside the
    // one of 222.5 kg. The 'V' row is absent.
    EXPECT_EQ(
        linhas(n.Q_ResumoAbate, {"DESCRICAO", "DESCRICAO_DESTINO", "DESCRICAO_CLASSIFICACAO",
                                 "DESCRICAO_IDADE", "DESCRICAO_QUALIDADE", "QUANTIDADE", "PESO_LIQUIDO"}),
        (QStringList{"Boi|Mercado interno|Boi Leve|Dois dentes|Padrão|2|512.50",
                     "Vaca|Mercado interno|Vaca|Dois dentes|Padrão|1|222.50",
                     "Vaca|Mercado interno|Vaca|Dois dentes|Padrão|1|0"}));
}

// With '@' the price is per 15 kg: 512.5 / 15 * 300 = 10250. Funrural takes 1.5 % (153.75) and
// Fundesa 1.25 for each of 2 heads (2.50), leaving 10093.75. With KG the same price applies per
// kilo, 512.5 * 300 = 153750, and Fundesa stays 2.50 because it depends on heads alone. 'Vaca'
// shows one head, so the row without weight adds neither a line nor a head, and its missing
// Fundesa value counts as zero.
TEST_F(RomaneioN, NegotiationByPurchaseUnitAndOnlyWhenGroupedByUnitValue) {
    const struct {
        const char* unidade;
        QStringList esperado;
    } casos[] = {
        {"@",
         {"Negociação Peso de Carcaça (Morto)|Boi|2|518|5.50|512.50|10250|153.75|2.50|10093.75|1.50%|R$ 1.25",
          "Negociação Peso de Carcaça (Morto)|Vaca|1|222.50|0|222.50|4153.33|62.30|0|4091.03|1.50%|R$ 0.00"}},
        {"KG",
         {"Negociação Peso de Carcaça (Morto)|Boi|2|518|5.50|512.50|153750|2306.25|2.50|151441.25|1.50%|"
          "R$ 1.25",
          "Negociação Peso de Carcaça (Morto)|Vaca|1|222.50|0|222.50|62300|934.50|0|61365.50|1.50%|"
          "R$ 0.00"}},
    };
    for (const auto& c : casos) {
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = '%1'")
                       .arg(QLatin1String(c.unidade)));
        TF_OrdemCompraDetalheRomaneioAbate n;
        n.AbreDados(100);
        EXPECT_EQ(linhas(n.Q_Negociacao,
                         {"DESCRICAO_NEGOCIACAO", "DESCRICAO_ESPECIE", "QUANTIDADE_CABECA", "PESO_BRUTO",
                          "DESCONTO_PESO", "PESO_LIQUIDO", "VALOR_BRUTO", "VALOR_FUNRURAL", "VALOR_FUNDESA",
                          "VALOR_LIQUIDO", "ALIQUOTA_FUNRURAL", "FUNDESA_CABECA"}),
                  c.esperado)
            << c.unidade;
    }
    // PESO_MORTO 0 turns the negotiation to the 'V' row, whose 900 kg have no discount. The
    // purchase unit is still the KG of the last pass, so only columns that do not depend on it are
    // compared.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0"));
    TF_OrdemCompraDetalheRomaneioAbate vivo;
    vivo.AbreDados(100);
    EXPECT_EQ(linhas(vivo.Q_Negociacao, {"DESCRICAO_NEGOCIACAO", "PESO_LIQUIDO"}),
              QStringList{"Negociação Peso Vivo|900"});
    // The carcass summary does not follow that switch: it still has the three 'M' rows.
    EXPECT_EQ(vivo.Q_ResumoAbate.RecordCount(), 3);
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET AGRUPAR_ITENS_VALOR_UNITARIO = 0"));
    // Reopening the same object is enough for the changed parameter to take effect; without
    // grouping by unit value the negotiation has no rows at all.
    vivo.AbreDados(100);
    EXPECT_TRUE(vivo.Q_Negociacao.IsEmpty());
}

// Checks the printed text rather than the queries: numbers now carry the report's masks, so
// 10093.75 has to appear as "10.093,75". The fixture is new, so the purchase unit is '@' again.
TEST_F(RomaneioN, PdfWithTheSummaryTablesAndTheNegotiation) {
    QTemporaryDir dir;
    TF_OrdemCompraDetalheRomaneioAbate n;
    n.AbreDados(100);
    const QString pdf =
        report::print(n.ppReport(), report::Device::PDFFile, dir.filePath(QStringLiteral("ROMANEIO_N.PDF")));
    // simplified() reduces line breaks and runs of spaces to single spaces, which lets a table row
    // be searched as "Hematoma 5,50" wherever its columns stand.
    const QString texto = report::test::pdfText(pdf).simplified();
    for (const char* esperado :
         {"Romaneio Abate", "Lote 7", "Ordem de Compra 10", "Fornecedor 00000001 - ", "NF Produtor 1201",
          "GTA GO-5501", "740,50", "Peso Balança 1.000,00 740,50 259,50", "74,61 %", "Ocorrências Abate",
          "Hematoma 5,50", "Resumo do Abate", "Negociação Peso de Carcaça (Morto)", "Valor (@)", "10.093,75",
          "Ocorrências (Kg)", "Padrão 2 512,50 2 512,50", "Nome Usuário: TESTE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The user's name must be printed as TESTE, with no bare "NomeUsuario" left on the page.
    EXPECT_FALSE(texto.contains(QStringLiteral("NomeUsuario")));
}

} // namespace
