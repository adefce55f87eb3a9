#pragma once

#include <string>
#include <string_view>

#include "platform/db/dialect/DialectBehavior.h"

namespace erp::db {

// The SQLite side of the translation: the ERP's schemas live in one file, so "TORQA_PEC.ORDEM" is the
// table TORQA_PEC__ORDEM; the server's pseudo-columns, sequences and NULL-skipping concatenation are the
// ORA_* functions registered by registerOracleFunctions.
const DialectBehavior& sqliteDialect();

// "TORQA_PEC.ORDEM" -> "TORQA_PEC__ORDEM"; the same for stored function names.
std::string mangleName(std::string_view upperDotted);

} // namespace erp::db
