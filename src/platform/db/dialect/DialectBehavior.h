#pragma once

#include <string>
#include <string_view>

namespace erp::db {

// What the translation writes differently for each database engine. The driver provides one (its folder's
// <Engine>Dialect.cpp); the parsing and the rewrites stay the same for every engine.
struct DialectBehavior {
    // Parameters as this prefix and the parameter's number: "?1" (SQLite), "$1" (PostgreSQL).
    std::string parameterPrefix = "?";
    // a || b || c: the server skips NULLs; the function that does the same on the engine.
    std::string concatFunction = "CONCAT";
    // The type a parameter alone as a concatenation's operand is cast to (empty: none).
    std::string concatParameterType;
    // The function each operand of a concatenation goes through, for an engine whose own text of a number
    // is not the server's (empty: none).
    std::string concatOperandFunction;
    // a / b: the server divides numbers exactly.
    std::string divideOperator = "/";
    // + - * / as calls, for an engine whose numbers are not the server's decimals or that does not raise the
    // server's errors (ORA-01476 division by zero, ORA-01722 text that is no number): "ORA_ADD" gives
    // ORA_ADD(a, b). Empty: the operator as written.
    std::string addFunction, subtractFunction, multiplyFunction, divideFunction;
    // The function that reads text as a number as the server does, for an engine whose operators take no
    // text ("'1' || 2 + 3": the concatenation's text). Empty: the engine's operators read text.
    std::string textAsNumberFunction;
    // The type an integer literal of ten digits or more takes beside an arithmetic operator, for an engine
    // whose integer arithmetic overflows where the server's NUMBER does not (empty: as written).
    std::string wideIntegerType;
    // a <op> b where neither side is a column (whose type would convert the other side): compareFunction
    // gives CMP(a, '<op>', b), converting text to a number beside a number as the server does; two text
    // literals compare blank-padded through paddedCompareFunction. Empty: as written.
    std::string compareFunction, paddedCompareFunction;
    // The engine's word for the server's MINUS.
    std::string minusOperator = "EXCEPT";
    // ROWNUM <= n becomes this clause followed by n; the fence keeps the engine from merging a limited
    // subquery into the level that sorts it (empty when it never does).
    std::string limitClause = " LIMIT ";
    std::string subqueryFence;
    // The rows after the first n: this clause followed by n (empty: "cond OR ROWNUM <= n" over a subquery is
    // left as written).
    std::string offsetClause;
    // The alias a subquery the translation writes into a FROM takes, for an engine that requires one; a
    // subquery in a FROM written without an alias takes it numbered (" ALIAS1", " ALIAS2" ...).
    std::string derivedTableAlias;
    // The engine's hidden identity of a table's row ("ROWID", "ctid"): "cond OR ROWNUM <= n" needs the
    // table's first n rows. Empty: that form is left as written.
    std::string rowIdentifier;
    // A value no row's identifier has, of its type: the missing side of an outer join (empty: ROWNUM before
    // aggregation over an outer join is left as written).
    std::string absentRowIdentifier;
    // The engine folds unquoted names to lower case: a quoted upper-case name ("NAME", the same as NAME on
    // the server) is written in lower case.
    bool lowerQuotedUpperNames = false;
    // An old-style outer join becomes LEFT JOIN after the FROM list; on an engine whose ON sees only the
    // table its JOIN follows, the list's other tables are joined with these words instead of commas.
    std::string crossJoinBeforeOuterJoin;
    // WITH needs RECURSIVE for a subquery factoring that names itself (the server needs no keyword).
    bool recursiveWith = false;
    // COLUMN = '10,5': the literal, a number with the decimal comma, compared through compareFunction.
    bool decimalCommaBesideColumn = false;
    // TRIM(...) under this name, for an engine whose TRIM is syntax of its own (empty: TRIM).
    std::string trimName;
    // GREATEST and LEAST under this prefix: the engine's own skip NULLs where the server answers NULL.
    std::string greatestLeastPrefix;
    // DECODE and NVL2 written as CASE expressions, their arguments and GREATEST's and LEAST's typed as the
    // server types them (else left to the engine's functions).
    bool decodeAsCase = false;
    // The engine places NULLs apart from the server's order (last ascending, first descending): every ORDER
    // BY item gets the server's placement written out.
    bool explicitNullOrdering = false;
    // SYSDATE, USER, UID: the expression for the pseudo-column (upper-case name).
    std::string (*pseudoColumn)(const std::string& upperName) = nullptr;
    // SEQ.NEXTVAL, SEQ.CURRVAL: the expression giving the sequence's value (`what` is NEXTVAL or CURRVAL).
    std::string (*sequenceValue)(const std::string& what, const std::string& upperSequence) = nullptr;
    // A schema object or stored function ("TORQA_PEC.ORDEM") as the engine names it.
    std::string (*objectName)(std::string_view upperDotted) = nullptr;
    // Built-in packages' functions the driver provides itself ("DBMS_LOB.GETLENGTH").
    bool (*isBuiltinFunction)(const std::string& upperDotted) = nullptr;
};

} // namespace erp::db
