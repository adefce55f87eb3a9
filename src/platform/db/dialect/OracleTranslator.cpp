#include "platform/db/dialect/OracleTranslator.h"

#include "platform/db/dialect/OracleLexer.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace erp::db {

namespace {

using namespace std::string_view_literals; // compared with a std::string, these check the length first

constexpr std::size_t npos = std::string::npos;

const char* const kMissingParen = "ORA-00907: parêntese direito não encontrado";
const char* const kNotEnded = "ORA-00933: comando SQL não encerrado adequadamente";
const char* const kMissingKeyword = "ORA-00905: palavra-chave não encontrada";
const char* const kBadLiteral = "ORA-01756: string entre aspas não finalizada corretamente";
const char* const kBadCharacter = "ORA-00911: caractere inválido";
const char* const kFewArguments = "ORA-00938: argumentos insuficientes para a função";
const char* const kBadTable = "ORA-00903: nome de tabela inválido";
const char* const kBadName = "ORA-01740: aspas duplas ausentes no identificador";
const char* const kOuterJoin =
    "ORA-01416: duas tabelas não podem ser unidas externamente uma à outra (junção com (+) não suportada "
    "aqui)";

std::string upperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return r;
}

// Parameter names may carry accents; they must match what the dataset layer upper-cases.
std::string upperName(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return QString::fromUtf8(s.data(), qsizetype(s.size())).toUpper().toStdString();
    return upperAscii(s);
}

// Words that never start an operand: they end a concatenation and reset the expression.
bool isKeyword(const std::string& up) {
    static const std::unordered_set<std::string> words = {
        "SELECT", "FROM",     "WHERE",     "AND",       "OR",     "NOT",       "AS",        "IS",
        "IN",     "LIKE",     "BETWEEN",   "ESCAPE",    "THEN",   "ELSE",      "WHEN",      "END",
        "CASE",   "ORDER",    "GROUP",     "BY",        "HAVING", "UNION",     "ALL",       "ANY",
        "SOME",   "DISTINCT", "UNIQUE",    "INTERSECT", "MINUS",  "EXCEPT",    "INTO",      "VALUES",
        "SET",    "ON",       "JOIN",      "LEFT",      "RIGHT",  "INNER",     "OUTER",     "FULL",
        "CROSS",  "NATURAL",  "USING",     "ASC",       "DESC",   "NULLS",     "FIRST",     "LAST",
        "EXISTS", "PRIOR",    "OVER",      "PARTITION", "INSERT", "UPDATE",    "DELETE",    "WITH",
        "FOR",    "NOWAIT",   "RETURNING", "ROWS",      "RANGE",  "UNBOUNDED", "PRECEDING", "FOLLOWING"};
    return words.count(up) != 0;
}

bool isSetOperator(const std::string& up) {
    return up == "UNION" || up == "INTERSECT" || up == "MINUS" || up == "EXCEPT";
}

bool isAggregate(const std::string& up) {
    return up == "COUNT" || up == "SUM" || up == "AVG" || up == "MIN" || up == "MAX";
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Case-insensitive match of an unquoted word against an upper-case keyword, without allocating.
bool wordIs(const Token& t, std::string_view upper) {
    if (t.kind != TokenKind::Word || t.text.size() != upper.size()) return false;
    for (std::size_t k = 0; k < upper.size(); ++k) {
        char c = t.text[k];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c != upper[k]) return false;
    }
    return true;
}

// Words that close an ORDER BY list: a following set operator, FOR UPDATE, a window's frame.
bool endsOrderBy(const std::string& up) {
    return isSetOperator(up) || up == "FOR"sv || up == "ROWS"sv || up == "RANGE"sv;
}

enum class Clause { List, From, Where, GroupBy, Having, OrderBy };

// What one operand alone is, for the comparison rewrite: a column carries its type into the comparison.
enum class Operand { Column, Number, Text, Null, Param, Other };

bool isComparison(const std::string& o) {
    return o == "="sv || o == "<>"sv || o == "!="sv || o == "^="sv || o == "~="sv || o == "<"sv ||
           o == "<="sv || o == ">"sv || o == ">="sv;
}

// A "ROWNUM <= n" conjunct of a WHERE clause, removed when the select is closed and replaced by the
// engine's row limit.
struct RownumTerm {
    bool found = false;
    bool usable = true;
    bool afterWhere = false;    // else after AND
    std::size_t kwStart = npos; // the WHERE or AND in front of the term
    std::size_t termStart = npos, termEnd = npos;
    bool andFollows = false;
    std::size_t andEnd = npos;
    std::string limit;
};

struct SelectState {
    bool active = false;
    bool inCompound = false;
    Clause clause = Clause::List;
    std::size_t start = npos;
    bool whereHasOr = false, grouped = false, aggregate = false, distinct = false;
    std::size_t orderStart = npos, beforeOrderEnd = npos;
    std::vector<std::pair<std::size_t, std::size_t>>
        orderQualifiers; // "alias." inside ORDER BY: start, length
    RownumTerm rownum;
    // "ROWNUM <= n" as one disjunct of WHERE over a subquery or several tables: kept as written until the
    // level closes, when the FROM is known whole.
    struct RownumDisjunct {
        bool found = false, usable = true;
        std::size_t termStart = npos, termEnd = npos;
        std::string limit;
    } rownumOr;
    // "ROWNUM > m" written as 1 = 0 (its span and text): true of no row unless an OR lets one through first.
    std::vector<std::pair<std::size_t, std::size_t>> neverSpans;
    std::vector<std::string> neverTexts;
    int itemUnits = 0; // significant tokens of the current select-list item
    std::string itemAlias;
    std::size_t itemAliasEnd = npos;
    // The FROM list's items (output spans) up to WHERE, and the WHERE clause's end.
    std::vector<std::pair<std::size_t, std::size_t>> fromItems;
    std::size_t itemStart = npos, fromEnd = npos, whereEnd = npos;
    std::size_t whereKw = npos; // the WHERE keyword
    bool joined = false;        // JOIN syntax in the FROM list
    // The top-level conjuncts of WHERE; those with a (+) name the outer-joined table.
    struct Conjunct {
        std::size_t kwStart = npos, condStart = npos, condEnd = npos;
        bool afterWhere = false;
        std::string outerAlias;
    };
    std::vector<Conjunct> conjuncts;
    bool conjunctOpen = false, betweenOpen = false;
};

// The ORDER BY list of one level. The server sorts NULLs last ascending and first descending; on an engine
// that does otherwise each item that does not say NULLS FIRST/LAST gets the server's placement written out.
struct OrderList {
    bool active = false;
    bool desc = false, nullsGiven = false;
    std::size_t itemStart = npos; // output offset right after "BY" or the comma
};

// One nesting level: the statement, a parenthesis or a CASE ... END.
struct Frame {
    enum class Type { Top, Paren, Case } type = Type::Top;
    std::size_t openStart = 0; // where this level's operand starts in the output (function name, "(" or CASE)
    std::size_t exprStart = npos, lastOperandStart = npos, lastOperandEnd = npos, lastSigEnd = npos;
    std::size_t concatOperandStart = npos; // where the open concatenation's current operand starts
    bool expectOperand = true, callable = false, concatOpen = false, afterSetOp = false;
    // Arithmetic as calls: the open multiplicative and additive calls and where they start.
    bool mulOpen = false, addOpen = false;
    std::size_t mulStart = npos, addStart = npos;
    // A chain's later calls ("a + b - c": ORA_SUB after ORA_ADD), written at its start once it ends, so that
    // a chain of n terms is not rewritten n times.
    std::vector<const std::string*> mulPending, addPending;
    Operand lastKind = Operand::Other; // what the last operand alone is
    bool afterArithmetic = false;      // the last token was an arithmetic operator (binary or sign)
    int exprOperands = 0; // operands of the current expression; with one, exprKind says what it is
    Operand exprKind = Operand::Other;
    // A comparison whose right side is being read: its start, its operator's place and its left side.
    std::size_t cmpStart = npos, cmpOpStart = npos, cmpOpEnd = npos;
    std::string cmpOp;
    Operand cmpLeft = Operand::Other;
    std::string callName;
    std::string prevWord;
    std::size_t prevStart = npos;
    SelectState sel;
    OrderList order;
    // TRIM(LEADING set FROM text): the set's translation is cut out at FROM and written after the text.
    std::size_t trimFrom = npos;     // token index of the call's FROM
    std::size_t trimSetStart = npos; // output offset right after "("
    bool trimSetMoved = false;
    std::string trimSet;
    std::string trimSide;
    std::vector<std::pair<std::size_t, std::size_t>> trimQualifiers; // ORDER BY qualifiers inside the set
    // A parenthesis that starts an item of a FROM list, and whether a SELECT came inside it: a subquery
    // there without an alias gets one on an engine that requires it.
    bool fromItem = false, hasSelect = false;
    // DECODE(...) written as CASE: where each argument ends in the output.
    bool decode = false;
    std::string argCall; // DECODE, NVL2, GREATEST or LEAST: arguments typed as the server types them
    std::vector<std::size_t> argEnds;
};

// One pass over the tokens writing the engine's text. Rewrites that reach back (the concatenation call in
// front of the first operand, the row limit and subquery wrapping) edit the output by recorded offsets, which
// insertAt/eraseAt keep current.
class Translator {
public:
    Translator(std::string_view src, const DialectCatalog& catalog, const DialectBehavior& dialect)
        : m_catalog(catalog), m_dialect(dialect), m_toks(lexOracle(src)), m_n(m_toks.size()) {
        m_out.reserve(src.size() + src.size() / 4 + 16);
        if (m_dialect.lowerQuotedUpperNames)
            for (auto& t : m_toks)
                if (t.kind == TokenKind::QuotedIdent && isUpperName(t.text))
                    for (char& c : t.text)
                        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }

    // "NAME": upper-case letters, digits and underscores, as an unquoted name reads on the server.
    static bool isUpperName(const std::string& quoted) {
        if (quoted.size() < 3 || quoted.front() != '"' || quoted.back() != '"') return false;
        for (std::size_t k = 1; k + 1 < quoted.size(); ++k) {
            const char c = quoted[k];
            if (!((c >= 'A' && c <= 'Z') || c == '_' || (k > 1 && c >= '0' && c <= '9'))) return false;
        }
        return true;
    }

    TranslatedSql run() {
        TranslatedSql r;
        for (const auto& t : m_toks)
            if (t.text.find('\0') != std::string::npos) throw DialectError(kBadCharacter);
        const std::size_t first = firstWord();
        if (first == npos) {
            bool significant = false;
            for (const auto& t : m_toks)
                significant = significant || (t.kind != TokenKind::Space && t.kind != TokenKind::Comment);
            if (!significant) {
                r.kind = TranslatedSql::Kind::NoOp;
                return r;
            }
        }
        const std::string kw = first == npos ? std::string() : upperAscii(m_toks[first].text);
        if (kw == "BEGIN" || kw == "DECLARE") {
            r.kind = TranslatedSql::Kind::Block;
            for (const auto& t : m_toks)
                if (t.kind == TokenKind::Param) paramRef(t.text);
            r.params = std::move(m_params);
            return r;
        }
        if (kw == "SET") {
            const std::size_t next = nextIndex(first + 1, true);
            if (next < m_n && m_toks[next].kind == TokenKind::Word &&
                upperAscii(m_toks[next].text) == "ROLE") {
                r.kind = TranslatedSql::Kind::NoOp;
                return r;
            }
        }
        r.readOnly = kw == "SELECT" || kw == "WITH";
        m_isUpdate = kw == "UPDATE";
        m_result = &r;
        if (kw == "INSERT" || kw == "UPDATE") assignedColumns(first);
        m_frames.emplace_back();
        for (m_i = 0; m_i < m_n; ++m_i)
            step();
        finishStatement();
        // Text the server would refuse can leave the rewrites' bookkeeping behind (a fuzz finding: an
        // outer join, ROWNUM and a second WHERE after ORDER BY); the server's refusal, not unbalanced text.
        if (!balanced(m_out)) throw DialectError(kNotEnded);
        r.sql = std::move(m_out);
        r.params = std::move(m_params);
        r.paramTables.resize(r.params.size());
        r.paramColumns.resize(r.params.size());
        for (std::size_t i = 0; i < r.params.size(); ++i)
            if (auto it = m_paramColumns.find(r.params[i]); it != m_paramColumns.end()) {
                r.paramTables[i] = it->second.first;
                r.paramColumns[i] = it->second.second;
            }
        return r;
    }

private:
    const DialectCatalog& m_catalog;
    const DialectBehavior& m_dialect;
    std::vector<Token> m_toks;
    std::size_t m_n;
    std::size_t m_i = 0;
    std::string m_out;
    std::deque<Frame> m_frames; // a deque keeps references to outer frames valid while inner ones come and go
    std::vector<std::string> m_params;
    std::unordered_map<std::string, std::size_t> m_paramIndex;
    bool m_countUnit = true;
    bool m_isUpdate = false;
    bool m_inUpdateSet = false; // UPDATE ... SET a = b, (c, d) = (...): assignments, not comparisons
    TranslatedSql* m_result = nullptr;
    std::set<std::string> m_nextvals;                 // sequences whose NEXTVAL the statement already took
    std::size_t m_trimMode = npos, m_trimFrom = npos; // a TRIM(... FROM ...) call whose "(" comes next
    std::string m_trimSide;                           // its ", 'LEADING'" or ", 'TRAILING'" after the set
    int m_derivedTables = 0;                          // aliases given to unaliased FROM subqueries
    // parameter -> the table and column beside it
    std::unordered_map<std::string, std::pair<std::string, std::string>> m_paramColumns;
    std::string m_targetTable; // INSERT INTO t, UPDATE t: as the engine names it

