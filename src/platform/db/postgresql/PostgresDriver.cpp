// Registers the PostgreSQL driver under "postgresql" when the library loads.
#include "platform/db/Drivers.h"
#include "platform/db/postgresql/PostgresConnection.h"

namespace erp::db {
namespace {
[[maybe_unused]] const bool registered = [] {
    Drivers::add(QStringLiteral("postgresql"), [](const QString& server) -> std::unique_ptr<Connection> {
        return PostgresConnection::forLogin(server);
    });
    return true;
}();
} // namespace
} // namespace erp::db
