// Report M of a lot on a temporary database: two species, a sanitary slaughter, halves under other
// typifications and qualities, a condemned carcass, price rows of both weight types. Figures chosen so
// that the arroba truncations and the half-away roundings sit on their boundaries.
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "lots_settlement/romaneio_reports/RomaneioLayoutH.h"
#include "lots_settlement/romaneio_reports/RomaneioLayoutM.h"
#include "module/Seams.h"
#include "platform/core/Errors.h"
#include "platform/report/ReportOutput.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"
#include "support/ErpTestDatabase.h"
#include "support/ReportTestUtil.h"
#include "support/ScriptedDialogs.h"

using namespace erp;
using namespace erp::lots_settlement;

namespace {

class RomaneioM : public ::testing::Test {
protected:
    RomaneioM() {
        for (
            const char* sql : {
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (1, 'Boi')",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (2, 'Vaca')",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (1, 1, 1, 'Boi Leve', 0, 300)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (2, 1, 1, 'Boi Pesado', "
                "300.001,"
                " 999)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (3, 1, 2, 'Vaca', 0, 999)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, GRAXARIA) VALUES"
                " (1, 'Macho', 0)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO) VALUES"
                " (2, 'Castrado')",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, GRAXARIA) VALUES"
                " (9, 'Graxaria', 1)",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1,"
                " 'Padrão')",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (2,"
                " 'Lesão')",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO,"
                " ID_ENTIDADE_PROPRIETARIO, PESO_MORTO, DATA_ABATE) VALUES (10, 1, 'FE', 1, 1, 46000)",
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE,"
                " NOME_PECUARISTA_LOTE, OBSERVACOES, DATA_INICIO) VALUES (100, 10, 7, 'JOAO DO LOTE',"
                " 'sem jejum', 46000.25)",
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE)"
                " VALUES (101, 10, 8)",
                // key, species, band, typification, quality, B typification, B quality, halves
                "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
                " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO_B,"
                " ID_QUALIDADE_CARCACA_B, PESO1, PESO2) VALUES (1001, 100, 1, 1, 1, 1, 2, 2, 99.998, 100)",
                "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
                " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, PESO1, PESO2)"
                " VALUES (1002, 100, 2, 3, 1, 1, 110, 112.5)",
                "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
                " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, PESO1, PESO2)"
                " VALUES (1003, 100, 1, 2, 2, 1, 160, 158)",
                "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
                " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, PESO1, PESO2)"
                " VALUES (1004, 100, 1, 1, 9, 1, 90, 90)",
                "INSERT INTO TORQA_PEC.ABATE_SANITARIO (ID_ABATE_SANITARIO, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
                " ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, PESO_MEDIO) VALUES (1, 100, 1, 1, 1, 200.5)",
            })
            banco.exec(QString::fromUtf8(sql));
        // band, typification, quantity, weight, unit value, weight type
        const char* precos[][6] = {{"1", "1", "1", "199.998", "300", "M"},
                                   {"2", "2", "1", "318", "300", "M"},
                                   {"3", "1", "1", "222.5", "280", "M"},
                                   {"1", "9", "1", "180", "0", "M"},
                                   {"1", "1", "5", "1000", "999", "V"}};
        int id = 1;
        for (const auto& p : precos)
            banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO,"
                                      " ID_LOTE_ABATE, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO,"
                                      " ID_QUALIDADE_CARCACA, QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_PESO)"
                                      " VALUES (%1, 100, %2, %3, 1, %4, %5, %6, '%7')")
                           .arg(id++)
                           .arg(p[0], p[1], p[2], p[3], p[4], p[5]));
    }

    // Every row of a dataset as "v1|v2|..." over the given fields.
    static QStringList linhas(db::Query& q, std::initializer_list<const char*> campos) {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList l;
            for (const char* c : campos) {
                const QVariant v = q.FieldByName(QString::fromLatin1(c))->Value();
                const bool inteiro =
                    v.typeId() == QMetaType::Double && v.toDouble() == qRound64(v.toDouble());
                const bool pesoOuValor = QByteArray(c).contains("PESO") || QByteArray(c).contains("TOTAL") ||
                                         QByteArray(c).contains("MEDIA") || QByteArray(c).contains("VALOR");
                l << (v.typeId() == QMetaType::Double && (pesoOuValor || !inteiro)
                          ? QString::number(v.toDouble(), 'f', 3)
                          : v.toString().trimmed());
            }
            out << l.join(QLatin1Char('|'));
        }
        return out;
    }

    test::ErpTestDatabase banco;
    test::ScopedDialogs dialogos;
};