    // Parentheses in pairs outside literals, quoted names and comments.
    static bool balanced(const std::string& sql) {
        static const auto special = [] {
            std::array<bool, 256> t{};
            for (const unsigned char c : std::string_view("'\"-/()"))
                t[c] = true;
            return t;
        }();
        long depth = 0;
        const std::size_t n = sql.size();
        for (std::size_t i = 0; i < n; ++i) {
            while (i < n && !special[static_cast<unsigned char>(sql[i])])
                ++i;
            if (i == n) break;
            const char c = sql[i];
            if (c == '\'' || c == '"')
                i = sql.find(c, i + 1);
            else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-')
                i = sql.find('\n', i);
            else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*')
                i = sql.find("*/", i + 2);
            else if (c == '(')
                ++depth;
            else if (c == ')' && --depth < 0)
                return false;
            if (i == npos) break; // a comment to the end
        }
        return depth == 0;
    }

    // The significant token after k, or m_n.
    std::size_t nextSignificant(std::size_t k) const { return nextIndex(k + 1, true); }

    static std::string plainColumn(std::string text) {
        const std::size_t dot = text.rfind('.');
        if (dot != npos) text = text.substr(dot + 1);
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            return text.substr(1, text.size() - 2);
        return upperAscii(text);
    }

    // INSERT INTO t (a, b) VALUES (:A, :B) and UPDATE t SET a = :A, b = :B: the column each parameter alone
    // is written into.
    void assignedColumns(std::size_t first) {
        const auto word = [&](std::size_t k, std::string_view up) {
            return k < m_n && wordIs(m_toks[k], up);
        };
        const auto kindAt = [&](std::size_t k) { return k < m_n ? m_toks[k].kind : TokenKind::Semicolon; };
        std::size_t k = nextSignificant(first);
        // The parameter a value stands for: ":P" alone, or "NVL(:P, default)", whose result has the type of
        // its first argument; npos otherwise. `end` is the first token after the value.
        const auto valueParam = [&](std::size_t at, std::size_t& end) {
            end = nextSignificant(at);
            if (kindAt(at) == TokenKind::Param) return at;
            const std::size_t lp = end, param = nextSignificant(lp);
            if (!word(at, "NVL") || kindAt(lp) != TokenKind::LParen || kindAt(param) != TokenKind::Param ||
                kindAt(nextSignificant(param)) != TokenKind::Comma)
                return npos;
            int depth = 0;
            for (std::size_t j = lp; j < m_n; j = nextSignificant(j)) {
                if (kindAt(j) == TokenKind::LParen) ++depth;
                if (kindAt(j) == TokenKind::RParen && --depth == 0) {
                    end = nextSignificant(j);
                    return param;
                }
            }
            return npos;
        };
        // The target's name: NAME or SCHEMA.NAME.
        const auto target = [&](std::size_t at) {
            std::string name;
            for (; at < m_n && kindAt(at) == TokenKind::Word; at += 2) {
                name += (name.empty() ? "" : ".") + upperAscii(m_toks[at].text);
                if (at + 1 >= m_n || kindAt(at + 1) != TokenKind::Dot) break;
            }
            const std::size_t dot = name.find('.');
            if (dot != npos && name.find('.', dot + 1) == npos &&
                m_catalog.schemas.count(name.substr(0, dot)))
                name = m_dialect.objectName(name);
            return name;
        };
        if (word(first, "INSERT")) {
            if (!word(k, "INTO")) return;
            k = nextSignificant(k);
            m_targetTable = target(k);
            while (k < m_n && kindAt(k) != TokenKind::LParen && !word(k, "VALUES"))
                k = nextSignificant(k);
            if (kindAt(k) != TokenKind::LParen) return;
            std::vector<std::string> columns;
            for (k = nextSignificant(k); k < m_n && kindAt(k) != TokenKind::RParen; k = nextSignificant(k))
                if (kindAt(k) == TokenKind::Word || kindAt(k) == TokenKind::QuotedIdent)
                    columns.push_back(plainColumn(m_toks[k].text));
            k = nextSignificant(k);
            if (!word(k, "VALUES") || kindAt(nextSignificant(k)) != TokenKind::LParen) return;
            k = nextSignificant(nextSignificant(k));
            for (std::size_t item = 0; item < columns.size() && k < m_n; ++item) {
                std::size_t after = npos;
                const std::size_t param = valueParam(k, after);
                if (param != npos &&
                    (kindAt(after) == TokenKind::Comma || kindAt(after) == TokenKind::RParen))
                    m_paramColumns.emplace(upperName(m_toks[param].text),
                                           std::pair(m_targetTable, columns[item]));
                int depth = 0; // to the item's end
                for (; k < m_n; k = nextSignificant(k)) {
                    if (kindAt(k) == TokenKind::LParen) ++depth;
                    if (kindAt(k) == TokenKind::RParen && depth-- == 0) return;
                    if (kindAt(k) == TokenKind::Comma && depth == 0) break;
                }
                k = nextSignificant(k);
            }
            return;
        }
        m_targetTable = target(k);
        while (k < m_n && !word(k, "SET"))
            k = nextSignificant(k);
        for (k = nextSignificant(k); k < m_n;) { // name = :P [, ...]
            const std::size_t eq = nextSignificant(k), value = nextSignificant(eq);
            std::size_t after = npos;
            const std::size_t param = valueParam(value, after);
            if (kindAt(k) == TokenKind::Dot || kindAt(eq) == TokenKind::Dot) { // alias.name
                k = nextSignificant(k);
                continue;
            }
            if ((kindAt(k) != TokenKind::Word && kindAt(k) != TokenKind::QuotedIdent) || eq >= m_n ||
                m_toks[eq].text != "=")
                return;
            if (param != npos && (kindAt(after) == TokenKind::Comma || word(after, "WHERE") || after >= m_n ||
                                  kindAt(after) == TokenKind::Semicolon))
                m_paramColumns.emplace(upperName(m_toks[param].text),
                                       std::pair(m_targetTable, plainColumn(m_toks[k].text)));
            int depth = 0; // to the assignment's end
            for (k = value; k < m_n; k = nextSignificant(k)) {
                if (kindAt(k) == TokenKind::LParen) ++depth;
                if (kindAt(k) == TokenKind::RParen) --depth;
                if (depth == 0 && (kindAt(k) == TokenKind::Comma || word(k, "WHERE"))) break;
            }
            if (!(k < m_n && kindAt(k) == TokenKind::Comma)) return;
            k = nextSignificant(k);
        }
    }

    // A parameter ("$3", "?3") alone on one side of a comparison and a column on the other: the column's
    // table is the FROM item its qualifier names, or the only one (a subquery's or an outer level's column
    // names none).
    void noteComparedColumn(const std::string& column, const std::string& param) {
        const std::string& prefix = m_dialect.parameterPrefix;
        if (param.size() <= prefix.size() || param.compare(0, prefix.size(), prefix) != 0) return;
        const std::size_t n = std::strtoul(param.c_str() + prefix.size(), nullptr, 10);
        if (n < 1 || n > m_params.size()) return;
        const std::size_t dot = column.rfind('.');
        const std::string qualifier = dot == npos ? std::string() : upperAscii(column.substr(0, dot));
        std::string table;
        if (const SelectState* s = selectOwner()) {
            if (s->joined) return;
            for (const auto& item : s->fromItems) {
                const std::string text = trimmedText(item.first, item.second);
                if (text.find_first_of("(\"") != npos) {
                    if (qualifier.empty()) return;
                    continue;
                }
                if (!qualifier.empty() && itemAlias(text) != qualifier) continue;
                if (!table.empty()) return; // which of them
                table = text.substr(0, text.find_first_of(" \t\r\n"));
            }
        } else if (qualifier.empty() || qualifier == upperAscii(m_targetTable)) {
            table = m_targetTable;
        }
        if (!table.empty()) m_paramColumns.emplace(m_params[n - 1], std::pair(table, plainColumn(column)));
    }

    Frame& top() { return m_frames.back(); }

    static std::string tooDeep() {
        return "ORA-00900: instrução SQL inválida (mais de " + std::to_string(kMaxNesting) +
               " níveis de parênteses ou CASE)";
    }

    std::size_t firstWord() const {
        for (std::size_t i = 0; i < m_n; ++i) {
            const auto k = m_toks[i].kind;
            if (k == TokenKind::Word) return i;
            if (k != TokenKind::Space && k != TokenKind::Comment && k != TokenKind::LParen) return npos;
        }
        return npos;
    }

    std::size_t nextIndex(std::size_t from, bool skipComments) const {
        while (from < m_n && (m_toks[from].kind == TokenKind::Space ||
                              (skipComments && m_toks[from].kind == TokenKind::Comment)))
            ++from;
        return from;
    }

    bool isFunction(const std::string& up) const {
        if (m_dialect.isBuiltinFunction && m_dialect.isBuiltinFunction(up)) return true;
        return m_catalog.isFunction && m_catalog.isFunction(up);
    }

    std::string paramRef(const std::string& name) {
        std::string up = upperName(name);
        auto it = m_paramIndex.find(up);
        std::size_t index;
        if (it == m_paramIndex.end()) {
            m_params.push_back(up);
            index = m_params.size();
            m_paramIndex.emplace(std::move(up), index);
        } else {
            index = it->second;
        }
        return m_dialect.parameterPrefix + std::to_string(index);
    }

    // --- output edits that keep every recorded offset pointing at the same text

    template <class F> void forEachOffset(F&& f) {
        for (auto& fr : m_frames) {
            f(fr.openStart, true);
            f(fr.exprStart, true);
            f(fr.lastOperandStart, true);
            f(fr.lastOperandEnd, false);
            f(fr.lastSigEnd, false);
            f(fr.concatOperandStart, true);
            f(fr.prevStart, true);
            auto& s = fr.sel;
            f(s.start, true);
            f(s.orderStart, true);
            f(s.beforeOrderEnd, false);
            for (auto& q : s.orderQualifiers)
                f(q.first, true);
            f(s.rownum.kwStart, true);
            f(s.rownum.termStart, true);
            f(s.rownum.termEnd, false);
            f(s.rownum.andEnd, false);
            f(s.rownumOr.termStart, true);
            f(s.rownumOr.termEnd, false);
            for (auto& n : s.neverSpans) {
                f(n.first, true);
                f(n.second, false);
            }
            f(s.itemAliasEnd, false);
            for (auto& it : s.fromItems) {
                f(it.first, true);
                f(it.second, false);
            }
            f(s.itemStart, true);
            f(s.fromEnd, false);
            f(s.whereEnd, false);
            f(s.whereKw, true);
            for (auto& c : s.conjuncts) {
                f(c.kwStart, true);
                f(c.condStart, true);
                f(c.condEnd, false);
            }
            f(fr.order.itemStart, false);
            f(fr.trimSetStart, false);
            f(fr.mulStart, true);
            f(fr.addStart, true);
            f(fr.cmpStart, true);
            f(fr.cmpOpStart, true);
            f(fr.cmpOpEnd, false);
        }
    }

    void insertAt(std::size_t pos, const std::string& text) {
        m_out.insert(pos, text);
        const std::size_t len = text.size();
        // Text inserted at an offset goes after whatever ends there and before whatever starts there.
        forEachOffset([&](std::size_t& off, bool isStart) {
            if (off != npos && (isStart ? off >= pos : off > pos)) off += len;
        });
    }

    // The text at [pos, pos + len) replaced: what starts there still does, what ends there ends after it.
    void replaceAt(std::size_t pos, std::size_t len, const std::string& text) {
        m_out.replace(pos, len, text);
        forEachOffset([&](std::size_t& off, bool) {
            if (off != npos && off > pos)
                off = off >= pos + len ? off - len + text.size() : pos + text.size();
        });
    }

    // A call's name and "(" in front of what starts at pos: whatever starts there (the expression, the FROM
    // item or condition that holds it) now starts at the call; an ORDER BY qualifier there moves with its
    // text.
    void insertPrefix(Frame&, std::size_t pos, const std::string& text) {
        m_out.insert(pos, text);
        const std::size_t len = text.size();
        forEachOffset([&](std::size_t& off, bool) {
            if (off != npos && off > pos) off += len;
        });
        for (auto& fr : m_frames)
            for (auto& q : fr.sel.orderQualifiers)
                if (q.first == pos) q.first += len;
    }

    void eraseAt(std::size_t pos, std::size_t len) {
        m_out.erase(pos, len);
        forEachOffset([&](std::size_t& off, bool) {
            if (off == npos || off <= pos) return;
            off = off >= pos + len ? off - len : pos;
        });
    }

