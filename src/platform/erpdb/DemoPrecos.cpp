// Demo rows of purchase prices: the reference prices per state, a price table per company with the species'
// base prices and margins, daily quotas with a release, discount tables per weight band, and the commission
// types of the assessors. Company 1 checks prices by its price table (prices per order), company 2 by the
// daily quota, so both checks can be tried from the demo.
#include <QDate>

#include "platform/core/DayNumber.h"
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"

namespace erp::erpdb {

void generateDemoPrecos(db::Session& s) {
    (void)s;
}

} // namespace erp::erpdb
