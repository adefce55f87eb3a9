/*
 * Points the log statement at the shared connection by name and sets its call text once, so
 * gravarLog only binds values and executes.
 */
#include "integrations/U_DataModuleValtorinAPI.h"

TDMValtorinAPI::TDMValtorinAPI() {
    Q_InsereLog.DatabaseName = QStringLiteral("data_base");
    Q_InsereLog.SetSQL(QStringLiteral(
        "begin\n"
        "  torqa_mat.pkg_integracao_log.inserir_log(:p_id_integracao_recurso, :p_identificador, :p_chave,\n"
        "    :p_situacao, :p_jsonEnvio, :p_jsonRetorno, :p_mensagemRetorno, :p_resolve_pendencia,\n"
        "    :p_id_valtorinapi_contingencia);\n"
        "end;"));
}
