// Registers the SQLite driver under "sqlite" when the library loads.
#include "platform/db/Drivers.h"
#include "platform/db/sqlite/SqliteConnection.h"

namespace erp::db {
namespace {
[[maybe_unused]] const bool registered = [] {
    Drivers::add(QStringLiteral("sqlite"), [](const QString& server) -> std::unique_ptr<Connection> {
        return SqliteConnection::open(server);
    });
    return true;
}();
} // namespace
} // namespace erp::db
