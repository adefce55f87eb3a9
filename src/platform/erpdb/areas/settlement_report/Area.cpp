// The settlement report: funds, bonuses, freight and commission credits, transit permits, fetus weighings
// and the notification queue its e-mail writes.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaAcertoRelatorio(Catalogue& c);
void registerAcertoRelatorioPackages();
void generateDemoAcertoRelatorio(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoAcertoRelatorio(owner);
}
} // namespace

ERP_AREA(.name = "settlement_report", .rank = 170, .declare = declareTorqaAcertoRelatorio,
         .registerPackages = registerAcertoRelatorioPackages, .demo = demo)

} // namespace erp::erpdb
