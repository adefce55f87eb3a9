// Simulated weighings through the generator's handlers with a fixed random source: weight ranges, half-kilo
// rounding, the second half close to the first, numbering after the lot's last carcass, the re-qualified
// share of the run's own rows, all-or-nothing runs with a log row, and an undo limited to the last run.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "lots_settlement/lot_operations/GeraPesagemCarcaca.h"
#include "lots_settlement/lot_operations/LoteOperacoesFixture.h"
#include "lots_settlement/romaneio/RomaneioSql.h"

using namespace erp;
using namespace erp::lots_settlement;
using erp::ui::DialogResult;

namespace {

// Tests the rounding rule on its own, then runs whole generations against a temporary database.
// GeraPesagemTest supplies the generator's context through lambdas that read the fixture's fields,
// so a test changes a field to change the lot's size, the account or the moment of a failure. A
// test queues the dialog answers, calls B_SairClick to generate or SpeedButton2Click to undo, and
// then reads the weighing and log tables.
TEST(ArredondaMeioQuilo, FractionsGoToTheHalfOrTheNextKilo) {
    // The rule always rounds up: 170.2 doubles to 340.4, goes up to 341 and halves to 170.5. Exact
    // halves and whole kilos stay, while the smallest excess, as in 170.0001, already moves to the
    // next half.
    const struct {
        double v, esperado;
    } casos[] = {{170.2, 170.5}, {170.5, 170.5}, {170.7, 171}, {170, 170}, {170.0001, 170.5}, {170.51, 171}};
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(arredondaMeioQuilo(c.v), c.esperado) << c.v;
}

class GeraPesagemTest : public test::LoteOperacoesFixture {
protected:
    // The lambdas capture the fixture, so a generator reads the current field values at each call
    // and has to be gone before the fixture is.
    ContextoGeraPesagem contexto() {
        ContextoGeraPesagem c;
        c.idLoteAbate = [] { return 100.0; };
        c.quantidadePrevista = [this] { return previstas; };
        c.dataInicio = [] { return QVariant(); };
        c.contaAutorizada = [this] { return conta; };
        // A fixed sequence over the whole range: 0, 1/7, 2/7 ... of n.
        c.aleatorio = [this](int n) {
            // falhaNo 0 switches the failure off, and draws are then not even counted. Otherwise
            // the draw with that number, counted from 1, throws.
            if (falhaNo && ++sorteios == falhaNo) throw std::runtime_error("falha");
            // The largest result is 6/7 of n, so it stays below n; for n = 360 the draws run 0,
            // 51, 102, 154, 205, 257, 308. The product is taken in 64 bits so that a large n
            // cannot overflow. passo carries on from animal to animal and from run to run.
            return n <= 0 ? 0 : int((passo++ % 7) * qint64(n) / 7);
        };
        return c;
    }
    TGeraPesagemCarcaca gerador(double cabecas, double media = 100) {
        TGeraPesagemCarcaca g(contexto());
        g.cabecas = cabecas;
        g.media = media;
        g.especie = 1;
        g.dataAbate = 46000;
        return g;
    }
    int pesagens(const QString& onde = QStringLiteral("1 = 1")) {
        return banco.count(QStringLiteral("TORQA_PEC.CARCACA_PESAGEM"), onde);
    }

