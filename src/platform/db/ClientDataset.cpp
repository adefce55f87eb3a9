/*
 * Builds a dataset from column definitions instead of a query. The definitions are read on opening
 * and no rows are loaded, so closing and reopening is what empties it.
 */
#include "platform/db/ClientDataset.h"

namespace erp::db {

void ClientDataset::AddFieldDef(const QString& name, FieldType type, int size) {
    m_defs.emplace_back(name, type);
    m_sizes.push_back(size);
}

void ClientDataset::CreateDataSet() {
    Close();
    Open();
}

void ClientDataset::EmptyDataSet() {
    Close();
    Open();
}

DataSet::Loaded ClientDataset::InternalOpen() {
    Loaded l;
    l.columns = m_defs;
    return l;
}

void ClientDataset::afterFieldsBuilt() {
    // Defined columns come before calculated fields, so m_sizes[i] belongs to field i.
    for (size_t i = 0; i < m_sizes.size() && int(i) < FieldCount(); ++i)
        Fields(int(i))->Size = m_sizes[i];
}

} // namespace erp::db
