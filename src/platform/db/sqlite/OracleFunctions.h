#pragma once

#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace erp::db {

// What the SQL functions ask of the session.
struct OracleFunctionHooks {
    std::function<double()> now;       // server-local date-time, days since 1899-12-30
    std::function<std::string()> user; // login, upper case
    std::function<long long()> uid;
    std::function<long long(const std::string& seq)>
        nextval; // throws std::runtime_error with the server's text
    std::function<long long(const std::string& seq)> currval;
};

// Registers the server's SQL functions on a connection (NVL, DECODE, TRUNC, ROUND, TO_CHAR, TO_DATE, ...),
// overriding SQLite's built-ins of the same names (SUM and AVG too, adding decimally), plus the ORA_*
// functions the translation calls (ORA_SYSDATE, ORA_USER, ORA_UID, ORA_NEXTVAL, ORA_CURRVAL, ORA_CONCAT, the
// NUMBER arithmetic ORA_ADD/SUB/MUL/DIV and the comparisons ORA_CMP, ORA_CHARCMP). Dates are REAL days since
// 1899-12-30, local time; number-to-text conversions use the session's "," decimal and "." group separators.
void registerOracleFunctions(sqlite3* db, std::shared_ptr<OracleFunctionHooks> hooks);

} // namespace erp::db
