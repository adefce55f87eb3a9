#include "platform/core/Format.h"

#include <QLocale>
#include <QScopeGuard>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "support/ErrorAssertions.h"

using namespace erp::core;

namespace {

struct FloatCase {
    const char* mask;
    double value;
    const char* expected;
};

const FloatCase kFloatCases[] = {
    // Money masks: grouping, padding, excess digits, negatives
    {"##,###,##0.00", 0, "0,00"},
    {"##,###,##0.00", 1234567.891, "1.234.567,89"},
    {"##,###,##0.00", 1234567890.12, "1.234.567.890,12"},
    {"##,###,##0.00", -1234.5, "-1.234,50"},
    {"##,###,##0.00", 0.5, "0,50"},
    {"##,###,##0.00", 999.995, "1.000,00"},
    {"##,###,##0.00", 1e15, "1.000.000.000.000.000,00"},
    {"##,###,##0.00%", 12.5, "12,50%"},
    {"##,###,##0.000", 1234.5678, "1.234,568"},
    {"##,###,##0.0000", 0.12345, "0,1235"},
    {"#,##0.00", 1000, "1.000,00"},
    {"#,##0.00", 100, "100,00"},
    {"#,0.00", 1234.5, "1.234,50"},
    {",0.00", 1234567.5, "1.234.567,50"},
    {"########0.00", 1234567.891, "1234567,89"},
    // Halves go away from zero on the decimal value, not on its binary neighbour
    {"#,##0.00", 2.675, "2,68"},
    {"#,##0.00", -2.675, "-2,68"},
    {"#,##0.00", 1.005, "1,01"},
    {"#,##0.00", 125 * 0.025, "3,13"},
    {"#,##0.00", 2.674999, "2,67"},
    {"000.0", 5.25, "005,3"},
    // Sections
    {"#,0.0;-#,0.0", -1234.56, "-1.234,6"},
    {"#,0.0;-#,0.0", 1234.56, "1.234,6"},
    {"#,0.00;(#,0.00)", -1234.5, "(1.234,50)"},
    {"#,0.00;(#,0.00)", 12, "12,00"},
    {"#,0.00;(#,0.00)", 0, "0,00"},
    {",0.00;,0.00;,0.00", -5, "5,00"}, // a negative section of its own carries no automatic sign
    {"#,0.00;(#,0.00);\"zero\"", 0, "zero"},
    {"#,0.00;(#,0.00);\"zero\"", -0.001, "zero"}, // rounds to zero: zero section
    {"#,0.00;;\"zero\"", -3, "-3,00"},            // empty negative section: the first, with a sign
    {"##,###,##0.00", -0.004, "0,00"},            // never "-0,00"
    // Literals
    {"\"USD \",#0.00##", 1234.5, "USD 1.234,50"},
    {"\"USD \",#0.00##", 1234.56789, "USD 1.234,5679"},
    {"\"USD \",#0.00##", -3, "-USD 3,00"},
    {"\"GS \",#0", 1234567.5, "GS 1.234.568"},
    {"\"GS \",#0", 0, "GS 0"},
    {"'R$ '#,##0.00", 10, "R$ 10,00"},
    {"0' kg'", 15.4, "15 kg"},
    // Fixed widths and optional decimals
    {"0000", 42, "0042"},
    {"0000", 12345, "12345"},
    {"0000", -7, "-0007"},
    {"0000", 3.5, "0004"},
    {"000.0", 1234.56, "1234,6"},
    {"00000.0", 12.34, "00012,3"},
    {"0.##", 1, "1"},
    {"0.##", 1.5, "1,5"},
    {"0.##", 1.255, "1,26"},
    {"0.##", -1.5, "-1,5"},
    {"0.##", -0.004, "0"},
    {"#.##", 0.5, ",5"},
};

TEST(FormatFloat, MasksInUse) {
    for (const auto& c : kFloatCases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " value " << c.value);
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
    }
}

