#pragma once

#include <QString>
#include <stdexcept>

namespace erp::report {

// Every failure of the report layer (file, printer, spreadsheet, matrix output) is one of these;
// message() holds the text meant for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// An export or a save never writes over the database or its side files.
void refuseDatabaseFile(const QString& fileName);

} // namespace erp::report
