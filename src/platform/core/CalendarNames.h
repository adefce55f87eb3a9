#pragma once
// Month and week-day names in the language of the platform's dates (Brazilian Portuguese), lower case.
#include <QString>

namespace erp::core {

QString LongMonthName(int month);    // 1..12: "janeiro"
QString ShortMonthName(int month);   // "jan"
QString LongDayName(int dayOfWeek);  // QDate::dayOfWeek, 1 Monday .. 7 Sunday: "segunda-feira"
QString ShortDayName(int dayOfWeek); // "seg"

} // namespace erp::core
