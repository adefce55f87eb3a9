#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace erp::db {

enum class TokenKind {
    Word,
    QuotedIdent,
    String,
    Number,
    Param,
    Operator,
    LParen,
    RParen,
    Comma,
    Semicolon,
    Dot,
    Comment,
    Space
};

struct Token {
    TokenKind kind;
    std::string text; // as written; a Param without its colon; "::" becomes ":"
    std::size_t pos;  // offset of the token in the source text
};

// Lexes SQL in the ERP's Oracle dialect. "::" is a literal ":" (an Operator token), ":NAME" and ":1" are
// Param tokens; strings keep their '' escapes (and q'[...]' its delimiters); comments are kept so that
// markers survive translation. Every byte of the source belongs to exactly one token, so
// tokens[i].pos..tokens[i + 1].pos is its text.
std::vector<Token> lexOracle(std::string_view sql);

// A column name as a result names it that the server would have upper-cased had it been written unquoted
// (ASCII letters, digits, '_', '$', '#'): the drivers upper-case such names as the server does.
bool isPlainIdentifier(const char* s);

// A String token as an ordinary quoted literal: q'[it's]' becomes 'it''s'; others stay as written.
// Returns false for a literal that is not closed.
bool standardLiteral(std::string_view token, std::string& out);

} // namespace erp::db
