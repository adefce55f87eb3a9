// Functions the order's advances call inside SQL: the ICMS advance amount the database proposes for an
// order, and whether a ledger account has child accounts (only leaves take postings).
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

namespace {

QVariant primeiro(db::Session& s, const QString& sql, const db::Binds& b) {
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

} // namespace

void registerAdiantamentoFunctions() {
    auto& r = db::StoredPackages::instance();
    // The company's rate (12 per cent when unset) of the order's total, rounded to cents; 0 without order.
    r.registerFunction(
        "TORQA_PEC.PKG_ADIANTAMENTO_COMPRA_GADO.VALOR_ADIANTAMENTO_ICMS", 1,
        [](db::Session& s, const db::StoredArgs& a) -> QVariant {
            if (a[0].isNull()) return 0.0;
            db::Binds b;
            b.set(QStringLiteral("ID"), a[0]);
            const QVariant v = primeiro(
                s,
                QStringLiteral(
                    "SELECT ROUND(NVL(C.VALOR_TOTAL, 0) * NVL(P.ALIQUOTA_ADIANTAMENTO_ICMS, 12) / 100, 2)"
                    " FROM TORQA_PEC.ORDEM_COMPRA_GADO C, TORQA_PEC.PARAMETROS P"
                    " WHERE C.ID_ORDEM_COMPRA_GADO = :ID AND P.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA"),
                b);
            return v.isNull() ? QVariant(0.0) : v;
        });
    // (company, account) → 1 when another account of the company is classified below it, else 0.
    r.registerFunction(
        "TORQA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", 2,
        [](db::Session& s, const db::StoredArgs& a) -> QVariant {
            db::Binds b;
            b.set(QStringLiteral("EMPRESA"), a[0]);
            b.set(QStringLiteral("CONTA"), a[1]);
            const QVariant n = primeiro(
                s,
                QStringLiteral("SELECT COUNT(*) FROM TORQA_FIS.CONTA_CONTABIL F, TORQA_FIS.CONTA_CONTABIL P"
                               " WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.CONTA = :CONTA"
                               " AND F.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                               " AND F.CLASSIFICACAO LIKE P.CLASSIFICACAO || '.%'"),
                b);
            return n.toDouble() > 0 ? 1 : 0;
        });
}

} // namespace erp::erpdb
