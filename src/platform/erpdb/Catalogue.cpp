#include "platform/erpdb/Catalogue.h"

#include <QRegularExpression>

#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/db/sqlite/SqliteDialect.h"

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

// The CHECK that enforces a declared type as the server does, empty when it declares no limit.
QString typeCheck(const TableDecl& t, const ColumnDecl& c) {
    static const QRegularExpression text(
        QStringLiteral(R"(^N?(?:VAR)?CHAR2?\s*\(\s*(\d+)\s*(?:BYTE|CHAR)?\s*\)$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(QStringLiteral(R"(^NUMBER\s*\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\)$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString column = c.name.toUpper();
    const QString name =
        QStringLiteral("'\"%1\".\"%2\".\"%3\"'").arg(t.schema.toUpper(), t.name.toUpper(), column);
    if (const auto m = text.match(c.type.trimmed()); m.hasMatch())
        return QStringLiteral("CHECK(ORA_CHECK_TEXT(%1, %2, %3))").arg(column, m.captured(1), name);
    if (const auto m = number.match(c.type.trimmed()); m.hasMatch())
        return QStringLiteral("CHECK(ORA_CHECK_NUMBER(%1, %2, %3, %4))")
            .arg(column, m.captured(1), m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2), name);
    return {};
}
} // namespace

QString Catalogue::tableDdl(const TableDecl& t) {
    QStringList parts;
    for (const auto& c : t.columns) {
        QString col = c.name.toUpper() + QLatin1Char(' ') + c.type;
        if (!c.constraint.isEmpty()) col += QLatin1Char(' ') + c.constraint;
        if (const QString check = typeCheck(t, c); !check.isEmpty()) col += QLatin1Char(' ') + check;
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
    QString autonomous = ddl;
    for (const auto& t : m_tables)
        (isAutonomous(t) ? autonomous : ddl) += tableDdl(t) + QLatin1Char('\n');
    for (const auto& i : m_indexes) {
        const TableDecl* table = findTable(i.table);
        (table && isAutonomous(*table) ? autonomous : ddl) +=
            QStringLiteral("CREATE INDEX %1 ON %2(%3);\n")
                .arg(mangled(i.table.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') + i.name),
                     mangled(i.table), i.columns.join(QStringLiteral(", ")));
    }
    ddl += QStringLiteral("COMMIT;");
    autonomous += QStringLiteral("COMMIT;");
    connection.executeNative(ddl);
    connection.executeNativeAutonomous(autonomous);
    for (const auto& v : m_views) {
        db::Binds none;
        connection.execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.qualified, v.select), none, nullptr);
    }
    for (const auto& s : m_sequences)
        connection.createSequence(s.qualified, s.start);
}

} // namespace erp::erpdb
