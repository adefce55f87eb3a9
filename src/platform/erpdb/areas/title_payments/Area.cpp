// What happens to a payable title after it is written and where it comes from: its payment-modality rows,
// payments and reversals with their bank movements, invoice payments, electronic payments and their
// cancellations; entry invoices, advances and their refunds, contracts, conversions, enrolments, clearings.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaFinPagamentos(Catalogue& c);
void declareTorqaFinOrigens(Catalogue& c);
void registerTituloOrigemPackages();
void generateDemoPagamentos(db::Session& owner);

namespace {
void declare(Catalogue& c) {
    declareTorqaFinPagamentos(c);
    declareTorqaFinOrigens(c);
}

void demo(db::Session& owner, const DemoOptions&) {
    generateDemoPagamentos(owner);
}
} // namespace

ERP_AREA(.name = "title_payments", .rank = 210, .declare = declare,
         .registerPackages = registerTituloOrigemPackages, .demo = demo)

} // namespace erp::erpdb
