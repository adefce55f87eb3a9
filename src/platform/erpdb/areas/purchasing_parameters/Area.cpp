// The purchasing parameters of a company.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPec(Catalogue& c);
void generateDemoPurchasing(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoPurchasing(owner);
}
} // namespace

ERP_AREA(.name = "purchasing_parameters", .rank = 20, .declare = declareTorqaPec, .demo = demo)

} // namespace erp::erpdb
