// The slaughter schedule.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

// Registers the schedule area at rank 50 with its declarations, stored routines and demo rows;
// demo adapts the generator to the hook's two arguments.
void declareTorqaPecEscala(Catalogue& c);
void registerEscalaAbatePackages();
void generateDemoEscalaAbate(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoEscalaAbate(owner);
}
} // namespace

ERP_AREA(.name = "schedule", .rank = 50, .declare = declareTorqaPecEscala,
         .registerPackages = registerEscalaAbatePackages, .demo = demo)

} // namespace erp::erpdb
