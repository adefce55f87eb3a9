/*
 * Builds lists of SQL text paired with the answer expected back, one function for each area of the
 * dialect. A list is made anew at each call and no state is kept, so the functions can be called
 * in any order. In the DialectAnswers tests a row goes through expectAll to answer, which wraps a
 * bare expression in a SELECT over DUAL, runs it in the session and writes the result as text for
 * sameAnswer to compare. The rows assume Portuguese month and day names, a decimal comma and a
 * session clock standing in March 2021.
 */
#pragma once
// The server's answers to single expressions, as tables both drivers' tests run: "SELECT <expr>".
// Expected: NULL, a number (5, 3.13; 5.0 when the SQLite functions answer a real), 'text', or
// "error: ORA-nnnnn: text".
#include <string>
#include <vector>

namespace erp::test::dialect_tables {

// One question and its answer, both as text, so that a row can expect a number, a text, NULL or an
// error in the same form.
struct Case {
    // Either a bare expression or a whole statement. DialectAnswers tells them apart by the first
    // word, so a text starting with SELECT runs as it stands.
    std::string expr;
    // The single quotes are part of the answer: '5' in quotes is a text and does not match the
    // number 5, and 'NULL' in quotes would not match a null. For an error, sameAnswer compares 16
    // characters, up to the end of the code as in "error: ORA-01722", so the wording after it may
    // differ.
    std::string expected;
};

// A Friday afternoon with hour, minute and second all different and not zero, so that a swapped or
// dropped time part shows in the answer. The rows for TRUNC need it for the same reason.
inline const char* const kDate = "TO_DATE('05/03/2021 14:07:09','DD/MM/YYYY HH24:MI:SS')";

// The format goes between single quotes unescaped, so it must hold none of its own. Double quotes
// for literal words are fine, as in DD "de" FMMONTH.
inline std::string onDate(const char* fmt) {
    return std::string("TO_CHAR(") + kDate + ", '" + fmt + "')";
}

// Halves go away from zero, on the decimal value and not on its binary neighbour. As a binary
// double 2.675 lies just below the half and would round to 2.67, and 4.35 * 100 comes to just
// under 435 and would truncate to 434. A negative digit count works left of the comma: ROUND(15,
// -1) is 20 and TRUNC(1999, -2) is 1900.
inline std::vector<Case> roundAndTruncAreDecimal() {
    return {
        {"ROUND(125.00*0.025, 2)", "3.13"},
        {"ROUND(2.675, 2)", "2.68"},
        {"ROUND(-2.675, 2)", "-2.68"},
        {"ROUND(-1.5)", "-2.0"},
        {"ROUND(2.5)", "3.0"},
        {"ROUND(1234.5678, -2)", "1200.0"},
        {"ROUND(15, -1)", "20"},
        {"ROUND(7)", "7"},
        {"ROUND('2,5')", "3.0"},
        {"ROUND(NULL, 2)", "NULL"},
        {"TRUNC(5.79)", "5.0"},
        {"TRUNC(-5.79)", "-5.0"},
        {"TRUNC(4.35 * 100)", "435.0"},
        {"TRUNC(7.0 / 3, 2)", "2.33"},
        {"TRUNC(1999, -2)", "1900"},
        {"ROUND('abc')", "error: ORA-01722: número inválido"},
    };
}

// A date comes back as a day number with the time as its fraction: 05/03/2021 is 44260, and noon
// that day is 44260.5. A number given to TO_DATE passes through as such a day number, but with
// YYYYMMDD the digits of 20210305 are read as a date.
inline std::vector<Case> datesRoundTripThroughText() {
    // Without FM, names are padded to the longest one: Março to nine characters, Sexta-feira to
    // thirteen. RR puts 49 in 2049 and 50 in 1950. The row that reads only the day 15 takes its
    // month and year from the session clock, so it holds only while that clock stands in March
    // 2021.
    return {
        {"TO_DATE('01/02/2020', 'DD/MM/YYYY')", "43862.0"},
        {"TO_DATE('2021-03-05')", "44260.0"},
        {"TO_DATE('05/03/2021 12:00')", "44260.5"},
        {"TO_DATE(44260.25)", "44260.25"},
        {"TO_DATE(44260, 'DD/MM/YYYY')", "44260.0"},
        {"TO_DATE(20210305, 'YYYYMMDD')", "44260.0"},
        {onDate("DD/MM/YYYY HH24:MI:SS"), "'05/03/2021 14:07:09'"},
        {onDate("dd/mm/rrrr"), "'05/03/2021'"},
        {onDate("HH:MI AM"), "'02:07 PM'"},
        {onDate("Month"), "'Março    '"},
        {onDate("DD \"de\" FMMONTH \"de\" YYYY"), "'05 de MARÇO de 2021'"},
        {onDate("FMDD/MM"), "'5/3'"},
        {onDate("MON/YY"), "'MAR/21'"},
        {onDate("Day"), "'Sexta-feira  '"},
        {onDate("dy D DDD"), "'sex 6 064'"},
        {"TO_CHAR(TO_DATE('01/01/49', 'DD/MM/RR'), 'YYYY')", "'2049'"},
        {"TO_CHAR(TO_DATE('01/01/50', 'DD/MM/RR'), 'YYYY')", "'1950'"},
        {"TO_CHAR(TO_DATE('5 de marco de 2021', 'DD \"de\" MONTH \"de\" YYYY'), 'DD/MM/YYYY')",
         "'05/03/2021'"},
        {"TO_CHAR(TO_DATE('15', 'DD'), 'DD/MM/YYYY')", "'15/03/2021'"},
        {"TO_CHAR(TO_DATE('05/03/2021', 'DD-MM-YYYY HH24:MI'), 'DD/MM/YYYY HH24:MI')", "'05/03/2021 00:00'"},
        {"TO_CHAR(TRUNC(" + std::string(kDate) + "), 'DD/MM/YYYY HH24:MI')", "'05/03/2021 00:00'"},
        {"TO_CHAR(TRUNC(" + std::string(kDate) + ", 'MM'), 'DD/MM/YYYY HH24:MI')", "'01/03/2021 00:00'"},
        {"TO_CHAR(TRUNC(" + std::string(kDate) + ", 'YYYY'), 'DD/MM/YYYY')", "'01/01/2021'"},
        {"TO_DATE('', 'DD/MM/YYYY')", "NULL"},
    };
}

// Similar mistakes must keep separate codes: day 32 fits no month and gives ORA-01847, while day
// 31 is possible but not in February and gives ORA-01839. The last two rows leave the calendar
// past the year 9999, one by month arithmetic and one by a huge day number.
inline std::vector<Case> badDatesGiveServerErrors() {
    return {
        {"TO_DATE('31/02/2020', 'DD/MM/YYYY')", "error: ORA-01839: data inválida para o mês especificado"},
        {"TO_DATE('xx/01/2020', 'DD/MM/YYYY')",
         "error: ORA-01858: foi encontrado um caractere não numérico onde era esperado um numérico"},
        {"TO_DATE('01/13/2020', 'DD/MM/YYYY')", "error: ORA-01843: mês inválido"},
        {"TO_DATE('32/01/2020', 'DD/MM/YYYY')",
         "error: ORA-01847: o dia do mês deve estar entre 1 e o último dia do mês"},
        {"TO_DATE('01/01/2020 10', 'DD/MM/YYYY')",
         "error: ORA-01830: a imagem do formato de data termina antes de converter toda a string de entrada"},
        {"TO_DATE('25:00', 'HH24:MI')", "error: ORA-01850: a hora deve estar entre 0 e 23"},
        {"TO_CHAR(1, 'DD/XX')", "error: ORA-01821: formato de data não reconhecido"},
        {"ADD_MONTHS(TO_DATE('01/12/9999', 'DD/MM/YYYY'), 1)",
         "error: ORA-01841: o ano (completo) deve estar entre -4713 e +9999 e não ser 0"},
        {"TO_CHAR(1e300, 'DD/MM/YYYY')",
         "error: ORA-01841: o ano (completo) deve estar entre -4713 e +9999 e não ser 0"},
    };
}

// A format keeps one place for the sign, so 1 under 09 has a leading blank and 1234 under 99
// overflows to three # signs, two digits and the sign. FM drops the padding. G and D write the
// session's point and comma, while a literal comma or point in the format is written as it stands:
// 9,999.99 gives 1,234.50.
inline std::vector<Case> numbersAsText() {
    return {
        {"TO_CHAR(1, '09')", "' 01'"},
        {"TO_CHAR(-1, '09')", "'-01'"},
        {"TO_CHAR(1234567.891, 'FM999G999G999D90')", "'1.234.567,89'"},
        {"TO_CHAR(1234, 'FM999G999G999D90')", "'1.234,00'"},
        {"TO_CHAR(5, 'FM90.00')", "'5.00'"},
        {"TO_CHAR(0.5, 'FM9990D000')", "'0,500'"},
        {"TO_CHAR(1.5, 'FM9D99')", "'1,5'"},
        {"TO_CHAR(2.675, 'FM0D00')", "'2,68'"},
        {"TO_CHAR(1234.5, '9,999.99')", "' 1,234.50'"},
        {"TO_CHAR(-5, '999')", "'  -5'"},
        {"TO_CHAR(0, '999')", "'   0'"},
        {"TO_CHAR(1234, '99')", "'###'"},
        {"TO_CHAR(0.5)", "',5'"},
        {"TO_CHAR(-12.5)", "'-12,5'"},
        {"TO_CHAR(7)", "'7'"},
        {"TO_CHAR('abc')", "'abc'"},
        {"TO_CHAR(1, 'X9')", "error: ORA-01481: modelo de formato de número inválido"},
        {"TO_NUMBER('1.234,56', '9G999D99')", "1234.56"},
        {"TO_NUMBER('12,5')", "12.5"},
        {"TO_NUMBER(' 42 ')", "42"},
        {"TO_NUMBER('4x')", "error: ORA-01722: número inválido"},
    };
}

// The last day of a month stays the last day: 30/04 plus one month is 31/05, and 31/01 becomes
// 28/02, or 29/02 in a leap year. The time of day is kept. MONTHS_BETWEEN is whole when the days
// are equal or both end their months; otherwise the day difference is counted over 31, so one day
// gives 1/31, or 0.032258.
inline std::vector<Case> monthArithmetic() {
    // The time in the date text is optional; a date alone reads as midnight, which is why those
    // answers end in 00:00.
    auto months = [](const char* date, int n) {
        return std::string("TO_CHAR(ADD_MONTHS(TO_DATE('") + date + "', 'DD/MM/YYYY HH24:MI'), " +
               std::to_string(n) + "), 'DD/MM/YYYY HH24:MI')";
    };

    return {
        {months("31/01/2021", 1), "'28/02/2021 00:00'"},
        {months("31/01/2020 10:30", 1), "'29/02/2020 10:30'"},
        {months("30/04/2021", 1), "'31/05/2021 00:00'"},
        {months("28/02/2021", 12), "'28/02/2022 00:00'"},
        {months("15/01/2021", -2), "'15/11/2020 00:00'"},
        {"TO_CHAR(LAST_DAY(TO_DATE('10/02/2024 08:00', 'DD/MM/YYYY HH24:MI')), 'DD/MM/YYYY HH24:MI')",
         "'29/02/2024 08:00'"},
        {"MONTHS_BETWEEN(TO_DATE('31/03/2021'), TO_DATE('28/02/2021'))", "1.0"},
        {"MONTHS_BETWEEN(TO_DATE('15/01/2021'), TO_DATE('15/03/2021'))", "-2.0"},
        {"MONTHS_BETWEEN(TO_DATE('16/03/2021'), TO_DATE('15/03/2021'))", "0.03225806451612903"},
    };
}

// An empty text counts as NULL, so NVL replaces it and DECODE finds it equal to a NULL search
// value, unlike an ordinary comparison. DECODE without a match gives the odd last argument, or
// NULL if there is none. One NULL argument makes GREATEST NULL.
inline std::vector<Case> nullHandlingAndDecode() {
    return {
        {"NVL('', 'x')", "'x'"},
        {"NVL(NULL, 2)", "2"},
        {"NVL('a', 'b')", "'a'"},
        {"NVL2(NULL, 1, 2)", "2"},
        {"NVL2('a', 1, 2)", "1"},
        {"DECODE(NULL, NULL, 'nulo', 'outro')", "'nulo'"},
        {"DECODE('', NULL, 'nulo', 'outro')", "'nulo'"},
        {"DECODE(2, 1, 'a', 2, 'b')", "'b'"},
        {"DECODE(3, 1, 'a', 2, 'b')", "NULL"},
        {"DECODE(3, 1, 'a', 'z')", "'z'"},
        {"DECODE('99', 99, 'nove')", "'nove'"},
        {"DECODE(1.0, 1, 'um')", "'um'"},
        {"DECODE('A', 'a', 'x', 'y')", "'y'"},
        {"DECODE(1, 2)", "error: ORA-00938: argumentos insuficientes para a função"},
        {"GREATEST(1, 3, 2)", "3"},
        {"GREATEST(1, '3,5')", "3.5"},
        {"LEAST('b', 'a', 'c')", "'a'"},
        {"GREATEST(1, NULL)", "NULL"},
    };
}

// Positions and lengths count characters, not bytes: ação has length 4 though its UTF-8 form takes
// 6 bytes. An empty result is NULL. SUBSTR treats position 0 as 1 and counts a negative one from
// the end. INSTR with -1 searches backwards but still reports the position from the left, so the
// last abc in abcabc is at 4 and the second found is at 1. LPAD also cuts a text longer than the
// width.
inline std::vector<Case> textFunctionsCountCharacters() {
    return {
        {"SUBSTR('ABCDEF', 0, 3)", "'ABC'"},
        {"SUBSTR('ABCDEF', 1, 3)", "'ABC'"},
        {"SUBSTR('ABCDEF', -2)", "'EF'"},
        {"SUBSTR('ABCDEF', 7)", "NULL"},
        {"SUBSTR('ABC', 2, 0)", "NULL"},
        {"SUBSTR('ABC', -5)", "NULL"},
        {"SUBSTR('AçãoX', 2, 3)", "'ção'"},
        {"INSTR('http://host:8080/x', ':', 1, 2)", "12"},
        {"INSTR('abcabc', 'abc', -1)", "4"},
        {"INSTR('abcabc', 'abc', -1, 2)", "1"},
        {"INSTR('abcabc', 'c', 4)", "6"},
        {"INSTR('abc', 'z')", "0"},
        {"INSTR('çaç', 'ç', 2)", "3"},
        {"INSTR('abc', 'b', 1, 0)", "error: ORA-01428: o argumento '0' está fora da faixa"},
        {"LPAD('7', 3, '0')", "'007'"},
        {"LPAD('abcdef', 3)", "'abc'"},
        {"LPAD(5, 3)", "'  5'"},
        {"LPAD('a', 0)", "NULL"},
        {"RPAD('ab', 5, 'xy')", "'abxyx'"},
        {"RPAD('ção', 4, '*')", "'ção*'"},
        {"UPPER('ação')", "'AÇÃO'"},
        {"LOWER('ÁGUA')", "'água'"},
        {"INITCAP('joão da SILVA-santos')", "'João Da Silva-Santos'"},
        {"TRIM('  a  ')", "'a'"},
        {"TRIM('   ')", "NULL"},
        {"LTRIM('00120', '0')", "'120'"},
        {"RTRIM('x..', '.')", "'x'"},
        {"REPLACE('a-b-c', '-')", "'abc'"},
        {"REPLACE('a-b', '-', NULL)", "'ab'"},
        {"REPLACE(NULL, 'a', 'b')", "NULL"},
        {"REPLACE('abc', NULL, 'x')", "'abc'"},
        {"REPLACE('aa', 'a')", "NULL"},
        {"LENGTH('')", "NULL"},
        {"LENGTH('ação')", "4"},
        {"LENGTH(12.5)", "4"},
    };
}

// MOD takes the sign of the dividend, and a zero divisor returns the dividend instead of raising
// an error. MOD(0.3, 0.1) must be 0, where binary doubles would leave nearly 0.1.
inline std::vector<Case> arithmetic() {
    return {
        {"MOD(10, 3)", "1"},      {"MOD(-10, 3)", "-1"},   {"MOD(10, 0)", "10"}, {"MOD(10.5, 3)", "1.5"},
        {"MOD(0.3, 0.1)", "0.0"}, {"FLOOR(-2.5)", "-3.0"}, {"CEIL(2.1)", "3.0"}, {"SIGN(-4.2)", "-1"},
        {"POWER(2, 10)", "1024"}, {"POWER(2, -1)", "0.5"}, {"ABS(-3)", "3"},
    };
}

// 2021-08-19 (a Thursday) 14:40:45, in the reference's order of elements.
inline std::vector<Case> datesRoundAndTruncateByEveryFormat() {
    // With the time past noon and the day past the 15th, rounding moves to the next unit in all
    // rows but CC, where 2021 is still in the first half of its century.
    const std::string when = "TO_DATE('19/08/2021 14:40:45', 'DD/MM/YYYY HH24:MI:SS')";
    // The week formats start on different days. WW counts from the weekday of 1 January, a Friday
    // in 2021, and gives 13/08; IW starts on Monday and gives 16/08; W counts from the first of
    // the month and D from Sunday. These last two agree on 15/08 because 1 August 2021 was a
    // Sunday.
    const struct {
        const char* format;
        const char* trunc;
        const char* round;
    } cases[] = {
        {"CC", "01/01/2001 00:00:00", "01/01/2001 00:00:00"},
        {"YYYY", "01/01/2021 00:00:00", "01/01/2022 00:00:00"},
        {"YEAR", "01/01/2021 00:00:00", "01/01/2022 00:00:00"},
        {"IYYY", "04/01/2021 00:00:00", "03/01/2022 00:00:00"},
        {"Q", "01/07/2021 00:00:00", "01/10/2021 00:00:00"},
        {"MM", "01/08/2021 00:00:00", "01/09/2021 00:00:00"},
        {"MON", "01/08/2021 00:00:00", "01/09/2021 00:00:00"},
        {"WW", "13/08/2021 00:00:00", "20/08/2021 00:00:00"},
        {"IW", "16/08/2021 00:00:00", "23/08/2021 00:00:00"},
        {"W", "15/08/2021 00:00:00", "22/08/2021 00:00:00"},
        {"DDD", "19/08/2021 00:00:00", "20/08/2021 00:00:00"},
        {"DD", "19/08/2021 00:00:00", "20/08/2021 00:00:00"},
        {"J", "19/08/2021 00:00:00", "20/08/2021 00:00:00"},
        {"D", "15/08/2021 00:00:00", "22/08/2021 00:00:00"},
        {"DAY", "15/08/2021 00:00:00", "22/08/2021 00:00:00"},
        {"HH", "19/08/2021 14:00:00", "19/08/2021 15:00:00"},
        {"HH24", "19/08/2021 14:00:00", "19/08/2021 15:00:00"},
        {"MI", "19/08/2021 14:40:00", "19/08/2021 14:41:00"},
    };
    std::vector<Case> all;
    for (const auto& c : cases) {
        // Also carries the bracket that closes the outer TO_CHAR. The full time is written so that
        // a leftover hour, minute or second fails the row.
        const std::string fmt = "'DD/MM/YYYY HH24:MI:SS')";
        all.push_back(
            {"TO_CHAR(TRUNC(" + when + ", '" + c.format + "'), " + fmt, std::string("'") + c.trunc + "'"});
        all.push_back(
            {"TO_CHAR(ROUND(" + when + ", '" + c.format + "'), " + fmt, std::string("'") + c.round + "'"});
    }
    // Pairs on both sides of a turning point: the year turns on 1 July, the quarter on the 16th of
    // its second month, and the century between 1950 and 1951. A month still rounds down on the
    // 15th.
    const std::vector<Case> more = {
        // the middle of the unit goes up
        {"TO_CHAR(ROUND(TO_DATE('30/06/2021', 'DD/MM/YYYY'), 'YYYY'), 'DD/MM/YYYY')", "'01/01/2021'"},
        {"TO_CHAR(ROUND(TO_DATE('01/07/2021', 'DD/MM/YYYY'), 'YYYY'), 'DD/MM/YYYY')", "'01/01/2022'"},
        {"TO_CHAR(ROUND(TO_DATE('15/08/2021', 'DD/MM/YYYY'), 'Q'), 'DD/MM/YYYY')", "'01/07/2021'"},
        {"TO_CHAR(ROUND(TO_DATE('16/08/2021', 'DD/MM/YYYY'), 'Q'), 'DD/MM/YYYY')", "'01/10/2021'"},
        {"TO_CHAR(ROUND(TO_DATE('15/08/2021', 'DD/MM/YYYY'), 'MM'), 'DD/MM/YYYY')", "'01/08/2021'"},
        {"TO_CHAR(ROUND(TO_DATE('31/12/1950', 'DD/MM/YYYY'), 'CC'), 'DD/MM/YYYY')", "'01/01/1901'"},
        {"TO_CHAR(ROUND(TO_DATE('01/01/1951', 'DD/MM/YYYY'), 'CC'), 'DD/MM/YYYY')", "'01/01/2001'"},
        {"ROUND(TO_DATE('19/08/2021', 'DD/MM/YYYY'), 'XX')",
         "error: ORA-01821: formato de data não reconhecido"},
    };
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Expected values follow from the date: 19 August is day 231, which falls in week 33 counted in
// sevens from 1 January, and 14:40:45 is 14 * 3600 + 40 * 60 + 45 = 52845 seconds after midnight.
inline std::vector<Case> toCharWritesEveryDateElement() {
    const std::string when = "TO_DATE('19/08/2021 14:40:45', 'DD/MM/YYYY HH24:MI:SS')";
    const struct {
        const char* format;
        // Written without the single quotes, which the loop below adds.
        const char* text;
    } cases[] = {
        {"Q", "3"},       {"WW", "33"},
        {"IW", "33"},     {"W", "3"},
        {"J", "2459446"}, {"SSSSS", "52845"},
        {"CC", "21"},     {"SCC", "21"},
        {"IYYY", "2021"}, {"IY", "21"},
        {"YYY", "021"},   {"Y", "1"},
        {"RM", "VIII"},   {"rm", "viii"},
        {"FMRM", "VIII"}, {"MM\"/\"Q\"º trimestre\"", "08/3º trimestre"},
    };
    std::vector<Case> all;
    for (const auto& c : cases)
        all.push_back({"TO_CHAR(" + when + ", '" + c.format + "')", std::string("'") + c.text + "'"});
    // 1 January 2021 was a Friday in the last ISO week of 2020, hence 2020-53. RM pads to four
    // characters, the length of VIII. J and SSSSS can also be read by TO_DATE, but Q cannot.
    const std::vector<Case> more = {
        {"TO_CHAR(TO_DATE('01/01/2021', 'DD/MM/YYYY'), 'IYYY-IW')", "'2020-53'"},
        {"TO_CHAR(TO_DATE('2459446', 'J'), 'DD/MM/YYYY')", "'19/08/2021'"},
        {"TO_CHAR(TO_DATE('19/08/2021 52845', 'DD/MM/YYYY SSSSS'), 'HH24:MI:SS')", "'14:40:45'"},
        {"TO_CHAR(TO_DATE('01/03/2021', 'DD/MM/YYYY'), 'RM')", "'III '"},
        {"TO_DATE('3/2021', 'Q/YYYY')",
         "error: ORA-01820: código de formato não pode aparecer no formato de entrada de data"},
    };
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Whole statements over DUAL.
inline std::vector<Case> numberArithmeticIsDecimalAndRaisesTheServersErrors() {
    // The comparisons with 0.3 and 100 stand inside the SQL because sameAnswer allows a relative
    // difference of 1e-12, which would let a binary 0.30000000000000004 pass as 0.3. A third is
    // cut to finite decimal digits, so 1 / 3 * 3 stays below 1. A sum past the 64-bit integer
    // range must become a real, not wrap around.
    return {
        {"SELECT 1 / 0 FROM DUAL", "error: ORA-01476: o divisor é igual a zero"},
        {"SELECT 1.5 / (2 - 2) FROM DUAL", "error: ORA-01476: o divisor é igual a zero"},
        {"SELECT 'abc' + 1 FROM DUAL", "error: ORA-01722: número inválido"},
        {"SELECT 2 * 'x' FROM DUAL", "error: ORA-01722: número inválido"},
        {"SELECT '10,5' + 1 FROM DUAL", "11.5"},
        {"SELECT '10' * 2 FROM DUAL", "20"},
        {"SELECT 0.1 + 0.2 FROM DUAL", "0.3"},
        {"SELECT 1.1 * 3 FROM DUAL", "3.3"},
        {"SELECT 100 - 99.99 FROM DUAL", "0.01"},
        {"SELECT 10 / 4 FROM DUAL", "2.5"},
        {"SELECT 7 - 2 * 3 FROM DUAL", "1"},
        {"SELECT NULL + 1 FROM DUAL", "NULL"},
        {"SELECT 9223372036854775807 + 1 FROM DUAL", "9223372036854779904.0"},
        {"SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 'igual' END FROM DUAL", "'igual'"},
        {"SELECT CASE WHEN 33.33 * 3 + 0.01 = 100 THEN 'fecha' END FROM DUAL", "'fecha'"},
        {"SELECT COUNT(*) FROM DUAL WHERE 1 / 3 * 3 < 1", "1"},
    };
}

// CONCAT takes NULL as empty text. TRIM accepts one character to cut, while LTRIM takes a set and
// removes leading characters while they belong to it: from abxba with ab it leaves xba. FOR UPDATE
// must be accepted and must not change the answer.
inline std::vector<Case> languagePiecesTheStatementsUse() {
    return {
        {"SELECT CONCAT('a', NULL) || CONCAT(NULL, 'b') FROM DUAL", "'ab'"},
        {"SELECT q'[it's]' FROM DUAL", "'it's'"},
        {"SELECT TRIM('x' FROM 'xax') FROM DUAL", "'a'"},
        {"SELECT TRIM(LEADING 'x' FROM 'xax') FROM DUAL", "'ax'"},
        {"SELECT TRIM(BOTH 'ab' FROM 'abxba') FROM DUAL",
         "error: ORA-30001: o conjunto de corte deve ter só um caractere"},
        {"SELECT TRIM(TRAILING 'ab' FROM 'abxba') FROM DUAL",
         "error: ORA-30001: o conjunto de corte deve ter só um caractere"},
        {"SELECT LTRIM('abxba', 'ab') FROM DUAL", "'xba'"},
        {"SELECT 1 FROM DUAL FOR UPDATE", "1"},
    };
}

} // namespace erp::test::dialect_tables
