// The entry invoices and advance compensation of a title, and the titles of an invoice, on a temporary
// database.
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "payables/entry_invoices/NotasEntradaTitulo.h"
#include "payables/entry_invoices/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/origin/OrigemTitulo.h"
#include "support/ModalStep.h"

using namespace erp;
using erp::payables::NotasEntradaTitulo;
using erp::test::Lista;
using erp::test::ModalStep;

namespace {

// The tests change rows with plain SQL and then call abre on the tab's content again, which
// reloads its datasets. They share the two invoices made by the constructor.
class NotasEntradaTituloTest : public test::TituloFixture {
protected:
    NotasEntradaTituloTest() {
        payables::registraOrigemTitulo();
        // Invoice 50, worth 1500, has a category and two purchase orders; invoice 51, worth 400,
        // has neither. Rows that others refer to go in first.
        for (const char* sql : {
                 "INSERT INTO TORQA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO)"
                 " VALUES (3, 'Gado')",
                 "INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE,"
                 " DATA_EMISSAO, SEQUENCIAL_CATEGORIA_ENTRADA, VALOR_TOTAL) VALUES (50, 1234, 'NFE', '1', "
                 "46000, 3,"
                 " 1500)",
                 "INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE,"
                 " VALOR_TOTAL) VALUES (51, 1235, 'NFE', 400)",
                 "INSERT INTO TORQA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, "
                 "SEQUENCIAL_NOTA_ENTRADA,"
                 " NUMERO_ORDEM_COMPRA) VALUES (1, 50, 'OC-7')",
                 "INSERT INTO TORQA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, "
                 "SEQUENCIAL_NOTA_ENTRADA,"
                 " NUMERO_ORDEM_COMPRA) VALUES (2, 50, 'OC-9')",
             })
            banco.exec(QString::fromUtf8(sql));
    }
    ~NotasEntradaTituloTest() override { payables::limpaGanchosTitulo(); }
    // The invoices are part of the origin tab's content, so registraOrigemTitulo must have run
    // before the list is made. The reference is good only while l lives.
    NotasEntradaTitulo& notas(Lista& l) {
        auto* o = dynamic_cast<payables::OrigemTitulo*>(l.detalhe().conteudoAba(payables::AbaTitulo::Origem));
        EXPECT_NE(o, nullptr);
        return o->notas();
    }
    // An advance title of 1000 with a cost row of an existing commitment, and its supplier advance.
    void adiantamento(int chave) {
        // The cost row and the supplier advance take id 1 and the commitment code 7 whatever the
        // title, so a test calls this once.
        titulo(chave);
        banco.exec(QStringLiteral("UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'A', VALOR = 1000"
                                  " WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                       .arg(chave));
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (7, 'Gado')"));
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                           " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (1, %1, '7', 1000)")
                .arg(chave));
        banco.exec(QStringLiteral("INSERT INTO TORQA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR,"
                                  " SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR_ADIANTAMENTO)"
                                  " VALUES (1, %1, 10, 1000)")
                       .arg(chave));
    }
    // The order is advance, compensated, refunded, balance. Whole amounts print without decimals,
    // and no row at all gives 'vazio', which keeps it apart from a row of zeros.
    QString totais(NotasEntradaTitulo& n) {
        auto& q = n.Q_Total;
        if (q.IsEmpty()) return QStringLiteral("vazio");
        return QStringLiteral("%1 %2 %3 %4")
            .arg(q.FieldByName("VALOR_ADIANTAMENTO")->AsFloat())
            .arg(q.FieldByName("T_COMPENSADO")->AsFloat())
            .arg(q.FieldByName("T_RESARCIDO")->AsFloat())
            .arg(q.FieldByName("SALDO")->AsFloat());
    }
};

TEST_F(NotasEntradaTituloTest, TheAdvanceBalanceBySource) {
    adiantamento(20);
    Lista l;
    l.abre(20);
    auto& n = notas(l);
    auto mostra = [&] {
        n.abre(20);
        return totais(n);
    };
    EXPECT_EQ(mostra(), "1000 0 0 1000");
    QTabWidget* abas = l.detalhe().PageControl1;
    // Origin 'A' names the tab after the compensation; the next test gets 'Nota Entrada' with
    // origin 'M'.
    EXPECT_EQ(abas->tabText(abas->indexOf(l.detalhe().TabSheet6)), "Compensação");
    EXPECT_FALSE(n.p_Total->isHidden());
    EXPECT_FALSE(n.grpTipoBaixa->isHidden());

    // Refunded by a receivable of 300 of which 120 were collected: only what was collected counts.
    banco.exec("INSERT INTO TORQA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (1, 300)");
    banco.exec(
        "INSERT INTO TORQA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, DATA,"
        " VALOR) VALUES (1, 1, 46000, 120)");
    banco.exec("INSERT INTO TORQA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO,"
               " ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 1, 1)");
    // 1000 less the 120 collected is 880; the 180 still to be received leaves the balance alone.
    EXPECT_EQ(mostra(), "1000 0 120 880");
    banco.exec("DELETE FROM TORQA_FIN.ADIANTAMENTO_RESARCIMENTO");

    // Compensated by one invoice worth more than the advance: only the advance's value.
    banco.exec(
        "UPDATE TORQA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 50 WHERE SEQUENCIAL_TITULO_PAGAR = 20");
    // Invoice 50 is worth 1500, but only 1000 counts, so the balance ends at 0 and not at -500.
    EXPECT_EQ(mostra(), "1000 1000 0 0");
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL");

    // Titles paid with the advance, listed and compensated.
    titulo(30);
    // Title 20 is the advance that pays and title 30 the one being paid; 1000 less 250 leaves 750.
    banco.exec("INSERT INTO TORQA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_COM_ADIANTAMENTO,"
               " SEQUENCIAL_TITULO_ADIANTAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR_PAGO)"
               " VALUES (1, 20, 30, 10, 250)");
    EXPECT_EQ(mostra(), "1000 250 0 750");
    EXPECT_EQ(n.Q_TipoBaixa.RecordCount(), 1);
    EXPECT_EQ(n.Q_TipoBaixa.FieldByName("RAZAO_SOCIAL")->AsString(), "PRODUTOR ATIVO");

    // A travel advance takes the advance out of its own rows; the settlement's still count.
    banco.exec(
        "INSERT INTO TORQA_VEN.ADIANTAMENTO_VIAGEM (ID_ADIANTAMENTO_VIAGEM, ID_ADIANTAMENTO_FORNECEDOR)"
        " VALUES (1, 1)");
    EXPECT_EQ(mostra(), "1000 250 0 750");
    banco.exec("DELETE FROM TORQA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO");
    // With the travel advance in place and the settlement gone, no source gives a row, so the
    // total is empty and not 1000 0 0 1000.
    EXPECT_EQ(mostra(), "vazio");
}

TEST_F(NotasEntradaTituloTest, TheInvoicesOfATitleByHowItPaysThem) {
    // The two extra arguments add a column and its value to the title's insert, which ties title 8
    // to invoice 50 by its own key.
    titulo(8, ", SEQUENCIAL_NOTA_ENTRADA", ", 50");
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'M'");
    Lista l;
    l.abre(8);
    auto& n = notas(l);
    n.abre(8);
    QTabWidget* abas = l.detalhe().PageControl1;
    EXPECT_EQ(abas->tabText(abas->indexOf(l.detalhe().TabSheet6)), "Nota Entrada");
    EXPECT_TRUE(n.p_Total->isHidden());
    auto& q = n.Q_NotaEntrada;
    ASSERT_EQ(q.RecordCount(), 1);
    // A title tied by its own key shows the invoice's full 1500, not the title's 100.
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_PAGO")->AsFloat(), 1500);
    EXPECT_EQ(q.FieldByName("DESC_CATEGORIA")->AsString(), "3 - Gado");
    EXPECT_EQ(q.FieldByName("ORDEM_COMPRA")->AsString(), "OC-7, OC-9");
    EXPECT_TRUE(n.btnAnexosNota->isEnabled());

    // Through due dates: one row per due date paid, the advances' part of the invoice beside it.
    adiantamento(20);
    banco.exec("INSERT INTO TORQA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTOS_NOTA, SEQUENCIAL_NOTA_ENTRADA,"
               " SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (1, 51, 8, 150)");
    // Title 20 is an advance, so its 80 goes to the ADIANTAMENTO column of invoice 51 and makes no
    // row of its own. Title 8's 150 is the value paid.
    banco.exec("INSERT INTO TORQA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTOS_NOTA, SEQUENCIAL_NOTA_ENTRADA,"
               " SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (2, 51, 20, 80)");
    n.abre(8);
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1 %2 %3")
                      .arg(q.FieldByName("NOTA_ENTRADA")->AsInteger())
                      .arg(q.FieldByName("VALOR_PAGO")->AsFloat())
                      .arg(q.FieldByName("ADIANTAMENTO")->AsFloat());
    // The list is not sorted here, so the order of the rows is checked too: the invoice of the
    // title's own key, then the one of the due date.
    EXPECT_EQ(linhas, (QStringList{"1234 1500 0", "1235 150 80"}));

    // One of a cattle settlement's payment forms: the settlement's invoices, its order and date.
    banco.exec("INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA, VALOR_ADIANTAMENTO)"
               " VALUES (1, 10, 46005, 300)");
    banco.exec(
        "INSERT INTO TORQA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 50)");
    // This row makes title 8 a payment form of settlement 1. From then on the settlement's invoice
    // replaces the two rows listed above, although the title's key and the due dates are still
    // there.
    banco.exec("INSERT INTO TORQA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO,"
               " SEQUENCIAL_TITULO_PAGAR) VALUES (1, 1, 8)");
    n.abre(8);
    ASSERT_EQ(q.RecordCount(), 1);
    // Order 10 with the settlement's date, day 46005, in place of the purchase orders OC-7 and
    // OC-9; the advance of 300 is the settlement's too.
    EXPECT_EQ(q.FieldByName("ORDEM_COMPRA")->AsString(), "10 - 14/12/2025");
    EXPECT_DOUBLE_EQ(q.FieldByName("ADIANTAMENTO")->AsFloat(), 300);
}

TEST_F(NotasEntradaTituloTest, TheAdvancesThatPaidATitle) {
    titulo(8);
    Lista l;
    l.abre(8);
    auto& n = notas(l);
    QTabWidget* abas = l.detalhe().PageControl1;
    n.abre(8);
    EXPECT_FALSE(abas->isTabVisible(abas->indexOf(n.tabTitulosAdiantamento)));
    titulo(20);
    titulo(21);
    // %1 is both the row's id and the advance title; title 8 is the one paid. The payments of 30
    // and 12.5 add up to the 42.5 expected below.
    for (int i : {20, 21})
        banco.exec(QStringLiteral("INSERT INTO TORQA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO"
                                  " (ID_PAGAMENTO_TIT_COM_ADIANTAMENTO, SEQUENCIAL_TITULO_ADIANTAMENTO,"
                                  " SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (%1, %1, 8, %2)")
                       .arg(i)
                       .arg(i == 20 ? 30 : 12.5));
    n.abre(8);
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(n.tabTitulosAdiantamento)));
    EXPECT_EQ(n.Q_TitulosAdiantamento.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(n.Q_TitulosAdiantamento.FieldByName("TOTAL_PAGO")->AsFloat(), 42.5);
}

