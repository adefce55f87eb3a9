#pragma once

#include <QString>

namespace erp::db {

// The server's date and text functions as PL/pgSQL over day numbers (days since 1899-12-30), answering as
// the SQLite driver's C++ functions do: Portuguese names, the same format elements and messages.
QString oracleFunctionsSql();

} // namespace erp::db
