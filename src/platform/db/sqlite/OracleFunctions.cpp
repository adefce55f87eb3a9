/*
 * Makes an SQLite connection answer SQL functions and operators the way an Oracle server does,
 * error messages included. registerOracleFunctions() binds each scalar name to a heap-allocated
 * Entry; SQLite then calls trampoline(), which runs the Entry's function and turns an exception
 * into an SQL error. A typical function settles NULL first, reads its arguments through numArg(),
 * textArg() or dateArg(), computes, and answers through one of the result helpers. Dates travel
 * between calls as day numbers carrying a subtype mark. SUM and AVG bypass the trampoline and keep
 * their running state in SQLite's aggregate memory.
 */
#include "platform/db/sqlite/OracleFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <sqlite3.h>

#include "platform/core/CalendarNames.h"
#include "platform/core/DayNumber.h"
#include "platform/core/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace erp::db {

namespace {

using Ctx = sqlite3_context;
using Val = sqlite3_value;
using Hooks = OracleFunctionHooks;
using core::CleanDouble;
using core::Decimal;

// The server's messages, as the screens show them.
const char* const kInvalidNumber = "ORA-01722: número inválido";
const char* const kBadNumberFormat = "ORA-01481: modelo de formato de número inválido";
const char* const kBadDateFormat = "ORA-01821: formato de data não reconhecido";
const char* const kNotNumeric =
    "ORA-01858: foi encontrado um caractere não numérico onde era esperado um numérico";
const char* const kBadMonth = "ORA-01843: mês inválido";
const char* const kBadDay = "ORA-01847: o dia do mês deve estar entre 1 e o último dia do mês";
const char* const kDayForMonth = "ORA-01839: data inválida para o mês especificado";
const char* const kBadYear = "ORA-01841: o ano (completo) deve estar entre -4713 e +9999 e não ser 0";
const char* const kBadHour24 = "ORA-01850: a hora deve estar entre 0 e 23";
const char* const kBadHour12 = "ORA-01849: a hora deve estar entre 1 e 12";
const char* const kBadMinute = "ORA-01851: os minutos devem estar entre 0 e 59";
const char* const kBadSecond = "ORA-01852: os segundos devem estar entre 0 e 59";
const char* const kBadWeekDay = "ORA-01846: dia da semana inválido";
const char* const kAmPm = "ORA-01855: AM/A.M. ou PM/P.M. obrigatório";
const char* const kTrailing =
    "ORA-01830: a imagem do formato de data termina antes de converter toda a string de entrada";
const char* const kTooFewArgs = "ORA-00938: argumentos insuficientes para a função";
const char* const kNoSequence = "ORA-02289: a sequência não existe";
const char* const kNotForInput =
    "ORA-01820: código de formato não pode aparecer no formato de entrada de data";
const char* const kBadSecondsOfDay = "ORA-01853: os segundos do dia devem estar entre 0 e 86399";
const char* const kDivideByZero = "ORA-01476: o divisor é igual a zero";
const char* const kOverflow = "ORA-01426: overflow numérico";

// Caps the length that LPAD and RPAD may ask for. It is compared with a count of characters, so
// accented text at the limit takes more bytes than this.
constexpr long long kMaxText = 4000; // the server's longest text in SQL

// Carries a server message up to trampoline(), which hands its text to SQLite as the error. The
// separate type lets comparableNumber() catch a failed date reading and report another message,
// without swallowing unrelated exceptions.
struct FnError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------------------------------
// Values

// Empty text is NULL on the server; so is an empty binary value.
bool isNull(Val* v) {
    // Bytes are asked of text and blobs alone. Asking a number for its bytes would make SQLite
    // convert it to text, after which its type code is no longer dependable for the checks that
    // follow. A numeric 0 is not NULL.
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return sqlite3_value_bytes(v) == 0;
    default:
        return false;
    }
}

// Used where one NULL argument makes the whole result NULL. Functions that give NULL a meaning,
// such as DECODE, NVL, REPLACE and the concatenation, test their arguments one by one instead.
bool anyNull(int argc, Val** argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i])) return true;
    return false;
}

// Looks at the storage type and not at the content: the text '12' is not numeric here. Comparison,
// DECODE and GREATEST choose between number and text rules with it.
bool isNumeric(Val* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// The view points into memory that SQLite owns, so it must not outlive the call or a conversion of
// the same value. The text is fetched before the byte count so that the count belongs to the UTF-8
// form.
std::string_view rawText(Val* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return {p ? p : "", std::size_t(sqlite3_value_bytes(v))};
}

// A number that remembers whether it is a 64-bit integer. isInt says which of i and d holds the
// value; the other stays 0. Code that needs exactness must test isInt and use i, because value()
// goes through a double and loses units beyond 2^53.
struct Num {
    bool isInt = false;
    long long i = 0;
    double d = 0;
    double value() const { return isInt ? double(i) : d; }
};

Num intNum(long long v) {
    return {true, v, 0};
}
Num realNum(double v) {
    return {false, 0, v};
}

// Text to number, accepting "." or "," as the decimal separator (the session uses ",", bound values may not).
bool parseNumber(std::string_view s, Num& out) {
    // Blanks around the number are ignored, and text made of blanks alone is no number.
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return false;
    s = s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
    // The number is rebuilt in the one spelling std::from_chars reads: no leading plus and "." as
    // the separator. " +1,5 " becomes "1.5". A second separator is left unread and fails the
    // length check below, so "1.234,5" is refused.
    std::string norm;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') {
        if (s[i] == '-') norm += '-';
        ++i;
    }
    // Counts digits on both sides of the separator, so ",5" and "5," are numbers while "," and "-"
    // are not.
    int digits = 0;
    bool fraction = false, exponent = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        norm += s[i++], ++digits;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        fraction = true;
        norm += '.';
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            norm += s[i++], ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        exponent = true;
        norm += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) norm += s[i++];
        int expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            norm += s[i++], ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    const char* first = norm.data();
    const char* last = norm.data() + norm.size();
    // Plain digits stay an exact integer when they fit 64 bits. Longer ones, such as
    // 12345678901234567890, go on to the double below. "1,0" is real even though its value is
    // whole, because the separator was written.
    if (!fraction && !exponent) {
        long long v = 0;
        if (std::from_chars(first, last, v).ec == std::errc()) {
            out = intNum(v);
            return true;
        }
    }
    double d = 0;
    // A value outside the range of a double, such as "1e999", is refused rather than turned into
    // infinity.
    if (std::from_chars(first, last, d).ec != std::errc()) return false;
    out = realNum(d);
    return true;
}

// Reads a number or a text that spells one; anything else raises ORA-01722. NULL and empty text
// end there too, so callers must deal with NULL before they call this.
Num numArg(Val* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return intNum(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return realNum(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        Num n;
        if (parseNumber(rawText(v), n)) return n;
        break;
    }
    default:
        break;
    }
    throw FnError(kInvalidNumber);
}

// Reads a count, a position or a number of places, cutting the fraction toward zero: '2,9' gives 2
// and -2.9 gives -2. The limit keeps the cast within long long, since converting a larger double
// would be undefined.
long long intArg(Val* v) {
    const double d = std::trunc(numArg(v).value());
    constexpr double limit = 9.0e18;
    return (long long)(d > limit ? limit : d < -limit ? -limit : d);
}

// ---------------------------------------------------------------------------------------------------
// Decimal arithmetic: the server computes in decimal, so rounding looks at the shortest decimal form of a
// double (15 significant digits), not at its binary expansion: ROUND(2.675, 2) is 2.68.

constexpr int kSignificant = 15;

Decimal decimalOf(double x) {
    return Decimal::fromDouble(x, kSignificant);
}

Decimal decimalOf(long long v) {
    return Decimal::fromInteger(v);
}

// Removes the noise of binary arithmetic from a result by reading it at 15 significant digits.
// FLOOR, CEIL and MOD depend on it: a quotient of 2.9999999999999996 has to count as 3 before its
// fraction is dropped.
double cleaned(double x) {
    return CleanDouble(x, kSignificant);
}

// The server's text for a number: no exponent, no leading zero, "," as the decimal separator.
std::string numberText(double x) {
    // Infinity is written as "~" and its negative as "-~"; neither has decimal digits to go
    // through the steps below.
    if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x > 0 ? "~" : "-~");
    const Decimal d = decimalOf(x);
    // Zero has no digits left in its decimal form. Returning here also keeps a minus sign from
    // being put before it.
    if (d.digits.empty()) return "0";
    std::string r = d.negative ? "-" : "";
    // Very large and very small magnitudes do switch to an exponent. d.point is the position of
    // the separator relative to the first digit, so with one digit before the comma the exponent
    // is point - 1: digits "15" with point 51 give "1,5E+50".
    if (d.point > 40 || d.point < -40) {
        r += d.digits.substr(0, 1);
        if (d.digits.size() > 1) r += "," + d.digits.substr(1);
        const int exp = d.point - 1;
        r += exp < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exp));
        r += (e.size() < 2 ? "0" : "") + e;
        return r;
    }
    // The integer part is empty for a magnitude below one, so 0.5 is written ",5" and -0.5 is
    // written "-,5".
    r += d.integerDigits();
    const std::string frac = d.fractionDigits();
    if (!frac.empty()) r += "," + frac;
    return r;
}

// Oracle's implicit conversion of any value to text.
std::string textArg(Val* v) {
    // A date gets no special treatment here and comes out as its day number; callers that want it
    // in the session's format test isDate() first. NULL gives an empty string, and a blob's bytes
    // are taken as they are.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        return std::string(p ? p : "", std::size_t(sqlite3_value_bytes(v)));
    }
    case SQLITE_TEXT:
        return std::string(rawText(v));
    default:
        return {};
    }
}

void resultNum(Ctx* c, const Num& n) {
    if (n.isInt)
        sqlite3_result_int64(c, n.i);
    else
        sqlite3_result_double(c, n.d);
}

