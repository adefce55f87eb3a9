// The payment history of a title: its sources with reversals, the summary by currency, the other
// history tabs and the print, on a temporary database; the summary's rows as a table of cases.
#include <QFile>
#include <QGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "payables/history/HistoricoPagamento.h"
#include "payables/history/HistoricoRegras.h"
#include "payables/modalities/ModalidadesTitulo.h"
#include "payables/values/ValoresTitulo.h"
#include "platform/core/Errors.h"
#include "support/ReportTestUtil.h"
#include "support/ScopedState.h"

using namespace erp;
using erp::payables::HistoricoPagamento;
using erp::test::Lista;

namespace {

// Checks resumoMoedas without a database or a screen. Each case says which of the two settled rows
// are shown, their captions and the heading of the foreign group.
TEST(ResumoMoedas, RowsAndCaptionsByTheConfiguredAndPaidCurrencies) {
    using payables::EntradaResumoMoedas;
    // Fixes what the cases share, a title in US$ with R$ as national currency, and leaves as
    // arguments the configured foreign symbol, the foreign-accounts flag and the symbols of up to
    // two foreign payments.
    auto entrada = [](const char* estrangeira1, int conta, const char* i1, const char* i2) {
        EntradaResumoMoedas e;
        e.cifraNacional = QStringLiteral("R$");
        e.cifraEstrangeira1 = QString::fromUtf8(estrangeira1);
        e.contaMoedaInternacional = conta;
        e.cifraInternacional1 = QString::fromUtf8(i1);
        e.cifraInternacional2 = QString::fromUtf8(i2);
        e.cifraTitulo = QStringLiteral("US$");
        e.tituloEstrangeiro = true;
        return e;
    };
    // The third case shows the priority: US$ is configured, but the flag is 1 and a payment was
    // made in €, so the row reads "Liquidado (€) " and the heading "US$ (€) ". With the flag at 1
    // and no foreign payment, the last case, the configured symbol no longer shows a row and the
    // brackets stay empty. Captions with a symbol end in a blank, which is part of the comparison.
    const struct {
        const char* nome;
        EntradaResumoMoedas e;
        bool l1, l2;
        const char *rotulo1, *rotulo2, *estrangeira;
    } casos[] = {
        {"nothing foreign configured or paid", entrada("", 0, "", ""), false, false, "Liquidado", "Liquidado",
         "US$"},
        {"a foreign currency configured", entrada("US$", 0, "", ""), true, false, "Liquidado (US$) ",
         "Liquidado", "US$"},
        {"foreign accounts, one foreign payment", entrada("US$", 1, "€", ""), true, false, "Liquidado (€) ",
         "Liquidado", "US$ (€) "},
        {"two payments in the same currency", entrada("", 0, "US$", "US$"), true, true, "Liquidado (US$) ",
         "Liquidado (US$) ", "US$ (US$) "},
        {"foreign accounts without foreign payments", entrada("US$", 1, "", ""), false, false, "Liquidado",
         "Liquidado", "US$ () "},
    };
    // The case name goes with each check, since the line number alone would not tell which case
    // failed.
    for (const auto& c : casos) {
        const auto r = payables::resumoMoedas(c.e);
        EXPECT_EQ(r.liquidado1, c.l1) << c.nome;
        EXPECT_EQ(r.liquidado2, c.l2) << c.nome;
        EXPECT_EQ(r.rotuloLiquidado1, QString::fromUtf8(c.rotulo1)) << c.nome;
        EXPECT_EQ(r.rotuloLiquidado2, QString::fromUtf8(c.rotulo2)) << c.nome;
        EXPECT_EQ(r.tituloEstrangeira, QString::fromUtf8(c.estrangeira)) << c.nome;
        EXPECT_EQ(r.tituloNacional, "Moeda Nacional (R$) ") << c.nome;
        EXPECT_TRUE(r.mostraEstrangeira) << c.nome;
    }
    // Without a configuration the rows and the foreign group are hidden, and the national heading
    // carries neither symbol nor trailing blank.
    EntradaResumoMoedas sem;
    sem.temConfiguracao = false;
    const auto r = payables::resumoMoedas(sem);
    EXPECT_FALSE(r.liquidado1 || r.liquidado2 || r.mostraEstrangeira);
    EXPECT_EQ(r.tituloNacional, "Moeda Nacional");
}

// Adds to the title fixture the values, history and modalities tabs, a fixed clock and the bank
// movements to which the payments of the tests refer.
class HistoricoPagamentoTest : public test::TituloFixture {
protected:
    HistoricoPagamentoTest() {
        payables::registraValoresTitulo();
        payables::registraHistoricoPagamento();
        payables::registraModalidadesTitulo();
        // The session takes its time from os::Clock, so database work and program code see the
        // same clock.
        banco.session().setClock([] { return os::Clock::now(); });
        // Inserted from parent to child: agency, account, movements. Movement 1 has SITUACAO 'C'
        // and appears in the history as reconciled, with "*". Movement 2 is a payment and movement
        // 3 the one generated by its reversal in pagamentos(). The rate of 5 for currency 2 is
        // what the foreign title's open value is worked out with.
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')",
                 "INSERT INTO TORQA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, 46000, 5)",
                 "INSERT INTO TORQA_FIN.AGENCIA (ID_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 1, "
                 "'3456')",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE (ID_CONTA_CORRENTE, ID_AGENCIA, NUMERO_CONTA)"
                 " VALUES (1, 1, '77001')",
                 "INSERT INTO TORQA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                 "ID_CONTA_CORRENTE, DATA,"
                 " ESPECIE, DOCUMENTO, SITUACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
                 " VALUES (1, 1, 46010, 'DEP', '123', 'C', 'CAIXA', 46010)",
                 "INSERT INTO TORQA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                 "ID_CONTA_CORRENTE, DATA,"
                 " ESPECIE, DOCUMENTO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (2, 1, 46005, 'TED', '900', "
                 "'CAIXA', 46005)",
                 "INSERT INTO TORQA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                 "ID_CONTA_CORRENTE, DATA,"
                 " ESPECIE, DOCUMENTO, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (3, 1, 46014, 'EST', '901', "
                 "'GERENTE',"
                 " 46014)",
             })
            banco.exec(QString::fromUtf8(sql));
    }
    // Undoes what the constructor set outside its own members, the session clock and the
    // registered title hooks, so that nothing carries over to the next test.
    ~HistoricoPagamentoTest() override {
        banco.session().setClock({});
        payables::limpaGanchosTitulo();
    }
    // Title 8 (100 in reais): a reconciled payment of 30, a payment of 20 through a modality, an invoice
    // payment of 10 abated by return note 555, one of 5 waiting for approval (and one refused), and a
    // payment of 15 reversed.
    void pagamentos() {
        // The reversed 15 has no payment row of its own. It exists only in the ESTORNO tables,
        // which link movement 2 to movement 3, and the history draws two lines from it. The two
        // workflow rows differ in SITUACAO: 'P' is listed as waiting, 'R' with its 99 must not
        // appear at all.
        for (
            const char* sql : {
                "INSERT INTO TORQA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, "
                "USUARIO,"
                " DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
                " CODIGO_TIPO_BAIXA) VALUES (1, 8, 46010, 'CAIXA', 46010, 30, 30, 1, 1, 1)",
                "INSERT INTO TORQA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, "
                "USUARIO,"
                " DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE)"
                " VALUES (2, 8, 46011, 'CAIXA', 46011, 20, 20, 1, 5)",
                "INSERT INTO TORQA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, "
                "USUARIO,"
                " DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO, ORIGEM_LANCAMENTO) VALUES (7, 8, 46012, "
                "'FATURA', 46012,"
                " 10, 10, 'LTR')",
                "INSERT INTO TORQA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, NUMERO_NOTA_SAIDA) VALUES (1, "
                "'555')",
                "INSERT INTO TORQA_MAT.NOTA_DEVOLUCAO_ABATIMENTO (ID_NOTA_DEVOLUCAO_ABATIMENTO, "
                "ID_NOTA_DEVOLUCAO,"
                " ID_PAGAMENTO_FATURA) VALUES (1, 1, 7)",
                "INSERT INTO TORQA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, "
                "DATA,"
                " USUARIO, DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO, SITUACAO) VALUES (1, 8, 46013, 'FATURA',"
                " 46013, 5, 5, 'P')",
                "INSERT INTO TORQA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, "
                "DATA,"
                " USUARIO, DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO, SITUACAO) VALUES (2, 8, 46013, 'FATURA',"
                " 46013, 99, 99, 'R')",
                "INSERT INTO TORQA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO,"
                " ID_MOVIMENTO_GERADO, DATA, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (1, 2, 3, 46014, "
                "'GERENTE',"
                " 46014)",
                "INSERT INTO TORQA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, "
                "ID_ESTORNO_PAGAMENTO,"
                " SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES (1, 1, 8, 15, "
                "15, 1)",
            })
            banco.exec(QString::fromUtf8(sql));
    }
    // The tab content comes as a general type, so the cast also proves that the history page is
    // what was registered. Call l.abre() first, and use the reference only while l lives.
    HistoricoPagamento& historico(Lista& l) {
        auto* h = dynamic_cast<HistoricoPagamento*>(l.detalhe().conteudoAba(payables::AbaTitulo::Historico));
        EXPECT_NE(h, nullptr);
        return *h;
    }
    // As a member it is in place before the constructor body runs and goes only after the
    // destructor body has finished.
    test::ScopedClock relogio{QDateTime(QDate(2026, 12, 18), QTime(10, 0))};
};

