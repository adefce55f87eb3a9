// Schema TORQA: the ERP's session, configuration, audit and scratch tables.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqa(Catalogue& c) {
    c.add(TableDecl{
        "TORQA",
        "TORQA_SESSION",
        {{"NAME", "VARCHAR2(100)", "NOT NULL"}, {"N_VALUE", "NUMBER", ""}, {"C_VALUE", "VARCHAR2(4000)", ""}},
        {},
        {}});
    c.add(TableDecl{"TORQA",
                    "CONFIG_TORQA",
                    {{"ATIVA_LOG_AUDITORIA", "NUMBER(1)", ""},
                     {"MASCARA_CNPJ", "VARCHAR2(30)", ""},
                     {"MASCARA_CPF", "VARCHAR2(30)", ""},
                     {"PLANO_CONTAS_UNIFICADO", "NUMBER(1)", "DEFAULT 0"},
                     {"MOEDA_NACIONAL", "NUMBER(10)", ""},
                     {"LAYOUT_ROMANEIO_ORDEM_COMPRA", "VARCHAR2(20)", ""},
                     {"LAYOUT_PESAGEM_CARCACA", "VARCHAR2(20)", ""},
                     {"UTILIZA_RASTREABILIDADE", "NUMBER(1)", ""},
                     {"GERA_FATURAMENTO_ORDEM_COMPRA", "NUMBER(1)", ""},
                     {"UTILIZA_ORDEM_RECEBIMENTO", "NUMBER(1)", ""},
                     {"MOEDA_ESTRANGEIRA1", "NUMBER(10)", ""},
                     {"MOEDA_ESTRANGEIRA2", "NUMBER(10)", ""},
                     // Commitment codes of cash and term payments.
                     {"EMPENHO_A_VISTA", "VARCHAR2(20)", ""},
                     {"EMPENHO_A_PRAZO", "VARCHAR2(20)", ""}},
                    {},
                    {}});
    c.add(TableDecl{"TORQA",
                    "LOG_TORQA",
                    {{"USUARIO", "VARCHAR2(30)", ""},
                     {"DATA", "DATE", ""},
                     {"FORM", "VARCHAR2(100)", ""},
                     {"ACTION", "VARCHAR2(100)", ""},
                     {"OBSERVACAO", "VARCHAR2(4000)", ""}},
                    {},
                    {}});
    c.setAutonomous(QStringLiteral("TORQA.LOG_TORQA"));
    c.add(TableDecl{"TORQA",
                    "CLAUSULA_IN",
                    {{"CHAVE", "NUMBER(10)", "NOT NULL"},
                     {"NUMERO", "NUMBER", ""},
                     {"DATA", "DATE", ""},
                     {"CARACTER", "VARCHAR2(4000)", ""}},
                    {},
                    {}});
    // Rights per database user and program: 1 forbids, anything else allows. A row without a program
    // applies to every program.
    c.add(TableDecl{"TORQA",
                    "DIREITO_USUARIO_PROGRAMA",
                    {{"USUARIO", "VARCHAR2(30)", "NOT NULL"},
                     {"PROGRAMA", "VARCHAR2(60)", ""},
                     {"NO_INSERT", "NUMBER(1)", ""},
                     {"NO_UPDATE", "NUMBER(1)", ""},
                     {"NO_DELETE", "NUMBER(1)", ""}},
                    {},
                    {}});
    // Texts of the notification processes (8: blocked property, 2: futures acceptance...).
    c.add(TableDecl{"TORQA",
                    "AUTO_TEXTO",
                    {{"ID_AUTO_TEXTO", "NUMBER(10)", "NOT NULL"},
                     {"NOME", "VARCHAR2(100)", "NOT NULL"},
                     {"ID_PROCESSO_NOTIFICACAO", "NUMBER(5)", "NOT NULL"},
                     {"TEXTO", "VARCHAR2(4000)", ""}},
                    {"ID_AUTO_TEXTO"},
                    {}});
    c.add(SequenceDecl{"TORQA.SQ_AUTO_TEXTO", 1});
    // Answers of the taxpayer registry kept for a day; the row's time is the server's at insert.
    c.add(TableDecl{"TORQA",
                    "CACHE_CADASTRO",
                    {{"CNPJ", "VARCHAR2(20)", "NOT NULL"},
                     {"UF", "VARCHAR2(2)", ""},
                     {"XML", "VARCHAR2(4000)", ""},
                     {"DATA", "DATE", "DEFAULT (ORA_SYSDATE())"}},
                    {},
                    {}});
    // Companies a database user may work with; a user without rows may work with every company.
    c.add(TableDecl{"TORQA",
                    "USUARIO_EMPRESA",
                    {{"USUARIO", "VARCHAR2(30)", "NOT NULL"}, {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"}},
                    {"USUARIO", "CODIGO_EMPRESA"},
                    {}});
    // Holidays of a company (no company: every company's); Saturdays and Sundays are never working days.
    c.add(TableDecl{"TORQA",
                    "FERIADO",
                    {{"CODIGO_EMPRESA", "NUMBER(5)", ""},
                     {"DATA_FERIADO", "DATE", "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(100)", ""}},
                    {},
                    {}});
}

} // namespace erp::erpdb
