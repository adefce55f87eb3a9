// TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL: the online accounting keeps what it could not post in the
// session's package state; grava_inconsistencia writes it down for the session, zera_inconsistencia
// forgets it.
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"

namespace erp::erpdb {

using db::Session;
using db::StoredArgs;

namespace {

// Queues refused documents in the session's package state and turns them into table rows on
// request. REGISTRA_INCONSISTENCIA appends to the queue, GRAVA_INCONSISTENCIA inserts one row per
// entry and empties it, and ZERA_INCONSISTENCIA empties it without writing. ID_SESSAO returns the
// number stored with the rows, which a caller can ask for before or after the write.
const QString kPending = QStringLiteral("TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.PENDENTES");
const QString kSessionId = QStringLiteral("TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.ID_SESSAO");

// Draws a number from the sequence on first use and keeps it in a package variable, so every later
// call in the session gets the same one.
qlonglong sessionId(Session& s) {
    QVariant id = s.packageVar(kSessionId);
    if (!id.isValid()) {
        id = qlonglong(s.connection().nextval(QStringLiteral("TORQA_FIS.SQ_SESSAO_INCONSISTENCIA")));
        s.setPackageVar(kSessionId, id);
    }
    return id.toLongLong();
}

} // namespace

void registerInconsistenciaContabilPackage() {
    auto& r = db::StoredPackages::instance();
    r.registerFunction("TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.ID_SESSAO", 0,
                       [](Session& s, const StoredArgs&) { return QVariant(sessionId(s)); });
    // Called by the accounting for each document it refuses: company, date, key, species, document,
    // description.
    r.registerProcedure("TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA", 6,
                        [](Session& s, const StoredArgs& a) {
                            // An unset variable reads as an empty list, so the first refusal needs
                            // no preparation. The list is a copy and has to be stored back after
                            // the append.
                            QVariantList pending = s.packageVar(kPending).toList();
                            // The outer QVariant keeps the six arguments together as one entry;
                            // appending the bare list would add its values one by one, giving
                            // twelve entries for two refusals.
                            pending.append(QVariant(QVariantList(a.begin(), a.end())));
                            s.setPackageVar(kPending, pending);
                            return QVariant();
                        });
    r.registerProcedure(
        "TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, [](Session& s, const StoredArgs&) {
            const QVariantList pending = s.packageVar(kPending).toList();
            const qlonglong id = sessionId(s);
            for (const QVariant& row : pending) {
                // Positions 0 to 5 follow the argument order of REGISTRA_INCONSISTENCIA, so both
                // must change together.
                const QVariantList v = row.toList();
                db::Binds b;
                b.set(QStringLiteral("ID_SESSAO"), id);
                b.set(QStringLiteral("CODIGO_EMPRESA"), v.value(0));
                b.set(QStringLiteral("DATA"), v.value(1));
                b.set(QStringLiteral("CHAVE"), v.value(2));
                b.set(QStringLiteral("ESPECIE"), v.value(3));
                b.set(QStringLiteral("DOCUMENTO"), v.value(4));
                b.set(QStringLiteral("DESCRICAO_ERRO"), v.value(5));
                s.execute(QStringLiteral("INSERT INTO TORQA_FIS.INCONSISTENCIA_CONTABILIZACAO (ID_SESSAO,"
                                         " CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
                                         " VALUES (:ID_SESSAO, :CODIGO_EMPRESA, :DATA, :CHAVE, :ESPECIE,"
                                         " :DOCUMENTO, :DESCRICAO_ERRO)"),
                          b);
            }
            // Emptied so that a second call does not insert the same rows again. The session
            // number stays, and later batches share it.
            s.setPackageVar(kPending, QVariant());
            return QVariant();
        });
    r.registerProcedure("TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0,
                        [](Session& s, const StoredArgs&) {
                            // Rows already inserted and the session number are left alone.
                            s.setPackageVar(kPending, QVariant());
                            return QVariant();
                        });
}

} // namespace erp::erpdb