    // Written text must not join what precedes it into a comment ("/" then "* 1.0 /" is "/*").
    void appendApart(const std::string& text) {
        if (!m_out.empty() && !text.empty()) {
            const char a = m_out.back(), b = text.front();
            if ((a == '/' && b == '*') || (a == '*' && b == '/') || (a == '-' && b == '-')) m_out += ' ';
        }
        m_out += text;
    }

    // --- expression bookkeeping

    void closeConcat(Frame& f) {
        if (!f.concatOpen) return;
        castParameterOperand(f);
        convertConcatOperand(f, f.concatOperandStart);
        const bool sigAtEnd = f.lastSigEnd == f.lastOperandEnd;
        const std::size_t at = f.lastOperandEnd;
        insertAt(at, ")");
        f.lastOperandEnd = at + 1;
        if (sigAtEnd) f.lastSigEnd = at + 1;
        f.lastOperandStart = f.exprStart;
        f.concatOpen = false;
        f.concatOperandStart = npos;
    }

    // An operand of a concatenation from `start` to the last operand's end, in the engine's function that
    // converts any value to text as the server does (a number with the decimal comma).
    void convertConcatOperand(Frame& f, std::size_t start) {
        const std::string& fn = m_dialect.concatOperandFunction;
        if (fn.empty() || start == npos || f.lastOperandEnd == npos) return;
        const std::size_t end = f.lastOperandEnd;
        while (start < end && std::isspace(static_cast<unsigned char>(m_out[start])))
            ++start;
        if (start >= end) return;
        const bool sigAtEnd = f.lastSigEnd == end;
        const bool operandAtStart = f.lastOperandStart == start;
        insertAt(end, ")");
        insertPrefix(f, start, fn + "(");
        if (operandAtStart) f.lastOperandStart = start;
        f.lastOperandEnd = end + fn.size() + 2;
        if (sigAtEnd) f.lastSigEnd = f.lastOperandEnd;
    }

    // A parameter alone as an operand of a concatenation gets the engine's text type, where the engine
    // cannot tell a parameter's type from a call that takes anything.
    void castParameterOperand(Frame& f) {
        const std::string& type = m_dialect.concatParameterType;
        const std::string& prefix = m_dialect.parameterPrefix;
        if (type.empty() || f.lastOperandStart == npos || f.lastOperandEnd == npos ||
            f.lastOperandEnd <= f.lastOperandStart + prefix.size() ||
            m_out.compare(f.lastOperandStart, prefix.size(), prefix) != 0)
            return;
        for (std::size_t k = f.lastOperandStart + prefix.size(); k < f.lastOperandEnd; ++k)
            if (m_out[k] < '0' || m_out[k] > '9') return;
        const std::size_t start = f.lastOperandStart, end = f.lastOperandEnd;
        const bool sigAtEnd = f.lastSigEnd == end;
        const std::string suffix = " AS " + type + ")";
        insertAt(end, suffix);
        insertPrefix(f, start, "CAST(");
        f.lastOperandStart = start;
        f.lastOperandEnd = end + 5 + suffix.size();
        if (sigAtEnd) f.lastSigEnd = f.lastOperandEnd;
    }

    // Closes the open call of an arithmetic chain after its right operand.
    void closeCall(Frame& f, bool& open, std::size_t start) {
        if (!open) return;
        const bool sigAtEnd = f.lastSigEnd == f.lastOperandEnd;
        const std::size_t at = f.lastOperandEnd;
        insertAt(at, ")");
        f.lastOperandEnd = at + 1;
        if (sigAtEnd) f.lastSigEnd = at + 1;
        f.lastOperandStart = start;
        open = false;
    }
    void closeMul(Frame& f) {
        closeCall(f, f.mulOpen, f.mulStart);
        flushPending(f, f.mulPending, f.mulStart);
    }
    void closeAdd(Frame& f) {
        closeCall(f, f.addOpen, f.addStart);
        flushPending(f, f.addPending, f.addStart);
    }

    // The chain's later calls, outermost first, in one edit.
    void flushPending(Frame& f, std::vector<const std::string*>& pending, std::size_t start) {
        if (pending.empty()) return;
        std::string prefix;
        for (auto it = pending.rbegin(); it != pending.rend(); ++it)
            prefix += **it + "(";
        pending.clear();
        insertPrefix(f, start, prefix);
    }

    // The chain goes on: ")" after its right operand, and the next call's name waits for the chain's end.
    void continueCall(Frame& f, std::vector<const std::string*>& pending, const std::string& fn) {
        const bool sigAtEnd = f.lastSigEnd == f.lastOperandEnd;
        const std::size_t at = f.lastOperandEnd;
        insertAt(at, ")");
        f.lastOperandEnd = at + 1;
        if (sigAtEnd) f.lastSigEnd = at + 1;
        pending.push_back(&fn);
        if (m_out.find_first_not_of(" \t\r\n", f.lastOperandEnd) == npos) m_out.resize(f.lastOperandEnd);
        m_out += ',';
        if (m_i + 1 >= m_n || m_toks[m_i + 1].kind != TokenKind::Space) m_out += ' ';
        f.expectOperand = true;
        f.callable = false;
        f.lastSigEnd = m_out.size();
    }

    // "a op" so far, its call's name written at `start`: "FN(a, " and the right operand comes next.
    void openCall(Frame& f, std::size_t start, const std::string& fn) {
        if (m_out.find_first_not_of(" \t\r\n", f.lastOperandEnd) == npos) m_out.resize(f.lastOperandEnd);
        insertPrefix(f, start, fn + "(");
        m_out += ',';
        if (m_i + 1 >= m_n || m_toks[m_i + 1].kind != TokenKind::Space) m_out += ' ';
        f.expectOperand = true;
        f.callable = false;
        f.lastSigEnd = m_out.size();
    }

    // The comparison ends with its right side: CMP(a, 'op', b) unless a column on either side gives the
    // engine the type to compare in, or both sides are number literals.
    void closeCompare(Frame& f) {
        if (f.cmpStart == npos) return;
        const std::size_t start = f.cmpStart;
        f.cmpStart = npos;
        if (f.exprStart == npos || f.expectOperand) return; // ANY/ALL/SOME (...): left as written
        const Operand right = f.exprOperands == 1 ? f.exprKind : Operand::Other;
        const Operand left = f.cmpLeft;
        if (left == Operand::Column && right == Operand::Param)
            noteComparedColumn(trimmedText(start, f.cmpOpStart),
                               trimmedText(f.lastOperandStart, f.lastOperandEnd));
        else if (left == Operand::Param && right == Operand::Column)
            noteComparedColumn(trimmedText(f.lastOperandStart, f.lastOperandEnd),
                               trimmedText(start, f.cmpOpStart));
        // A column beside a number written with the decimal comma ('10,5'), on an engine whose column
        // type would refuse the comma: the comparison function reads it.
        const bool commaNumber = m_dialect.decimalCommaBesideColumn &&
                                 ((left == Operand::Column && right == Operand::Text &&
                                   isCommaNumber(trimmedText(f.lastOperandStart, f.lastOperandEnd))) ||
                                  (right == Operand::Column && left == Operand::Text &&
                                   isCommaNumber(trimmedText(start, f.cmpOpStart))));
        if (!commaNumber && (left == Operand::Column || right == Operand::Column || left == Operand::Null ||
                             right == Operand::Null || (left == Operand::Number && right == Operand::Number)))
            return;
        const std::string& fn = left == Operand::Text && right == Operand::Text
                                    ? m_dialect.paddedCompareFunction
                                    : m_dialect.compareFunction;
        if (fn.empty()) return;
        const bool sigAtEnd = f.lastSigEnd == f.lastOperandEnd;
        const std::size_t end = f.lastOperandEnd;
        insertAt(end, ")");
        std::size_t opStart = f.cmpOpStart;
        while (opStart > start && isBlank(m_out[opStart - 1]))
            --opStart;
        std::size_t opEnd = f.cmpOpEnd;
        while (opEnd < m_out.size() && isBlank(m_out[opEnd]))
            ++opEnd;
        eraseAt(opStart, opEnd - opStart);
        insertAt(opStart, ", '" + f.cmpOp + "', ");
        insertPrefix(f, start, fn + "(");
        f.lastOperandStart = start;
        f.lastOperandEnd = f.lastOperandEnd + 1; // after the ")"
        if (sigAtEnd) f.lastSigEnd = f.lastOperandEnd;
        f.exprStart = start;
        f.exprOperands = 2;
        f.exprKind = Operand::Other;
    }

    // Where an expression ends (a comma, a keyword, a closing parenthesis...): its open calls close.
    void closeExpression(Frame& f) {
        closeMul(f);
        closeAdd(f);
        closeConcat(f);
        closeCompare(f);
    }

    void startExpression(Frame& f) {
        f.exprStart = m_out.size();
        f.exprOperands = 0;
        f.exprKind = Operand::Other;
        f.mulStart = f.addStart = npos;
    }

    void operandBegin(Frame& f) {
        if (!f.expectOperand) { // an alias or another operand right after one: the expression ended
            closeExpression(f);
            f.exprStart = npos;
        }
        if (f.exprStart == npos) startExpression(f);
    }

    void operandEnd(Frame& f, std::size_t start, bool callable, Operand kind = Operand::Other) {
        f.lastOperandStart = start;
        f.lastOperandEnd = m_out.size();
        f.lastSigEnd = m_out.size();
        f.expectOperand = false;
        f.callable = callable;
        ++f.exprOperands;
        f.exprKind = f.exprOperands == 1 ? kind : Operand::Other;
        f.lastKind = kind;
    }

    // A text literal beside an arithmetic operator is read as the server reads it, with the decimal comma
    // ('2,5' * 2, -'5'): written as the number, so that no engine reads it its own way. Text that is no
    // number stays, for the engine to refuse.
    static std::string numberOfLiteral(const std::string& literal) {
        if (literal.size() < 3 || literal.front() != '\'' || literal.back() != '\'') return {};
        std::string t = literal.substr(1, literal.size() - 2);
        const std::size_t b = t.find_first_not_of(' '), e = t.find_last_not_of(' ');
        if (b == npos) return {};
        t = t.substr(b, e - b + 1);
        std::string sign;
        if (t[0] == '-' || t[0] == '+') {
            if (t[0] == '-') sign = "-";
            t.erase(0, 1);
        }
        std::size_t digits = 0, marks = 0;
        for (char& c : t) {
            if (c >= '0' && c <= '9') {
                ++digits;
            } else if ((c == ',' || c == '.') && marks == 0) {
                ++marks;
                c = '.';
            } else {
                return {};
            }
        }
        if (digits == 0 || digits > 38) return {};
        if (t.front() == '.') t.insert(0, "0");
        if (t.back() == '.') t.pop_back();
        return sign.empty() ? t : "(-" + t + ")";
    }

    // The left operand of an arithmetic operator, when it is a text literal.
    // An integer literal of ten digits or more in arithmetic, as the engine's decimal type where its
    // integers would overflow before the server's NUMBER does.
    std::string decimalLiteral(const std::string& literal) const {
        if (m_dialect.wideIntegerType.empty() || literal.size() < 10 ||
            literal.find_first_not_of("0123456789") != npos)
            return literal;
        return "CAST(" + literal + " AS " + m_dialect.wideIntegerType + ")";
    }

    void textOperandAsNumber(Frame& f) {
        if (f.expectOperand || f.concatOpen || f.lastOperandStart == npos) return;
        if (f.lastKind == Operand::Number) {
            const std::size_t start = f.lastOperandStart, end = f.lastOperandEnd;
            const std::string literal = m_out.substr(start, end - start);
            if (const std::string wide = decimalLiteral(literal); wide != literal)
                replaceAt(start, end - start, wide);
            return;
        }
        if (f.lastKind != Operand::Text) return;
        const std::size_t start = f.lastOperandStart, end = f.lastOperandEnd;
        const std::string number = numberOfLiteral(m_out.substr(start, end - start));
        if (number.empty()) return;
        replaceAt(start, end - start, number);
        f.lastKind = Operand::Number;
        if (f.exprOperands == 1) f.exprKind = Operand::Number;
    }

    // A concatenation as the left operand of + or -: its text read as a number, on an engine whose
    // operators take no text.
    void concatenationAsNumber(Frame& f) {
        const std::string& fn = m_dialect.textAsNumberFunction;
        if (fn.empty() || f.lastOperandStart == npos || f.lastOperandEnd == npos) return;
        const std::size_t start = f.lastOperandStart, end = f.lastOperandEnd;
        const bool sigAtEnd = f.lastSigEnd == end;
        insertAt(end, ")");
        insertPrefix(f, start, fn + "(");
        f.lastOperandStart = start;
        f.lastOperandEnd = end + fn.size() + 2;
        if (sigAtEnd) f.lastSigEnd = f.lastOperandEnd;
    }

    void emitOperand(Frame& f, const std::string& text, bool callable, Operand kind = Operand::Other) {
        operandBegin(f);
        const std::size_t start = m_out.size();
        m_out += text;
        operandEnd(f, start, callable, kind);
    }

    // A pseudo-column or parameterless function: alone in a select-list item it keeps the server's column
    // name.
    void emitPseudo(Frame& f, const std::string& text, const std::string& columnName,
                    Operand kind = Operand::Other) {
        const bool itemStart = f.sel.active && f.sel.clause == Clause::List && f.sel.itemUnits == 0;
        emitOperand(f, text, false, kind);
        if (itemStart) {
            f.sel.itemAlias = columnName;
            f.sel.itemAliasEnd = m_out.size();
        }
    }

