#include "platform/db/postgresql/PostgresDialect.h"

#include <string>

namespace erp::db {

const DialectBehavior& postgresDialect() {
    static const DialectBehavior d = [] {
        DialectBehavior b;
        b.parameterPrefix = "$";
        b.concatOperandFunction = "ORA_TEXT"; // numbers as the server's text; types a parameter too
        b.concatFunction = "CONCAT";          // skips NULLs; an empty result is read back as NULL
        b.divideOperator = "* 1.0 /"; // PostgreSQL divides two integers as integers; 1.0 makes it NUMERIC
        b.minusOperator = "EXCEPT";
        b.limitClause = " LIMIT ";
        b.offsetClause = " OFFSET ";
        b.derivedTableAlias = " ORA_SUBCONSULTA"; // PostgreSQL 15 names every subquery in a FROM
        b.rowIdentifier = "ctid";
        b.absentRowIdentifier = "'(0,0)'";        // tuples are numbered from 1 in their page
        b.compareFunction = "ORA_CMP";            // text beside a number reads with the decimal comma
        b.paddedCompareFunction = "ORA_CHARCMP";  // two text literals compare blank-padded
        b.textAsNumberFunction = "ORA_NUMBER_OF"; // PostgreSQL's + and - take no text
        b.trimName = "ORA_TRIM";                  // TRIM(x, set) is no function call on PostgreSQL
        b.wideIntegerType = "NUMERIC";            // BIGINT arithmetic overflows at 19 digits
        b.lowerQuotedUpperNames = true;           // "NAME" is NAME, which PostgreSQL folds to name
        b.crossJoinBeforeOuterJoin = "CROSS JOIN";
        b.recursiveWith = true;
        b.decimalCommaBesideColumn = true; // NUMERIC refuses '10,5'
        b.greatestLeastPrefix = "ORA_";    // PostgreSQL's GREATEST and LEAST skip NULLs
        b.decodeAsCase = true;             // results of any types and any number of pairs
        b.explicitNullOrdering = false;    // NULLs last ascending, first descending, as on the server
        b.pseudoColumn = [](const std::string& name) -> std::string {
            // Dates are day numbers since 1899-12-30 (core/DayNumber), as on SQLite.
            if (name == "SYSDATE") return "ORA_SYSDATE()";
            if (name == "USER") return "ORA_USER()";
            if (name == "UID") return "ORA_UID()";
            return name;
        };
        b.sequenceValue = [](const std::string& what, const std::string& seq) {
            return std::string(what == "NEXTVAL" ? "nextval" : "currval") + "('" + seq + "')";
        };
        b.objectName = [](std::string_view name) { return std::string(name); };
        b.isBuiltinFunction = [](const std::string& name) { return name == "DBMS_LOB.GETLENGTH"; };
        return b;
    }();
    return d;
}

} // namespace erp::db
