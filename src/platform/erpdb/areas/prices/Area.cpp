// Purchase prices and the negotiated prices' package.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPecPrecos(Catalogue& c);
void registerPrecoOriginacaoPackage();
void generateDemoPrecos(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoPrecos(owner);
}
} // namespace

ERP_AREA(.name = "prices", .rank = 40, .declare = declareTorqaPecPrecos,
         .registerPackages = registerPrecoOriginacaoPackage, .demo = demo)

} // namespace erp::erpdb
