// Demo payments of payable titles.
#include "platform/db/Session.h"

namespace erp::erpdb {

void generateDemoPagamentos(db::Session& owner) {
    (void)owner;
}

} // namespace erp::erpdb
