/*
 * Splits SQL text into a flat vector of tokens in one left-to-right pass, without recursion or
 * backtracking, and turns a string token into an ordinary quoted literal on request. The order of
 * the branches in the scan decides what a character means: comments are tried before operators,
 * q-quoted strings before words, and numbers before a lone dot. The scan itself reports no errors:
 * an unclosed string, quoted name or block comment becomes a token running to the end of the text.
 * For strings, that is caught later, when the caller passes the token to the literal conversion
 * and it returns false.
 */
#include "platform/db/dialect/OracleLexer.h"

namespace erp::db {

namespace {

// The ranges are spelled out, so the result does not depend on the C locale as isalpha's would.
bool isAsciiAlpha(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
// Bytes of multi-byte UTF-8 sequences count as letters: accented names stay one word.
bool isWordStart(unsigned char c) {
    return isAsciiAlpha(c) || c == '_' || c >= 0x80;
}
bool isWordChar(unsigned char c) {
    // Digits, '$' and '#' may continue a word but not start one.
    return isWordStart(c) || isDigit(c) || c == '$' || c == '#';
}
bool isSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Pairs the scan must keep whole: "a<=b" has to give one "<=" token, since callers compare an
// operator's full text.
bool isTwoCharOperator(char a, char b) {
    switch (a) {
    case '|':
        return b == '|';
    case '<':
        return b == '=' || b == '>';
    case '>':
        return b == '=';
    case '!':
    case '^':
    case '~':
        return b == '=';
    case '=':
        return b == '>';
    case '*':
        return b == '*';
    default:
        return false;
    }
}

} // namespace

// Null and empty give false. A digit may come first, so "1A" passes.
bool isPlainIdentifier(const char* s) {
    if (!s || !*s) return false;
    for (const char* p = s; *p; ++p) {
        const char c = *p;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '$' || c == '#'))
            return false;
    }
    return true;
}

