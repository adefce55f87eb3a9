// The lot operations' demo rows come after the romaneio's, whose weighings they reclassify and mark.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void generateDemoOperacoesLote(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoOperacoesLote(owner);
}
} // namespace

ERP_AREA(.name = "lot_operations_demo", .rank = 135, .demo = demo)

} // namespace erp::erpdb
