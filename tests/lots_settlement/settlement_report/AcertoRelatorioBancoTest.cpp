// The settlement report on a temporary database (both drivers): an order of two lots priced per arroba,
// one line sent to rendering; its datasets per layout, the PDFs' text, the refusal of a lot in two live
// settlements, and the e-mail queue with its rows, attachments and refusals.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "lots_settlement/settlement_report/ImprimirAcerto.h"
#include "lots_settlement/settlement_report/U_OrdemCompraDetalheRelAdiantamento.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/os/Os.h"
#include "platform/report/ReportOutput.h"
#include "support/ErpTestDatabase.h"
#include "support/ReportTestUtil.h"
#include "support/ScriptedDialogs.h"

using namespace erp;
using namespace erp::lots_settlement;

namespace {

// Every TEST_F gets a fresh object of this fixture, so each test starts from the same seeded rows
// and is free to update or delete them. The reports, the lot list and the form are handed no
// connection by the tests. They are driven through arguments and through rows changed in banco,
// and checked through their datasets, PDFs, dialogs and queued rows.
class AcertoBanco : public ::testing::Test {
protected:
    // Statements run in list order, so rows that others point to come first: state, city and CEP
    // before the farm, order before its lots. The UPDATE statements rely on the company and
    // entities 1 and 2 already existing in the new database. Adjacent literals join into one
    // statement; only a comma ends it, so a lost comma would fuse two statements. The spaces
    // around the owner's address are deliberate, because later expectations want it trimmed.
    AcertoBanco() {
        for (
            const char* sql : {
                "UPDATE TORQA_FIS.EMPRESA SET NOME_FANTASIA = 'Frigorífico Teste', CIDADE = 'Rio Verde', UF "
                "= 'GO',"
                " E_MAIL_COMPRADOR = 'compras@frigo.test' WHERE CODIGO_EMPRESA = 1",
                "UPDATE TORQA_VEN.ENTIDADE SET NOME = 'João Pecuarista', E_MAIL = ' joao@fazenda.test '"
                " WHERE ID_ENTIDADE = 1",
                "UPDATE TORQA_VEN.ENTIDADE SET NOME = 'Assessor Silva' WHERE ID_ENTIDADE = 2",
                "INSERT INTO TORQA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO, E_MAIL) VALUES "
                "(1, 1,"
                " 'PE', 'joao.pessoal@fazenda.test')",
                "INSERT INTO TORQA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO, E_MAIL) VALUES "
                "(2, 1,"
                " 'CO', 'contabil@fazenda.test')",
                "INSERT INTO TORQA_MAT.ESTADO (UF, NOME) VALUES ('GO', 'Goiás')",
                "INSERT INTO TORQA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'Rio Verde', 'GO')",
                "INSERT INTO TORQA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('75900-000', 1)",
                "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP)"
                " VALUES (1, 1, 'Fazenda Boa Vista', '75900-000')",
                "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, LAYOUT_ACERTO, IMPRIME_INSS, "
                "DESCRICAO_FUNRURAL,"
                " DESCRICAO_CAMPO_FUNDEPEC, ALIQUOTA_FUNDEPEC) VALUES (1, 'A', 1, 'Funrural', 'Fundepec', "
                "0.2)",
                "INSERT INTO TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (ID_PARAMETRO_ORDEM_COMPRA_GADO, "
                "CODIGO_EMPRESA,"
                " UNIDADE_COMPRA, PROGRAMA_BONUS, CONTA_BANCARIA_FAVORECIDO) VALUES (1, 1, '@', 0, 0)",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (1, 'Boi')",
                "INSERT INTO TORQA_PEC.PAUTA_COMPRA_GADO (ID_PAUTA_COMPRA_GADO, UF, ID_ESPECIE_GADO, VALOR) "
                "VALUES"
                " (1, 'GO', 1, 5000)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, PERCENTUAL_DESCONTO) VALUES (1, 1, 1,"
                " 'Boi Pesado', 240, 999, 0)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, PERCENTUAL_DESCONTO) VALUES (2, 1, 1,"
                " 'Boi Leve', 0, 239.999, 1.5)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, GRAXARIA, "
                "DESCONTO)"
                " VALUES (1, 'Consumo', 'C', 0, 0)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, GRAXARIA, "
                "DESCONTO)"
                " VALUES (9, 'Graxaria', 'G', 1, 0)",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, "
                "'Padrão')",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO,"
                " ID_ENTIDADE_PROPRIETARIO, ID_ENTIDADE_ACESSOR, ID_PROPRIEDADE_RURAL, PESO_MORTO, "
                "DATA_ABATE,"
                " ALIQUOTA_FUNRURAL, VALOR_BASE_MACHO, PERCENTUAL_ACRESCIMO_FUNRURAL, AJUSTE_MACHO_PRAZO,"
                " TIPO_AJUSTE_MACHO_PRAZO) VALUES (10, 1, 'FE', 1, 2, 1, 1, 46000, 1.5, 300, 1.5, 2, 'V')",
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                "SEQUENCIA,"
                " OBSERVACOES_ACERTO) VALUES (100, 10, 7, 1, 'Pagamento em duas parcelas')",
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                "SEQUENCIA)"
                " VALUES (101, 10, 8, 2)",
                "INSERT INTO TORQA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
                "NUMERO,"
                " VALOR_TOTAL) VALUES (1, 10, '501', 40000)",
                "INSERT INTO TORQA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
                "NUMERO,"
                " VALOR_TOTAL) VALUES (2, 10, '502', 30000)",
                "INSERT INTO TORQA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, "
                "REMETENTE_DEFAULT)"
                " VALUES (8, 'Acerto de gado', 'acerto@frigo.test')",
                "INSERT INTO TORQA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO, ASSUNTO, "
                "MENSAGEM)"
                " VALUES (1, 'Acerto', 8, 'Acerto do abate de <DATA_ABATE> - <NOME_FANTASIA_EMPRESA> "
                "(<DATA_ABATE>)',"
                " 'Prezado <NOME_PECUARISTA>, segue o acerto de <CIDADE_EMPRESA>/<UF_EMPRESA>.')",
            })
            banco.exec(QString::fromUtf8(sql));
        // lot, band, typification, heads, weight, net, unit value
        const char* precos[][7] = {{"100", "1", "1", "10", "2300", "2250", "300"},
                                   {"100", "2", "1", "2", "500", "480", "280"},
                                   {"101", "1", "1", "5", "1150", "1125", "300"},
                                   {"101", "1", "9", "1", "100", "90", "50"}};
        // Amounts are net weight / 15 × unit value. Lot 100 gives 2,250 / 15 × 300 = 45,000 and
        // 480 / 15 × 280 = 8,960; lot 101 gives 1,125 / 15 × 300 = 22,500 and, on its rendering
        // line (typification 9), 90 / 15 × 50 = 300. Nearly all the figures expected below come
        // from these four amounts, so changing one row moves totals in several tests.
        int id = 1;
        for (const auto& p : precos)
            banco.exec(QStringLiteral(
                           "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
                           " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, QUANTIDADE,"
                           " PESO, PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO, ESPECIE_PAUTA) VALUES (%1, %2,"
                           " %3, %4, 1, %5, %6, %7, %8, 'M', 1)")
                           .arg(id++)
                           .arg(p[0], p[1], p[2], p[3], p[4], p[5], p[6]));
    }