TEST_F(RomaneioM, WeighingsWithTheLotAndSpeciesTotals) {
    RomaneioLayoutM m;
    m.AbreDados(100);
    EXPECT_EQ(
        linhas(m.Q_LayoutM, {"NUMERO_CARCACA", "ID_ESPECIE_GADO", "TOTAL", "TOTAL_ARROBA", "QTD_ANIMAL_ESP",
                             "PESO_KG_ESP", "MEDIA_KG_ESP", "PESO_ARROBA_ESP", "MEDIA_ARROBA_ESP"}),
        (QStringList{"1|1|199.998|13.333|3|697.998|232.666|46.533|15.511",
                     "2|2|222.500|14.833|1|222.500|222.500|14.833|14.833",
                     "3|1|318.000|21.200|3|697.998|232.666|46.533|15.511",
                     "4|1|180.000|12.000|3|697.998|232.666|46.533|15.511"}));
    m.Q_LayoutM.First();
    // 920.498 / 15 = 61.36653: truncated 61.3665, the half rounded away from zero.
    EXPECT_EQ(linhas(m.Q_LayoutM, {"PECUARISTA", "QUANTIDADE_CABECA", "TOTAL_GERAL", "TOTAL_GERAL_ARROBA",
                                   "TOTAL_MEDIA_ARROBA", "TOTAL_GERAL_MEDIA", "PRIMEIRA_CABECA",
                                   "ULTIMA_CABECA", "PESO_ARROBA", "DATA_INICIO", "HORA_INICIO"})
                  .first(),
              "JOAO DO LOTE|0004.0|920.498|61.367|15.342|230.125|1001|1004|6.667|09/12/2025|06:00");
}

TEST_F(RomaneioM, SpeciesTotalsCountTheSanitarySlaughterAsOneAnimal) {
    RomaneioLayoutM m;
    m.AbreDados(100);
    EXPECT_EQ(
        linhas(m.Q_TotalGeral, {"ID_ESPECIE_GADO", "QUANTIDADE_CABECA_ESPECIE", "TOTAL_ESPECIE",
                                "TOTAL_MEDIA_ESPECIE", "TOTAL_ESPECIE_ARROBA", "TOTAL_MEDIA_ESPECIE_ARROBA"}),
        (QStringList{"1|0004.0|898.498|224.625|59.900|14.975", "2|0001.0|222.500|222.500|14.833|14.833"}));
}

TEST_F(RomaneioM, HalvesCountAsHalfAnAnimalUnderTheirOwnTypificationAndQuality) {
    RomaneioLayoutM m;
    m.AbreDados(100);
    m.Q_TotalGeral.First();
    m.ppGroupHeaderBand2BeforePrint();
    // Without the porEspecie run the species comes from the dataset's current row: species 1.
    EXPECT_EQ(linhas(m.Q_Tipificacao, {"DESCRICAO", "QUANTIDADE", "PESO"}),
              (QStringList{"Macho|0001.5|300.498", "Castrado|0001.5|418.000"}));
    EXPECT_EQ(linhas(m.Q_Qualidade, {"DESCRICAO", "QUANTIDADE", "PESO", "MEDIA"}),
              (QStringList{"Padrão|0003.5|798.498|133.083", "Lesão|0000.5|100.000|100.000"}));
    EXPECT_EQ(linhas(m.Q_Classificacao, {"DESCRICAO", "QUANTIDADE", "PESO", "TOTAL_ARROBA", "MEDIA",
                                         "MEDIA_ARROBA", "VALOR", "QUANTIDADE_ESPECIE"}),
              (QStringList{"Boi Leve|0001.0|199.998|13.333|200.000|13.333|300.000|0002.0",
                           "Boi Pesado|0001.0|318.000|21.200|318.000|21.200|300.000|0002.0"}));
}

