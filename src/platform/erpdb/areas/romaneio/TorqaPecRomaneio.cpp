// Schema TORQA_PEC (romaneio): what the slaughter romaneio reads of a lot beyond its weighings: the weight
// discount of each carcass, the typifications' code and condemnation, the species
// weighed as one piece, the slaughter-register sequence of each carcass and the sanitary slaughters.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

namespace {
const char* const kId = "NUMBER(10)";
const char* const kFlag = "NUMBER(1)";
} // namespace

void declareTorqaPecRomaneio(Catalogue& c) {
    // The percentage of the carcass weight discounted (bruises); the halves' numbers are CARCACA1 and
    // CARCACA2 of the lot operations' area.
    c.addColumns(QStringLiteral("TORQA_PEC.CARCACA_PESAGEM"),
                 {{"PERCENTUAL_DESCONTO_PESO", "NUMBER(7,4)", ""}});
    // SIGLA the code printed beside a carcass ('N' none); a condemning typification (CONDENACAO 1 with a
    // DESCONTO) sends the carcass to the condemned; GRAXARIA 1 is rendering.
    c.addColumns(QStringLiteral("TORQA_PEC.TIPIFICACAO_GADO"),
                 {{"SIGLA", "VARCHAR2(10)", ""}, {"CONDENACAO", kFlag, ""}, {"GRAXARIA", kFlag, ""}});
    // 'U': the species is weighed as one piece, not as two halves.
    c.addColumns(QStringLiteral("TORQA_PEC.ESPECIE_GADO"), {{"PESAGEM_UNICA", "VARCHAR2(1)", ""}});
    // The place of each carcass in the slaughter register of its lot.
    c.add(TableDecl{"TORQA_PEC",
                    "REGISTRO_ABATE_SEQUENCIA",
                    {{"ID_REGISTRO_ABATE_SEQUENCIA", kId, "NOT NULL"},
                     {"ID_REGISTRO_ABATE", kId, "NOT NULL"},
                     {"ID_CARCACA_PESAGEM", kId, "NOT NULL"},
                     {"SEQUENCIA_ABATE", "NUMBER(7)", ""}},
                    {"ID_REGISTRO_ABATE_SEQUENCIA"},
                    {}});
    c.add(IndexDecl{
        "TORQA_PEC.REGISTRO_ABATE_SEQUENCIA", "IX_REGISTRO_ABATE_SEQ_CARCACA", {"ID_CARCACA_PESAGEM"}});
    // An animal slaughtered apart by the sanitary inspection: one head of PESO_MEDIO kilograms.
    c.add(TableDecl{"TORQA_PEC",
                    "ABATE_SANITARIO",
                    {{"ID_ABATE_SANITARIO", kId, "NOT NULL"},
                     {"ID_LOTE_ABATE", kId, "NOT NULL"},
                     {"ID_ESPECIE_GADO", kId, "NOT NULL"},
                     {"ID_TIPIFICACAO_GADO", kId, ""},
                     {"ID_QUALIDADE_CARCACA", kId, ""},
                     {"PESO_MEDIO", "NUMBER(9,3)", ""}},
                    {"ID_ABATE_SANITARIO"},
                    {}});
    c.add(IndexDecl{"TORQA_PEC.ABATE_SANITARIO", "IX_ABATE_SANITARIO_LOTE", {"ID_LOTE_ABATE"}});
}

} // namespace erp::erpdb