    // The default 0 reports every lot of order 10, whatever the lot list holds; with 1 the lots
    // written by lista() count, so call that first. The advance of 100 and the 1.5 % Funrural rate
    // enter here as arguments, and the expected deductions are computed from them.
    ArgumentosAcerto argumentos(int filtra = 0) {
        ArgumentosAcerto a;
        a.ordem = 10;
        a.filtraLote = filtra;
        a.informaAdto = 1;
        a.adiantamento = 100;
        a.aliquotaFunrural = 1.5;
        return a;
    }

    // The field is read from the current record, so position the dataset with First() or Next()
    // before calling this or s().
    static double v(db::DataSet& d, const char* campo) {
        return d.FieldByName(QString::fromLatin1(campo))->AsFloat();
    }
    // Numbers come out in the field's own text form, with a decimal comma and no padding: 809.40
    // reads "809,4". Expectations built on this differ from the PDF texts, which show two decimals
    // and thousands separators.
    static QString s(db::DataSet& d, const char* campo) {
        return d.FieldByName(QString::fromLatin1(campo))->AsString();
    }

    // Replaces the list kept under key 1. The DELETE comes first so that a second call in the same
    // test does not add to the earlier lots.
    void lista(std::initializer_list<int> lotes) {
        banco.exec(QStringLiteral("DELETE FROM TORQA.CLAUSULA_IN WHERE CHAVE = 1"));
        for (int l : lotes)
            banco.exec(QStringLiteral("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1)").arg(l));
    }

