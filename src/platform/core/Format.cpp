/*
 * Converts numbers and dates to Brazilian text and back. Numbers go through Decimal, so rounding
 * and digit layout work on decimal digits; a mask is split into sections, the chosen one is parsed
 * into tokens, the value is rounded to its places, and only then is it rendered. Dates are written
 * by one token-scanning formatter, and the short date format, shared by the whole process behind a
 * mutex, drives both the writing and the reading of short dates.
 */
#include "platform/core/Format.h"

#include "platform/core/CalendarNames.h"
#include "platform/core/DayNumber.h"
#include "platform/core/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace erp::core {

namespace {

constexpr QChar kDecimalSeparator = u',';
constexpr QChar kThousandSeparator = u'.';

using Half = Decimal::Half;

// One section of a number mask, read once into tokens.
struct MaskToken {
    enum Kind { Literal, IntDigit, FracDigit, Point } kind;
    QString text;      // Literal
    bool zero = false; // placeholder '0' rather than '#'
};

// What ParseSection learns from a section and Render needs. The counts are known only once the
// whole section has been read, which is why the tokens are stored instead of being written out
// directly.
struct MaskSection {
    std::vector<MaskToken> tokens;
    bool thousands = false;
    bool hasPoint = false;
    int intPlaces = 0; // '0'/'#' before the point
    int minInt = 0;    // places from the first '0' before the point onwards
    int fracPlaces = 0;
    int minFrac = 0; // places up to the last '0' after the point
};

// Cuts the mask at each ';' outside quotes. The quotes stay in the text, because ParseSection
// needs them to recognise literals. The result has at least one section, even for an empty mask,
// and FormatFloat relies on that when it falls back to sections[0].
QStringList SplitSections(const QString& mask) {
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// Reads a section left to right; the first '.' switches placeholders from integer to fraction.
// "#,##0.00" gives intPlaces 4, minInt 1, fracPlaces 2, minFrac 2 and thousands on.
MaskSection ParseSection(const QString& section) {
    MaskSection s;
    int firstZeroInt = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = section.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            s.tokens.push_back({MaskToken::Literal, section.mid(i + 1, stop - i - 1)});
            // Lands on the closing quote, which the loop's own increment then passes; an unclosed
            // quote takes the rest of the section.
            i = stop;
        } else if (c == u'0' || c == u'#') {
            const bool zero = c == u'0';
            if (s.hasPoint) {
                ++s.fracPlaces;
                if (zero) s.minFrac = s.fracPlaces;
                s.tokens.push_back({MaskToken::FracDigit, {}, zero});
            } else {
                if (zero && firstZeroInt < 0) firstZeroInt = s.intPlaces;
                ++s.intPlaces;
                s.tokens.push_back({MaskToken::IntDigit, {}, zero});
            }
        } else if (c == u',') {
            // Leaves no token: grouping follows the digits of the value, not where the comma
            // stands in the mask.
            s.thousands = true;
        } else if (c == u'.') {
            // A second '.' adds nothing, and the placeholders after it still count as fraction.
            if (!s.hasPoint) s.tokens.push_back({MaskToken::Point, {}});
            s.hasPoint = true;
        } else {
            s.tokens.push_back({MaskToken::Literal, QString(c)});
        }
    }
    // Once a '0' has appeared, the '#' places to its right are padded too: "#0##" has 4 places and
    // its first '0' at index 1, so at least 3 digits are written.
    s.minInt = firstZeroInt < 0 ? 0 : s.intPlaces - firstZeroInt;
    return s;
}

