// What happens to a payable title after it is written: its payment-modality rows, payments and
// reversals with their bank movements, invoice payments, electronic payments and their cancellations.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaFinPagamentos(Catalogue& c);
void generateDemoPagamentos(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoPagamentos(owner);
}
} // namespace

ERP_AREA(.name = "title_payments", .rank = 210, .declare = declareTorqaFinPagamentos, .demo = demo)

} // namespace erp::erpdb
