// Text functions the romaneio reports call inside their statements.
#include <QStringList>

#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

void registerRomaneioFunctions() {
    auto& r = db::StoredPackages::instance();
    // (order, property, lot) → the species of the lot's weighings, else those of the order's items,
    // "Boi/Vaca"; NULL when there is none.
    r.registerFunction("TORQA_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO", 3, [](Session& s, const StoredArgs& a) {
        QStringList especies;
        auto junta = [&](const char* sql, const QVariant& chave) {
            if (chave.isNull() || !especies.isEmpty()) return;
            db::Binds b;
            b.set(QStringLiteral("ID"), qlonglong(chave.toDouble()));
            db::ResultSet rs;
            s.execute(QString::fromLatin1(sql), b, &rs);
            for (const auto& linha : rs.rows)
                especies << linha.front().toString();
        };
        junta("SELECT DISTINCT E.DESCRICAO FROM TORQA_PEC.CARCACA_PESAGEM C"
              "  JOIN TORQA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO"
              " WHERE C.ID_LOTE_ABATE = :ID ORDER BY E.DESCRICAO",
              a[2]);
        junta("SELECT DISTINCT E.DESCRICAO FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I"
              "  JOIN TORQA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO"
              " WHERE I.ID_ORDEM_COMPRA_GADO = :ID ORDER BY E.DESCRICAO",
              a[0]);
        return especies.isEmpty() ? QVariant() : QVariant(especies.join(QLatin1Char('/')));
    });
}

} // namespace erp::erpdb
