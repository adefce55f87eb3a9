// The log of a supplier's payment data changed from a payable title.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaMatContaFornecedor(Catalogue& c) {
    // One row per column of a supplier's bank account or PIX key changed from a payable title's modality
    // row: who, when, from which row, the old and the new value.
    c.add(TableDecl{"TORQA_MAT",
                    "FORNECEDOR_CONTA_LOG",
                    {{"ID_FORNECEDOR_CONTA_LOG", "NUMBER(15)", "NOT NULL"},
                     {"CODIGO_FORNECEDOR", "NUMBER(10)", "NOT NULL"},
                     {"COLUNA", "VARCHAR2(30)", "NOT NULL"},
                     {"VALOR_ANTERIOR", "VARCHAR2(100)", ""},
                     {"VALOR_NOVO", "VARCHAR2(100)", ""},
                     {"ID_TITULO_PAGAR_MODALIDADE", "NUMBER(10)", ""},
                     {"USUARIO", "VARCHAR2(30)", ""},
                     {"ESTACAO", "VARCHAR2(60)", ""},
                     {"DATA_ALTERACAO", "DATE", ""}},
                    {"ID_FORNECEDOR_CONTA_LOG"},
                    {}});
    c.add(IndexDecl{"TORQA_MAT.FORNECEDOR_CONTA_LOG", "IX_FORNECEDOR_CONTA_LOG_FORN", {"CODIGO_FORNECEDOR"}});
    c.add(SequenceDecl{"TORQA_MAT.SQ_FORNECEDOR_CONTA_LOG", 1});
}

} // namespace erp::erpdb
