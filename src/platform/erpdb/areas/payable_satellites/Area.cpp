// The satellites of a payable title: cost rows with their commitments, cost objects, both charts,
// histories, minimum terms and allocation tables; occurrences with their types; attachments.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaFinSatelites(Catalogue& c);
void registerSatelitesPackages();
void generateDemoSatelites(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoSatelites(owner);
}
} // namespace

ERP_AREA(.name = "payable_satellites", .rank = 220, .declare = declareTorqaFinSatelites,
         .registerPackages = registerSatelitesPackages, .demo = demo)

} // namespace erp::erpdb