    // Declared before the dialogs and before anything a derived fixture adds, so the database is
    // built first and destroyed last. The constructor body above can already run SQL on it.
    test::ErpTestDatabase banco;
    test::ScopedDialogs dialogos;
};

// Layout A groups by classification across lots: 10 + 5 heads and 45,000 + 22,500 = 67,500 for the
// heavy band, with the light band as the second record. Order-wide figures such as TOTAL_GERAL are
// read from the first record.
TEST_F(AcertoBanco, LayoutAMergesLinesAndDeductsFunruralAndFundepec) {
    DadosAcertoRelatorio d;
    ASSERT_EQ(d.AbreDadosRelatorio(argumentos()), LayoutAcerto::A);
    db::DataSet& a = d.Q_RelatorioA;
    ASSERT_EQ(a.RecordCount(), 2); // the two heavy lines of both lots merge; rendering is left out
    a.First();
    EXPECT_EQ(s(a, "CLASSIFICACAO"), "Boi Pesado");
    EXPECT_DOUBLE_EQ(v(a, "QUANTIDADE"), 15);
    EXPECT_DOUBLE_EQ(v(a, "TOTAL"), 67500);
    // 45,000 + 8,960 + 22,500; the 300 of the rendering line is not in it. Funrural is 1.5 % of
    // this same amount, unlike in layout B and the contract layout, where rendering counts in its
    // base.
    EXPECT_DOUBLE_EQ(v(a, "TOTAL_GERAL"), 76460);
    EXPECT_DOUBLE_EQ(v(a, "VALOR_FUNRURAL"), 1146.90);
    EXPECT_DOUBLE_EQ(v(a, "VALOR_FUNDEPEC"), 180); // 18 heads of every line × 5,000 × 0.2 %
    EXPECT_DOUBLE_EQ(v(a, "VALOR_ADIANTAMENTO"), 100);
    EXPECT_DOUBLE_EQ(v(a, "VALOR_TOTAL_GERAL"), 76460 - 100 - 1146.90 - 180);
    // An average weighted by arrobas, not the mean of the unit values: 76,460 / ((2,250 + 480 +
    // 1,125) / 15) = 76,460 / 257, kept to four decimals.
    EXPECT_DOUBLE_EQ(v(a, "VALOR_UNITARIO_MEDIO"), 297.5097);
    EXPECT_EQ(s(a, "PECUARISTA"), "João Pecuarista");
    EXPECT_EQ(s(a, "NOMEUF"), "Goiás");
    EXPECT_EQ(s(a, "NUMERO_LOTE"), "7,8");
    // The trimmed address of the entity comes first, then its extra address of type 'PE'. The one
    // of type 'CO' has to stay out.
    EXPECT_EQ(s(a, "E_MAIL_PECUARISTA"), "joao@fazenda.test;joao.pessoal@fazenda.test");

    // The same object is opened again with other arguments, so the second opening must replace the
    // first result. Only lot 101 remains, and its rendering line is still left out, which leaves
    // one record worth 22,500.
    lista({101});
    d.AbreDadosRelatorio(argumentos(1));
    EXPECT_EQ(d.Q_RelatorioA.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(v(d.Q_RelatorioA, "TOTAL_GERAL"), 22500);
}

// One update switches the layout, since the company's parameter row decides it when the order has
// no contract. Layout C fills the same dataset as B, which is why Q_RelatorioB is checked for
// both.
TEST_F(AcertoBanco, LayoutBOneReceiptPerLotAndLayoutCOverEveryLot) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET LAYOUT_ACERTO = 'B'"));
    DadosAcertoRelatorio d;
    ASSERT_EQ(d.AbreDadosRelatorio(argumentos()), LayoutAcerto::B);
    db::DataSet& b = d.Q_RelatorioB;
    // Two lines of lot 100 and one of lot 101. The rendering line gets no record, although it
    // still weighs on the lot's Funrural.
    ASSERT_EQ(b.RecordCount(), 3);
    QStringList linhas;
    // FUNRURAL and VALOR_LIQUIDO are lot totals repeated on each line of the lot, so summing them
    // over the records would count lot 7 twice. Lot 7: 53,960 × 1.5 % = 809.40, and 53,960 −
    // 809.40 − 100 = 53,050.60. Lot 8: 22,500 − 342 − 100 = 22,058. The advance of 100 is taken
    // from each lot in full, and Fundepec is not deducted here.
    for (b.First(); !b.Eof(); b.Next())
        linhas << QStringLiteral("%1 %2 %3 %4")
                      .arg(s(b, "LOTE"), s(b, "CLASSIFICACAO"), s(b, "FUNRURAL"), s(b, "VALOR_LIQUIDO"));
    // Lot 8's Funrural counts its rendering line too: (22,500 + 300) × 1.5 %.
    EXPECT_EQ(linhas, (QStringList{"7 / 1 Boi Pesado 809,4 53050,6", "7 / 1 Boi Leve 809,4 53050,6",
                                   "8 / 2 Boi Pesado 342 22058"}));

    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET LAYOUT_ACERTO = 'C'"));
    // Lot 100 has just two lines, so three records prove that layout C ignores the list even when
    // the filter argument is 1.
    lista({100});
    d.AbreDadosRelatorio(argumentos(1));
    EXPECT_EQ(d.Q_RelatorioB.RecordCount(), 3);
    // The producer's invoices add up to 40,000 + 30,000 = 70,000. A settlement of 76,460 exceeds
    // them by 6,460, which is a complement; one of 69,000 falls 1,000 short of them, which is a
    // return. The difference is printed without a sign, so the word in brackets carries the
    // direction.
    EXPECT_EQ(d.NotasProdutor(10, 76460), (QStringList{"501, 502", "70.000,00", "6.460,00 (Complemento)"}));
    EXPECT_EQ(d.NotasProdutor(10, 69000).value(2), "1.000,00 (Devolução)");
}

// The company's parameter still says 'A' here; possuiContrato alone turns the choice to the
// contract layout.
TEST_F(AcertoBanco, ContractLayoutWinsOverTheCompanysLayout) {
    DadosAcertoRelatorio d;
    ArgumentosAcerto a = argumentos();
    a.possuiContrato = true;
    a.reciboUnico = 1;
    ASSERT_EQ(d.AbreDadosRelatorio(a), LayoutAcerto::Contrato);
    db::DataSet& c = d.Q_RelatorioContrato;
    c.First();
    // Built from the order's base value and not from the price lines: 300 plus 1.5 % of 300 (4.50)
    // plus the adjustment of 2, which type 'V' adds as an amount. The percentage applies before
    // the adjustment; the other way round would give 306.53.
    EXPECT_DOUBLE_EQ(v(c, "VALOR_BASE"), 306.5);
    EXPECT_DOUBLE_EQ(v(c, "VALOR_TOTAL"), 45975); // 2,250 / 15 × 306.50
    // Both lots together, 1,151.40, even though this record names lot 7. That is 4.50 more than
    // layout A's 1,146.90, exactly 1.5 % of the 300 of rendering.
    EXPECT_DOUBLE_EQ(v(c, "FUNRURAL"), 809.40 + 342);
    EXPECT_EQ(s(c, "LOTE"), "7");
}

// Lot 100 sits in settlements 31 and 32, both live, while lot 101 sits only in the cancelled 33
// and is not listed. The message identifies the lot by its number (7) and the settlements by their
// ids.
TEST_F(AcertoBanco, LotInTwoLiveSettlementsIsRefusedNamingThem) {
    for (const char* sql :
         {"INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO) VALUES (31, 10, 0)",
          "INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO) VALUES (32, 10, 0)",
          "INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO) VALUES (33, 10, 1)",
          "INSERT INTO TORQA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (31, 100)",
          "INSERT INTO TORQA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (32, 100)",
          "INSERT INTO TORQA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (33, 101)"})
        banco.exec(QString::fromLatin1(sql));
    DadosAcertoRelatorio d;
    // The message has already been shown when EAbort leaves the call, so a caller that catches it
    // has nothing more to report. The dataset stays empty, and no report can be printed from a
    // refused opening.
    EXPECT_THROW(d.AbreDadosRelatorio(argumentos()), core::EAbort);
    EXPECT_EQ(dialogos->texts(),
              QStringList{"Lote em mais de um acerto ativo (lote: acertos):\r7: 31, 32\rCancele os"
                          " acertos a mais antes de emitir o relatório de acerto."});
    EXPECT_TRUE(d.Q_RelatorioA.IsEmpty());
    // With one live settlement left for lot 100, the same object opens normally; the earlier
    // refusal leaves nothing behind that blocks it.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ACERTO SET CANCELADO = 1 WHERE ID_ACERTO = 32"));
    EXPECT_EQ(d.AbreDadosRelatorio(argumentos()), LayoutAcerto::A);
}

// Cancellation is read here from SITUACAO_ACERTO = 'C', whereas the check for two live settlements
// follows the CANCELADO column. A change to how settlements are cancelled has to keep both in
// mind.
TEST_F(AcertoBanco, LotListTakesTheOtherLotsOfTheSettlementUnlessCancelled) {
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE)"
                       " VALUES (102, 10, 9)"));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SITUACAO_ACERTO)"
                       " VALUES (40, 10, 'A')"));
    for (int l : {100, 101, 102})
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (40, %1)")
                .arg(l));
    EntradaImprimirAcerto e;
    // A single current lot is enough to pull in the whole of settlement 40: asking for 101 also
    // returns 100 and 102.
    e.loteAtual = 101;
    e.lotesOrdem = {100, 101, 102};
    EXPECT_EQ(LotesDoAcerto(e), (std::vector<double>{100, 101, 102}));
    e.reciboUnico = true;
    e.selecionados = {101};
    EXPECT_EQ(LotesDoAcerto(e), (std::vector<double>{100, 101, 102})); // listed once each
    // A cancelled settlement no longer adds lots. Without the single receipt the result is the
    // current lot alone; with it, the selected lots are returned in the order of selection, 102
    // before 100, and the current lot 101 is not added.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ACERTO SET SITUACAO_ACERTO = 'C' WHERE ID_ACERTO = 40"));
    e.reciboUnico = false;
    EXPECT_EQ(LotesDoAcerto(e), (std::vector<double>{101}));
    e.reciboUnico = true;
    e.selecionados = {102, 100};
    EXPECT_EQ(LotesDoAcerto(e), (std::vector<double>{102, 100}));
}

