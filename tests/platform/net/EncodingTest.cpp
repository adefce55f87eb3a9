/*
 * Pins the MD5 and percent-decoding helpers to fixed inputs and outputs.
 */
#include "platform/net/Encoding.h"

#include <gtest/gtest.h>

using namespace erp::net;

TEST(Encoding, Md5IsLowerCaseHex) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(md5Hex(QStringLiteral("ação").toUtf8()), md5Hex("a\xC3\xA7\xC3\xA3o"));
}

TEST(Encoding, PercentDecodingLeavesPlusAlone) {
    struct Case {
        QString in;
        QString out;
    };
    // Decoding is a single pass in which a malformed escape stays as text: in "%%41%4g" the first
    // % is kept, %41 becomes A, and %4g is kept because g is no hex digit.
    const Case cases[] = {
        {"a+b%20c", "a+b c"},
        {"%2B%2b", "++"},
        {"S%C3%A3o%20Jo%C3%A3o", QStringLiteral("São João")},
        {"100%", "100%"},
        {"%zz%4", "%zz%4"},
        {"%%41%4g", "%A%4g"},
        {"%e2%82%ac", QStringLiteral("€")},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentDecode(c.in), c.out) << c.in.toStdString();
}
