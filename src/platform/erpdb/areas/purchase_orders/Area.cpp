// Purchase orders, their package and state procedures, and the demo orders.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

// Plugs the purchase-order area into ERP_AREA, which receives three local functions: one declares
// four schemas, one registers packages and order states, one writes the demo rows. The functions
// declared here are defined elsewhere, so a signature that drifts from its definition fails at
// link time.
void declareTorqaPecOrdemCompra(Catalogue& c);
void declareTorqaPcp(Catalogue& c);
void declareTorqaRh(Catalogue& c);
void declareTorqaNfe(Catalogue& c);
void registerOrdemCompraPackages();
void registerOrdemCompraEstados();
void generateDemoOrdemCompra(db::Session& owner);

namespace {
void declare(Catalogue& c) {
    declareTorqaPecOrdemCompra(c);
    declareTorqaPcp(c);
    declareTorqaRh(c);
    declareTorqaNfe(c);
}
void registerPackages() {
    registerOrdemCompraPackages();
    registerOrdemCompraEstados();
}
void demo(db::Session& owner, const DemoOptions&) {
    generateDemoOrdemCompra(owner);
}
} // namespace

ERP_AREA(.name = "purchase_orders", .rank = 30, .declare = declare, .registerPackages = registerPackages,
         .demo = demo)

} // namespace erp::erpdb
