// Stored functions the origin and compensation of a title call. What each computes:
// - TORQA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(invoice, option): the purchase-order numbers
//   the invoice delivered (TORQA_MAT.ORDEM_COMPRA_ENTREGUE), in their order, joined by ", "; Null when none.
//   The option is accepted and not used.
// - TORQA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(receivable, day): its VALOR less what was collected of it
//   (TORQA_FIN.RECEBIMENTO_TITULO) up to the day, never below 0; 0 for a Null or unknown receivable.
#include <QStringList>
#include <cmath>

#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

void registerTituloOrigemPackages() {
    auto& r = db::StoredPackages::instance();
    r.registerFunction(
        QStringLiteral("TORQA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA"), 2,
        [](Session& s, const StoredArgs& a) {
            if (a[0].isNull()) return QVariant(QString());
            db::Binds b;
            b.set(QStringLiteral("N"), a[0]);
            db::ResultSet rs;
            s.execute(QStringLiteral("SELECT NUMERO_ORDEM_COMPRA FROM TORQA_MAT.ORDEM_COMPRA_ENTREGUE"
                                     " WHERE SEQUENCIAL_NOTA_ENTRADA = :N"
                                     " ORDER BY ID_ORDEM_COMPRA_ENTREGUE"),
                      b, &rs);
            QStringList ordens;
            for (const auto& row : rs.rows)
                ordens << row.front().toString();
            return ordens.isEmpty() ? QVariant(QString()) : QVariant(ordens.join(QStringLiteral(", ")));
        });
    r.registerFunction(
        QStringLiteral("TORQA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"), 2, [](Session& s, const StoredArgs& a) {
            if (a[0].isNull()) return QVariant(0.0);
            db::Binds b;
            b.set(QStringLiteral("T"), a[0]);
            b.set(QStringLiteral("D"), a[1].isNull() ? 1e9 : std::floor(a[1].toDouble()) + 1);
            db::ResultSet rs;
            s.execute(
                QStringLiteral("SELECT T.VALOR, (SELECT SUM(R.VALOR) FROM TORQA_FIN.RECEBIMENTO_TITULO R"
                               " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
                               " AND R.DATA < :D) FROM TORQA_FIN.TITULO_RECEBER T"
                               " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T"),
                b, &rs);
            if (rs.rows.empty()) return QVariant(0.0);
            const auto& row = rs.rows.front();
            const double aberto =
                (row[0].isNull() ? 0 : row[0].toDouble()) - (row[1].isNull() ? 0 : row[1].toDouble());
            return QVariant(std::max(0.0, std::round(aberto * 100) / 100));
        });
}

} // namespace erp::erpdb
