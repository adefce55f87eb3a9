// Schema TORQA_FIN: payables.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

// Adds the title species, towns, postal codes, customers and currencies to the catalogue, each
// table keyed by a single column. A postal code points to its town through CODIGO_CIDADE. The
// postal code is itself the key, so it has to be written in one form: with and without the hyphen
// it would count as two different rows.
void declareTorqaFin(Catalogue& c) {
    // Species of payable titles (duplicata, nota promissória...).
    c.add(TableDecl{"TORQA_FIN",
                    "ESPECIE_TITULO",
                    {{"SEQUENCIAL_ESPECIE_TITULO", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_ESPECIE", "VARCHAR2(5)", "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(60)", ""}},
                    {"SEQUENCIAL_ESPECIE_TITULO"},
                    {}});
    // Towns, keyed by ID_CIDADE; CODIGO repeats the key for towns added by the postal-code client.
    c.add(TableDecl{"TORQA_FIN",
                    "CIDADE",
                    {{"ID_CIDADE", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO", "NUMBER(10)", ""},
                     {"DESCRICAO", "VARCHAR2(100)", ""},
                     {"UF", "VARCHAR2(2)", ""},
                     {"CODIGO_MUNICIPIO_IBGE", "NUMBER(10)", ""}},
                    {"ID_CIDADE"},
                    {}});
    // Drawn keys start at 10000, so a town entered with a fixed key below that cannot collide with
    // one numbered later.
    c.add(SequenceDecl{"TORQA_FIN.SQ_CIDADE", 10000});
    // Postal codes as "99999-999".
    c.add(TableDecl{"TORQA_FIN",
                    "CEP",
                    {{"CEP", "VARCHAR2(9)", "NOT NULL"},
                     {"LOGRADOURO", "VARCHAR2(100)", ""},
                     {"CODIGO_CIDADE", "NUMBER(10)", ""},
                     {"BAIRRO", "VARCHAR2(100)", ""}},
                    {"CEP"},
                    {}});
    // CGC has room for 18 characters, as in 00.000.000/0000-00, while CNPJ_CPF in
    // TORQA_VEN.ENTIDADE has 14, enough for the digits alone. Strip the punctuation before
    // comparing the two.
    c.add(TableDecl{"TORQA_FIN",
                    "CLIENTE",
                    {{"CODIGO_CLIENTE", "NUMBER(10)", "NOT NULL"},
                     {"NOME", "VARCHAR2(100)", ""},
                     {"CGC", "VARCHAR2(18)", ""},
                     {"INSCRICAO_ESTADUAL", "VARCHAR2(20)", ""}},
                    {"CODIGO_CLIENTE"},
                    {}});
    // Currencies and indexes.
    c.add(TableDecl{"TORQA_FIN",
                    "INDICE",
                    {{"CODIGO_INDICE", "NUMBER(10)", "NOT NULL"}, {"DESCRICAO", "VARCHAR2(60)", "NOT NULL"}},
                    {"CODIGO_INDICE"},
                    {}});
}

} // namespace erp::erpdb
