// Where a supplier is paid: banks with and without electronic remittance, the log of changes of a
// supplier's payment data, and demo suppliers of every way of being paid.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaMatContaFornecedor(Catalogue& c);
void generateDemoContaFornecedor(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoContaFornecedor(owner);
}
} // namespace

ERP_AREA(.name = "supplier_banking", .rank = 240, .declare = declareTorqaMatContaFornecedor, .demo = demo)

} // namespace erp::erpdb