    void resetExpression(Frame& f) {
        f.exprStart = npos;
        f.expectOperand = true;
        f.callable = false;
        f.lastSigEnd = m_out.size();
    }

    SelectState* selectOwner() {
        for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
            if (it->sel.active) return &it->sel;
        return nullptr;
    }

    // --- ORDER BY items

    void startOrderItem(Frame& f) {
        f.order.active = true;
        f.order.desc = f.order.nullsGiven = false;
        f.order.itemStart = m_out.size();
    }

    // Written right after the item's last token, so comments and markers behind it stay behind it.
    void endOrderItem(Frame& f) {
        OrderList& o = f.order;
        if (!o.active) return;
        if (m_dialect.explicitNullOrdering && !o.nullsGiven && f.lastSigEnd != npos && o.itemStart != npos &&
            f.lastSigEnd > o.itemStart) {
            const std::string nulls = o.desc ? " NULLS FIRST" : " NULLS LAST";
            const std::size_t at = f.lastSigEnd;
            insertAt(at, nulls);
            f.lastSigEnd = at + nulls.size();
        }
        o = OrderList{};
    }

    // --- TRIM(LEADING|TRAILING|BOTH set FROM text) -> LTRIM|RTRIM|TRIM(text, set)

    // Looks for the FROM of the call whose "(" is token lp; returns the function to call, or nothing.
    std::string trimFunction(std::size_t lp) {
        std::string name = "TRIM";
        std::size_t mode = npos;
        const std::size_t first = nextIndex(lp + 1, true);
        if (first < m_n) {
            if (wordIs(m_toks[first], "LEADING"))
                name = "LTRIM";
            else if (wordIs(m_toks[first], "TRAILING"))
                name = "RTRIM";
            if (name != "TRIM" || wordIs(m_toks[first], "BOTH")) mode = first;
        }
        std::size_t depth = 0;
        for (std::size_t k = lp + 1; k < m_n; ++k) {
            const Token& t = m_toks[k];
            if (t.kind == TokenKind::LParen) {
                ++depth;
            } else if (t.kind == TokenKind::RParen) {
                if (depth-- == 0) return {};
            } else if (t.kind == TokenKind::Semicolon) {
                return {};
            } else if (depth == 0 && wordIs(t, "FROM")) {
                m_trimMode = mode;
                m_trimFrom = k;
                // With a set, one TRIM that knows the side: the server wants a set of one character.
                const bool hasSet = nextIndex((mode == npos ? lp : mode) + 1, true) < k;
                m_trimSide.clear();
                if (hasSet && name != "TRIM") {
                    m_trimSide = name == "LTRIM" ? ", 'LEADING'" : ", 'TRAILING'";
                    name = "TRIM";
                }
                return name;
            }
        }
        return {};
    }

    // At the call's FROM: the set written so far leaves the output until the closing parenthesis.
    void cutTrimSet(Frame& f) {
        closeExpression(f);
        const std::size_t from = f.trimSetStart;
        std::size_t b = m_out.find_first_not_of(" \t\r\n", from);
        const std::size_t e = f.lastSigEnd == npos ? from : f.lastSigEnd;
        if (b == npos || b > e) b = e;
        f.trimSet = m_out.substr(b, e - b);
        if (SelectState* s = selectOwner()) {
            auto& q = s->orderQualifiers;
            for (auto it = q.begin(); it != q.end();) {
                if (it->first >= b && it->first < e) {
                    f.trimQualifiers.push_back({it->first - b, it->second});
                    it = q.erase(it);
                } else {
                    ++it;
                }
            }
        }
        eraseAt(from, m_out.size() - from);
        f.trimFrom = npos;
        f.trimSetMoved = true;
        f.prevWord.clear();
        resetExpression(f);
        m_i = nextIndex(m_i + 1, false) - 1; // the blanks after FROM go with it
    }

    void pasteTrimSet(Frame& f) {
        if (!f.trimSetMoved || f.trimSet.empty()) return;
        const std::size_t at = f.lastSigEnd == npos ? m_out.size() : f.lastSigEnd;
        const std::size_t setAt = at + 2;
        insertAt(at, ", " + f.trimSet + f.trimSide);
        f.lastSigEnd = setAt + f.trimSet.size() + f.trimSide.size();
        if (SelectState* s = selectOwner())
            for (const auto& q : f.trimQualifiers)
                s->orderQualifiers.push_back({setAt + q.first, q.second});
    }

    // --- select-level rewrites

    void endItem(Frame& f) {
        SelectState& s = f.sel;
        if (s.itemUnits == 1 && !s.itemAlias.empty()) {
            const std::size_t at = s.itemAliasEnd;
            const bool sigAtEnd = f.lastSigEnd == at;
            const std::string alias = " AS \"" + s.itemAlias + "\"";
            insertAt(at, alias);
            if (sigAtEnd) f.lastSigEnd = at + alias.size();
        }
        s.itemUnits = 0;
        s.itemAlias.clear();
        s.itemAliasEnd = npos;
    }

    // --- the old-style outer join: "WHERE A.ID = B.ID(+)" -> "FROM A LEFT JOIN B ON A.ID = B.ID"

    Frame* selectFrame() {
        for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
            if (it->sel.active) return &*it;
        return nullptr;
    }

    bool isOuterJoinMarker(std::size_t lp) const {
        const std::size_t plus = nextIndex(lp + 1, true);
        if (plus >= m_n || m_toks[plus].kind != TokenKind::Operator || m_toks[plus].text != "+") return false;
        const std::size_t close = nextIndex(plus + 1, true);
        return close < m_n && m_toks[close].kind == TokenKind::RParen;
    }

    bool outerJoinMarker() {
        const std::size_t plus = nextIndex(m_i + 1, true);
        if (plus >= m_n || m_toks[plus].kind != TokenKind::Operator || m_toks[plus].text != "+") return false;
        const std::size_t close = nextIndex(plus + 1, true);
        if (close >= m_n || m_toks[close].kind != TokenKind::RParen) return false;
        Frame& f = top();
        Frame* owner = selectFrame();
        if (f.expectOperand || f.lastOperandStart == npos || !owner || owner->sel.clause != Clause::Where ||
            !owner->sel.conjunctOpen)
            throw DialectError(kOuterJoin);
        const std::string column = m_out.substr(f.lastOperandStart, f.lastOperandEnd - f.lastOperandStart);
        const std::size_t dot = column.rfind('.');
        if (dot == npos) throw DialectError(kOuterJoin); // the table must be named
        owner->sel.conjuncts.back().outerAlias = upperAscii(column.substr(0, dot));
        if (nextIndex(m_i, false) > m_i || (close + 1 < m_n && m_toks[close + 1].kind == TokenKind::Space))
            while (m_out.size() > f.lastOperandEnd && isBlank(m_out.back())) // "B.ID (+) =": one blank
                m_out.pop_back();
        m_i = close;
        return true;
    }

    void endConjunct(Frame& f) {
        SelectState& s = f.sel;
        if (!s.conjunctOpen) return;
        s.conjuncts.back().condEnd = f.lastSigEnd;
        s.conjunctOpen = false;
    }

    void endWhere(Frame& f) {
        endConjunct(f);
        f.sel.whereEnd = f.lastSigEnd;
    }

    static std::string itemAlias(const std::string& item) {
        const std::size_t end = item.find_last_not_of(" \t\r\n");
        if (end == npos) return {};
        const std::size_t begin = item.find_last_of(" \t\r\n", end);
        return upperAscii(
            item.substr(begin == npos ? 0 : begin + 1, end - (begin == npos ? 0 : begin + 1) + 1));
    }

    std::string trimmedText(std::size_t from, std::size_t to) const {
        const std::size_t b = m_out.find_first_not_of(" \t\r\n", from);
        if (b == npos || b >= to) return {};
        const std::size_t e = m_out.find_last_not_of(" \t\r\n", to - 1);
        return m_out.substr(b, e - b + 1);
    }

    void rewriteOuterJoins(SelectState& s) {
        std::vector<std::string> aliases;
        for (const auto& c : s.conjuncts)
            if (!c.outerAlias.empty() &&
                std::find(aliases.begin(), aliases.end(), c.outerAlias) == aliases.end())
                aliases.push_back(c.outerAlias);
        if (aliases.empty()) return;
        if (s.joined || s.fromItems.empty() || s.whereHasOr) throw DialectError(kOuterJoin);
        // Each outer table leaves the list and joins at its end, with its conditions as the join's.
        std::vector<std::string> joins;
        std::vector<bool> itemGone(s.fromItems.size(), false);
        for (const auto& alias : aliases) {
            std::size_t k = 0;
            while (k < s.fromItems.size() &&
                   itemAlias(trimmedText(s.fromItems[k].first, s.fromItems[k].second)) != alias)
                ++k;
            if (k == s.fromItems.size() || itemGone[k]) throw DialectError(kOuterJoin);
            itemGone[k] = true;
            std::string on;
            for (const auto& c : s.conjuncts)
                if (c.outerAlias == alias)
                    on += (on.empty() ? "" : " AND ") + trimmedText(c.condStart, c.condEnd);
            joins.push_back(" LEFT JOIN " + trimmedText(s.fromItems[k].first, s.fromItems[k].second) +
                            " ON " + on);
        }
        if (std::find(itemGone.begin(), itemGone.end(), false) == itemGone.end())
            throw DialectError(kOuterJoin);
        // The conditions leave WHERE, last first, so that the offsets before them hold.
        std::vector<bool> condGone(s.conjuncts.size(), false);
        for (std::size_t i = s.conjuncts.size(); i-- > 0;) {
            auto& c = s.conjuncts[i];
            if (c.outerAlias.empty()) continue;
            std::size_t next = i + 1;
            while (next < s.conjuncts.size() && condGone[next])
                ++next;
            if (c.afterWhere && next < s.conjuncts.size()) { // WHERE a(+) AND b -> WHERE b
                eraseAt(c.condStart, s.conjuncts[next].condStart - c.condStart);
                s.conjuncts[next].afterWhere = true;
            } else { // ... AND a(+) -> ...; WHERE a(+) -> (nothing)
                std::size_t a = c.kwStart;
                while (a > 0 && isBlank(m_out[a - 1]))
                    --a;
                eraseAt(a, c.condEnd - a);
            }
            condGone[i] = true;
        }
        for (std::size_t k = s.fromItems.size(); k-- > 0;) {
            if (!itemGone[k]) continue;
            std::size_t prev = k;
            while (prev > 0 && itemGone[prev - 1])
                --prev;
            if (prev > 0) { // ", B" after a kept item
                eraseAt(s.fromItems[prev - 1].second, s.fromItems[k].second - s.fromItems[prev - 1].second);
            } else { // "B, " before the next kept item
                std::size_t next = k + 1;
                while (itemGone[next])
                    ++next;
                eraseAt(s.fromItems[k].first, s.fromItems[next].first - s.fromItems[k].first);
            }
        }
        // The tables left in the list, joined so that each LEFT JOIN's ON sees them all.
        if (!m_dialect.crossJoinBeforeOuterJoin.empty()) {
            std::size_t next = npos;
            for (std::size_t k = s.fromItems.size(); k-- > 0;) {
                if (itemGone[k]) continue;
                if (next != npos) {
                    const std::size_t from = s.fromItems[k].second, to = s.fromItems[next].first;
                    const std::size_t comma = m_out.find(',', from);
                    if (comma != npos && comma < to) {
                        eraseAt(comma, 1);
                        insertAt(comma, " " + m_dialect.crossJoinBeforeOuterJoin);
                    }
                }
                next = k;
            }
        }
        std::size_t at = s.fromEnd;
        for (const auto& j : joins) {
            insertAt(at, j);
            at += j.size();
        }
    }

    void eraseRownumTerm(const RownumTerm& r) {
        if (r.afterWhere && r.andFollows) { // WHERE ROWNUM <= n AND x -> WHERE x
            std::size_t e = r.andEnd;
            while (e < m_out.size() && isBlank(m_out[e]))
                ++e;
            eraseAt(r.termStart, e - r.termStart);
        } else { // ... AND ROWNUM <= n -> ...; WHERE ROWNUM <= n -> (nothing)
            std::size_t a = r.kwStart;
            while (a > 0 && isBlank(m_out[a - 1]))
                --a;
            eraseAt(a, r.termEnd - a);
        }
    }

