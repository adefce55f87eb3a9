#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace erp::db {
class SqliteConnection;
class PostgresConnection;
} // namespace erp::db

namespace erp::erpdb {

struct ColumnDecl {
    QString name;
    QString type;       // the server's declared type: "VARCHAR2(60)", "NUMBER(15,2)", "DATE", "BLOB"
    QString constraint; // "NOT NULL", "DEFAULT 0"...
};

struct TableDecl {
    QString schema; // "TORQA_PEC"
    QString name;   // "ORDEM_COMPRA_GADO"
    std::vector<ColumnDecl> columns;
    QStringList primaryKey;
    QStringList extra; // further table constraints in SQLite syntax (UNIQUE(...), FOREIGN KEY ...)
    QString qualified() const { return schema + QLatin1Char('.') + name; }
};

struct SequenceDecl {
    QString qualified; // "TORQA_PEC.SQ_ORDEM_COMPRA_GADO"
    qint64 start = 1;
};

struct IndexDecl {
    QString table; // qualified
    QString name;
    QStringList columns;
};

struct ViewDecl {
    QString qualified;
    QString select; // in the server's dialect
};

// What the database does by itself when rows change (an ERP trigger), written once per driver in the
// driver's own SQL; created after the tables and views.
struct TriggerDecl {
    QString name;
    QString sqlite;
    QString postgres;
};

// How a driver writes the declared tables: the declared types as its own, first match wins, with the CHECK
// that enforces a declared limit the type itself does not; its names for tables and indexes.
struct TypeMapping {
    const char* declared; // a regular expression over the declared type, upper case, whole
    const char* type;     // the driver's type, \1.. for the captures; empty: the type as declared
    const char* check;    // the column's CHECK, {column} {name} and \1.. in it; empty: none
};

struct DdlDialect {
    std::vector<TypeMapping> types;
    QString (*tableName)(const QString& qualified); // "TORQA_PEC.LOTE_ABATE" as the driver names it
    QString (*indexName)(const IndexDecl& index);
    QString (*constraint)(const QString& text); // a constraint written for SQLite as the driver reads it

    static const DdlDialect& sqlite();   // declared types kept; lengths and precisions by CHECK
    static const DdlDialect& postgres(); // VARCHAR/NUMERIC of the declared sizes, which enforce them
};

// The ERP database as this project provides it: every table, sequence and view declared once; the DDL
// comes from the declarations.
class Catalogue {
public:
    static Catalogue& instance(); // filled on first use by every area's declarations, by rank

    void add(TableDecl table) { m_tables.push_back(std::move(table)); }
    void add(SequenceDecl seq) { m_sequences.push_back(std::move(seq)); }
    void add(ViewDecl view) { m_views.push_back(std::move(view)); }
    void add(TriggerDecl trigger) { m_triggers.push_back(std::move(trigger)); }
    void add(IndexDecl index) { m_indexes.push_back(std::move(index)); }

    const std::vector<TableDecl>& tables() const { return m_tables; }
    const std::vector<SequenceDecl>& sequences() const { return m_sequences; }
    const TableDecl* findTable(const QString& qualified) const;
    // Columns a later area needs on a table declared earlier, after its own; a missing table throws.
    void addColumns(const QString& qualified, const std::vector<ColumnDecl>& columns);
    // A later area's wider type for a column declared earlier (a longer text); a missing column throws.
    void widenColumn(const QString& qualified, const QString& column, const QString& type);
    // Tables whose rows survive every transaction's rollback (the call log): kept in a file of their own.
    void setAutonomous(const QString& qualified) { m_autonomous << qualified.toUpper(); }
    bool isAutonomous(const TableDecl& table) const {
        return m_autonomous.contains(table.qualified().toUpper());
    }

    // Creates every table, view and sequence on a fresh connection.
    void createAll(db::SqliteConnection& connection) const;
    // The same on a PostgreSQL base: schemas, sequences and roles' rights are the server's own.
    void createAll(db::PostgresConnection& connection) const;
    // The table's CREATE TABLE in a driver's names and types (DdlDialect::sqlite(), DdlDialect::postgres()).
    static QString tableDdl(const TableDecl& table, const DdlDialect& dialect);
    static QString indexDdl(const IndexDecl& index, const DdlDialect& dialect);

private:
    std::vector<TableDecl> m_tables;
    std::vector<SequenceDecl> m_sequences;
    std::vector<ViewDecl> m_views;
    std::vector<TriggerDecl> m_triggers;
    QStringList m_autonomous;
    std::vector<IndexDecl> m_indexes;
};

} // namespace erp::erpdb
