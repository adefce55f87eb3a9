// Schema TORQA_FIS: companies, the online accounting's inconsistencies.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaFis(Catalogue& c) {
    c.add(TableDecl{"TORQA_FIS",
                    "EMPRESA",
                    {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                     {"RAZAO_SOCIAL", "VARCHAR2(100)", "NOT NULL"},
                     {"NOME_FANTASIA", "VARCHAR2(60)", ""},
                     {"CNPJ", "VARCHAR2(14)", ""},
                     {"CGC", "VARCHAR2(18)", ""},
                     {"UF", "VARCHAR2(2)", ""},
                     {"CIDADE", "VARCHAR2(60)", ""},
                     {"LOGOTIPO", "BLOB", ""},
                     // Address and contacts printed on the order; the buyers' mailbox the orders are sent
                     // from (SENHA_AUTENTICACAO only as the mail layer's Encrypt returns it).
                     {"ENDERECO", "VARCHAR2(100)", ""},
                     {"NUMERO", "VARCHAR2(20)", ""},
                     {"FONE", "VARCHAR2(20)", ""},
                     {"FAX", "VARCHAR2(20)", ""},
                     {"INSCRICAO_ESTADUAL", "VARCHAR2(20)", ""},
                     {"SMTP", "VARCHAR2(100)", ""},
                     {"PORTA", "NUMBER(5)", ""},
                     {"POP3", "NUMBER(5)", ""},
                     {"PORTA_INTERNET", "NUMBER(5)", ""},
                     {"POSSUI_CONEXAO_SEGURA_SSL", "NUMBER(1)", ""},
                     {"E_MAIL_COMPRADOR", "VARCHAR2(200)", ""},
                     {"UTILIZA_AUTENTICACAO_SERVIDOR", "NUMBER(1)", ""},
                     {"GRAVAR_SENHA_AUTENTICACAO", "NUMBER(1)", ""},
                     {"SENHA_AUTENTICACAO", "VARCHAR2(2000)", ""}},
                    {"CODIGO_EMPRESA"},
                    {}});
    // Written by TORQA_FIS.PKG_INCONSISTENCIA_CONTABIL for the session that met the errors; the
    // session's id keeps one user's clean-up away from another's rows.
    c.add(TableDecl{"TORQA_FIS",
                    "INCONSISTENCIA_CONTABILIZACAO",
                    {{"ID_SESSAO", "NUMBER(15)", "NOT NULL"},
                     {"CODIGO_EMPRESA", "NUMBER(5)", ""},
                     {"DATA", "DATE", ""},
                     {"CHAVE", "VARCHAR2(100)", ""},
                     {"ESPECIE", "VARCHAR2(20)", ""},
                     {"DOCUMENTO", "VARCHAR2(60)", ""},
                     {"DESCRICAO_ERRO", "VARCHAR2(4000)", ""}},
                    {},
                    {}});
    c.add(SequenceDecl{"TORQA_FIS.SQ_SESSAO_INCONSISTENCIA", 1});
}

} // namespace erp::erpdb
