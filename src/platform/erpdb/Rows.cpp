/*
 * Builds INSERT statements from the catalogue's declarations and runs them with a row's values.
 * The bind names of a row become the column list, which is checked against the declared table
 * before the same binds are passed along with the statement.
 */
#include "platform/erpdb/Rows.h"

#include <algorithm>
#include <stdexcept>

#include "platform/db/Session.h"
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

QString insertStatement(const QString& table, const QStringList& columns) {
    const TableDecl* t = Catalogue::instance().findTable(table);
    if (!t) throw std::invalid_argument("insert: table not declared: " + table.toStdString());
    if (columns.isEmpty()) throw std::invalid_argument("insert: no column given for " + table.toStdString());
    QStringList names;
    QStringList params;
    for (const QString& column : columns) {
        // Case is ignored in the match, but the declared name goes into the SQL: "nome" yields
        // NOME and :NOME, so the caller's own spelling never reaches the text.
        const auto declared = std::find_if(t->columns.begin(), t->columns.end(), [&](const ColumnDecl& c) {
            return c.name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (declared == t->columns.end())
            throw std::invalid_argument("insert: " + t->qualified().toStdString() + " has no column " +
                                        column.toStdString());
        names << declared->name.toUpper();
        params << QLatin1Char(':') + declared->name.toUpper();
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(t->qualified().toUpper(), names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

void insertRow(db::Session& session, const QString& table, const db::Binds& row) {
    QStringList columns;
    for (const auto& [name, value] : row.items())
        columns << name;
    // A refused name throws before execute is called, so nothing is sent to the session.
    session.execute(insertStatement(table, columns), row);
}

} // namespace erp::erpdb