TEST_F(HistoricoPagamentoTest, EverySourceInDateOrderWithReversalsTwiceAndWhatWasSettled) {
    titulo(8);
    pagamentos();
    Lista l;
    l.abre(8);
    auto& h = historico(l);
    h.abre(8);
    auto& b = h.Q_Baixa;
    // Seven fields joined by single blanks. An empty CONCILIADO therefore leaves two blanks in a
    // row, as in "900  CAIXA".
    QStringList linhas;
    for (b.First(); !b.Eof(); b.Next())
        linhas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(b.FieldByName("ESTORNO")->AsInteger())
                      .arg(b.FieldByName("SITUACAO")->AsString())
                      .arg(b.FieldByName("VALOR_BRUTO")->AsFloat())
                      .arg(b.FieldByName("DOCUMENTO")->AsString())
                      .arg(b.FieldByName("CONCILIADO")->AsString())
                      .arg(b.FieldByName("USUARIO")->AsString())
                      .arg(b.FieldByName("DESCRICAO_ORIGEM_LANCAMENTO")->AsString());
    // The rows follow their dates from 46005 to 46014. The reversed payment stands at its own date
    // with ESTORNO 0 and again at the end, as the reversal, with 1. A payment without a bank
    // movement shows "(0) 0", the one abated by a return note shows that note, and the waiting one
    // shows the title's number.
    EXPECT_EQ(linhas,
              (QStringList{"0 Aprovado 15 (TED) 900  CAIXA Pagar", "0 Aprovado 30 (DEP) 123 * CAIXA Pagar",
                           "0 Aprovado 20 (0) 0  CAIXA Pagar", "0 Aprovado 10 (DEV-NF: 555)  FATURA Receber",
                           "0 Aguardando Aprovação 5 (TIT) N8  FATURA Pagar",
                           "1 Aprovado 15 (EST) 901  GERENTE Pagar"}));
    // The loop left the cursor at the end. Back on the first row, the TED payment, agency and
    // account must come from its bank movement.
    b.First();
    EXPECT_EQ(b.FieldByName("CODIGO_AGENCIA")->AsString(), "3456");
    EXPECT_EQ(b.FieldByName("NUMERO_CONTA")->AsString(), "77001");
    // Settled: approved rows, a reversal taking back its payment; open: what the title still owes.
    EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_LIQUIDADO")->AsFloat(), 60);
    // Settled is 15 + 30 + 20 + 10 - 15 = 60. The 5 waiting for approval is not in it, so 100 - 60
    // = 40 is open.
    EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_ABERTO")->AsFloat(), 40);
    EXPECT_TRUE(h.b_imprimir->isEnabled());

    // Outside the modalities: the modality's payment is left out, the reversal nets out.
    EXPECT_DOUBLE_EQ(h.ValorPagoSemModalidade(), 45);
    // The 45 is 15 + 30 + 10 + 5 - 15, so unlike VALOR_LIQUIDADO this sum includes the row waiting
    // for approval. The call also leaves Q_Baixa without the modality's row, 5 of 6, until
    // restauraBaixa() brings it back. Code that reads the history afterwards depends on that
    // second call.
    EXPECT_EQ(b.RecordCount(), 5);
    h.restauraBaixa();
    EXPECT_EQ(b.RecordCount(), 6);

    // A national title: no foreign rows, "Em Aberto" from the history.
    EXPECT_FALSE(h.linhaVisivel(HistoricoPagamento::Liquidado1));
    EXPECT_FALSE(h.linhaVisivel(HistoricoPagamento::Liquidado2));
    // The panel holds formatted text with a decimal comma and two places, not numbers.
    EXPECT_EQ(h.valorNacional(HistoricoPagamento::LiquidadoN), "60,00");
    EXPECT_EQ(h.valorNacional(HistoricoPagamento::EmAberto), "40,00");
    EXPECT_EQ(h.pMoedaNacional->title(), "Moeda Nacional (R$) ");
    // isHidden() tells whether the group itself was hidden. isVisible() would also be false when
    // only the window around it is not shown.
    EXPECT_TRUE(h.pMoedaEstrangeira->isHidden());
    // Opening a second time must build the heading anew, not add the symbol to the one already
    // there.
    h.abre(8);
    EXPECT_EQ(h.pMoedaNacional->title(), "Moeda Nacional (R$) ");
    // Showing the history must not put the title in edit.
    EXPECT_EQ(l.q().State(), db::DataSetState::Browse);
}

