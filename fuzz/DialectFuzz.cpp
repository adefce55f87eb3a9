// libFuzzer target for the dialect: the translator (both engines' rewrites), the block reader and the SQL
// functions (SQLite's run, PostgreSQL's translation checked). The first byte picks the part; the rest is
// the text.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/dialect/OracleBlock.h"
#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/postgresql/PostgresDialect.h"
#include "platform/db/sqlite/OracleFunctions.h"
#include "platform/db/sqlite/SqliteDialect.h"

using namespace erp::db;

namespace {

const DialectCatalog& catalog() {
    static const DialectCatalog c =
        defaultCatalog([](const std::string& name) { return name == "TORQA.PKG_TORQA.GET_EMPRESA"; });
    return c;
}

sqlite3* database() {
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        auto hooks = std::make_shared<OracleFunctionHooks>();
        hooks->now = [] { return 44260.5; };
        hooks->user = [] { return std::string("FUZZ"); };
        hooks->uid = [] { return 1LL; };
        hooks->nextval = [](const std::string&) { return 1LL; };
        hooks->currval = [](const std::string&) { return 1LL; };
        registerOracleFunctions(d, hooks);
        sqlite3_exec(
            d,
            "CREATE TABLE DUAL(DUMMY TEXT); INSERT INTO DUAL VALUES ('X');"
            "CREATE TABLE T(A INTEGER, B TEXT, C REAL, D BLOB);"
            "INSERT INTO T VALUES (1, 'um', 1.5, x''), (NULL, '', NULL, x'00ff'), (3, '10,5', -2.25, NULL);",
            nullptr, nullptr, nullptr);
        sqlite3_limit(d, SQLITE_LIMIT_LENGTH, 100000);
        // A statement that runs too long is a finding only when it is the functions' fault.
        sqlite3_progress_handler(
            d, 100000, [](void*) { return 1; }, nullptr);
        return d;
    }();
    return db;
}

void checkBalanced(const std::string& sql);

void runFunctions(std::string_view text) {
    const std::string sql = "SELECT " + std::string(text) + " FROM T";
    // PostgreSQL's rewrites of the same expression (typed DECODE, NVL2 and GREATEST, ORA_TRIM, casts).
    try {
        const TranslatedSql p = translateOracle(sql, catalog(), postgresDialect());
        if (p.kind == TranslatedSql::Kind::Statement) checkBalanced(p.sql);
    } catch (const std::exception&) {
    }
    TranslatedSql t;
    try {
        t = translateOracle(sql, catalog(), sqliteDialect());
    } catch (const std::exception&) {
        return;
    }
    if (t.kind != TranslatedSql::Kind::Statement) return;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(database(), t.sql.c_str(), int(t.sql.size()), &st, nullptr) != SQLITE_OK) return;
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
        sqlite3_bind_text(st, i, "7", 1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
}

// A translation the engine gets must be balanced: parentheses outside literals, names and comments.
void checkBalanced(const std::string& sql) {
    long depth = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = sql.find(c, i + 1);
            if (end == std::string::npos) break;
            i = end;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            i = sql.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            i = sql.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth < 0) {
            __builtin_trap();
        }
    }
    if (depth != 0) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 3) {
        case 0: {
            const TranslatedSql t = translateOracle(text, catalog(), sqliteDialect());
            if (t.kind == TranslatedSql::Kind::Statement) checkBalanced(t.sql);
            // PostgreSQL's rewrites (DECODE as CASE, aliases, casts) on the same text.
            const TranslatedSql p = translateOracle(text, catalog(), postgresDialect());
            if (p.kind == TranslatedSql::Kind::Statement) checkBalanced(p.sql);
            break;
        }
        case 1:
            parseBlock(text);
            break;
        default:
            runFunctions(text);
            break;
        }
    } catch (const std::exception&) {
        // refusals are answers, not findings
    }
    return 0;
}