    // The lot's expected heads, which a run may not exceed; the refusal test asks for 21.
    double previstas = 20;
    // Lower case on purpose for the checks: the log is expected to hold GERENTE.
    QString conta = QStringLiteral("gerente");
    int passo = 0, sorteios = 0, falhaNo = 0;
};

TEST_F(GeraPesagemTest, GeneratedWeighingsKeepTheirInvariants) {
    LoteOperacoesFixture::pesagem(1, 100, 100); // carcasses 1 and 2
    // Moves the existing weighing to 79 and 80, so new carcasses have to start at 81. Numbering by
    // the count of rows or halves would start far lower and be caught.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.CARCACA_PESAGEM SET CARCACA1 = 79, CARCACA2 = 80"));
    auto g = gerador(10);
    dialogos->answer(DialogResult::Yes).answer(DialogResult::No); // generate, add to the existing
    g.B_SairClick();
    EXPECT_EQ(dialogos->texts().back(), QStringLiteral("Processamento Concluído com Sucesso! "));
    db::ResultSet rs;
    // Origin M selects the generator's rows and leaves the scale's weighing out of the checks.
    banco.session().execute(QStringLiteral("SELECT PESO1, PESO2, CARCACA1, CARCACA2, ID_QUALIDADE_CARCACA,"
                                           " ID_TIPIFICACAO_GADO, ORIGEM, ID_CLASSIFICACAO_PESAGEM FROM"
                                           " TORQA_PEC.CARCACA_PESAGEM WHERE ORIGEM = 'M' ORDER BY CARCACA1"),
                            {}, &rs);
    ASSERT_EQ(rs.rows.size(), 10u);
    // Starts at the last number in use and goes up twice for each row, ending at 100 after ten
    // animals.
    int carcaca = 80, requalificadas = 0;
    for (const auto& r : rs.rows) {
        const double p1 = r[0].toDouble(), p2 = r[1].toDouble();
        // 0.8·A to 0.8·A + (Trunc(3.6·A) − 1)/10, rounded up to the half kilo.
        EXPECT_GE(p1, 80);
        // For an average of 100, Trunc(360) − 1 is 359, or 35.9 kg, so the top is 115.9, which
        // rounds up to 116.
        EXPECT_LE(p1, std::ceil((80 + 35.9) * 2) / 2);
        // Halves are exact in binary, so comparing the remainder with 0 needs no tolerance.
        for (double p : {p1, p2})
            EXPECT_TRUE(std::fmod(p * 2, 1) == 0) << p;
        // The second half may fall half a kilo short of the first or exceed it by 1% plus the
        // rounding. For a first half of 80 that means 79.5 to 81.3.
        EXPECT_GE(p2, p1 - 0.5);
        EXPECT_LE(p2, p1 * 1.01 + 0.5);
        EXPECT_EQ(r[2].toInt(), ++carcaca);
        EXPECT_EQ(r[3].toInt(), ++carcaca);
        EXPECT_EQ(r[5].toInt(), 54);
        // The band goes by the sum of both halves: 80 and 80.5 give 160.5 and band 1, while 116
        // and 116 give 232 and band 2.
        EXPECT_EQ(r[7].toInt(), p1 + p2 <= 200 ? 1 : 2);
        // Quality 24 is what a generated row keeps when it is not re-qualified, so any other value
        // counts as re-qualified.
        if (r[4].toInt() != 24) ++requalificadas;
    }
    EXPECT_EQ(requalificadas, 3); // Trunc(10 × 30%)
    // The scale's weighing is not re-qualified.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT ID_QUALIDADE_CARCACA FROM TORQA_PEC.CARCACA_PESAGEM WHERE"
                                         " ID_CARCACA_PESAGEM = 1"))
                  .toInt(),
              1);
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT USUARIO || '/' || OPERACAO || '/' || QUANTIDADE FROM"
                                         " TORQA_PEC.LOG_GERACAO_PESAGEM"))
                  .toString(),
              QStringLiteral("GERENTE/G/10"));
    // The context offers no start date, so the run itself has filled the lot's.
    EXPECT_FALSE(lote("DATA_INICIO").isNull());
    // The romaneio numbers the halves as the generator did.
    db::ResultSet romaneio;
    db::Binds b;
    b.set(QStringLiteral("ID_LOTE_ABATE"), 100);
    banco.session().execute(sql::Principal, b, &romaneio);
    ASSERT_EQ(romaneio.rows.size(), 11u);
    EXPECT_EQ(romaneio.rows.back().at(3).toInt(), 99);
    EXPECT_EQ(romaneio.rows.back().at(5).toInt(), 100);
}

// A single head skips the random range and the rounding: 101.3 is not a half-kilo value and still
// goes unchanged into both halves. An empty lot has nothing to add to or replace, so one answer is
// enough.
TEST_F(GeraPesagemTest, OneHeadTakesTheAverageAsTyped) {
    auto g = gerador(1, 101.3);
    dialogos->answer(DialogResult::Yes);
    g.B_SairClick();
    EXPECT_DOUBLE_EQ(banco.scalar(QStringLiteral("SELECT PESO1 FROM TORQA_PEC.CARCACA_PESAGEM")).toDouble(),
                     101.3);
    EXPECT_DOUBLE_EQ(banco.scalar(QStringLiteral("SELECT PESO2 FROM TORQA_PEC.CARCACA_PESAGEM")).toDouble(),
                     101.3);
}

