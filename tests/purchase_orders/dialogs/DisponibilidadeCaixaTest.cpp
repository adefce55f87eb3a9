// The cash availability: the working-day functions of the stand-in, the seven days of the allowance query
// and the dialog's base-date rule, grid and footer sums, with the server's clock on Monday 2026-03-02.
#include <QDateEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/core/DayNumber.h"
#include "platform/core/Format.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/dialogs/DisponibilidadeCaixaRegras.h"
#include "purchase_orders/dialogs/U_DisponibilidadeCaixaDetalhe.h"
#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

namespace po = purchase_orders;

// Seven-day lists that start at kHoje are worked out by hand from this date, so moving it also
// moves those expected days and their place among the holidays.
const QDate kHoje(2026, 3, 2); // a Monday

QDate d(int mes, int dia) {
    return QDate(2026, mes, dia);
}

// gtest builds a new fixture for each test, so the fixed clock and the three holidays are in place
// before a test body creates a dialog.
class DisponibilidadeCaixa : public ::testing::Test {
protected:
    DisponibilidadeCaixa() {
        banco.session().setClock([] { return QDateTime(kHoje, QTime(14, 30)); });
        // Tuesday 10 is company 1's holiday, Friday 13 every company's.
        feriado(1, d(3, 10));
        // An empty QVariant is bound as a null company, and that null is what makes the holiday
        // count for companies 1 and 2 alike.
        feriado(QVariant(), d(3, 13));
        // Wednesday 11 closes company 2 only, the mirror of Tuesday 10 for company 1, so a lookup
        // that mixed up the companies fails in both directions.
        feriado(2, d(3, 11));
    }

    void feriado(const QVariant& empresa, const QDate& dia) {
        db::Binds b;
        b.set(QStringLiteral("E"), empresa);
        b.set(QStringLiteral("D"), core::DayNumber(dia));
        banco.exec(QStringLiteral("INSERT INTO TORQA.FERIADO (CODIGO_EMPRESA, DATA_FERIADO) VALUES (:E, :D)"),
                   b);
    }

    // Each call adds one row with its own sequence id, so the same company and day may be given
    // twice. An empty QVariant leaves its amount null. There is no total among the columns: the
    // tests expect VALOR_TOTAL to come out of the query.
    void alcada(int empresa, const QDate& dia, const QVariant& previsto, const QVariant& comprado,
                const QVariant& faturado, const QVariant& realizado, const QVariant& disponivel) {
        db::Binds b;
        b.set(QStringLiteral("E"), empresa);
        b.set(QStringLiteral("D"), core::DayNumber(dia));
        b.set(QStringLiteral("P"), previsto);
        b.set(QStringLiteral("C"), comprado);
        b.set(QStringLiteral("F"), faturado);
        b.set(QStringLiteral("R"), realizado);
        b.set(QStringLiteral("X"), disponivel);
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ALCADA_COMPRA_DIARIA (ID_ALCADA_COMPRA_DIARIA,"
                                  " CODIGO_EMPRESA, DATA, CAIXA_PREVISTO, VALOR_COMPRADO, VALOR_FATURADO,"
                                  " REALIZADO, CAIXA_DISPONIVEL) VALUES"
                                  " (TORQA_PEC.SQ_ALCADA_COMPRA_DIARIA.NEXTVAL, :E, :D, :P, :C, :F, :R, :X)"),
                   b);
    }

    // The call is pasted into the SELECT as text while its arguments are bound. D2 is bound only
    // for a valid second date, so a call that names just :E and :D1 gets no surplus bind.
    QVariant funcao(const QString& chamada, int empresa, const QDate& de, const QDate& ate = {}) {
        db::Binds b;
        b.set(QStringLiteral("E"), empresa);
        b.set(QStringLiteral("D1"), core::DayNumber(de));
        if (ate.isValid()) b.set(QStringLiteral("D2"), core::DayNumber(ate));
        return banco.scalar(QStringLiteral("SELECT %1 FROM DUAL").arg(chamada), b);
    }

    // The dialog loaded as the order detail loads it, for `empresa` from `base`.
    std::unique_ptr<TF_DisponibilidadeCaixaDetalhe> carrega(int empresa, const QDate& base) {
        // Company and date are set after AfterConstruction, which leaves company 1 and the
        // server's day in place. The base must not lie before kHoje, or the dialog puts today
        // back. The click comes last because it is what loads the query.
        auto f = std::make_unique<TF_DisponibilidadeCaixaDetalhe>();
        f->AfterConstruction();
        f->vCodigoEmpresa = empresa;
        f->cxDatalInicioVigencia->setDate(base);
        f->B_LocalizaClick();
        return f;
    }

    // Walks the query to its end and leaves the cursor there, so a caller has to call First again
    // before it reads fields.
    static QStringList dias(TF_DisponibilidadeCaixaDetalhe& f) {
        QStringList r;
        auto& q = f.Q_AlcadaCompraDiaria;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("DATA"))->AsDateTime().date().toString(QStringLiteral("dd"));
        return r;
    }

    ErpTestDatabase banco;
    ScopedDialogs dialogos;
};

