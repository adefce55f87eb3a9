// What the settlement list reads of a lot: the numbers of the producer's invoices of the lot.
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

void registerAcertoPackages() {
    auto& r = db::StoredPackages::instance();
    // (lot) → "123, 124": the producer's invoice numbers of the lot in key order; NULL without one.
    r.registerFunction(
        "TORQA_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS", 1, [](db::Session& s, const db::StoredArgs& a) {
            if (a[0].isNull()) return QVariant();
            db::Binds b;
            b.set(QStringLiteral("LOTE"), qlonglong(a[0].toDouble()));
            db::ResultSet rs;
            s.execute(QStringLiteral("SELECT NUMERO FROM TORQA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_LOTE_ABATE ="
                                     " :LOTE AND NUMERO IS NOT NULL ORDER BY ID_NOTA_FISCAL_PRODUTOR"),
                      b, &rs);
            QStringList numeros;
            for (const auto& linha : rs.rows)
                numeros << linha.front().toString();
            return numeros.isEmpty() ? QVariant() : QVariant(numeros.join(QStringLiteral(", ")));
        });
}

} // namespace erp::erpdb
