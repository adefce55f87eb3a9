#pragma once

#include <functional>
#include <set>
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

struct TranslatedSql {
    enum class Kind { Statement, NoOp, Block } kind = Kind::Statement;
    std::string sql; // the engine's text, parameters numbered 1, 2 ... (a repeated name keeps its number)
    std::vector<std::string> params; // upper-cased names, params[i] is ?(i+1); numeric names stay "1", "2"
    bool readOnly = false;           // first keyword SELECT or WITH
};

// Translates one statement for the engine the behaviour describes. An anonymous block comes back as
// Kind::Block (run it with parseBlock); "SET ROLE ..." and a text holding only comments come back as
// Kind::NoOp.
TranslatedSql translateOracle(std::string_view oracleSql, const DialectCatalog& catalog,
                              const DialectBehavior& dialect);

// Parameter names in order of first appearance, unique, upper case.
std::vector<std::string> parameterNames(std::string_view oracleSql);

bool isSelectStatement(std::string_view oracleSql);

} // namespace erp::db
