// The payment receipts: the layout the setting chooses, grouping, copies, wording, payment lines, the amount
// in words, the date prompt and the refusals, through the title list on a temporary database; PDFs read back.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "payables/receipts/ReciboRegras.h"
#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"
#include "platform/db/Session.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ModalStep.h"
#include "support/ReportTestUtil.h"

using namespace erp;
using erp::test::Lista;
using erp::test::TituloFixture;
using payables::Leiaute;

namespace {

// Dates are stored as day counts from 30/12/1899, the base the constructor also uses for the due
// date. The two days lie ten apart, so a receipt asked for one of them has to leave out what was
// paid on the other.
constexpr int kD1 = 46100; // 19/03/2026
constexpr int kD2 = 46090; // 09/03/2026

// Gives each test five titles over two payees, with amounts chosen so that the sums tell the cases
// apart: supplier 10 was paid 1.500,00 on D1, supplier 50 was paid 1.100,00 on D2. The expected
// texts further down depend on these figures, so changing a row here means recalculating them.
class ReciboTest : public TituloFixture {
protected:
    ReciboTest() {
        // The literals carry accents (Transferência, Compensação), so they pass through fromUtf8
        // to reach the database intact; the receipts later print the same descriptions.
        for (const char* sql : {
                 "UPDATE TORQA_FIS.EMPRESA SET RAZAO_SOCIAL = 'FRIGORIFICO MODELO S.A.', ENDERECO = 'Rua Um',"
                 " NUMERO = '100', CIDADE = 'Campo Grande', UF = 'MS', CEP = '79000-000', CGC = "
                 "'11222333000181',"
                 " TIPO_PESSOA = 'J', INSCRICAO_ESTADUAL = '283456789', FONE = '(67) 3000-1000'"
                 " WHERE CODIGO_EMPRESA = 1",
                 "UPDATE TORQA_MAT.FORNECEDOR SET ENDERECO = 'Fazenda Boa Vista', NUMERO = 'km 12',"
                 " CIDADE = 'Dourados', UF = 'MS', FONE = '(67) 9999-0000', CODIGO_BANCO = 1, CODIGO_AGENCIA "
                 "= '1234',"
                 " DIGITO_AGENCIA = '5', CONTA_CORRENTE_FORNECEDOR = '99887', DIGITO_CONTA_CORRENTE = '1'"
                 " WHERE CODIGO_FORNECEDOR = 10",
                 "UPDATE TORQA_MAT.FORNECEDOR SET ENDERECO = 'Rua Dois', CIDADE = 'Aquidauana', UF = 'MS'"
                 " WHERE CODIGO_FORNECEDOR = 50",
                 "INSERT INTO TORQA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)"
                 " VALUES (29, 'Transferência Eletrônica', 'B', 1)",
                 "INSERT INTO TORQA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)"
                 " VALUES (30, 'Cheque', 'C', 1)",
                 "INSERT INTO TORQA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)"
                 " VALUES (40, 'Compensação', 'CD', 1)",
                 "INSERT INTO TORQA_FIN.AGENCIA (ID_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 1, "
                 "'3381')",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE (ID_CONTA_CORRENTE, ID_AGENCIA, NUMERO_CONTA)"
                 " VALUES (1, 1, '45871-2')",
             })
            banco.exec(QString::fromUtf8(sql));
        // 1: 1.000,00 settled on D1 by two payments that day; 2: 500,00 settled on D1 by one (supplier 10).
        // 3: 2.000,00 open, 800,00 paid on D2; 4: 300,00 settled on D2 (supplier 50). 5: open, unpaid.
        titulo(1, ", DATA_BAIXA", QString(", %1").arg(kD1));
        // Extra columns and their values go in as two text fragments that must keep the same
        // order. This observation belongs to the title, not to a payment: layout F prints it,
        // while layout C's list of observations leaves it out.
        titulo(2, ", DATA_BAIXA, OBSERVACAO", QString(", %1, 'Bezerros'").arg(kD1));
        // No settlement date is given, so this title stays open despite its payment of 800,00.
        // That makes supplier 50 the payee with a partly paid group.
        titulo(3);
        titulo(4, ", DATA_BAIXA", QString(", %1").arg(kD2));
        titulo(5);
        // Moves two titles to the second payee, so one selection of titles 1 to 4 has to split
        // into two receipts.
        banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET CODIGO_FORNECEDOR = 50 WHERE SEQUENCIAL_TITULO_PAGAR "
                   "IN (3, 4)");
        banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR = 1000 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR = 500 WHERE SEQUENCIAL_TITULO_PAGAR = 2");
        banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR = 2000 WHERE SEQUENCIAL_TITULO_PAGAR = 3");
        banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR = 300 WHERE SEQUENCIAL_TITULO_PAGAR = 4");
        // Not yet due, so the list's opening search shows them.
        banco.exec(QString("UPDATE TORQA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = %1")
                       .arg(int(QDate(1899, 12, 30).daysTo(QDate::currentDate())) + 30));
        // Title 1 gets two payments on the same day, 600 + 400 = 1.000, one by transfer and one by
        // cheque. This is the case where a payment line has to state its own amount.
        paga(1, 1, 600, 29, kD1, "TED 1", "Primeira parte");
        paga(2, 1, 400, 30, kD1, "000731", {});
        paga(3, 2, 500, 29, kD1, "TED 2", {});
        paga(4, 3, 800, 29, kD2, "TED 3", "Adiantado");
        paga(5, 4, 300, 30, kD2, "000732", {});
    }

