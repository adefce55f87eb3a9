// A title's values and charges: the net value as a table of cases, the rounding, the exit rules of the
// value fields, the currency of a new title and the exchange-closing panel, on a temporary database.
#include <QDate>
#include <QFrame>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "forms/EditorSupport.h"
#include "payables/values/ValoresRegras.h"
#include "payables/values/ValoresTitulo.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "support/ScopedState.h"

using namespace erp;
using erp::payables::EntradaValorLiquido;
using erp::test::Lista;

namespace {

// Gives a day of December 2026 as a day number, the form in which the rules and the date fields
// hold their dates.
double dia(int d) {
    return core::DateToDays(QDate(2026, 12, d));
}

// Friday 18, Saturday 19, Sunday 20, Monday 21, Tuesday 22 of December 2026.
TEST(ValorLiquido, TableOfCases) {
    struct Caso {
        const char* nome;
        EntradaValorLiquido e;
        double esperado;
    };
    // Each case starts from a title of 1000 seen on the given day, with everything else at its
    // default. The case then sets just the fields it is about.
    auto base = [](int hoje) {
        EntradaValorLiquido e;
        e.valor = 1000;
        e.hoje = dia(hoje);
        return e;
    };
    std::vector<Caso> casos;
    auto caso = [&](const char* nome, int hoje, double esperado, auto ajusta) {
        EntradaValorLiquido e = base(hoje);
        ajusta(e);
        casos.push_back({nome, e, esperado});
    };
    // A due date on a weekend is carried to Monday, so paying on the 21st is still in time and
    // nothing is added to the 1000.
    caso("due Saturday, seen Monday: no fine nor interest", 21, 1000, [](auto& e) {
        e.vencimentoOriginal = dia(19);
        e.multa = 10;
        e.moraDiaria = 2;
    });
    caso("due Sunday, seen Monday: none either", 21, 1000, [](auto& e) {
        e.vencimentoOriginal = dia(20);
        e.multa = 10;
        e.moraDiaria = 2;
    });
    // Once Monday has passed the days count from the Saturday itself: 22 - 19 = 3 days at 2, plus
    // the fine of 10, gives 1016.
    caso("due Saturday, seen Tuesday: fine and three days", 22, 1016, [](auto& e) {
        e.vencimentoOriginal = dia(19);
        e.multa = 10;
        e.moraDiaria = 2;
    });
    // Here the count starts on Monday the 14th: 7 days at 2 plus the fine of 10 gives 1024.
    // Counted from Saturday the 12th it would be 9 days and 1028.
    caso("due a Saturday a week before, seen Monday: from that Monday", 21, 1024, [](auto& e) {
        e.vencimentoOriginal = dia(12);
        e.multa = 10;
        e.moraDiaria = 2;
    });
    caso("due Saturday, seen Friday: one day of daily discount", 18, 998.5, [](auto& e) {
        e.vencimentoOriginal = dia(19);
        e.descontoDiario = 1.5;
    });
    // The limit day itself still earns the discount: 10 % of 1000 is 100. The next case moves
    // today one day on and gets nothing.
    caso("10 % discount while the limit is today", 18, 900, [](auto& e) {
        e.desconto = 10;
        e.descontoPercentual = true;
        e.dataDesconto = dia(18);
    });
    caso("10 % discount the day after its limit", 19, 1000, [](auto& e) {
        e.desconto = 10;
        e.descontoPercentual = true;
        e.dataDesconto = dia(18);
    });
    caso("discount by amount", 18, 970, [](auto& e) {
        e.desconto = 30;
        e.dataDesconto = dia(22);
    });
    // A discount counts only up to its limit date, so without one it is left out altogether.
    caso("discount without a limit date", 18, 1000, [](auto& e) { e.desconto = 30; });
    // Five days early at 1 a day plus the discount of 20 takes 25 off, so both kinds add up when
    // there is no abatement.
    caso("no abatement: discount and daily discount", 18, 975, [](auto& e) {
        e.vencimentoOriginal = dia(23);
        e.desconto = 20;
        e.dataDesconto = dia(22);
        e.descontoDiario = 1;
    });
    // With an abatement the two are no longer added: 1000 - 100 - 20 = 880, and the 5 of the daily
    // discount is ignored.
    caso("abatement: only the discount", 18, 880, [](auto& e) {
        e.abatimento = 100;
        e.vencimentoOriginal = dia(23);
        e.desconto = 20;
        e.dataDesconto = dia(22);
        e.descontoDiario = 1;
    });
    // The daily discount comes back when the discount is zero: 1000 - 100 - 5 = 895.
    caso("abatement without discount: the daily discount", 18, 895, [](auto& e) {
        e.abatimento = 100;
        e.vencimentoOriginal = dia(23);
        e.descontoDiario = 1;
    });
    caso("interest value", 18, 1007, [](auto& e) { e.valorJuros = 7; });
    caso("slip fee", 18, 1003.5, [](auto& e) { e.taxaBoleto = 3.5; });
    // A settled title owes nothing, so the result is 0 before fine or lateness is considered.
    caso("settled title", 22, 0, [](auto& e) {
        e.baixado = true;
        e.vencimentoOriginal = dia(19);
        e.multa = 10;
    });
    // The fine of 10 is added because day 0 is long past. No daily interest is set, so the number
    // of days late does not matter.
    caso("no due date counts as day 0: always late", 18, 1010, [](auto& e) { e.multa = 10; });
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(payables::valorLiquidoHoje(c.e), c.esperado) << c.nome;
}

TEST(ValorLiquido, CentsHalfToEvenOnTheScreenHalfAwayInTheDatabase) {
    // The two roundings part only on an exact half whose even neighbour lies nearer to zero: 2.665
    // gives 2.66 and 2.67. For 2.675 the even cent is 2.68, so both agree. Binary 2.675 is
    // slightly below the half, so the rounding must not go by its raw bits.
    const struct {
        double valor, tela, banco;
    } casos[] = {{2.675, 2.68, 2.68},    {2.665, 2.66, 2.67},   {0.125, 0.12, 0.13},
                 {-0.125, -0.12, -0.13}, {140.0, 140.0, 140.0}, {100.0049, 100.0, 100.0}};
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(payables::arredondaValor(c.valor), c.tela) << c.valor;
        EXPECT_DOUBLE_EQ(payables::arredondaBanco(c.valor), c.banco) << c.valor;
    }
}