TEST_F(HistoricoPagamentoTest, ForeignPaymentsFillTheForeignRows) {
    titulo(8);
    // The 100 of the title now counts in currency 2. With 14 paid, 86 is left, and at the rate of
    // 5 the open value checked at the end is 430.
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 8");
    banco.exec("UPDATE TORQA.CONFIG_TORQA SET CONTA_MOEDA_INTERNACIONAL = 1");
    banco.exec("INSERT INTO TORQA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA,"
               " VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO)"
               " VALUES (1, 8, 46010, 10, 10, 2, 1)");
    // The second payment uses another bank movement but the same currency, so that both foreign
    // rows are filled with currency 2.
    banco.exec("INSERT INTO TORQA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA,"
               " VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, SEQUENCIAL_MOVIMENTO_BANCARIO)"
               " VALUES (2, 8, 46011, 4, 4, 2, 3)");
    Lista l;
    l.abre(8);
    auto& h = historico(l);
    h.abre(8);
    // Each payment takes a slot of its own, even though the currency is the same.
    EXPECT_EQ(h.Q_ConfigTorqa.FieldByName("MOEDA_INTERNACIONAL1")->AsInteger(), 2);
    EXPECT_EQ(h.Q_ConfigTorqa.FieldByName("MOEDA_INTERNACIONAL2")->AsInteger(), 2);
    EXPECT_TRUE(h.linhaVisivel(HistoricoPagamento::Liquidado1));
    EXPECT_TRUE(h.linhaVisivel(HistoricoPagamento::Liquidado2));
    EXPECT_EQ(h.rotulo(HistoricoPagamento::Liquidado1), "Liquidado (US$) ");
    // The first row adds up both payments, 10 + 4.
    EXPECT_EQ(h.valorNacional(HistoricoPagamento::Liquidado1), "14,00");
    EXPECT_EQ(h.pMoedaEstrangeira->title(), "US$ (US$) ");
    EXPECT_FALSE(h.pMoedaEstrangeira->isHidden());
    // A foreign title's open value: what is left in its currency at today's rate.
    EXPECT_DOUBLE_EQ(h.Q_Baixa.FieldByName("VALOR_ABERTO")->AsFloat(), (100 - 14) * 5);
}