// Checks what reaches the page rather than the datasets, so number formats and labels count too:
// 75,033.10 is layout A's total after the advance, Funrural and Fundepec. The last case keeps the
// company on 'A' and sets the contract flag, so the contract's texts must appear in spite of the
// parameter.
TEST_F(AcertoBanco, EachLayoutsPdfHoldsItsValues) {
    QTemporaryDir dir;
    const struct {
        const char* layout;
        bool contrato;
        QStringList textos;
    } casos[] = {{"A",
                  false,
                  {"Acerto", "João Pecuarista", "Fazenda Boa Vista", "Boi Pesado", "67.500,00", "76.460,00",
                   "1.146,90", "75.033,10", "Pagamento em duas parcelas", "VALTORIN Software"}},
                 {"B",
                  false,
                  {"Lote / Sequencia:", "7 / 1", "8 / 2", "53.050,60", "22.058,00", "Resumo por Acabamento"}},
                 {"C", false, {"Notas Recebidas:", "501, 502", "70.000,00", "6.460,00 (Complemento)"}},
                 {"A", true, {"Valor Base", "306,5000", "45.975,00", "Negociado"}}};
    for (const auto& c : casos) {
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET LAYOUT_ACERTO = '%1'").arg(c.layout));
        DadosAcertoRelatorio d;
        // The reports are built on d and declared after it, so they are destroyed before the
        // datasets they print.
        RelatoriosAcerto r(d);
        ArgumentosAcerto a = argumentos();
        a.possuiContrato = c.contrato;
        // Opening the data comes first, because the layout it returns selects the report to print.
        // Both 'A' cases ask for the same file name, so each PDF's text has to be extracted within
        // its own pass of the loop.
        const QString pdf = report::print(*r.relatorio(d.AbreDadosRelatorio(a)), report::Device::PDFFile,
                                          dir.filePath(c.layout));
        // Runs of spaces and line breaks become single spaces, so a phrase is found even if the
        // PDF breaks it across lines.
        const QString texto = report::test::pdfText(pdf).simplified();
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << c.layout << c.contrato << " sem " << t.toStdString() << "\n"
                                           << texto.toStdString();
    }
}

