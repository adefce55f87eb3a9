// The settlement with the producer: its values, invoices, taxes and instalments.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPecAcerto(Catalogue& c);
void registerAcertoPackages();
void generateDemoAcerto(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoAcerto(owner);
}
} // namespace

ERP_AREA(.name = "settlement_list", .rank = 160, .declare = declareTorqaPecAcerto,
         .registerPackages = registerAcertoPackages, .demo = demo)

} // namespace erp::erpdb
