#pragma once
// Assertions on a statement that must throw: on a mismatch they print what was thrown (a database
// error's whole text, another error's type and text) or that nothing was.
//   EXPECT_DB_ERROR(q.ExecSQL(), "ORA-20001: Ordem já está fechada.");   the whole text
//   EXPECT_DB_ERROR(q.Open(), "ORA-02289");                               only the error code
//   EXPECT_ERROR(StrToFloat("abc"), core::EConvertError, "'abc' is not a valid floating point value");
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

#include "platform/db/DbError.h"

namespace erp::test {

// `expected` is the whole text, or a bare code ("ORA-02289") that the text starts with.
inline bool errorTextMatches(const QString& text, const QString& expected) {
    static const QRegularExpression code(QStringLiteral("^[A-Z]{3}-\\d{5}$"));
    if (text == expected) return true;
    return code.match(expected).hasMatch() && text.startsWith(expected + QLatin1Char(':'));
}

template <class Error> QString errorText(const Error& e) {
    if constexpr (requires { e.Message(); })
        return e.Message();
    else
        return QString::fromUtf8(e.what());
}

template <class Error>
::testing::AssertionResult throwsError(const std::function<void()>& statement, const QString& expected,
                                       const char* errorType) {
    const auto wanted = [&] { return std::string(errorType) + " \"" + expected.toStdString() + '"'; };
    try {
        statement();
    } catch (const Error& e) {
        const QString text = errorText(e);
        if (errorTextMatches(text, expected)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "threw " << errorType << " \"" << text.toStdString() << "\"\n  expected " << wanted();
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure()
               << "threw " << typeid(e).name() << " \"" << e.what() << "\"\n  expected " << wanted();
    }
    return ::testing::AssertionFailure() << "threw nothing\n  expected " << wanted();
}

} // namespace erp::test

#define EXPECT_ERROR(statement, ErrorType, expected)                                                         \
    do {                                                                                                     \
        const ::testing::AssertionResult erp_thrown =                                                        \
            ::erp::test::throwsError<ErrorType>([&] { statement; }, expected, #ErrorType);                   \
        if (!erp_thrown) ADD_FAILURE() << #statement << "\n  " << erp_thrown.message();                      \
    } while (false)

#define EXPECT_DB_ERROR(statement, expected) EXPECT_ERROR(statement, ::erp::db::EDatabaseError, expected)
