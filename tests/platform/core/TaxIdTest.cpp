#include "platform/core/TaxId.h"

#include <gtest/gtest.h>

using erp::core::IsValidCnpj;
using erp::core::IsValidCpf;

TEST(TaxId, CpfCheckDigits) {
    const struct {
        const char* texto;
        bool valido;
    } casos[] = {
        {"123.456.789-09", true},  {"12345678909", true},     {"529.982.247-25", true},
        {"987 654 321 00", true},  {"123.456.789-08", false}, {"12345678990", false},
        {"111.111.111-11", false}, // same digit 11 times
        {"1234567890", false},     {"123456789091", false},   {"", false},
        {"1234567890A", false},    {"123,456,789-09", false}, // a comma is no separator
    };
    for (const auto& c : casos)
        EXPECT_EQ(IsValidCpf(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

TEST(TaxId, CnpjNumericAndAlphanumeric) {
    const struct {
        const char* texto;
        bool valido;
    } casos[] = {
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"11.222.333/0001-82", false},
        {"00.000.000/0001-91", true},
        // The federal revenue's example of the alphanumeric form.
        {"12.ABC.345/01DE-35", true},
        {"12ABC34501DE35", true},
        {"12.ABC.345/01DE-36", false},
        {"12.ABD.345/01DE-35", false},
        {"12.abc.345/01DE-35", false}, // letters are upper case
        {"12ABC34501DEA5", false},     // the check digits are numeric
        {"ABCDEFGHIJKL80", true},
        {"00000000000000", false},
        {"1122233300018", false},
        {"", false},
        {"11.222.333/0001-8\xe7", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(IsValidCnpj(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}
