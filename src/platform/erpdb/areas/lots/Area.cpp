// The slaughter lots: their tables, package and demo lots in every state (after the schedule).
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPecLotes(Catalogue& c);
void registerLoteAbatePackages();
void generateDemoLotes(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoLotes(owner);
}
} // namespace

ERP_AREA(.name = "lots", .rank = 100, .declare = declareTorqaPecLotes,
         .registerPackages = registerLoteAbatePackages, .demo = demo)

} // namespace erp::erpdb
