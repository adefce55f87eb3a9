/*
 * Checks how the text of a PL/SQL anonymous block is split into steps, and which texts are
 * refused. parseBlock returns a ParsedBlock with the body's steps, the way a WHEN OTHERS handler
 * ends and the steps that handler runs first. describe() flattens a step list into one string, so
 * that a table row can hold the expected result as plain text. The remaining cases cover
 * recognising a block without parsing it and the limit on nesting.
 */
#include "platform/db/dialect/OracleBlock.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace erp::db;

namespace {

// One line per step: "Call NAME(arg|arg)", "Sql text", "Assign NAME := expr", "Commit", ...
std::string describe(const std::vector<BlockStep>& steps) {
    // Each step ends in a line feed, so an empty list gives an empty string, which the handler
    // table uses for a handler without steps.
    std::string r;
    for (const auto& s : steps) {
        switch (s.kind) {
        case BlockStep::Kind::Call: {
            r += "Call " + s.name + "(";
            // Arguments are joined with a bar and not a comma, so that one containing commas shows
            // as a single argument: FECHAR(:ID|SYSDATE|'x, y)'|NVL(:A, 0)) has four.
            for (std::size_t i = 0; i < s.args.size(); ++i)
                r += (i ? "|" : "") + s.args[i];
            r += ")";
            break;
        }
        case BlockStep::Kind::Sql:
            r += "Sql " + s.sql;
            break;
        case BlockStep::Kind::Assign:
            // An assignment keeps its target in name and the expression in sql.
            r += "Assign " + s.name + " := " + s.sql;
            break;
        case BlockStep::Kind::Commit:
            r += "Commit";
            break;
        case BlockStep::Kind::Rollback:
            r += "Rollback";
            break;
        case BlockStep::Kind::Null:
            r += "Null";
            break;
        case BlockStep::Kind::Raise:
            r += "Raise";
            break;
        }
        r += "\n";
    }
    return r;
}

} // namespace

TEST(OracleBlock, BodySteps) {
    // Called names and assignment targets come out in upper case, while arguments keep their
    // spelling. A call without parentheses equals one with empty ones, comments vanish, a
    // semicolon within a literal does not end a statement, and a doubled colon before the equals
    // sign reads as a plain assignment. A nested block without a handler dissolves into its
    // parent: A; BEGIN B; C; END; D gives A, B, C, D.
    const struct {
        const char* sql;
        const char* steps;
    } cases[] = {
        {"BEGIN TORQA.SET_NLS_PARAMETERS; END;", "Call TORQA.SET_NLS_PARAMETERS()\n"},
        {"Begin torqa.pkg_torqa.set_empresa(:empresa); End ;",
         "Call TORQA.PKG_TORQA.SET_EMPRESA(:empresa)\n"},
        {"begin TORQA.SET_NLS_PARAMETERS(); end;", "Call TORQA.SET_NLS_PARAMETERS()\n"},
        {"BEGIN TORQA_PEC.PKG_ORDEM_COMPRA_GADO.FECHAR( :ID , SYSDATE, 'x, y)', NVL(:A, 0)); COMMIT; END;",
         "Call TORQA_PEC.PKG_ORDEM_COMPRA_GADO.FECHAR(:ID|SYSDATE|'x, y)'|NVL(:A, 0))\nCommit\n"},
        {"BEGIN\n  DELETE TORQA.CLAUSULA_IN WHERE CHAVE = :CHAVE;\n  INSERT INTO T (A) VALUES ('a;b'); -- "
         "nota\n"
         "  UPDATE T SET A = 1 WHERE B = ':X;' /* ; */;\n  COMMIT;\nEND;",
         "Sql DELETE TORQA.CLAUSULA_IN WHERE CHAVE = :CHAVE\nSql INSERT INTO T (A) VALUES ('a;b')\n"
         "Sql UPDATE T SET A = 1 WHERE B = ':X;'\nCommit\n"},
        {"BEGIN TORQA_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros ::= 1; END;",
         "Assign TORQA_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS := 1\n"},
        {"BEGIN pkg.v := NVL(:x, 0); ROLLBACK; END", "Assign PKG.V := NVL(:x, 0)\nRollback\n"},
        {"BEGIN A; BEGIN B; C; END; D; END;", "Call A()\nCall B()\nCall C()\nCall D()\n"},
    };
    for (const auto& c : cases) {
        const ParsedBlock b = parseBlock(c.sql);
        EXPECT_EQ(describe(b.body), c.steps) << c.sql;
        EXPECT_EQ(b.whenOthers, ParsedBlock::Handler::None) << c.sql;
    }
}

