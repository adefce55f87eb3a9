#pragma once
#include <QString>

namespace erp::db {
class Session;
}

namespace erp::erpdb {

struct DemoOptions {
    int entities = 2500;
    QString userPassword; // password of the demo users
};

// The demo data set: every area's demo rows, by rank, in one transaction on a session of the schema owner.
void generateDemoData(db::Session& owner, const DemoOptions& options);

// Demo logins, for the host's login and the README.
inline constexpr const char* kDemoUsers[] = {"COMPRADOR", "SUPERVISOR", "FINANCEIRO"};

} // namespace erp::erpdb
