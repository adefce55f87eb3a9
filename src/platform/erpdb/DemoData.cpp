#include "platform/erpdb/DemoData.h"

#include "platform/db/Session.h"
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void generateDemoData(db::Session& s, const DemoOptions& options) {
    s.startTransaction();
    try {
        for (const Area& area : areas())
            if (area.demo) area.demo(s, options);
        s.commit();
    } catch (...) {
        s.rollback();
        throw;
    }
}

} // namespace erp::erpdb