// Applies the server's rule that empty text is NULL to the results, so a function may compute an
// empty string and leave the rest to this. SQLITE_TRANSIENT makes SQLite copy the bytes, which is
// needed because the string usually dies when the caller returns.
void resultText(Ctx* c, const std::string& s) {
    if (s.empty())
        sqlite3_result_null(c);
    else
        sqlite3_result_text(c, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// Passes an argument through with its own type, except that empty text or an empty blob becomes a
// true NULL.
void resultValue(Ctx* c, Val* v) {
    if (isNull(v))
        sqlite3_result_null(c);
    else
        sqlite3_result_value(c, v);
}

// ---------------------------------------------------------------------------------------------------
// Characters: positions and lengths count characters, not UTF-8 bytes.

std::u32string toU32(std::string_view s) {
    std::u32string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of the sequence, and 0 marks a byte that cannot start
        // one. For "é" (C3 A9) the length is 2: C3 leaves 3, and 3 * 64 + 0x29 gives the code
        // point 0xE9.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + std::size_t(len) > s.size()) { // a stray byte stands for itself
            r += char32_t(c);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            ok = ok && (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A broken sequence does not fail the function. Its first byte becomes a character of its
        // own and reading resumes at the next byte, so nothing after it is skipped. toUtf8() later
        // writes such a character as two bytes.
        if (!ok) {
            r += char32_t(c);
            ++i;
            continue;
        }
        r += cp;
        i += std::size_t(len);
    }
    return r;
}

// The inverse of toU32(): the size of the code point decides between one and four bytes. Cutting
// and padding happen on the char32_t form, so a character is never split here.
std::string toUtf8(std::u32string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char32_t cp : s) {
        if (cp < 0x80) {
            r += char(cp);
        } else if (cp < 0x800) {
            r += char(0xC0 | (cp >> 6));
            r += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            r += char(0xE0 | (cp >> 12));
            r += char(0x80 | ((cp >> 6) & 0x3F));
            r += char(0x80 | (cp & 0x3F));
        } else {
            r += char(0xF0 | (cp >> 18));
            r += char(0x80 | ((cp >> 12) & 0x3F));
            r += char(0x80 | ((cp >> 6) & 0x3F));
            r += char(0x80 | (cp & 0x3F));
        }
    }
    return r;
}

QString qtext(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::string fromQ(const QString& s) {
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), std::size_t(b.size()));
}

// ---------------------------------------------------------------------------------------------------
// Dates: REAL days since 1899-12-30, local time, the fraction being the time of day.

constexpr qint64 kMsPerDay = 86400000;

// A date and time taken apart. The clock parts come from ms by whole division and drop
// milliseconds: 49530000 ms gives hour 13, minute 825 % 60 = 45 and second 49530 % 60 = 30.
struct Stamp {
    QDate date;
    qint64 ms = 0; // since midnight
    int hour() const { return int(ms / 3600000); }
    int minute() const { return int(ms / 60000 % 60); }
    int second() const { return int(ms / 1000 % 60); }
};

// Checks the range before splitting a day number into date and time. The condition is a negated
// "inside" test so that NaN, for which both comparisons are false, is refused as well. The upper
// bound is exclusive, which admits 31 December 9999 (2958465) with its time of day.
Stamp stampOf(double days) {
    // Years 1 to 9999, as on the server.
    if (!(days > -693594.0 && days < 2958466.0)) throw FnError(kBadYear);
    const core::DayStamp s = core::SplitDayNumber(days);
    return {s.date, s.msecs};
}

double daysOf(const QDate& date, qint64 ms) {
    return core::DayNumber(date, ms);
}

// A hook may supply the current time, which then replaces the machine's clock for SYSDATE and for
// the defaults of date parsing. Both the hooks object and the hook itself may be absent.
double nowDays(const Hooks* hooks) {
    if (hooks && hooks->now) return hooks->now();
    const QDateTime now = QDateTime::currentDateTime();
    return daysOf(now.date(), now.time().msecsSinceStartOfDay());
}

// Month and day names of the session's language, upper case; days from Sunday, as dayOfWeek() % 7.
struct SessionNames {
    QString months[12], monthsShort[12], days[7], daysShort[7];
};

// Built once, on first use, and shared by all connections for the rest of the process. A name that
// changes after that is not picked up.
const SessionNames& names() {
    static const SessionNames n = [] {
        SessionNames r;
        for (int m = 1; m <= 12; ++m) {
            r.months[m - 1] = core::LongMonthName(m).toUpper();
            r.monthsShort[m - 1] = core::ShortMonthName(m).toUpper();
        }
        for (int d = 1; d <= 7; ++d) {
            // Qt numbers the days from 1 for Monday to 7 for Sunday; the remainder moves Sunday to
            // index 0 and leaves the others in place.
            r.days[d % 7] = core::LongDayName(d).toUpper();
            r.daysShort[d % 7] = core::ShortDayName(d).toUpper();
        }
        return r;
    }();
    return n;
}
constexpr int kMonthWidth = 9; // the longest name: names are padded to it unless FM is on
constexpr int kDayWidth = 13;

// Names meanings, not spellings: SYYYY and YYYY share one kind, as do HH and HH12. formatDate()
// handles each kind, while parseDate() accepts a subset and refuses the rest. A new kind needs a
// row in the element table and a case in both.
enum class DF {
    Literal,
    YYYY,
    RRRR,
    YY,
    RR,
    MM,
    MONTH,
    MON,
    DDD,
    DD,
    DAY,
    DY,
    D,
    HH24,
    HH12,
    MI,
    SS,
    AMPM,
    FM,
    Q,     // quarter
    WW,    // week of the year, weeks starting on 1 January
    IW,    // ISO week
    W,     // week of the month
    J,     // Julian day
    SSSSS, // seconds past midnight
    CC,    // century
    IYYY,  // ISO year, and its last 3, 2, 1 digits
    IYY,
    IY,
    I,
    YYY,
    Y,
    RM // Roman month
};

struct DateItem {
    DF kind;
    std::string text; // the element as written (its case picks the case of names), or the literal
};

std::vector<DateItem> parseDateFormat(std::string_view fmt) {
    // Longer elements first where one starts another.
    static const std::pair<const char*, DF> elements[] = {
        {"SYYYY", DF::YYYY},  {"YYYY", DF::YYYY}, {"YYY", DF::YYY},   {"RRRR", DF::RRRR},
        {"YY", DF::YY},       {"Y", DF::Y},       {"RR", DF::RR},     {"RM", DF::RM},
        {"MONTH", DF::MONTH}, {"MON", DF::MON},   {"MM", DF::MM},     {"MI", DF::MI},
        {"DDD", DF::DDD},     {"DD", DF::DD},     {"DAY", DF::DAY},   {"DY", DF::DY},
        {"D", DF::D},         {"HH24", DF::HH24}, {"HH12", DF::HH12}, {"HH", DF::HH12},
        {"SSSSS", DF::SSSSS}, {"SS", DF::SS},     {"SCC", DF::CC},    {"CC", DF::CC},
        {"A.M.", DF::AMPM},   {"P.M.", DF::AMPM}, {"AM", DF::AMPM},   {"PM", DF::AMPM},
        {"FM", DF::FM},       {"Q", DF::Q},       {"WW", DF::WW},     {"W", DF::W},
        {"IYYY", DF::IYYY},   {"IYY", DF::IYY},   {"IW", DF::IW},     {"IY", DF::IY},
        {"I", DF::I},         {"J", DF::J}};
    std::vector<DateItem> items;
    // Neighbouring literal pieces merge into one item. This also joins the bytes of an accented
    // character again, since characters outside quotes arrive here byte by byte.
    auto literal = [&](std::string_view s) {
        if (!items.empty() && items.back().kind == DF::Literal)
            items.back().text += s;
        else
            items.push_back({DF::Literal, std::string(s)});
    };
    std::size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        if (c == '"') {
            // Text in double quotes is taken word for word and not searched for elements, so "de"
            // in quotes is not read as D. A quote that is never closed makes the format invalid.
            const std::size_t end = fmt.find('"', i + 1);
            if (end == std::string_view::npos) throw FnError(kBadDateFormat);
            literal(fmt.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) {
            literal(fmt.substr(i, 1));
            ++i;
            continue;
        }
        bool matched = false;
        // The first row that fits wins, so the order of the table decides: with MON before MONTH,
        // "MONTH" would be read as MON and leave "TH" behind. Letters match in either case, but
        // the item keeps the spelling of the format for casedLike() and the AM/PM element.
        for (const auto& [name, kind] : elements) {
            const std::size_t len = std::char_traits<char>::length(name);
            if (i + len > fmt.size()) continue;
            bool same = true;
            for (std::size_t k = 0; k < len && same; ++k) {
                char a = fmt[i + k];
                if (a >= 'a' && a <= 'z') a = char(a - 'a' + 'A');
                same = a == name[k];
            }
            if (!same) continue;
            items.push_back({kind, std::string(fmt.substr(i, len))});
            i += len;
            matched = true;
            break;
        }
        // A letter or digit that starts no element is an error. Words in a format therefore need
        // quotes, while punctuation and blanks do not.
        if (!matched) throw FnError(kBadDateFormat);
    }
    return items;
}

// "MONTH" -> JANEIRO, "Month" -> Janeiro, "month" -> janeiro.
QString casedLike(const QString& upperName, const std::string& pattern) {
    if (!pattern.empty() && pattern[0] >= 'a' && pattern[0] <= 'z') return upperName.toLower();
    // The second letter decides between a capitalised name and an upper-case one, so "Month" gives
    // Janeiro while "MOnth" still gives JANEIRO.
    if (pattern.size() > 1 && pattern[1] >= 'a' && pattern[1] <= 'z')
        return upperName.left(1) + upperName.mid(1).toLower();
    return upperName;
}

// Fills with leading zeros up to the width unless FM is on, and never cuts a longer number. The
// year 45 in four places is "0045", or "45" under FM.
std::string padded(long long v, int width, bool fm) {
    std::string s = std::to_string(v);
    if (!fm && int(s.size()) < width) s.insert(0, std::size_t(width - int(s.size())), '0');
    return s;
}

std::string romanMonth(int month) {
    static const char* const numerals[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                           "VII", "VIII", "IX",  "X",  "XI", "XII"};
    return numerals[month - 1];
}