TEST_F(HistoricoPagamentoTest, TheOtherHistoriesAndTheirTabs) {
    titulo(8);
    // The creation of the title is not stored as an approval, yet it must come out as the first
    // line of the approval history, so user and date are set here.
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'TESTE', DATA_CRIACAO = 46000");
    banco.exec(
        "INSERT INTO TORQA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR,"
        " TIPO, USUARIO, DATA) VALUES (1, 8, 'V', 'SUPERVISOR', 46001)");
    banco.exec(
        "INSERT INTO TORQA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO_LIQUIDA, TIPO,"
        " ID_DOCUMENTO, DATA, VALOR, USUARIO, DATA_CRIACAO) VALUES (1, 'P', 8, 46002, 50, 'CAIXA', 46003)");
    Lista l;
    l.abre(8);
    auto& h = historico(l);
    // The history's tabs sit in the page control of the detail form, so they are looked up there
    // and not on the page.
    QTabWidget* abas = l.detalhe().PageControl1;
    h.abre(8);
    EXPECT_FALSE(abas->isTabVisible(abas->indexOf(h.TabSheet7)));
    // The approval row already exists at this point and the tab is still hidden, so having rows is
    // not enough. It appears once the parameter asks for 2 approvals.
    EXPECT_FALSE(abas->isTabVisible(abas->indexOf(h.tbsHistoricoAprovacao)));
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(h.tbHistoricoCancelamentoBaixa)));
    EXPECT_EQ(h.Q_HistoricoCancelamento.RecordCount(), 1);

    banco.exec("UPDATE TORQA_FIN.PARAMETROS SET QTDE_APROVACAO_FINANCEIRA = 2");
    banco.exec("INSERT INTO TORQA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANCELAMENTO,"
               " SEQUENCIAL_TITULO_PAGAR, RETORNO, DATA_BAIXA, DATA_CANCELAMENTO, USUARIO_CANCELAMENTO)"
               " VALUES (1, 8, 'R', 0, 46004, 'CAIXA')");
    // Tab visibility is settled while opening, so the new rows and the parameter show only after
    // another abre().
    h.abre(8);
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(h.TabSheet7)));
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(h.tbsHistoricoAprovacao)));
    auto& pf = h.Q_HistoricoCancelamentoPagFor;
    // The query turns stored codes into readable values: RETORNO 'R' becomes "Rejeitado" and a
    // DATA_BAIXA of 0 becomes null, so that no date is shown for it.
    EXPECT_EQ(pf.FieldByName("RETORNO")->AsString(), "Rejeitado");
    EXPECT_TRUE(pf.FieldByName("DATA_BAIXA")->IsNull());
    QStringList aprovacoes;
    auto& a = h.Q_HistoricoAprovacao;
    for (a.First(); !a.Eof(); a.Next())
        aprovacoes << a.FieldByName("TIPO_DESCRICAO")->AsString() + " " +
                          a.FieldByName("USUARIO")->AsString();
    // In date order, creation at 46000 comes before the approval at 46001, whose type 'V' reads
    // "Visto".
    EXPECT_EQ(aprovacoes, (QStringList{"Criação TESTE", "Visto SUPERVISOR"}));
}

