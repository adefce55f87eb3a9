// Demo rows of the socio-environmental monitoring: the monitoring API "SMGEO" on a peer of this
// workstation (scripts/monitoring-peer.py; TORQA_SMGEO_URL gives another address when the demo database is
// created), the purchasing parameters' API taking it as principal, and the service's ids of most producers
// and properties.
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"

namespace erp::erpdb {

void generateDemoMonitoramento(db::Session& s) {
    const QString url = qEnvironmentVariable("TORQA_SMGEO_URL", QStringLiteral("http://127.0.0.1:8091/api/"));
    // The login password is a setting like the demo users' ones; the peer reads the same variable.
    const QString senha = qEnvironmentVariable("TORQA_SMGEO_PASSWORD", QStringLiteral("demo"));
    db::Binds api;
    api.set(QStringLiteral("URL"), url);
    api.set(QStringLiteral("SENHA"), senha);
    s.execute(
        QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA,"
                       " DOMINIO) VALUES (TORQA_MAT.SQ_INTEGRACAO_API.NEXTVAL, 'SMGEO', :URL,"
                       " 'compras@valedoaraguaia.com.br', :SENHA, 'valedoaraguaia')"),
        api);
    db::ResultSet id;
    s.execute(QStringLiteral("SELECT ID_INTEGRACAO_API FROM TORQA_MAT.INTEGRACAO_API WHERE NOME = 'SMGEO'"),
              {}, &id);
    const QVariant smgeo = id.rows.front().front();
    db::Binds principal;
    principal.set(QStringLiteral("API"), smgeo);
    s.execute(QStringLiteral("UPDATE TORQA_MAT.INTEGRACAO_API SET ID_INTEGRACAO_API_PRINCIPAL = :API"
                             " WHERE NOME LIKE 'NicePlanet%'"),
              principal);
    // Resource name → path after the API's address.
    const char* const recursos[][2] = {
        {"autenticacao", "autenticacao"},
        {"solicitacao", "solicitacao"},
        {"solicitacao_consulta", "solicitacao"},
        {"monitoramento", "monitoramento"},
        {"pecuarista", "pecuarista"},
        {"propriedade", "propriedade"},
        {"vinculos", "vinculos"},
    };
    for (const auto& r : recursos) {
        db::Binds b;
        b.set(QStringLiteral("API"), smgeo);
        b.set(QStringLiteral("NOME"), QString::fromLatin1(r[0]));
        b.set(QStringLiteral("CAMINHO"), QString::fromLatin1(r[1]));
        s.execute(QStringLiteral(
                      "INSERT INTO TORQA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API,"
                      " NOME_RECURSO, STORED_PROCEDURE) VALUES (TORQA_MAT.SQ_INTEGRACAO_RECURSO.NEXTVAL,"
                      " :API, :NOME, :CAMINHO)"),
                  b);
    }
    // Every seventh property with a CAR was never registered in the service.
    s.execute(QStringLiteral("UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET CODIGO_FAZENDA_INTEGRACAO = 50000 +"
                             " ID_PROPRIEDADE_RURAL, ID_INTEGRACAO_VINCULO = 60000 + ID_PROPRIEDADE_RURAL"
                             " WHERE NUMERO_CAR IS NOT NULL AND MOD(ID_PROPRIEDADE_RURAL, 7) <> 0"));
    s.execute(QStringLiteral("UPDATE TORQA_PEC.PECUARISTA SET ID_INTEGRACAO = 40000 + ID_ENTIDADE"));
    // The orders of a company that dates its orders' validity carry one, so that their detail can be saved
    // (the monitoring numbers are written through it).
    s.execute(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET DATA_VALIDADE = DATA_ABATE + 7"
                             " WHERE DATA_VALIDADE IS NULL AND CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA"
                             " FROM TORQA_PEC.PARAMETROS WHERE UTILIZA_VALIDADE_OC = 1)"));
}

} // namespace erp::erpdb
