#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace erp::db {

// What the translation must know about the database: the schemas whose tables live mangled in one
// SQLite file, and which dotted names are stored functions.
struct DialectCatalog {
    std::set<std::string> schemas;                                  // upper case: TORQA, TORQA_PEC, ... INAC
    std::function<bool(const std::string& upperDotted)> isFunction; // "TORQA.PKG_TORQA.GET_EMPRESA" -> true
};

// The ERP's eleven schemas plus INAC.
DialectCatalog defaultCatalog(std::function<bool(const std::string&)> isFunction);

// "TORQA_PEC.ORDEM" -> "TORQA_PEC__ORDEM"; the same for stored function names.
std::string mangleName(std::string_view upperDotted);

struct TranslatedSql {
    enum class Kind { Statement, NoOp, Block } kind = Kind::Statement;
    std::string sql; // SQLite text, parameters as ?1, ?2 ... (a repeated name keeps its number)
    std::vector<std::string> params; // upper-cased names, params[i] is ?(i+1); numeric names stay "1", "2"
    bool readOnly = false;           // first keyword SELECT or WITH
};

// Translates one statement. An anonymous block comes back as Kind::Block (run it with parseBlock);
// "SET ROLE ..." and a text holding only comments come back as Kind::NoOp.
TranslatedSql translateOracle(std::string_view oracleSql, const DialectCatalog& catalog);

// Parameter names in order of first appearance, unique, upper case.
std::vector<std::string> parameterNames(std::string_view oracleSql);

bool isSelectStatement(std::string_view oracleSql);

} // namespace erp::db
