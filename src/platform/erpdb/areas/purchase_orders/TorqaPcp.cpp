// Schema TORQA_PCP: production lines of the plants.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaPcp(Catalogue& c) {
    // TIPO_PROCESSO 'M' lines slaughter cattle (raw material).
    c.add(TableDecl{"TORQA_PCP",
                    "LINHA_PRODUCAO",
                    {{"ID_LINHA_PRODUCAO", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(60)", "NOT NULL"},
                     {"ATIVA", "NUMBER(1)", "DEFAULT 1"},
                     {"TIPO_PROCESSO", "VARCHAR2(1)", ""},
                     {"PESAGEM_ITEM_RECEBIMENTO", "NUMBER(1)", ""},
                     {"UTILIZA_INTEG_API_VALTORIN", "NUMBER(1)", ""}},
                    {"ID_LINHA_PRODUCAO"},
                    {}});
}

} // namespace erp::erpdb