TEST(FormatFloat, IgnoresTheMachineLocale) {
    const auto restore = qScopeGuard([saved = QLocale()] { QLocale::setDefault(saved); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatFloat("##,###,##0.00", 1234.5), "1.234,50");
    EXPECT_EQ(FloatToStr(1234.5), "1234,5");
    EXPECT_DOUBLE_EQ(StrToFloat("1.234,5"), 1234.5);
}

TEST(FormatFloat, NotANumber) {
    EXPECT_EQ(FormatFloat("#,##0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("#,##0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FloatToStr, ShortestRoundTripWithComma) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},           {0.1, "0,1"},
        {-2.5, "-2,5"},     {100, "100"},
        {1234.5, "1234,5"}, {0.1 + 0.2, "0,30000000000000004"},
        {0.0001, "0,0001"}, {123456789012345, "123456789012345"},
        {1e15, "1E15"},     {1e20, "1E20"},
        {1.5e-7, "1,5E-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FloatToStr(c.value), c.expected);
        EXPECT_EQ(StrToFloat(FloatToStr(c.value)), c.value);
    }
}

TEST(StrToFloat, ReadsBrazilianNumbers) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1.234,56", 1234.56}, {"1234,56", 1234.56},   {"-0,5", -0.5},  {" 12 ", 12},   {"+7", 7},
        {",5", 0.5},           {"1.234.567", 1234567}, {"1,5E3", 1500}, {"2e-2", 0.02}, {"12,", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double out = -1;
        EXPECT_TRUE(TryStrToFloat(c.text, out));
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(StrToFloat(c.text), c.expected);
    }
}

TEST(StrToFloat, RefusesWhatIsNotANumber) {
    for (const char* text :
         {"abc", "", " ", "1.5", "1.23,4", "12.3456", "1,2,3", "1e", "--1", "1 000", "R$ 5", ","}) {
        SCOPED_TRACE(text);
        double out = 42;
        EXPECT_FALSE(TryStrToFloat(text, out));
        EXPECT_EQ(out, 42); // untouched on failure
        EXPECT_THROW(StrToFloat(text), EConvertError);
    }
    EXPECT_ERROR(StrToFloat("abc"), EConvertError, "'abc' não é um valor de ponto flutuante válido");
}

TEST(StrToIntDef, DefaultForAnythingButAnInteger) {
    EXPECT_EQ(StrToIntDef("42", -1), 42);
    EXPECT_EQ(StrToIntDef("  42", -1), 42);
    EXPECT_EQ(StrToIntDef("-7", -1), -7);
    EXPECT_EQ(StrToIntDef("+5", -1), 5);
    EXPECT_EQ(StrToIntDef("2147483647", -1), 2147483647);
    for (const char* text : {"", "abc", "42 ", "4.2", "4,2", "2147483648", "0x1A", "12a"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StrToIntDef(text, -1), -1);
    }
}

TEST(Rounding, HalfEvenAndHalfAwayOnDecimalValues) {
    const struct {
        double value;
        int digits;
        double even;
        double away;
    } cases[] = {
        {2.675, 2, 2.68, 2.68},   {2.665, 2, 2.66, 2.67},
        {0.125, 2, 0.12, 0.13},   {125 * 0.025, 2, 3.12, 3.13},
        {1.005, 2, 1.0, 1.01},    {-2.5, 0, -2, -3},
        {-3.5, 0, -4, -4},        {2.4999, 0, 2, 2},
        {9.995, 2, 10.0, 10.0},   {1225, -1, 1220, 1230},
        {1235, -1, 1240, 1240},   {0.004, 2, 0, 0},
        {0.1 + 0.2, 2, 0.3, 0.3}, {1234.5678, 3, 1234.568, 1234.568},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.digits);
        EXPECT_EQ(RoundHalfEven(c.value, c.digits), c.even);
        EXPECT_EQ(RoundHalfAway(c.value, c.digits), c.away);
    }
}

// Dates -------------------------------------------------------------------------------------------------

const QDateTime kTuesday(QDate(2024, 3, 5), QTime(14, 7, 9, 45));

TEST(FormatDateTime, TokensInUse) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"dd/mm/yyyy hh:nn:ss", "05/03/2024 14:07:09"},
        {"dd/mm/yyyy hh:mm", "05/03/2024 14:07"},
        {"dd/mm/yyyy h:nn", "05/03/2024 14:07"},
        {"mm/dd/yyyy h:nn:ss", "03/05/2024 14:07:09"},
        {"yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
        {"YYYY-MM-DD", "2024-03-05"},
        {"HH:MM", "14:07"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"s.z", "9.45"},
        {"ddd, d 'de' mmmm 'de' yyyy", "ter, 5 de março de 2024"},
        {"dddd mmm", "terça-feira mar"},
        {"\"Emitido em\" dd/mm", "Emitido em 05/03"},
        {"h:nn am/pm", "2:07 pm"},
        {"hh:nn AM/PM", "02:07 PM"},
        {"mm", "03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), kTuesday), QString::fromUtf8(c.expected));
    }
    const QDateTime saturdayMidnight(QDate(2024, 3, 9), QTime(0, 5));
    EXPECT_EQ(FormatDateTime("dddd ddd h:nn am/pm", saturdayMidnight),
              QString::fromUtf8("sábado sáb 12:05 am"));
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", QDateTime()), "30/12/1899");
}