// Two settings are crossed: the order's currency decides the prefix of the total, and the
// company's country decides whether the "Moneda:" label is printed. The dollar's stored sign is
// US$, yet the report is expected to print USD.
TEST_F(AcertoBanco, LayoutATotalInTheOrdersCurrencyAndTheCurrencyShownAbroad) {
    QTemporaryDir dir;
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (7, 'GUARANI',"
                       " 'GS')"));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (8, 'DOLAR',"
                       " 'US$')"));
    const struct {
        int indice;
        QVariant pais;
        QString total;
        bool moeda;
    } casos[] = {{7, 595, QStringLiteral("GS 76.460"), true},
                 {8, 55, QStringLiteral("USD 76.460,00"), false},
                 {0, QVariant(), QStringLiteral("76.460,00"), false}};
    for (const auto& c : casos) {
        db::Binds b;
        // Index 0 stands for an order without a currency and is bound as NULL, not as the number
        // 0.
        b.set(QStringLiteral("I"), c.indice ? QVariant(c.indice) : QVariant());
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET CODIGO_INDICE = :I"), b);
        db::Binds p;
        p.set(QStringLiteral("P"), c.pais);
        banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET CODIGO_PAIS_EMPRESA = :P"), p);
        DadosAcertoRelatorio d;
        RelatoriosAcerto r(d);
        // The country reaches the report through this callback, set to the same value as the
        // configuration row. It holds c by reference, which is sound because r does not outlive
        // this pass of the loop. It must be set before the report is printed.
        r.codigoPais = [&c] { return c.pais; };
        const QString pdf =
            report::print(*r.relatorio(d.AbreDadosRelatorio(argumentos())), report::Device::PDFFile,
                          dir.filePath(QStringLiteral("moeda%1").arg(c.indice)));
        const QString texto = report::test::pdfText(pdf).simplified();
        EXPECT_TRUE(texto.contains(c.total)) << c.indice << " " << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("Moneda:")), c.moeda) << c.indice;
    }
}

