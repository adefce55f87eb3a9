/*
 * Collects the declarations of tables, sequences, views, indexes and triggers and turns them into
 * the SQL that creates them on SQLite or PostgreSQL. The single instance is filled on first use by
 * the areas' declare functions, whose order counts because a change to a table needs the table
 * already there. tableDdl and indexDdl take names, types and constraints from a DdlDialect, whose
 * type patterns are tried in order for a column. The createAll overloads then run the scripts by
 * dependency: tables and indexes before views, triggers after both.
 */
#include "platform/erpdb/Catalogue.h"

#include <algorithm>
#include <stdexcept>

#include <QRegularExpression>

#include "platform/db/dialect/OracleTranslator.h"
#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/db/sqlite/SqliteDialect.h"
#include "platform/erpdb/Area.h"

namespace erp::erpdb {

Catalogue& Catalogue::instance() {
    static Catalogue c = [] {
        Catalogue cat;
        // Areas run in the order areas() gives: addColumns and widenColumn throw when the table is
        // not declared yet. A declare function must use the catalogue passed to it, since calling
        // instance() here would re-enter its own initialisation. If one throws, the static stays
        // unset and the next call starts again from an empty catalogue.
        for (const Area& area : areas())
            if (area.declare) area.declare(cat);
        return cat;
    }();
    return c;
}

// The result points into m_tables, so adding another table can leave it dangling; null when no
// name matches.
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

// Replaces the type alone and keeps the column's constraint; the old and new types are not
// compared.
void Catalogue::widenColumn(const QString& qualified, const QString& column, const QString& type) {
    for (auto& t : m_tables)
        if (t.qualified().compare(qualified, Qt::CaseInsensitive) == 0)
            for (auto& c : t.columns)
                if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
                    c.type = type;
                    return;
                }
    throw std::logic_error("widenColumn: column not declared: " + qualified.toStdString() + "." +
                           column.toStdString());
}

namespace {
QString mangled(const QString& qualified) {
    return QString::fromStdString(db::mangleName(qualified.toUpper().toStdString()));
}

// A declared type's mapping, compiled once per dialect.
struct CompiledMapping {
    QRegularExpression declared;
    QString type;
    QString check;
};

// Keeps the order of the mappings, on which "first match wins" rests. The group makes the anchors
// hold for a whole alternation: without it "DATE|TIMESTAMP.*" would read as "starts with DATE" or
// "ends as TIMESTAMP.*".
std::vector<CompiledMapping> compiled(const std::vector<TypeMapping>& types) {
    std::vector<CompiledMapping> out;
    for (const auto& t : types)
        out.push_back({QRegularExpression(QStringLiteral("^(?:%1)$").arg(QLatin1String(t.declared))),
                       QString::fromLatin1(t.type), QString::fromLatin1(t.check)});
    return out;
}

// `text` with \1.. replaced by the match's captures.
QString withCaptures(QString text, const QRegularExpressionMatch& m) {
    // Counts down so that \10 is replaced before \1, which would otherwise eat its first two
    // characters. An optional group that took no part gives an empty text.
    for (int i = m.lastCapturedIndex(); i >= 1; --i)
        text.replace(QLatin1Char('\\') + QString::number(i), m.captured(i));
    return text;
}

// On SQLite a column nome of type "VARCHAR2(60)" in table S.T keeps its type and gets
// CHECK(ORA_CHECK_TEXT(NOME, 60, '"S"."T"."NOME"')); on PostgreSQL it becomes NOME VARCHAR(60)
// without a CHECK.
QString columnDdl(const TableDecl& t, const ColumnDecl& c, const DdlDialect& dialect,
                  const std::vector<CompiledMapping>& types) {
    const QString column = c.name.toUpper();
    QString type = c.type;
    QString check;
    // Only the copy used for matching is trimmed and upper-cased. A type that no mapping matches,
    // or whose mapping names no type, goes into the DDL as it was declared.
    const QString declared = c.type.trimmed().toUpper();
    for (const auto& mapping : types)
        if (const auto m = mapping.declared.match(declared); m.hasMatch()) {
            if (!mapping.type.isEmpty()) type = withCaptures(mapping.type, m);
            if (!mapping.check.isEmpty())
                check = withCaptures(mapping.check, m)
                            .replace(QLatin1String("{column}"), column)
                            .replace(QLatin1String("{name}"),
                                     QStringLiteral("'\"%1\".\"%2\".\"%3\"'")
                                         .arg(t.schema.toUpper(), t.name.toUpper(), column));
            break;
        }
    QString ddl = column + QLatin1Char(' ') + type;
    if (!c.constraint.isEmpty()) ddl += QLatin1Char(' ') + dialect.constraint(c.constraint);
    if (!check.isEmpty()) ddl += QStringLiteral(" CHECK(%1)").arg(check);
    return ddl;
}

QString asWritten(const QString& text) {
    return text;
}

// A constraint written for SQLite (mangled names) as PostgreSQL reads it.
QString postgresConstraint(const QString& written) {
    // The lazy first part splits at the first double underscore followed by a letter:
    // TORQA_PEC__LOTE_ABATE becomes TORQA_PEC.LOTE_ABATE, its single underscores untouched. Only
    // upper-case names are recognised.
    static const QRegularExpression mangledName(
        QStringLiteral(R"(\b([A-Z][A-Z0-9_]*?)__([A-Z][A-Z0-9_]*)\b)"));
    QString text = written;
    text.replace(mangledName, QStringLiteral("\\1.\\2"));
    return text;
}

// The text and number limits: "VARCHAR2(60 CHAR)", "CHAR(1)", "NUMBER(15,2)", "NUMBER(5)".
#define ERP_TEXT_TYPE R"(N?(VAR)?CHAR2?\s*\(\s*(\d+)\s*(?:BYTE|CHAR)?\s*\))"
// The scale may be negative, so its capture takes a minus sign.
#define ERP_NUMBER_SCALE R"(NUMBER\s*\(\s*(\d+)\s*,\s*(-?\d+)\s*\))"
#define ERP_NUMBER_PRECISION R"(NUMBER\s*\(\s*(\d+)\s*\))"
} // namespace

