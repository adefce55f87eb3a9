// Schema TORQA_VEN: entities (producers, suppliers, buyers) and the sales parameters per company.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

// Adds entities, their roles, carriers and the per-company query switches to the catalogue.
// ENTIDADE is the centre: RELACIONAMENTO_ENTIDADE pairs its rows with those of TIPO_ENTIDADE, so
// one entity can hold several roles, and V_ENTIDADE offers a narrower reading of it. PARAMETROS
// and TRANSPORTADORA stand apart, with keys of their own.
void declareTorqaVen(Catalogue& c) {
    // An insert that leaves out ATIVA and IGNORAR_CONSULTA_SEFAZ gets 1 and 0. CODIGO_ENTIDADE is
    // a second, optional number and cannot stand in for the key.
    c.add(TableDecl{"TORQA_VEN",
                    "ENTIDADE",
                    {{"ID_ENTIDADE", "NUMBER(10)", "NOT NULL"},
                     {"NOME", "VARCHAR2(100)", "NOT NULL"},
                     {"TIPO_PESSOA", "VARCHAR2(1)", ""},
                     {"CNPJ_CPF", "VARCHAR2(14)", ""},
                     {"INSCRICAO_ESTADUAL", "VARCHAR2(20)", ""},
                     {"UF", "VARCHAR2(2)", ""},
                     {"CIDADE", "VARCHAR2(60)", ""},
                     {"E_MAIL", "VARCHAR2(200)", ""},
                     {"ATIVA", "NUMBER(1)", "DEFAULT 1"},
                     {"IGNORAR_CONSULTA_SEFAZ", "NUMBER(1)", "DEFAULT 0"},
                     {"CODIGO_ENTIDADE", "NUMBER(10)", ""},
                     {"FONE", "VARCHAR2(20)", ""},
                     {"FAX", "VARCHAR2(20)", ""}},
                    {"ID_ENTIDADE"},
                    {}});
    // ID_ENTIDADE has no default, so whoever inserts an entity must supply the key, for instance
    // from this sequence.
    c.add(SequenceDecl{"TORQA_VEN.SQ_ENTIDADE", 1});
    // The view renames CNPJ_CPF to CPF_CNPJ, and queries on it must use that name. It does not
    // filter on ATIVA, so inactive entities appear too.
    c.add(ViewDecl{"TORQA_VEN.V_ENTIDADE",
                   "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CNPJ_CPF CPF_CNPJ, TIPO_PESSOA, ATIVA FROM "
                   "TORQA_VEN.ENTIDADE"});
    // One row per company. The seven switches have no default, so a row inserted with the company
    // alone holds NULL in them, not 0.
    c.add(TableDecl{"TORQA_VEN",
                    "PARAMETROS",
                    {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                     {"CONSULTAR_SEFAZ_CADASTRO", "NUMBER(1)", ""},
                     {"CONSULTAR_SEFAZ_PEDIDO", "NUMBER(1)", ""},
                     {"CONSULTAR_SEFAZ_ROMANEIO", "NUMBER(1)", ""},
                     {"CONSULTAR_SEFAZ_EXPEDICAO", "NUMBER(1)", ""},
                     {"CONSULTAR_SEFAZ_FAT_SAIDA", "NUMBER(1)", ""},
                     {"CONSULTAR_SEFAZ_OC_ORIGINACAO", "NUMBER(1)", ""},
                     {"CONSULTAR_SEFAZ_FAT_ORIGINACAO", "NUMBER(1)", ""}},
                    {"CODIGO_EMPRESA"},
                    {}});
    c.add(TableDecl{"TORQA_VEN",
                    "TRANSPORTADORA",
                    {{"SEQUENCIAL_TRANSPORTADORA", "NUMBER(10)", "NOT NULL"},
                     {"RAZAO_SOCIAL", "VARCHAR2(100)", "NOT NULL"}},
                    {"SEQUENCIAL_TRANSPORTADORA"},
                    {}});
    // Roles of entities: 5 producer, 6 livestock assessor...
    c.add(TableDecl{"TORQA_VEN",
                    "TIPO_ENTIDADE",
                    {{"ID_TIPO_ENTIDADE", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_TIPO_ENTIDADE", "NUMBER(5)", "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(60)", ""}},
                    {"ID_TIPO_ENTIDADE"},
                    {}});
    // The key is the pair: entity 10 may have roles 1 and 2 as two rows, but not role 1 twice. The
    // role is given by ID_TIPO_ENTIDADE, not by CODIGO_TIPO_ENTIDADE.
    c.add(
        TableDecl{"TORQA_VEN",
                  "RELACIONAMENTO_ENTIDADE",
                  {{"ID_ENTIDADE", "NUMBER(10)", "NOT NULL"}, {"ID_TIPO_ENTIDADE", "NUMBER(10)", "NOT NULL"}},
                  {"ID_ENTIDADE", "ID_TIPO_ENTIDADE"},
                  {}});
}

} // namespace erp::erpdb