std::string formatDate(double days, std::string_view fmt) {
    const Stamp st = stampOf(days);
    const QDate& d = st.date;
    std::string out;
    // FM works as a switch along the format: each occurrence flips it for the elements that
    // follow. For 5 March, "FMDD/MM" gives "5/3" and "DD/FMMM" gives "05/3".
    bool fm = false;
    int isoYear = 0;
    // The ISO year may differ from the calendar year around New Year, so both come from the same
    // call. 1 January 2021 lies in week 53 of 2020: IYYY gives 2020 there while YYYY gives 2021.
    const int isoWeek = d.weekNumber(&isoYear);
    for (const DateItem& it : parseDateFormat(fmt)) {
        switch (it.kind) {
        case DF::Q:
            out += std::to_string((d.month() - 1) / 3 + 1);
            break;
        case DF::WW:
            // Weeks count from 1 January whatever its weekday: days 1 to 7 are week 1, and day 8
            // gives (8 - 1) / 7 + 1 = 2.
            out += padded((d.dayOfYear() - 1) / 7 + 1, 2, fm);
            break;
        case DF::IW:
            out += padded(isoWeek, 2, fm);
            break;
        case DF::W:
            out += std::to_string((d.day() - 1) / 7 + 1);
            break;
        case DF::J:
            out += padded(d.toJulianDay(), 7, fm);
            break;
        case DF::SSSSS:
            out += padded(st.ms / 1000, 5, fm);
            break;
        case DF::CC:
            // Centuries end with the round year: 2000 gives 1999 / 100 + 1 = 20, and 2001 gives
            // 21.
            out += padded((d.year() - 1) / 100 + 1, 2, fm);
            break;
        case DF::IYYY:
            out += padded(isoYear, 4, fm);
            break;
        case DF::IYY:
        case DF::YYY:
            out += padded((it.kind == DF::IYY ? isoYear : d.year()) % 1000, 3, fm);
            break;
        case DF::IY:
            out += padded(isoYear % 100, 2, fm);
            break;
        case DF::I:
        case DF::Y:
            out += std::to_string((it.kind == DF::I ? isoYear : d.year()) % 10);
            break;
        case DF::RM: {
            std::string r = romanMonth(d.month());
            if (it.text[0] == 'r')
                for (char& ch : r)
                    ch = char(std::tolower(static_cast<unsigned char>(ch)));
            // The longest numeral, VIII, has four letters, and shorter ones are filled with blanks
            // to that width unless FM is on.
            if (!fm) r.resize(4, ' ');
            out += r;
            break;
        }
        case DF::Literal:
            out += it.text;
            break;
        case DF::FM:
            fm = !fm;
            break;
        case DF::YYYY:
        case DF::RRRR:
            out += padded(d.year(), 4, fm);
            break;
        case DF::YY:
        case DF::RR:
            out += padded(d.year() % 100, 2, fm);
            break;
        case DF::MM:
            out += padded(d.month(), 2, fm);
            break;
        case DF::DD:
            out += padded(d.day(), 2, fm);
            break;
        case DF::DDD:
            out += padded(d.dayOfYear(), 3, fm);
            break;
        case DF::D:
            // Counts from Sunday as 1 to Saturday as 7: Qt's 7 for Sunday becomes 7 % 7 + 1 = 1.
            out += std::to_string(d.dayOfWeek() % 7 + 1);
            break;
        case DF::HH24:
            out += padded(st.hour(), 2, fm);
            break;
        case DF::HH12:
            // Midnight and noon both leave 0 in the division by twelve and are written as 12.
            out += padded(st.hour() % 12 == 0 ? 12 : st.hour() % 12, 2, fm);
            break;
        case DF::MI:
            out += padded(st.minute(), 2, fm);
            break;
        case DF::SS:
            out += padded(st.second(), 2, fm);
            break;
        case DF::AMPM: {
            // The hour picks the half of the day, not the format: "AM" in a format prints PM in
            // the afternoon. The element only settles the dots and the case.
            const bool pm = st.hour() >= 12;
            const bool dotted = it.text.size() > 2;
            const bool lower = it.text[0] >= 'a' && it.text[0] <= 'z';
            std::string s = dotted ? (pm ? "P.M." : "A.M.") : (pm ? "PM" : "AM");
            if (lower)
                for (char& ch : s)
                    ch = char(std::tolower(static_cast<unsigned char>(ch)));
            out += s;
            break;
        }
        case DF::MONTH:
        case DF::DAY: {
            const bool month = it.kind == DF::MONTH;
            QString name =
                casedLike(month ? names().months[d.month() - 1] : names().days[d.dayOfWeek() % 7], it.text);
            // Names are filled while still a QString, so "MARÇO" counts as five characters. After
            // the conversion to UTF-8, the cedilla would count twice and the columns would shift.
            if (!fm) name = name.leftJustified(month ? kMonthWidth : kDayWidth, QLatin1Char(' '));
            out += fromQ(name);
            break;
        }
        case DF::MON:
        case DF::DY:
            out += fromQ(casedLike(it.kind == DF::MON ? names().monthsShort[d.month() - 1]
                                                      : names().daysShort[d.dayOfWeek() % 7],
                                   it.text));
            break;
        }
    }
    return out;
}

// Matches one of the names at the start of `s` (case and accents ignored); returns its index or -1.
int matchName(const QString& s, int pos, const QString* candidates, int count, int& length) {
    // Splits accented letters into base letter and mark, then drops the marks, so "marco", "Março"
    // and "MARÇO" compare equal.
    auto fold = [](const QString& x) {
        QString r = x.normalized(QString::NormalizationForm_D).toUpper();
        r.removeIf([](QChar ch) { return ch.category() == QChar::Mark_NonSpacing; });
        return r;
    };
    int best = -1;
    length = 0;
    for (int i = 0; i < count; ++i) {
        const QString name = fold(candidates[i]);
        const QString part = fold(s.mid(pos, name.size()));
        // The longest matching name wins, whatever its place in the list. Starting from length 0
        // also keeps an empty name from matching. The caller moves its position on by this length.
        if (part == name && name.size() > length) {
            best = i;
            length = int(name.size());
        }
    }
    return best;
}

// More than two digits are the year as written, so "2021" is accepted even under YY or RR. With
// two digits, YY stays in the current century: in 2024, 95 means 2095.
int expandYear(long long v, int digits, int currentYear, bool rr) {
    if (digits > 2) return int(v);
    if (!rr) return currentYear / 100 * 100 + int(v);
    // RR: the century that puts the year within 50 years of now
    const int century = currentYear / 100 * 100;
    // In 2024, RR reads 95 as 2095 - 100 = 1995 and leaves 30 as 2030. In 2060 it reads 10 as 2010
    // + 100 = 2110 and leaves 95 as 2095.
    const int lastTwo = currentYear % 100;
    int year = century + int(v);
    if (lastTwo < 50 && v >= 50)
        year -= 100;
    else if (lastTwo >= 50 && v < 50)
        year += 100;
    return year;
}

double parseDate(const std::string& input, std::string_view fmt, double now) {
    const std::vector<DateItem> items = parseDateFormat(fmt);
    const QString s = qtext(input).trimmed();
    const int n = int(s.size());
    // Parts that the text does not give come from the current month: its year, its month, day 1
    // and midnight. TO_DATE('10:30', 'HH24:MI') is therefore the first of this month at 10:30. The
    // -1 of dayOfYear and julian means "not given".
    const Stamp today = stampOf(now);
    int year = today.date.year(), month = today.date.month(), day = 1, dayOfYear = -1;
    int hour = 0, minute = 0, second = 0;
    long long julian = -1;
    bool twelve = false, pm = false;
    int p = 0;
    for (const DateItem& it : items) {
        if (p >= n) break; // the text may stop before the format does
        switch (it.kind) {
        case DF::FM:
            break;
        case DF::Literal:
            // A literal never fails by itself. When the text has another letter or digit in its
            // place, nothing is consumed and the next element reads it, so "20210305" passes under
            // 'YYYY-MM-DD'. Text that really does not fit is caught by a later element or by the
            // check for leftovers.
            for (char c : it.text) {
                if (p >= n) break;
                const QChar ch = s[p];
                if (!ch.isLetterOrNumber())
                    ++p; // any separator stands for any other
                else if (ch.toUpper() == QChar(c).toUpper())
                    ++p;
            }
            break;
        case DF::MONTH:
        case DF::MON: {
            int len = 0;
            // Full names go before short ones: "MARÇO" matched as MAR would leave "ÇO" for the
            // next element. MONTH and MON accept both forms.
            int m = matchName(s, p, names().months, 12, len);
            if (m < 0) m = matchName(s, p, names().monthsShort, 12, len);
            if (m < 0) throw FnError(kBadMonth);
            month = m + 1;
            p += len;
            break;
        }
        case DF::DAY:
        case DF::DY: {
            int len = 0;
            // The weekday must be a known name so that its length can be skipped, but it is not
            // compared with the date.
            int w = matchName(s, p, names().days, 7, len);
            if (w < 0) w = matchName(s, p, names().daysShort, 7, len);
            if (w < 0) throw FnError(kBadWeekDay);
            p += len;
            break;
        }
        case DF::AMPM: {
            const QString rest = s.mid(p, 4).toUpper();
            if (rest.startsWith(QLatin1String("A.M.")) || rest.startsWith(QLatin1String("P.M.")))
                p += 4;
            else if (rest.startsWith(QLatin1String("AM")) || rest.startsWith(QLatin1String("PM")))
                p += 2;
            else
                throw FnError(kAmPm);
            pm = rest.startsWith(QLatin1Char('P'));
            break;
        }
        default: {
            // The width is the largest number of digits an element takes, and fewer are fine, so
            // "5/3/2021" reads under 'DD/MM/YYYY'. In formats without separators it is what splits
            // the digits. Kinds that cannot be read back, such as Q, WW or IYYY, are refused here.
            int width = 2;
            if (it.kind == DF::YYYY || it.kind == DF::RRRR || it.kind == DF::RR || it.kind == DF::YY)
                width = 4;
            else if (it.kind == DF::DDD)
                width = 3;
            else if (it.kind == DF::D)
                width = 1;
            else if (it.kind == DF::J)
                width = 7;
            else if (it.kind == DF::SSSSS)
                width = 5;
            else if (it.kind != DF::MM && it.kind != DF::DD && it.kind != DF::HH24 && it.kind != DF::HH12 &&
                     it.kind != DF::MI && it.kind != DF::SS)
                throw FnError(kNotForInput);
            long long v = 0;
            int digits = 0;
            while (digits < width && p < n && s[p] >= QLatin1Char('0') && s[p] <= QLatin1Char('9')) {
                v = v * 10 + (s[p].unicode() - '0');
                ++p;
                ++digits;
            }
            if (digits == 0) throw FnError(kNotNumeric);
            // Clock parts are checked at once because their ranges stand alone. The day can only
            // be judged when month and year are known, and those may come later in the text, so
            // the date parts wait until after the loop.
            switch (it.kind) {
            case DF::YYYY:
                year = int(v);
                break;
            case DF::RRRR:
            case DF::RR:
                year = expandYear(v, digits, today.date.year(), true);
                break;
            case DF::YY:
                year = expandYear(v, digits, today.date.year(), false);
                break;
            case DF::MM:
                month = int(v);
                break;
            case DF::DD:
                day = int(v);
                break;
            case DF::DDD:
                dayOfYear = int(v);
                break;
            case DF::HH24:
                if (v > 23) throw FnError(kBadHour24);
                hour = int(v);
                break;
            case DF::HH12:
                if (v < 1 || v > 12) throw FnError(kBadHour12);
                hour = int(v);
                twelve = true;
                break;
            case DF::MI:
                if (v > 59) throw FnError(kBadMinute);
                minute = int(v);
                break;
            case DF::SS:
                if (v > 59) throw FnError(kBadSecond);
                second = int(v);
                break;
            case DF::J:
                julian = v;
                break;
            case DF::SSSSS:
                if (v > 86399) throw FnError(kBadSecondsOfDay);
                hour = int(v / 3600);
                minute = int(v / 60 % 60);
                second = int(v % 60);
                break;
            default:
                break; // D: the day of the week adds nothing
            }
        }
        }
    }
    // Blanks after the last element are forgiven, but anything else left over means that the
    // format ended before the text.
    while (p < n && s[p].isSpace())
        ++p;
    if (p < n) throw FnError(kTrailing);
    if (year <= 0 || year > 9999) throw FnError(kBadYear);
    // Waits until the loop is over because AM or PM may stand before or after the hour. 12 AM
    // becomes 0, 12 PM stays 12 and 3 PM becomes 15. An hour read by HH24 is left as it is.
    if (twelve) hour = hour % 12 + (pm ? 12 : 0);
    QDate date;
    // A Julian day settles the whole date and outranks the day of the year, which in turn outranks
    // month and day.
    if (julian >= 0) {
        date = QDate::fromJulianDay(julian);
        if (!date.isValid() || date.year() < 1 || date.year() > 9999) throw FnError(kBadYear);
    } else if (dayOfYear > 0) {
        // Day 366 of an ordinary year runs into the next one; the comparison of years catches that
        // instead of letting the date slide.
        date = QDate(year, 1, 1).addDays(dayOfYear - 1);
        if (date.year() != year) throw FnError(kDayForMonth);
    } else {
        // Order matters: the month must be valid before the length of that month can be asked.
        // Each check has its own message, so day 32 and 30 February are reported differently.
        if (month < 1 || month > 12) throw FnError(kBadMonth);
        if (day < 1 || day > 31) throw FnError(kBadDay);
        if (day > QDate(year, month, 1).daysInMonth()) throw FnError(kDayForMonth);
        date = QDate(year, month, day);
    }
    return daysOf(date, (qint64(hour) * 3600 + minute * 60 + second) * 1000);
}

