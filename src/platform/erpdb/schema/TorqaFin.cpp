// Schema TORQA_FIN: payables.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaFin(Catalogue& c) {
    // Species of payable titles (duplicata, nota promissória...).
    c.add(TableDecl{"TORQA_FIN",
                    "ESPECIE_TITULO",
                    {{"SEQUENCIAL_ESPECIE_TITULO", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_ESPECIE", "VARCHAR2(5)", "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(60)", ""}},
                    {"SEQUENCIAL_ESPECIE_TITULO"},
                    {}});
}

} // namespace erp::erpdb
