// The report romaneios: slaughter records, occurrences, documents and the text functions their statements
// call.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPecRomaneioRelatorios(Catalogue& c);
void registerRomaneioFunctions();
void generateDemoRomaneioRelatorios(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoRomaneioRelatorios(owner);
}
} // namespace

ERP_AREA(.name = "romaneio_reports", .rank = 140, .declare = declareTorqaPecRomaneioRelatorios,
         .registerPackages = registerRomaneioFunctions, .demo = demo)

} // namespace erp::erpdb