// Chooses the format for text given without one. A hyphen in the fifth place, as in "2021-03-05",
// means year first; other text is read day first. The time part may be missing, because
// parseDate() stops when the text does.
std::string defaultDateFormat(const std::string& text) {
    return text.size() > 4 && text[4] == '-' ? "YYYY-MM-DD HH24:MI:SS" : "DD/MM/RRRR HH24:MI:SS";
}

// TRUNC and ROUND of a date by a format element; ROUND goes up from the middle of the unit (1 July, the 16th,
// noon, half past, the century's 51st year...).
double dateUnit(double days, std::string fmt, bool round) {
    for (char& c : fmt)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const Stamp st = stampOf(days);
    const QDate& d = st.date;
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (fmt == n) return true;
        return false;
    };
    auto day = [](const QDate& x) { return daysOf(x, 0); };
    // Units of whole days: from the first day of this unit to the first of the next, up from the middle.
    auto byDays = [&](const QDate& first, const QDate& next, const QDate& upFrom) {
        // Shared by the units that begin on calendar days. Only the date takes part, so on the day
        // named by upFrom even midnight rounds up.
        return day(round && d >= upFrom ? next : first);
    };
    if (is({"CC", "SCC"})) {
        // Centuries start in the year that ends in 01: for 2021 this is 2020 / 100 * 100 + 1 =
        // 2001.
        const int first = (d.year() - 1) / 100 * 100 + 1;
        return byDays(QDate(first, 1, 1), QDate(first + 100, 1, 1), QDate(first + 50, 1, 1));
    }
    if (is({"SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y", "RRRR", "RR"}))
        return byDays(QDate(d.year(), 1, 1), QDate(d.year() + 1, 1, 1), QDate(d.year(), 7, 1));
    if (is({"IYYY", "IYY", "IY", "I"})) {
        auto isoStart = [](int year) { // the Monday of the week that holds 4 January
            const QDate jan4(year, 1, 4);
            return jan4.addDays(1 - jan4.dayOfWeek());
        };
        int isoYear = 0;
        d.weekNumber(&isoYear);
        return byDays(isoStart(isoYear), isoStart(isoYear + 1), QDate(isoYear, 7, 1));
    }
    if (fmt == "Q") {
        // May gives (5 - 1) / 3 * 3 + 1 = 4, so its quarter starts in April. Rounding goes up from
        // the 16th of the second month, here 16 May.
        const QDate first(d.year(), (d.month() - 1) / 3 * 3 + 1, 1);
        return byDays(first, first.addMonths(3), first.addMonths(1).addDays(15));
    }
    if (is({"MONTH", "MON", "MM", "RM"})) {
        const QDate first(d.year(), d.month(), 1);
        return byDays(first, first.addMonths(1), first.addDays(15));
    }
    // Weeks: starting on the weekday of 1 January (WW), of the month's first day (W), on Monday (IW), on
    // Sunday (DAY, DY, D, the session's first day of the week); up from three and a half days in.
    const int back = is({"WW"})               ? (d.dayOfYear() - 1) % 7
                     : is({"W"})              ? (d.day() - 1) % 7
                     : is({"IW"})             ? d.dayOfWeek() - 1
                     : is({"DAY", "DY", "D"}) ? d.dayOfWeek() % 7
                                              : -1;
    // back is the number of days since the week began, and -1 means the format is no week unit.
    // The comparison uses the full day number with its time: under IW, Thursday before noon rounds
    // back to Monday and from noon on to the next Monday.
    if (back >= 0) {
        const double first = day(d.addDays(-back));
        return round && days - first >= 3.5 ? first + 7 : first;
    }
    qint64 unit = 0;
    if (is({"DDD", "DD", "J"}))
        unit = kMsPerDay;
    else if (is({"HH", "HH12", "HH24"}))
        unit = 3600000;
    else if (fmt == "MI")
        unit = 60000;
    else
        throw FnError(kBadDateFormat);
    // Whole division drops everything below the unit. With a unit of one day nothing remains,
    // which is midnight.
    qint64 ms = st.ms / unit * unit;
    if (round && st.ms - ms >= unit / 2) ms += unit;
    // Rounding up late in the day can reach 24:00, which is not a time of day: 23:40 rounded to
    // the hour has to become midnight of the next date.
    return ms >= kMsPerDay ? daysOf(d.addDays(1), ms - kMsPerDay) : daysOf(d, ms);
}

// Tells ROUND(date, 'MM') from ROUND(number, '2'): a text second argument is a date unit unless it
// spells a number, in which case it counts decimal places.
bool isDateFormatArg(int argc, Val** argv) {
    Num dummy;
    return argc == 2 && !isNull(argv[0]) && !isNull(argv[1]) && sqlite3_value_type(argv[1]) == SQLITE_TEXT &&
           !parseNumber(rawText(argv[1]), dummy);
}

// ---------------------------------------------------------------------------------------------------
// Number formats: FM, 9, 0, D (","), G ("."), "." and ",".

bool isNumberFormat(std::string_view fmt) {
    // One unquoted 9 or 0 is enough to tell a number format from a date format, because no date
    // element contains either digit; HH24 and HH12 have other ones.
    bool quoted = false;
    for (char c : fmt) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '9' || c == '0'))
            return true;
    }
    return false;
}

// Lays the number over the slots of the format. 1234.5 under '9G990D00' gives the patterns "9.990"
// and "00" and the digits "1234" and "50", which make " 1.234,50". The leading blank is the place
// of the sign; FM removes it.
std::string formatNumber(const Num& n, std::string_view fmt) {
    bool fm = false;
    std::size_t i = 0;
    if (fmt.size() >= 2 && std::toupper(static_cast<unsigned char>(fmt[0])) == 'F' &&
        std::toupper(static_cast<unsigned char>(fmt[1])) == 'M') {
        fm = true;
        i = 2;
    }
    std::string intPat, decPat;
    char decChar = 0;
    for (; i < fmt.size(); ++i) {
        const char c = fmt[i];
        const char u = char(std::toupper(static_cast<unsigned char>(c)));
        if (c == '9' || c == '0') {
            (decChar ? decPat : intPat) += c;
        } else if (u == 'D' || c == '.') {
            // Only one decimal mark is allowed, and no group separator may follow it. D and G
            // stand for the session's comma and point, while "." and "," stand for themselves.
            if (decChar) throw FnError(kBadNumberFormat);
            decChar = u == 'D' ? ',' : '.';
        } else if (u == 'G' || c == ',') {
            if (decChar) throw FnError(kBadNumberFormat);
            intPat += u == 'G' ? '.' : ',';
        } else {
            throw FnError(kBadNumberFormat);
        }
    }
    const int places = int(decPat.size());
    Decimal d = n.isInt ? decimalOf(n.i) : decimalOf(n.d);
    // Rounding comes before the digits are counted because it can add one: 999.995 under '990D00'
    // becomes 1000.00, which has four digits for three slots and prints as seven "#".
    d.roundTo(places);
    const std::string ip = d.integerDigits();
    // A negative number that rounds to zero loses its sign, so -0.001 with two decimals does not
    // print as "-0,00".
    const bool neg = d.negative && !d.digits.empty();
    int slotCount = 0, firstZero = -1;
    for (char c : intPat) {
        if (c == '0' && firstZero < 0) firstZero = slotCount;
        if (c == '9' || c == '0') ++slotCount;
    }
    const std::size_t width = 1 + intPat.size() + (decChar ? 1 + decPat.size() : 0);
    if (int(ip.size()) > slotCount) return std::string(width, '#');
    const int firstDigit = slotCount - int(ip.size());
    // Output starts at the first 0 of the pattern or at the first real digit, whichever is further
    // left. For 5 under '0999' the digit belongs to slot 3, but the pattern's 0 in slot 0 makes it
    // "0005".
    int showFrom = std::min(firstZero < 0 ? slotCount : firstZero, firstDigit);
    if (ip.empty() && !decChar && showFrom >= slotCount) showFrom = slotCount - 1; // zero shows one digit
    std::string body;
    int slot = 0;
    bool shown = false;
    for (char c : intPat) {
        if (c == '9' || c == '0') {
            if (slot >= showFrom) {
                // Slots to the left of the number's own digits give a negative k and are filled
                // with zeros.
                const int k = slot - firstDigit;
                body += k >= 0 ? ip[std::size_t(k)] : '0';
                shown = true;
            } else {
                body += ' ';
            }
            ++slot;
        } else {
            // A group separator before the first shown digit turns into a blank, so 5 under
            // '9G999' has no stray point and the columns still line up.
            body += shown ? c : ' ';
        }
    }
    if (decChar) {
        body += decChar;
        body += d.fractionDigits(places);
    }
    // The sign takes the blank just left of the first digit.
    std::size_t first = body.find_first_not_of(' ');
    if (first == std::string::npos) first = body.size();
    std::string out = body.substr(0, first) + (neg ? "-" : " ") + body.substr(first);
    // FM drops the blanks in front and the trailing zeros that stand in 9 slots after the last 0
    // of the decimal pattern. 1.5 under 'FM990D099' has 3 - 1 = 2 removable zeros and becomes
    // "1,5"; under 'FM990D00' it stays "1,50". The decimal mark is kept even when no decimals
    // remain.
    if (fm) {
        out.erase(0, out.find_first_not_of(' '));
        const std::size_t lastZero = decPat.rfind('0');
        int removable = places - (lastZero == std::string::npos ? 0 : int(lastZero) + 1);
        while (removable-- > 0 && !out.empty() && out.back() == '0')
            out.pop_back();
    }
    return out;
}

