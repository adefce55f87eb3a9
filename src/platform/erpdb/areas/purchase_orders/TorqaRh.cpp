// Schema TORQA_RH: employees (the buyers of the orders).
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaRh(Catalogue& c) {
    c.add(TableDecl{"TORQA_RH",
                    "FUNCIONARIO",
                    {{"CODIGO_FUNCIONARIO", "NUMBER(10)", "NOT NULL"},
                     {"NOME", "VARCHAR2(100)", "NOT NULL"},
                     {"USERNAME", "VARCHAR2(30)", ""},
                     {"ID_ENTIDADE", "NUMBER(10)", ""},
                     {"DATA_DEMISSAO", "DATE", ""},
                     // Rights of the employee on the order detail (1 allows).
                     {"CANCELAR_ORDEM_COMPRA_GADO", "NUMBER(1)", ""},
                     {"ALTERA_TAB_DESCONTO_GADO", "NUMBER(1)", ""},
                     {"PERMITE_ALTERAR_PRECOS_LOTE", "NUMBER(1)", ""},
                     {"PERMISSAO_ORDEM_COMPRA_GADO", "NUMBER(1)", ""},
                     {"ALTERAR_VALOR_NEGOCIADO", "NUMBER(1)", ""}},
                    {"CODIGO_FUNCIONARIO"},
                    {}});
}

} // namespace erp::erpdb
