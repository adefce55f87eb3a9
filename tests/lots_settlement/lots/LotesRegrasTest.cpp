// The lot rules without a screen: the buttons a focused lot enables, the cells the lot-price edit mode opens,
// a price row's arithmetic and the live-weight negotiation's save rules.
#include <gtest/gtest.h>

#include "lots_settlement/lots/LotesRegras.h"

using namespace erp::lots_settlement;
using C = ColunaPreco;

namespace {

// Checks the lot rules as plain functions, with no page or database: each test fills an input
// struct or passes bare values, calls a rule and compares the answer. The amounts come first, then
// the conditions for saving a price row, the buttons of a focused lot, the editable cells and the
// negotiation's decision. Two roundings run through the amounts, Redonda for the screen and
// RedondaBanco for the database; they part on an exact half, so an expected figure depends on
// which one the rule uses. The larger tests are tables whose cases carry a name that is printed
// when one fails.
TEST(Redonda, HalvesGoToTheEvenNeighbourOnScreenAndAwayFromZeroInTheDatabase) {
    struct Caso {
        double valor, tela, banco;
    };
    // 0.125 lies halfway between 0.12 and 0.13: the screen takes the even 0.12, the database 0.13.
    // For 0.375 the even neighbour is also the one further from zero, so both agree. 2.675 and
    // 1.005 are stored in binary slightly below the half, yet the database rounding must still
    // treat them as halves, giving 2.68 and 1.01.
    for (const Caso c : {Caso{0.125, 0.12, 0.13}, Caso{0.375, 0.38, 0.38}, Caso{2.675, 2.68, 2.68},
                         Caso{1.005, 1.0, 1.01}, Caso{-0.125, -0.12, -0.13}, Caso{10.0, 10.0, 10.0}}) {
        EXPECT_DOUBLE_EQ(Redonda(2, c.valor), c.tela) << c.valor;
        EXPECT_DOUBLE_EQ(RedondaBanco(c.valor), c.banco) << c.valor;
    }
}

TEST(PesoLiquido, ByWeightBasisAndDiscount) {
    struct Caso {
        const char* nome;
        EntradaPesoLiquido e;
        double esperado;
    };
    // The values are, in order: carcass weight, editing, gross weight, applied discount, default
    // discount, kilograms, sum of the weighings, stored net weight. In the first case 1000 less 2
    // % less 10 kg is 970. In the second the applied discount is 0, which counts as not given, so
    // the default 5 % leaves 940. Carcass weight ignores that default: 480 less 3 kg is 477.
    // Outside editing the stored 455 is returned untouched.
    const Caso casos[] = {
        // Live weight: the applied discount, else the typification's default, then the kilograms.
        {"vivo aplicado", {false, true, 1000, 2, 5, 10, 0, 0}, 970},
        {"vivo padrão", {false, true, 1000, 0, 5, 10, 0, 0}, 940},
        {"vivo sem desconto", {false, true, 1000, 0, 0, 0, 0, 0}, 1000},
        // Carcass weight: the weighings, less the applied discount, while editing.
        {"morto em edição", {true, true, 999, 0, 5, 3, 480, 0}, 477},
        {"morto com desconto", {true, true, 999, 10, 5, 0, 480, 0}, 432},
        {"morto fora de edição", {true, false, 999, 10, 5, 3, 480, 455}, 455},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(pesoLiquido(c.e), c.esperado) << c.nome;
    // The yield is applied before the kilograms: 1000 less 2 % is 980, 52 % of it is 509.6, less
    // 10 kg is 499.6. Taking the kilograms off first would give 504.4.
    EXPECT_DOUBLE_EQ(pesoLiquidoVivo(1000, 2, 52, 10), 499.6);
}

TEST(TotalLinha, ArrobaDividesByFifteenBeforeTheScreenRounding) {
    // 300 × 20 is 6000, and an arroba of 15 kg turns that into 400. Without the arroba the 6000
    // stands.
    EXPECT_DOUBLE_EQ(totalLinha(300, 20, true), 400.0);
    EXPECT_DOUBLE_EQ(totalLinha(300, 20, false), 6000.0);
    // 0.375 and 0.125 at exact halves: the screen rounds to even.
    EXPECT_DOUBLE_EQ(totalLinha(0.375, 15, true), 0.38);
    // Shows the order of the steps: 1.875 / 15 is 0.125 and rounds to 0.12. Rounding the product
    // first would give 1.88 / 15, which ends at 0.13.
    EXPECT_DOUBLE_EQ(totalLinha(1.875, 1, true), 0.12);
    EXPECT_DOUBLE_EQ(totalLinha(0.125, 1, false), 0.12);
}

TEST(ValorFunrural, RateTypedFunruralAndFreeOrders) {
    // The rate is a percentage of the fourth argument: 1.5 % of 1000 is 15. The last argument, 7,
    // is the row's own amount, returned when nothing is to be calculated.
    EXPECT_DOUBLE_EQ(valorFunrural(1.5, 1, false, 1000, 7), 15.0);
    EXPECT_DOUBLE_EQ(valorFunrural(0, 1, false, 1000, 7), 23.0); // no rate on the screen: 2.3 %
    EXPECT_DOUBLE_EQ(valorFunrural(1.5, 1, true, 1000, 7), 7.0); // Funrural-free keeps the row's
    // With 0 as second argument the row's 7 is kept despite a valid rate, just as on a
    // Funrural-free order.
    EXPECT_DOUBLE_EQ(valorFunrural(1.5, 0, false, 1000, 7), 7.0);
}

TEST(UnitarioCalculado, DiscountAndBonusRoundedAsTheDatabaseDoes) {
    // 250.5 × 0.5 % = 1.2525 → 1.25; bonus 1 % = 2.505 → 2.51 (half away from zero).
    EXPECT_DOUBLE_EQ(unitarioCalculado(250.5, 0.5, QStringLiteral("P"), 1), 250.5 - 1.25 + 2.51);
    // The letter governs the bonus only: with "V" the 3 is an amount added as it is, while the
    // discount of 2 is still a percentage, 5 out of 250.
    EXPECT_DOUBLE_EQ(unitarioCalculado(250, 2, QStringLiteral("V"), 3), 250 - 5 + 3);
    EXPECT_DOUBLE_EQ(unitarioCalculado(250, 0, QString(), 0), 250.0);
}

TEST(RegrasGravacao, SpeciesChangeReleaseHeadsAndJustification) {
    // Each pair is the new and the previous species. The result is 1 when the first pair differs,
    // 2 when only the second does and 0 when neither does.
    EXPECT_EQ(mudancaEspecie(2, 1, 5, 5), 1);
    EXPECT_EQ(mudancaEspecie(1, 1, 5, 4), 2);
    EXPECT_EQ(mudancaEspecie(2, 1, 5, 4), 1); // the invoice species wins
    EXPECT_EQ(mudancaEspecie(0, 0, 0, 0), 0);

    const QString f = QStringLiteral("F");
    // Marking needs a changed price, here 250 to 251, that is not already released. Beyond that,
    // either the quota parameter is 1 together with the release parameter or method F, or the
    // fourth argument is 1 by itself.
    EXPECT_TRUE(marcaItensAguardando(1, 1, {}, 0, 250, 251, false));
    EXPECT_TRUE(marcaItensAguardando(1, 0, f, 0, 250, 251, false));
    EXPECT_TRUE(marcaItensAguardando(0, 0, {}, 1, 250, 251, false));
    EXPECT_FALSE(marcaItensAguardando(1, 0, {}, 0, 250, 251, false)); // quota without release or method F
    EXPECT_FALSE(marcaItensAguardando(1, 1, {}, 0, 250, 250, false));
    EXPECT_FALSE(marcaItensAguardando(1, 1, {}, 0, 250, 251, true)); // a released price

    // The row's old heads leave the total before the new ones enter: 40 − 10 + 10 = 40 fits a lot
    // of 40, while 40 − 10 + 11 = 41 does not. Without the subtraction, saving an unchanged row of
    // a full lot would be refused.
    EXPECT_TRUE(quantidadePermitida(40, 10, 10, 40));
    EXPECT_FALSE(quantidadePermitida(40, 10, 11, 40));

    // The last argument is a precondition: when it is false no reason is required, whatever the
    // others say. When it is true, the 7 is enough alone, and so is the second argument combined
    // with a 1 in the third.
    EXPECT_TRUE(exigeJustificativa(7, false, 0, true));
    EXPECT_TRUE(exigeJustificativa(0, true, 1, true));
    EXPECT_FALSE(exigeJustificativa(0, false, 1, true));
    EXPECT_FALSE(exigeJustificativa(7, true, 1, false));
}

// ---- focus on a lot ---------------------------------------------------------------------------------------

TEST(BotoesFocoLote, TableOfLotStates) {
    struct Caso {
        const char* nome;
        EntradaFocoLote e;
        bool altera, libera, comissao, romaneio;
        FiguraLiberacao figura;
        // No value means the rule gives no verdict, which is different from switching the button
        // off.
        std::optional<bool> negociacao;
    };
    // The struct's defaults describe a carcass-weight lot that is neither closed nor released, so
    // each case states only what differs.
    EntradaFocoLote base;
    base.temLote = true;
    // Works on a copy of the base, so one case's settings cannot leak into another.
    auto com = [&](auto f) {
        EntradaFocoLote e = base;
        f(e);
        return e;
    };
    // A closed settlement outranks the closing of the lot: that case sets both and everything but
    // the packing list is off. A carcass-weight lot must be closed before its prices open, a
    // live-weight one need not be. Releasing shuts prices and commission but keeps the release
    // button, now with the figure for going back, until a settlement that is not cancelled takes
    // it away too.
    const Caso casos[] = {
        {"sem lote", EntradaFocoLote{}, false, false, false, false, FiguraLiberacao::Nenhuma, {}},
        {"acerto fechado",
         com([](auto& e) { e.existeAcerto = e.encerrado = true; }),
         false,
         false,
         false,
         true,
         FiguraLiberacao::Nenhuma,
         {}},
        {"morto não encerrado", base, false, false, false, true, FiguraLiberacao::Nenhuma, {}},
        {"vivo não encerrado", com([](auto& e) { e.pesoMorto = false; }), true, true, true, true,
         FiguraLiberacao::Avanca, true},
        {"encerrado", com([](auto& e) { e.encerrado = true; }), true, true, true, true,
         FiguraLiberacao::Avanca, true},
        {"liberado", com([](auto& e) { e.encerrado = e.liberado = true; }), false, true, false, true,
         FiguraLiberacao::Retorna, false},
        {"liberado com acerto",
         com([](auto& e) { e.encerrado = e.liberado = e.acertoNaoCancelado = true; }),
         false,
         false,
         false,
         true,
         FiguraLiberacao::Nenhuma,
         {}},
    };
    for (const Caso& c : casos) {
        const BotoesFocoLote b = botoesFocoLote(c.e);
        EXPECT_EQ(b.alteraPrecos, c.altera) << c.nome;
        EXPECT_EQ(b.liberaFaturamento, c.libera) << c.nome;
        EXPECT_EQ(b.comissao, c.comissao) << c.nome;
        EXPECT_EQ(b.romaneio, c.romaneio) << c.nome;
        EXPECT_EQ(b.figura, c.figura) << c.nome;
        EXPECT_EQ(b.liberaDadosNegociacao, c.negociacao) << c.nome;
    }
    // Without a lot or with a closed settlement the classification button goes off; otherwise it stays.
    EXPECT_EQ(botoesFocoLote(EntradaFocoLote{}).classificacao, false);
    EXPECT_FALSE(botoesFocoLote(base).classificacao.has_value());
    EXPECT_EQ(botoesFocoLote(com([](auto& e) { e.encerrado = true; })).dica, msg::DicaLibera);
}

TEST(BotoesFocoLote, CancelAndReturnFollowTheBudgetHeadsPricesAndSituation) {
    struct Caso {
        int alcada;
        double quantidade;
        bool precos;
        const char* situacao;
        bool cancelaVisivel, retornaVisivel, habilitados;
    };
    // The approval parameter and the situation decide which button is seen: 'A' shows cancel, 'C'
    // shows return, and 0 hides both. Heads or prices on the lot leave the button visible but
    // disabled. Both enabled flags carry the same value, even for the hidden button.
    for (const Caso c :
         {Caso{0, 0, false, "A", false, false, false}, Caso{1, 0, false, "A", true, false, true},
          Caso{1, 0, false, "C", false, true, true}, Caso{1, 5, false, "A", true, false, false},
          Caso{1, 0, true, "C", false, true, false}}) {
        EntradaFocoLote e;
        e.temLote = true;
        e.ativaAlcadaCompra = c.alcada;
        e.quantidade = c.quantidade;
        e.temPrecos = c.precos;
        e.situacao = QString::fromLatin1(c.situacao);
        const BotoesFocoLote b = botoesFocoLote(e);
        EXPECT_EQ(b.cancelaVisivel, c.cancelaVisivel) << c.alcada << c.situacao;
        EXPECT_EQ(b.retornaVisivel, c.retornaVisivel) << c.alcada << c.situacao;
        EXPECT_EQ(b.cancelaHabilitado, c.habilitados) << c.quantidade << c.precos;
        EXPECT_EQ(b.retornaHabilitado, c.habilitados) << c.quantidade << c.precos;
    }
    EntradaFocoLote ue;
    ue.temLote = true;
    ue.propriedadeHabilitadaUe = false;
    EXPECT_TRUE(botoesFocoLote(ue).ueSomenteLeitura);
}

// ---- lot-price edit mode ----------------------------------------------------------------------------------

bool editavel(const EdicaoPrecos& d, C c) {
    return d[size_t(c)].has_value() && d[size_t(c)]->editavel;
}

TEST(EdicaoPrecos, EntryRowByWeightBasisRowKindParametersAndPermission) {
    struct Caso {
        const char* nome;
        EntradaEdicaoPrecos e;
        C coluna;
        bool esperado;
    };
    // By default the employee has no right and every parameter is 0, so each case switches on just
    // what it is named after.
    EntradaEdicaoPrecos morto; // carcass weight, CD0
    EntradaEdicaoPrecos vivo;
    vivo.pesoMorto = false;
    vivo.linhaVivo = true;
    auto com = [](EntradaEdicaoPrecos e, auto f) {
        f(e);
        return e;
    };
    const auto emp = [](auto& e) { e.funcionarioPermite = true; };
    // Gives the employee the right and sets the quota check to 1 as well, to show that the quota
    // wins over the right.
    const auto lock = [](auto& e) {
        e.funcionarioPermite = true;
        e.validarCotaOc = 1;
    };
    // On carcass weight the unit price needs the employee's right and is shut by quota 1. On live
    // weight it is open without the right, shut by quota 1 even with it, and under quota 2 depends
    // on it. A condemnation row keeps the usual rules on carcass weight but loses classification,
    // discount and invoice heads on live weight. The key cells need a live-weight order and a
    // live-weight row: the last case but one has only the first.
    const Caso casos[] = {
        {"morto: espécie fechada", morto, C::Especie, false},
        {"morto: espécie nota", morto, C::EspecieNota, true},
        {"morto: clas fechada", morto, C::Clas, false},
        {"morto: unitário sem permissão", morto, C::UnitAjustado, false},
        {"morto: unitário EMP CD0", com(morto, emp), C::UnitAjustado, true},
        {"morto: unitário LOCKQUOTA", com(morto, lock), C::UnitAjustado, false},
        {"morto: desconto com CD1", com(morto, [](auto& e) { e.controleDesconto = 1; }), C::DescontoEfetuado,
         false},
        {"morto: condenação segue CD0", com(morto, [](auto& e) { e.condenacao = true; }), C::DescontoEfetuado,
         true},
        {"morto: condenação qtde nota", com(morto, [](auto& e) { e.condenacao = true; }), C::QtdeNota, true},
        {"vivo: clas", vivo, C::Clas, true},
        {"vivo: qtde", vivo, C::Qtde, true},
        {"vivo: peso bruto SCALE0", vivo, C::PesoBruto, true},
        {"vivo: peso bruto da balança", com(vivo, [](auto& e) { e.pesagemItemRecebimento = 1; }),
         C::PesoBruto, false},
        {"vivo: condenação clas", com(vivo, [](auto& e) { e.condenacao = true; }), C::Clas, false},
        {"vivo: condenação desconto", com(vivo, [](auto& e) { e.condenacao = true; }), C::DescontoEfetuado,
         false},
        {"vivo: condenação qtde nota", com(vivo, [](auto& e) { e.condenacao = true; }), C::QtdeNota, false},
        {"vivo: unitário CD0", vivo, C::UnitAjustado, true},
        {"vivo: unitário LOCKQUOTA", com(vivo, lock), C::UnitAjustado, false},
        {"vivo: cota 2 sem EMP", com(vivo, [](auto& e) { e.validarCotaOc = 2; }), C::UnitAjustado, false},
        {"vivo: cota 2 com EMP",
         com(vivo,
             [](auto& e) {
                 e.validarCotaOc = 2;
                 e.funcionarioPermite = true;
             }),
         C::UnitAjustado, true},
        {"vivo, linha morto: clas", com(vivo, [](auto& e) { e.linhaVivo = false; }), C::Clas, false},
        {"total sempre fechado", vivo, C::Total, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(editavel(edicaoEntrada(c.e), c.coluna), c.esperado) << c.nome;
}

TEST(EdicaoPrecos, RowChangeFollowsTheScreensFlagAndTheScale) {
    EntradaEdicaoPrecos morto;
    morto.funcionarioPermite = true;
    morto.validarCotaOc = 1; // LOCKQUOTA: refused on the entry row...
    EXPECT_FALSE(editavel(edicaoEntrada(morto), C::UnitAjustado));
    // The flag worked out on entry is carried in the input to the following rows. The row rule
    // looks at it and not at the quota, so the cell refused on the entry row opens on the next.
    morto.permiteAlterarPrecosLote = permiteAlterarPrecosNaEntrada(morto);
    EXPECT_TRUE(editavel(edicaoLinha(morto), C::UnitAjustado)); // ...allowed on the next one

    EntradaEdicaoPrecos vivo;
    vivo.pesoMorto = false;
    vivo.linhaVivo = true;
    vivo.pesagemItemRecebimento = 1;
    // With the heads coming from the scale, the entry row still lets them be typed, but moving to
    // another row closes the cell.
    EXPECT_TRUE(editavel(edicaoEntrada(vivo), C::Qtde));
    EXPECT_FALSE(editavel(edicaoLinha(vivo), C::Qtde));
    vivo.validarCotaOc = 2;
    vivo.funcionarioPermite = true;
    EXPECT_TRUE(editavel(edicaoEntrada(vivo), C::UnitAjustado));
    EXPECT_FALSE(editavel(edicaoLinha(vivo), C::UnitAjustado)); // the flag is set only on carcass orders

    EntradaEdicaoPrecos liberado;
    liberado.loteLiberado = true;
    // The invoice species is normally open on a carcass-weight order; the release of the lot is
    // what closes it here.
    EXPECT_FALSE(editavel(edicaoLinha(liberado), C::EspecieNota));
    liberado.controleDesconto = 1;
    EXPECT_FALSE(editavel(edicaoLinha(liberado), C::DescontoEfetuado));
}

TEST(EdicaoPrecos, SegmentedLiveWeightLocksTypificationHeadsAndGrossWeight) {
    EntradaEdicaoPrecos vivo;
    vivo.pesoMorto = false;
    vivo.linhaVivo = true;
    vivo.segmentarAcertoVivoDestino = 1;
    // Segmentation is applied by edicaoLinha and can also be applied alone to a blank set of
    // cells, so the three columns end up closed by either route.
    for (C c : {C::Tipif, C::Qtde, C::PesoBruto}) {
        EXPECT_FALSE(editavel(edicaoLinha(vivo), c));
        EdicaoPrecos falhou; // a failed login too
        aplicaSegmentacao(vivo, falhou);
        EXPECT_FALSE(editavel(falhou, c));
    }
    // The lock covers particular columns and not the row: the classification of the same row can
    // still be changed.
    EXPECT_TRUE(editavel(edicaoLinha(vivo), C::Clas));
}

// ---- live-weight negotiation ------------------------------------------------------------------------------

TEST(RegraNegociacao, SaveRulesInOrder) {
    EntradaNegociacao e;
    // Farm weight and negotiated yield both equal their stored values, so there is nothing to save
    // and the edit is discarded. The steps below change this same struct, each starting from what
    // the previous one left.
    e.pesoFazenda = e.pesoFazendaArmazenado = 10000;
    e.rendimentoNegociado = e.rendimentoArmazenado = 52;
    e.descontoQuilos = 100;
    e.pesoAbate = 5148;
    EXPECT_TRUE(regraNegociacao(e).descarta);

    e.rendimentoNegociado = 53; // a changed yield alone is kept
    DecisaoNegociacao d = regraNegociacao(e);
    EXPECT_FALSE(d.descarta);
    EXPECT_TRUE(d.recusa.isEmpty());
    EXPECT_DOUBLE_EQ(d.pesoFazendaLiquido, 9900);
    // The yield is measured and not negotiated: 5148 / (10000 − 100) is 52 %, although 53 was
    // typed.
    EXPECT_DOUBLE_EQ(d.rendimento, 52.0);

    e.loteLiberado = true;
    EXPECT_EQ(regraNegociacao(e).recusa, msg::NegociacaoLiberada);
    // Cleared again because a released lot is refused, and the steps that follow are about the
    // arithmetic.
    e.loteLiberado = false;

    e.pesoFazenda = 0;
    d = regraNegociacao(e);
    // With no farm weight the 100 kg discount would give −100; the net weight stops at 0 instead.
    EXPECT_DOUBLE_EQ(d.pesoFazendaLiquido, 0);
    EXPECT_DOUBLE_EQ(d.rendimento, 0);

    e.pesoFazenda = 100; // all of it discounted: no division by zero
    d = regraNegociacao(e);
    EXPECT_DOUBLE_EQ(d.pesoFazendaLiquido, 0);
    EXPECT_DOUBLE_EQ(d.rendimento, 0);

    // 8100 less the 100 kg discount leaves a round 8000 as divisor for the last two checks.
    e.pesoFazenda = 8100;
    e.pesoAbate = 0; // no weighings
    EXPECT_DOUBLE_EQ(regraNegociacao(e).rendimento, 0);

    e.pesoAbate = 4000.25; // 4000.25 / 8000 = 50.003125 %
    // The yield is rounded, not cut to fit the test: three decimals would already show 50.003, so
    // no more than two are kept.
    EXPECT_DOUBLE_EQ(regraNegociacao(e).rendimento, 50.0);
}

} // namespace
