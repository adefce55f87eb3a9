// The instalment rules of a settlement: due date and commitment from the payment form, the value from the
// percentage, the commitment's refusals and the net value the instalments may not exceed.
#include <gtest/gtest.h>

#include "lots_settlement/settlement/AcertoRegras.h"

using namespace erp::lots_settlement;

TEST(ParcelasAcerto, DueDateFromTheFormsDaysAndFreeForForm99) {
    const QDate hoje(2026, 3, 9);
    struct Caso {
        int forma;
        std::optional<int> dias;
        std::optional<QDate> data;
        bool editavel;
    };
    const Caso casos[] = {
        {1, 30, QDate(2026, 4, 8), false},
        {2, 0, hoje, false},
        {99, 30, std::nullopt, true},           // the user types it, whatever the form's days
        {3, std::nullopt, std::nullopt, false}, // a form without a row leaves the date
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        const Vencimento v = vencimento(c.forma, c.dias, hoje);
        EXPECT_EQ(v.data, c.data);
        EXPECT_EQ(v.editavel, c.editavel);
    }
}

TEST(ParcelasAcerto, CommitmentByDaysOrTransferPurchase) {
    struct Caso {
        bool transferencia;
        std::optional<int> dias;
        OrigemEmpenho origem;
    };
    const Caso casos[] = {
        {false, 10, OrigemEmpenho::AVista},           {false, 11, OrigemEmpenho::APrazo},
        {false, std::nullopt, OrigemEmpenho::AVista}, {false, 0, OrigemEmpenho::AVista},
        {true, 30, OrigemEmpenho::Transferencia},     {true, 0, OrigemEmpenho::Transferencia},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(origemEmpenho(c.transferencia, c.dias), c.origem)
            << c.transferencia << " " << c.dias.value_or(-1);
}

TEST(ParcelasAcerto, ValueFromThePercentageOnlyWhenEmpty) {
    struct Caso {
        std::optional<double> atual;
        double porcentagem, liquido;
        std::optional<double> valor;
    };
    const Caso casos[] = {
        {std::nullopt, 40, 1000, 400.0},
        {0.0, 40, 1000, 400.0},
        {123.0, 40, 1000, std::nullopt}, // a typed value stays
        {std::nullopt, 10, 1234.56, 123.46},
        {std::nullopt, 12.5, 1, 0.12}, // half a cent goes to the even neighbour
        {std::nullopt, 100, 0, 0.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porcentagem);
        const std::optional<double> v = valorDaPorcentagem(c.atual, c.porcentagem, c.liquido);
        ASSERT_EQ(v.has_value(), c.valor.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.valor);
        }
    }
}

TEST(ParcelasAcerto, InactiveAndNonFinancialCommitmentsRefused) {
    EXPECT_EQ(recusaEmpenho(true, 0, 1), msg::EmpenhoDesativado);
    EXPECT_EQ(recusaEmpenho(true, 0, 0), msg::EmpenhoDesativado);
    EXPECT_EQ(recusaEmpenho(true, 1, 0), msg::EmpenhoNaoFinanceiro);
    EXPECT_FALSE(recusaEmpenho(true, 1, 1));
    EXPECT_FALSE(recusaEmpenho(false, 0, 0)); // an unknown code is no commitment to check
}

TEST(ParcelasAcerto, InstalmentsNeverTotalMoreThanTheNetValue) {
    EXPECT_FALSE(recusaTotalParcelas(1000, 1000));
    EXPECT_FALSE(recusaTotalParcelas(0.1 + 0.2 + 999.7, 1000)); // sums compared at cents
    EXPECT_FALSE(recusaTotalParcelas(400, 1000));
    EXPECT_EQ(recusaTotalParcelas(1000.01, 1000),
              QStringLiteral("Atenção! O total das parcelas (1.000,01) ultrapassa o valor líquido do acerto"
                             " (1.000,00)!"));
}
