/*
 * Checks the JSON value type in both directions: values built in code and written out, text parsed
 * and written back, and members read by name or index. The common thread is fidelity: members keep
 * their order and numbers keep the digits they were given. Malformed text or numbers raise
 * EJsonError.
 */
#include "platform/net/OrderedJson.h"

#include <gtest/gtest.h>

using namespace erp::net;

TEST(OrderedJson, WritesMembersInInsertionOrderCompactly) {
    OrderedJson item = OrderedJson::object();
    // set() returns the object, so calls chain. A number made from text is written exactly as
    // given, trailing zero included, and a default-constructed value is null.
    item.set("zeta", 1).set("alfa", OrderedJson::number("10.50")).set("nulo", OrderedJson());
    OrderedJson list = OrderedJson::array();
    list.append(item).append(OrderedJson::number("-0.0e+00")).append(false);

    OrderedJson root = OrderedJson::object();
    // Bytes become an array of unsigned values, so 0x80 is written as 128, not -128. The large
    // integer is 2^53 + 1, which a double cannot hold; it survives only if 64-bit integers bypass
    // floating point.
    root.set("usuario", "João \"Zé\"\n\t\\/")
        .set("itens", list)
        .set("foto", OrderedJson::bytes(QByteArray("\x00\x7f\x80\xff", 4)))
        .set("peso", 1234.5)
        .set("grande", qint64(9007199254740993LL))
        .set("zeta", true);
    root.set("usuario", "Ana"); // replacing keeps the member's place

    EXPECT_EQ(QString::fromUtf8(root.toJson()),
              QStringLiteral("{\"usuario\":\"Ana\",\"itens\":[{\"zeta\":1,\"alfa\":10.50,\"nulo\":null},"
                             "-0.0e+00,false],\"foto\":[0,127,128,255],\"peso\":1234.5,"
                             "\"grande\":9007199254740993,\"zeta\":true}"));
}

TEST(OrderedJson, ParseThenWriteKeepsOrderDigitsAndText) {
    // The 23-digit number exceeds 64 bits, and 1.10 or 2.50E-3 would lose their form if converted,
    // so the parser has to keep the source text of numbers.
    const QByteArray cases[] = {
        "{\"z\":1,\"b\":1.10,\"a\":[1e5,-0,2.50E-3],\"m\":null,\"t\":true,\"f\":false}",
        "[{\"b\":{},\"a\":[]},\"ação ✓ 𝄞\",\"q\\\"\\\\\\n\\r\\t\\u0001\"]",
        "12345678901234567890123",
        "\"só texto\"",
        "null",
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.constData());
        EXPECT_EQ(OrderedJson::parse(text).toJson(), text);
    }
    // Blanks go, escapes that need none are written plainly.
    EXPECT_EQ(
        OrderedJson::parse(QByteArray("\xEF\xBB\xBF { \"a\" : [ 1 , \"\\u00e7\\/\\ud834\\udd1e\" ] }\r\n"))
            .toJson(),
        QStringLiteral("{\"a\":[1,\"ç/𝄞\"]}").toUtf8());
}

TEST(OrderedJson, ReadsWhatTheCallersAskFor) {
    // The placeholder 00 is not valid JSON; it is swapped for an ID too large for 32 bits before
    // parsing.
    const OrderedJson answer =
        OrderedJson::parse(QStringLiteral("{\"Error\":false,\"Insert_ID\":00,\"dados\":[{\"Nome\":\"Zé\"}]}")
                               .replace("00", "1234567890123"));
    ASSERT_TRUE(answer.isObject());
    EXPECT_FALSE(answer.isArray());
    EXPECT_TRUE(answer.contains("Error"));
    EXPECT_FALSE(answer.contains("error")); // names are exact until lower-cased
    EXPECT_TRUE(answer["Error"].isBool());
    // The fallback passed in is true, so false can only come from the member itself.
    EXPECT_FALSE(answer["Error"].toBool(true));
    EXPECT_EQ(answer["Insert_ID"].toString(), "1234567890123");
    EXPECT_EQ(answer["Insert_ID"].toInt64(), 1234567890123LL);
    // A missing name, an index past the end and first() of an empty array all give null instead of
    // throwing.
    EXPECT_TRUE(answer["falta"].isNull());
    EXPECT_TRUE(answer["dados"].isArray());
    EXPECT_EQ(answer["dados"].first()["Nome"].toString(), "Zé");
    EXPECT_TRUE(answer["dados"].at(1).isNull());
    EXPECT_TRUE(OrderedJson::parse(QByteArray("[]")).first().isNull());

    const OrderedJson lower = answer.withLowerCaseKeys();
    EXPECT_EQ(lower.keys(), QStringList({"error", "insert_id", "dados"}));
    EXPECT_EQ(lower["dados"].first()["nome"].toString(), "Zé");
    // Two names that become equal merge into one member: the later value, 2, wins, and it still
    // stands before x.
    EXPECT_EQ(OrderedJson::parse(QByteArray("{\"ÁREA\":1,\"área\":2,\"x\":3}")).withLowerCaseKeys().toJson(),
              QStringLiteral("{\"área\":2,\"x\":3}").toUtf8());
}

TEST(OrderedJson, MalformedTextIsRefused) {
    const QByteArray cases[] = {
        "",          "{",   "{\"a\"}", "{\"a\":1,}", "[1,]",    "[1 2]",  "{a:1}",         "01",
        "1.",        "-",   ".5",      "+1",         "1e",      "\"open", "\"tab\there\"", "\"\\x\"",
        "\"\\u12\"", "tru", "nul",     "[1]x",       "{'a':1}", "NaN",
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.constData());
        EXPECT_THROW(OrderedJson::parse(text), EJsonError);
    }
    // Number text is checked against the JSON grammar when the value is made, so a decimal comma
    // or leading zeros never reach the output.
    EXPECT_THROW(OrderedJson::number("1,5"), EJsonError);
    EXPECT_THROW(OrderedJson::number("007"), EJsonError);
    // JSON has no way to write NaN, so the constructor refuses it.
    EXPECT_THROW(OrderedJson(std::nan("")), EJsonError);
}
