/*
 * Checks how Oracle SQL text is cut into tokens. One test compares kinds and texts through
 * describe(), the other uses only the positions and shows that no character of the source is lost
 * between tokens.
 */
#include "platform/db/dialect/OracleLexer.h"

#include <gtest/gtest.h>

using namespace erp::db;

namespace {

std::string describe(const std::vector<Token>& tokens) {
    // Indexed by the numeric value of the kind, so this list must keep the order of TokenKind; a
    // kind inserted there shifts the names here.
    static const char* names[] = {"Word",     "QuotedIdent", "String", "Number", "Param",
                                  "Operator", "LParen",      "RParen", "Comma",  "Semicolon",
                                  "Dot",      "Comment",     "Space"};
    std::string r;
    for (const auto& t : tokens) {
        if (t.kind == TokenKind::Space) continue;
        r += std::string(names[int(t.kind)]) + "[" + t.text + "] ";
    }
    return r;
}

} // namespace

TEST(OracleLexer, TokenKinds) {
    // A parameter's text loses its colon and quotes, while strings and quoted identifiers keep
    // theirs. A doubled colon is one operator token with the text ":", not the start of a
    // parameter. An unterminated string runs to the end of the source without an error; the
    // translator is what refuses it.
    const struct {
        const char* sql;
        const char* tokens;
    } cases[] = {
        {"SELECT a.b, 1.5e3 FROM T",
         "Word[SELECT] Word[a] Dot[.] Word[b] Comma[,] Number[1.5e3] Word[FROM] Word[T] "},
        {":NAME :1 :Código", "Param[NAME] Param[1] Param[Código] "},
        {":\"Unidade Compra\", :OLD_X", "Param[Unidade Compra] Comma[,] Param[OLD_X] "},
        {"x ::= 1", "Word[x] Operator[:] Operator[=] Number[1] "},
        {"'09:30'::TEXT", "String['09:30'] Operator[:] Word[TEXT] "},
        {"'it''s -- :P /*' || \"Col \"\"x\"\"\"",
         "String['it''s -- :P /*'] Operator[||] QuotedIdent[\"Col \"\"x\"\"\"] "},
        {"a -- x :P 'q\n/*PRG# 12*/b", "Word[a] Comment[-- x :P 'q] Comment[/*PRG# 12*/] Word[b] "},
        {"a<=b<>c!=d(+);", "Word[a] Operator[<=] Word[b] Operator[<>] Word[c] Operator[!=] Word[d] LParen[(] "
                           "Operator[+] RParen[)] Semicolon[;] "},
        {"PRG#1 V$X .5", "Word[PRG#1] Word[V$X] Number[.5] "},
        {"'unterminated", "String['unterminated] "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(lexOracle(c.sql)), c.tokens) << c.sql;
}

TEST(OracleLexer, TokensCoverTheSourceInOrder) {
    const std::string sql = "SELECT :A, '::' || x::y -- z\n FROM /* c */ T.\"Q\"";
    const auto tokens = lexOracle(sql);
    std::string rebuilt;
    // A token's piece reaches from its own position to the next one's, and the last to the end, so
    // even the doubled colon, shortened in the token's text, is rebuilt in full.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::size_t end = i + 1 < tokens.size() ? tokens[i + 1].pos : sql.size();
        rebuilt += sql.substr(tokens[i].pos, end - tokens[i].pos);
    }
    EXPECT_EQ(rebuilt, sql);
}
