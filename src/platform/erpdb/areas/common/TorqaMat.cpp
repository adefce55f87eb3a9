// Schema TORQA_MAT: outside-service integration endpoints.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaMat(Catalogue& c) {
    c.add(TableDecl{"TORQA_MAT",
                    "INTEGRACAO_API",
                    {{"ID_INTEGRACAO_API", "NUMBER(10)", "NOT NULL"},
                     {"NOME", "VARCHAR2(100)", "NOT NULL"},
                     {"URL", "VARCHAR2(500)", ""},
                     {"USUARIO", "VARCHAR2(100)", ""},
                     {"SENHA", "VARCHAR2(200)", ""},
                     {"TOKEN", "VARCHAR2(500)", ""},
                     {"REPROCESSA_SALDO_PELA_OC", "NUMBER(1)", ""}},
                    {"ID_INTEGRACAO_API"},
                    {}});
    c.add(SequenceDecl{"TORQA_MAT.SQ_INTEGRACAO_API", 1});
    c.add(TableDecl{"TORQA_MAT",
                    "INTEGRACAO_RECURSO",
                    {{"ID_INTEGRACAO_RECURSO", "NUMBER(10)", "NOT NULL"},
                     {"ID_INTEGRACAO_API", "NUMBER(10)", "NOT NULL"},
                     {"NOME_RECURSO", "VARCHAR2(100)", "NOT NULL"},
                     {"STORED_PROCEDURE", "VARCHAR2(200)", ""},
                     {"FREQUENCIA", "NUMBER(10)", ""},
                     {"ID_JOB", "NUMBER(10)", ""},
                     {"PONTEIRO_INTEGRACAO", "DATE", ""},
                     {"ULTIMA_MENSAGEM", "VARCHAR2(200)", ""},
                     {"RESOLVE_AUTOMATICO", "NUMBER(1)", ""}},
                    {"ID_INTEGRACAO_RECURSO"},
                    {}});
    c.add(SequenceDecl{"TORQA_MAT.SQ_INTEGRACAO_RECURSO", 1});
    // One row per outside call; RESOLVE_INTEGRACAO 1 while the call still has to be repeated, settled by
    // the later row ID_RESOLVE_INTEGRACAO.
    c.add(TableDecl{"TORQA_MAT",
                    "INTEGRACAO_LOG",
                    {{"ID_INTEGRACAO_LOG", "NUMBER(15)", "NOT NULL"},
                     {"ID_INTEGRACAO_RECURSO", "NUMBER(10)", ""},
                     {"TIMESTAMP_LOG", "DATE", ""},
                     {"IDENTIFICADOR", "VARCHAR2(200)", ""},
                     {"CHAVE", "VARCHAR2(200)", ""},
                     {"SITUACAO", "VARCHAR2(100)", ""},
                     {"JSON_ENVIO", "CLOB", ""},
                     {"JSON_RETORNO", "CLOB", ""},
                     {"MENSAGEM_RETORNO", "CLOB", ""},
                     {"RESOLVE_INTEGRACAO", "NUMBER(1)", ""},
                     {"ID_RESOLVE_INTEGRACAO", "NUMBER(15)", ""},
                     {"ID_VALTORINAPI_CONTINGENCIA", "NUMBER(15)", ""}},
                    {"ID_INTEGRACAO_LOG"},
                    {}});
    c.add(SequenceDecl{"TORQA_MAT.SQ_INTEGRACAO_LOG", 1});
    // The integration client writes the call log and the resource's last state while the approval may hold
    // its transaction open on the shared connection: both survive that transaction's rollback. (The
    // resource therefore keeps no foreign key to its API: the two live in different files.)
    c.setAutonomous(QStringLiteral("TORQA_MAT.INTEGRACAO_LOG"));
    c.setAutonomous(QStringLiteral("TORQA_MAT.INTEGRACAO_RECURSO"));
    // Natures of operation, entry-note categories and payment forms of purchases.
    c.add(TableDecl{
        "TORQA_MAT",
        "NATUREZA_OPERACAO",
        {{"CODIGO_NATUREZA_OPERACAO", "NUMBER(10)", "NOT NULL"}, {"NOME", "VARCHAR2(100)", "NOT NULL"}},
        {"CODIGO_NATUREZA_OPERACAO"},
        {}});
    c.add(TableDecl{"TORQA_MAT",
                    "CATEGORIA_NOTA_ENTRADA",
                    {{"SEQUENCIAL_CATEGORIA_ENTRADA", "NUMBER(10)", "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(100)", "NOT NULL"},
                     {"ATIVA", "NUMBER(1)", "DEFAULT 1"}},
                    {"SEQUENCIAL_CATEGORIA_ENTRADA"},
                    {}});
    c.add(TableDecl{"TORQA_MAT",
                    "FORMA_PAGAMENTO",
                    {{"CODIGO_FORMA_PAGAMENTO", "NUMBER(10)", "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(100)", "NOT NULL"},
                     {"DIAS", "NUMBER(5)", ""},
                     // 'VI' cash, 'PR' term.
                     {"DATA", "DATE", ""},
                     {"TIPO", "VARCHAR2(2)", ""}},
                    {"CODIGO_FORMA_PAGAMENTO"},
                    {}});
    // Entry notes (the producer's invoices of an order); CODIGO_FORNECEDOR is the supplier's entity id.
    c.add(TableDecl{"TORQA_MAT",
                    "NOTA_ENTRADA",
                    {{"SEQUENCIAL_NOTA_ENTRADA", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_FORNECEDOR", "NUMBER(10)", ""},
                     {"ID_ORDEM_COMPRA_GADO", "NUMBER(10)", ""}},
                    {"SEQUENCIAL_NOTA_ENTRADA"},
                    {}});
    // Warehouses; TERCEIROS 2 holds stock of others, related to their owner entity.
    c.add(TableDecl{"TORQA_MAT",
                    "ALMOXARIFADO",
                    {{"ID_ALMOXARIFADO", "NUMBER(10)", "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(60)", ""},
                     {"TERCEIROS", "NUMBER(1)", ""},
                     {"ID_ENTIDADE_RELACIONADA", "NUMBER(10)", ""}},
                    {"ID_ALMOXARIFADO"},
                    {}});
    c.add(TableDecl{"TORQA_MAT",
                    "ENDERECO_ALMOXARIFADO",
                    {{"ID_ENDERECO_ALMOXARIFADO", "NUMBER(10)", "NOT NULL"},
                     {"ID_ALMOXARIFADO", "NUMBER(10)", "NOT NULL"}},
                    {"ID_ENDERECO_ALMOXARIFADO"},
                    {}});
    c.add(ViewDecl{
        "TORQA_MAT.V_ALMOXARIFADO",
        "SELECT ID_ALMOXARIFADO, DESCRICAO, TERCEIROS, ID_ENTIDADE_RELACIONADA FROM TORQA_MAT.ALMOXARIFADO"});
}

} // namespace erp::erpdb
