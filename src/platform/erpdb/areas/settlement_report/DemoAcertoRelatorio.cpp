// Demo rows of the settlement report.
#include "platform/db/Session.h"
#include "platform/erpdb/areas/DemoRows.h"

namespace erp::erpdb {

void generateDemoAcertoRelatorio(db::Session&) {}

} // namespace erp::erpdb
