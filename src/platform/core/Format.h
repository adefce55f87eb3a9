#pragma once
// The one place where numbers and dates become text and back. Output always uses Brazilian separators
// ('.' thousands, ',' decimal, '/' and ':' in dates) whatever the machine's locale, so screens, reports
// and golden files agree on every workstation.
#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/core/Errors.h"

namespace erp::core {

// Numbers --------------------------------------------------------------------------------------------

// Formats with a platform mask: up to three ';' sections (positive;negative;zero; an empty or missing
// section falls back to the first, which then gets a leading '-' for negatives), quoted literals ("USD "
// or 'x'), '0' (digit or zero), '#' (digit or nothing), ',' anywhere (thousands grouping), the first '.'
// (decimal point, left out when no decimal digit follows). Any other character is copied. Halves round
// away from zero on the decimal value ("2.675" gives "2,68"); a value that rounds to zero uses the zero
// section and never shows a sign.
QString FormatFloat(const QString& mask, double value);

// Shortest text that reads back as the same double, ',' as decimal separator; exponent form
// ("1,5E-7", "1E20") outside 0.00001 .. 10^15 as the platform does.
QString FloatToStr(double value);

// Reads "1234,56", "1.234,56", "-0,5", "1,5E3" (blanks around are ignored). Grouping points must sit
// between groups of three digits: "1.5" is refused rather than read as 15.
double StrToFloat(const QString& text); // throws EConvertError
bool TryStrToFloat(const QString& text, double& out);
// Decimal integer (leading blanks and a sign allowed); `def` for anything else or out of range.
int StrToIntDef(const QString& text, int def);

// Decimal-correct rounding to `digits` places (negative digits round to tens, hundreds...): the double is
// read as its shortest decimal text first, so 2.675 is a half and not 2.67499999...
double RoundHalfEven(double value, int digits);
double RoundHalfAway(double value, int digits);

// Dates ----------------------------------------------------------------------------------------------

// The platform's date-time number: days since 1899-12-30 in local time, the fraction being the time of
// day. Before that day the fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00).
// An invalid QDateTime is day 0.
double DateTimeToDays(const QDateTime& dt); // converts to local time first
QDateTime DaysToDateTime(double days);      // local time, rounded to the millisecond
double DateToDays(const QDate& date);       // whole days

// Tokens (any case): d dd (day), ddd dddd (Portuguese day names), m mm (month, or minutes right after an
// h/hh token), mmm mmmm (Portuguese month names), yy yyyy, h hh, n nn (minutes), s ss, z zzz, am/pm
// (12-hour clock for the h before it, written in the case given). Text in quotes and any other character
// is copied. The QDateTime's own date and time are formatted, without a time-zone conversion.
QString FormatDateTime(const QString& format, const QDateTime& dt);

// The short date format used by DateToStr and StrToDate; "dd/mm/yyyy" unless set.
QString ShortDateFormat();
void SetShortDateFormat(const QString& format);

QString DateToStr(const QDateTime& dt);
// Reads a date in the order of the short date format ("5/3/2024", "05/03/24"; without a year, the
// current one); two-digit years fall within 50 years of today. Midnight, local time.
QDateTime StrToDate(const QString& text); // throws EConvertError("'x' não é uma data válida")

} // namespace erp::core
