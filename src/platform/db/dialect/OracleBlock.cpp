/*
 * Parses an anonymous PL/SQL block into a ParsedBlock of steps and executes nothing. BlockReader
 * lexes the text once, drops spaces and comments, and moves through the tokens with the index m_k.
 * block() reads one BEGIN ... END and has statements() collect its steps, which calls block()
 * again for nested blocks and statement() for the rest. A form outside the supported subset throws
 * std::runtime_error carrying the whole source text.
 */
#include "platform/db/dialect/OracleBlock.h"

#include "platform/db/dialect/OracleLexer.h"

#include <optional>
#include <stdexcept>

namespace erp::db {

namespace {

// Changes only ASCII letters, so the bytes of UTF-8 characters stay intact and the locale plays no
// part.
std::string upperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return r;
}

std::string trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

class BlockReader {
public:
    explicit BlockReader(std::string_view sql) : m_sql(sql) {
        if (sql.find('\0') != std::string_view::npos) fail("caractere NUL");
        const auto all = lexOracle(sql);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].kind == TokenKind::Space || all[i].kind == TokenKind::Comment) continue;
            // The end comes from the next token of the unfiltered list, so a space or comment
            // after a token is not counted as part of it.
            const std::size_t end = i + 1 < all.size() ? all[i + 1].pos : sql.size();
            m_toks.push_back({all[i].kind, all[i].text, all[i].pos, end});
        }
    }

    ParsedBlock read() {
        m_k = 0;
        ParsedBlock b = block();
        // One closing "/", the terminator used in SQL scripts, is accepted after the block.
        if (m_k < m_toks.size() && m_toks[m_k].kind == TokenKind::Operator && m_toks[m_k].text == "/") ++m_k;
        if (m_k < m_toks.size()) fail("texto após END");
        return b;
    }