std::vector<Token> lexOracle(std::string_view sql) {
    std::vector<Token> out;
    // Only an estimate to limit regrowth: 100 bytes of source reserve room for 58 tokens.
    out.reserve(sql.size() / 2 + 8);
    const std::size_t n = sql.size();
    std::size_t i = 0;
    auto push = [&](TokenKind k, std::size_t from, std::size_t to) {
        out.push_back({k, std::string(sql.substr(from, to - from)), from});
    };
    while (i < n) {
        const auto c = static_cast<unsigned char>(sql[i]);
        const std::size_t start = i;
        if (isSpace(c)) {
            while (i < n && isSpace(static_cast<unsigned char>(sql[i])))
                ++i;
            push(TokenKind::Space, start, i);
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // Stops before the line break, which goes to the Space token that follows.
            while (i < n && sql[i] != '\n')
                ++i;
            push(TokenKind::Comment, start, i);
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
            push(TokenKind::Comment, start, i);
        } else if ((c == 'q' || c == 'Q') && i + 2 < n && sql[i + 1] == '\'') {
            // q'[it's]': the text between the delimiters is taken as it is
            const char open = sql[i + 2];
            // A bracket closes with its partner, any other delimiter with itself, as in q'!it's!'.
            const char close = open == '['   ? ']'
                               : open == '{' ? '}'
                               : open == '(' ? ')'
                               : open == '<' ? '>'
                                             : open;
            i += 3;
            // The closing delimiter counts only with a quote right after it: q'[a]b]' holds a]b.
            while (i < n && !(sql[i] == close && i + 1 < n && sql[i + 1] == '\''))
                ++i;
            i = i < n ? i + 2 : n;
            push(TokenKind::String, start, i);
        } else if (c == '\'' || c == '"') {
            ++i;
            while (i < n) {
                if (sql[i] == static_cast<char>(c)) {
                    // A doubled quote is content, so 'it''s' stays one token and the scan goes on
                    // after the pair.
                    if (i + 1 < n && sql[i + 1] == static_cast<char>(c)) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == '\'' ? TokenKind::String : TokenKind::QuotedIdent, start, i);
        } else if (c == ':') {
            if (i + 1 < n && sql[i + 1] == ':') {
                // Built by hand because push would copy both colons from the source.
                out.push_back({TokenKind::Operator, ":", start});
                i += 2;
            } else if (i + 1 < n && sql[i + 1] == '"') {
                // :"Unidade Compra" names a field whose name has blanks or accents.
                const std::size_t close = sql.find('"', i + 2);
                i = close == std::string_view::npos ? n : close + 1;
                out.push_back({TokenKind::Param, std::string(sql.substr(start + 2, i - start - 3)), start});
            } else if (i + 1 < n && isWordChar(static_cast<unsigned char>(sql[i + 1]))) {
                // Digits count here, so positional names such as ":1" are read like named ones.
                i += 1;
                while (i < n && isWordChar(static_cast<unsigned char>(sql[i])))
                    ++i;
                out.push_back({TokenKind::Param, std::string(sql.substr(start + 1, i - start - 1)), start});
            } else {
                ++i;
                push(TokenKind::Operator, start, i);
            }
        } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(static_cast<unsigned char>(sql[i + 1])) &&
                                  (out.empty() || (out.back().kind != TokenKind::Word &&
                                                   out.back().kind != TokenKind::QuotedIdent &&
                                                   out.back().kind != TokenKind::RParen)))) {
            // A leading dot gets here only if the previous token is not a word, quoted name or
            // ")": ".5" is a number after "=", but in "T.5" the dot stands alone. For ".5" this
            // loop takes nothing.
            while (i < n && isDigit(static_cast<unsigned char>(sql[i])))
                ++i;
            // A dot followed by another dot is left alone, so in "1..10" the number ends at 1.
            if (i < n && sql[i] == '.' && !(i + 1 < n && sql[i + 1] == '.')) {
                ++i;
                while (i < n && isDigit(static_cast<unsigned char>(sql[i])))
                    ++i;
            }
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                // Looks ahead without moving i: "1E-3" is one number, while "1em" gives the number
                // 1 and the word "em".
                std::size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
                if (j < n && isDigit(static_cast<unsigned char>(sql[j]))) {
                    i = j;
                    while (i < n && isDigit(static_cast<unsigned char>(sql[i])))
                        ++i;
                }
            }
            push(TokenKind::Number, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(static_cast<unsigned char>(sql[i])))
                ++i;
            push(TokenKind::Word, start, i);
        } else {
            TokenKind k = TokenKind::Operator;
            switch (c) {
            case '(':
                k = TokenKind::LParen;
                break;
            case ')':
                k = TokenKind::RParen;
                break;
            case ',':
                k = TokenKind::Comma;
                break;
            case ';':
                k = TokenKind::Semicolon;
                break;
            case '.':
                k = TokenKind::Dot;
                break;
            default:
                break;
            }
            // Characters with no branch of their own become one-byte operators, so i moves forward
            // on every turn of the loop.
            i += (k == TokenKind::Operator && i + 1 < n && isTwoCharOperator(sql[i], sql[i + 1])) ? 2 : 1;
            push(k, start, i);
        }
    }
    return out;
}

bool standardLiteral(std::string_view token, std::string& out) {
    if (token.size() >= 2 && (token[0] == 'q' || token[0] == 'Q')) {
        const char open = token.size() > 2 ? token[2] : '\0';
        const char close = open == '['   ? ']'
                           : open == '{' ? '}'
                           : open == '(' ? ')'
                           : open == '<' ? '>'
                                         : open;
        // The shortest closed form, q'[]', has five characters; out is left untouched on failure.
        if (token.size() < 5 || token[token.size() - 2] != close || token.back() != '\'') return false;
        out.assign(1, '\'');
        // Drops the three opening and two closing characters: of the nine in q'[it's]', the four
        // of it's remain, and the inner quote is doubled.
        for (char c : token.substr(3, token.size() - 5)) {
            out += c;
            if (c == '\'') out += '\'';
        }
        out += '\'';
        return true;
    }
    // 'x' with '' escapes: closed when the quotes after the first pair up
    std::size_t quotes = 0;
    for (char c : token)
        quotes += c == '\'';
    // A final quote is not proof of closing: 'abc'' ends in one but has three, so its last two are
    // an escape and the literal is still open.
    if (token.size() < 2 || token.back() != '\'' || quotes % 2 != 0) return false;
    out = std::string(token);
    return true;
}

} // namespace erp::db
