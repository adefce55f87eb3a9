#include "platform/erpdb/Catalogue.h"

#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/sqlite/SqliteConnection.h"

namespace erp::erpdb {

Catalogue& Catalogue::instance() {
    static Catalogue c = [] {
        Catalogue cat;
        declareTorqa(cat);
        declareTorqaFis(cat);
        declareTorqaVen(cat);
        declareTorqaMat(cat);
        declareTorqaFin(cat);
        declareTorqaPec(cat);
        declareTorqaPecOrdemCompra(cat);
        declareTorqaPcp(cat);
        declareTorqaRh(cat);
        declareTorqaNfe(cat);
        return cat;
    }();
    return c;
}

const TableDecl* Catalogue::findTable(const QString& qualified) const {
    for (const auto& t : m_tables)
        if (t.qualified().compare(qualified, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

namespace {
QString mangled(const QString& qualified) {
    return QString::fromStdString(db::mangleName(qualified.toUpper().toStdString()));
}
} // namespace

QString Catalogue::tableDdl(const TableDecl& t) {
    QStringList parts;
    for (const auto& c : t.columns) {
        QString col = c.name.toUpper() + QLatin1Char(' ') + c.type;
        if (!c.constraint.isEmpty()) col += QLatin1Char(' ') + c.constraint;
        parts << col;
    }
    if (!t.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY(%1)").arg(t.primaryKey.join(QStringLiteral(", ")));
    parts << t.extra;
    return QStringLiteral("CREATE TABLE %1(\n  %2\n);")
        .arg(mangled(t.qualified()), parts.join(QStringLiteral(",\n  ")));
}

void Catalogue::createAll(db::SqliteConnection& connection) const {
    QString ddl = QStringLiteral("BEGIN;\n");
    for (const auto& t : m_tables)
        ddl += tableDdl(t) + QLatin1Char('\n');
    for (const auto& i : m_indexes)
        ddl += QStringLiteral("CREATE INDEX %1 ON %2(%3);\n")
                   .arg(mangled(i.table.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') + i.name),
                        mangled(i.table), i.columns.join(QStringLiteral(", ")));
    ddl += QStringLiteral("COMMIT;");
    connection.executeNative(ddl);
    for (const auto& v : m_views) {
        db::Binds none;
        connection.execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.qualified, v.select), none, nullptr);
    }
    for (const auto& s : m_sequences)
        connection.createSequence(s.qualified, s.start);
}

} // namespace erp::erpdb
