// The orders' payment forms and the daily purchase allowance.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaFinVencimentos(Catalogue& c);
void registerAlcadaCompraDiaria();
void generateDemoPagamentoOrdemCompra(db::Session& owner);

namespace {
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoPagamentoOrdemCompra(owner);
}
} // namespace

ERP_AREA(.name = "payments", .rank = 80, .declare = declareTorqaFinVencimentos,
         .registerPackages = registerAlcadaCompraDiaria, .demo = demo)

} // namespace erp::erpdb