// The text limit is capture \2, because \1 is the optional VAR: "CHAR(1)" leaves \1 empty and puts
// 1 in \2.
const DdlDialect& DdlDialect::sqlite() {
    static const DdlDialect d{
        {
            {ERP_TEXT_TYPE, "", R"(ORA_CHECK_TEXT({column}, \2, {name}))"},
            {ERP_NUMBER_SCALE, "", R"(ORA_CHECK_NUMBER({column}, \1, \2, {name}))"},
            {ERP_NUMBER_PRECISION, "", R"(ORA_CHECK_NUMBER({column}, \1, 0, {name}))"},
            // A NUMBER without precision still takes no text (SQLite's affinity would store "1,5" as it is).
            {"NUMBER", "", R"(ORA_CHECK_NUMBER({column}, 126, 0, {name}))"},
        },
        mangled,
        [](const IndexDecl& i) {
            // The index takes its table's schema before mangling, so equal index names in two
            // schemas stay distinct.
            return mangled(i.table.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') + i.name);
        },
        asWritten,
    };
    return d;
}

// Index names carry no schema, since PostgreSQL puts an index in its table's schema and accepts no
// other in CREATE INDEX. ORA_DATE is not a built-in type and must exist before the tables are
// created.
const DdlDialect& DdlDialect::postgres() {
    static const DdlDialect d{
        {
            {R"(N?VARCHAR2?\s*\(\s*(\d+)\s*(?:BYTE|CHAR)?\s*\))", R"(VARCHAR(\1))", ""},
            {R"(N?CHAR\s*\(\s*(\d+)\s*(?:BYTE|CHAR)?\s*\))", R"(CHAR(\1))", ""},
            {ERP_NUMBER_SCALE, R"(NUMERIC(\1,\2))", ""},
            {ERP_NUMBER_PRECISION, R"(NUMERIC(\1,0))", ""},
            {"NUMBER", "NUMERIC", ""},
            {"INTEGER", "NUMERIC(38,0)", ""},
            {"DATE|TIMESTAMP.*", "ORA_DATE", ""},
            {"BLOB|RAW.*|LONG RAW", "BYTEA", ""},
            {"CLOB|LONG", "TEXT", ""},
            {"FLOAT.*", "DOUBLE PRECISION", ""},
        },
        [](const QString& qualified) { return qualified.toUpper(); },
        [](const IndexDecl& i) { return i.name.toUpper(); },
        postgresConstraint,
    };
    return d;
}

QString Catalogue::tableDdl(const TableDecl& t, const DdlDialect& dialect) {
    // The two drivers' mappings are compiled once (thread-safe statics); another dialect's on each call.
    static const std::vector<CompiledMapping> sqliteTypes = compiled(DdlDialect::sqlite().types);
    static const std::vector<CompiledMapping> postgresTypes = compiled(DdlDialect::postgres().types);
    std::vector<CompiledMapping> own;
    const std::vector<CompiledMapping>* types = &own;
    // The dialect is recognised by its address, so a copy of a built-in one takes the last branch.
    // There `types` still points at `own`, which is filled in place.
    if (&dialect == &DdlDialect::sqlite())
        types = &sqliteTypes;
    else if (&dialect == &DdlDialect::postgres())
        types = &postgresTypes;
    else
        own = compiled(dialect.types);
    QStringList parts;
    for (const auto& c : t.columns)
        parts << columnDdl(t, c, dialect, *types);
    if (!t.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY(%1)").arg(t.primaryKey.join(QStringLiteral(", ")));
    for (const auto& e : t.extra)
        parts << dialect.constraint(e);
    // Both texts go in through one arg() call, so a %1 inside a constraint or default is not taken
    // for a placeholder.
    return QStringLiteral("CREATE TABLE %1(\n  %2\n);")
        .arg(dialect.tableName(t.qualified()), parts.join(QStringLiteral(",\n  ")));
}

QString Catalogue::indexDdl(const IndexDecl& i, const DdlDialect& dialect) {
    return QStringLiteral("CREATE INDEX %1 ON %2(%3);")
        .arg(dialect.indexName(i), dialect.tableName(i.table), i.columns.join(QStringLiteral(", ")));
}

void Catalogue::createAll(db::SqliteConnection& connection) const {
    QString ddl = QStringLiteral("BEGIN;\n");
    QString autonomous = ddl;
    // Tables are split over two scripts, and an index must follow its table into the same one. An
    // index on an undeclared table goes to the main script.
    for (const auto& t : m_tables)
        (isAutonomous(t) ? autonomous : ddl) += tableDdl(t, DdlDialect::sqlite()) + QLatin1Char('\n');
    for (const auto& i : m_indexes) {
        const TableDecl* table = findTable(i.table);
        (table && isAutonomous(*table) ? autonomous : ddl) +=
            indexDdl(i, DdlDialect::sqlite()) + QLatin1Char('\n');
    }
    ddl += QStringLiteral("COMMIT;");
    autonomous += QStringLiteral("COMMIT;");
    // Each script has its own BEGIN and COMMIT, so a failure in the second does not undo the
    // first.
    connection.executeNative(ddl);
    connection.executeNativeAutonomous(autonomous);
    // Views are written in the server's dialect and so go through execute; the triggers below are
    // already SQLite's own SQL and go through executeNative.
    for (const auto& v : m_views) {
        db::Binds none;
        connection.execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(v.qualified, v.select), none, nullptr);
    }
    for (const auto& s : m_sequences)
        connection.createSequence(s.qualified, s.start);
    for (const auto& t : m_triggers)
        connection.executeNative(t.sqlite);
}

void Catalogue::createAll(db::PostgresConnection& connection) const {
    QStringList schemas;
    for (const auto& t : m_tables)
        if (!schemas.contains(t.schema.toUpper())) schemas << t.schema.toUpper();
    // A sequence may live in a schema that has no table. Views add no schema to the list, so a
    // view's schema must also hold a declared table or sequence.
    for (const auto& s : m_sequences)
        if (const QString schema = s.qualified.section(QLatin1Char('.'), 0, 0).toUpper();
            !schemas.contains(schema))
            schemas << schema;
    QString ddl = QStringLiteral("BEGIN;\n");
    // The role TORQA_USUARIO must already exist, or the first GRANT fails and the script with it.
    for (const auto& s : schemas)
        ddl += QStringLiteral("CREATE SCHEMA %1;\nGRANT USAGE ON SCHEMA %1 TO TORQA_USUARIO;\n").arg(s);
    for (const auto& t : m_tables)
        ddl += tableDdl(t, DdlDialect::postgres()) + QLatin1Char('\n');
    for (const auto& i : m_indexes)
        ddl += indexDdl(i, DdlDialect::postgres()) + QLatin1Char('\n');
    for (const auto& s : m_sequences)
        ddl += QStringLiteral("CREATE SEQUENCE %1 START WITH %2;\n").arg(s.qualified.toUpper()).arg(s.start);
    ddl += QStringLiteral("COMMIT;");
    connection.executeNative(ddl);
    // Here the autonomous tables are created with the others and only listed by name, in upper
    // case as setAutonomous stored them.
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
    for (const auto& t : m_triggers)
        connection.executeNative(t.postgres);
    // The accounts' group reaches every table and sequence; the accounts' table stays the owner's.
    QString grants;
    // Runs last because ON ALL TABLES reaches only the tables and views that exist at that moment;
    // one created later needs its own grant.
    for (const auto& s : schemas)
        grants += QStringLiteral(
                      "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO TORQA_USUARIO;\n"
                      "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %1 TO TORQA_USUARIO;\n")
                      .arg(s);
    connection.executeNative(grants);
}

} // namespace erp::erpdb