// respostas tells how far each case gets: the first three are refused before any question, while
// the limit of heads is checked after the confirmation and needs a Yes.
TEST_F(GeraPesagemTest, RefusalsWriteNothing) {
    const struct {
        const char* caso;
        double cabecas, media;
        QString conta;
        const char* mensagem;
        int respostas;
    } casos[] = {
        {"no average", 5, 0, QStringLiteral("GERENTE"), "É necessário informar os parâmetros!", 0},
        {"no right", 5, 100, QStringLiteral("BALANCA"),
         "Operação não permitida! O usuário autenticado não tem permissão para alterar os preços do lote.",
         0},
        {"no proof", 5, 100, QString(),
         "Operação não permitida! O usuário autenticado não tem permissão para alterar os preços do lote.",
         0},
        {"above the lot", 21, 100, QStringLiteral("GERENTE"),
         "Valor ultrapassa a Quantidade de Cabeças existente no Lote!", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        conta = c.conta;
        // Drops the earlier case's texts, so that the last text can only come from this case.
        dialogos->clear();
        for (int i = 0; i < c.respostas; ++i)
            dialogos->answer(DialogResult::Yes);
        auto g = gerador(c.cabecas, c.media);
        g.B_SairClick();
        EXPECT_EQ(dialogos->texts().back(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(pesagens(), 0);
        EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.LOG_GERACAO_PESAGEM")), 0);
    }
}

// Each animal takes two draws, so two animals are through when draw 5 throws. The exception has to
// reach the caller, with the rows, the lot's start date and the transaction all undone.
TEST_F(GeraPesagemTest, ARunThatFailsHalfWayWritesNothing) {
    falhaNo = 5; // the third animal's first draw
    auto g = gerador(4);
    dialogos->answer(DialogResult::Yes);
    EXPECT_THROW(g.B_SairClick(), std::runtime_error);
    EXPECT_EQ(pesagens(), 0);
    EXPECT_TRUE(lote("DATA_INICIO").isNull());
    EXPECT_FALSE(banco.database().InTransaction());
}

// The second Yes chooses replacing over adding. Replacing rewrites existing rows and creates none,
// so with two weighings only 2 of the 5 heads can be written, and the message has to say so.
TEST_F(GeraPesagemTest, AReplaceThatCannotWriteEveryHeadSaysWhatItWrote) {
    LoteOperacoesFixture::pesagem(1, 100, 100);
    LoteOperacoesFixture::pesagem(2, 100, 100);
    auto g = gerador(5);
    dialogos->answer(DialogResult::Yes).answer(DialogResult::Yes);
    g.B_SairClick();
    EXPECT_EQ(dialogos->texts().back(),
              QStringLiteral("Foram substituídas 2 pesagens das 5 pedidas: o lote não tem mais pesagens."));
    EXPECT_EQ(pesagens(), 2);
    // Both rows carry the generator's typification, which proves they were rewritten and not
    // merely left in place.
    EXPECT_EQ(pesagens(QStringLiteral("ID_TIPIFICACAO_GADO = 54")), 2);
    // Renumbered from the first row's own numbers.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT CARCACA1 FROM TORQA_PEC.CARCACA_PESAGEM WHERE"
                                         " ID_CARCACA_PESAGEM = 1"))
                  .toInt(),
              1);
}

// Undo removes the generator's rows of its last run only: neither the scale's weighings nor an earlier run.
TEST_F(GeraPesagemTest, UndoRemovesOnlyTheLastRunsOwnRows) {
    // One scale weighing, then runs of 3 and of 2 animals, make the 6 rows asserted below.
    LoteOperacoesFixture::pesagem(1, 100, 100);
    auto g = gerador(3);
    dialogos->answer(DialogResult::Yes).answer(DialogResult::No);
    g.B_SairClick();
    g.cabecas = 2;
    dialogos->answer(DialogResult::Yes).answer(DialogResult::No);
    g.B_SairClick();
    ASSERT_EQ(pesagens(), 6);
    // The head count typed before the undo must not matter: the last run wrote 2 rows, so 6
    // becomes 4 although 10 is typed.
    g.cabecas = 10;
    dialogos->answer(DialogResult::Yes);
    g.SpeedButton2Click();
    EXPECT_EQ(pesagens(), 4);
    EXPECT_EQ(pesagens(QStringLiteral("ID_CARCACA_PESAGEM = 1")), 1);
    // The flag goes off after an undo. The calls below go straight to the handler, which looks for
    // the next run itself.
    EXPECT_FALSE(g.desfazerHabilitado);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.LOG_GERACAO_PESAGEM"), QStringLiteral("OPERACAO = 'D'")),
              1);
    // The earlier run is next.
    dialogos->answer(DialogResult::Yes);
    g.SpeedButton2Click();
    EXPECT_EQ(pesagens(), 1);
    dialogos->answer(DialogResult::Yes);
    // Only the scale's weighing is left, so the third undo finds no run, says so and deletes
    // nothing.
    g.SpeedButton2Click();
    EXPECT_EQ(dialogos->texts().back(),
              QStringLiteral("Não existem pesagens geradas para desfazer neste lote e espécie."));
    EXPECT_EQ(pesagens(), 1);
}

} // namespace
