// The order's advances and payee accounts, receivings and ICMS guides: their tables, functions and demo rows.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaLotesAcerto(Catalogue& c);
void registerAdiantamentoFunctions();
void generateDemoLotesAcerto(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoLotesAcerto(owner);
}
} // namespace

ERP_AREA(.name = "settlement", .rank = 110, .declare = declareTorqaLotesAcerto,
         .registerPackages = registerAdiantamentoFunctions, .demo = demo)

} // namespace erp::erpdb