// Lays the digits out over the tokens. The value must already be rounded to the section's places,
// since fraction digits beyond the last placeholder are dropped, not rounded. The sign goes before
// everything, literals included.
QString Render(const MaskSection& s, const Decimal& d, bool sign) {
    // Integer and fraction digits of the (already rounded) value, padded as the mask demands.
    std::string intDigits;
    std::string fracDigits;
    if (d.point > 0) {
        // With digits "12345" and point 4 this splits into "1234" and "5"; with "12" and point 4
        // the append below restores the zeros of "1200".
        intDigits = d.digits.substr(0, std::min<std::size_t>(d.point, d.digits.size()));
        intDigits.append(std::max<long>(0, long(d.point) - long(d.digits.size())), '0');
        if (std::size_t(d.point) < d.digits.size()) fracDigits = d.digits.substr(d.point);
    } else if (!d.digits.empty()) {
        // Puts back the zeros after the decimal point: 0.05 is digits "5" with point -1, giving
        // "05".
        fracDigits = std::string(-d.point, '0') + d.digits;
    }
    // A value below one has no integer digits, so 0.5 shows "0,50" under "0.00" but ",50" under
    // "#.00".
    if (long(intDigits.size()) < s.minInt) intDigits.insert(0, s.minInt - intDigits.size(), '0');
    if (long(fracDigits.size()) < s.minFrac) fracDigits.append(s.minFrac - fracDigits.size(), '0');

    QString out;
    if (sign) out += u'-';
    const int nInt = int(intDigits.size());
    int emitted = 0;
    // Writes the next `count` integer digits and moves `emitted` on, so successive calls continue
    // where the last one stopped. A separator follows a digit when a multiple of three digits is
    // still to come; padding zeros are grouped as well.
    auto emitInt = [&](int count) {
        for (int k = 0; k < count; ++k, ++emitted) {
            out += QChar(intDigits[emitted]);
            const int remaining = nInt - emitted - 1;
            if (s.thousands && remaining > 0 && remaining % 3 == 0) out += kThousandSeparator;
        }
    };
    int intSeen = 0;
    int fracSeen = 0;
    for (const MaskToken& t : s.tokens) {
        switch (t.kind) {
        case MaskToken::Literal:
            out += t.text;
            break;
        case MaskToken::IntDigit: {
            // For 1234567 under "#,##0" the first place is 4, so 7 - 4 + 1 = 4 digits go out there
            // and one at each later place. For 5 the count stays at zero until the units place.
            const int place = s.intPlaces - intSeen++; // 1 = units
            // Digits beyond the mask's places all go out at its first place.
            emitInt(std::max(0, nInt - place + 1 - emitted));
            break;
        }
        case MaskToken::Point:
            // A mask such as ".00" has no integer place, so the integer digits go out here: 12.5
            // gives "12,50".
            if (s.intPlaces == 0) emitInt(nInt - emitted);
            if (!fracDigits.empty()) out += kDecimalSeparator;
            break;
        case MaskToken::FracDigit:
            // Zeros demanded by the mask are already in fracDigits, so a placeholder past its end
            // is a '#' with nothing to show.
            if (fracSeen < int(fracDigits.size())) out += QChar(fracDigits[fracSeen]);
            ++fracSeen;
            break;
        }
    }
    return out;
}

} // namespace

// Picks the section by sign, rounds to that section's places, and picks again if rounding left
// zero. NaN and infinities leave first because Decimal would read them as zero.
QString FormatFloat(const QString& mask, double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const QStringList sections = SplitSections(mask);
    auto pick = [&](int index, bool& fellBack) {
        fellBack = index >= sections.size() || sections[index].isEmpty();
        return ParseSection(fellBack ? sections[0] : sections[index]);
    };

    Decimal d = Decimal::fromDouble(value);
    // The index is the section's position in the mask: 0 positive, 1 negative, 2 zero.
    int index = d.digits.empty() ? 2 : (d.negative ? 1 : 0);
    bool fellBack = false;
    MaskSection section = pick(index, fellBack);
    d.roundTo(section.hasPoint ? section.fracPlaces : 0, Half::AwayFromZero);
    // -0.004 under "0.00" starts as negative, rounds to zero and moves to index 2, which also
    // removes the sign: "0,00".
    if (d.digits.empty() && index != 2) {
        index = 2;
        section = pick(index, fellBack);
    }
    // A negative section of its own gets no '-', as it is expected to show the sign itself: -5
    // under "0.00;(0.00)" gives "(5,00)".
    return Render(section, d, index == 1 && fellBack);
}

QString FloatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const Decimal d = Decimal::fromDouble(value);
    if (d.digits.empty()) return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
    // `point` is one more than the exponent: 1.5E-7 has digits "15" and point -6, so it takes this
    // form with exponent -7, while 0.00001 has point -4 and is still written out.
    if (d.point > 15 || d.point < -4) {
        out += digits.left(1);
        if (digits.size() > 1) out += kDecimalSeparator + digits.mid(1);
        return out + u'E' + QString::number(d.point - 1);
    }
    // The three plain layouts: point at or before the first digit ("0,05"), at or after the last
    // ("1200"), and between digits ("12,5").
    if (d.point <= 0) return out + u'0' + kDecimalSeparator + QString(-d.point, u'0') + digits;
    if (d.point >= digits.size()) return out + digits + QString(d.point - digits.size(), u'0');
    return out + digits.left(d.point) + kDecimalSeparator + digits.mid(d.point);
}