class ValoresTituloTest : public test::TituloFixture {
protected:
    // The values tab is registered before any list is opened, since the detail takes its content
    // from there. The destructor removes the registration, so that tests after this one do not get
    // it.
    ValoresTituloTest() {
        payables::registraValoresTitulo();
        // The session asks the same clock that relogio holds still, so the database side and the
        // screen agree on the day.
        banco.session().setClock([] { return os::Clock::now(); });
        banco.exec(
            "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')");
        banco.exec(
            "INSERT INTO TORQA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, 46000, 5.25)");
    }
    ~ValoresTituloTest() override {
        banco.session().setClock({});
        payables::limpaGanchosTitulo();
    }
    // The detail hands out the content of a tab as a general type. The cast gives the tests the
    // exit methods and the panel, and a null result means that the values tab was not the content
    // found.
    payables::ValoresTitulo& valores(Lista& l) {
        auto* v =
            dynamic_cast<payables::ValoresTitulo*>(l.detalhe().conteudoAba(payables::AbaTitulo::Valores));
        EXPECT_NE(v, nullptr);
        return *v;
    }
    // Holds the time at Friday 18 December 2026, the day many cases of the table above use.
    test::ScopedClock relogio{QDateTime(QDate(2026, 12, 18), QTime(10, 0))};
};

