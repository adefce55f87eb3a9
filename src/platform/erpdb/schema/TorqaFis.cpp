// Schema TORQA_FIS: companies.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaFis(Catalogue& c) {
    // CNPJ holds the 14 bare characters, which keeps leading zeros. The punctuated form needs 18
    // and would not fit; TORQA.FORMATA_CNPJ adds the punctuation when a query asks for it.
    c.add(TableDecl{"TORQA_FIS", "EMPRESA",
                    {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                     {"RAZAO_SOCIAL", "VARCHAR2(100)", "NOT NULL"},
                     {"NOME_FANTASIA", "VARCHAR2(60)", ""},
                     {"CNPJ", "VARCHAR2(14)", ""},
                     {"UF", "VARCHAR2(2)", ""},
                     {"CIDADE", "VARCHAR2(60)", ""},
                     {"LOGOTIPO", "BLOB", ""}},
                    {"CODIGO_EMPRESA"},
                    {}});
}

} // namespace erp::erpdb
