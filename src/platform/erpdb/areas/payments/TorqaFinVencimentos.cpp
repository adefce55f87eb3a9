// Schema TORQA_FIN, due dates: the company's minimum days from today to a payable's due date, and per
// commitment code (the accounting code a payable is raised under).
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaFinVencimentos(Catalogue& c) {
    c.add(TableDecl{"TORQA_FIN",
                    "PARAMETROS",
                    {{"ID_PARAMETROS", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                     {"DIAS_MINIMO_VENCIMENTO", "NUMBER(5)", ""}},
                    {"ID_PARAMETROS"},
                    {}});
    c.add(IndexDecl{"TORQA_FIN.PARAMETROS", "IX_PARAMETROS_FIN_EMPRESA", {"CODIGO_EMPRESA"}});
    // Without a row for a code the company's own minimum holds.
    c.add(TableDecl{"TORQA_FIN",
                    "PARAMETROS_EMPENHO",
                    {{"ID_PARAMETROS", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_EMPENHO", "VARCHAR2(20)", "NOT NULL"},
                     {"DIAS_MINIMO_VENCIMENTO", "NUMBER(5)", ""}},
                    {"ID_PARAMETROS", "CODIGO_EMPENHO"},
                    {}});
}

} // namespace erp::erpdb
