// The daily purchase allowance: an order's instalments are what the company bought on their due dates.
// Reprocessing an order sets, for every allowance day of the company on which the order has an
// instalment, the bought value to the instalments of the company's orders that are not cancelled and the
// cash available to the foreseen cash less what was bought and invoiced.
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

void registerAlcadaCompraDiaria() {
    auto& r = db::StoredPackages::instance();
    // (company, order)
    r.registerProcedure(
        "TORQA_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC", 2,
        [](Session& s, const StoredArgs& a) {
            if (a[0].isNull() || a[1].isNull()) return QVariant();
            db::Binds b;
            b.set(QStringLiteral("EMPRESA"), qlonglong(a[0].toDouble()));
            b.set(QStringLiteral("OC"), qlonglong(a[1].toDouble()));
            s.execute(
                QStringLiteral(
                    "UPDATE TORQA_PEC.ALCADA_COMPRA_DIARIA SET VALOR_COMPRADO ="
                    " (SELECT ROUND(NVL(SUM(P.VALOR_PARCELA), 0), 2)"
                    " FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P, TORQA_PEC.ORDEM_COMPRA_GADO O"
                    " WHERE P.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"
                    " AND O.CODIGO_EMPRESA = TORQA_PEC.ALCADA_COMPRA_DIARIA.CODIGO_EMPRESA"
                    " AND NVL(O.SITUACAO, 'PE') <> 'CA'"
                    " AND TRUNC(P.DATA) = TORQA_PEC.ALCADA_COMPRA_DIARIA.DATA)"
                    " WHERE CODIGO_EMPRESA = :EMPRESA AND DATA IN (SELECT TRUNC(P2.DATA)"
                    " FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P2 WHERE P2.ID_ORDEM_COMPRA_GADO = :OC)"),
                b);
            s.execute(
                QStringLiteral(
                    "UPDATE TORQA_PEC.ALCADA_COMPRA_DIARIA SET CAIXA_DISPONIVEL ="
                    " ROUND(NVL(CAIXA_PREVISTO, 0) - NVL(VALOR_COMPRADO, 0) - NVL(VALOR_FATURADO, 0), 2)"
                    " WHERE CODIGO_EMPRESA = :EMPRESA AND DATA IN (SELECT TRUNC(P2.DATA)"
                    " FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P2 WHERE P2.ID_ORDEM_COMPRA_GADO = :OC)"),
                b);
            return QVariant();
        });
}

} // namespace erp::erpdb