// The format only says which characters separate groups and decimals; the number of digits is not
// checked against it. '1.234,5' under '9G999D9' loses its point, gets "." for the comma and is
// read as 1234.5.
Num parseFormattedNumber(const std::string& text, std::string_view fmt) {
    char decChar = 0, groupChar = 0;
    for (char c : fmt) {
        const char u = char(std::toupper(static_cast<unsigned char>(c)));
        if (u == 'D')
            decChar = ',';
        else if (c == '.')
            decChar = '.';
        else if (u == 'G')
            groupChar = '.';
        else if (c == ',')
            groupChar = ',';
    }
    std::string s;
    for (char c : text) {
        if (groupChar && c == groupChar) continue;
        s += decChar && c == decChar ? '.' : c;
    }
    Num n;
    if (!parseNumber(s, n)) throw FnError(kInvalidNumber);
    return n;
}

// ---------------------------------------------------------------------------------------------------
// The functions

struct Entry;
using Fn = void (*)(Ctx*, int, Val**, const Entry&);
// What SQLite keeps as user data for one registered function. Sharing the hooks keeps them alive
// as long as any registration on any connection still refers to them.
struct Entry {
    Fn fn;
    std::shared_ptr<Hooks> hooks;
};

// A date is a day number marked as a date, so that beside text it is written in the session's format.
constexpr unsigned kDateSubtype = 'D';
const char* const kSessionDateFormat = "DD/MM/YYYY";

// Date functions answer through this so that the next function in the expression can tell the
// result from a plain number. SQLite does not store subtypes, so a date read back from a table is
// an unmarked number.
void resultDate(Ctx* c, double days) {
    sqlite3_result_double(c, days);
    sqlite3_result_subtype(c, kDateSubtype);
}

bool isDate(Val* v) {
    return sqlite3_value_subtype(v) == kDateSubtype && isNumeric(v);
}

void oraSysdate(Ctx* c, int, Val**, const Entry& e) {
    resultDate(c, nowDays(e.hooks.get()));
}

void oraUser(Ctx* c, int, Val**, const Entry& e) {
    resultText(c, e.hooks && e.hooks->user ? e.hooks->user() : std::string());
}

void oraUid(Ctx* c, int, Val**, const Entry& e) {
    if (e.hooks && e.hooks->uid)
        sqlite3_result_int64(c, e.hooks->uid());
    else
        sqlite3_result_null(c);
}

// The argument is the name of the sequence. Without a hook there are no sequences to ask, and the
// error is the one for an unknown sequence.
void oraNextval(Ctx* c, int, Val** argv, const Entry& e) {
    if (!e.hooks || !e.hooks->nextval) throw FnError(kNoSequence);
    sqlite3_result_int64(c, e.hooks->nextval(textArg(argv[0])));
}

void oraCurrval(Ctx* c, int, Val** argv, const Entry& e) {
    if (!e.hooks || !e.hooks->currval) throw FnError(kNoSequence);
    sqlite3_result_int64(c, e.hooks->currval(textArg(argv[0])));
}

// NULL counts as empty text here and does not make the result NULL: 'a' joined with NULL is 'a'.
// The result is NULL only when nothing at all was added.
void oraConcat(Ctx* c, int argc, Val** argv, const Entry&) {
    std::string r;
    for (int i = 0; i < argc; ++i)
        if (isDate(argv[i]))
            r += formatDate(sqlite3_value_double(argv[i]), kSessionDateFormat);
        else if (!isNull(argv[i]))
            r += textArg(argv[i]);
    resultText(c, r);
}

// NUMBER arithmetic: integers stay exact while they fit; other results are read at 15 significant digits,
// so 0.1 + 0.2 is the double of 0.3 and compares equal to it. Text is read as a number (either decimal
// separator) or refused with ORA-01722.
void arithmetic(Ctx* c, Val** argv, char op) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(c);
    const Num a = numArg(argv[0]), b = numArg(argv[1]);
    // Division gives a real number even for two integers, so 7 / 2 is 3.5 and 6 / 2 is 3.0. Zero
    // is tested first because a double division would silently give infinity.
    if (op == '/') {
        if (b.value() == 0) throw FnError(kDivideByZero);
        return sqlite3_result_double(c, cleaned(a.value() / b.value()));
    }
    // The builtins report overflow instead of wrapping round. When the exact result does not fit,
    // the calculation is repeated below in doubles and keeps its leading 15 digits.
    if (a.isInt && b.isInt) {
        long long r = 0;
        const bool overflow = op == '+'   ? __builtin_add_overflow(a.i, b.i, &r)
                              : op == '-' ? __builtin_sub_overflow(a.i, b.i, &r)
                                          : __builtin_mul_overflow(a.i, b.i, &r);
        if (!overflow) return sqlite3_result_int64(c, r);
    }
    const double x = a.value(), y = b.value();
    const double r = op == '*' ? cleaned(x * y) : core::AddDecimal(x, y, op == '-', kSignificant);
    if (!std::isfinite(r)) throw FnError(kOverflow);
    sqlite3_result_double(c, r);
}

void oraAdd(Ctx* c, int, Val** argv, const Entry&) {
    arithmetic(c, argv, '+');
}
void oraSub(Ctx* c, int, Val** argv, const Entry&) {
    arithmetic(c, argv, '-');
}
void oraMul(Ctx* c, int, Val** argv, const Entry&) {
    arithmetic(c, argv, '*');
}
void oraDiv(Ctx* c, int, Val** argv, const Entry&) {
    arithmetic(c, argv, '/');
}

// Two integers are compared as such because neighbours beyond 2^53 fall on the same double:
// 9007199254740993 and 9007199254740992 would look equal.
int compareNumbers(const Num& x, const Num& y) {
    if (x.isInt && y.isInt) return x.i < y.i ? -1 : x.i > y.i ? 1 : 0;
    return x.value() < y.value() ? -1 : x.value() > y.value() ? 1 : 0;
}

// order is negative, zero or positive, as a comparison returns it, and only its sign counts. The
// answer is 1 or 0, since SQLite has no boolean type. NULL operands have to be settled by the
// caller.
void resultComparison(Ctx* c, int order, std::string_view op) {
    bool r = false;
    if (op == "=")
        r = order == 0;
    else if (op == "<>" || op == "!=" || op == "^=" || op == "~=")
        r = order != 0;
    else if (op == "<")
        r = order < 0;
    else if (op == "<=")
        r = order <= 0;
    else if (op == ">")
        r = order > 0;
    else if (op == ">=")
        r = order >= 0;
    else
        throw FnError("ORA-00920: operador relacional inválido");
    sqlite3_result_int(c, r ? 1 : 0);
}

// ORA_CMP(a, 'op', b): beside a number, text is read as a number (ORA-01722 when it is none), as the
// server converts it; texts compare by their bytes.
// Beside a number (or a date, which is a day number here), text reads as a number or, failing that, as a
// date in the session's format ("05/03/2021"), as the server reads it beside a DATE.
Num comparableNumber(Val* v, const Entry& e) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return numArg(v);
    Num n;
    if (parseNumber(rawText(v), n)) return n;
    const std::string text(rawText(v));
    // '05/03/2021' fails as a number at the slash and is then read as a date, giving 44260. If
    // that fails too, the date error is replaced, so comparing a number with 'abc' reports an
    // invalid number and not a bad date.
    try {
        return realNum(parseDate(text, defaultDateFormat(text), nowDays(e.hooks.get())));
    } catch (const FnError&) {
        throw FnError(kInvalidNumber);
    }
}

void oraCmp(Ctx* c, int, Val** argv, const Entry& e) {
    Val* a = argv[0];
    Val* b = argv[2];
    if (isNull(a) || isNull(b)) return sqlite3_result_null(c);
    const std::string_view op = rawText(argv[1]);
    // One numeric side is enough to make it a comparison of numbers. Two texts are compared as
    // they stand, even when both spell numbers, so '10' sorts before '9'.
    if (isNumeric(a) || isNumeric(b))
        return resultComparison(c, compareNumbers(comparableNumber(a, e), comparableNumber(b, e)), op);
    const std::string x = textArg(a), y = textArg(b);
    resultComparison(c, x.compare(y), op);
}

// ORA_CHARCMP(a, 'op', b): two text literals are CHAR values and compare blank-padded.
void oraCharCmp(Ctx* c, int, Val** argv, const Entry&) {
    if (isNull(argv[0]) || isNull(argv[2])) return sqlite3_result_null(c);
    std::string x = textArg(argv[0]), y = textArg(argv[2]);
    // Filling the shorter text with blanks makes 'a' equal to 'a  '. ORA_CMP does not do this and
    // finds them different.
    const std::size_t width = std::max(x.size(), y.size());
    x.resize(width, ' ');
    y.resize(width, ' ');
    resultComparison(c, x.compare(y), rawText(argv[1]));
}

// Empty text counts as NULL, so NVL('', 'x') gives 'x'. The chosen argument keeps its own type.
void nvl(Ctx* c, int, Val** argv, const Entry&) {
    resultValue(c, isNull(argv[0]) ? argv[1] : argv[0]);
}

void nvl2(Ctx* c, int, Val** argv, const Entry&) {
    resultValue(c, isNull(argv[0]) ? argv[2] : argv[1]);
}

