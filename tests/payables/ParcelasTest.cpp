// The instalments of a title on a temporary database: numbers from the source's forms, due dates of the
// three rules across month ends and leap years, the entry invoice's remainder on the last one with its
// cost rows adding up, the duplicate stop writing nothing, the refusals, and the dialog driven from the
// detail's "G&erar Parcelas".
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "payables/SatelitesFixture.h"
#include "payables/detail/ConsultasTitulo.h"
#include "payables/instalments/GeradorParcelas.h"
#include "payables/instalments/U_GerarParcelasContasPagar.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

using payables::PedidoParcelas;
using payables::Prazo;

class ParcelasTest : public SatelitesFixture {
protected:
    ParcelasTest() {
        payables::registraAbaTitulo(payables::AbaTitulo::Parcelas,
                                    [] { return std::make_unique<payables::AcaoParcelas>(); });
    }
    QStringList vencimentos(const QString& onde) {
        QStringList r;
        db::ResultSet rs;
        auto q = payables::abreConsulta(
            QStringLiteral(
                "SELECT NUMERO_TITULO, DATA_VENCIMENTO, VALOR FROM TORQA_FIN.TITULO_PAGAR WHERE ") +
            onde + QStringLiteral(" ORDER BY SEQUENCIAL_TITULO_PAGAR"));
        for (; !q->Eof(); q->Next())
            r << q->Fields(0)->AsString() + QLatin1Char(' ') +
                     q->Fields(1)->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) +
                     QLatin1Char(' ') + core::FormatFloat(QStringLiteral("0.00"), q->Fields(2)->AsFloat());
        return r;
    }
};

TEST_F(ParcelasTest, DueDatesOfTheThreeRulesAcrossMonthEndsAndLeapYears) {
    struct Caso {
        const char* nome;
        Prazo prazo;
        QDate inicio;
        int dias, diaFixo;
        QStringList esperado;
    } casos[] = {
        {"days from 10/01 in a common year",
         Prazo::ProjecaoDias,
         QDate(2027, 1, 10),
         30,
         0,
         {"09/02/2027", "11/03/2027", "10/04/2027"}},
        {"fixed date",
         Prazo::DataFixa,
         QDate(2027, 1, 10),
         30,
         0,
         {"10/01/2027", "10/01/2027", "10/01/2027"}},
        {"month's day from 31/01 in a leap year",
         Prazo::DiaFixo,
         QDate(2028, 1, 31),
         0,
         0,
         {"29/02/2028", "31/03/2028", "30/04/2028"}},
        {"month's day from 31/01 in a common year",
         Prazo::DiaFixo,
         QDate(2027, 1, 31),
         0,
         0,
         {"28/02/2027", "31/03/2027", "30/04/2027"}},
        {"month's end stays the end",
         Prazo::DiaFixo,
         QDate(2027, 2, 28),
         0,
         0,
         {"31/03/2027", "30/04/2027", "31/05/2027"}},
        {"typed day 15",
         Prazo::DiaFixo,
         QDate(2027, 1, 31),
         0,
         15,
         {"15/02/2027", "15/03/2027", "15/04/2027"}},
        {"typed day 31 in short months",
         Prazo::DiaFixo,
         QDate(2028, 1, 10),
         0,
         31,
         {"29/02/2028", "31/03/2028", "30/04/2028"}},
        {"across the year",
         Prazo::DiaFixo,
         QDate(2027, 11, 30),
         0,
         0,
         {"31/12/2027", "31/01/2028", "29/02/2028"}},
    };
    for (const Caso& c : casos) {
        PedidoParcelas p;
        p.prazo = c.prazo;
        p.inicio = c.inicio;
        p.dias = c.dias;
        p.diaFixo = c.diaFixo;
        QStringList vistos;
        for (int i = 1; i <= 3; ++i)
            vistos << payables::vencimentoParcela(p, i).toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(vistos, c.esperado) << c.nome;
    }
}

TEST_F(ParcelasTest, NumbersValuesAndTheInvoicesRemainderWithCostRowsAddingUp) {
    banco.exec(
        "INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA, VALOR_TOTAL)"
        " VALUES (77, 'M', 46000, 1000)");
    titulo(9, ", SEQUENCIAL_NOTA_ENTRADA", ", 77");
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR = 333.33, NUMERO_TITULO = '123-1/3',"
               " DATA_VENCIMENTO_ORIGINAL = 46397 WHERE SEQUENCIAL_TITULO_PAGAR = 9"); // 10/01/2027
    custo(1, 9, 4101, "2", 200);
    custo(2, 9, 4103, "3", 133.33);
    banco.exec("UPDATE TORQA_FIN.CUSTO_TITULO_PAGAR SET OBSERVACAO = 'nota' WHERE ID_CUSTO_TITULO_PAGAR = 1");
    PedidoParcelas p;
    p.origem = 9;
    p.quantidade = 2;
    p.inicio = QDate(2027, 1, 10);
    const auto r = payables::geraParcelas(p);
    EXPECT_TRUE(r.duplicado.isEmpty());
    EXPECT_EQ(vencimentos("SEQUENCIAL_TITULO_PAGAR <> 9"),
              (QStringList{"123-2/3 09/02/2027 333,33", "123-3/3 11/03/2027 333,34"}));
    EXPECT_EQ(r.ultima,
              banco.scalar("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM TORQA_FIN.TITULO_PAGAR").toDouble());
    // Each copy adds up to its instalment; the last row absorbs the cent; remarks stay behind.
    db::Binds b;
    b.set("T", r.ultima);
    EXPECT_DOUBLE_EQ(soma(int(r.ultima)), 333.34);
    EXPECT_EQ(
        banco
            .scalar("SELECT COUNT(*) FROM TORQA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"
                    " AND CODIGO_EMPENHO = 4103 AND VALOR = 133.34 AND OBSERVACAO IS NULL",
                    b)
            .toInt(),
        1);
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR", "OBSERVACAO = 'nota'"), 1);
    // The copies keep the source's supplier, species, company and creator fields.
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "CODIGO_FORNECEDOR = 10 AND SEQUENCIAL_ESPECIE_TITULO = 2"
                                                    " AND CODIGO_EMPRESA = 1 AND USUARIO_CRIACAO = 'TESTE'"
                                                    " AND SEQUENCIAL_NOTA_ENTRADA = 77 AND ORIGEM = 'D'"),
              3);
}

