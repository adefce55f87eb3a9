// The slaughter schedule of a day: the pens a lot is allocated to, the slaughter records of a lot, and the
// export of a day's schedule to the INAC system.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaPecEscala(Catalogue& c) {
    // Heads of a lot per pen and species; a lot with a pen row is in the schedule's pen allocation.
    c.add(TableDecl{"TORQA_PEC",
                    "LOTE_ABATE_CURRAL",
                    {{"ID_LOTE_ABATE_CURRAL", "NUMBER(10)", "NOT NULL"},
                     {"ID_LOTE_ABATE", "NUMBER(10)", ""}, // empty: a pen not allocated yet
                     {"CURRAL", "VARCHAR2(20)", ""},
                     {"ID_ESPECIE_GADO", "NUMBER(10)", ""},
                     {"QUANTIDADE", "NUMBER(7)", ""},
                     {"OBSERVACAO_CURRAIS", "VARCHAR2(500)", ""}},
                    {"ID_LOTE_ABATE_CURRAL"},
                    {}});
    c.add(IndexDecl{"TORQA_PEC.LOTE_ABATE_CURRAL", "IX_LOTE_ABATE_CURRAL_LOTE", {"ID_LOTE_ABATE"}});
    // A lot whose slaughter has begun has a record here.
    c.add(TableDecl{"TORQA_PEC",
                    "REGISTRO_ABATE",
                    {{"ID_REGISTRO_ABATE", "NUMBER(10)", "NOT NULL"},
                     {"ID_LOTE_ABATE", "NUMBER(10)", "NOT NULL"},
                     {"DATA", "DATE", ""}},
                    {"ID_REGISTRO_ABATE"},
                    {}});
    c.add(IndexDecl{"TORQA_PEC.REGISTRO_ABATE", "IX_REGISTRO_ABATE_LOTE", {"ID_LOTE_ABATE"}});
    // The cattle of a receiving, per species.
    c.add(TableDecl{"TORQA_PEC",
                    "ITEM_RECEBIMENTO_GADO",
                    {{"ID_ITEM_RECEBIMENTO_GADO", "NUMBER(10)", "NOT NULL"},
                     {"ID_RECEBIMENTO_GADO", "NUMBER(10)", "NOT NULL"},
                     {"ID_ESPECIE_GADO", "NUMBER(10)", ""},
                     {"QUANTIDADE", "NUMBER(7)", ""}},
                    {"ID_ITEM_RECEBIMENTO_GADO"},
                    {}});
    // Keys of the modification records of an order (MODIFICA_OC).
    c.add(SequenceDecl{"TORQA_PEC.SQ_MODIFICA_OC", 1});
    // Days whose schedule INAC has taken over; the schema exists only where the plant uses INAC.
    c.add(TableDecl{"INAC",
                    "HISTORICO_EXPORTACAO_ESCALA",
                    {{"ID_HISTORICO_EXPORTACAO", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                     {"DATA_ESCALA", "DATE", "NOT NULL"},
                     {"DATA_EXPORTACAO", "DATE", ""}},
                    {"ID_HISTORICO_EXPORTACAO"},
                    {}});
}

} // namespace erp::erpdb