// DECODE as the server types it: the expression and every search value are read in the type of the first
// search value (a number, else text), and every result in the type of the first result.
void decode(Ctx* c, int argc, Val** argv, const Entry&) {
    if (argc < 3) throw FnError(kTooFewArgs);
    Val* e = argv[0];
    const bool eNull = isNull(e);
    const bool numeric = isNumeric(argv[1]);
    int k = 1;
    // Walks over pairs of search value and result. In DECODE(x, 1, 'a', 2, 'b', 'c') the pairs
    // start at 1 and 3, and the loop ends at 5, where the single leftover is the default. Without
    // a default, k ends at argc and the result is NULL.
    for (; k + 1 < argc; k += 2) {
        Val* s = argv[k];
        // NULL matches NULL here, unlike in a comparison with "=".
        bool same = eNull && isNull(s);
        if (!eNull && !isNull(s))
            same = numeric ? compareNumbers(numArg(e), numArg(s)) == 0 : textArg(e) == textArg(s);
        if (same) break;
    }
    Val* result = k + 1 < argc ? argv[k + 1] : k < argc ? argv[k] : nullptr;
    if (!result || isNull(result)) return sqlite3_result_null(c);
    // The first result sets the type for the others. A NULL first result is not numeric, so later
    // numbers then come back as text.
    if (isNumeric(argv[2]) && !isNumeric(result)) return resultNum(c, numArg(result));
    if (!isNumeric(argv[2]) && isNumeric(result)) return resultText(c, textArg(result));
    resultValue(c, result);
}

void roundOrTrunc(Ctx* c, int argc, Val** argv, bool round) {
    if (anyNull(argc, argv)) return sqlite3_result_null(c);
    const Num n = numArg(argv[0]);
    // The number of places is clamped before it is narrowed to int, as intArg() can return far
    // larger values.
    const int places = argc > 1 ? int(std::clamp<long long>(intArg(argv[1]), -400, 400)) : 0;
    // An integer has nothing to round at zero or more places and keeps its exact value. Negative
    // places do work on it: ROUND(1250, -2) gives 1300, still an integer.
    if (n.isInt && places >= 0) return sqlite3_result_int64(c, n.i);
    Decimal d = n.isInt ? decimalOf(n.i) : decimalOf(n.d);
    if (round)
        d.roundTo(places);
    else
        d.truncateTo(places);
    if (n.isInt)
        sqlite3_result_int64(c, d.toInteger());
    else
        sqlite3_result_double(c, d.toDouble());
}

double dateArg(Val* v, const Entry& e);

// Three cases in order: a date with a unit, a marked date alone, which rounds to the whole day,
// and a number. A day number without the mark and without a unit takes the last path and comes
// back as a plain number. truncFn() follows the same order.
void roundFn(Ctx* c, int argc, Val** argv, const Entry& e) {
    if (isDateFormatArg(argc, argv))
        return resultDate(c, dateUnit(dateArg(argv[0], e), std::string(rawText(argv[1])), true));
    if (argc == 1 && isDate(argv[0])) return resultDate(c, dateUnit(dateArg(argv[0], e), "DD", true));
    roundOrTrunc(c, argc, argv, true);
}

void truncFn(Ctx* c, int argc, Val** argv, const Entry& e) {
    if (isDateFormatArg(argc, argv))
        return resultDate(c, dateUnit(dateArg(argv[0], e), std::string(rawText(argv[1])), false));
    if (argc == 1 && isDate(argv[0])) return resultDate(c, dateUnit(dateArg(argv[0], e), "DD", false));
    roundOrTrunc(c, argc, argv, false);
}

// Reads a date from a day number or from text. Text that spells a number is a day number, so
// '44260' is 5 March 2021. Unlike comparableNumber(), it lets the precise date error through.
double dateArg(Val* v, const Entry& e) {
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        Num n;
        if (parseNumber(rawText(v), n)) return n.value();
        const std::string text(rawText(v));
        return parseDate(text, defaultDateFormat(text), nowDays(e.hooks.get()));
    }
    return numArg(v).value();
}

void toChar(Ctx* c, int argc, Val** argv, const Entry& e) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(c);
    if (argc == 1)
        return resultText(c, isDate(argv[0]) ? formatDate(sqlite3_value_double(argv[0]), kSessionDateFormat)
                                             : textArg(argv[0]));
    const std::string fmt = textArg(argv[1]);
    // The format decides how the value is read: a number format turns text into a number, any
    // other format turns it into a date. The third argument that the registration allows is not
    // read.
    if (isNumberFormat(fmt)) return resultText(c, formatNumber(numArg(argv[0]), fmt));
    resultText(c, formatDate(dateArg(argv[0], e), fmt));
}

void toDate(Ctx* c, int argc, Val** argv, const Entry& e) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(c);
    // A number is already a date, unless it is a date written as digits (TO_DATE(20210305, 'YYYYMMDD')).
    if (isNumeric(argv[0]) &&
        (argc == 1 || sqlite3_value_type(argv[0]) == SQLITE_FLOAT || sqlite3_value_int64(argv[0]) < 100000))
        return resultDate(c, numArg(argv[0]).value());
    // What arrives here is text, or an integer from 100000 up with a format. 20210305 becomes the
    // text "20210305", and 'YYYYMMDD' takes it apart by widths into 2021, 03 and 05.
    const std::string text = textArg(argv[0]);
    const std::string fmt = argc > 1 ? textArg(argv[1]) : defaultDateFormat(text);
    resultDate(c, parseDate(text, fmt, nowDays(e.hooks.get())));
}

void toNumber(Ctx* c, int argc, Val** argv, const Entry&) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(c);
    // A value that is already a number is returned as it is, and a format beside it has no effect.
    if (isNumeric(argv[0])) return resultNum(c, numArg(argv[0]));
    if (argc > 1) return resultNum(c, parseFormattedNumber(textArg(argv[0]), textArg(argv[1])));
    resultNum(c, numArg(argv[0]));
}

void addMonths(Ctx* c, int argc, Val** argv, const Entry& e) {
    if (anyNull(argc, argv)) return sqlite3_result_null(c);
    const Stamp st = stampOf(dateArg(argv[0], e));
    const long long months = intArg(argv[1]);
    const QDate& d = st.date;
    // The last day of a month goes to the last day of the target month: 28 February 2021 plus one
    // month is 31 March. A day the target month lacks is pulled back to its last one.
    const bool lastDay = d.day() == d.daysInMonth();
    // Counts months from year 0 so that one division gives the new year. 31 January 2021 plus 1 is
    // 2021 * 12 + 0 + 1 = 24253, which is year 2021, month 2, and the day becomes 28. The adjusted
    // division rounds down for negative totals.
    const long long total = (long long)d.year() * 12 + (d.month() - 1) + months;
    const int year = int(total >= 0 ? total / 12 : (total - 11) / 12);
    const int month = int(total - (long long)year * 12) + 1;
    if (year < 1 || year > 9999) throw FnError(kBadYear);
    const int dim = QDate(year, month, 1).daysInMonth();
    const int day = lastDay || d.day() > dim ? dim : d.day();
    resultDate(c, daysOf(QDate(year, month, day), st.ms));
}

// The time of day is kept: 10 February at 08:00 gives the last of February at 08:00.
void lastDay(Ctx* c, int, Val** argv, const Entry& e) {
    if (isNull(argv[0])) return sqlite3_result_null(c);
    const Stamp st = stampOf(dateArg(argv[0], e));
    const QDate& d = st.date;
    resultDate(c, daysOf(QDate(d.year(), d.month(), d.daysInMonth()), st.ms));
}

void monthsBetween(Ctx* c, int argc, Val** argv, const Entry& e) {
    if (anyNull(argc, argv)) return sqlite3_result_null(c);
    const Stamp a = stampOf(dateArg(argv[0], e)), b = stampOf(dateArg(argv[1], e));
    const double months = double((a.date.year() - b.date.year()) * 12 + (a.date.month() - b.date.month()));
    const bool bothLast = a.date.day() == a.date.daysInMonth() && b.date.day() == b.date.daysInMonth();
    // Equal days, or two last days of their months, count as whole months and the time of day is
    // ignored. 31 March and 28 February 2021 are exactly 1 apart.
    if (a.date.day() == b.date.day() || bothLast) return sqlite3_result_double(c, months);
    // The remainder is counted in months of 31 days, with the time as part of a day. 15 March
    // against 1 February 2021 is 1 + 14 / 31, about 1.45. The result is negative when the first
    // date is earlier.
    const double dayDiff = double(a.date.day() - b.date.day()) + double(a.ms - b.ms) / double(kMsPerDay);
    sqlite3_result_double(c, months + dayDiff / 31.0);
}

void pad(Ctx* c, int argc, Val** argv, bool left) {
    if (anyNull(argc, argv)) return sqlite3_result_null(c);
    const long long len = std::min<long long>(intArg(argv[1]), kMaxText);
    if (len < 1) return sqlite3_result_null(c);
    std::u32string s = toU32(textArg(argv[0]));
    const std::u32string fill = argc > 2 ? toU32(textArg(argv[2])) : std::u32string(U" ");
    if (fill.empty()) return sqlite3_result_null(c);
    // Text that is already long enough is cut to its first characters by both LPAD and RPAD:
    // LPAD('abcdef', 3) is 'abc'.
    if ((long long)s.size() >= len)
        return resultText(c, toUtf8(std::u32string_view(s).substr(0, std::size_t(len))));
    std::u32string padding;
    const std::size_t need = std::size_t(len) - s.size();
    // The fill text repeats from its start and is cut where the space ends: LPAD('7', 4, 'ab') is
    // 'aba7'.
    for (std::size_t i = 0; i < need; ++i)
        padding += fill[i % fill.size()];
    resultText(c, toUtf8(left ? padding + s : s + padding));
}

void lpad(Ctx* c, int argc, Val** argv, const Entry&) {
    pad(c, argc, argv, true);
}
void rpad(Ctx* c, int argc, Val** argv, const Entry&) {
    pad(c, argc, argv, false);
}

void instr(Ctx* c, int argc, Val** argv, const Entry&) {
    if (anyNull(argc, argv)) return sqlite3_result_null(c);
    const std::u32string s = toU32(textArg(argv[0])), w = toU32(textArg(argv[1]));
    const long long pos = argc > 2 ? intArg(argv[2]) : 1;
    const long long nth = argc > 3 ? intArg(argv[3]) : 1;
    if (nth < 1) throw FnError("ORA-01428: o argumento '" + std::to_string(nth) + "' está fora da faixa");
    const long long len = (long long)s.size(), wl = (long long)w.size();
    if (pos == 0 || wl > len) return sqlite3_result_int64(c, 0);
    auto at = [&](long long i) { return s.compare(std::size_t(i), std::size_t(wl), w) == 0; };
    long long found = 0;
    if (pos > 0) {
        // The search moves one character at a time, so matches may overlap: the second 'aa' in
        // 'aaa' is at position 2.
        for (long long i = pos - 1; i + wl <= len; ++i)
            if (at(i) && ++found == nth) return sqlite3_result_int64(c, i + 1);
    } else { // from the end backwards
        // A negative position counts from the end and the search runs to the left. The start is
        // limited to the last place where the word still fits. INSTR('banana', 'a', -2) starts at
        // the second 'n' and finds the 'a' at position 4.
        for (long long i = std::min(len + pos, len - wl); i >= 0; --i)
            if (at(i) && ++found == nth) return sqlite3_result_int64(c, i + 1);
    }
    sqlite3_result_int64(c, 0);
}