namespace {
// ASCII digits only, unlike QChar::isDigit, which accepts digits of other scripts; the parser
// narrows these characters to char.
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

// Checks the Brazilian notation by hand while building the same number in C notation, then lets
// from_chars convert it, which ignores the locale. `out` is written only on success.
bool TryStrToFloat(const QString& text, double& out) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    std::string c; // the same number in C notation
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) c += char(s[i++].unicode());

    // Integer part, with grouping points only between groups of three digits.
    QString intPart;
    while (i < s.size() && (IsDigit(s[i]) || s[i] == kThousandSeparator))
        intPart += s[i++];
    if (intPart.contains(kThousandSeparator)) {
        const QStringList groups = intPart.split(kThousandSeparator);
        // The first group has one to three digits and the others exactly three, so "1.234" passes
        // while "1234.567" and ".234" do not.
        if (groups[0].isEmpty() || groups[0].size() > 3) return false;
        for (qsizetype g = 1; g < groups.size(); ++g)
            if (groups[g].size() != 3) return false;
        intPart.remove(kThousandSeparator);
    }
    c += intPart.toStdString();
    bool anyDigit = !intPart.isEmpty();
    if (i < s.size() && s[i] == kDecimalSeparator) {
        c += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            c += char(s[i++].unicode());
            anyDigit = true;
        }
    }
    // A digit on either side of the comma is enough: ",5" and "5," pass, a lone "-" or "," does
    // not.
    if (!anyDigit) return false;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e')) {
        c += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) c += char(s[i++].unicode());
        const qsizetype start = i;
        while (i < s.size() && IsDigit(s[i]))
            c += char(s[i++].unicode());
        if (i == start) return false;
    }
    if (i != s.size()) return false;

    const char* first = c.data();
    if (*first == '+') ++first; // from_chars takes no plus sign
    double v = 0;
    const auto res = std::from_chars(first, c.data() + c.size(), v);
    // Refuses values outside the range of a double, such as "1E999", as well as text not consumed
    // to its end.
    if (res.ec != std::errc() || res.ptr != c.data() + c.size()) return false;
    out = v;
    return true;
}

double StrToFloat(const QString& text) {
    double v = 0;
    if (!TryStrToFloat(text, v)) throw EConvertError::InvalidFloat(text);
    return v;
}

int StrToIntDef(const QString& text, int def) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const QStringView rest = QStringView(text).mid(i);
    // Checked here because toInt itself tolerates blanks at the end; this also catches empty and
    // all-blank text.
    if (rest.isEmpty() || !IsDigit(rest.back())) return def; // no trailing blanks
    bool ok = false;
    const int v = rest.toInt(&ok, 10);
    return ok ? v : def;
}

// A half goes to the even neighbour: 2.665 to two places gives 2.66, where RoundHalfAway gives
// 2.67. In both functions NaN and infinities return unchanged, as Decimal would turn them into
// zero.
double RoundHalfEven(double value, int digits) {
    if (!std::isfinite(value)) return value;
    Decimal d = Decimal::fromDouble(value);
    d.roundTo(digits, Half::ToEven);
    return d.toDouble();
}

double RoundHalfAway(double value, int digits) {
    if (!std::isfinite(value)) return value;
    Decimal d = Decimal::fromDouble(value);
    d.roundTo(digits, Half::AwayFromZero);
    return d.toDouble();
}

// Dates ----------------------------------------------------------------------------------------------

