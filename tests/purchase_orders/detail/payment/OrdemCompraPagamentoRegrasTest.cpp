// Rules of the order's payment forms: due dates over the company's working days, instalments against the
// day's cash, and the checks of a payment row before it is saved, with percentages compared as stored.
#include <gtest/gtest.h>

#include "platform/core/Format.h"
#include "platform/erpdb/ErpDatabase.h"
#include "purchase_orders/detail/payment/OrdemCompraPagamentoRegras.h"
#include "support/ErpTestDatabase.h"

namespace erp::test {
namespace {

namespace pg = purchase_orders::pagamento;

// Due dates with the stand-in's own working-day function: 2026-03-06 is a Friday, 2026-03-09 a Monday made a
// holiday of company 1 only, 2026-03-10 a holiday of every company.
class VencimentoFormaPagamento : public ::testing::Test {
protected:
    VencimentoFormaPagamento() {
        banco.exec(QStringLiteral("INSERT INTO TORQA.FERIADO (CODIGO_EMPRESA, DATA_FERIADO, DESCRICAO) VALUES"
                                  " (1, :D, 'Municipal')"),
                   binds(QDate(2026, 3, 9)));
        banco.exec(QStringLiteral("INSERT INTO TORQA.FERIADO (CODIGO_EMPRESA, DATA_FERIADO, DESCRICAO) VALUES"
                                  " (NULL, :D, 'Nacional')"),
                   binds(QDate(2026, 3, 10)));
    }
    // The date goes in as the day number of its midnight, so it has no fraction of a day. diaUtil
    // starts from the same set and adds :E to it.
    static db::Binds binds(const QDate& d) {
        db::Binds b;
        b.set(QStringLiteral("D"), core::DateTimeToDays(d.startOfDay()));
        return b;
    }
    // The returned function asks the database for each date: the company and the day number go in,
    // and the day number that comes back is turned into a date again. It captures the fixture by
    // pointer, so it must not outlive the test.
    pg::DiaUtil diaUtil(int empresa) {
        return [this, empresa](const QDate& d) {
            db::Binds b = binds(d);
            b.set(QStringLiteral("E"), empresa);
            return core::DaysToDateTime(
                       banco
                           .scalar(
                               QStringLiteral("SELECT TORQA_FIN.PKG_FINANCEIRO.DIA_UTIL(:E, :D) FROM DUAL"),
                               b)
                           .toDouble())
                .date();
        };
    }
    ErpTestDatabase banco;
};

TEST_F(VencimentoFormaPagamento, DiasDaFormaSobreOAbateEmDiaUtilComAlcada) {
    // February 2026 has 28 days, so 30 days from the 5th is Saturday 2026-03-07. For company 1 the
    // date then passes Sunday, its own holiday on the 9th and the national one on the 10th, and
    // stops on the 11th; company 2 already stops on the 9th.
    const QDate abate(2026, 2, 5); // Thursday
    struct Caso {
        const char* nome;
        // A typed date is kept only when the row has one and its previous days equal the new ones.
        // With 30 and 30, 2026-04-01 stays; with 15 before and 30 now, the date is counted again
        // from the slaughter; with no date the equal days do not matter.
        std::optional<QDate> dataAtual;
        std::optional<int> diasAnteriores;
        int dias;
        bool alcada;
        int empresa;
        QDate esperada;
    } casos[] = {
        {"à vista no abate", {}, {}, 0, true, 1, abate},
        {"30 dias caem num sábado: segunda é feriado da empresa, terça nacional",
         {},
         {},
         30,
         true,
         1,
         QDate(2026, 3, 11)},
        {"outra empresa: o sábado vai à segunda, feriado só da empresa 1",
         {},
         {},
         30,
         true,
         2,
         QDate(2026, 3, 9)},
        {"29 dias numa sexta útil", {}, {}, 29, true, 1, QDate(2026, 3, 6)},
        {"32 dias: feriado da empresa", {}, {}, 32, true, 1, QDate(2026, 3, 11)},
        {"33 dias noutra empresa: feriado nacional", {}, {}, 33, true, 2, QDate(2026, 3, 11)},
        {"31 dias noutra empresa: domingo vai à segunda", {}, {}, 31, true, 2, QDate(2026, 3, 9)},
        {"sem alçada a data não é ajustada", {}, {}, 30, false, 1, QDate(2026, 3, 7)},
        {"mesma forma (mesmos dias) mantém a data digitada", QDate(2026, 4, 1), 30, 30, true, 1,
         QDate(2026, 4, 1)},
        {"outra forma recalcula a partir do abate", QDate(2026, 4, 1), 15, 30, true, 1, QDate(2026, 3, 11)},
        {"linha sem data calcula mesmo com os mesmos dias", {}, 30, 30, false, 1, QDate(2026, 3, 7)},
    };
    for (const Caso& c : casos) {
        pg::EntradaVencimento e;
        e.dataAtual = c.dataAtual;
        e.diasAnteriores = c.diasAnteriores;
        e.dias = c.dias;
        e.dataAbate = abate;
        // Without the allowance the working-day function has no effect on the result: the 30-day
        // case stays on Saturday 2026-03-07.
        e.alcadaAtiva = c.alcada;
        EXPECT_EQ(pg::dataVencimento(e, diaUtil(c.empresa)), c.esperada) << c.nome;
    }
}

// The instalment is the percentage of the total rounded to cents, and it is this rounded value
// that meets the cash. 10.1 % of 2,675.00 is 270.175, so 270.18: it fits a cash of 270.18 and
// exceeds one of 270.17, and an equal amount is still OK.
TEST(ParcelaFormaPagamento, ValorEmCentavosContraOCaixaDoDia) {
    struct Caso {
        double percentual, total, caixa;
        double valor;
        const char* status;
    } casos[] = {
        {100, 150000.00, 150000.00, 150000.00, "OK"},       // exactly the cash
        {100, 150000.01, 150000.00, 150000.01, "Excedido"}, // one cent over
        {33.3333, 1000.00, 333.33, 333.33, "OK"},           // 333.333 is 333.33 in cents
        {10.1, 2675.00, 270.18, 270.18, "OK"},              // 270.175 rounds half away to 270.18
        {10.1, 2675.00, 270.17, 270.18, "Excedido"},
        {50, 0, 0, 0, "OK"},                // no items yet
        {60, 100000, 0, 60000, "Excedido"}, // no allowance row: no cash
    };
    for (const Caso& c : casos) {
        const pg::Parcela p = pg::parcela(c.percentual, c.total, c.caixa);
        EXPECT_DOUBLE_EQ(p.valor, c.valor) << c.percentual << " de " << c.total;
        EXPECT_EQ(pg::statusCaixa(p), QString::fromLatin1(c.status)) << c.percentual << " de " << c.total;
    }
}

// The stored percentages of the other rows, summed as doubles the way the database hands them over.
double soma(std::initializer_list<double> valores) {
    // Adding one by one from zero, in list order, matters: another order or a multiplication could
    // end in a different last bit, and the comparison with noveVezes101 is exact.
    double s = 0;
    for (double v : valores)
        s += v;
    return s;
}

TEST(GravacaoFormaPagamento, PercentuaisComparadosComoGravados) {
    const QDate abate(2026, 2, 5);
    // Added in a loop and not written as 90.9, so that the sum carries the binary error of nine
    // additions.
    double noveVezes101 = 0;
    for (int i = 0; i < 9; ++i)
        noveVezes101 += 10.1;
    // Guards the premise of the first cases: if this sum were exactly 100, they would pass even
    // with a raw comparison and prove nothing about the rounding.
    ASSERT_NE(noveVezes101 + 9.1, 100.0);
    const double tresVezes2135 = 21.35 + 21.35 + 21.35;
    ASSERT_GT(tresVezes2135 + 35.95, 100.0); // what a raw comparison would refuse
    struct Caso {
        const char* nome;
        // Code and percentage are variants because they may arrive empty, as a number or as typed
        // text, and each form has its own outcome: an empty percentage is reported as required, an
        // unreadable one as invalid.
        QVariant codigo;
        QVariant percentual;
        // The cases fix the precision at four decimals: 9.1001 beside 90.9 gives 100.0001 and is
        // refused, while 0.00001 becomes zero and counts as a percentage not given. The tiny
        // excess of a sum of doubles disappears in the same rounding.
        double outras;
        QString esperada;
    } casos[] = {
        {"10,1 x 9 + 9,1 fecha 100", 1, 9.1, noveVezes101, {}},
        {"texto com vírgula", 1, QStringLiteral("9,1"), noveVezes101, {}},
        {"21,35 x 3 + 35,95 fecha 100", 1, 35.95, tresVezes2135, {}},
        {"um décimo de milésimo além de 100", 1, 9.1001, noveVezes101, pg::msg::SomaPercentual},
        {"50 ao lado de 50 gravados", 1, 50, 50, {}},
        {"60 ao lado de 50 gravados", 1, 60, 50, pg::msg::SomaPercentual},
        {"sozinho acima de 100", 1, 100.5, 0, pg::msg::SomaPercentual},
        {"zero", 1, 0, 0, pg::msg::PercentualNecessario},
        {"vazio", 1, QVariant(), 0, pg::msg::PercentualNecessario},
        {"arredonda a zero na precisão gravada", 1, 0.00001, 0, pg::msg::PercentualNecessario},
        {"negativo", 1, -10, 0, pg::msg::PercentualInvalido},
        {"não numérico", 1, QStringLiteral("dez"), 0, pg::msg::PercentualInvalido},
        {"não numérico sem código", QVariant(), QStringLiteral("1e999"), 0, pg::msg::PercentualInvalido},
        {"código não numérico", QStringLiteral("abc"), 10, 0, pg::msg::CodigoInvalido},
        {"código negativo", -3, 10, 0, pg::msg::CodigoInvalido},
        {"código fracionário", 1.5, 10, 0, pg::msg::CodigoInvalido},
        {"sem código o percentual não é exigido", QVariant(), QVariant(), 0, {}},
    };
    // Slaughter date and species are valid in each case, so a refusal can only come from the code
    // or the percentage. An unreadable percentage is refused even without a code, although without
    // a code an empty one is accepted.
    for (const Caso& c : casos) {
        pg::EntradaGravacao e;
        e.codigo = c.codigo;
        e.percentual = c.percentual;
        e.somaOutras = c.outras;
        e.dataAbate = abate;
        e.especie = QStringLiteral("DP");
        // An empty string means that the row may be saved; otherwise the result is the message to
        // show.
        EXPECT_EQ(pg::recusaGravacao(e), c.esperada) << c.nome;
    }
    // Confirms that soma, which adds as the database would hand the values over, reaches the very
    // same double as the loop above, so the cases rest on a realistic sum.
    EXPECT_EQ(soma({10.1, 10.1, 10.1, 10.1, 10.1, 10.1, 10.1, 10.1, 10.1}), noveVezes101);
}

TEST(GravacaoFormaPagamento, DataDoPagamentoEEspecie) {
    const QDate abate(2026, 2, 5);
    struct Caso {
        const char* nome;
        QVariant codigo;
        // The date comes either as a day number or as typed text with the day first: "04/02/2026"
        // is 4 February, one day before the slaughter, and so refused; read as 2 April it would
        // pass. 31 February is refused as invalid, not moved into March.
        QVariant data;
        QString especie;
        QString esperada;
    } casos[] = {
        {"no dia do abate", 1, core::DateTimeToDays(abate.startOfDay()), QStringLiteral("DP"), {}},
        {"um dia antes do abate, mesmo à vista", 1, core::DateTimeToDays(abate.addDays(-1).startOfDay()),
         QStringLiteral("DP"), pg::msg::DataMenorQueAbate},
        {"digitada antes do abate", 1, QStringLiteral("04/02/2026"), QStringLiteral("DP"),
         pg::msg::DataMenorQueAbate},
        {"digitada inválida", 1, QStringLiteral("31/02/2026"), QStringLiteral("DP"), pg::msg::DataInvalida},
        {"sem data", 1, QVariant(), QStringLiteral("DP"), {}},
        {"sem espécie", 1, QVariant(), QString(), pg::msg::EspecieIncorreta},
        {"sem espécie nem código", QVariant(), QVariant(), QStringLiteral("  "), pg::msg::EspecieIncorreta},
    };
    for (const Caso& c : casos) {
        pg::EntradaGravacao e;
        e.codigo = c.codigo;
        // A row without a code needs no percentage, and one with a code gets 100, so the
        // percentage rules stay quiet and the date or species decides. The species is required
        // even without a code, and blanks alone do not count as one.
        e.percentual = c.codigo.isNull() ? QVariant() : QVariant(100);
        e.data = c.data;
        e.dataAbate = abate;
        e.especie = c.especie;
        EXPECT_EQ(pg::recusaGravacao(e), c.esperada) << c.nome;
    }
}

TEST(GravacaoFormaPagamento, DiasMinimosPelaContaDeEmpenho) {
    const QString vista = QStringLiteral("2.1.1.01"), prazo = QStringLiteral("2.1.1.02"),
                  transf = QStringLiteral("2.1.1.09");
    // The transfer flag wins over the kind of payment. Otherwise only "VI" takes the cash code,
    // and any other kind, even an empty one, takes the term code.
    EXPECT_EQ(pg::codigoEmpenho(false, QStringLiteral("VI"), transf, vista, prazo), vista);
    EXPECT_EQ(pg::codigoEmpenho(false, QStringLiteral("PR"), transf, vista, prazo), prazo);
    EXPECT_EQ(pg::codigoEmpenho(false, QString(), transf, vista, prazo), prazo);
    EXPECT_EQ(pg::codigoEmpenho(true, QStringLiteral("VI"), transf, vista, prazo), transf);
    // An empty transfer code is returned as it is; there is no fall back to the cash or term code.
    EXPECT_EQ(pg::codigoEmpenho(true, QStringLiteral("PR"), QString(), vista, prazo), QString());

    struct Caso {
        std::optional<int> padrao, conta;
        int dias;
        QString esperada;
    } casos[] = {
        {10, {}, 5, pg::msg::diasMinimosPadrao(10)},
        {10, {}, 10, {}},
        {10, 20, 15, pg::msg::diasMinimosConta(prazo, 20)},
        {30, 5, 15, {}}, // the code's own minimum replaces the company's
        {{}, {}, 0, {}},
    };
    // The code's own minimum, when present, is used instead of the company's, whether higher or
    // lower: 15 days fail against 20 although the company asks for 10, and pass against 5 although
    // it asks for 30. Reaching the minimum exactly is enough, and with no minimum even 0 days
    // pass.
    for (const Caso& c : casos) {
        pg::EntradaDiasMinimos e;
        e.diasPadrao = c.padrao;
        e.diasConta = c.conta;
        e.dias = c.dias;
        e.conta = prazo;
        EXPECT_EQ(pg::recusaDiasMinimos(e), c.esperada) << c.dias;
    }
    // The cases above build their expectation with the same function, so only this literal pins
    // the wording, including the carriage return after the first sentence.
    EXPECT_EQ(
        pg::msg::diasMinimosPadrao(10),
        QStringLiteral("A forma de pagamento nao será gravada!\rA data informada deverá ser maior que 10 "
                       "dias! Por favor, verifique a configuração nos Parametros Financeiros, Guia "
                       "Vencimentos! "));

    // The term is refused only with 2 and 1 in the first two arguments, a negotiated minimum above
    // zero and fewer days than that minimum. Each call below changes one of these and passes. The
    // message takes the form's days first and the minimum second, the reverse of this call.
    EXPECT_EQ(pg::recusaPrazoNegociado(2, 1, 30, 15), pg::msg::prazoMinimoNegociado(15, 30));
    EXPECT_EQ(
        pg::msg::prazoMinimoNegociado(15, 30),
        QStringLiteral("Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui 15 dias "
                       "de prazo e o Prazo Mínimo negociado é de 30 dias"));
    EXPECT_EQ(pg::recusaPrazoNegociado(2, 1, 30, 30), QString());
    EXPECT_EQ(pg::recusaPrazoNegociado(1, 1, 30, 15), QString());
    EXPECT_EQ(pg::recusaPrazoNegociado(2, 0, 30, 15), QString());
    EXPECT_EQ(pg::recusaPrazoNegociado(2, 1, 0, 15), QString());
}

} // namespace
} // namespace erp::test
