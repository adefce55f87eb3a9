// Amounts in Portuguese words with the currency words of a receipt.
#include <gtest/gtest.h>

#include "platform/core/Extenso.h"

namespace {

struct Caso {
    double valor;
    const char* esperado;
};

TEST(Extenso, ValoresPorExtenso) {
    const Caso casos[] = {
        {1, "um real"},
        {2, "dois reais"},
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {1.01, "um real e um centavo"},
        {15, "quinze reais"},
        {21, "vinte e um reais"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {999.99, "novecentos e noventa e nove reais e noventa e nove centavos"},
        {1000, "mil reais"},
        {1001, "mil e um reais"},
        {1100, "mil e cem reais"},
        {1234, "mil duzentos e trinta e quatro reais"},
        {1500.5, "mil e quinhentos reais e cinquenta centavos"},
        {2000, "dois mil reais"},
        {21300, "vinte e um mil e trezentos reais"},
        {100000, "cem mil reais"},
        {1000000, "um milhão de reais"},
        {2000000, "dois milhões de reais"},
        {1500000, "um milhão e quinhentos mil reais"},
        {1000001, "um milhão e um reais"},
        {2345678.9,
         "dois milhões trezentos e quarenta e cinco mil seiscentos e setenta e oito reais e noventa "
         "centavos"},
        {1000000000, "um bilhão de reais"},
        {0, "zero reais"},
        {-3, "menos três reais"},
        // Rounded to cents first: 0.005 is half a cent.
        {10.004, "dez reais"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(erp::core::Extenso(c.valor), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST(Extenso, OutraMoeda) {
    erp::core::PalavrasMoeda dolar{QStringLiteral("dólar"), QStringLiteral("dólares"), QStringLiteral("cent"),
                                   QStringLiteral("cents")};
    EXPECT_EQ(erp::core::Extenso(1.02, dolar), QString::fromUtf8("um dólar e dois cents"));
}

} // namespace
