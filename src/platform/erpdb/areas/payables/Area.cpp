// Payable titles: the title and its neighbours, the stored functions its query and rules call, demo titles.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaFinTitulos(Catalogue& c);
void registerTituloPagarPackages();
void generateDemoTitulos(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoTitulos(owner);
}
} // namespace

ERP_AREA(.name = "payables", .rank = 200, .declare = declareTorqaFinTitulos,
         .registerPackages = registerTituloPagarPackages, .demo = demo)

} // namespace erp::erpdb