TEST_F(RomaneioM, PriceRowTotalsAnimalValuesAndCondemnedCarcasses) {
    RomaneioLayoutM m;
    m.AbreDados(100);
    EXPECT_EQ(linhas(m.Q_TotalGeral_Classi, {"QUANTIDADE_TOTAL", "TOTAL_GERAL_PESO", "TOTAL_GERAL_ARROBA"}),
              QStringList{"0004.0|920.498|61.367"});
    EXPECT_EQ(linhas(m.Q_Animais_Detalhe, {"DESCRICAO", "VALOR_TOTAL_ARROBA", "TOTAL_GERAL_ARROBA"}),
              (QStringList{"Boi|10359.960|14513.293", "Vaca|4153.333|14513.293"}));
    EXPECT_EQ(linhas(m.Q_Condenados, {"DESCRICAO", "TIPIFICACAO_DESCRICAO", "QUANTIDADE", "PESO",
                                      "TOTAL_MEDIA_ARROBA", "TOTAL_PESO", "QUANTIDADE_ESPECIE"}),
              QStringList{"Boi Leve|Graxaria|0001.0|180.000|12.000|180.000|0001.0"});
}

TEST_F(RomaneioM, PdfHoldsTheProducerLotTotalsAndValues) {
    QTemporaryDir dir;
    RomaneioLayoutM m;
    m.AbreDados(100);
    const QString pdf =
        report::print(m.ppLayout_M(), report::Device::PDFFile, dir.filePath(QStringLiteral("ROMANEIO.PDF")));
    ASSERT_EQ(pdf, dir.filePath(QStringLiteral("ROMANEIO.PDF")));
    const QString texto = report::test::pdfText(pdf).simplified();
    for (const char* esperado :
         {"Romaneio de Abate", "Pecuarista: JOAO DO LOTE", "Lote: 7", "OC: 10", "1 - Boi", "2 - Vaca",
          "Qtd. de Animais: 3", "Total Kg: 698,00", "61,367", "Total Geral:", "Condenados"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("920,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Romaneio 14.513,293"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Condenados:"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Nome Usuário: TESTE"))) << texto.toStdString();
}

TEST_F(RomaneioM, EmptyLotShowsTheMessageAndStops) {
    RomaneioLayoutM m;
    EXPECT_THROW(m.AbreDados(101), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{"Não há dados para impressão do relatório!"});
}

} // namespace

