// The order's approval history and workflow attachments.
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

void declareTorqaPecAprovacao(Catalogue& c);
void declareTorqaGer(Catalogue& c);

namespace {
void declare(Catalogue& c) {
    declareTorqaPecAprovacao(c);
    declareTorqaGer(c);
}
} // namespace

ERP_AREA(.name = "approval", .rank = 70, .declare = declare)

} // namespace erp::erpdb
