// Schemas TORQA_FIN and TORQA_PCP for the bank setup: bar-code types, field maps, reader settings.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

namespace {
TableDecl tabela(const char* schema, const char* name, std::vector<ColumnDecl> columns, QStringList key) {
    return TableDecl{
        QString::fromLatin1(schema), QString::fromLatin1(name), std::move(columns), std::move(key), {}};
}
const char* const kId = "NUMBER(10)";
} // namespace

void declareTorqaFinBoleto(Catalogue& c) {
    // The kinds of slip a bank issues; CODIGO_BARRA_PADRAO 1 marks the bank's default kind.
    c.add(tabela("TORQA_FIN", "TIPO_CODBAR",
                 {{"ID_TIPO_CODBAR", kId, "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(100)", "NOT NULL"},
                  {"CODIGO_BANCO", "NUMBER(5)", "NOT NULL"},
                  {"CODIGO_BARRA_PADRAO", "NUMBER(1)", "DEFAULT 0"}},
                 {"ID_TIPO_CODBAR"}));
    c.add(IndexDecl{"TORQA_FIN.TIPO_CODBAR", "IX_TIPO_CODBAR_BANCO", {"CODIGO_BANCO"}});
    c.add(SequenceDecl{"TORQA_FIN.SQ_TIPO_CODBAR", 100});

    // A bank's field map: which run of a slip's code (TIPO 0 bar code, 1 typeable line) goes to which
    // column of the modality row.
    c.add(tabela("TORQA_FIN", "CONFIG_BOLETO",
                 {{"SEQUENCIAL_CONFIG_BOLETO", kId, "NOT NULL"},
                  {"ORDEM", kId, ""},
                  {"CODIGO_BANCO", "NUMBER(5)", "NOT NULL"},
                  {"NOME_CAMPO", "VARCHAR2(30)", "NOT NULL"},
                  {"POSICAO", "NUMBER(3)", "NOT NULL"},
                  {"TAMANHO", "NUMBER(3)", "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(60)", ""},
                  {"TIPO", "NUMBER(1)", "NOT NULL"}},
                 {"SEQUENCIAL_CONFIG_BOLETO"}));
    c.add(IndexDecl{"TORQA_FIN.CONFIG_BOLETO", "IX_CONFIG_BOLETO_BANCO", {"CODIGO_BANCO", "TIPO"}});
    c.add(SequenceDecl{"TORQA_FIN.SQ_CONFIG_BOLETO", 1000});
    // A map row applies to the slips of its bank's default bar-code type: one view row per map row, so the
    // register reads each row once and a type finds its issuing bank's map.
    c.add(
        ViewDecl{"TORQA_FIN.V_CONFIG_BOLETO",
                 "SELECT C.SEQUENCIAL_CONFIG_BOLETO, C.ORDEM, C.CODIGO_BANCO, C.NOME_CAMPO, C.POSICAO, "
                 "C.TAMANHO, C.DESCRICAO, C.TIPO, (SELECT MIN(T.ID_TIPO_CODBAR) FROM TORQA_FIN.TIPO_CODBAR T "
                 "WHERE T.CODIGO_BANCO = C.CODIGO_BANCO AND T.CODIGO_BARRA_PADRAO = 1) ID_TIPO_CODBAR "
                 "FROM TORQA_FIN.CONFIG_BOLETO C"});

    // The serial reader of a workstation, per company.
    c.add(tabela("TORQA_PCP", "PARAMETRO_BALANCA",
                 {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                  {"ESTACAO", "VARCHAR2(60)", "NOT NULL"},
                  {"PORTA_LEITOR", "VARCHAR2(60)", ""},
                  {"BITS_SEGUNDOS_LEITOR", "NUMBER(6)", ""},
                  {"BITS_DADOS_LEITOR", "NUMBER(2)", ""},
                  {"BITS_PARADA_LEITOR", "NUMBER(3,1)", ""},
                  {"PARIDADE_LEITOR", "VARCHAR2(20)", ""},
                  {"CONTROLE_FLUXO_LEITOR", "VARCHAR2(20)", ""}},
                 {"CODIGO_EMPRESA", "ESTACAO"}));
}

} // namespace erp::erpdb
