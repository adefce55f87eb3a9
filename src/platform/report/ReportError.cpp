/*
 * Turns a non-empty refusal text from the database session into a thrown ReportError.
 */
#include "platform/report/ReportError.h"

#include "platform/db/Session.h"

namespace erp::report {

void refuseDatabaseFile(const QString& fileName) {
    const QString refusal = db::Session::databaseFileRefusal(fileName);
    if (!refusal.isEmpty()) throw ReportError(refusal);
}

} // namespace erp::report
