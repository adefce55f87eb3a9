#pragma once
// The platform's date-time number: days since 1899-12-30 in local time, the fraction being the time of
// day. Before that day the fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00).
// Screens, datasets, the database and its SQL functions all count days here.
#include <QDate>

namespace erp::core {

struct DayStamp {
    QDate date;
    qint64 msecs = 0; // since midnight
};

// The day number's day zero, 1899-12-30.
QDate DayZero();

double DayNumber(const QDate& date, qint64 msecs = 0);
// Date and time of day of a day number, the time rounded to the millisecond.
DayStamp SplitDayNumber(double days);

} // namespace erp::core
