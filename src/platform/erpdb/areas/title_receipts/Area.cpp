// What the payment receipts of payable titles read: the payee's and the company's address data, the view of
// titles with their payee, the receipt functions of the payables package, the formatting functions and the
// configuration that chooses the receipt's layout.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaFinRecibos(Catalogue& c);
void registerReciboPackages();
void generateDemoRecibos(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoRecibos(owner);
}
} // namespace

ERP_AREA(.name = "title_receipts", .rank = 230, .declare = declareTorqaFinRecibos,
         .registerPackages = registerReciboPackages, .demo = demo)

} // namespace erp::erpdb