TEST_F(HistoricoPagamentoTest, AnEmptyHistoryIsNotPrinted) {
    titulo(8);
    Lista l;
    l.abre(8);
    auto& h = historico(l);
    h.abre(8);
    EXPECT_FALSE(h.b_imprimir->isEnabled());
    // Without payments, what is open equals the updated value.
    EXPECT_EQ(h.valorNacional(HistoricoPagamento::EmAberto), h.valorNacional(HistoricoPagamento::Atualizado));
    // The handler is called directly because click() does nothing on a disabled button. It must
    // refuse by itself: first the message, then EAbort to stop the print.
    EXPECT_THROW(h.b_imprimirClick(), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{"Não há Dados para Imprimir! "});
}

TEST_F(HistoricoPagamentoTest, ThePrintAsAPdf) {
    titulo(8);
    pagamentos();
    Lista l;
    l.abre(8);
    auto& h = historico(l);
    h.abre(8);
    QTemporaryDir dir;
    const QString pdf = h.GravaPdf(dir.filePath(QStringLiteral("historico.pdf")));
    // An ASSERT, since searching the text makes no sense without the one expected page.
    ASSERT_EQ(report::test::pdfPageCount(pdf), 1);
    // simplified() turns line breaks and runs of blanks into single blanks, so a caption and its
    // value can be searched as one text, such as "Original 100,00".
    const QString texto = report::test::pdfText(pdf).simplified();
    for (const char* t :
         {"Histórico Pagamento", "Fornecedor: PRODUTOR ATIVO", "N° Título: N8", "(DEV-NF: 555)",
          "Original 100,00", "Liquidado 60,00", "Em Aberto 40,00", "TORQA - Sistemas Corporativos (RB)"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The second "Liquidado" is hidden on the screen, so in the print too.
    EXPECT_EQ(texto.count(QStringLiteral("Liquidado")), 1) << texto.toStdString();
    // Keeps the PDF for a look by eye when the variable names a target path. QFile::copy does not
    // overwrite, so an existing file there stays as it was.
    if (qEnvironmentVariableIsSet("HISTORICO_PDF")) QFile::copy(pdf, qEnvironmentVariable("HISTORICO_PDF"));
}

} // namespace