// The steps share one edited row of 1000, and the fine and daily interest set early are still
// there for the net value at the end.
TEST_F(ValoresTituloTest, ExitRulesKeepTheChargesConsistent) {
    titulo(8);
    Lista l;
    l.abre(8);
    auto& v = valores(l);
    auto f = [&](const char* n) { return l.q().FieldByName(n); };
    l.q().Edit();
    f("VALOR")->SetValue(1000.0);

    f("JUROS_MULTA")->SetValue(2.0);
    // 2 % of 1000 is the fine of 20.
    v.PercMultaExit();
    EXPECT_DOUBLE_EQ(f("MULTA")->AsFloat(), 20);

    // An interest value clears the daily interest and its percentage; a percentage clears the value.
    f("MORA_DIARIA")->SetValue(3.0);
    f("JUROS_MORA")->SetValue(0.3);
    f("VALOR_JUROS")->SetValue(15.0);
    v.ValorJurosExit();
    EXPECT_DOUBLE_EQ(f("MORA_DIARIA")->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(f("JUROS_MORA")->AsFloat(), 0);
    f("JUROS_MORA")->SetValue(0.5);
    // 0.5 % of 1000 gives 5 a day, and the interest value of 15 typed before is cleared, so the
    // two kinds of interest are not charged together.
    v.PercMoraExit();
    EXPECT_DOUBLE_EQ(f("MORA_DIARIA")->AsFloat(), 5);
    EXPECT_DOUBLE_EQ(f("VALOR_JUROS")->AsFloat(), 0);

    // A daily discount clears the discount and its date; a discount clears the daily discount.
    f("DESCONTO")->SetValue(10.0);
    f("DATA_DESCONTO")->SetValue(dia(20));
    f("DESCONTO_DIARIO")->SetValue(1.0);
    v.DescontoDiarioExit();
    EXPECT_DOUBLE_EQ(f("DESCONTO")->AsFloat(), 0);
    EXPECT_TRUE(f("DATA_DESCONTO")->IsNull());
    f("DESCONTO")->SetValue(10.0);
    v.DescontoExit();
    EXPECT_DOUBLE_EQ(f("DESCONTO_DIARIO")->AsFloat(), 0);
    // The limit date is still empty here but its field is open, as a discount needs one. With a
    // discount of zero, below, the date is cleared and the field locked.
    EXPECT_TRUE(l.detalhe().DBDateEdit4->isEnabled());
    f("DESCONTO")->SetValue(0.0);
    f("DATA_DESCONTO")->SetValue(dia(20));
    v.DescontoExit();
    EXPECT_TRUE(f("DATA_DESCONTO")->IsNull());
    EXPECT_FALSE(l.detalhe().DBDateEdit4->isEnabled());

    // The net value follows: due 46030 (long past), fine 20, 5 a day.
    const double atraso = dia(18) - 46030;
    v.MoraExit();
    EXPECT_NEAR(f("VALOR_LIQUIDO")->AsFloat(), 1000 + 20 + 5 * atraso, 1e-6);
    EXPECT_EQ(dialogos->texts(), QStringList());
}

TEST_F(ValoresTituloTest, DueDatesAndTheDiscountLimit) {
    titulo(8);
    Lista l;
    l.abre(8);
    auto& v = valores(l);
    auto f = [&](const char* n) { return l.q().FieldByName(n); };
    l.q().Edit();
    // A limit after the due date is emptied with its message, whichever was typed last.
    f("DATA_DESCONTO")->SetValue(46031);
    v.DataDescontoExit();
    EXPECT_TRUE(f("DATA_DESCONTO")->IsNull());
    f("DATA_DESCONTO")->SetValue(46031);
    v.VencimentoExit();
    EXPECT_TRUE(f("DATA_DESCONTO")->IsNull());
    EXPECT_EQ(dialogos->texts(),
              QStringList(2, "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de "
                             "Vencimento do Título!"));
    f("DATA_DESCONTO")->SetValue(46030);
    dialogos->clear();
    v.DataDescontoExit();
    EXPECT_EQ(f("DATA_DESCONTO")->AsFloat(), 46030);
    EXPECT_EQ(dialogos->texts(), QStringList());

    f("DATA_VENCIMENTO")->Clear();
    // An empty due date stops the exit with EAbort, while a wrong discount limit above just showed
    // its message and was cleared.
    EXPECT_THROW(v.VencimentoExit(), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{"Atenção! Informe a data de vencimento! "});
    // The due date takes the first due date only when its field can take the focus.
    f("DATA_VENCIMENTO_ORIGINAL")->SetValue(46040);
    // The detail has not been shown yet, so the field cannot take the focus and the date is not
    // copied.
    v.VencimentoOriginalExit();
    EXPECT_TRUE(f("DATA_VENCIMENTO")->IsNull());
    // The form is shown, its tab brought forward and the field enabled, so that it can take the
    // focus. The row must also be in edit, which is asserted so that a failure below is not blamed
    // on the copying.
    l.detalhe().show();
    l.detalhe().PageControl1->setCurrentWidget(l.detalhe().TabSheet1);
    ASSERT_TRUE(erp::forms::editando(l.q()));
    l.detalhe().DBDateEdit3->setEnabled(true);
    v.VencimentoOriginalExit();
    EXPECT_EQ(f("DATA_VENCIMENTO")->AsFloat(), 46040);
}

// The exit methods also run when a user merely moves through the fields. In Browse they must
// neither start an edit nor replace the net value, even though today's would differ from the
// stored one.
TEST_F(ValoresTituloTest, ConsultingATitleWritesNothing) {
    titulo(8);
    Lista l;
    l.abre(8);
    auto& v = valores(l);
    const QVariant antes = l.q().FieldByName("VALOR_LIQUIDO")->Value();
    l.q().FieldByName("JUROS_MULTA");
    v.PercMultaExit();
    v.ValorExit();
    EXPECT_EQ(l.q().State(), db::DataSetState::Browse);
    EXPECT_EQ(l.q().FieldByName("VALOR_LIQUIDO")->Value(), antes);
}

TEST_F(ValoresTituloTest, ANewTitleConvertsByTheConfiguredNationalCurrency) {
    // The national currency is index 2 here: index 1 is then a foreign one.
    banco.exec("UPDATE TORQA.CONFIG_TORQA SET MOEDA_NACIONAL = 2");
    // One unit of index 1 is now worth 0.2 of the national currency, so 100 becomes 20. The
    // quotation is dated before the issue date, so the conversion has to accept an earlier one.
    banco.exec("INSERT INTO TORQA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (1, 46000, 0.2)");
    struct Caso {
        int indice;
        double total, nacional, atualizado;
    } casos[] = {{2, 100, 100, 100}, {1, 100, 20, 20}};
    for (const auto& c : casos) {
        Lista l;
        l.abre(1);
        auto& v = valores(l);
        l.q().Append();
        auto f = [&](const char* n) { return l.q().FieldByName(n); };
        f("CODIGO_INDICE")->SetValue(c.indice);
        f("DATA_EMISSAO")->SetValue(dia(18));
        f("VALOR")->SetValue(100.0);
        v.ValorExit();
        // The total and the open amount stay in the title's own currency, while the title's value
        // and the updated value are converted. For index 2, now the national one, all four are
        // 100.
        EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), c.total) << c.indice;
        EXPECT_DOUBLE_EQ(f("VALOR_TITULO")->AsFloat(), c.nacional) << c.indice;
        EXPECT_DOUBLE_EQ(f("VALOR_ATUALIZADO")->AsFloat(), c.atualizado) << c.indice;
        EXPECT_DOUBLE_EQ(f("VALOR_ABERTO")->AsFloat(), 100) << c.indice;
        l.q().Cancel();
    }
}