// Report H over the same lot: its weighings and its two summaries; over an order, each lot with its own.
namespace {

using RomaneioH = RomaneioM;

TEST_F(RomaneioH, SummariesPerSpeciesAndPerTypificationAndQuality) {
    RomaneioLayoutH h;
    h.AbreLote(100);
    EXPECT_EQ(h.Q_RomaneioAbate.RecordCount(), 4);
    EXPECT_EQ(linhas(h.Q_ResumoRomaneioAbate, {"ESPECIE", "QUANTIDADE", "PESO", "PESO_ARROBA", "MEDIA"}),
              (QStringList{"Boi|4|898.498|59.900|224.625", "Vaca|1|222.500|14.833|222.500"}));
    EXPECT_EQ(linhas(h.Q_ResumoRomaneioAbate2, {"ESPECIE", "TIPIFICACAO", "QUALIDADE", "QUANTIDADE", "PESO"}),
              (QStringList{"Boi|Macho|Padrão|1.500|300.498", "Boi|Castrado|Padrão|1|318.000",
                           "Boi|Castrado|Lesão|0.500|100.000", "Boi|Graxaria|Padrão|1|180.000",
                           "Vaca|Macho|Padrão|1|222.500"}));
}

TEST_F(RomaneioH, EmptyLotShowsTheMessageAndStops) {
    RomaneioLayoutH h;
    EXPECT_THROW(h.AbreLote(101), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{"Não há dados para impressão do relatório!"});
}

TEST_F(RomaneioH, AnOrdersLotsEachOnTheirPagesWithTheirOwnSummaries) {
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
        " ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA,"
        " PESO1, PESO2) VALUES (2001, 101, 2, 3, 1, 1, 150, 150)"));
    QTemporaryDir dir;
    RomaneioLayoutH h(QStringLiteral("Romaneo de Faena"));
    ASSERT_TRUE(h.AbreOrdem(10, 0));
    const QString pdf = h.GravaPdf(dir.filePath(QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC10.PDF")));
    ASSERT_EQ(pdf, dir.filePath(QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC10.PDF")));
    ASSERT_EQ(report::test::pdfPageCount(pdf), 2);
    const QString texto = report::test::pdfText(pdf).simplified();
    const int lote8 = texto.indexOf(QStringLiteral("Lote: 8"));
    ASSERT_GT(lote8, 0) << texto.toStdString();
    // Lot 7's species summary holds its own sanitary slaughter; lot 8's only its one cow.
    EXPECT_TRUE(texto.left(lote8).contains(QStringLiteral("Boi 4 898,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.mid(lote8).contains(QStringLiteral("Vaca 1 300,00"))) << texto.toStdString();
    EXPECT_FALSE(texto.mid(lote8).contains(QStringLiteral("Boi 4"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Romaneo de Faena")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Usuário: TESTE")));
    // Only the listed lots.
    banco.exec(QStringLiteral("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 101)"));
    ASSERT_TRUE(h.AbreOrdem(10, 1));
    EXPECT_EQ(linhas(h.Q_RomaneioAbate, {"NUMERO_LOTE", "TOTAL"}), QStringList{"8|300.000"});
}

} // namespace

// The order detail's romaneio button, as the module wires it: the configured report (in any case) is
// previewed for the focused lot.
namespace {

using RomaneioBotao = RomaneioM;

TEST_F(RomaneioBotao, PreviewsTheConfiguredReportOfTheFocusedLot) {
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE,"
                              " SEQUENCIA_ABATE, ID_CARCACA_PESAGEM) VALUES (1, 100, 1, 1001)"));
    QStringList vistos;
    report::setScreenPresenter([&vistos](report::Report&, const report::Document& d) {
        vistos << QStringLiteral("%1:%2").arg(d.title()).arg(d.pageCount());
    });
    module::wireSeams();
    for (const char* layout : {"layout_m", "LAYOUT_H", "Layout_N"}) {
        banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = '%1'")
                       .arg(QLatin1String(layout)));
        purchase_orders::ImprimeRomaneio(nullptr, {100, 1, QDateTime()});
    }
    // A lot without weighings: the message, then the silent stop; nothing previewed.
    banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = 'LAYOUT_M'"));
    EXPECT_THROW(purchase_orders::ImprimeRomaneio(nullptr, {101, 1, QDateTime()}), core::EAbort);
    module::unwireSeams();
    report::setScreenPresenter({});
    EXPECT_EQ(vistos, (QStringList{"Romaneio de Abate:2", "Romaneio de Abate:1", "Romaneio Abate:1"}));
    EXPECT_EQ(dialogos->texts(), QStringList{"Não há dados para impressão do relatório!"});
}

} // namespace

namespace {

using RomaneioLogo = RomaneioM;

// Report M reads the company logo once per form (the user label each time); N reads it on every print.
TEST_F(RomaneioLogo, LayoutMReadsTheLogoOncePerForm) {
    QList<QSize> logos;
    report::setScreenPresenter([&logos](report::Report&, const report::Document& d) {
        for (const report::PageItem& item : d.page(0).items())
            if (const auto* im = std::get_if<report::ImageItem>(&item)) logos << im->image.size();
    });
    auto logo = [this](int largura) {
        db::Binds b;
        b.set(QStringLiteral("LOGO"), report::test::pngBytes(largura, 10));
        banco.exec(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1"),
                   b);
    };
    module::wireSeams();
    banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = 'LAYOUT_M'"));
    QWidget detalhe, outro;
    logo(40);
    purchase_orders::ImprimeRomaneio(&detalhe, {100, 1, QDateTime()});
    logo(80);
    purchase_orders::ImprimeRomaneio(&detalhe, {100, 1, QDateTime()});
    purchase_orders::ImprimeRomaneio(&outro, {100, 1, QDateTime()});
    module::unwireSeams();
    report::setScreenPresenter({});
    EXPECT_EQ(logos, (QList<QSize>{QSize(40, 10), QSize(40, 10), QSize(80, 10)}));
}

} // namespace