// The dialog as the user leaves it, after "&Envia" is answered Yes.
class AcertoEmail : public AcertoBanco {
protected:
    // Runs after the base constructor, so the form opens on a fully seeded database. Its inputs
    // are set before AfterConstruction, which C++ does not call by itself, and before show. The
    // lot list is written last, so it holds both lots whatever opening the form did to it.
    AcertoEmail() {
        f = new TF_OrdemCompraDetalheRelAdiantamento;
        f->vORDEM_COMPRA = 10;
        f->vFILTRA_LOTE_ABATE = 1;
        f->vALIQUOTA_FUNRURAL = 1.5;
        f->AfterConstruction();
        f->show();
        lista({100, 101});
    }
    // This body runs before the base members are destroyed, so the form goes away while its
    // database and the scripted dialogs still exist.
    ~AcertoEmail() override { delete f; }

    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled. Only one answer is queued per press, for that question.
    void envia() {
        dialogos->answer(ui::DialogResult::Yes);
        f->B_Envia->click();
    }
    // Gives each attachment as "name: kind" in the order of insertion. The kind comes from the
    // stored bytes and not from the file extension: a PDF starts with %PDF, no bytes give "vazio",
    // and anything else counts as text. An ID without attachments gives an empty list.
    QStringList anexos(double notificacao) {
        db::ResultSet rs;
        db::Binds b;
        b.set(QStringLiteral("ID"), notificacao);
        banco.session().execute(QStringLiteral("SELECT NOME_ARQUIVO, ANEXO FROM TORQA.NOTIFICACAO_ANEXO WHERE"
                                               " ID_NOTIFICACAO = :ID ORDER BY ID_NOTIFICACAO_ANEXO"),
                                b, &rs);
        QStringList out;
        for (const auto& l : rs.rows) {
            const QByteArray b = l.at(1).toByteArray();
            out << l.at(0).toString() + (b.startsWith("%PDF") ? QStringLiteral(": PDF")
                                         : b.isEmpty()        ? QStringLiteral(": vazio")
                                                              : QStringLiteral(": texto"));
        }
        return out;
    }

