// Schema TORQA_PEC (operations on a lot after slaughter): the carcass numbers and origin of a weighing, the
// slaughter record of each weighing, the pens' dead animals, the dead-animal typifications of a company,
// active weight bands and typifications, rendering typifications, and the log of simulated weighing runs.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

namespace {
const char* const kId = "NUMBER(10)";
const char* const kFlag = "NUMBER(1)";
const char* const kQtde = "NUMBER(7)";
} // namespace

void declareTorqaPecLoteOperacoes(Catalogue& c) {
    c.addColumns(QStringLiteral("TORQA_PEC.LOTE_ABATE"),
                 {{"QTDE_MORTOS_VIAGEM", kQtde, ""}, {"QTDE_MORTOS_SEQUESTRO", kQtde, ""}});
    c.addColumns(QStringLiteral("TORQA_PEC.LOTE_ABATE_CURRAL"),
                 {{"NUMERO_CURRAL", "VARCHAR2(20)", ""}, {"QUANTIDADE_MORTO", kQtde, ""}});
    // The numbers tagged on the two halves (the romaneio prints them; the generator numbers its own after
    // the lot's last); ORIGEM 'M': made by the weighing generator, not by the scale.
    c.addColumns(QStringLiteral("TORQA_PEC.CARCACA_PESAGEM"),
                 {{"CARCACA1", kId, ""}, {"CARCACA2", kId, ""}, {"ORIGEM", "VARCHAR2(1)", ""}});
    // Above the keys the scale hands out, so generated weighings never meet a weighed one.
    c.add(SequenceDecl{"TORQA_PEC.SQ_CARCACA_PESAGEM", 50000001});
    // The slaughter record of one weighing: its place in the slaughter and what the line typified.
    c.addColumns(QStringLiteral("TORQA_PEC.REGISTRO_ABATE"), {{"ID_CARCACA_PESAGEM", kId, ""},
                                                              {"SEQUENCIA_ABATE", kId, ""},
                                                              {"ID_ESPECIE", kId, ""},
                                                              {"ID_TIPIFICACAO", kId, ""},
                                                              {"ID_QUALIDADE", kId, ""},
                                                              {"ID_TIPIFICACAO_B", kId, ""},
                                                              {"ID_QUALIDADE_B", kId, ""}});
    c.add(IndexDecl{"TORQA_PEC.REGISTRO_ABATE", "IX_REGISTRO_ABATE_PESAGEM", {"ID_CARCACA_PESAGEM"}});
    c.addColumns(QStringLiteral("TORQA_PEC.PARAMETROS"), {{"TIPIFICACAO_MORTOS", kId, ""},
                                                          {"TIPIFICACAO_SEQUESTRO", kId, ""},
                                                          {"UTILIZA_DESCLASSIFICACAO_BANDA", kFlag, ""},
                                                          {"INFORMAR_ANIMAIS_MORTOS", kFlag, ""}});
    c.addColumns(QStringLiteral("TORQA_PEC.CLASSIFICACAO_PESAGEM"),
                 {{"ATIVO", kFlag, "DEFAULT 1"}, {"RENEGOCIAR", kFlag, ""}});
    c.addColumns(QStringLiteral("TORQA_PEC.TIPIFICACAO_GADO"), {{"ATIVO", kFlag, "DEFAULT 1"}});
    // Each run of the weighing generator: who ran it and which keys it wrote. OPERACAO 'G' generated,
    // 'S' replaced, 'D' undone; DESFEITO 1 once a generated run was undone.
    c.add(TableDecl{"TORQA_PEC",
                    "LOG_GERACAO_PESAGEM",
                    {{"ID_LOG_GERACAO_PESAGEM", kId, "NOT NULL"},
                     {"ID_LOTE_ABATE", kId, "NOT NULL"},
                     {"ID_ESPECIE_GADO", kId, ""},
                     {"OPERACAO", "VARCHAR2(1)", "NOT NULL"},
                     {"USUARIO", "VARCHAR2(30)", "NOT NULL"},
                     {"DATA", "DATE", "NOT NULL"},
                     {"QUANTIDADE", kQtde, ""},
                     {"PRIMEIRA", kId, ""},
                     {"ULTIMA", kId, ""},
                     {"DESFEITO", kFlag, ""}},
                    {"ID_LOG_GERACAO_PESAGEM"},
                    {}});
    c.add(IndexDecl{"TORQA_PEC.LOG_GERACAO_PESAGEM", "IX_LOG_GERACAO_PESAGEM_LOTE", {"ID_LOTE_ABATE"}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_LOG_GERACAO_PESAGEM", 1});
}

} // namespace erp::erpdb
