#pragma once
#include <utility>
#include <vector>

#include "platform/db/DataSet.h"

namespace erp::db {

// An in-memory dataset with the same field API (result lists, criteria rows).
class ClientDataset : public DataSet {
public:
    void AddFieldDef(const QString& name, FieldType type, int size = 0);
    void ClearFieldDefs() {
        m_defs.clear();
        m_sizes.clear();
    }
    void CreateDataSet();
    void EmptyDataSet();

protected:
    Loaded InternalOpen() override;
    void afterFieldsBuilt() override;

private:
    std::vector<std::pair<QString, FieldType>> m_defs;
    std::vector<int> m_sizes;
};

} // namespace erp::db