TEST(DateNumbers, DaysSince1899_12_30) {
    EXPECT_EQ(DateToDays(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DateToDays(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(DateToDays(QDate(2024, 3, 5)), 45356);
    EXPECT_EQ(DateTimeToDays(QDateTime(QDate(2024, 3, 5), QTime(18, 0))), 45356.75);
    EXPECT_EQ(DateTimeToDays(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(DaysToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(DaysToDateTime(45356.5), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    // A fraction a hair below the next day is the next day's midnight, not 23:59:59.999.
    EXPECT_EQ(DaysToDateTime(45356.9999999999), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    EXPECT_EQ(DaysToDateTime(DateTimeToDays(kTuesday)), kTuesday);
    EXPECT_EQ(DateTimeToDays(kTuesday.toUTC()), DateTimeToDays(kTuesday));
}

class ShortDate : public testing::Test {
protected:
    void TearDown() override { SetShortDateFormat("dd/mm/yyyy"); }
};

TEST_F(ShortDate, ReadsAndWritesInTheShortFormat) {
    EXPECT_EQ(ShortDateFormat(), "dd/mm/yyyy");
    EXPECT_EQ(DateToStr(kTuesday), "05/03/2024");
    const QDate march5(2024, 3, 5);
    EXPECT_EQ(StrToDate("05/03/2024"), QDateTime(march5, QTime(0, 0)));
    EXPECT_EQ(StrToDate(" 5/3/2024 ").date(), march5);
    EXPECT_EQ(StrToDate("05/03/24").date(), march5);
    EXPECT_EQ(StrToDate("05/03/99").date(), QDate(1999, 3, 5));
    EXPECT_EQ(StrToDate("5/3").date(), QDate(QDate::currentDate().year(), 3, 5));

    SetShortDateFormat("yyyy-mm-dd");
    EXPECT_EQ(DateToStr(kTuesday), "2024-03-05");
    EXPECT_EQ(StrToDate("2024-03-05").date(), march5);
}

TEST_F(ShortDate, RefusesWhatIsNotADate) {
    for (const char* text :
         {"31/02/2024", "abc", "", "05/03/2024 10:00", "05-03-2024", "5/3/2024/1", "/3/2024"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToDate(text), EConvertError);
    }
    EXPECT_ERROR(StrToDate("31/02/2024"), EConvertError, "'31/02/2024' não é uma data válida");
}

} // namespace
