// Raw-material contracts: price indicators, hedges and the order's links to them, and the settlement release.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPecContratos(Catalogue& c);
void registerContratosPackages();
void generateDemoContratos(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoContratos(owner);
}
} // namespace

ERP_AREA(.name = "contracts", .rank = 150, .declare = declareTorqaPecContratos,
         .registerPackages = registerContratosPackages, .demo = demo)

} // namespace erp::erpdb
