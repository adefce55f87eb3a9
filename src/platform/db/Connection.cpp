#include "platform/db/Connection.h"

namespace erp::db {

void Binds::set(const QString& name, const QVariant& value) {
    const QString key = name.toUpper();
    for (auto& [n, v] : m_items)
        if (n == key) {
            v = value;
            return;
        }
    m_items.emplace_back(key, value);
}

const QVariant* Binds::find(const QString& name) const {
    for (const auto& [n, v] : m_items)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}

} // namespace erp::db
