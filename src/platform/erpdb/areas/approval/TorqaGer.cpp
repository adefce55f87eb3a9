// Schema TORQA_GER: documents attached to records for the approval workflow.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaGer(Catalogue& c) {
    // ID_TABELA_BASE names the kind of record (8 purchase orders), CHAVE its key.
    c.add(TableDecl{"TORQA_GER",
                    "WORKFLOW_ANEXO",
                    {{"ID_WORKFLOW_ANEXO", "NUMBER(10)", "NOT NULL"},
                     {"ID_TABELA_BASE", "NUMBER(5)", "NOT NULL"},
                     {"CHAVE", "NUMBER(15)", "NOT NULL"},
                     {"DATA_CRIACAO", "DATE", ""},
                     {"USUARIO_CRIACAO", "VARCHAR2(30)", ""},
                     {"NOME_ANEXO", "VARCHAR2(255)", ""},
                     {"ANEXO", "BLOB", ""}},
                    {"ID_WORKFLOW_ANEXO"},
                    {}});
    c.add(IndexDecl{"TORQA_GER.WORKFLOW_ANEXO", "IX_WORKFLOW_ANEXO_CHAVE", {"ID_TABELA_BASE", "CHAVE"}});
    c.add(SequenceDecl{"TORQA_GER.SQ_WORKFLOW_ANEXO", 1});
}

} // namespace erp::erpdb
