// The release of an order's settlement under a raw-material contract. The ERP's procedure checks that the
// order can be settled at its contract price and writes nothing: the module records the indicator values
// and the release columns itself, so that undoing the release (which calls no procedure) leaves nothing
// of it behind.
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {

QVariant primeiro(Session& s, const QString& sql, const db::Binds& b) {
    db::ResultSet rs;
    s.execute(sql, b, &rs);
    return rs.rows.empty() ? QVariant() : rs.rows.front().front();
}

} // namespace

void registerContratosPackages() {
    auto& r = db::StoredPackages::instance();
    // (order): refuses an order that doesn't exist, has no contract, has a slaughter lot still open, or
    // has no indicator values recorded for it.
    r.registerProcedure(
        "TORQA_PEC.PKG_ORDEM_COMPRA_GADO.LIBERAR_ACERTO", 1, [](Session& s, const StoredArgs& a) {
            if (a[0].isNull())
                throw db::RaiseApplicationError(20401, QStringLiteral("Ordem de compra não informada."));
            db::Binds b;
            b.set(QStringLiteral("ID"), qlonglong(a[0].toDouble()));
            const QVariant contrato =
                primeiro(s,
                         QStringLiteral("SELECT NVL(ID_CONTRATO_MP, 0) FROM TORQA_PEC.ORDEM_COMPRA_GADO"
                                        " WHERE ID_ORDEM_COMPRA_GADO = :ID"),
                         b);
            if (!contrato.isValid() || contrato.isNull())
                throw db::RaiseApplicationError(20402, QStringLiteral("Ordem de compra não encontrada."));
            if (contrato.toDouble() <= 0)
                throw db::RaiseApplicationError(
                    20403, QStringLiteral("Ordem de compra sem contrato de matéria-prima."));
            if (primeiro(
                    s,
                    QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO ="
                                   " :ID AND DATA_ENCERRAMENTO IS NULL"),
                    b)
                    .toInt() > 0)
                throw db::RaiseApplicationError(20404,
                                                QStringLiteral("Abate da ordem de compra não encerrado."));
            if (primeiro(s,
                         QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR"
                                        " WHERE ID_ORDEM_COMPRA_GADO = :ID"),
                         b)
                    .toInt() == 0)
                throw db::RaiseApplicationError(
                    20405, QStringLiteral("Indicadores da ordem de compra não registrados."));
            return QVariant();
        });
}

} // namespace erp::erpdb
