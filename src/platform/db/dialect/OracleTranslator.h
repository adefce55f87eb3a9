#pragma once

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dialect/DialectBehavior.h"

namespace erp::db {

// What the translation must know about the database: the schemas whose tables a dotted name may name, and
// which dotted names are stored functions.
struct DialectCatalog {
    std::set<std::string> schemas;                                  // upper case: TORQA, TORQA_PEC, ... INAC
    std::function<bool(const std::string& upperDotted)> isFunction; // "TORQA.PKG_TORQA.GET_EMPRESA" -> true
};

// The ERP's eleven schemas plus INAC.
DialectCatalog defaultCatalog(std::function<bool(const std::string&)> isFunction);

// A statement the server would refuse, with the server's message ("ORA-00907: ...").
struct DialectError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Deepest nesting of parentheses and CASE the translation reads; deeper text is refused.
constexpr std::size_t kMaxNesting = 200;

struct TranslatedSql {
    enum class Kind { Statement, NoOp, Block } kind = Kind::Statement;
    std::string sql; // the engine's text, parameters numbered 1, 2 ... (a repeated name keeps its number)
    std::vector<std::string> params; // upper-cased names, params[i] is ?(i+1); numeric names stay "1", "2"
    bool readOnly = false;           // first keyword SELECT or WITH
    bool forUpdate = false; // SELECT ... FOR UPDATE: the clause is read and left out; the caller locks
    // For each parameter, the table (as the engine names it) and column it is compared with or written
    // into when it stands alone beside a column of a table the statement names (X.NUMERO = :V,
    // INSERT (NUMERO) VALUES (:V), SET NUMERO = NVL(:V, 0)); empty otherwise. The driver reads a bound text
    // with the decimal comma there as the number a NUMBER column wants.
    std::vector<std::string> paramTables, paramColumns;
};

// "10,5", "-0,25", " 3 ": a bound text that reads as a number, with either decimal separator; false for
// anything else.
bool readBoundNumber(std::string_view text, double& value);

// Translates one statement for the engine the behaviour describes; throws DialectError for text the server
// refuses (an unclosed parenthesis or literal, a NUL character, nesting past kMaxNesting, ...). An anonymous
// block comes back as Kind::Block (run it with parseBlock); "SET ROLE ..." and a text holding only comments
// come back as Kind::NoOp.
TranslatedSql translateOracle(std::string_view oracleSql, const DialectCatalog& catalog,
                              const DialectBehavior& dialect);

// Parameter names in order of first appearance, unique, upper case.
std::vector<std::string> parameterNames(std::string_view oracleSql);

bool isSelectStatement(std::string_view oracleSql);

} // namespace erp::db
