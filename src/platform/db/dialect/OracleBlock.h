#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace erp::db {

// One statement of an anonymous block, as the session runs it.
struct BlockStep {
    enum class Kind { Call, Sql, Commit, Rollback, Null, Assign, Raise } kind;
    std::string name;              // Call: upper dotted procedure; Assign: upper dotted package variable
    std::vector<std::string> args; // Call: each argument as written (":ID", "SYSDATE", "'x'", "NVL(:a,0)")
    std::string sql;               // Sql: one DML statement as written, without ';'; Assign: the expression
};

struct ParsedBlock {
    std::vector<BlockStep> body;
    enum class Handler {
        None,
        Null,
        Raise
    } whenOthers = Handler::None;        // EXCEPTION WHEN OTHERS THEN NULL; | RAISE;
    std::vector<BlockStep> handlerSteps; // the handler's steps before its closing NULL/RAISE
};

// Deepest nesting of BEGIN ... END the reader takes, as the server's limit.
constexpr std::size_t kMaxBlockNesting = 255;

// First keyword BEGIN (or DECLARE).
bool isAnonymousBlock(std::string_view sql);

// Reads "BEGIN ... [EXCEPTION WHEN OTHERS THEN ...] END;". Throws std::runtime_error on anything else.
ParsedBlock parseBlock(std::string_view sql);

} // namespace erp::db
