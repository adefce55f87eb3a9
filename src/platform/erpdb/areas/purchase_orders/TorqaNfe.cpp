// Schema TORQA_NFE: the electronic-invoice settings of each company.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaNfe(Catalogue& c) {
    // The tax-document gateway (host, port, group, login) and the component's certificate. MENSAGEIRO
    // picks the channel: "M" gateway with headers and authentication, "N" the component, else a plain GET.
    c.add(TableDecl{"TORQA_NFE",
                    "PARAMETROS",
                    {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                     {"EDOC_HOST", "VARCHAR2(200)", ""},
                     {"EDOC_PORTA", "VARCHAR2(10)", ""},
                     {"EDOC_GRUPO", "VARCHAR2(60)", ""},
                     {"EDOC_USUARIO", "VARCHAR2(60)", ""},
                     {"EDOC_SENHA", "VARCHAR2(60)", ""},
                     {"MENSAGEIRO", "VARCHAR2(1)", ""},
                     {"CAMINHO_CERTIFICADO", "VARCHAR2(500)", ""},
                     {"SENHA_CERTIFICADO", "VARCHAR2(60)", ""}},
                    {"CODIGO_EMPRESA"},
                    {}});
}

} // namespace erp::erpdb
