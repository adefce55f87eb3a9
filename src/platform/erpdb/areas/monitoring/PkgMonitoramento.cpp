// Functions the monitoring client calls inside SQL: the CPF mask of a producer's document.
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

void registerMonitoramentoFunctions() {
    auto& r = db::StoredPackages::instance();
    // "12345678901" → "123.456.789-01"; anything but 11 digits unchanged.
    r.registerFunction("TORQA.FORMATA_CPF", 1, [](db::Session&, const db::StoredArgs& a) {
        if (a[0].isNull()) return QVariant();
        const QString d = a[0].toString();
        if (d.size() != 11) return QVariant(d);
        return QVariant(QStringLiteral("%1.%2.%3-%4").arg(d.left(3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2)));
    });
}

} // namespace erp::erpdb