TEST_F(ParcelasTest, ASecondRunStopsAtItsFirstNumberAndWritesNothing) {
    titulo(9);
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'NF-A' WHERE SEQUENCIAL_TITULO_PAGAR = 9");
    custo(1, 9, 4101, "2", 100);
    PedidoParcelas p;
    p.origem = 9;
    p.quantidade = 2;
    p.inicio = QDate(2027, 1, 10);
    EXPECT_TRUE(payables::geraParcelas(p).duplicado.isEmpty());
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "NUMERO_TITULO IN ('NF-1', 'NF-2')"), 2);
    const int titulos = banco.count("TORQA_FIN.TITULO_PAGAR");
    const int custos = banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR");
    p.quantidade = 3; // NF-3 would be new, but the run stops at NF-1
    const auto r = payables::geraParcelas(p);
    EXPECT_EQ(r.duplicado, QStringLiteral("NF-1"));
    EXPECT_EQ(r.ultima, 0);
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR"), titulos);
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR"), custos);
    // A run refused part-way keeps none of its instalments either.
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO = '500' WHERE SEQUENCIAL_TITULO_PAGAR = 9");
    titulo(20);
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO = '-503' WHERE SEQUENCIAL_TITULO_PAGAR = 20");
    EXPECT_EQ(payables::geraParcelas(p).duplicado, QStringLiteral("-503"));
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "NUMERO_TITULO IN ('-501', '-502')"), 0);
}

TEST_F(ParcelasTest, AForecastNeedsItsLocalCompanyAndEmission) {
    titulo(9);
    custo(1, 9, 4101, "2", 100);
    PedidoParcelas p;
    p.origem = 9;
    p.quantidade = 2;
    p.inicio = QDate(2027, 1, 10);
    p.previsao = true;
    p.emissao = QDate(2027, 1, 5);
    EXPECT_THROW(payables::geraParcelas(p), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{QStringLiteral("É necessário informar a Empresa Local!  ")});
    p.empresaLocal = 2;
    EXPECT_TRUE(payables::geraParcelas(p).duplicado.isEmpty());
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR",
                          "ORIGEM = 'P' AND CODIGO_EMPRESA_LOCAL = 2 AND DATA_EMISSAO = " +
                              QString::number(core::DateToDays(QDate(2027, 1, 5)))),
              2);
}

TEST_F(ParcelasTest, TheDialogFromTheDetailCreatesThemAndShowsTheLast) {
    titulo(9);
    custo(1, 9, 4101, "2", 100);
    Lista l;
    l.abre(9);
    auto& d = l.detalhe();
    d.AtivaOuDesativa = 1;
    d.MainTable = &l.q();
    l.q().Edit();
    QStringList textos;
    ModalStep<TF_GerarParcelasContasPagar> passo([&](TF_GerarParcelasContasPagar& g) {
        EXPECT_EQ(g.Label7->text(), QStringLiteral("100,00"));
        EXPECT_TRUE(g.rbProjecao->isChecked());
        g.Edit1->setText("3");
        dialogos->answer(ui::DialogResult::Yes);
        g.B_OK->click();
        textos = dialogos->texts();
        g.close();
    });
    d.b_parcela->setEnabled(true);
    d.b_parcela->click();
    EXPECT_TRUE(passo.ran());
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Confirma a criação das parcelas?"),
                                   QStringLiteral("Parcelas geradas com sucesso !")}));
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "NUMERO_TITULO IN ('-10', '-11', '-12')"), 0);
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR <> 9"), 3);
    EXPECT_EQ(l.q().FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat(),
              banco.scalar("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM TORQA_FIN.TITULO_PAGAR").toDouble());
    EXPECT_EQ(d.gerou_parcela, 1);
    l.q().Cancel();
}

TEST_F(ParcelasTest, AnAllocationThatDoesNotAddUpStopsTheRun) {
    titulo(9);
    custo(1, 9, 4101, "2", 60);
    Lista l;
    l.abre(9);
    auto& d = l.detalhe();
    d.AtivaOuDesativa = 1;
    QString erro;
    ModalStep<TF_GerarParcelasContasPagar> passo([&](TF_GerarParcelasContasPagar& g) {
        g.Edit1->setText("2");
        dialogos->clear();
        dialogos->answer(ui::DialogResult::Yes);
        try {
            g.B_OKClick();
        } catch (const core::EAbort&) {
        }
        erro = dialogos->texts().last();
        g.close();
    });
    d.b_parcela->setEnabled(true);
    d.b_parcela->click();
    EXPECT_TRUE(passo.ran());
    EXPECT_EQ(
        erro,
        QStringLiteral("O total do rateio custo ( 60,00 ) não confere com o \nvalor do título ( 100,00 ) !"));
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR"), 1);
    EXPECT_EQ(l.q().FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 9);
    if (l.q().State() != db::DataSetState::Browse) l.q().Cancel();
}

} // namespace
} // namespace erp::test
