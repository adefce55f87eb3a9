// The socio-environmental monitoring.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPecMonitoramento(Catalogue& c);
void registerMonitoramentoFunctions();
void generateDemoMonitoramento(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoMonitoramento(owner);
}
} // namespace

// The demo updates producers, properties and purchase orders without inserting them, so the rank
// has to keep it after the areas that create those rows.
ERP_AREA(.name = "monitoring", .rank = 90, .declare = declareTorqaPecMonitoramento,
         .registerPackages = registerMonitoramentoFunctions, .demo = demo)

} // namespace erp::erpdb