    // "WHERE cond OR ROWNUM <= n" over a subquery: its first n rows, then the rest that cond lets through,
    // read from one materialized copy so that both parts see the rows in the same order; over several tables,
    // cond or the identities of the first n joined rows.
    void rewriteRownumDisjunct(SelectState& s) {
        const auto& r = s.rownumOr;
        if (!r.found || !r.usable || s.rownum.found || s.fromEnd == npos || s.whereEnd == npos ||
            r.termEnd > s.whereEnd)
            return;
        // Over several tables: the rows whose identities the first n joined rows have.
        if (s.fromItems.size() > 1 || s.joined) {
            std::string ids, from;
            if (!rowIdentities(s, ids, from)) return;
            replaceAt(r.termStart, r.termEnd - r.termStart,
                      "(" + ids + ") IN (SELECT " + ids + " FROM " + from + m_dialect.limitClause + r.limit +
                          ")");
            return;
        }
        const std::size_t itemB = m_out.find_first_not_of(" \t\r\n", s.fromItems[0].first);
        const std::string item = trimmedText(s.fromItems[0].first, s.fromItems[0].second);
        if (itemB == npos || item.empty()) return;
        // The alias after the subquery or quoted name, if any: the second part's conditions may name it.
        const std::size_t close = item[0] == '(' ? item.rfind(')') : item.find('"', 1);
        if (close == npos) return;
        const std::size_t a = item.find_first_not_of(" \t\r\n", close + 1);
        const std::string alias = a == npos ? std::string() : item.substr(a);
        const bool name = std::all_of(alias.begin(), alias.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '$' || c == '#';
        });
        if (!name || (!alias.empty() && alias[0] >= '0' && alias[0] <= '9')) return;
        const std::size_t whereB = m_out.find_first_not_of(" \t\r\n", s.fromEnd);
        if (whereB == npos || whereB > r.termStart) return;
        std::string where = m_out.substr(whereB, s.whereEnd - whereB);
        where.replace(r.termStart - whereB, r.termEnd - r.termStart, "1 = 0");
        const std::string named = alias.empty() ? std::string() : " " + alias;
        const std::string rows = "(WITH ORA_FILAS AS MATERIALIZED (SELECT * FROM " + item +
                                 ") SELECT * FROM (SELECT * FROM ORA_FILAS" + m_dialect.limitClause +
                                 r.limit +
                                 ") ORA_PRIMEIRAS UNION ALL SELECT * FROM (SELECT * FROM ORA_FILAS" +
                                 m_dialect.offsetClause + r.limit + ")" + named + " " + where + ")" + named;
        eraseAt(s.fromEnd, s.whereEnd - s.fromEnd);
        replaceAt(itemB, item.size(), rows);
    }

    // A table or subquery of a FROM clause (output offsets), by the name its columns are qualified with.
    struct TableRef {
        std::size_t start = npos, end = npos, close = npos; // close: a subquery's ")"
        std::string alias;
        bool derived = false;
    };

    // The tables and subqueries of the FROM text [from, to): items separated by commas or joins, the joins'
    // ON and USING skipped. Empty when the text reads otherwise. `outer` tells whether a join keeps
    // unmatched rows (whose other side is NULL).
    std::vector<TableRef> tableRefs(std::size_t from, std::size_t to, bool& outer) const {
        const std::vector<Token> toks = lexOracle(std::string_view(m_out).substr(from, to - from));
        const std::size_t n = toks.size();
        const auto next = [&](std::size_t k) {
            while (k < n && (toks[k].kind == TokenKind::Space || toks[k].kind == TokenKind::Comment))
                ++k;
            return k;
        };
        const auto is = [&](std::size_t k, std::string_view up) { return k < n && wordIs(toks[k], up); };
        const auto matching = [&](std::size_t k) { // the ")" closing the "(" at k, or n
            int depth = 0;
            for (; k < n; ++k) {
                if (toks[k].kind == TokenKind::LParen) ++depth;
                if (toks[k].kind == TokenKind::RParen && --depth == 0) return k;
            }
            return n;
        };
        const auto endOf = [&](std::size_t k) { return from + toks[k].pos + toks[k].text.size(); };
        const auto startsJoin = [&](std::size_t k) {
            return is(k, "JOIN") || is(k, "INNER") || is(k, "CROSS") || is(k, "LEFT") || is(k, "RIGHT") ||
                   is(k, "FULL") || is(k, "NATURAL");
        };
        std::vector<TableRef> refs;
        // One table or subquery and its alias from k; k moves past them.
        const auto readRef = [&](std::size_t& k) {
            if (k >= n) return false;
            TableRef ref;
            ref.start = from + toks[k].pos;
            std::size_t last = k;
            if (toks[k].kind == TokenKind::LParen) {
                last = matching(k);
                if (last >= n) return false;
                ref.derived = true;
                ref.close = endOf(last) - 1;
            } else if (toks[k].kind == TokenKind::Word || toks[k].kind == TokenKind::QuotedIdent) {
                while (
                    last + 2 < n && toks[last + 1].kind == TokenKind::Dot &&
                    (toks[last + 2].kind == TokenKind::Word || toks[last + 2].kind == TokenKind::QuotedIdent))
                    last += 2;
                for (std::size_t j = k; j <= last; ++j)
                    ref.alias += toks[j].text;
            } else {
                return false;
            }
            k = next(last + 1);
            if (k < n && toks[k].kind == TokenKind::Word && !isKeyword(upperAscii(toks[k].text))) {
                ref.alias = toks[k].text;
                last = k;
                k = next(k + 1);
            }
            if (ref.alias.empty() || ref.alias.find('"') != npos) return false;
            ref.end = endOf(last);
            refs.push_back(ref);
            return true;
        };
        outer = false;
        std::size_t k = next(0);
        if (!readRef(k)) return {};
        while (k < n) {
            if (toks[k].kind == TokenKind::Comma) {
                k = next(k + 1);
                if (!readRef(k)) return {};
                continue;
            }
            // [NATURAL] [INNER | CROSS | LEFT | RIGHT | FULL [OUTER]] JOIN item [ON cond | USING (...)]
            for (; k < n && !is(k, "JOIN"); k = next(k + 1)) {
                if (is(k, "LEFT") || is(k, "RIGHT") || is(k, "FULL"))
                    outer = true;
                else if (!is(k, "NATURAL") && !is(k, "INNER") && !is(k, "CROSS") && !is(k, "OUTER"))
                    return {};
            }
            k = next(k + 1);
            if (!readRef(k)) return {};
            if (is(k, "USING")) {
                k = next(k + 1);
                if (k >= n || toks[k].kind != TokenKind::LParen || (k = matching(k)) >= n) return {};
                k = next(k + 1);
            } else if (is(k, "ON")) {
                for (k = next(k + 1); k < n && toks[k].kind != TokenKind::Comma && !startsJoin(k);
                     k = next(k + 1))
                    if (toks[k].kind == TokenKind::LParen && (k = matching(k)) >= n) return {};
            }
        }
        return refs;
    }

    // The identities of the joined rows of a FROM of several tables or subqueries: a table's row identifier,
    // a subquery's rows numbered (written into it here), an outer join's missing side standing as a value no
    // row has. False, and nothing written, when the FROM reads otherwise or the list would show the numbers.
    bool rowIdentities(SelectState& s, std::string& ids, std::string& from) {
        if (m_dialect.rowIdentifier.empty() || s.whereKw == npos || s.fromItems.empty()) return false;
        bool outer = false;
        std::vector<TableRef> refs = tableRefs(s.fromItems.front().first, s.whereKw, outer);
        if (refs.size() < 2 || (outer && m_dialect.absentRowIdentifier.empty())) return false;
        const bool derived =
            std::any_of(refs.begin(), refs.end(), [](const TableRef& t) { return t.derived; });
        if (derived) {
            const std::string list = trimmedText(s.start, s.fromItems.front().first);
            for (std::size_t k = list.find('*'); k != npos; k = list.find('*', k + 1)) {
                const std::size_t b = list.find_last_not_of(" \t\r\n", k - 1);
                const std::string before = b == npos ? std::string() : upperAscii(list.substr(0, b + 1));
                const auto endsWith = [&](std::string_view w) {
                    return before.size() >= w.size() &&
                           before.compare(before.size() - w.size(), w.size(), w) == 0;
                };
                if (b == npos || before.back() == '.' || before.back() == ',' || endsWith("SELECT") ||
                    endsWith("DISTINCT") || endsWith("UNIQUE") || endsWith(" ALL"))
                    return false;
            }
        }
        ids.clear();
        for (const auto& t : refs) {
            std::string id = t.alias + "." + (t.derived ? std::string("ORA_FILA") : m_dialect.rowIdentifier);
            if (outer) id = "COALESCE(" + id + ", " + (t.derived ? "0" : m_dialect.absentRowIdentifier) + ")";
            ids += (ids.empty() ? "" : ", ") + id;
        }
        for (auto t = refs.rbegin(); t != refs.rend(); ++t)
            if (t->derived) {
                insertAt(t->close + 1, " ORA_S)");
                insertAt(t->start, "(SELECT ORA_S.*, ROW_NUMBER() OVER () AS ORA_FILA FROM ");
            }
        from = trimmedText(s.fromItems.front().first, s.whereKw);
        return true;
    }

    // ROWNUM <= n before aggregation over several tables or subqueries: the rows whose identities the first
    // n joined rows have.
    void limitJoinedRows(SelectState& s) {
        RownumTerm& r = s.rownum;
        std::string ids, from;
        if (s.whereEnd == npos || !rowIdentities(s, ids, from)) return;
        eraseRownumTerm(r);
        const bool where = m_out.size() >= s.whereKw + 5 && upperAscii(m_out.substr(s.whereKw, 5)) == "WHERE";
        const std::string cond = where ? trimmedText(s.whereKw + 5, s.whereEnd) : std::string();
        const std::string in = "(" + ids + ") IN (SELECT " + ids + " FROM " + from +
                               (cond.empty() ? "" : " WHERE " + cond) + m_dialect.limitClause + r.limit + ")";
        if (!where)
            insertAt(s.whereKw, " WHERE " + in);
        else if (cond.empty())
            insertAt(s.whereKw + 5, " " + in);
        else
            insertAt(s.whereEnd, " AND " + in);
    }

    void finalizeSelect(Frame& f, bool compoundNext) {
        SelectState& s = f.sel;
        if (!s.active) return;
        if (s.clause == Clause::List) endItem(f);
        if (s.clause == Clause::Where) endWhere(f);
        rewriteOuterJoins(s);
        if (s.whereHasOr)
            for (std::size_t k = s.neverSpans.size(); k-- > 0;)
                replaceAt(s.neverSpans[k].first, s.neverSpans[k].second - s.neverSpans[k].first,
                          s.neverTexts[k]);
        rewriteRownumDisjunct(s);
        RownumTerm& r = s.rownum;
        const bool limitable = r.found && r.usable && !s.whereHasOr && (!r.andFollows || r.andEnd != npos);
        const bool beforeAggregation = s.grouped || s.aggregate || s.distinct;
        // Aggregates, GROUP BY and DISTINCT take the rows ROWNUM let through: over one table, the limited
        // rows become the FROM of the level.
        std::string limitedAlias;
        if (limitable && beforeAggregation && s.fromItems.size() == 1 && !s.joined && s.whereEnd != npos) {
            limitedAlias = itemAlias(trimmedText(s.fromItems[0].first, s.fromItems[0].second));
            if (limitedAlias.empty() || limitedAlias.find_first_of(".()\"") != npos) limitedAlias.clear();
        }
        if (!limitedAlias.empty()) {
            eraseRownumTerm(r);
            insertAt(s.whereEnd,
                     m_dialect.limitClause + r.limit + m_dialect.subqueryFence + ") " + limitedAlias);
            const std::size_t item = m_out.find_first_not_of(" \t\r\n", s.fromItems[0].first);
            insertAt(item, "(SELECT * FROM ");
        }
        // Over several tables: the rows are those whose identities the first n joined rows have.
        if (limitable && beforeAggregation && limitedAlias.empty()) limitJoinedRows(s);
        const bool translatable = limitable && !beforeAggregation;
        if (translatable) {
            // The server numbers rows before it sorts them: with an ORDER BY (or inside a compound select)
            // the limited rows go into a subquery that the outer level orders.
            const bool ordered = s.orderStart != npos;
            const bool wrap = ordered || s.inCompound || compoundNext;
            const std::size_t limitAt = ordered ? s.beforeOrderEnd : f.lastSigEnd;
            if (ordered)
                for (auto it = s.orderQualifiers.rbegin(); it != s.orderQualifiers.rend(); ++it)
                    eraseAt(it->first, it->second);
            // The fence keeps the engine from flattening the subquery, which would limit after sorting.
            const bool nested = wrap || f.type != Frame::Type::Top;
            insertAt(limitAt, m_dialect.limitClause + r.limit + (nested ? m_dialect.subqueryFence : "") +
                                  (wrap ? ")" + m_dialect.derivedTableAlias : ""));
            eraseRownumTerm(r);
            if (wrap) insertAt(s.start, "SELECT * FROM (");
        }
        s = SelectState{};
    }

    void finishStatement() {
        if (m_frames.size() > 1)
            throw DialectError(top().type == Frame::Type::Case ? kMissingKeyword : kMissingParen);
        while (true) {
            Frame& f = top();
            closeExpression(f);
            endOrderItem(f);
            finalizeSelect(f, false);
            if (m_frames.size() == 1) break;
            m_frames.pop_back();
        }
    }

    // "cond OR ROWNUM <= n": the first n rows pass whatever cond says, and after them only the rows cond
    // lets through; over one table, the first n rows are the first n the table holds. Only as a disjunct of
    // its own: beside AND the count depends on which rows the other conditions let through.
    bool rownumBesideOr(Frame& f, const std::string& op, std::size_t k2, std::size_t k3) {
        SelectState& s = f.sel;
        const Token& v = m_toks[k2];
        const bool param = v.kind == TokenKind::Param;
        if ((v.kind != TokenKind::Number && !param) || s.fromItems.empty()) return false;
        const bool disjunct = (f.prevWord == "OR" || f.prevWord == "WHERE") && endsDisjunct(k3);
        long long value = param ? 0 : std::stoll(v.text);
        // ROWNUM = m (m > 1) holds for the row after the (m - 1)th that cond let through.
        if (!disjunct || (op == "=" && value > 1)) return false;
        if (op == "<")
            value = value > 0 ? value - 1 : 0;
        else if (op == "=")
            value = value == 1 ? 1 : 0;
        const std::string item = trimmedText(s.fromItems[0].first, s.fromItems[0].second);
        const bool several = s.fromItems.size() > 1 || s.joined;
        if (several || (!item.empty() && (item[0] == '(' || item[0] == '"'))) {
            if ((!several && m_dialect.offsetClause.empty()) || s.rownumOr.found) {
                s.rownumOr.usable = false;
                return false;
            }
            auto& r = s.rownumOr;
            r.found = true;
            r.limit = std::to_string(value);
            r.termStart = m_out.size();
            for (std::size_t k = m_i; k <= k2; ++k) {
                if (m_toks[k].kind != TokenKind::Param) {
                    m_out += m_toks[k].text;
                    continue;
                }
                const std::string ref = paramRef(m_toks[k].text);
                r.limit = op == "<" ? "(" + ref + " - 1)" : ref;
                m_out += ref;
            }
            r.termEnd = m_out.size();
            f.prevWord.clear();
            f.lastOperandStart = r.termStart;
            f.lastOperandEnd = r.termEnd;
            resetExpression(f);
            f.expectOperand = false;
            m_i = k2;
            return true;
        }
        if (m_dialect.rowIdentifier.empty()) return false;
        const std::string table = item.substr(0, item.find_first_of(" \t\r\n"));
        if (table.find_first_of("()\"") != npos) return false;
        // Anything but a name there (a literal, a comment, an operator) is no table, and a table takes one
        // alias: the server refuses the rest.
        const auto isName = [](const std::string& name, bool dotted) {
            return !name.empty() && !(name[0] >= '0' && name[0] <= '9') &&
                   std::all_of(name.begin(), name.end(), [dotted](char c) {
                       return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                              c == '_' || c == '$' || c == '#' || (dotted && c == '.');
                   });
        };
        if (!isName(table, true)) throw DialectError(kBadTable);
        const std::size_t aliasAt = item.find_first_not_of(" \t\r\n", table.size());
        const std::string alias = aliasAt == npos ? std::string() : item.substr(aliasAt);
        if (!alias.empty() && !isName(alias, false)) throw DialectError(kNotEnded);
        std::string limit = std::to_string(value);
        if (param) {
            const std::string ref = paramRef(v.text);
            limit = op == "<" ? "(" + ref + " - 1)" : ref;
        }
        const std::string& id = m_dialect.rowIdentifier;
        emitOperand(f,
                    itemAlias(item) + "." + id + " IN (SELECT " + id + " FROM " + table +
                        m_dialect.limitClause + limit + ")",
                    false);
        f.prevWord.clear();
        m_i = k2;
        return true;
    }

    // Whether token k ends a disjunct of a WHERE clause: OR, or the clause's end.
    bool endsDisjunct(std::size_t k) const {
        if (k >= m_n) return true;
        const Token& t = m_toks[k];
        if (t.kind == TokenKind::RParen || t.kind == TokenKind::Semicolon) return true;
        if (t.kind != TokenKind::Word) return false;
        const std::string up = upperAscii(t.text);
        return up == "OR"sv || up == "GROUP"sv || up == "ORDER"sv || up == "HAVING"sv || up == "CONNECT"sv ||
               up == "START"sv || isSetOperator(up);
    }

    // ROWNUM in a select list numbers the rows; "WHERE|AND ROWNUM <= n" as a top-level conjunct limits them.
    bool rownum(Frame& f) {
        SelectState& s = f.sel;
        if (!s.active) return false;
        if (s.clause == Clause::List) {
            emitPseudo(f, "ROW_NUMBER() OVER ()", "ROWNUM");
            return true;
        }
        if (s.clause != Clause::Where || (f.prevWord != "WHERE" && f.prevWord != "AND" && f.prevWord != "OR"))
            return false;
        const std::size_t k1 = nextIndex(m_i + 1, false);
        if (k1 >= m_n || m_toks[k1].kind != TokenKind::Operator) return false;
        const std::string& op = m_toks[k1].text;
        if (op != "<=" && op != "<" && op != "=" && op != ">" && op != ">=") return false;
        const std::size_t k2 = nextIndex(k1 + 1, false);
        if (k2 >= m_n) return false;
        const Token& v = m_toks[k2];
        const bool number = v.kind == TokenKind::Number && v.text.size() <= 18 &&
                            v.text.find_first_not_of("0123456789") == std::string::npos;
        const std::size_t k3 = nextIndex(k2 + 1, true);
        const bool orAfter = k3 < m_n && wordIs(m_toks[k3], "OR");
        if (op == ">" || op == ">=") {
            // The first row would have to pass to number the second: ROWNUM > 0 (>= 1) holds, any more never
            // (unless an OR lets rows through first: then every row after the m-th passes, left as written).
            if (!number) return false;
            const long long value = std::stoll(v.text);
            const bool always = op == ">" ? value < 1 : value <= 1;
            if (!always && (f.prevWord == "OR" || orAfter)) return false;
            std::string written;
            for (std::size_t k = m_i; k <= k2; ++k)
                written += m_toks[k].text;
            emitOperand(f, always ? "1 = 1" : "1 = 0", false);
            if (!always) {
                s.neverSpans.push_back({m_out.size() - 5, m_out.size()});
                s.neverTexts.push_back(written);
            }
            f.prevWord.clear();
            m_i = k2;
            return true;
        }
        if (!number && !(v.kind == TokenKind::Param && op != "=")) return false;
        if (f.prevWord == "OR" || orAfter) return rownumBesideOr(f, op, k2, k3);
        bool andNext = false;
        if (k3 < m_n) {
            const Token& t3 = m_toks[k3];
            if (t3.kind == TokenKind::Word) {
                const std::string up = upperAscii(t3.text);
                andNext = up == "AND";
                if (!andNext && up != "GROUP" && up != "ORDER" && up != "HAVING" && !isSetOperator(up))
                    return false;
            } else if (t3.kind != TokenKind::RParen && t3.kind != TokenKind::Semicolon) {
                return false;
            }
        }
        if (s.rownum.found) { // a second condition on ROWNUM: leave both
            s.rownum.usable = false;
            return false;
        }
        std::string limit;
        if (number) {
            long long value = std::stoll(v.text);
            if (op == "<")
                value = value > 0 ? value - 1 : 0;
            else if (op == "=")
                value = value == 1 ? 1 : 0;
            limit = std::to_string(value);
        }
        RownumTerm& r = s.rownum;
        r.found = true;
        r.afterWhere = f.prevWord == "WHERE";
        r.kwStart = f.prevStart;
        r.termStart = m_out.size();
        for (std::size_t k = m_i; k <= k2; ++k) {
            if (m_toks[k].kind == TokenKind::Param) {
                const std::string ref = paramRef(m_toks[k].text);
                limit = op == "<" ? "(" + ref + " - 1)" : ref;
                m_out += ref;
            } else {
                m_out += m_toks[k].text;
            }
        }
        r.termEnd = m_out.size();
        r.andFollows = andNext;
        r.limit = limit;
        f.prevWord.clear();
        f.lastOperandStart = r.termStart;
        f.lastOperandEnd = r.termEnd;
        resetExpression(f);
        f.expectOperand = false;
        m_i = k2;
        return true;
    }

    // --- token handlers

    void step() {
        const Token& t = m_toks[m_i];
        if (t.kind == TokenKind::Space || t.kind == TokenKind::Comment) {
            m_out += t.text;
            return;
        }
        const std::size_t fi = m_frames.size() - 1;
        const bool inList = m_frames[fi].sel.active && m_frames[fi].sel.clause == Clause::List;
        const bool afterArithmetic = top().afterArithmetic;
        top().afterArithmetic = false;
        m_countUnit = true;
        if (t.kind != TokenKind::Word && t.kind != TokenKind::QuotedIdent) top().prevWord.clear();
        switch (t.kind) {
        case TokenKind::Word:
        case TokenKind::QuotedIdent:
            word();
            break;
        case TokenKind::String: {
            std::string literal;
            if (!standardLiteral(t.text, literal)) throw DialectError(kBadLiteral);
            const std::string number = afterArithmetic ? numberOfLiteral(literal) : std::string();
            if (literal == "''")
                emitOperand(top(), "NULL", false, Operand::Null);
            else if (!number.empty())
                emitOperand(top(), number, false, Operand::Number);
            else
                emitOperand(top(), literal, false, Operand::Text);
            break;
        }
        case TokenKind::Number:
            emitOperand(top(), afterArithmetic ? decimalLiteral(t.text) : t.text, false, Operand::Number);
            break;
        case TokenKind::Param:
            emitOperand(top(), paramRef(t.text), false, Operand::Param);
            break;
        case TokenKind::Operator:
            op(t.text);
            break;
        case TokenKind::LParen:
            if (!outerJoinMarker()) lparen();
            break;
        case TokenKind::RParen:
            rparen();
            break;
        case TokenKind::Comma:
            comma();
            break;
        case TokenKind::Semicolon:
            finishStatement();
            m_out += ';';
            m_frames.clear();
            m_frames.emplace_back();
            m_nextvals.clear();
            m_countUnit = false;
            break;
        case TokenKind::Dot:
            m_out += '.';
            top().expectOperand = true;
            top().lastSigEnd = m_out.size();
            break;
        default:
            m_out += t.text;
            break;
        }
        if (inList && m_countUnit && fi < m_frames.size()) {
            SelectState& s = m_frames[fi].sel;
            if (s.active && s.clause == Clause::List) ++s.itemUnits;
        }
    }

    void op(const std::string& o) {
        Frame& f = top();
        if (o == "||") {
            closeMul(f);
            closeAdd(f);
            concat(f);
        } else if (o == "+" || o == "-") {
            if (f.expectOperand) { // unary sign: part of the operand that follows
                if (f.exprStart == npos) startExpression(f);
                appendApart(o);
                f.callable = false;
                f.lastSigEnd = m_out.size();
                f.afterArithmetic = true;
                return;
            }
            textOperandAsNumber(f);
            closeMul(f);
            const bool concatenated = f.concatOpen;
            closeConcat(f); // "||" binds as tightly as binary + and -, left to right
            if (concatenated) concatenationAsNumber(f);
            const std::string& fn = o == "+" ? m_dialect.addFunction : m_dialect.subtractFunction;
            if (fn.empty() || f.exprStart == npos) {
                f.expectOperand = true;
                appendApart(o);
                f.callable = false;
                f.lastSigEnd = m_out.size();
                f.afterArithmetic = true;
                return;
            }
            if (f.addOpen && f.addStart == f.exprStart) {
                continueCall(f, f.addPending, fn);
            } else {
                closeAdd(f);
                f.addStart = f.exprStart;
                openCall(f, f.addStart, fn);
                f.addOpen = true;
            }
            f.afterArithmetic = true;
        } else if (o == "*" && f.expectOperand) { // SELECT *, COUNT(*)
            emitOperand(f, o, false);
        } else if (o == "*" || o == "/") {
            textOperandAsNumber(f);
            const std::string& fn = o == "*" ? m_dialect.multiplyFunction : m_dialect.divideFunction;
            if (fn.empty() || f.expectOperand || f.exprStart == npos || f.lastOperandStart == npos) {
                // The server divides numbers exactly; an engine may divide two integers as integers.
                appendApart(o == "/" ? m_dialect.divideOperator : o);
                f.expectOperand = true;
                f.callable = false;
                f.lastSigEnd = m_out.size();
                f.afterArithmetic = true;
                return;
            }
            if (f.mulOpen) {
                continueCall(f, f.mulPending, fn);
            } else {
                f.mulStart = f.lastOperandStart;
                openCall(f, f.mulStart, fn);
                f.mulOpen = true;
            }
            f.afterArithmetic = true;
        } else if (isComparison(o) && !m_inUpdateSet) {
            closeExpression(f);
            if (f.exprStart != npos && !f.expectOperand) {
                f.cmpStart = f.exprStart;
                f.cmpLeft = f.exprOperands == 1 ? f.exprKind : Operand::Other;
                f.cmpOp = o;
                f.cmpOpStart = m_out.size();
                appendApart(o);
                f.cmpOpEnd = m_out.size();
            } else {
                appendApart(o);
            }
            resetExpression(f);
        } else {
            closeExpression(f);
            appendApart(o);
            resetExpression(f);
        }
    }

    // a || b || c -> CONCAT_FN(a, b, c): the server skips NULLs where the engine's || would give NULL.
    void concat(Frame& f) {
        if (f.expectOperand || f.exprStart == npos) {
            m_out += "||";
            f.lastSigEnd = m_out.size();
            return;
        }
        if (m_out.find_first_not_of(" \t\r\n", f.lastOperandEnd) == npos) m_out.resize(f.lastOperandEnd);
        castParameterOperand(f);
        convertConcatOperand(f, f.concatOpen ? f.concatOperandStart : f.exprStart);
        if (!f.concatOpen) {
            const std::size_t at = f.exprStart;
            insertPrefix(f, at, m_dialect.concatFunction + "(");
            f.concatOpen = true;
        }
        m_out += ',';
        if (m_i + 1 >= m_n || m_toks[m_i + 1].kind != TokenKind::Space) m_out += ' ';
        f.concatOperandStart = m_out.size();
        f.expectOperand = true;
        f.callable = false;
        f.lastSigEnd = m_out.size();
    }

    void lparen() {
        Frame& f = top();
        std::size_t openStart;
        if (!f.expectOperand && f.callable) { // a call: the operand starts at the function's name
            openStart = f.lastOperandStart;
            if (isAggregate(f.callName))
                if (SelectState* s = selectOwner(); s && s->clause == Clause::List) s->aggregate = true;
        } else {
            operandBegin(f);
            openStart = m_out.size();
        }
        m_out += '(';
        f.lastSigEnd = m_out.size();
        if (m_frames.size() > kMaxNesting) throw DialectError(tooDeep());
        Frame c;
        c.type = Frame::Type::Paren;
        c.openStart = openStart;
        c.decode = m_dialect.decodeAsCase && openStart != m_out.size() - 1 &&
                   (f.callName == "DECODE"sv || f.callName == "NVL2"sv || f.callName == "GREATEST"sv ||
                    f.callName == "LEAST"sv);
        if (c.decode) c.argCall = f.callName;
        if (f.sel.active && f.sel.clause == Clause::From && openStart > 0) {
            // Right after FROM, JOIN or a comma of the list.
            const std::size_t end = m_out.find_last_not_of(" \t\r\n", openStart - 1);
            if (end != npos && m_out[end] == ',') {
                c.fromItem = true;
            } else if (end != npos) {
                const std::size_t b =
                    m_out.find_last_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", end);
                const std::string w =
                    upperAscii(m_out.substr(b == npos ? 0 : b + 1, end - (b == npos ? npos : b)));
                c.fromItem = w == "FROM"sv || w == "JOIN"sv;
            }
        }
        if (m_trimFrom != npos) {
            c.trimFrom = m_trimFrom;
            c.trimSide = m_trimSide;
            c.trimSetStart = m_out.size();
            if (m_trimMode != npos) m_i = m_trimMode; // LEADING, TRAILING or BOTH is said by the name
            m_trimFrom = m_trimMode = npos;
        }
        m_frames.push_back(std::move(c));
    }

    void rparen() {
        m_countUnit = false;
        if (top().type == Frame::Type::Case) throw DialectError(kMissingKeyword); // CASE without END
        if (m_frames.size() == 1) throw DialectError(kNotEnded);
        Frame& c = top();
        closeExpression(c);
        pasteTrimSet(c);
        endOrderItem(c);
        finalizeSelect(c, false);
        const std::size_t start = c.openStart;
        if (c.decode) c.argEnds.push_back(m_out.size());
        const std::vector<std::size_t> decodeArgs = c.decode ? c.argEnds : std::vector<std::size_t>();
        const std::string argCall = c.argCall;
        const bool unaliased = c.fromItem && c.hasSelect && !m_dialect.derivedTableAlias.empty() &&
                               !aliasFollows(nextIndex(m_i + 1, true));
        m_frames.pop_back();
        m_out += ')';
        if (unaliased) m_out += m_dialect.derivedTableAlias + std::to_string(++m_derivedTables);
        if (!decodeArgs.empty()) typedCall(argCall, start, decodeArgs);
        Frame& p = top();
        operandEnd(p, start, false);
        p.prevWord.clear();
    }

    // DECODE(e, s1, r1, ..., d) -> CASE WHEN e = s1 THEN r1 ... ELSE d END, a NULL search as IS NULL: the
    // results need only be of one type, not of one declared type, and any number of pairs is read.
    static bool isTextLiteral(const std::string& a) {
        if (a.size() < 2 || a.front() != '\'' || a.back() != '\'') return false;
        for (std::size_t k = 1; k + 1 < a.size(); ++k)
            if (a[k] == '\'' && a[++k] != '\'') return false;
        return true;
    }

    static bool isNumberLiteral(const std::string& a) {
        std::size_t k = a.size() > 3 && a.compare(0, 2, "(-") == 0 && a.back() == ')' ? 2 : 0;
        const std::size_t end = k == 2 ? a.size() - 1 : a.size();
        if (k < end && (a[k] == '-' || a[k] == '+')) ++k;
        std::size_t digits = 0, dots = 0;
        for (; k < end; ++k) {
            if (a[k] >= '0' && a[k] <= '9')
                ++digits;
            else if (a[k] == '.' && dots++ == 0)
                continue;
            else
                return false;
        }
        return digits > 0;
    }

    // A number literal as the server writes it as text: no zeros of its scale, the decimal comma, none
    // before it ('2,5', ',5').
    static std::string serverTextOf(std::string n) {
        std::string sign;
        if (n.size() > 3 && n.compare(0, 2, "(-") == 0) n = n.substr(1, n.size() - 2);
        if (n[0] == '-' || n[0] == '+') {
            if (n[0] == '-') sign = "-";
            n.erase(0, 1);
        }
        if (n.find('.') != npos) {
            while (n.back() == '0')
                n.pop_back();
            if (n.back() == '.') n.pop_back();
        }
        const std::size_t b = n.find_first_not_of('0');
        if (b == npos) return "'0'";
        n = n.substr(b);
        for (char& c : n)
            if (c == '.') c = ',';
        return "'" + sign + n + "'";
    }

    // Results typed by the first one: beside a number, text that reads as one is the number; beside text (or
    // NULL), a number is its text.
    void typeResults(std::vector<std::string*> results) {
        if (results.empty()) return;
        const std::string& first = *results.front();
        if (isNumberLiteral(first)) {
            for (std::string* r : results)
                if (isTextLiteral(*r))
                    if (const std::string n = numberOfLiteral(*r); !n.empty()) *r = n;
        } else if (isTextLiteral(first) || first == "NULL"sv) {
            for (std::string* r : results)
                if (isNumberLiteral(*r))
                    *r = serverTextOf(*r);
                else if (!isTextLiteral(*r) && *r != "NULL"sv && !m_dialect.concatOperandFunction.empty())
                    *r = m_dialect.concatOperandFunction + "(" + *r + ")";
        }
    }

    // The text from `start` to the output's end becomes `text`.
    void rewriteCall(std::size_t start, const std::string& text) {
        const std::size_t len = m_out.size() - start;
        m_out.replace(start, len, text);
        // Offsets past the call move with it; those inside it (none the rewrites still need) go to its end.
        forEachOffset([&](std::size_t& off, bool) {
            if (off != npos && off > start)
                off = off >= start + len ? off - len + text.size() : start + text.size();
        });
    }

    // DECODE, NVL2, GREATEST and LEAST, their arguments typed as the server types them.
    void typedCall(const std::string& name, std::size_t start, const std::vector<std::size_t>& argEnds) {
        const std::size_t open = m_out.find('(', start);
        if (open == npos) return;
        if (name == "DECODE"sv && argEnds.size() < 3) throw DialectError(kFewArguments);
        for (const auto& fr : m_frames)
            for (const auto& q : fr.sel.orderQualifiers)
                if (q.first > start) return; // an ORDER BY qualifier inside: left as the function
        std::vector<std::string> args;
        std::size_t from = open + 1;
        for (const std::size_t e : argEnds) {
            args.push_back(trimmedText(from, e));
            from = e + 1;
            // Rewritten, an argument ending in a line comment would comment out what follows it.
            if (args.back().empty() || args.back().find("--") != npos) return;
        }
        if (name == "DECODE"sv) {
            decodeToCase(start, args);
        } else if (name == "NVL2"sv) {
            if (args.size() != 3) return;
            typeResults({&args[1], &args[2]});
            rewriteCall(start, "CASE WHEN " + args[0] + " IS NOT NULL THEN " + args[1] + " ELSE " + args[2] +
                                   " END");
        } else {
            std::vector<std::string*> all;
            for (auto& a : args)
                all.push_back(&a);
            if (!isNumberLiteral(args[0]) && !isTextLiteral(args[0])) return;
            typeResults(all);
            std::string text = m_out.substr(start, open + 1 - start);
            for (std::size_t k = 0; k < args.size(); ++k)
                text += (k ? ", " : "") + args[k];
            rewriteCall(start, text + ")");
        }
    }

    void decodeToCase(std::size_t start, std::vector<std::string> args) {
        // The searches compare in the type of the first one, the results answer in the type of the first.
        if (isTextLiteral(args[1])) {
            if (isNumberLiteral(args[0]))
                args[0] = serverTextOf(args[0]);
            else if (!isTextLiteral(args[0]) && args[0] != "NULL"sv &&
                     !m_dialect.concatOperandFunction.empty())
                args[0] = m_dialect.concatOperandFunction + "(" + args[0] + ")";
            for (std::size_t k = 3; k + 1 < args.size(); k += 2)
                if (isNumberLiteral(args[k])) args[k] = serverTextOf(args[k]);
        } else if (isNumberLiteral(args[1])) {
            for (std::size_t k = 0; k + 1 < args.size(); k += k == 0 ? 3 : 2)
                if (isTextLiteral(args[k]))
                    if (const std::string n = numberOfLiteral(args[k]); !n.empty()) args[k] = n;
        }
        std::vector<std::string*> results;
        for (std::size_t k = 2; k < args.size(); k += 2)
            results.push_back(&args[k]);
        if (args.size() % 2 == 0) results.push_back(&args.back());
        typeResults(results);
        const std::string& e = args[0];
        // The expression is written once per search: past some length the function stays (nested DECODEs
        // in that place would grow the text by the pairs' count at each level).
        if (e.size() * (args.size() / 2) > 20000) return;
        std::string text = "CASE";
        std::size_t k = 1;
        for (; k + 1 < args.size(); k += 2)
            text += args[k] == "NULL"sv ? " WHEN " + e + " IS NULL THEN " + args[k + 1]
                                        : " WHEN " + e + " = " + args[k] + " THEN " + args[k + 1];
        if (k < args.size()) text += " ELSE " + args[k];
        text += " END";
        rewriteCall(start, text);
    }

    // The engine names a row's identity otherwise than ROWID ("ctid").
    bool renamesRowId() const {
        return !m_dialect.rowIdentifier.empty() && m_dialect.rowIdentifier != "ROWID"sv;
    }

    // '10,5': a literal holding a number with the decimal comma.
    static bool isCommaNumber(const std::string& literal) {
        if (literal.size() < 5 || literal.front() != '\'' || literal.back() != '\'') return false;
        std::size_t k = 1, commas = 0, digits = 0;
        if (literal[k] == '-' || literal[k] == '+') ++k;
        for (; k + 1 < literal.size(); ++k) {
            if (literal[k] == ',')
                ++commas;
            else if (literal[k] >= '0' && literal[k] <= '9')
                ++digits;
            else
                return false;
        }
        return commas == 1 && digits >= 2 && literal[literal.size() - 2] != ',';
    }

    // Nothing but blanks and an opening parenthesis before `pos`: a query starts there.
    bool startsQuery(std::size_t pos) const {
        const std::size_t b = pos == 0 ? npos : m_out.find_last_not_of(" \t\r\n", pos - 1);
        return b == npos || m_out[b] == '(';
    }

    // An alias (a name that is no keyword, or AS) at token k.
    bool aliasFollows(std::size_t k) const {
        if (k >= m_n) return false;
        const Token& t = m_toks[k];
        if (t.kind == TokenKind::QuotedIdent) return true;
        if (t.kind != TokenKind::Word) return false;
        const std::string up = upperAscii(t.text);
        return up == "AS"sv || (!isKeyword(up) && up != "CONNECT"sv && up != "START"sv);
    }

    void comma() {
        Frame& f = top();
        closeExpression(f);
        if (f.decode) f.argEnds.push_back(m_out.size());
        if (f.sel.active && f.sel.clause == Clause::From && f.sel.itemStart != npos) {
            f.sel.fromItems.push_back({f.sel.itemStart, f.lastSigEnd});
            f.sel.itemStart = m_out.size() + 1;
        }
        if (f.sel.active && f.sel.clause == Clause::List) endItem(f);
        const bool ordering = f.order.active;
        endOrderItem(f);
        m_out += ',';
        if (ordering) startOrderItem(f);
        resetExpression(f);
        m_countUnit = false;
    }

    void keyword(const std::string& up) {
        Frame& f = top();
        const Token& t = m_toks[m_i];
        if (m_i == f.trimFrom) {
            cutTrimSet(f);
            return;
        }
        if (up == "CASE") {
            operandBegin(f);
            const std::size_t start = m_out.size();
            m_out += t.text;
            f.lastSigEnd = m_out.size();
            f.prevWord.clear();
            if (m_frames.size() > kMaxNesting) throw DialectError(tooDeep());
            Frame c;
            c.type = Frame::Type::Case;
            c.openStart = start;
            m_frames.push_back(std::move(c));
            return;
        }
        if (up == "END" && f.type == Frame::Type::Case) {
            closeExpression(f);
            const std::size_t start = f.openStart;
            m_frames.pop_back();
            m_out += t.text;
            Frame& p = top();
            operandEnd(p, start, false);
            p.prevWord.clear();
            return;
        }
        if (up == "OVER" && !f.expectOperand) { // analytic clause: still the same operand
            m_out += t.text;
            f.callable = true;
            f.lastSigEnd = m_out.size();
            return;
        }
        closeExpression(f);
        if (f.order.active) {
            if (endsOrderBy(up))
                endOrderItem(f);
            else if (up == "ASC"sv || up == "DESC"sv)
                f.order.desc = up == "DESC"sv;
            else if (up == "NULLS"sv)
                f.order.nullsGiven = true;
        }
        if (up == "FOR"sv && m_frames.size() == 1) {
            const std::size_t next = nextIndex(m_i + 1, true);
            if (next < m_n && wordIs(m_toks[next], "UPDATE")) {
                // FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED] ends the statement; the caller locks.
                if (m_result) m_result->forUpdate = true;
                while (m_i + 1 < m_n && m_toks[m_i + 1].kind != TokenKind::Semicolon)
                    ++m_i;
                while (!m_out.empty() && isBlank(m_out.back()))
                    m_out.pop_back();
                f.lastSigEnd = std::min(f.lastSigEnd, m_out.size());
                return;
            }
        }
        if (m_frames.size() == 1 && up == "SET"sv && m_isUpdate) m_inUpdateSet = true;
        if (m_frames.size() == 1 && up == "WHERE"sv) m_inUpdateSet = false;
        SelectState& s = f.sel;
        if (up == "SELECT") {
            f.hasSelect = true;
            if (s.active) finalizeSelect(f, false);
            s = SelectState{};
            s.active = true;
            s.start = m_out.size();
            s.inCompound = f.afterSetOp;
            f.afterSetOp = false;
            m_countUnit = false;
        } else if (s.active) {
            if (s.clause == Clause::Where && (up == "GROUP"sv || up == "HAVING"sv || up == "ORDER"sv ||
                                              up == "CONNECT"sv || up == "START"sv || isSetOperator(up)))
                endWhere(f);
            if (up == "FROM"sv && s.clause != Clause::List) throw DialectError(kNotEnded); // a second FROM
            if (up == "FROM" && s.clause == Clause::List) {
                endItem(f);
                s.clause = Clause::From;
                m_countUnit = false;
            } else if (up == "WHERE") {
                if (s.clause == Clause::From) s.whereKw = m_out.size();
                if (s.clause == Clause::From && s.itemStart != npos) {
                    s.fromItems.push_back({s.itemStart, f.lastSigEnd});
                    s.fromEnd = f.lastSigEnd;
                }
                s.clause = Clause::Where;
            } else if (up == "JOIN" && s.clause == Clause::From) {
                s.joined = true;
            } else if (up == "GROUP") {
                s.clause = Clause::GroupBy;
                s.grouped = true;
            } else if (up == "HAVING") {
                s.clause = Clause::Having;
                s.grouped = true;
            } else if (up == "ORDER") {
                const std::size_t next = nextIndex(m_i + 1, true);
                if (next < m_n && upperAscii(m_toks[next].text) == "BY") {
                    if (s.orderStart != npos) throw DialectError(kNotEnded);
                    s.orderStart = m_out.size();
                    s.beforeOrderEnd = f.lastSigEnd;
                    s.clause = Clause::OrderBy;
                }
            } else if (isSetOperator(up)) {
                finalizeSelect(f, true);
                f.afterSetOp = true;
            } else if (up == "OR" && s.clause == Clause::Where) {
                s.whereHasOr = true;
            } else if ((up == "DISTINCT" || up == "UNIQUE" || up == "ALL") && s.clause == Clause::List &&
                       s.itemUnits == 0) {
                s.distinct = s.distinct || up != "ALL";
                m_countUnit = false;
            }
        }
        const std::size_t start = m_out.size();
        m_out += up == "MINUS"sv ? m_dialect.minusOperator : t.text;
        if (up == "WITH"sv && m_dialect.recursiveWith && startsQuery(start)) {
            const std::size_t next = nextIndex(m_i + 1, true);
            if (next < m_n && !wordIs(m_toks[next], "RECURSIVE")) m_out += " RECURSIVE";
        }
        if (up == "BY"sv && f.prevWord == "ORDER"sv) startOrderItem(f);
        if (up == "DELETE") { // DELETE <table> WHERE ... -> DELETE FROM <table> WHERE ...
            const std::size_t next = nextIndex(m_i + 1, true);
            if (next < m_n &&
                (m_toks[next].kind == TokenKind::QuotedIdent ||
                 (m_toks[next].kind == TokenKind::Word && upperAscii(m_toks[next].text) != "FROM")))
                m_out += " FROM";
        }
        if (up == "AND" && s.active && s.rownum.found && s.rownum.andFollows && s.rownum.andEnd == npos)
            s.rownum.andEnd = m_out.size();
        if (s.active && up == "FROM"sv && s.clause == Clause::From && s.itemStart == npos)
            s.itemStart = m_out.size();
        if (s.active && s.clause == Clause::Where) {
            if (up == "BETWEEN"sv) {
                s.betweenOpen = true;
            } else if (up == "AND"sv && s.betweenOpen) {
                s.betweenOpen = false;
            } else if (up == "WHERE"sv || up == "AND"sv) {
                endConjunct(f);
                // Only outer-join conditions and the one after each are needed later: the list stays short,
                // and every edit's offset update with it.
                auto& list = s.conjuncts;
                if (!list.empty() && list.back().outerAlias.empty() &&
                    (list.size() == 1 || list[list.size() - 2].outerAlias.empty()))
                    list.pop_back();
                SelectState::Conjunct c;
                c.kwStart = start;
                c.condStart = m_out.size();
                c.afterWhere = up == "WHERE"sv;
                s.conjuncts.push_back(c);
                s.conjunctOpen = true;
            }
        }
        f.prevWord = up;
        f.prevStart = start;
        resetExpression(f);
    }

    static void checkQuoted(const Token& t) {
        if (t.kind == TokenKind::QuotedIdent &&
            (t.text.size() < 2 || t.text.back() != '"' || std::count(t.text.begin(), t.text.end(), '"') % 2))
            throw DialectError(kBadName);
    }

    void word() {
        const std::size_t i0 = m_i;
        checkQuoted(m_toks[i0]);
        std::size_t j = m_i;
        bool quoted = m_toks[j].kind == TokenKind::QuotedIdent;
        std::size_t parts = 1;
        std::size_t second = npos;
        while (j + 2 < m_n && m_toks[j + 1].kind == TokenKind::Dot &&
               (m_toks[j + 2].kind == TokenKind::Word || m_toks[j + 2].kind == TokenKind::QuotedIdent)) {
            j += 2;
            checkQuoted(m_toks[j]);
            ++parts;
            if (second == npos) second = j;
            quoted = quoted || m_toks[j].kind == TokenKind::QuotedIdent;
        }
        m_i = j;
        const std::size_t next = nextIndex(j + 1, false);
        const bool nextParen =
            next < m_n && m_toks[next].kind == TokenKind::LParen && !isOuterJoinMarker(next);
        Frame& f = top();

        if (parts == 1 && !quoted) {
            const std::string up = upperAscii(m_toks[i0].text);
            if (isKeyword(up)) {
                keyword(up);
                return;
            }
            if (!nextParen) {
                if (up == "SYSDATE" || up == "USER" || up == "UID") {
                    f.prevWord.clear();
                    emitPseudo(f, m_dialect.pseudoColumn(up), up);
                    return;
                }
                if (up == "ROWNUM" && rownum(f)) return;
                if (up == "ROWID" && renamesRowId() && f.expectOperand &&
                    f.prevWord != "AS"sv) { // not an alias
                    f.prevWord.clear();
                    emitPseudo(f, m_dialect.rowIdentifier, up, Operand::Column);
                    return;
                }
            }
            f.prevWord.clear();
            std::string name = nextParen && up == "TRIM"sv ? trimFunction(next) : std::string();
            if (nextParen && up == "TRIM"sv && !m_dialect.trimName.empty() &&
                (name.empty() || name == "TRIM"sv))
                name = m_dialect.trimName;
            if (nextParen && !m_dialect.greatestLeastPrefix.empty() &&
                (up == "GREATEST"sv || up == "LEAST"sv))
                name = m_dialect.greatestLeastPrefix + up;
            if (name.empty()) name = nextParen && isFunction(up) ? m_dialect.objectName(up) : m_toks[i0].text;
            emitOperand(f, name, true,
                        nextParen        ? Operand::Other
                        : up == "NULL"sv ? Operand::Null
                                         : Operand::Column);
            f.callName = up;
            return;
        }
        f.prevWord.clear();
        f.callName.clear();
        std::string chain;
        for (std::size_t k = i0; k <= j; ++k)
            chain += m_toks[k].text;
        if (!quoted) {
            const std::string up = upperAscii(chain);
            if (isFunction(up)) {
                if (nextParen)
                    emitOperand(f, m_dialect.objectName(up), true);
                else
                    emitPseudo(f, m_dialect.objectName(up) + "()", up);
                return;
            }
            const std::string last = upperAscii(m_toks[j].text);
            if (last == "NEXTVAL" || last == "CURRVAL") {
                const std::string seq = up.substr(0, up.size() - last.size() - 1);
                // Every NEXTVAL of one sequence in a statement's row is the same value, as on the server.
                const bool again = last == "NEXTVAL" && !m_nextvals.insert(seq).second;
                emitPseudo(f, m_dialect.sequenceValue(again ? "CURRVAL" : last, seq), last);
                return;
            }
        }
        if (!quoted && !nextParen && wordIs(m_toks[j], "ROWID") && renamesRowId()) { // T.ROWID
            std::string qualifier;
            for (std::size_t k = i0; k < j; ++k)
                qualifier += m_toks[k].text;
            emitPseudo(f, qualifier + m_dialect.rowIdentifier, "ROWID", Operand::Column);
            return;
        }
        std::string text = chain;
        if (parts >= 2 && m_toks[i0].kind == TokenKind::Word && m_toks[second].kind == TokenKind::Word &&
            m_catalog.schemas.count(upperAscii(m_toks[i0].text))) {
            const std::string table = upperAscii(m_toks[second].text);
            if (parts == 2 && table == "DUAL") {
                text = "DUAL";
            } else {
                text = m_dialect.objectName(upperAscii(m_toks[i0].text) + "." + table);
                for (std::size_t k = second + 1; k <= j; ++k)
                    text += m_toks[k].text;
            }
        }
        emitOperand(f, text, true, nextParen ? Operand::Other : Operand::Column);
        if (text.size() > m_toks[j].text.size() && text != "DUAL")
            if (SelectState* s = selectOwner(); s && s->clause == Clause::OrderBy)
                s->orderQualifiers.push_back({f.lastOperandStart, text.size() - m_toks[j].text.size()});
    }
};

} // namespace

