#include "forms/Rotinas.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "support/ErrorAssertions.h"

using erp::core::EConvertError;

namespace {

// Fitting text into columns --------------------------------------------------------------------------

struct FitCase {
    QString (*routine)(const QString&, int);
    const char* name;
    const char* text;
    int width;
    const char* expected;
};

const FitCase kFitCases[] = {
    {AlinhaDireita, "AlinhaDireita", "ABC", 5, "  ABC"},
    {AlinhaDireita, "AlinhaDireita", "ABC", 2, "AB"},
    {AlinhaDireita, "AlinhaDireita", "ABC", 0, ""},
    {AlinhaDireita, "AlinhaDireita", "", 3, "   "},
    {AlinhaDireita, "AlinhaDireita", "  ABC ", 8, "  ABC"}, // padding counts the blanks given
    {AlinhaEsquerda, "AlinhaEsquerda", "ABC", 5, "ABC  "},
    {AlinhaEsquerda, "AlinhaEsquerda", "ABCDEF", 4, "ABCD"},
    {AlinhaEsquerda, "AlinhaEsquerda", " AB", 4, "AB "},
    {CompletaDireita, "CompletaDireita", "ABC", 5, "ABC  "},
    {CompletaDireita, "CompletaDireita", "ABCDEF", 4, "ABCDEF"},
    {Centraliza, "Centraliza", "AB", 7, "  AB"},
    {Centraliza, "Centraliza", "ABC", 8, "  ABC"},
    {Centraliza, "Centraliza", "AB", 1, "AB"},
    {Centraliza, "Centraliza", " AB ", 8, "  AB"},
    {ZerosEsquerda, "ZerosEsquerda", "123", 6, "000123"},
    {ZerosEsquerda, "ZerosEsquerda", "1234567", 3, "1234567"},
    {ZerosEsquerda, "ZerosEsquerda", " 12", 4, "012"},
};

TEST(Rotinas, FitsTextIntoWidths) {
    for (const auto& c : kFitCases) {
        SCOPED_TRACE(testing::Message() << c.name << "('" << c.text << "', " << c.width << ")");
        EXPECT_EQ(c.routine(c.text, c.width), c.expected);
    }
}

TEST(Rotinas, TrimsBlanksOnly) {
    EXPECT_EQ(TiraEspacosEsquerda("   X"), "X");
    EXPECT_EQ(TiraEspacosEsquerda("X  "), "X  ");
    EXPECT_EQ(TiraEspacosDireita("  X  "), "  X");
    EXPECT_EQ(TiraEspacos("  A B  "), "A B");
    EXPECT_EQ(TiraEspacos("   "), "");
    EXPECT_EQ(TiraEspacos("\tA \n"), "\tA \n"); // tabs and line breaks are not blanks
}

TEST(Rotinas, ReplicatesAndKeepsDigits) {
    EXPECT_EQ(ReplicaCaractere(u'*', 3), "***");
    EXPECT_EQ(ReplicaCaractere(u'*', 0), "");
    EXPECT_EQ(ReplicaCaractere(u'*', -2), "");
    EXPECT_EQ(SomenteNumeros("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(SomenteNumeros("R$ 1.234,56"), "123456");
    EXPECT_EQ(SomenteNumeros(QString::fromUtf8("1٣2")), "12"); // only 0-9, not other scripts' digits
    EXPECT_EQ(SomenteNumeros("abc"), "");
}

// Bank slips ----------------------------------------------------------------------------------------

// A valid bar code and its typeable line; the remainder column shows which branch of the general digit
// each one takes (0, 1 and 10 all give the digit 1).
struct Slip {
    const char* barCode;
    const char* typeableLine;
    int remainder;
};

const Slip kSlips[] = {
    {"23795987600001523456789123456789012345678901", "23796789112345678901723456789017598760000152345", 6},
    {"00194100000000100000000001234567000000000018", "00190000090123456700400000000182410000000010000", 7},
    {"34191966400002500001090000123487654321123450", "34191090080012348765443211234505196640000250000", 10},
    {"04191100100000550002110000000012283256304168", "04192110080000001228632563041683110010000055000", 0},
    {"23791000005250000000000288877000012345678009", "23790000258887700001323456780099100000525000000", 1},
    {"99991101200000350007772130530150081897500000", "99997772133053015008218975000003110120000035000", 10},
    {"39998100100000311551111122222500546666666001", "39991111192222250054266666660015810010000031155", 3},
};

QString ChangeDigit(const char* code, int position) {
    QString s = QString::fromLatin1(code);
    const int d = s[position - 1].digitValue();
    s[position - 1] = QChar(u'0' + (d + 1) % 10);
    return s;
}

TEST(Rotinas, ValidBankSlipsPass) {
    for (const auto& slip : kSlips) {
        SCOPED_TRACE(slip.barCode);
        EXPECT_TRUE(ValidaDVCodigoBarras(slip.barCode));
        EXPECT_TRUE(ValidaLinhaDigitavel(slip.typeableLine));
    }
}

TEST(Rotinas, BarCodeWithOneDigitChangedFails) {
    for (const auto& slip : kSlips) {
        for (const int position : {5, 1, 19, 30, 43}) {
            SCOPED_TRACE(testing::Message() << slip.barCode << " position " << position);
            EXPECT_FALSE(ValidaDVCodigoBarras(ChangeDigit(slip.barCode, position)));
        }
    }
}

TEST(Rotinas, TypeableLineChecksOnlyItsThreeFieldDigits) {
    for (const auto& slip : kSlips) {
        // Each field's own digit, and one digit inside each field.
        for (const int position : {10, 21, 32, 1, 9, 11, 20, 22, 31}) {
            SCOPED_TRACE(testing::Message() << slip.typeableLine << " position " << position);
            EXPECT_FALSE(ValidaLinhaDigitavel(ChangeDigit(slip.typeableLine, position)));
        }
        // The general digit, due factor and amount are the bar code's business.
        for (const int position : {33, 34, 47}) {
            SCOPED_TRACE(testing::Message() << slip.typeableLine << " position " << position);
            EXPECT_TRUE(ValidaLinhaDigitavel(ChangeDigit(slip.typeableLine, position)));
        }
    }
}

TEST(Rotinas, CheckDigitRoutinesRefuseNonDigits) {
    QString line = kSlips[0].typeableLine;
    line[5] = u'.'; // as printed on the slip
    EXPECT_THROW(ValidaLinhaDigitavel(line), EConvertError);
    QString barCode = kSlips[0].barCode;
    barCode[43] = u' ';
    EXPECT_THROW(ValidaDVCodigoBarras(barCode), EConvertError);
    EXPECT_ERROR(CalculaDVConta7("12a"), EConvertError, "'a' não é um valor inteiro válido");
}

TEST(Rotinas, CodesOfTheWrongLength) {
    // Shorter: missing positions count as 0 (callers check the length first). Longer: not that code.
    EXPECT_TRUE(ValidaLinhaDigitavel(""));
    EXPECT_FALSE(ValidaDVCodigoBarras(QString(kSlips[0].barCode) + "0"));
    EXPECT_FALSE(ValidaLinhaDigitavel(QString(kSlips[0].typeableLine) + "0"));
}

// Account and modulus digits ------------------------------------------------------------------------

TEST(Rotinas, AccountDigit) {
    const struct {
        const char* account;
        const char* digit;
    } cases[] = {
        {"1", "9"},       // 0000001: sum 2, remainder 2
        {"0", "0"},       // remainder 0
        {"6", "0"},       // sum 12, remainder 1
        {"54", "0"},      // sum 23, remainder 1
        {"1234567", "4"}, // sum 106, remainder 7
        {"123", "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(CalculaDVConta7(c.account), c.digit);
    }
}

TEST(Rotinas, ModulusDigit) {
    const struct {
        const char* number;
        int modulus;
        int digit;
    } cases[] = {
        {"261533", 10, 4},    // weighted sum 16
        {"26.153-3", 10, 4},  // other characters skipped without moving the weight
        {"", 10, 0},          // nothing to add
        {"19", 10, 0},        // sum 10
        {"237967891", 10, 1}, // the first field of the first slip's typeable line
        {"261533", 11, 9},    // sum 90, remainder 2
        {"123456789", 11, 7}, // weights wrap from 9 back to 2
        {"5", 11, 1},         // remainder 10
        {"6", 11, 0},         // remainder 1
        {"31", 11, 0},        // remainder 0
        {"0000", 11, 0},      // total below 1
        {"261533", 12, 0},    // unknown modulus
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " mod " << c.modulus);
        EXPECT_EQ(CalculaDVModulo(c.number, c.modulus), c.digit);
    }
}

} // namespace
