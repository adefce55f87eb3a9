// The contract price rules: the build-up from indicators, hedges and the contract's adjustments, the weight
// a hedge applies and the averaging window's widening with its bound.
#include <gtest/gtest.h>

#include "lots_settlement/contracts/ContratosRegras.h"

using namespace erp::lots_settlement;

TEST(PrecoContrato, BuildUpByAdjustmentKindPaymentFormFunruralAndHedgeWeight) {
    struct Caso {
        const char* nome;
        double peso, media, hedgeValorPeso, hedgePeso;
        bool aVista;
        double ajuste;
        const char* tipo;
        double funrural;
        double base, ajusteGravado, fat, mediaHedge, pesoIndicadores;
    };
    const Caso casos[] = {
        {"per cent of the base", 100, 300, 0, 0, false, 2, "P", 1.5, 300, 2, 310.5, 0, 100},
        {"amount per arroba", 100, 300, 0, 0, false, 2, "V", 1.5, 300, 2, 306.5, 0, 100},
        {"empty kind is an amount", 100, 300, 0, 0, false, 2, "", 0, 300, 2, 302, 0, 100},
        // Cash: the stored adjustment is 0, the invoicing price still carries it.
        {"cash keeps the adjustment in the price", 100, 300, 0, 0, true, 2, "P", 1.5, 300, 0, 310.5, 0, 100},
        {"no contract", 100, 300, 0, 0, false, 0, "", 0, 300, 0, 300, 0, 100},
        // 100 @ by hedges at 320 out of 300 @: (200 x 300 + 100 x 320) / 300.
        {"hedge weight against the weight still to apply", 300, 300, 32000, 100, false, 0, "", 0,
         92000.0 / 300, 0, 92000.0 / 300, 320, 200},
        {"hedges cover the whole weight", 100, 300, 32000, 100, false, 0, "", 0, 320, 0, 320, 320, 0},
        {"no weighings and no hedges", 0, 300, 0, 0, false, 2, "P", 1.5, 0, 2, 0, 0, 0},
        // Links without weight: no hedge average, no division by zero.
        {"links carrying no weight", 50, 300, 0, 0, false, 0, "", 0, 300, 0, 300, 0, 50},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EntradaPrecoContrato e;
        e.pesoAbateArroba = c.peso;
        e.mediaIndicadores = c.media;
        e.somaHedgeValorPeso = c.hedgeValorPeso;
        e.somaHedgePeso = c.hedgePeso;
        e.formaPagamentoAVista = c.aVista;
        e.ajustePrazo = c.ajuste;
        e.tipoAjustePrazo = QString::fromLatin1(c.tipo);
        e.acrescimoFunrural = c.funrural;
        const PrecoContrato p = precoContrato(e);
        EXPECT_DOUBLE_EQ(p.valorBaseMacho, c.base);
        EXPECT_DOUBLE_EQ(p.ajusteMachoPrazo, c.ajusteGravado);
        EXPECT_NEAR(p.valorFatAcerto, c.fat, 1e-9);
        EXPECT_DOUBLE_EQ(p.mediaHedge, c.mediaHedge);
        EXPECT_DOUBLE_EQ(p.pesoAplicadoIndicadores, c.pesoIndicadores);
        EXPECT_DOUBLE_EQ(p.pesoAplicadoContrato, c.hedgePeso);
        EXPECT_EQ(p.tipoAjusteMachoPrazo, QString::fromLatin1(c.tipo));
    }
}

TEST(PrecoContrato, HedgeAppliesTheNegotiationOrWhatRemainsAndNeverNothing) {
    EXPECT_EQ(pesoAplicadoHedge(250, 300), 250.0); // 3 contracts of 100 @, 250 @ remaining
    EXPECT_EQ(pesoAplicadoHedge(400, 300), 300.0);
    EXPECT_EQ(pesoAplicadoHedge(300, 300), 300.0);
    EXPECT_FALSE(pesoAplicadoHedge(0, 300));   // the weight is covered already
    EXPECT_FALSE(pesoAplicadoHedge(-20, 300)); // more linked than slaughtered
    EXPECT_FALSE(pesoAplicadoHedge(250, 0));   // a negotiation without weight
}

TEST(JanelaIndicadores, WidensToTheRequiredBusinessDaysAndStopsAtItsBound) {
    // Business days: every day but multiples of 7 and 7k+6 (a weekend), day 100 a Monday-like day.
    const auto util = [](double d) {
        const int r = int(d) % 7;
        return r != 0 && r != 6;
    };
    const auto conta = [&](double inicio, double fim) {
        int n = 0;
        for (double d = inicio; d <= fim; ++d)
            n += util(d);
        return n;
    };
    // Slaughter on day 99 (99 % 7 = 1): the window ends on day 98 (a weekend day).
    JanelaIndicadores j = janelaIndicadores(99, 3, 3, conta);
    EXPECT_EQ(j.fim, 98);
    EXPECT_EQ(j.diasUteis, 3);
    EXPECT_EQ(j.inicio, 94); // 96..98 holds one business day; back over 95 and 94
    EXPECT_FALSE(j.limitada);

    // Nothing to average: the window is empty and stays so.
    j = janelaIndicadores(99, 0, 0, conta);
    EXPECT_EQ(j.inicio, 99);
    EXPECT_EQ(j.fim, 98);
    EXPECT_EQ(j.diasUteis, 0);

    // A company without a calendar never reaches the count: the widening stops and says so.
    int chamadas = 0;
    j = janelaIndicadores(99, 5, 5, [&](double, double) {
        ++chamadas;
        return 0;
    });
    EXPECT_TRUE(j.limitada);
    EXPECT_EQ(j.inicio, 99 - 5 - kLimiteAlargamentoJanela);
    EXPECT_EQ(chamadas, kLimiteAlargamentoJanela + 1);
}