TEST_F(ValoresTituloTest, TheExchangeClosingShowsForAForeignTitleAndClearsOnlyWhenEditable) {
    // Both titles hold the same closing date and rate and differ just in their currency, so what
    // happens to the panel depends on that alone.
    titulo(8, ", DATA_FECHAMENTO_CAMBIO, VALOR_FECHAMENTO_CAMBIO", ", 46001, 5.1");
    titulo(9, ", DATA_FECHAMENTO_CAMBIO, VALOR_FECHAMENTO_CAMBIO", ", 46001, 5.1");
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_PAGAR = 8");
    {
        Lista l;
        l.abre(8);
        auto& v = valores(l);
        v.AtualizaFechamentoCambio();
        // isHidden is asked because the form itself is not shown: isVisible would be false for
        // every control in it.
        EXPECT_FALSE(v.pnlFechamentoCambio->isHidden());
    }
    // A national title: hidden; cleared while the title may be changed, never in view-only mode.
    Lista l;
    l.abre(9);
    auto& v = valores(l);
    auto f = [&](const char* n) { return l.q().FieldByName(n); };
    l.detalhe().AtivaOuDesativa = 0;
    // The panel is hidden, but the row stays in Browse and keeps its closing date. Looking at a
    // title must not change it.
    v.AtualizaFechamentoCambio();
    EXPECT_TRUE(v.pnlFechamentoCambio->isHidden());
    EXPECT_EQ(l.q().State(), db::DataSetState::Browse);
    EXPECT_FALSE(f("DATA_FECHAMENTO_CAMBIO")->IsNull());
    l.q().Edit();
    // With the row in edit the same title loses the closing date and its rate goes to 0, and the
    // currency's name is filled in.
    v.IndiceExit();
    EXPECT_TRUE(f("DATA_FECHAMENTO_CAMBIO")->IsNull());
    EXPECT_DOUBLE_EQ(f("VALOR_FECHAMENTO_CAMBIO")->AsFloat(), 0);
    EXPECT_EQ(f("DESCRICAO_INDICE")->AsString(), "Real");

    f("CODIGO_INDICE")->Clear();
    // An empty currency brings the message without an exception, so the exit itself goes on to its
    // end.
    v.IndiceExit();
    EXPECT_EQ(dialogos->texts(), QStringList{"Moeda Inválida"});
}

} // namespace