private:
    struct Tok {
        TokenKind kind;
        std::string text;
        std::size_t begin, end;
    };
    // A view, not a copy: the source text must outlive the reader.
    std::string_view m_sql;
    std::vector<Tok> m_toks;
    std::size_t m_k = 0;
    std::size_t m_depth = 0;

    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error("Bloco anônimo não suportado (" + why + "): " + std::string(m_sql));
    }

    bool isWord(std::size_t k, const char* up) const {
        return k < m_toks.size() && m_toks[k].kind == TokenKind::Word && upperAscii(m_toks[k].text) == up;
    }

    // Cuts from the source rather than joining tokens, which keeps the spacing and comments
    // between them.
    std::string text(std::size_t from, std::size_t to) const { // tokens [from, to) as written
        if (from >= to) return {};
        return trimmed(m_sql.substr(m_toks[from].begin, m_toks[to - 1].end - m_toks[from].begin));
    }

    // BEGIN ... [EXCEPTION WHEN OTHERS THEN ...] END [label] [;]
    ParsedBlock block() {
        if (!isWord(m_k, "BEGIN")) fail("BEGIN esperado");
        // Bounds the recursion between block() and statements(). The count drops again at END, so
        // blocks side by side do not add up.
        if (++m_depth > kMaxBlockNesting)
            fail("mais de " + std::to_string(kMaxBlockNesting) + " blocos aninhados");
        ++m_k;
        ParsedBlock b;
        std::optional<ParsedBlock> guarded; // a nested block with its own handler
        b.body = statements(true, guarded);
        if (isWord(m_k, "EXCEPTION")) {
            if (!isWord(m_k + 1, "WHEN") || !isWord(m_k + 2, "OTHERS") || !isWord(m_k + 3, "THEN"))
                fail("só WHEN OTHERS é tratado");
            m_k += 4;
            // A guarded block nested in the handler also lands in guarded, and is then refused
            // below because whenOthers is already set.
            b.handlerSteps = statements(false, guarded);
            // Without a closing RAISE the handler swallows the error, as on the server.
            b.whenOthers = ParsedBlock::Handler::Null;
            // A final RAISE or NULL moves from the steps into whenOthers: "ROLLBACK; RAISE;"
            // leaves one Rollback step and Handler::Raise, and "NULL;" leaves no steps and
            // Handler::Null.
            if (!b.handlerSteps.empty()) {
                const auto last = b.handlerSteps.back().kind;
                if (last == BlockStep::Kind::Raise) b.whenOthers = ParsedBlock::Handler::Raise;
                if (last == BlockStep::Kind::Raise || last == BlockStep::Kind::Null)
                    b.handlerSteps.pop_back();
            }
        }
        if (!isWord(m_k, "END")) fail("END esperado");
        ++m_k;
        // Any word is taken as the label; it is not compared with a name.
        if (m_k < m_toks.size() && m_toks[m_k].kind == TokenKind::Word) ++m_k; // END label;
        if (m_k < m_toks.size() && m_toks[m_k].kind == TokenKind::Semicolon) ++m_k;
        --m_depth;
        // A ParsedBlock has no step for a nested handler, so a guarded block is accepted only when
        // the outer one adds no steps and no handler of its own.
        if (guarded) {
            // BEGIN BEGIN ... EXCEPTION ... END; END; is the guarded block itself.
            if (b.body.empty() && b.whenOthers == ParsedBlock::Handler::None) return *guarded;
            fail("bloco aninhado com EXCEPTION entre outros comandos");
        }
        return b;
    }

    // Stops at END, or at EXCEPTION when reading a body, without consuming the word, since block()
    // decides by it what comes next.
    std::vector<BlockStep> statements(bool body, std::optional<ParsedBlock>& guarded) {
        std::vector<BlockStep> steps;
        while (true) {
            if (m_k >= m_toks.size()) fail("END esperado");
            if (isWord(m_k, "END") || (body && isWord(m_k, "EXCEPTION"))) return steps;
            if (isWord(m_k, "BEGIN")) { // a nested block without a handler is just its statements
                ParsedBlock inner = block();
                if (inner.whenOthers == ParsedBlock::Handler::None) {
                    steps.insert(steps.end(), inner.body.begin(), inner.body.end());
                    continue;
                }
                // guarded has room for one block, so a second one at this level is refused.
                if (guarded) fail("mais de um bloco aninhado com EXCEPTION");
                guarded = std::move(inner);
                continue;
            }
            // Finds the semicolon that ends the statement, ignoring those inside parentheses. A
            // lone ";" gives an empty range whose first token is the semicolon, which statement()
            // refuses.
            std::size_t end = m_k;
            int depth = 0;
            while (end < m_toks.size() && !(depth == 0 && m_toks[end].kind == TokenKind::Semicolon)) {
                if (m_toks[end].kind == TokenKind::LParen) ++depth;
                if (m_toks[end].kind == TokenKind::RParen) --depth;
                ++end;
            }
            if (end >= m_toks.size()) fail("';' esperado");
            steps.push_back(statement(m_k, end));
            m_k = end + 1;
        }
    }

    BlockStep statement(std::size_t from, std::size_t to) {
        const std::string first = m_toks[from].kind == TokenKind::Word ? upperAscii(m_toks[from].text) : "";
        const std::size_t count = to - from;
        // A longer form such as "ROLLBACK TO X" matches nothing here, falls through to the dotted
        // name and is refused there as unrecognized.
        if (first == "COMMIT" && (count == 1 || (count == 2 && isWord(from + 1, "WORK"))))
            return {BlockStep::Kind::Commit, {}, {}, {}};
        if (first == "ROLLBACK" && (count == 1 || (count == 2 && isWord(from + 1, "WORK"))))
            return {BlockStep::Kind::Rollback, {}, {}, {}};
        if (first == "NULL" && count == 1) return {BlockStep::Kind::Null, {}, {}, {}};
        if (first == "RAISE" && count == 1) return {BlockStep::Kind::Raise, {}, {}, {}};
        // The statement is kept as written, without its semicolon; its syntax is not checked here.
        if (first == "INSERT" || first == "UPDATE" || first == "DELETE" || first == "MERGE")
            return {BlockStep::Kind::Sql, {}, {}, text(from, to)};
        if (first.empty()) fail("comando inesperado");

        // A dotted name: procedure call or package variable assignment.
        std::size_t k = from;
        std::string name = upperAscii(m_toks[k].text);
        ++k;
        // Joins "pkg . proc" into "PKG.PROC", whatever spacing the source has.
        while (k + 1 < to && m_toks[k].kind == TokenKind::Dot && m_toks[k + 1].kind == TokenKind::Word) {
            name += "." + upperAscii(m_toks[k + 1].text);
            k += 2;
        }
        if (k == to) return {BlockStep::Kind::Call, name, {}, {}};
        // "x := e" arrives as ':' '=' whether it was written ":=" or "::=".
        if (k + 1 < to && m_toks[k].kind == TokenKind::Operator && m_toks[k].text == ":" &&
            m_toks[k + 1].kind == TokenKind::Operator && m_toks[k + 1].text == "=") {
            if (k + 2 == to) fail("expressão esperada");
            return {BlockStep::Kind::Assign, name, {}, text(k + 2, to)};
        }
        // What follows the name must be a parenthesized list reaching the last token, which also
        // turns away control statements such as "IF X THEN".
        if (m_toks[k].kind != TokenKind::LParen || m_toks[to - 1].kind != TokenKind::RParen)
            fail("comando não reconhecido");
        BlockStep call{BlockStep::Kind::Call, name, {}, {}};
        std::size_t argStart = k + 1;
        int depth = 0;
        // Only commas at depth 1 separate arguments: "P(A, F(B, C))" gives "A" and "F(B, C)". In
        // "P(A)(B)" the depth returns to 0 before the last token, so it is refused.
        for (std::size_t i = k; i < to; ++i) {
            const auto kind = m_toks[i].kind;
            if (kind == TokenKind::LParen) {
                ++depth;
            } else if (kind == TokenKind::RParen) {
                if (--depth == 0 && i != to - 1) fail("comando não reconhecido");
            } else if (kind == TokenKind::Comma && depth == 1) {
                if (argStart == i) fail("argumento vazio");
                call.args.push_back(text(argStart, i));
                argStart = i + 1;
            }
        }
        // "P()" reaches here with nothing collected and is a call without arguments, while "P(A,)"
        // already holds one and is refused for the empty second.
        if (argStart < to - 1)
            call.args.push_back(text(argStart, to - 1));
        else if (!call.args.empty())
            fail("argumento vazio");
        return call;
    }
};

} // namespace

// The first token that is no space or comment decides. DECLARE counts as a block here, yet
// parseBlock() throws on it because block() requires BEGIN.
bool isAnonymousBlock(std::string_view sql) {
    for (const auto& t : lexOracle(sql)) {
        if (t.kind == TokenKind::Space || t.kind == TokenKind::Comment) continue;
        if (t.kind != TokenKind::Word) return false;
        const std::string up = upperAscii(t.text);
        return up == "BEGIN" || up == "DECLARE";
    }
    return false;
}

ParsedBlock parseBlock(std::string_view sql) {
    return BlockReader(sql).read();
}

} // namespace erp::db