TEST_F(DisponibilidadeCaixa, DiasUteisPulamFimDeSemanaEFeriadosDaEmpresa) {
    // Both ends of the span count, so a single working day gives 1. March 2 to 15 has ten
    // weekdays: company 1 loses the 10th and 13th, company 2 the 11th and 13th, and both keep 8.
    struct Caso {
        int empresa;
        QDate de, ate;
        int uteis;
    } casos[] = {
        {1, d(3, 2), d(3, 2), 1},                             // Monday
        {1, d(3, 7), d(3, 8), 0},                             // the weekend
        {1, d(3, 10), d(3, 10), 0},                           // company 1's holiday
        {2, d(3, 10), d(3, 10), 1},                           // not company 2's
        {2, d(3, 13), d(3, 13), 0},                           // everyone's holiday
        {1, d(3, 2), d(3, 15), 8},                            // two weeks less two holidays
        {2, d(3, 2), d(3, 15), 8},  {1, d(3, 5), d(3, 4), 0}, // an empty span
    };
    for (const auto& c : casos)
        EXPECT_EQ(funcao(QStringLiteral("torqa.dias_uteis(:E, :D1, :D2)"), c.empresa, c.de, c.ate).toInt(),
                  c.uteis)
            << c.empresa << ' ' << c.de.toString(Qt::ISODate).toStdString();

    // The expected day is the first working day on or after the given one. From Friday 13 the
    // holiday, Saturday and Sunday are passed over in one call, which gives Monday 16.
    struct Proximo {
        int empresa;
        QDate dia, util;
    } proximos[] = {
        {1, d(3, 4), d(3, 4)},                            // a working day is itself
        {1, d(3, 7), d(3, 9)},                            // Saturday → Monday
        {1, d(3, 10), d(3, 11)},                          // holiday → the day after
        {2, d(3, 11), d(3, 12)}, {1, d(3, 13), d(3, 16)}, // Friday's holiday and the weekend
    };
    for (const auto& p : proximos) {
        // The function answers with a day number, so the date part is split off before it is
        // compared.
        const QVariant v =
            funcao(QStringLiteral("torqa_fin.pkg_financeiro.dia_util(:E, :D1)"), p.empresa, p.dia);
        EXPECT_EQ(core::SplitDayNumber(v.toDouble()).date, p.util)
            << p.dia.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(DisponibilidadeCaixa, SeteDiasUteisComAsLinhasSomadasPorDia) {
    // The nulls here meet real amounts in the next row, so the sums of the 9th show that a null
    // does not swallow the other value: 1000.10 + 500 = 1500.10, and null + 50.05 = 50.05.
    alcada(1, d(3, 9), 1000.10, 300.20, QVariant(), QVariant(), 699.90);
    alcada(1, d(3, 9), 500, 100, 50.05, 20, 349.95);   // a second row of the same day
    // This row and the next three must stay out of the result. Their large repeated digits would
    // show at once in a day's amounts or in a footer sum.
    alcada(1, d(3, 10), 9999, 9999, 9999, 9999, 9999); // the holiday
    alcada(1, d(3, 7), 8888, 8888, 8888, 8888, 8888);  // Saturday
    alcada(1, d(3, 3), 7777, 7777, 7777, 7777, 7777);  // before the base date
    alcada(2, d(3, 11), 6666, 6666, 6666, 6666, 6666); // another company
    alcada(1, d(3, 18), 2000, QVariant(), 150.25, QVariant(), 1849.75);

    // From a Saturday: Monday 9 on, without the two holidays.
    const auto f = carrega(1, d(3, 7));
    EXPECT_EQ(dias(*f), (QStringList{"09", "11", "12", "16", "17", "18", "19"}));
    auto& q = f->Q_AlcadaCompraDiaria;
    q.First();
    // Reads from whatever row the cursor is on, so the same call gives the 9th's amounts now and
    // the 11th's after q.Next().
    auto v = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c))->AsFloat(); };
    EXPECT_DOUBLE_EQ(v("CAIXA_PREVISTO"), 1500.10);
    EXPECT_DOUBLE_EQ(v("VALOR_COMPRADO"), 400.20);
    EXPECT_DOUBLE_EQ(v("VALOR_FATURADO"), 50.05);
    EXPECT_DOUBLE_EQ(v("VALOR_TOTAL"), 450.25); // an empty invoiced amount counts 0
    EXPECT_DOUBLE_EQ(v("REALIZADO"), 20);
    EXPECT_DOUBLE_EQ(v("CAIXA_DISPONIVEL"), 1049.85);
    // The second day is the 11th, where the only row belongs to company 2. The day is still
    // listed, with zeros instead of nulls.
    q.Next();
    EXPECT_DOUBLE_EQ(v("CAIXA_PREVISTO"), 0); // a day without a row
    EXPECT_DOUBLE_EQ(v("VALOR_TOTAL"), 0);

    // The footer sums, in the amounts' format.
    ui::DbGrid& g = *f->cxGrid1;
    auto rodape = [&g](const char* c) { return g.footerText(g.columnIndex(QString::fromLatin1(c))); };
    const QString mascara = QStringLiteral("##,###,##0.00");
    // The footers add the 9th and the 18th. Planned is 1500.10 + 2000 = 3500.10, the total is
    // 450.25 + 150.25 = 600.50 and available is 1049.85 + 1849.75 = 2899.60.
    EXPECT_EQ(rodape("CAIXA_PREVISTO"), core::FormatFloat(mascara, 3500.10));
    EXPECT_EQ(rodape("VALOR_COMPRADO"), core::FormatFloat(mascara, 400.20));
    EXPECT_EQ(rodape("VALOR_FATURADO"), core::FormatFloat(mascara, 200.30));
    EXPECT_EQ(rodape("VALOR_TOTAL"), core::FormatFloat(mascara, 600.50));
    EXPECT_EQ(rodape("REALIZADO"), core::FormatFloat(mascara, 20));
    EXPECT_EQ(rodape("CAIXA_DISPONIVEL"), core::FormatFloat(mascara, 2899.60));
    EXPECT_EQ(g.footerText(g.columnIndex(QStringLiteral("DATA"))), QString());
    EXPECT_TRUE(dialogos->texts().isEmpty());
}

