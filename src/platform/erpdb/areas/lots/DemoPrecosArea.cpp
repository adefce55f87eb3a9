// The demo's carcass price rows and discount tables come after the romaneio's demo, which grades the
// weighings they follow.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void regeneraPrecosCarcaca(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    regeneraPrecosCarcaca(owner);
}
} // namespace

ERP_AREA(.name = "lots_prices_demo", .rank = 131, .demo = demo)

} // namespace erp::erpdb
