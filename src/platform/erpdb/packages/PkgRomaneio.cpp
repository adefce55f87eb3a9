// Text functions the romaneio reports call inside their statements.
#include <QStringList>

#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {

QStringList lista(Session& s, const char* sql, const QVariant& chave) {
    QStringList out;
    if (chave.isNull()) return out;
    db::Binds b;
    b.set(QStringLiteral("ID"), qlonglong(chave.toDouble()));
    db::ResultSet rs;
    s.execute(QString::fromLatin1(sql), b, &rs);
    for (const auto& linha : rs.rows)
        out << linha.front().toString();
    return out;
}

QVariant textoOuNulo(const QStringList& l) {
    return l.isEmpty() ? QVariant() : QVariant(l.join(QStringLiteral(", ")));
}

} // namespace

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
    // The producer's invoices of a lot (PKG_LOTE_ABATE.NOTAS_FISCAIS) are the settlement area's.
    // (order, lot, 0) → the transit permits of the lot.
    r.registerFunction("TORQA_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE", 3, [](Session& s, const StoredArgs& a) {
        return textoOuNulo(lista(s,
                                 "SELECT NUMERO FROM TORQA_PEC.LOTE_ABATE_DOCUMENTO WHERE ID_LOTE_ABATE = :ID"
                                 " AND TIPO = 'GTA' ORDER BY NUMERO",
                                 a[1]));
    });
    // (order) → the producer's Funrural rate in percent, the order's own (0 without one).
    r.registerFunction("TORQA_PEC.PKG_PARAMETROS.ALIQUTA_FUNRURAL_PECUARISTA", 1,
                       [](Session& s, const StoredArgs& a) {
                           const QStringList v = lista(s,
                                                       "SELECT NVL(ALIQUOTA_FUNRURAL, 0) FROM"
                                                       " TORQA_PEC.ORDEM_COMPRA_GADO WHERE"
                                                       " ID_ORDEM_COMPRA_GADO = :ID",
                                                       a[0]);
                           return v.isEmpty() ? QVariant(0.0) : QVariant(v.front().toDouble());
                       });
    // (order, species) → the levy per head of the species (0 without one).
    r.registerFunction(
        "TORQA_PEC.PKG_PARAMETROS.VALOR_FUNDESA_CABECA", 2, [](Session& s, const StoredArgs& a) {
            const QStringList v = lista(
                s,
                "SELECT NVL(VALOR_FUNDESA_CABECA, 0) FROM TORQA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :ID",
                a[1]);
            return v.isEmpty() ? QVariant(0.0) : QVariant(v.front().toDouble());
        });
}

} // namespace erp::erpdb