    // Records one payment as two rows, the bank movement and the title's payment, both under the
    // same id. Each call therefore needs an id not used before. Tipo 30 makes the movement a
    // cheque ("CH"), whatever else is passed makes it "TED".
    void paga(int id, int titulo, double valor, int tipo, int dia, const char* documento,
              const QString& obs) {
        // The movement goes in first because the payment row refers to it by number.
        banco.exec(QString("INSERT INTO TORQA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO,"
                           " ID_CONTA_CORRENTE, DATA, ESPECIE, DOCUMENTO) VALUES (%1, 1, %2, '%3', '%4')")
                       .arg(id)
                       .arg(dia)
                       .arg(tipo == 30 ? "CH" : "TED")
                       .arg(documento));
        // An empty observation is stored as NULL, not as empty text. Binding it also keeps free
        // text out of the arg() chain, where a percent sign followed by a digit would be taken for
        // a placeholder.
        db::Binds b;
        b.set("OBS", obs.isEmpty() ? QVariant() : QVariant(obs));
        // Repeated markers are filled together: %3 is both dates, %4 is the paid, gross and net
        // value, and %1 is both the payment's id and its movement's. Gross and net are thus equal,
        // with no discount or interest to account for.
        banco.exec(
            QString("INSERT INTO TORQA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                    " DATA_PAGAMENTO, VALOR, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,"
                    " SEQUENCIAL_MOVIMENTO_BANCARIO, OBSERVACAO) VALUES (%1, %2, %3, %4, %3, %5, %4, %4, %1, "
                    ":OBS)")
                .arg(id)
                .arg(titulo)
                .arg(dia)
                .arg(valor)
                .arg(tipo),
            b);
    }

    // Writes the layout setting as given, valid or not; a null pointer becomes SQL NULL, which is
    // how the test of layout A reaches the unset case. The update has no WHERE, so it applies to
    // every configuration row.
    void leiaute(const char* valor) {
        db::Binds b;
        b.set("V", valor ? QVariant(QString::fromLatin1(valor)) : QVariant());
        banco.exec("UPDATE TORQA.CONFIG_TORQA SET IMPRIME_RECIBO_PAGAR = :V, RECIBO_TITULO_PAGAR = 1", b);
    }
};

// The text of a written PDF, one space between words and no typographic ligatures.
QString textoPdf(const QString& pdf, int pagina = 0) {
    // Page 0 reads the whole document, as the layout A test relies on when it counts five receipts
    // over three pages; single pages are numbered from 1. Because simplified() turns line breaks
    // into single spaces, an expected phrase still matches when the PDF wraps it.
    QString t = report::test::pdfText(pdf, pagina);
    return t.replace(QChar(0xFB01), "fi").replace(QChar(0xFB02), "fl").simplified();
}

