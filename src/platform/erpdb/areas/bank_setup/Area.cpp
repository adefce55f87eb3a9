// The bank setup behind the modality editor: bar-code types by issuing bank, each bank's bar-code field
// map, and the serial reader's settings by company and workstation.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaFinBoleto(Catalogue& c);
void generateDemoBoleto(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoBoleto(owner);
}
} // namespace

ERP_AREA(.name = "bank_setup", .rank = 250, .declare = declareTorqaFinBoleto, .demo = demo)

} // namespace erp::erpdb