void substr(Ctx* c, int argc, Val** argv, const Entry&) {
    if (anyNull(argc, argv)) return sqlite3_result_null(c);
    const std::u32string s = toU32(textArg(argv[0]));
    const long long len = (long long)s.size();
    long long pos = intArg(argv[1]);
    // Position 0 means 1, and a negative one counts from the end. SUBSTR('banana', -3, 2) starts
    // at 6 - 3 + 1 = 4 and gives 'an'. A start outside the text gives NULL.
    if (pos == 0) pos = 1;
    if (pos < 0) pos = len + pos + 1;
    if (pos < 1 || pos > len) return sqlite3_result_null(c);
    long long count = len - pos + 1;
    if (argc > 2) {
        const long long n = intArg(argv[2]);
        if (n < 1) return sqlite3_result_null(c);
        count = std::min(count, n);
    }
    resultText(c, toUtf8(std::u32string_view(s).substr(std::size_t(pos - 1), std::size_t(count))));
}

// Goes through QString so that accented letters change too; SQLite's built-in UPPER, which this
// replaces, handles ASCII letters only.
void upper(Ctx* c, int, Val** argv, const Entry&) {
    if (isNull(argv[0])) return sqlite3_result_null(c);
    resultText(c, fromQ(qtext(textArg(argv[0])).toUpper()));
}

void lower(Ctx* c, int, Val** argv, const Entry&) {
    if (isNull(argv[0])) return sqlite3_result_null(c);
    resultText(c, fromQ(qtext(textArg(argv[0])).toLower()));
}

void initcap(Ctx* c, int, Val** argv, const Entry&) {
    if (isNull(argv[0])) return sqlite3_result_null(c);
    QString s = qtext(textArg(argv[0]));
    bool inWord = false;
    // Any character that is neither letter nor digit starts a new word: "joão d'água" becomes
    // "João D'Água". A digit opens a word, so the letter after it stays small.
    for (QChar& ch : s) {
        const bool alnum = ch.isLetterOrNumber();
        ch = alnum && !inWord ? ch.toUpper() : ch.toLower();
        inWord = alnum;
    }
    resultText(c, fromQ(s));
}

// The second argument is a set of characters and not a prefix: each character at the edge is
// dropped while it belongs to the set. When nothing remains the result is NULL, through
// resultText().
void trimSides(Ctx* c, int argc, Val** argv, bool left, bool right) {
    if (anyNull(argc, argv)) return sqlite3_result_null(c);
    const std::u32string s = toU32(textArg(argv[0]));
    const std::u32string set = argc > 1 ? toU32(textArg(argv[1])) : std::u32string(U" ");
    std::size_t b = 0, e = s.size();
    if (left)
        while (b < e && set.find(s[b]) != std::u32string::npos)
            ++b;
    if (right)
        while (e > b && set.find(s[e - 1]) != std::u32string::npos)
            --e;
    resultText(c, toUtf8(std::u32string_view(s).substr(b, e - b)));
}

// TRIM(x, set [, 'LEADING' | 'TRAILING']): the translation of TRIM([side] set FROM x).
void trim(Ctx* c, int argc, Val** argv, const Entry&) {
    if (argc > 1 && !isNull(argv[1]) && toU32(textArg(argv[1])).size() != 1)
        throw FnError("ORA-30001: o conjunto de corte deve ter só um caractere");
    const std::string side = argc > 2 ? textArg(argv[2]) : std::string();
    // The side is held back from trimSides(), which would take it for one more argument to test. A
    // side other than the two words trims both ends.
    trimSides(c, std::min(argc, 2), argv, side != "TRAILING", side != "LEADING");
}
void ltrim(Ctx* c, int argc, Val** argv, const Entry&) {
    trimSides(c, argc, argv, true, false);
}
void rtrim(Ctx* c, int argc, Val** argv, const Entry&) {
    trimSides(c, argc, argv, false, true);
}

void replace(Ctx* c, int argc, Val** argv, const Entry&) {
    if (isNull(argv[0])) return sqlite3_result_null(c);
    std::string s = textArg(argv[0]);
    // A NULL search text leaves the source unchanged instead of making the result NULL. A NULL
    // replacement deletes what is found.
    if (isNull(argv[1])) return resultText(c, s);
    const std::string from = textArg(argv[1]);
    if (from.empty()) return resultText(c, s);
    const std::string to = argc > 2 && !isNull(argv[2]) ? textArg(argv[2]) : std::string();
    std::string r;
    std::size_t start = 0, hit;
    // The search goes on after the match and never looks into inserted text, so REPLACE('aa', 'a',
    // 'aa') ends with 'aaaa'. Working on bytes is enough, since a valid UTF-8 character cannot
    // match in the middle of another.
    while ((hit = s.find(from, start)) != std::string::npos) {
        r.append(s, start, hit - start);
        r += to;
        start = hit + from.size();
    }
    r.append(s, start, std::string::npos);
    resultText(c, r);
}

void length(Ctx* c, int, Val** argv, const Entry&) {
    if (isNull(argv[0])) return sqlite3_result_null(c);
    // Blobs are measured in bytes, other values in characters of their text form. LENGTH(0.5) is
    // 2, because the number is written ",5".
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB)
        return sqlite3_result_int64(c, sqlite3_value_bytes(argv[0]));
    sqlite3_result_int64(c, (long long)toU32(textArg(argv[0])).size());
}

// GREATEST/LEAST compare in the type of the first argument.
void extreme(Ctx* c, int argc, Val** argv, bool greatest) {
    if (argc < 1) throw FnError(kTooFewArgs);
    if (anyNull(argc, argv)) return sqlite3_result_null(c);
    if (isNumeric(argv[0])) {
        Num best = numArg(argv[0]);
        for (int i = 1; i < argc; ++i) {
            const Num n = numArg(argv[i]);
            // Integers are compared exactly when both sides are integers and through doubles
            // otherwise. Equal values keep the earlier argument. With a number first, a text that
            // is no number raises ORA-01722.
            const bool better = best.isInt && n.isInt
                                    ? (greatest ? n.i > best.i : n.i < best.i)
                                    : (greatest ? n.value() > best.value() : n.value() < best.value());
            if (better) best = n;
        }
        return resultNum(c, best);
    }
    std::string best = textArg(argv[0]);
    for (int i = 1; i < argc; ++i) {
        std::string s = textArg(argv[i]);
        if (greatest ? s > best : s < best) best = std::move(s);
    }
    resultText(c, best);
}

void greatest(Ctx* c, int argc, Val** argv, const Entry&) {
    extreme(c, argc, argv, true);
}
void least(Ctx* c, int argc, Val** argv, const Entry&) {
    extreme(c, argc, argv, false);
}

void mod(Ctx* c, int argc, Val** argv, const Entry&) {
    if (anyNull(argc, argv)) return sqlite3_result_null(c);
    const Num a = numArg(argv[0]), b = numArg(argv[1]);
    if (a.isInt && b.isInt) {
        // MOD by zero returns the first argument, as the server does, and raises no error.
        if (b.i == 0) return sqlite3_result_int64(c, a.i);
        // The remainder by -1 is 0 for any integer, and the smallest 64-bit integer divided by -1
        // would overflow in the processor. Otherwise the sign follows the first argument: MOD(-7,
        // 3) is -1.
        if (b.i == -1) return sqlite3_result_int64(c, 0);
        return sqlite3_result_int64(c, a.i % b.i);
    }
    const double x = a.value(), y = b.value();
    if (y == 0) return resultNum(c, a);
    // a - b * TRUNC(a / b) read decimally, to the decimals of the arguments: MOD(0.3, 0.1) is 0
    const double q = std::trunc(cleaned(x / y));
    // Digits minus point is the number of decimals of an argument. For 0.3 and 0.1 it is 1 on both
    // sides; the quotient cleans to 3, the difference is about -5.6e-17, and at one decimal that
    // becomes 0.
    const Decimal dx = decimalOf(x), dy = decimalOf(y);
    const int places = std::max(int(dx.digits.size()) - dx.point, int(dy.digits.size()) - dy.point);
    Decimal r = decimalOf(x - y * q);
    r.roundTo(std::clamp(places, 0, 15));
    sqlite3_result_double(c, r.toDouble());
}

void floorFn(Ctx* c, int, Val** argv, const Entry&) {
    if (isNull(argv[0])) return sqlite3_result_null(c);
    const Num n = numArg(argv[0]);
    if (n.isInt) return sqlite3_result_int64(c, n.i);
    // Cleaning comes first, so a value that is 3 apart from binary noise, such as
    // 2.9999999999999996, gives 3 and not 2.
    sqlite3_result_double(c, std::floor(cleaned(n.d)));
}

void ceilFn(Ctx* c, int, Val** argv, const Entry&) {
    if (isNull(argv[0])) return sqlite3_result_null(c);
    const Num n = numArg(argv[0]);
    if (n.isInt) return sqlite3_result_int64(c, n.i);
    // The noise matters on the other side here: 3.0000000000000004 must give 3 and not 4.
    sqlite3_result_double(c, std::ceil(cleaned(n.d)));
}

void signFn(Ctx* c, int, Val** argv, const Entry&) {
    if (isNull(argv[0])) return sqlite3_result_null(c);
    const double v = numArg(argv[0]).value();
    sqlite3_result_int64(c, v > 0 ? 1 : v < 0 ? -1 : 0);
}

void absFn(Ctx* c, int, Val** argv, const Entry&) {
    if (isNull(argv[0])) return sqlite3_result_null(c);
    const Num n = numArg(argv[0]);
    // The smallest 64-bit integer has no positive counterpart, so negating it would overflow; its
    // magnitude is returned as a real number.
    if (n.isInt && n.i != std::numeric_limits<long long>::min())
        return sqlite3_result_int64(c, n.i < 0 ? -n.i : n.i);
    sqlite3_result_double(c, std::fabs(n.value()));
}

