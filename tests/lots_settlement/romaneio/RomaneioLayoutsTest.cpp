// Every text layout of the romaneio as whole pages against golden files, the pagination of each layout
// around its page boundary, the layout chosen by the configured values, and the masks and roundings.
#include <QRegularExpression>

#include "RomaneioFixture.h"
#include "platform/core/Format.h"
#include "platform/os/Os.h"

using namespace erp;
using namespace erp::test;
using lots_settlement::CodigoEmpresa;
using lots_settlement::IdLoteAbate;
using lots_settlement::TRomaneio;

namespace {

struct CasoGolden {
    const char* layout;
    const char* sub;
    const char* arquivo;
};

class RomaneioGolden : public RomaneioFixture, public ::testing::WithParamInterface<CasoGolden> {};

// Printed from the order detail: the pages the printer would get.
TEST_P(RomaneioGolden, PaginasImpressas) {
    const CasoGolden& c = GetParam();
    configura(QString::fromLatin1(c.layout), QString::fromLatin1(c.sub));
    confere(imprime(100), QString::fromLatin1(c.arquivo));
    EXPECT_EQ(setups, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RomaneioGolden,
    ::testing::Values(CasoGolden{"", "LAYOUT_A", "padrao_A.txt"}, CasoGolden{"", "LAYOUT_B", "padrao_B.txt"},
                      CasoGolden{"", "LAYOUT_C", "padrao_C.txt"}, CasoGolden{"", "LAYOUT_D", "padrao_D.txt"},
                      CasoGolden{"OUTRO", "LAYOUT_X", "padrao_outro.txt"},
                      CasoGolden{"LAYOUT_L", "", "L.txt"}, CasoGolden{"LAYOUT_G", "", "G.txt"},
                      CasoGolden{"LAYOUT_J", "", "J.txt"}, CasoGolden{"LAYOUT_I", "", "I.txt"},
                      CasoGolden{"LAYOUT_K", "", "K.txt"}, CasoGolden{"LAYOUT_K", "LAYOUT_A", "K_A.txt"},
                      CasoGolden{"LAYOUT_K", "LAYOUT_B", "K_B.txt"},
                      CasoGolden{"LAYOUT_K", "LAYOUT_D", "K_D.txt"}),
    [](const ::testing::TestParamInfo<CasoGolden>& i) {
        return QString::fromLatin1(i.param.arquivo).section(QLatin1Char('.'), 0, 0).toStdString();
    });

// The settlement e-mail's files: the default (two sub-layouts), G, J and I.
TEST_F(RomaneioFixture, ArquivosDoEmailDeAcerto) {
    const struct {
        const char* layout;
        const char* sub;
        const char* golden;
    } casos[] = {{"", "LAYOUT_A", "email_padrao_A.txt"},
                 {"LAYOUT_L", "", "email_padrao.txt"},
                 {"LAYOUT_D", "LAYOUT_D", "email_padrao_D.txt"},
                 {"LAYOUT_G", "", "email_G.txt"},
                 {"LAYOUT_J", "", "email_J.txt"},
                 {"LAYOUT_I", "", "email_I.txt"}};
    for (const auto& c : casos) {
        configura(QString::fromLatin1(c.layout), QString::fromLatin1(c.sub));
        const QStringList arquivos = TRomaneio::ArquivosRomaneioAcerto(10, {100, 200}, CodigoEmpresa{1});
        ASSERT_EQ(arquivos.size(), 2) << c.golden;
        EXPECT_EQ(arquivos[0],
                  os::workingFolder() + QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC10LOTE_100.txt"));
        confere(le(arquivos[0]), QString::fromLatin1(c.golden));
    }
    EXPECT_EQ(setups, 0); // a file is never a print
    configura(QStringLiteral("layout_h"));
    EXPECT_TRUE(TRomaneio::ArquivosRomaneioAcerto(10, {100}, CodigoEmpresa{1}).isEmpty());
}

// Where carcass `n` of a made-to-measure lot lands: page (0-based) and line (1-based).
std::pair<int, int> posicao(const report::MatrixPrinter& rd, const QRegularExpression& marca) {
    for (int p = 0; p < rd.pageCount(); ++p) {
        const QStringList linhas = rd.pageLines(p);
        for (int l = 0; l < linhas.size(); ++l)
            if (marca.match(linhas[l]).hasMatch()) return {p, l + 1};
    }
    return {-1, -1};
}

// The last carcass just before, at and after each layout's page boundary.
TEST_F(RomaneioFixture, PaginacaoDeCadaLayout) {
    const struct {
        const char* layout;
        const char* sub;
        int capacidade;     // carcasses of the first page
        const char* marca;  // how carcass %1 shows (regular expression)
        int primeiraLinha2; // the line of the first carcass of page 2
    } casos[] = {
        {"", "", 54, "^%1 ", 2},
        {"", "LAYOUT_A", 2 * 53, "%1 +[0-9,]+ +%1 .*=", 2},
        {"LAYOUT_L", "", 51, "^%2 +Boi", 2},
        {"LAYOUT_K", "", 55, "^%1 ", 2},
        {"LAYOUT_J", "", 54, "^%3 Boi", 8},
        {"LAYOUT_G", "", 112, "(^| )%3  Boi", 9},
    };
    for (const auto& c : casos) {
        configura(QString::fromLatin1(c.layout), QString::fromLatin1(c.sub));
        for (int n : {c.capacidade - 1, c.capacidade, c.capacidade + 1}) {
            SCOPED_TRACE(std::string(c.layout) + c.sub + " n=" + std::to_string(n));
            loteComCarcacas(300, n);
            imprime(300);
            auto marca = [&](int i) {
                return QRegularExpression(
                    QString::fromLatin1(c.marca)
                        .replace(QLatin1String("%1"), QString::number(i).rightJustified(4, QLatin1Char('0')))
                        .replace(QLatin1String("%2"), QString::number(i).leftJustified(4, QLatin1Char(' ')))
                        .replace(QLatin1String("%3"),
                                 QString::number(i).rightJustified(3, QLatin1Char('0'))));
            };
            const auto [pagina, linha] = posicao(romaneio.RDprint1, marca(n));
            if (n <= c.capacidade) {
                EXPECT_EQ(pagina, 0);
            } else {
                EXPECT_EQ(pagina, 1);
                EXPECT_EQ(linha, c.primeiraLinha2);
            }
            // No page of the romaneio is empty or only a repeated header.
            for (int p = 0; p < romaneio.RDprint1.pageCount(); ++p)
                EXPECT_GT(
                    romaneio.RDprint1.pageLines(p).join(QString()).count(QRegularExpression("[0-9],[0-9]")),
                    0)
                    << "page " << p;
        }
    }
}

// G: the left column fills to the foot before the right one; 113 carcasses leave one on page 2; 60 split in
// two columns of 30 with the closing rule under the 30th; one carcass and an empty lot make valid pages.
TEST_F(RomaneioFixture, ColunasDoLayoutG) {
    configura(QStringLiteral("LAYOUT_G"));
    const struct {
        int n;
        int pagina;         // page of the last carcass
        int esquerdaUltima; // line of the last left entry on that page
        int direitaUltima;  // line of the last right entry on that page (0: none)
    } casos[] = {{1, 0, 9, 0},     {2, 0, 9, 9},   {60, 0, 38, 38},
                 {112, 0, 64, 64}, {113, 1, 9, 0}, {225, 2, 9, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.n);
        loteComCarcacas(300, c.n);
        imprime(300);
        const report::MatrixPrinter& rd = romaneio.RDprint1;
        const auto [pagina, linha] =
            posicao(rd, QRegularExpression(QStringLiteral("(^| )%1  Boi").arg(c.n, 3, 10, QLatin1Char('0'))));
        ASSERT_EQ(pagina, c.pagina);
        const QStringList linhas = rd.pageLines(pagina);
        int esquerda = 0, direita = 0;
        for (int l = 8; l < 64; ++l) {
            if (QRegularExpression("^[0-9]{3}  Boi").match(linhas[l]).hasMatch()) esquerda = l + 1;
            if (QRegularExpression("[0-9] [0-9]{3}  Boi").match(linhas[l]).hasMatch()) direita = l + 1;
        }
        EXPECT_EQ(esquerda, c.esquerdaUltima);
        EXPECT_EQ(direita, c.direitaUltima);
        EXPECT_TRUE(linhas[esquerda].startsWith(QString(80, QLatin1Char('='))))
            << linhas[esquerda].toStdString();
        EXPECT_TRUE(linhas[0].contains(QStringLiteral("RELATORIO DE PESAGENS")));
    }
    loteComCarcacas(300, 0);
    ASSERT_NO_THROW(romaneio.ImprimeRomaneioLayoutG(IdLoteAbate{300}));
    EXPECT_EQ(romaneio.RDprint1.pageCount(), 1);
    EXPECT_TRUE(romaneio.RDprint1.pageLines(0)[0].contains(QStringLiteral("RELATORIO DE PESAGENS")));
}

// LAYOUT_ROMANEIO_ORDEM_COMPRA in any case picks the layout; the sub-layout is compared exactly.
TEST_F(RomaneioFixture, EscolhaDoLayout) {
    const struct {
        const char* layout;
        const char* sub;
        const char* marca;
        bool presente;
    } casos[] = {
        {"layout_g", "", "RELATORIO DE PESAGENS", true},
        {"Layout_J", "", "ROMANEIO DE ABATE", true},
        {"layout_l", "", "Seq.  Especie", true},
        {"", "", "SEQUENCIA:", true},
        {"LAYOUT_Z", "", "SEQUENCIA:", true},
        {"", "LAYOUT_A", "Empresa Um Ltda", true},
        {"", "layout_a", "Empresa Um Ltda", false},
        {"", "LAYOUT_B", "Total Pecas: 00016,0", true},
        {"", "layout_b", "Total Pecas:", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + "/" + c.sub);
        configura(QString::fromLatin1(c.layout), QString::fromLatin1(c.sub));
        EXPECT_EQ(QString::fromLatin1(imprime(100)).contains(QString::fromLatin1(c.marca)), c.presente);
    }
}

// The masks and the server's rounding at exact halves: a discount of 2,5 % on 250,60 kg is 6,265, which the
// server rounds away from zero to 6,27 (to even it would be 6,26); G's averages round 125,25 to 125,3.
TEST_F(RomaneioFixture, MascarasEArredondamentos) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.CARCACA_PESAGEM SET PESO1 = 125.3, PESO2 = 125.3,"
                              " PERCENTUAL_DESCONTO_PESO = 2.5 WHERE ID_CARCACA_PESAGEM = 8"));
    configura(QStringLiteral("LAYOUT_J"));
    const QString j = QString::fromLatin1(imprime(100));
    EXPECT_TRUE(j.contains(QStringLiteral("007 Boi       125,30 125,30 250,60 122,17 122,17 244,33 16,29")))
        << j.toStdString();
    // 250,00 with 2,5 %: 243,75 kg and 16,25 arrobas.
    EXPECT_TRUE(j.contains(QStringLiteral("250,00 122,36 121,39 243,75 16,25"))) << j.toStdString();

    banco.exec(QStringLiteral("UPDATE TORQA_PEC.CARCACA_PESAGEM SET PESO1 = 62.6, PESO2 = 62.65"
                              " WHERE ID_LOTE_ABATE = 200"));
    configura(QStringLiteral("LAYOUT_G"));
    const QString g = QString::fromLatin1(imprime(200));
    EXPECT_TRUE(g.contains(QStringLiteral("0002,0")) && g.contains(QStringLiteral("00250,5")) &&
                g.contains(QStringLiteral("0125,3")))
        << g.toStdString();
    EXPECT_EQ(core::FormatFloat(QStringLiteral("000.0"), 62.25), QStringLiteral("062,3"));
    EXPECT_EQ(core::FormatFloat(QStringLiteral("#,##0.00"), 1234.005), QStringLiteral("1.234,01"));
    EXPECT_EQ(core::FormatFloat(QStringLiteral("00000.0"), 12), QStringLiteral("00012,0"));
}

} // namespace