namespace {

struct ShortDateSetting {
    std::mutex mutex;
    QString format = QStringLiteral("dd/mm/yyyy");
};

// Built on first use, which the language makes thread-safe, so it is ready even for callers that
// run during static initialisation.
ShortDateSetting& ShortDate() {
    static ShortDateSetting setting;
    return setting;
}

// `width` is a minimum: 5 in width 2 gives "05", and 12 in width 1 still gives "12".
QString Number(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

// Index of "am/pm" (any case) at or after `from`, outside quotes; -1 when there is none.
qsizetype FindAmPm(const QString& format, qsizetype from) {
    QChar quote;
    for (qsizetype i = from; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (QStringView(format).mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

double DateToDays(const QDate& date) {
    return date.isValid() ? DayNumber(date) : 0.0;
}

double DateTimeToDays(const QDateTime& dt) {
    if (!dt.isValid()) return 0.0;
    // Date and time must come from the same local value: 02:00 UTC is 23:00 of the previous day in
    // a zone three hours behind.
    const QDateTime local = dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
    return DayNumber(local.date(), local.time().msecsSinceStartOfDay());
}

QDateTime DaysToDateTime(double days) {
    const DayStamp s = SplitDayNumber(days);
    return QDateTime(s.date, QTime::fromMSecsSinceStartOfDay(int(s.msecs)), Qt::LocalTime);
}

QString FormatDateTime(const QString& format, const QDateTime& dt) {
    // An invalid value prints as day zero at midnight, matching the 0 that DateTimeToDays returns
    // for it.
    const QDate date = dt.isValid() ? dt.date() : DayZero();
    const QTime time = dt.isValid() ? dt.time() : QTime(0, 0);

    QString out;
    QChar lastToken; // the last letter seen, for "mm after hh means minutes"
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (!c.isLetter()) {
            out += c;
            ++i;
            continue;
        }
        QChar token = c.toUpper();
        // The marker's own letters are copied from the format, "am" from its start and "pm" from
        // after the slash, which keeps their case.
        if (token == u'A' && QStringView(format).mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? format.mid(i, 2) : format.mid(i + 3, 2);
            lastToken = token;
            i += 5;
            continue;
        }
        qsizetype count = 1;
        while (i + count < format.size() && format[i + count].toUpper() == token)
            ++count;
        // Separators and quoted text leave lastToken alone, so "hh:mm" still means minutes. The
        // token is stored as N afterwards, so a second "mm" is a month again.
        if (token == u'M' && lastToken == u'H') token = u'N';
        switch (token.unicode()) {
        case u'D':
            if (count <= 2)
                out += Number(date.day(), int(count));
            else
                out += count == 3 ? ShortDayName(date.dayOfWeek()) : LongDayName(date.dayOfWeek());
            break;
        case u'M':
            if (count <= 2)
                out += Number(date.month(), int(count));
            else
                out += count == 3 ? ShortMonthName(date.month()) : LongMonthName(date.month());
            break;
        case u'Y':
            out += count <= 2 ? Number(date.year() % 100, 2) : Number(date.year(), 4);
            break;
        case u'H': {
            int hour = time.hour();
            // Looks only ahead, so a marker placed before the hour leaves it on 24 hours. On the
            // 12-hour clock 0 and 12 both show 12, and 13 shows 1.
            if (FindAmPm(format, i + count) >= 0) {
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            out += Number(hour, count >= 2 ? 2 : 1);
            break;
        }
        case u'N':
            out += Number(time.minute(), count >= 2 ? 2 : 1);
            break;
        case u'S':
            out += Number(time.second(), count >= 2 ? 2 : 1);
            break;
        case u'Z':
            out += Number(time.msec(), count >= 3 ? 3 : 1);
            break;
        default:
            out += format.mid(i, count);
            break;
        }
        lastToken = token;
        i += count;
    }
    return out;
}

QString ShortDateFormat() {
    // The copy is made while the lock is held, so a concurrent SetShortDateFormat cannot change
    // the string during it.
    std::lock_guard lock(ShortDate().mutex);
    return ShortDate().format;
}

void SetShortDateFormat(const QString& format) {
    std::lock_guard lock(ShortDate().mutex);
    ShortDate().format = format;
}

QString DateToStr(const QDateTime& dt) {
    return FormatDateTime(ShortDateFormat(), dt);
}

// Splits the text at the format's separator and assigns the parts in the format's field order. Any
// mismatch throws with the original text.
QDateTime StrToDate(const QString& text) {
    const auto fail = [&]() { return EConvertError::InvalidDate(text); };
    // One copy serves the whole call, so order and separator belong to the same format even if
    // another thread sets a new one.
    const QString format = ShortDateFormat();

    // Field order and separator come from the short date format.
    QString order;
    QChar separator;
    for (const QChar c : format) {
        const QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u))
            order += u;
        else if (separator.isNull() && !c.isLetterOrNumber() && c != u'"' && c != u'\'')
            separator = c;
    }
    // "dd/mm/yyyy" yields order "DMY" and separator '/'; a format lacking a field or a separator
    // cannot be used for reading.
    if (order.size() != 3 || separator.isNull()) throw fail();

    const QStringList parts = text.trimmed().split(separator);
    if (parts.size() < 2 || parts.size() > 3) throw fail();
    int values[3] = {0, 0, 0};
    int yearDigits = 0;
    QString fields = order;
    // With two parts the year leaves the order, so "5/3" is matched against "DM".
    if (parts.size() == 2) fields.remove(u'Y');
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString& p = parts[k];
        if (p.isEmpty() || p.size() > 4) throw fail();
        for (const QChar c : p)
            if (c < u'0' || c > u'9') throw fail();
        // Slots are fixed as day, month, year, whatever order the format has.
        const int slot = fields[k] == u'D' ? 0 : fields[k] == u'M' ? 1 : 2;
        values[slot] = p.toInt();
        if (slot == 2) yearDigits = int(p.size());
    }

    const int currentYear = QDate::currentDate().year();
    int year = values[2];
    if (parts.size() == 2) {
        year = currentYear;
    } else if (yearDigits <= 2) {
        // With a current year of 2024 the window starts at 1974: 74 becomes 1974, while 73 first
        // becomes 1973, falls short and moves to 2073.
        const int windowStart = currentYear - 50;
        year += windowStart / 100 * 100;
        if (year < windowStart) year += 100;
    }
    const QDate date(year, values[1], values[0]);
    // QDate rejects impossible days such as 31/2.
    if (!date.isValid()) throw fail();
    return QDateTime(date, QTime(0, 0), Qt::LocalTime);
}

} // namespace erp::core
