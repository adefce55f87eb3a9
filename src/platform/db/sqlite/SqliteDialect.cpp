#include "platform/db/sqlite/SqliteDialect.h"

namespace erp::db {

std::string mangleName(std::string_view upperDotted) {
    std::string r;
    r.reserve(upperDotted.size() + 4);
    for (char c : upperDotted) {
        if (c == '.')
            r += "__";
        else
            r += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return r;
}

const DialectBehavior& sqliteDialect() {
    static const DialectBehavior d = [] {
        DialectBehavior b;
        b.parameterPrefix = "?";
        b.concatFunction = "ORA_CONCAT";
        b.divideOperator = "* 1.0 /"; // SQLite divides two integers as integers
        b.addFunction = "ORA_ADD";    // SQLite's numbers are binary doubles, its text silently 0
        b.subtractFunction = "ORA_SUB";
        b.multiplyFunction = "ORA_MUL";
        b.divideFunction = "ORA_DIV";
        b.compareFunction = "ORA_CMP"; // SQLite orders any number before any text
        b.paddedCompareFunction = "ORA_CHARCMP";
        b.minusOperator = "EXCEPT";
        b.limitClause = " LIMIT ";
        b.subqueryFence = " OFFSET 0";        // SQLite does not flatten a subquery that has an OFFSET
        b.offsetClause = " LIMIT -1 OFFSET "; // an OFFSET needs a LIMIT
        b.rowIdentifier = "ROWID";
        b.absentRowIdentifier = "''";  // a ROWID is an integer
        b.explicitNullOrdering = true; // SQLite sorts NULLs first ascending
        b.pseudoColumn = [](const std::string& name) { return "ORA_" + name + "()"; };
        b.sequenceValue = [](const std::string& what, const std::string& seq) {
            return "ORA_" + what + "('" + seq + "')";
        };
        b.objectName = [](std::string_view name) { return mangleName(name); };
        b.isBuiltinFunction = [](const std::string& name) { return name == "DBMS_LOB.GETLENGTH"; };
        return b;
    }();
    return d;
}

} // namespace erp::db