// The list shown, the given titles selected and the grid on `atual`; the receipt goes to a PDF.
struct ListaRecibo : Lista {
    // Both boxes are ticked before the search is run again, since titles 1, 2 and 4 are settled
    // and the opening search would not bring them. Without those rows, seleciona would find
    // nothing to select for their keys.
    explicit ListaRecibo(const QString& pdf) {
        lista->Show();
        QCoreApplication::processEvents();
        // Open and settled titles.
        lista->CheckBox2->setChecked(true);
        lista->CheckBox3->setChecked(true);
        lista->B_Pesquisa->click();
        // With a path set here the receipt is written to that file, so the tests need no step to
        // close a preview.
        F_Titulo_Pagar_DataPagamento->arquivoPdf = pdf;
    }
    // The form is a global that outlives a single print and keeps its results (ultimoPdf,
    // ultimosRecibos, ultimoLeiaute), which the tests read after the click.
    TF_Titulo_Pagar_DataPagamento& prompt() { return *F_Titulo_Pagar_DataPagamento; }
    // Makes `atual` the current row and then selects the rows of `chaves`. The two are
    // independent, so a test can put the current row outside the selection, as the refusal test
    // does with {2} and 1. A key that is not in the list is passed over silently.
    void seleciona(QList<int> chaves, int atual) {
        auto* g = lista->DBGrid1;
        // Grid rows count from 0 and record numbers from 1, hence the + 1: the title in grid row 2
        // is record 3.
        for (int linha = 0; linha < q().RecordCount(); ++linha)
            if (g->dataModel()->valueAt(linha, "SEQUENCIAL_TITULO_PAGAR").toInt() == atual)
                q().SetRecNo(linha + 1);
        QCoreApplication::processEvents();
        // Cleared after the move and its pending events, so a selection made by changing the
        // current row does not stay alongside the requested ones.
        g->clearSelection();
        // Select without Clear adds each row to those already chosen; with ClearAndSelect just the
        // last match would remain.
        for (int linha = 0; linha < q().RecordCount(); ++linha)
            if (chaves.contains(g->dataModel()->valueAt(linha, "SEQUENCIAL_TITULO_PAGAR").toInt()))
                g->selectionModel()->select(g->model()->index(linha, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// The match is exact: lower case, an unknown letter, empty text and NULL all fall back to layout A
// with one copy and no date prompt. C and D are the two that ask for a date, and D prints one copy
// where C prints two.
TEST(ReciboRegras, TheSettingChoosesTheLayoutAndItsCopies) {
    struct Caso {
        QVariant valor;
        Leiaute leiaute;
        int vias;
        bool data;
    } casos[] = {
        {"LAYOUT_B", Leiaute::B, 2, false}, {"LAYOUT_C", Leiaute::C, 2, true},
        {"LAYOUT_D", Leiaute::D, 1, true},  {"LAYOUT_E", Leiaute::E, 2, false},
        {"LAYOUT_F", Leiaute::F, 2, false}, {"LAYOUT_A", Leiaute::A, 1, false},
        {"", Leiaute::A, 1, false},         {QVariant(), Leiaute::A, 1, false},
        {"layout_b", Leiaute::A, 1, false}, {"LAYOUT_G", Leiaute::A, 1, false},
    };
    for (const auto& c : casos) {
        const Leiaute l = payables::leiauteDe(c.valor);
        EXPECT_EQ(l, c.leiaute) << c.valor.toString().toStdString();
        EXPECT_EQ(payables::viasDe(l), c.vias) << c.valor.toString().toStdString();
        EXPECT_EQ(payables::pedeData(l), c.data) << c.valor.toString().toStdString();
    }
}

// The date parameter accepts 01/01/1970 up to 3650 days after today, both ends included; one day
// beyond either end, or an invalid date, gives a null value.
TEST(ReciboRegras, DateParameterWordingAndPaymentDescriptions) {
    const QDate hoje(2026, 12, 18);
    EXPECT_EQ(payables::parametroData(QDate(1970, 1, 1), hoje).toDateTime().date(), QDate(1970, 1, 1));
    EXPECT_TRUE(payables::parametroData(QDate(1969, 12, 31), hoje).isNull());
    EXPECT_EQ(payables::parametroData(hoje.addDays(3650), hoje).toDateTime().date(), hoje.addDays(3650));
    EXPECT_TRUE(payables::parametroData(hoje.addDays(3651), hoje).isNull());
    EXPECT_TRUE(payables::parametroData(QDate(), hoje).isNull());
    EXPECT_EQ(payables::dataPorExtenso(QDate(2026, 3, 8)), "8 de março de 2026");

    // The wording depends on the number of payments and on whether the settlement date equals the
    // receipt's date. Settled that day, one payment reads "total" and two read "final"; settled on
    // another day or not at all, it reads "parcial", even with three payments. No payments give an
    // empty text.
    const QDate d(2026, 3, 18);
    struct Caso {
        int qtd;
        QDate baixa;
        const char* texto;
    } casos[] = {
        {0, d, ""},
        {1, d, "referente ao pagamento total do(s):"},
        {1, d.addDays(2), "referente ao pagamento parcial do(s):"},
        {1, QDate(), "referente ao pagamento parcial do(s):"},
        {2, d, "referente ao pagamento final do(s):"},
        {3, d.addDays(-1), "referente ao pagamento parcial do(s):"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(payables::referentePagamento(c.qtd, c.baixa, d), QString::fromUtf8(c.texto)) << c.qtd;

    // A cheque (type 30) names its document number, while a transfer (type 29) leaves it out even
    // though the same "000731" is still in the structure. The amount is added when variosNoDia is
    // set.
    payables::PagamentoDoDia p{30, "Cheque", "000731", "1", "Banco do Brasil", "R$", 1234.5, false};
    EXPECT_EQ(payables::descricaoPagamento(p), "Cheque Nº 000731 do Banco 1 - Banco do Brasil");
    p.variosNoDia = true;
    EXPECT_EQ(payables::descricaoPagamento(p),
              "Cheque Nº 000731 do Banco 1 - Banco do Brasil no valor de R$1.234,50");
    p.tipoBaixa = 29;
    p.descricaoTipo = "Transferência";
    p.variosNoDia = false;
    EXPECT_EQ(payables::descricaoPagamento(p), "Transferência do Banco 1 - Banco do Brasil");
    // Rounds to two decimals with Brazilian separators and keeps the sign in front.
    EXPECT_EQ(payables::valorRecibo(-1234567.891), "-1.234.567,89");
    EXPECT_EQ(payables::valorPorExtenso(1500), "(mil e quinhentos reais)");
    EXPECT_EQ(payables::fechamentoLayoutF(false), "Por ser verdade, firmo o presente recibo. ");
    EXPECT_TRUE(payables::fechamentoLayoutF(true).contains("irrevogável quitação"));
}

// These three layouts ask for no date, so the click runs straight through without a ModalStep.
// Payments of both days count, and titles are grouped by payee: four selected titles give two
// receipts.
TEST_F(ReciboTest, LayoutsBEAndFGroupPerPayeeWithTwoCopiesAndThePaidAmountInWords) {
    QTemporaryDir dir;
    for (const char* l : {"LAYOUT_B", "LAYOUT_E", "LAYOUT_F"}) {
        SCOPED_TRACE(l);
        leiaute(l);
        const QString pdf = dir.filePath(QString::fromLatin1(l) + ".pdf");
        ListaRecibo lista(pdf);
        lista.seleciona({1, 2, 3, 4}, 1);
        lista.lista->B_ReciboClick();
        ASSERT_EQ(lista.prompt().ultimoPdf, pdf) << dialogos->texts().join("|").toStdString();
        ASSERT_EQ(lista.prompt().ultimosRecibos.size(), 2u);
        EXPECT_EQ(report::test::pdfPageCount(pdf), 2) << "one page per payee";
        // Pages follow the payees' order, so p1 is supplier 50 and p2 is supplier 10.
        const QString p1 = textoPdf(pdf, 1);
        const QString p2 = textoPdf(pdf, 2);
        const QString firma = QString(l) == "LAYOUT_F" ? "ter recebido da empresa" : "ter recebido da firma";
        for (const QString& p : {p1, p2}) {
            // Both copies share the page, so the declaration has to appear twice on each one.
            EXPECT_EQ(p.count("DECLARO, para os devidos fins de direito, " + firma), 2) << p.toStdString();
            EXPECT_TRUE(p.contains("1ª Via")) << p.toStdString();
            EXPECT_TRUE(p.contains("2ª Via")) << p.toStdString();
            EXPECT_TRUE(p.contains("FRIGORIFICO MODELO S.A.")) << p.toStdString();
            EXPECT_TRUE(p.contains("11.222.333/0001-81")) << p.toStdString();
            EXPECT_TRUE(p.contains("283.456.789")) << p.toStdString();
            // Checks both directions: layout E must show the due dates, and B and F must not.
            EXPECT_EQ(p.contains("Vencimento(s):"), QString(l) == "LAYOUT_E") << p.toStdString();
        }
        // Supplier 50 first (by name): 800 + 300 paid of 2.300,00.
        EXPECT_TRUE(p1.contains("FAVORECIDO DO PRODUTOR")) << p1.toStdString();
        EXPECT_TRUE(p1.contains("1.100,00")) << p1.toStdString();
        EXPECT_TRUE(p1.contains("(mil e cem reais)")) << p1.toStdString();
        EXPECT_TRUE(p1.contains("N3, N4")) << p1.toStdString();
        EXPECT_TRUE(p2.contains("PRODUTOR ATIVO")) << p2.toStdString();
        // Supplier 10 adds up both titles: 600 + 400 + 500 = 1.500,00.
        EXPECT_TRUE(p2.contains("1.500,00")) << p2.toStdString();
        EXPECT_TRUE(p2.contains("(mil e quinhentos reais)")) << p2.toStdString();
        EXPECT_TRUE(p2.contains("123.456.789-09")) << p2.toStdString();
        EXPECT_TRUE(p2.contains("Campo Grande, ")) << p2.toStdString();
        if (QString(l) == "LAYOUT_F") {
            // Title 3 is open: no full quittance for its payee; the payment lines by date.
            EXPECT_TRUE(p1.contains("Por ser verdade, firmo o presente recibo.")) << p1.toStdString();
            EXPECT_FALSE(p1.contains("quitação")) << p1.toStdString();
            EXPECT_TRUE(p2.contains("irrevogável quitação")) << p2.toStdString();
            EXPECT_TRUE(p2.contains("Através das formas de Pagamento:")) << p2.toStdString();
            EXPECT_TRUE(p2.contains("Tipo: Cheque")) << p2.toStdString();
            EXPECT_TRUE(p2.contains("Documento: (CH) 000731")) << p2.toStdString();
            EXPECT_TRUE(p2.contains("Data: 19/03/2026")) << p2.toStdString();
            EXPECT_TRUE(p2.contains("Valor : 400,00")) << p2.toStdString();
            EXPECT_TRUE(p2.contains("Bezerros")) << p2.toStdString();
        } else {
            // B and E print the quittance wording even for supplier 50, whose title 3 is still
            // open; of these three layouts, F is the one that makes it depend on the titles being
            // settled.
            EXPECT_TRUE(p1.contains("irrevogável quitação")) << p1.toStdString();
        }
    }
}

TEST_F(ReciboTest, LayoutCAsksTheDateAndWordsTheDaysPayments) {
    leiaute("LAYOUT_C");
    QTemporaryDir dir;
    ListaRecibo lista(dir.filePath("c.pdf"));
    lista.seleciona({1, 2, 3, 4}, 1);
    QString proposta;
    // Set up before the click, because the prompt is answered while B_ReciboClick is still
    // running. The proposal has to be read before B_OK closes the form's turn.
    test::ModalStep<TF_Titulo_Pagar_DataPagamento> passo([&](TF_Titulo_Pagar_DataPagamento& f) {
        proposta = f.data_pagamento->text();
        f.B_OK->click();
    });
    lista.lista->B_ReciboClick();
    EXPECT_TRUE(passo.ran());
    EXPECT_EQ(proposta, "19/03/2026") << "the latest payment of the current title";
    // Titles 3 and 4 were selected too, but were paid on D2, so supplier 50 gets no receipt for
    // D1.
    ASSERT_EQ(lista.prompt().ultimosRecibos.size(), 1u) << "only titles paid that day";
    const auto& r = lista.prompt().ultimosRecibos.front();
    // "Final" and not "total", since there are three payments and the titles were settled on the
    // receipt's own date.
    EXPECT_EQ(r.referente, "referente ao pagamento final do(s):");
    EXPECT_DOUBLE_EQ(r.valorPago, 1500);
    EXPECT_DOUBLE_EQ(lista.prompt().v_valor_titulo, 1500);
    // The amount appears where one title has several payments that day: the two of title 1 state
    // 600,00 and 400,00, while the single payment of title 2 does not, although the receipt holds
    // three in all.
    EXPECT_EQ(r.pagamentos,
              QStringList({"Transferência Eletrônica do Banco 1 - Banco do Brasil no valor de R$600,00",
                           "Cheque Nº 000731 do Banco 1 - Banco do Brasil no valor de R$400,00",
                           "Transferência Eletrônica do Banco 1 - Banco do Brasil"}));
    // Of the day's three payments one has an observation, and its title is the one named in
    // titulosObs.
    EXPECT_EQ(r.observacoes, QStringList({"Primeira parte"}));
    EXPECT_EQ(r.titulosObs, QStringList({"Título No. N1: "}));
    const QString texto = textoPdf(lista.prompt().ultimoPdf);
    // Two, because layout C prints two copies of the same receipt.
    EXPECT_EQ(texto.count("Através das formas de pagamento:"), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains("19 de março de 2026")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("(mil e quinhentos reais)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Observações:")) << texto.toStdString();
}

TEST_F(ReciboTest, LayoutDPrintsOneCopyWithEveryPaymentOfTheDay) {
    leiaute("LAYOUT_D");
    QTemporaryDir dir;
    ListaRecibo lista(dir.filePath("d.pdf"));
    // The current title is 3, whose payment fell on D2, so accepting the proposal asks for that
    // day and brings in 800 + 300.
    lista.seleciona({3, 4}, 3);
    test::ModalStep<TF_Titulo_Pagar_DataPagamento> passo(
        [&](TF_Titulo_Pagar_DataPagamento& f) { f.B_OK->click(); });
    lista.lista->B_ReciboClick();
    ASSERT_EQ(lista.prompt().ultimosRecibos.size(), 1u);
    const auto& r = lista.prompt().ultimosRecibos.front();
    // One open title is enough to make the whole receipt partial, although title 4 was settled on
    // that very day.
    EXPECT_EQ(r.referente, "referente ao pagamento parcial do(s):") << "title 3 is still open";
    EXPECT_DOUBLE_EQ(r.valorPago, 1100);
    EXPECT_EQ(r.pagamentos.size(), 2);
    const QString texto = textoPdf(lista.prompt().ultimoPdf);
    EXPECT_TRUE(texto.contains("1ª Via")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("2ª Via")) << texto.toStdString();
    EXPECT_EQ(report::test::pdfPageCount(lista.prompt().ultimoPdf), 1);
}

TEST_F(ReciboTest, LayoutAIsOneReceiptPerTitleTheDefaultOfAnUnknownSetting) {
    for (const char* l : {"LAYOUT_Z", static_cast<const char*>(nullptr)}) {
        leiaute(l);
        QTemporaryDir dir;
        ListaRecibo lista(dir.filePath("a.pdf"));
        // Title 5 has no payment, yet layout A still gives it a receipt; layouts B and C refuse
        // the same title when it is selected alone.
        lista.seleciona({1, 2, 3, 4, 5}, 2);
        lista.lista->B_ReciboClick();
        ASSERT_EQ(lista.prompt().ultimoLeiaute, Leiaute::A);
        // Layout A fills ultimosRecibosTitulo, one entry per title; the grouped layouts fill
        // ultimosRecibos instead.
        ASSERT_EQ(lista.prompt().ultimosRecibosTitulo.size(), 5u);
        // Five receipts at two a page take three pages, the last one half full.
        EXPECT_EQ(report::test::pdfPageCount(lista.prompt().ultimoPdf), 3) << "two receipts a page";
        const QString texto = textoPdf(lista.prompt().ultimoPdf);
        EXPECT_EQ(texto.count("RECIBO VALOR"), 5) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Recebemos de FRIGORIFICO MODELO S.A.")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("CAMPO GRANDE, ")) << texto.toStdString();
        // This is title 3 at its full value of 2.000, not the 800 paid so far: layout A words the
        // title's amount.
        EXPECT_TRUE(texto.contains("(dois mil reais)")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("99887-1")) << texto.toStdString();
    }
}

TEST_F(ReciboTest, RefusalsAndThePromptsAnswers) {
    QTemporaryDir dir;
    leiaute("LAYOUT_B");
    {
        ListaRecibo lista(dir.filePath("x.pdf"));
        lista.seleciona({2}, 1); // the current row is not selected
        lista.lista->B_ReciboClick();
        EXPECT_EQ(dialogos->texts().last().toStdString(),
                  "ATENÇÃO: É necessário selecionar o(s) Título(s) !");
        // A valid selection this time, but of the unpaid title, so the refusal comes from the
        // payments and names the title.
        lista.seleciona({5}, 5);
        lista.lista->B_ReciboClick();
        EXPECT_EQ(dialogos->texts().last(), "Não existe pagamento para o título N5!");
        // Stays empty after both refusals, which shows that neither of them wrote a file.
        EXPECT_TRUE(lista.prompt().ultimoPdf.isEmpty());
    }
    leiaute("LAYOUT_C");
    {
        ListaRecibo lista(dir.filePath("y.pdf"));
        lista.seleciona({5}, 5);
        // No ModalStep is set up here: with no payment on the title, the refusal comes without the
        // prompt having to be answered.
        lista.lista->B_ReciboClick();
        EXPECT_EQ(dialogos->texts().last(), "Não existe Pagamento nesta data!");
        // An emptied date is refused and prints nothing; a cancelled prompt prints nothing.
        lista.seleciona({1}, 1);
        test::ModalStep<TF_Titulo_Pagar_DataPagamento> vazio([&](TF_Titulo_Pagar_DataPagamento& f) {
            f.data_pagamento->clear();
            f.B_OK->click();
        });
        lista.lista->B_ReciboClick();
        EXPECT_TRUE(vazio.ran());
        EXPECT_EQ(dialogos->texts().last(), "Informe uma data válida !");
        EXPECT_TRUE(lista.prompt().ultimoPdf.isEmpty());
        test::ModalStep<TF_Titulo_Pagar_DataPagamento> cancela(
            [&](TF_Titulo_Pagar_DataPagamento& f) { f.B_Cancela->click(); });
        lista.lista->B_ReciboClick();
        EXPECT_TRUE(cancela.ran());
        EXPECT_TRUE(lista.prompt().ultimoPdf.isEmpty());
    }
}

TEST_F(ReciboTest, TheSelectionIsPrivateToTheReceiptAndGoneAfterIt) {
    leiaute("LAYOUT_B");
    // Another workstation's rows under the same key, already there.
    auto outra = banco.openSession(QStringLiteral("OUTRO"));
    // Title 5 under key 0 stands for a selection made elsewhere. If the print read every row of
    // that key, title 5 would join its selection; if it cleaned up by key alone, this row would
    // vanish.
    outra->execute(QStringLiteral("INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 5)"));
    QTemporaryDir dir;
    ListaRecibo lista(dir.filePath("b.pdf"));
    lista.seleciona({1}, 1);
    lista.lista->B_ReciboClick();
    ASSERT_EQ(lista.prompt().ultimosRecibos.size(), 1u);
    EXPECT_EQ(lista.prompt().ultimosRecibos.front().titulos, "N1") << "only this print's selection";
    EXPECT_DOUBLE_EQ(lista.prompt().ultimosRecibos.front().valorPago, 1000);
    // Counts by key and number together, so the print's own row and the other session's row are
    // checked separately.
    EXPECT_EQ(banco.count("TORQA.CLAUSULA_IN", "CHAVE = 0 AND NUMERO = 1"), 0) << "nothing of it is left";
    EXPECT_EQ(banco.count("TORQA.CLAUSULA_IN", "CHAVE = 0 AND NUMERO = 5"), 1)
        << "the other's rows untouched";
}

} // namespace