TEST(OracleBlock, WhenOthersHandler) {
    // The handler value tells whether the error goes on: Raise when the steps end in RAISE, which
    // is then not listed among them, and Null when the error is swallowed, even if the handler
    // logs something first.
    const struct {
        const char* sql;
        ParsedBlock::Handler handler;
        const char* handlerSteps;
    } cases[] = {
        {"BEGIN X.Y(:A); EXCEPTION WHEN others THEN null; END;", ParsedBlock::Handler::Null, ""},
        {"BEGIN X.Y(:A); EXCEPTION WHEN OTHERS THEN ROLLBACK; RAISE; END;", ParsedBlock::Handler::Raise,
         "Rollback\n"},
        {"BEGIN X.Y(:A); EXCEPTION WHEN OTHERS THEN X.LOG(:A); END;", ParsedBlock::Handler::Null,
         "Call X.LOG(:A)\n"},
        // The guarded block nested in an otherwise empty one is the block itself.
        {"begin begin X.Y(:A); exception when others then null; end; end;", ParsedBlock::Handler::Null, ""},
    };
    for (const auto& c : cases) {
        const ParsedBlock b = parseBlock(c.sql);
        EXPECT_EQ(describe(b.body), "Call X.Y(:A)\n") << c.sql;
        EXPECT_EQ(b.whenOthers, c.handler) << c.sql;
        EXPECT_EQ(describe(b.handlerSteps), c.handlerSteps) << c.sql;
    }
}

TEST(OracleBlock, UnreadableBlocksThrow) {
    // ParsedBlock has room for one handler over the whole body, so a handler guarding only B
    // beside A, or one handler inside another, cannot be expressed and must throw. So must control
    // flow, declarations and SELECT INTO, for which there is no kind of step.
    for (const char* sql : {
             "BEGIN IF :A = 1 THEN X; END IF; END;",
             "BEGIN X(:A) END;",
             "BEGIN X(:A,); END;",
             "BEGIN X; END; lixo",
             "BEGIN X; EXCEPTION WHEN NO_DATA_FOUND THEN NULL; END;",
             "BEGIN A; BEGIN B; EXCEPTION WHEN OTHERS THEN NULL; END; END;",
             "BEGIN BEGIN B; EXCEPTION WHEN OTHERS THEN NULL; END; EXCEPTION WHEN OTHERS THEN RAISE; END;",
             "BEGIN SELECT 1 INTO :A FROM DUAL; END;",
             "DECLARE V NUMBER; BEGIN NULL; END;",
             "SELECT 1 FROM DUAL",
         })
        EXPECT_THROW(parseBlock(sql), std::runtime_error) << sql;
}

TEST(OracleBlock, Recognition) {
    // Recognition skips leading blanks and comments and looks at the first whole word. It promises
    // nothing about parsing: the DECLARE text is recognised here, yet parseBlock throws on it
    // above.
    EXPECT_TRUE(isAnonymousBlock("  /* c */ begin x; end;"));
    EXPECT_TRUE(isAnonymousBlock("DECLARE V NUMBER; BEGIN NULL; END;"));
    EXPECT_FALSE(isAnonymousBlock("SELECT 'BEGIN' FROM DUAL"));
    EXPECT_FALSE(isAnonymousBlock("BEGINNING"));
}

TEST(OracleBlock, NestingPastTheServersLimitAndNulAreRefused) {
    // nested(2) gives "BEGIN BEGIN NULL; END; END;".
    auto nested = [](std::size_t depth) {
        std::string sql;
        for (std::size_t i = 0; i < depth; ++i)
            sql += "BEGIN ";
        sql += "NULL;";
        for (std::size_t i = 0; i < depth; ++i)
            sql += " END;";
        return sql;
    };
    // Exactly the limit still parses; the depth tried next lies far past it and must end in an
    // ordinary exception, not in exhausted stack.
    EXPECT_NO_THROW(parseBlock(nested(kMaxBlockNesting)));
    try {
        parseBlock(nested(100000));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("mais de 255 blocos aninhados"), std::string::npos) << e.what();
    }
    // The length is given because a string built from the literal alone would stop at the NUL: 11
    // characters before it, the NUL, and 5 after it make 17.
    EXPECT_THROW(parseBlock(std::string("BEGIN NULL;\0 END;", 17)), std::runtime_error);
}