TEST_F(NotasEntradaTituloTest, TheTitlesOfAnInvoiceWithOpenAndPaidValues) {
    titulo(8, ", SEQUENCIAL_NOTA_ENTRADA", ", 50");  // by its own key
    titulo(9, ", SEQUENCIAL_NOTA_ENTRADA", ", 50");  // by its own key and a due date: once
    titulo(10, ", SEQUENCIAL_NOTA_ENTRADA", ", 51"); // another invoice, a due date of this one
    titulo(11);                                      // no key, a due date of this one
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'T' WHERE SEQUENCIAL_TITULO_PAGAR = 11");
    // Each due date takes its title's key as id and belongs to invoice 50. Title 8 gets none, so
    // it can only be found by its own key.
    for (int t : {9, 10, 11})
        banco.exec(
            QStringLiteral(
                "INSERT INTO TORQA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTOS_NOTA,"
                " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (%1, 50, %1, 10)")
                .arg(t));
    banco.exec("INSERT INTO TORQA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA,"
               " VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 8, 46010, 40, 40)");
    // Seen from title 9, which pays invoice 50 through a due date.
    Lista l;
    l.abre(9);
    auto& n = notas(l);
    n.abre(9);
    // Title 9 reaches invoice 50 both ways, yet the invoice must be listed once.
    ASSERT_EQ(n.Q_NotaEntrada.RecordCount(), 1);
    QStringList linhas;
    bool viu = false;
    // Set up before the click, because the modal form holds the click until it is closed; the step
    // reads the rows and then closes the form itself.
    ModalStep<TF_Titulo_Pagar_Vencimentos_Notas_Entrada> passo(
        [&](TF_Titulo_Pagar_Vencimentos_Notas_Entrada& f) {
            viu = true;
            EXPECT_EQ(f.windowTitle(), "Vencimentos da Nota de Entrada");
            auto& q = f.Q_VencimentosNotaEntrada;
            for (q.First(); !q.Eof(); q.Next())
                linhas << QStringLiteral("%1 %2 %3 %4")
                              .arg(q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger())
                              .arg(q.FieldByName("ORIGEM")->AsString())
                              .arg(q.FieldByName("VALOR_ABERTO")->AsFloat())
                              .arg(q.FieldByName("VALOR_LIQUIDADO")->AsFloat());
            f.B_Sair->click();
        });
    n.SpeedButton6->click();
    EXPECT_TRUE(viu);
    // Sorted as text, so 10 and 11 come before 8 and 9. Title 8 shows 100 less the 40 paid as 60
    // open; title 11 reads 'Contatos' because of its origin 'T'.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"10 Outras Despesas 100 0", "11 Contatos 100 0", "8 Outras Despesas 60 40",
                                   "9 Outras Despesas 100 0"}));

    // Nothing to list: no current invoice.
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL");
    // Both ties have to go: title 9 would still find the invoice through its due date.
    banco.exec("DELETE FROM TORQA_MAT.VENCIMENTOS_NOTA");
    n.abre(9);
    viu = false;
    // The step would close a form that did open, so that a wrong opening fails on viu and does not
    // leave the test waiting.
    ModalStep<TF_Titulo_Pagar_Vencimentos_Notas_Entrada> nada([&](auto& f) {
        viu = true;
        f.B_Sair->click();
    });
    n.SpeedButton6->click();
    EXPECT_FALSE(viu);
    EXPECT_FALSE(n.btnAnexosNota->isEnabled());
}

} // namespace
