#pragma once
#include <exception>
#include <stdexcept>
#include <string>

#include <QString>

namespace erp::core {

// Exceptions cross the module boundary: their type information must be shared, not hidden.
#define ERP_SHARED_TYPE __attribute__((visibility("default")))

// A text that does not convert to the number or date asked for ("'abc' não é um valor de ponto flutuante
// válido"). Not caught by the conversions themselves: it reaches the error form like any other failure.
class ERP_SHARED_TYPE EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
    explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }

    // The conversions' own messages, in Portuguese like the screens around them.
    static EConvertError InvalidFloat(const QString& text) {
        return EConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
    }
    static EConvertError InvalidInteger(const QString& text) {
        return EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    }
    static EConvertError InvalidDate(const QString& text) {
        return EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
    }
};

// The silent abort: a handler that has already told the user why it refuses throws this, and the event
// routing ends the action without showing anything more.
class ERP_SHARED_TYPE EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace erp::core
