// TORQA_MAT's integration-log package: one call-log row per call of an outside service.
#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/erpdb/ErpDatabase.h"

namespace erp::erpdb {

// Turns one nine-argument call into one INSERT into the integration log. Arguments are read by
// position, so the binds must follow the parameter order listed below. The key comes from the
// sequence and the time from SYSDATE inside the statement, and the procedure hands neither back to
// its caller.
void registerIntegracaoLogPackage() {
    auto& r = db::StoredPackages::instance();
    // (recurso, identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno,
    //  resolve_pendencia, id_valtorinapi_contingencia)
    r.registerProcedure(
        "TORQA_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG", 9, [](db::Session& s, const db::StoredArgs& a) {
            db::Binds b;
            b.set(QStringLiteral("RECURSO"), a[0]);
            b.set(QStringLiteral("IDENTIFICADOR"), a[1]);
            b.set(QStringLiteral("CHAVE"), a[2]);
            b.set(QStringLiteral("SITUACAO"), a[3]);
            b.set(QStringLiteral("ENVIO"), a[4]);
            b.set(QStringLiteral("RETORNO"), a[5]);
            b.set(QStringLiteral("MENSAGEM"), a[6]);
            // NULL is stored as 0, so a call logged without the flag is not marked as still to be
            // repeated; a given 0 or 1 passes unchanged.
            b.set(QStringLiteral("RESOLVE"), a[7].isNull() ? QVariant(0) : a[7]);
            b.set(QStringLiteral("CONTINGENCIA"), a[8]);
            // ID_RESOLVE_INTEGRACAO is not in the column list, so a new row starts with it NULL.
            s.execute(
                QStringLiteral(
                    "INSERT INTO TORQA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
                    "TIMESTAMP_LOG,"
                    " IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO,"
                    " RESOLVE_INTEGRACAO, ID_VALTORINAPI_CONTINGENCIA)"
                    " VALUES (TORQA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :RECURSO, SYSDATE, :IDENTIFICADOR, :CHAVE,"
                    " :SITUACAO, :ENVIO, :RETORNO, :MENSAGEM, :RESOLVE, :CONTINGENCIA)"),
                b);
            return QVariant();
        });
}

} // namespace erp::erpdb
