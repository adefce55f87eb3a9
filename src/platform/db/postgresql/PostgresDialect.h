#pragma once

#include "platform/db/dialect/DialectBehavior.h"

namespace erp::db {

// The PostgreSQL side of the translation: schemas are real schemas and sequences real sequences, so names
// stay as written; NULLs already sort as on the ERP's server; dates are day numbers as on SQLite.
const DialectBehavior& postgresDialect();

} // namespace erp::db
