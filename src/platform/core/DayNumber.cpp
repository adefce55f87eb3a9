/*
 * Converts between a date with its milliseconds and a signed day number, whose fraction is the
 * time of day on both sides of day zero.
 */
#include "platform/core/DayNumber.h"

#include <cmath>

namespace erp::core {

namespace {
constexpr qint64 kMsecsPerDay = 86400000;
constexpr qint64 kDayZeroJulian = 2415019; // QDate(1899, 12, 30).toJulianDay()
} // namespace

QDate DayZero() {
    return QDate::fromJulianDay(kDayZeroJulian);
}

double DayNumber(const QDate& date, qint64 msecs) {
    const double day = double(date.toJulianDay() - kDayZeroJulian);
    const double frac = double(msecs) / double(kMsecsPerDay);
    return day >= 0 ? day + frac : day - frac;
}

DayStamp SplitDayNumber(double days) {
    double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * double(kMsecsPerDay));
    // Rounding can fill the whole day: 1.9999999999 gives 86400000 ms, which becomes day 2 at 0
    // ms.
    if (ms >= kMsecsPerDay) {
        ms -= kMsecsPerDay;
        whole += days < 0 ? -1 : 1;
    }
    return {QDate::fromJulianDay(kDayZeroJulian + qint64(whole)), ms};
}

} // namespace erp::core
