// The slaughter romaneio: what it reads of a lot, and its demo rows (after the lots).
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPecRomaneio(Catalogue& c);
void generateDemoRomaneio(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoRomaneio(owner);
}
} // namespace

ERP_AREA(.name = "romaneio", .rank = 130, .declare = declareTorqaPecRomaneio, .demo = demo)

} // namespace erp::erpdb
