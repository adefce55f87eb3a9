// Schema TORQA_FIN: payables.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

// Each declaration gives the schema, the table, its columns as name, type and constraint, and then
// the key column, which must be one of the columns listed.
void declareTorqaFin(Catalogue& c) {
    // Species of payable titles (duplicata, nota promissória...).
    c.add(TableDecl{"TORQA_FIN",
                    "ESPECIE_TITULO",
                    {{"SEQUENCIAL_ESPECIE_TITULO", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_ESPECIE", "VARCHAR2(5)", "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(60)", ""}},
                    {"SEQUENCIAL_ESPECIE_TITULO"},
                    {}});
    c.add(TableDecl{"TORQA_FIN",
                    "CIDADE",
                    {{"CODIGO_CIDADE", "NUMBER(10)", "NOT NULL"},
                     {"NOME", "VARCHAR2(60)", "NOT NULL"},
                     {"UF", "VARCHAR2(2)", ""}},
                    {"CODIGO_CIDADE"},
                    {}});
    // The code is text because a number would lose leading zeros, as in "01310000"; eight
    // characters leave no room for a hyphen. As the key, a code has one row and so at most one
    // city.
    c.add(TableDecl{"TORQA_FIN",
                    "CEP",
                    {{"CEP", "VARCHAR2(8)", "NOT NULL"}, {"CODIGO_CIDADE", "NUMBER(10)", ""}},
                    {"CEP"},
                    {}});
    // Currencies and indexes.
    c.add(TableDecl{"TORQA_FIN",
                    "INDICE",
                    {{"CODIGO_INDICE", "NUMBER(10)", "NOT NULL"}, {"DESCRICAO", "VARCHAR2(60)", "NOT NULL"}},
                    {"CODIGO_INDICE"},
                    {}});
}

} // namespace erp::erpdb
