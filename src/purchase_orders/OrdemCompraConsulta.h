#pragma once
// A one-off query of the order screens on "Data_Base".
#include <QString>
#include <memory>

#include "platform/db/Query.h"

namespace erp::purchase_orders {

inline std::unique_ptr<db::Query> consulta(const QString& sql) {
    auto q = std::make_unique<db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql);
    return q;
}

} // namespace erp::purchase_orders