    // Owned by the fixture: created in the constructor and deleted in the destructor.
    TF_OrdemCompraDetalheRelAdiantamento* f;
};

TEST_F(AcertoEmail, QueuesTheNotificationWithTheSettlementPdf) {
    envia();
    EXPECT_EQ(dialogos->texts(), QStringList{"Deseja enviar o acerto para o email do Pecuarista?"});
    ASSERT_EQ(banco.count(QStringLiteral("TORQA.NOTIFICACAO")), 1);
    db::ResultSet rs;
    banco.session().execute(
        QStringLiteral("SELECT ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, TIPO, REMETENTE,"
                       " DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA,"
                       " USUARIO_CRIACAO, DATA_CRIACAO - TRUNC(SYSDATE) FROM TORQA.NOTIFICACAO"),
        {}, &rs);
    // The ASSERT on the count above ends the test when the queue is empty, so front() is never
    // called on an empty result.
    const auto& n = rs.rows.front();
    QStringList valores;
    for (const QVariant& c : n)
        valores << c.toString();
    // Values follow the order of the SELECT. The subject uses the slaughter date tag twice, and
    // both must be replaced; the stored day number 46000 has to come out as a formatted date. The
    // final "0" means the creation date is today with no time of day, since any hour would leave a
    // fraction.
    EXPECT_EQ(valores,
              (QStringList{"1", "8", "E", "acerto@frigo.test", "joao@fazenda.test;joao.pessoal@fazenda.test",
                           "Acerto do abate de 09/12/2025 - Frigorífico Teste (09/12/2025)",
                           "Prezado João Pecuarista, segue o acerto de Rio Verde/GO.", "0",
                           "TORQA_PEC.LOTE_ABATE", "0", "1", "TESTE", "0"}));
    EXPECT_EQ(anexos(1), QStringList{"ACERTO_OC10.PDF: PDF"});
    // The settlement PDF stays in the working folder after it has been queued, so its permissions
    // matter: neither the group nor others may read it.
    const QFileInfo pdf(os::workingFolder() + QStringLiteral("ACERTO_OC10.PDF"));
    ASSERT_TRUE(pdf.exists());
    EXPECT_EQ(pdf.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    envia(); // a second press queues a second notification
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.NOTIFICACAO")), 2);
    EXPECT_EQ(anexos(2), QStringList{"ACERTO_OC10.PDF: PDF"});
}

// Each press adds one notification, so the expected ID counts up with the presses: 1 to 4 for the
// text layouts and 5 for layout H. The text file names carry the lot's ID (100, 101), not its
// number (7, 8).
TEST_F(AcertoEmail, RomaneioAttachmentsPerLotOrAsOnePdf) {
    f->chkRomaneioDoAbate->setChecked(true);
    // Every text layout writes one file per listed lot, in lot order (K and any other name: the default).
    int notificacao = 0;
    for (const char* layout : {"LAYOUT_I", "LAYOUT_J", "LAYOUT_G", "layout_k"}) {
        db::Binds l;
        l.set(QStringLiteral("L"), QString::fromLatin1(layout));
        banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :L"), l);
        envia();
        EXPECT_EQ(anexos(++notificacao),
                  (QStringList{"ACERTO_OC10.PDF: PDF", "ROMANEIO_DE_ABATE_ACERTO_OC10LOTE_100.txt: texto",
                               "ROMANEIO_DE_ABATE_ACERTO_OC10LOTE_101.txt: texto"}))
            << layout;
    }
    // Unlike the settlement PDF, the romaneio files are removed from the working folder once
    // queued; their content then lives only in the attachment rows.
    EXPECT_FALSE(
        QFile::exists(os::workingFolder() + QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC10LOTE_100.txt")));
    const QByteArray texto =
        banco
            .scalar(QStringLiteral("SELECT ANEXO FROM TORQA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO"
                                   " = 'ROMANEIO_DE_ABATE_ACERTO_OC10LOTE_101.txt'"))
            .toByteArray();
    EXPECT_FALSE(texto.isEmpty());

    // One carcass for each lot, since 99 + i gives 100 and 101. They are added just before layout
    // H, which puts both lots into a single PDF whose name has no lot suffix.
    for (int i = 1; i <= 2; ++i)
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE,"
                           " ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, PESO1, PESO2)"
                           " VALUES (%1, %2, 1, 1, 1, 130, 128.5)")
                .arg(i)
                .arg(99 + i));
    banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = 'LAYOUT_H'"));
    envia();
    EXPECT_EQ(anexos(notificacao + 1),
              (QStringList{"ACERTO_OC10.PDF: PDF", "ROMANEIO_DE_ABATE_ACERTO_OC10.PDF: PDF"}));
    EXPECT_FALSE(QFile::exists(os::workingFolder() + QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC10.PDF")));
}

// In the list of dialogs, text 0 is the question and text 1 the refusal. Clearing the list between
// presses keeps those positions valid.
TEST_F(AcertoEmail, RefusalsWriteNothing) {
    banco.exec(QStringLiteral("UPDATE TORQA_VEN.ENTIDADE SET E_MAIL = NULL WHERE ID_ENTIDADE = 1"));
    banco.exec(QStringLiteral("DELETE FROM TORQA_VEN.ENTIDADE_EMAIL"));
    envia();
    EXPECT_EQ(
        dialogos->texts().value(1),
        "Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\r\nnos Dados"
        " Gerais da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\r\ncadastrados.");
    // The owner still has no address at this point, yet the next message is about the sender, so
    // the sender is checked before the recipient. Both sources must be emptied, because the
    // buyer's address steps in when the process has no default sender.
    banco.exec(QStringLiteral("UPDATE TORQA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL"));
    banco.exec(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET E_MAIL_COMPRADOR = NULL"));
    dialogos->clear();
    envia();
    EXPECT_EQ(dialogos->texts().value(1),
              "É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa ->"
              " Parâmetros Internet ->  E-Mail Setor Compras)");
    // Answering No ends the action at the question: even with both addresses missing, no refusal
    // follows it.
    dialogos->clear();
    dialogos->answer(ui::DialogResult::No);
    f->B_Envia->click();
    EXPECT_EQ(dialogos->texts().size(), 1);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.NOTIFICACAO")), 0);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.NOTIFICACAO_ANEXO")), 0);
}

// An empty subject in the template does not stop the sending; a fixed text takes its place.
// Likewise the company's buyer address becomes the sender when the notification process has none.
TEST_F(AcertoEmail, SubjectFallbackAndBuyersAddressAsSender) {
    banco.exec(QStringLiteral("UPDATE TORQA.AUTO_TEXTO SET ASSUNTO = NULL"));
    banco.exec(QStringLiteral("UPDATE TORQA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL"));
    envia();
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT ASSUNTO FROM TORQA.NOTIFICACAO")).toString(),
              "Falha envio/estrutura Integração Safe Trace");
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT REMETENTE FROM TORQA.NOTIFICACAO")).toString(),
              "compras@frigo.test");
}

// Dropping the table makes the attachment insert fail once sending is under way. The notification
// and its attachments must be stored together or not at all, so no notification row may remain.
// Only the start of the message is compared, because the rest is the database's own error text and
// can differ between drivers.
TEST_F(AcertoEmail, AFailedAttachmentLeavesNoNotification) {
    banco.exec(QStringLiteral("DROP TABLE TORQA.NOTIFICACAO_ANEXO"));
    envia();
    ASSERT_EQ(dialogos->texts().size(), 2);
    EXPECT_TRUE(dialogos->texts().value(1).startsWith("Erro ao gerar Notificação. Erro: "));
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.NOTIFICACAO")), 0);
}

} // namespace
