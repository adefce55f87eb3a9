#pragma once
#include <memory>

#include "platform/db/ClientDataset.h" // in-memory twin, used beside queries
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Param.h"
#include "platform/db/SqlLines.h"

namespace erp::db {

class Database;

// The dataset every screen uses: SQL text in the ERP's dialect with named parameters, run on a database
// found by alias ("Data_Base") or given directly. Rows are fetched whole at Open.
class Query : public DataSet {
public:
    explicit Query(Database* database = nullptr);
    ~Query() override;

    SqlLines& SQL() { return m_sql; }
    const SqlLines& SQL() const { return m_sql; }
    void SetSQL(const QString& text) { m_sql.SetText(text); }

    QString DatabaseName; // alias; used when no database is given directly
    void SetDatabase(Database* database);
    Database* database() const override;

    Params& GetParams() { return m_params; }
    const Params& GetParams() const { return m_params; }
    Param& ParamByName(const QString& name) const { return m_params.ParamByName(name); }
    int ParamCount() const { return m_params.Count(); }

    // Master/detail: parameters without a value of their own take the master's fields of the same name;
    // the detail reopens when the master moves.
    void SetDataSource(DataSource* master);
    DataSource* GetDataSource() const { return m_master; }

    // A query typed by the user: the engine refuses any write, one statement only, stopped past the limit
    // or when Cancelled answers true.
    bool ReadOnly = false;
    ReadOnlyLimits Limits;

    void ExecSQL();
    int RowsAffected() const { return m_rowsAffected; }

protected:
    Loaded InternalOpen() override;
    void afterFieldsBuilt() override;
    void ApplyRecordNow(UpdateKind kind, Record& record) override;

private:
    class MasterLink;
    Binds currentBinds() const;
    void sqlChanged();

    SqlLines m_sql;
    Params m_params;
    Database* m_database = nullptr;
    DataSource* m_master = nullptr;
    std::unique_ptr<MasterLink> m_masterLink;
    int m_rowsAffected = 0;
    std::vector<QString> m_origins;
};

} // namespace erp::db