TEST_F(DisponibilidadeCaixa, EmpresaSemAlcadaMostraSeteDiasDeZeros) {
    // The row is company 1's but its day falls inside the span shown for company 2, so a query
    // that forgot the company would turn the zeros into amounts.
    alcada(1, d(3, 3), 100, 10, 10, 10, 80);
    const auto f = carrega(2, kHoje);
    // Company 2 works on Tuesday 10 but not on Wednesday 11 nor Friday 13.
    EXPECT_EQ(dias(*f), (QStringList{"02", "03", "04", "05", "06", "09", "10"}));
    ui::DbGrid& g = *f->cxGrid1;
    // The text is written out instead of going through FormatFloat, which pins the decimal comma
    // as well as the zero.
    for (const char* c : {"CAIXA_PREVISTO", "VALOR_COMPRADO", "VALOR_FATURADO", "VALOR_TOTAL", "REALIZADO",
                          "CAIXA_DISPONIVEL"})
        EXPECT_EQ(g.footerText(g.columnIndex(QString::fromLatin1(c))), QStringLiteral("0,00")) << c;
}

// The rule is first tried as a plain function with today passed in, then through the dialog's date
// field. A missing date is treated like a past one: refused and replaced by today.
TEST_F(DisponibilidadeCaixa, DataBaseAntesDeHojeVoltaParaHoje) {
    struct Caso {
        QDate informada;
        QDate fica;
        bool recusada;
    } casos[] = {
        {kHoje.addDays(-1), kHoje, true},
        {kHoje.addDays(-400), kHoje, true},
        {kHoje, kHoje, false},
        {kHoje.addDays(1), kHoje.addDays(1), false},
        {QDate(), kHoje, true},
    };
    for (const auto& c : casos) {
        const auto r = po::dataBaseDisponibilidade(c.informada, kHoje);
        EXPECT_EQ(r.data, c.fica) << c.informada.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(r.recusada, c.recusada) << c.informada.toString(Qt::ISODate).toStdString();
    }

    // On the dialog: the server's day when created; yesterday warns and goes back; today is accepted.
    TF_DisponibilidadeCaixaDetalhe f;
    f.AfterConstruction();
    EXPECT_EQ(f.Caption(), QStringLiteral("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis"));
    EXPECT_EQ(f.cxDatalInicioVigencia->date(), kHoje);
    EXPECT_DOUBLE_EQ(f.vCodigoEmpresa, 1);
    // Setting the field is enough to run the rule. The return to today must not warn a second
    // time, hence the exact one-entry list below.
    f.cxDatalInicioVigencia->setDate(kHoje.addDays(-1));
    EXPECT_EQ(f.cxDatalInicioVigencia->date(), kHoje);
    EXPECT_EQ(dialogos->texts(), QStringList{po::msg::DataBaseMenorHoje});
    EXPECT_EQ(dialogos->calls().front().type, ui::MsgDlgType::Warning);
    // The date moves ahead first so that setting today is a real change; QDateEdit does not signal
    // when it is given the value it already has.
    f.cxDatalInicioVigencia->setDate(kHoje.addDays(3));
    f.cxDatalInicioVigencia->setDate(kHoje);
    EXPECT_EQ(dialogos->texts().size(), 1);
    // A changed date alone does not reload the grid.
    EXPECT_FALSE(f.Q_AlcadaCompraDiaria.Active());
    EXPECT_TRUE(f.cxGrid1->isReadOnly());
    // The dialog is never shown here, so isVisible would be false for its other buttons too.
    // isHidden tells that these two were hidden explicitly.
    EXPECT_TRUE(f.b_detalhe->isHidden());
    EXPECT_TRUE(f.b_imprime->isHidden());
}

} // namespace
} // namespace erp::test
