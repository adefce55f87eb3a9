#pragma once
#include <QString>
#include <QStringList>

namespace erp::db {
class Binds;
class Session;
} // namespace erp::db

namespace erp::erpdb {

// "INSERT INTO S.T (C1, C2) VALUES (:C1, :C2)" for the columns named, as the catalogue declares them; a
// table or column it does not declare is refused (std::invalid_argument naming it).
QString insertStatement(const QString& table, const QStringList& columns);

// Inserts one row of a declared table: the values bound under their column names, the other columns NULL
// (or their declared default).
void insertRow(db::Session& session, const QString& table, const db::Binds& row);

} // namespace erp::erpdb