void powerFn(Ctx* c, int argc, Val** argv, const Entry&) {
    if (anyNull(argc, argv)) return sqlite3_result_null(c);
    const Num a = numArg(argv[0]), b = numArg(argv[1]);
    const double r = std::pow(a.value(), b.value());
    // Two integers with an exponent of zero or more give an integer, as long as the result is
    // below 9.0e15, where a double still holds each whole number exactly. Larger results and
    // negative exponents stay real.
    if (a.isInt && b.isInt && b.i >= 0 && std::fabs(r) < 9.0e15) return sqlite3_result_int64(c, (long long)r);
    sqlite3_result_double(c, r);
}

void lobLength(Ctx* c, int argc, Val** argv, const Entry& e) {
    length(c, argc, argv, e);
}

// ---------------------------------------------------------------------------------------------------

void trampoline(Ctx* c, int argc, Val** argv) {
    // The one entry point that SQLite calls for the scalar functions. Exceptions must end here, as
    // they may not travel through SQLite's C code. SQLite copies the message, so it may die with
    // the exception.
    const auto* e = static_cast<const Entry*>(sqlite3_user_data(c));
    try {
        e->fn(c, argc, argv, *e);
    } catch (const std::exception& ex) {
        sqlite3_result_error(c, ex.what(), -1);
    }
}

// SQLite calls this when a registration is replaced or its connection closes. It is what frees the
// Entry allocated in add().
void destroyEntry(void* p) {
    delete static_cast<Entry*>(p);
}

// How freely SQLite may treat a function. Deterministic lets it reuse a result for equal
// arguments. Session is for values that depend on the clock or the user. SideEffects also goes
// without the innocuous flag, which restricts its use inside views and triggers when the schema is
// not trusted.
enum class Purity { Deterministic, Session, SideEffects };

void add(sqlite3* db, const std::shared_ptr<Hooks>& hooks, const char* name,
         std::initializer_list<int> arities, Fn fn, Purity purity = Purity::Deterministic) {
    int flags = SQLITE_UTF8;
    if (purity == Purity::Deterministic) flags |= SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (purity == Purity::Session) flags |= SQLITE_INNOCUOUS;
    // Each arity is a registration of its own with its own Entry, because SQLite releases them one
    // by one. An arity of -1 accepts any number of arguments, so those functions have to check the
    // count themselves.
    for (int n : arities) {
        // SQLite calls destroyEntry itself when the registration fails.
        const int rc = sqlite3_create_function_v2(db, name, n, flags, new Entry{fn, hooks}, trampoline,
                                                  nullptr, nullptr, destroyEntry);
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("cannot register SQL function ") + name + ": " +
                                     sqlite3_errmsg(db));
    }
}

// SUM and AVG over NUMBER values, also as window functions: integers add exactly, other values with a
// compensated sum read at 15 significant digits, so sums of money and percentages reach their exact figure.
// SQLite's aggregate memory is 8-byte aligned: plain members only.
struct SumState {
    // Number of values that were not NULL. It divides the average, and at 0 the result is NULL.
    // SQLite hands out this memory zeroed and runs no constructor, so all-zero has to be a valid
    // starting state for each member.
    long long count = 0;
    // Set by the first value that went through addReal() and never cleared, so the sum stays real
    // even after that value has left the window.
    bool real = false;
    // Exact sum of the integers, kept apart from the real part so that a mix of both loses nothing
    // until total().
    long long whole = 0;
    double sum = 0, compensation = 0;

    void addReal(double x) {
        real = true;
        const double t = sum + x; // Neumaier
        // Collects what the addition rounded away, taking it from the smaller of the two operands.
        // Adding 1 to 1e16 leaves the sum at 1e16, and the lost 1 ends up in the compensation.
        compensation += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
        sum = t;
    }
    // A sign of 1 adds a row and -1 takes it out again when it leaves a window. The number is read
    // before anything changes, so a text that is no number leaves the state as it was.
    void add(Val* v, int sign) {
        if (isNull(v)) return;
        const Num n = numArg(v);
        count += sign;
        long long r = 0;
        // whole changes only when neither step overflowed. An integer that no longer fits is added
        // to the real part instead, and the sum then becomes real.
        if (n.isInt && !__builtin_mul_overflow(n.i, sign, &r) && !__builtin_add_overflow(whole, r, &r)) {
            whole = r;
            return;
        }
        addReal(sign * n.value());
    }
    bool exactInteger() const { return !real; }
    // The parts come together only here, and a single reading at 15 digits removes the remaining
    // noise.
    double total() const { return cleaned(double(whole) + sum + compensation); }
};

// Registered directly and not through trampoline(), so it has to stop exceptions itself before
// they reach SQLite.
void sumStep(Ctx* c, int, Val** argv) {
    auto* st = static_cast<SumState*>(sqlite3_aggregate_context(c, sizeof(SumState)));
    if (!st) return sqlite3_result_error_nomem(c);
    try {
        st->add(argv[0], 1);
    } catch (const std::exception& e) {
        sqlite3_result_error(c, e.what(), -1);
    }
}

// Called when a window frame moves past a row: the value is added with the opposite sign, which
// saves adding up the whole frame again.
void sumInverse(Ctx* c, int, Val** argv) {
    auto* st = static_cast<SumState*>(sqlite3_aggregate_context(c, sizeof(SumState)));
    if (!st) return sqlite3_result_error_nomem(c);
    try {
        st->add(argv[0], -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(c, e.what(), -1);
    }
}

void sumValue(Ctx* c) {
    // Size 0 asks for existing memory without allocating any, so a group without rows gives a null
    // pointer and the result is NULL, not 0. The state is only read, because in a window this runs
    // once per row while the sum goes on.
    auto* st = static_cast<SumState*>(sqlite3_aggregate_context(c, 0));
    if (!st || st->count == 0) return sqlite3_result_null(c);
    if (st->exactInteger()) return sqlite3_result_int64(c, (long long)st->whole);
    sqlite3_result_double(c, st->total());
}

void avgValue(Ctx* c) {
    auto* st = static_cast<SumState*>(sqlite3_aggregate_context(c, 0));
    if (!st || st->count == 0) return sqlite3_result_null(c);
    // The average is real even when the sum is an exact integer, and it is cleaned again because
    // the division brings new binary noise.
    sqlite3_result_double(c, cleaned(st->total() / double(st->count)));
}

// The same function serves as the final and the current value, which works because neither
// sumValue() nor avgValue() changes or releases the state. The name replaces SQLite's own
// aggregate for one argument.
void addSum(sqlite3* db, const char* name, void (*value)(Ctx*)) {
    const int rc =
        sqlite3_create_window_function(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                       nullptr, sumStep, value, value, sumInverse, nullptr);
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string("cannot register SQL function ") + name + ": " +
                                 sqlite3_errmsg(db));
}

} // namespace

// Functions belong to a connection, so each new connection needs this call before it runs SQL that
// uses them. Names such as ROUND, UPPER, REPLACE and SUM take the place of SQLite's own for the
// listed argument counts. A failed registration throws, and those made before it remain.
void registerOracleFunctions(sqlite3* db, std::shared_ptr<OracleFunctionHooks> hooks) {
    add(db, hooks, "ORA_SYSDATE", {0}, oraSysdate, Purity::Session);
    add(db, hooks, "ORA_USER", {0}, oraUser, Purity::Session);
    add(db, hooks, "ORA_UID", {0}, oraUid, Purity::Session);
    // Sequences change state outside the expression, so these two must not be marked
    // deterministic: SQLite could then reuse one number for several rows.
    add(db, hooks, "ORA_NEXTVAL", {1}, oraNextval, Purity::SideEffects);
    add(db, hooks, "ORA_CURRVAL", {1}, oraCurrval, Purity::SideEffects);
    add(db, hooks, "ORA_CONCAT", {-1}, oraConcat);
    add(db, hooks, "CONCAT", {2}, oraConcat);
    // These names stand in for the operators, which SQLite does not let a program redefine. SQL
    // that uses the plain signs gets SQLite's own arithmetic and comparison instead.
    add(db, hooks, "ORA_ADD", {2}, oraAdd);
    add(db, hooks, "ORA_SUB", {2}, oraSub);
    add(db, hooks, "ORA_MUL", {2}, oraMul);
    add(db, hooks, "ORA_DIV", {2}, oraDiv);
    add(db, hooks, "ORA_CMP", {3}, oraCmp);
    add(db, hooks, "ORA_CHARCMP", {3}, oraCharCmp);
    add(db, hooks, "NVL", {2}, nvl);
    add(db, hooks, "NVL2", {3}, nvl2);
    add(db, hooks, "DECODE", {-1}, decode);
    add(db, hooks, "TRUNC", {1, 2}, truncFn);
    add(db, hooks, "ROUND", {1, 2}, roundFn);
    add(db, hooks, "TO_CHAR", {1, 2, 3}, toChar);
    add(db, hooks, "TO_DATE", {1, 2, 3}, toDate);
    add(db, hooks, "TO_NUMBER", {1, 2, 3}, toNumber);
    add(db, hooks, "ADD_MONTHS", {2}, addMonths);
    add(db, hooks, "LAST_DAY", {1}, lastDay);
    add(db, hooks, "MONTHS_BETWEEN", {2}, monthsBetween);
    add(db, hooks, "LPAD", {2, 3}, lpad);
    add(db, hooks, "RPAD", {2, 3}, rpad);
    add(db, hooks, "INSTR", {2, 3, 4}, instr);
    add(db, hooks, "SUBSTR", {2, 3}, substr);
    add(db, hooks, "UPPER", {1}, upper);
    add(db, hooks, "LOWER", {1}, lower);
    add(db, hooks, "INITCAP", {1}, initcap);
    add(db, hooks, "TRIM", {1, 2, 3}, trim);
    add(db, hooks, "LTRIM", {1, 2}, ltrim);
    add(db, hooks, "RTRIM", {1, 2}, rtrim);
    add(db, hooks, "REPLACE", {2, 3}, replace);
    add(db, hooks, "LENGTH", {1}, length);
    add(db, hooks, "GREATEST", {-1}, greatest);
    add(db, hooks, "LEAST", {-1}, least);
    add(db, hooks, "MOD", {2}, mod);
    add(db, hooks, "FLOOR", {1}, floorFn);
    add(db, hooks, "CEIL", {1}, ceilFn);
    add(db, hooks, "SIGN", {1}, signFn);
    add(db, hooks, "POWER", {2}, powerFn);
    add(db, hooks, "ABS", {1}, absFn);
    add(db, hooks, "DBMS_LOB__GETLENGTH", {1}, lobLength);
    addSum(db, "SUM", sumValue);
    addSum(db, "AVG", avgValue);
}

} // namespace erp::db
