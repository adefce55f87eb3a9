#include "platform/erpdb/Catalogue.h"

#include <stdexcept>

#include <QRegularExpression>

#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/postgresql/PostgresConnection.h"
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
        declareTorqaPecPrecos(cat);
        declareTorqaPecEscala(cat);
        declareTorqaPecDocumentos(cat);
        declareTorqaPecAprovacao(cat);
        declareTorqaGer(cat);
        declareTorqaFinVencimentos(cat);
        declareTorqaPecMonitoramento(cat);
        declareTorqaPecLotes(cat);
        declareTorqaLotesAcerto(cat);
        declareTorqaPecLoteOperacoes(cat);
        declareTorqaPecRomaneio(cat);
        declareTorqaPecRomaneioRelatorios(cat);
        declareTorqaPecContratos(cat);
        declareTorqaPecAcerto(cat);
        declareTorqaFinTitulos(cat);
        return cat;
    }();
    return c;
}

const TableDecl* Catalogue::findTable(const QString& qualified) const {
    for (const auto& t : m_tables)
        if (t.qualified().compare(qualified, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

void Catalogue::addColumns(const QString& qualified, const std::vector<ColumnDecl>& columns) {
    for (auto& t : m_tables)
        if (t.qualified().compare(qualified, Qt::CaseInsensitive) == 0) {
            t.columns.insert(t.columns.end(), columns.begin(), columns.end());
            return;
        }
    throw std::logic_error("addColumns: table not declared: " + qualified.toStdString());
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
    // A NUMBER without precision still takes no text (SQLite's affinity would store "1,5" as it is).
    if (c.type.trimmed().compare(QLatin1String("NUMBER"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("CHECK(ORA_CHECK_NUMBER(%1, 126, 0, %2))").arg(column, name);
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

namespace {
// The server's declared type as PostgreSQL's: the same limits, enforced by the type itself.
QString postgresType(const QString& declared) {
    static const QRegularExpression text(
        QStringLiteral(R"(^(N?VARCHAR2?|N?CHAR)\s*\(\s*(\d+)\s*(?:BYTE|CHAR)?\s*\)$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(QStringLiteral(R"(^NUMBER\s*\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\)$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString d = declared.trimmed().toUpper();
    if (const auto m = text.match(d); m.hasMatch())
        return (m.captured(1).contains(QLatin1String("VAR")) ? QStringLiteral("VARCHAR(%1)")
                                                             : QStringLiteral("CHAR(%1)"))
            .arg(m.captured(2));
    if (const auto m = number.match(d); m.hasMatch())
        return QStringLiteral("NUMERIC(%1,%2)")
            .arg(m.captured(1), m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2));
    if (d == u"NUMBER") return QStringLiteral("NUMERIC");
    if (d == u"INTEGER") return QStringLiteral("NUMERIC(38,0)");
    if (d == u"DATE" || d.startsWith(u"TIMESTAMP")) return QStringLiteral("ORA_DATE");
    if (d == u"BLOB" || d.startsWith(u"RAW") || d == u"LONG RAW") return QStringLiteral("BYTEA");
    if (d == u"CLOB" || d == u"LONG") return QStringLiteral("TEXT");
    if (d.startsWith(u"FLOAT")) return QStringLiteral("DOUBLE PRECISION");
    return declared;
}

// A constraint written for SQLite (mangled names) as PostgreSQL reads it.
QString postgresConstraint(QString text) {
    static const QRegularExpression mangledName(
        QStringLiteral(R"(\b([A-Z][A-Z0-9_]*?)__([A-Z][A-Z0-9_]*)\b)"));
    text.replace(mangledName, QStringLiteral("\\1.\\2"));
    return text;
}
} // namespace

QString Catalogue::postgresTableDdl(const TableDecl& t) {
    QStringList parts;
    for (const auto& c : t.columns) {
        QString col = c.name.toUpper() + QLatin1Char(' ') + postgresType(c.type);
        if (!c.constraint.isEmpty()) col += QLatin1Char(' ') + postgresConstraint(c.constraint);
        parts << col;
    }
    if (!t.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY(%1)").arg(t.primaryKey.join(QStringLiteral(", ")));
    for (const auto& e : t.extra)
        parts << postgresConstraint(e);
    return QStringLiteral("CREATE TABLE %1(\n  %2\n);")
        .arg(t.qualified().toUpper(), parts.join(QStringLiteral(",\n  ")));
}

void Catalogue::createAll(db::PostgresConnection& connection) const {
    QStringList schemas;
    for (const auto& t : m_tables)
        if (!schemas.contains(t.schema.toUpper())) schemas << t.schema.toUpper();
    for (const auto& s : m_sequences)
        if (const QString schema = s.qualified.section(QLatin1Char('.'), 0, 0).toUpper();
            !schemas.contains(schema))
            schemas << schema;
    QString ddl = QStringLiteral("BEGIN;\n");
    for (const auto& s : schemas)
        ddl += QStringLiteral("CREATE SCHEMA %1;\nGRANT USAGE ON SCHEMA %1 TO TORQA_USUARIO;\n").arg(s);
    for (const auto& t : m_tables)
        ddl += postgresTableDdl(t) + QLatin1Char('\n');
    for (const auto& i : m_indexes)
        ddl += QStringLiteral("CREATE INDEX %1 ON %2(%3);\n")
                   .arg(i.name.toUpper(), i.table.toUpper(), i.columns.join(QStringLiteral(", ")));
    for (const auto& s : m_sequences)
        ddl += QStringLiteral("CREATE SEQUENCE %1 START WITH %2;\n").arg(s.qualified.toUpper()).arg(s.start);
    ddl += QStringLiteral("COMMIT;");
    connection.executeNative(ddl);
    for (const auto& a : m_autonomous) {
        db::Binds name;
        name.set(QStringLiteral("T"), a);
        connection.execute(QStringLiteral("INSERT INTO SYS_AUTONOMOUS_TABLES(TABLE_NAME) VALUES (:T)"), name,
                           nullptr);
    }
    for (const auto& v : m_views) {
        db::Binds none;
        connection.execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.qualified, v.select), none, nullptr);
    }
    // The accounts' group reaches every table and sequence; the accounts' table stays the owner's.
    QString grants;
    for (const auto& s : schemas)
        grants += QStringLiteral(
                      "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO TORQA_USUARIO;\n"
                      "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO TORQA_USUARIO;\n")
                      .arg(s);
    connection.executeNative(grants);
}

} // namespace erp::erpdb
