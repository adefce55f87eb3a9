// Schema TORQA_PEC (romaneio reports): what the report romaneios read of a lot beyond its weighings: the
// typifications sent to rendering and the sanitary slaughters, which count as one animal of an average
// weight.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaPecRomaneio(Catalogue& c) {
    // 1: the carcasses of this typification go to rendering (condemned).
    c.addColumns(QStringLiteral("TORQA_PEC.TIPIFICACAO_GADO"), {{"GRAXARIA", "NUMBER(1)", ""}});
    // An animal slaughtered apart by the sanitary inspection, without a weighing of its halves.
    c.add(TableDecl{"TORQA_PEC",
                    "ABATE_SANITARIO",
                    {{"ID_ABATE_SANITARIO", "NUMBER(10)", "NOT NULL"},
                     {"ID_LOTE_ABATE", "NUMBER(10)", "NOT NULL"},
                     {"ID_ESPECIE_GADO", "NUMBER(10)", ""},
                     {"ID_TIPIFICACAO_GADO", "NUMBER(10)", ""},
                     {"ID_QUALIDADE_CARCACA", "NUMBER(10)", ""},
                     {"PESO_MEDIO", "NUMBER(9,3)", ""}},
                    {"ID_ABATE_SANITARIO"},
                    {}});
    c.add(IndexDecl{"TORQA_PEC.ABATE_SANITARIO", "IX_ABATE_SANITARIO_LOTE", {"ID_LOTE_ABATE"}});
}

} // namespace erp::erpdb
