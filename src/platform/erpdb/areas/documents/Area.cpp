// What the order's printed documents read.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPecDocumentos(Catalogue& c);
void generateDemoDocumentosOrdemCompra(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoDocumentosOrdemCompra(owner);
}
} // namespace

ERP_AREA(.name = "documents", .rank = 60, .declare = declareTorqaPecDocumentos, .demo = demo)

} // namespace erp::erpdb
