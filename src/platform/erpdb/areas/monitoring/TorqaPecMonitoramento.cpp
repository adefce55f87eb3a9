// The socio-environmental monitoring of the ERP: the service's ids of producers, properties and links, the
// monitoring API's domain and principal API, and every request and answer of an order kept per property.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaPecMonitoramento(Catalogue& c) {
    // An API may take its address, credentials and resources from a principal one.
    c.addColumns(QStringLiteral("TORQA_MAT.INTEGRACAO_API"),
                 {{"DOMINIO", "VARCHAR2(100)", ""}, {"ID_INTEGRACAO_API_PRINCIPAL", "NUMBER(10)", ""}});
    // The ids the monitoring service gave at registration (written outside this module).
    c.addColumns(
        QStringLiteral("TORQA_PEC.PROPRIEDADE_RURAL"),
        {{"CODIGO_FAZENDA_INTEGRACAO", "NUMBER(15)", ""}, {"ID_INTEGRACAO_VINCULO", "NUMBER(15)", ""}});
    c.addColumns(QStringLiteral("TORQA_PEC.PECUARISTA"), {{"ID_INTEGRACAO", "NUMBER(15)", ""}});
    // One row per request: SITUACAO_SOLICITACAO 0 open, 1 under analysis, 2 answered, 3 insufficient data;
    // SITUACAO_MONITORAMENTO 0 open, 1 released, 2 alert, 3 blocked.
    c.addColumns(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO"),
                 {{"ID_PROPRIEDADE_RURAL", "NUMBER(10)", ""},
                  {"ID_SOLICITACAO", "NUMBER(15)", ""},
                  {"DATA_SOLICITACAO", "DATE", ""},
                  {"USUARIO_SOLICITACAO", "VARCHAR2(30)", ""},
                  {"SITUACAO_SOLICITACAO", "NUMBER(1)", ""},
                  {"DESCRICAO_SOLICITACAO", "VARCHAR2(30)", ""},
                  {"DATA_CONCLUSAO", "DATE", ""},
                  {"ID_MONITORAMENTO", "NUMBER(15)", ""},
                  {"SITUACAO_MONITORAMENTO", "NUMBER(1)", ""},
                  {"DESCRICAO_MONITORAMENTO", "VARCHAR2(30)", ""},
                  {"MENSAGEM", "VARCHAR2(4000)", ""},
                  {"BIOMA", "VARCHAR2(200)", ""},
                  {"LATITUDE", "VARCHAR2(50)", ""},
                  {"LONGITUDE", "VARCHAR2(50)", ""},
                  {"LATITUDE_DECIMAL", "VARCHAR2(50)", ""},
                  {"LONGITUDE_DECIMAL", "VARCHAR2(50)", ""},
                  {"COORDENADAS_ALTERADAS", "VARCHAR2(10)", ""},
                  {"PARECER", "VARCHAR2(4000)", ""},
                  {"TIPO_MONITORAMENTO", "VARCHAR2(100)", ""},
                  {"DATA_MONITORAMENTO", "DATE", ""},
                  {"ANOTACOES", "VARCHAR2(4000)", ""},
                  {"STATUS", "VARCHAR2(50)", ""},
                  {"ID_SMBA", "VARCHAR2(50)", ""},
                  {"COMERCIALIZACAO", "VARCHAR2(10)", ""},
                  {"DATA_CADASTRO_PARTIDA", "DATE", ""},
                  {"USUARIO_ALTERACAO_PERTIDA", "VARCHAR2(100)", ""},
                  {"BLOCKCHAINHASH", "VARCHAR2(200)", ""},
                  {"ANALISE_CARTOGRAFICA_COMPL", "VARCHAR2(4000)", ""},
                  {"ANALISE_CARTOGRAFICA_PARECER", "VARCHAR2(4000)", ""},
                  {"LINK_PDF_RESULTADO", "VARCHAR2(1000)", ""}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_ORDEM_COMPRA_MONITORAMENTO", 1});
}

} // namespace erp::erpdb
