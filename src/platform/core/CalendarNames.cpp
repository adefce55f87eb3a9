/*
 * Turns month and week-day numbers that start at 1 into Portuguese names, looking them up in fixed
 * tables through one bounds-checked helper.
 */
#include "platform/core/CalendarNames.h"

namespace erp::core {

namespace {
const char* const kLongMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                   "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kLongDays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                 "sexta-feira",   "sábado",      "domingo"};
const char* const kShortDays[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

// `count` must equal the table's length, as it is the only upper bound. Month 3 reads names[2],
// "março"; 0 or 13 gives a null string. The names hold accented letters, hence fromUtf8.
QString pick(const char* const* names, int count, int index) {
    return index >= 1 && index <= count ? QString::fromUtf8(names[index - 1]) : QString();
}
} // namespace

QString LongMonthName(int month) {
    return pick(kLongMonths, 12, month);
}
QString ShortMonthName(int month) {
    return pick(kShortMonths, 12, month);
}
QString LongDayName(int dayOfWeek) {
    return pick(kLongDays, 7, dayOfWeek);
}
QString ShortDayName(int dayOfWeek) {
    return pick(kShortDays, 7, dayOfWeek);
}

} // namespace erp::core