DialectCatalog defaultCatalog(std::function<bool(const std::string&)> isFunction) {
    DialectCatalog c;
    c.schemas = {"TORQA",     "TORQA_PEC", "TORQA_FIN", "TORQA_FIS", "TORQA_MAT",  "TORQA_VEN",
                 "TORQA_GER", "TORQA_RH",  "TORQA_PCP", "TORQA_NFE", "TORQA_ACAD", "INAC"};
    c.isFunction = std::move(isFunction);
    return c;
}

TranslatedSql translateOracle(std::string_view oracleSql, const DialectCatalog& catalog,
                              const DialectBehavior& dialect) {
    return Translator(oracleSql, catalog, dialect).run();
}

std::vector<std::string> parameterNames(std::string_view oracleSql) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const auto& t : lexOracle(oracleSql)) {
        if (t.kind != TokenKind::Param) continue;
        std::string up = upperName(t.text);
        if (seen.insert(up).second) names.push_back(std::move(up));
    }
    return names;
}

bool readBoundNumber(std::string_view text, double& value) {
    const std::size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return false;
    const std::size_t e = text.find_last_not_of(" \t");
    std::string t(text.substr(b, e - b + 1));
    std::size_t k = t[0] == '-' || t[0] == '+' ? 1 : 0, digits = 0, marks = 0;
    for (; k < t.size(); ++k) {
        if (t[k] >= '0' && t[k] <= '9')
            ++digits;
        else if ((t[k] == ',' || t[k] == '.') && marks++ == 0)
            t[k] = '.';
        else
            return false;
    }
    if (digits == 0 || digits > 38) return false;
    if (t[0] == '+') t.erase(0, 1);
    return std::from_chars(t.data(), t.data() + t.size(), value).ec == std::errc();
}

bool isSelectStatement(std::string_view oracleSql) {
    for (const auto& t : lexOracle(oracleSql)) {
        if (t.kind == TokenKind::Space || t.kind == TokenKind::Comment || t.kind == TokenKind::LParen)
            continue;
        if (t.kind != TokenKind::Word) return false;
        const std::string up = upperAscii(t.text);
        return up == "SELECT" || up == "WITH";
    }
    return false;
}

} // namespace erp::db
