// Schema TORQA_RH: employees (the buyers of the orders).
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaRh(Catalogue& c) {
    c.add(TableDecl{"TORQA_RH",
                    "FUNCIONARIO",
                    {{"CODIGO_FUNCIONARIO", "NUMBER(10)", "NOT NULL"},
                     {"NOME", "VARCHAR2(100)", "NOT NULL"},
                     {"USUARIO", "VARCHAR2(30)", ""}},
                    {"CODIGO_FUNCIONARIO"},
                    {}});
}

} // namespace erp::erpdb
