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

// The ERP database as this project provides it: every table, sequence and view declared once; the DDL
// comes from the declarations.
class Catalogue {
public:
    static Catalogue& instance(); // filled on first use by every schema's declarations

    void add(TableDecl table) { m_tables.push_back(std::move(table)); }
    void add(SequenceDecl seq) { m_sequences.push_back(std::move(seq)); }
    void add(ViewDecl view) { m_views.push_back(std::move(view)); }
    void add(IndexDecl index) { m_indexes.push_back(std::move(index)); }

    const std::vector<TableDecl>& tables() const { return m_tables; }
    const std::vector<SequenceDecl>& sequences() const { return m_sequences; }
    const TableDecl* findTable(const QString& qualified) const;
    // Columns a later area needs on a table declared earlier, after its own; a missing table throws.
    void addColumns(const QString& qualified, const std::vector<ColumnDecl>& columns);
    // Tables whose rows survive every transaction's rollback (the call log): kept in a file of their own.
    void setAutonomous(const QString& qualified) { m_autonomous << qualified.toUpper(); }
    bool isAutonomous(const TableDecl& table) const {
        return m_autonomous.contains(table.qualified().toUpper());
    }

    // Creates every table, view and sequence on a fresh connection.
    void createAll(db::SqliteConnection& connection) const;
    // The same on a PostgreSQL base: schemas, sequences and roles' rights are the server's own.
    void createAll(db::PostgresConnection& connection) const;
    // The declared lengths and precisions are enforced with the server's errors.
    static QString tableDdl(const TableDecl& table);
    // The table in PostgreSQL's types, which enforce the declared lengths and precisions themselves.
    static QString postgresTableDdl(const TableDecl& table);

private:
    std::vector<TableDecl> m_tables;
    std::vector<SequenceDecl> m_sequences;
    std::vector<ViewDecl> m_views;
    QStringList m_autonomous;
    std::vector<IndexDecl> m_indexes;
};

// Each schema file provides one of these; Catalogue::instance() calls them all in order.
void declareTorqa(Catalogue& c);
void declareTorqaFis(Catalogue& c);
void declareTorqaVen(Catalogue& c);
void declareTorqaMat(Catalogue& c);
void declareTorqaFin(Catalogue& c);
void declareTorqaPec(Catalogue& c);
void declareTorqaPecOrdemCompra(Catalogue& c);
void declareTorqaPcp(Catalogue& c);
void declareTorqaRh(Catalogue& c);
void declareTorqaNfe(Catalogue& c);
void declareTorqaPecPrecos(Catalogue& c);
void declareTorqaPecEscala(Catalogue& c);
void declareTorqaPecDocumentos(Catalogue& c);
void declareTorqaPecAprovacao(Catalogue& c);
void declareTorqaGer(Catalogue& c);
void declareTorqaFinVencimentos(Catalogue& c);
void declareTorqaPecMonitoramento(Catalogue& c);
void declareTorqaPecLotes(Catalogue& c);
void declareTorqaLotesAcerto(Catalogue& c);
void declareTorqaPecLoteOperacoes(Catalogue& c);
void declareTorqaPecRomaneio(Catalogue& c);
void declareTorqaPecRomaneioRelatorios(Catalogue& c);
void declareTorqaPecContratos(Catalogue& c);
void declareTorqaPecAcerto(Catalogue& c);
// Payable titles and their neighbours, the suppliers, the permitted-companies view.
void declareTorqaFinTitulos(Catalogue& c);

} // namespace erp::erpdb
