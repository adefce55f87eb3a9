// The stored routines of the operations on a lot after slaughter: its release for invoicing and the undo,
// the reopening and closing of its weighing, the typification bonuses of its weighings, and the
// replication switch the weighing updates are wrapped in (nothing to switch in this stand-in).
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {

db::Binds chave(const QVariant& v) {
    db::Binds b;
    b.set(QStringLiteral("ID"), qlonglong(v.toDouble()));
    return b;
}

db::ResultSet lote(Session& s, const QVariant& id) {
    if (id.isNull()) throw db::RaiseApplicationError(20301, QStringLiteral("Lote de abate não informado."));
    db::ResultSet rs;
    s.execute(QStringLiteral("SELECT DATA_LIBERACAO_FAT, DATA_ENCERRAMENTO FROM TORQA_PEC.LOTE_ABATE"
                             " WHERE ID_LOTE_ABATE = :ID"),
              chave(id), &rs);
    if (rs.rows.empty())
        throw db::RaiseApplicationError(20302, QStringLiteral("Lote de abate não encontrado."));
    return rs;
}

// Sets a column of the lot only when it is in the state asked, so that a lot another user changed in
// between is refused rather than changed twice.
void muda(Session& s, const QVariant& id, const QString& set, const QString& onde, int codigo,
          const QString& recusa) {
    lote(s, id);
    if (s.execute(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET %1 WHERE ID_LOTE_ABATE = :ID AND %2")
                      .arg(set, onde),
                  chave(id), nullptr) == 0)
        throw db::RaiseApplicationError(codigo, recusa);
}

} // namespace

void registerLoteOperacoesPackages() {
    auto& r = db::StoredPackages::instance();
    r.registerProcedure(
        "TORQA_PEC.PKG_LOTE_ABATE.LIBERAR_FATURAMENTO", 1, [](Session& s, const StoredArgs& a) {
            muda(s, a[0], QStringLiteral("DATA_LIBERACAO_FAT = SYSDATE"),
                 QStringLiteral("DATA_LIBERACAO_FAT IS NULL AND DATA_LIBERACAO_FAT_WF IS NULL"), 20311,
                 QStringLiteral("Lote já liberado para faturamento."));
            return QVariant();
        });
    r.registerProcedure(
        "TORQA_PEC.PKG_LOTE_ABATE.DESFAZER_LIBERACAO_FATURAMENTO", 1, [](Session& s, const StoredArgs& a) {
            db::ResultSet acerto;
            s.execute(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ACERTO_LOTE AL, TORQA_PEC.ACERTO A"
                                     " WHERE A.ID_ACERTO = AL.ID_ACERTO AND AL.ID_LOTE_ABATE = :ID"
                                     " AND NVL(A.CANCELADO, 0) <> 1"),
                      chave(a[0]), &acerto);
            if (!acerto.rows.empty() && acerto.rows.front().front().toInt() > 0)
                throw db::RaiseApplicationError(20313, QStringLiteral("Lote com acerto não cancelado."));
            muda(s, a[0], QStringLiteral("DATA_LIBERACAO_FAT = NULL, DATA_LIBERACAO_FAT_WF = NULL"),
                 QStringLiteral("(DATA_LIBERACAO_FAT IS NOT NULL OR DATA_LIBERACAO_FAT_WF IS NOT NULL)"),
                 20312, QStringLiteral("Lote não liberado para faturamento."));
            return QVariant();
        });
    // (lot, company): reopens the lot's weighing.
    r.registerProcedure("TORQA_PEC.PKG_LOTE_ABATE.LIBERAR_PESAGEM", 2, [](Session& s, const StoredArgs& a) {
        lote(s, a[0]);
        s.execute(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL,"
                                 " USUARIO_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = :ID"),
                  chave(a[0]), nullptr);
        return QVariant();
    });
    // (lot, company): closes the lot's weighing with the date and the session's user.
    r.registerProcedure("TORQA_PEC.PKG_LOTE_ABATE.ENCERRAR_PESAGEM", 2, [](Session& s, const StoredArgs& a) {
        lote(s, a[0]);
        db::Binds b = chave(a[0]);
        b.set(QStringLiteral("USUARIO"), s.user());
        s.execute(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = SYSDATE,"
                                 " USUARIO_ENCERRAMENTO = :USUARIO WHERE ID_LOTE_ABATE = :ID"),
                  b, nullptr);
        return QVariant();
    });
    // (lot, company): the typification bonuses live in the pricing tables this stand-in does not keep;
    // an unknown lot is refused as the server does.
    r.registerProcedure("TORQA_PEC.PKG_CARCACA_PESAGEM.ATUALIZA_BONUS_TIPIFICACAO", 2,
                        [](Session& s, const StoredArgs& a) {
                            lote(s, a[0]);
                            return QVariant();
                        });
    r.registerProcedure("TORQA.PKG_RPL.ENABLE_REPLICATION_MODE", 0,
                        [](Session&, const StoredArgs&) { return QVariant(); });
    r.registerProcedure("TORQA.PKG_RPL.DISABLE_REPLICATION_MODE", 0,
                        [](Session&, const StoredArgs&) { return QVariant(); });
}

} // namespace erp::erpdb
