// Schema TORQA_PEC (slaughter lots): what the lot list, the lot prices, the weighings and the live-weight
// negotiation read of a lot beyond its place in the schedule: each carcass half's typification and
// quality, the age bands, the discounts of a weight band in a currency, the producers' bonus programme and
// the truck-scale weights of a weighing.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

namespace {
TableDecl table(const char* name, std::vector<ColumnDecl> columns, QStringList key) {
    return TableDecl{
        QStringLiteral("TORQA_PEC"), QString::fromLatin1(name), std::move(columns), std::move(key), {}};
}
const char* const kId = "NUMBER(10)";
const char* const kFlag = "NUMBER(1)";
const char* const kPreco = "NUMBER(15,2)";
const char* const kPercentual = "NUMBER(7,4)";
} // namespace

void declareTorqaPecLotes(Catalogue& c) {
    // SITUACAO 'A' (or NULL) counts for invoicing, 'C' cancelled for invoicing; the farm weight and the
    // yield agreed for a lot negotiated by live weight.
    c.addColumns(QStringLiteral("TORQA_PEC.LOTE_ABATE"), {{"SITUACAO", "VARCHAR2(1)", ""},
                                                          {"DATA_LIBERACAO_FAT_WF", "DATE", ""},
                                                          {"OBSERVACOES_ACERTO", "VARCHAR2(2000)", ""},
                                                          {"HABILITADO_UE", kFlag, ""},
                                                          {"PESO_FAZENDA", "NUMBER(15,3)", ""},
                                                          {"RENDIMENTO_NEGOCIADO", "NUMBER(7,2)", ""}});
    c.addColumns(QStringLiteral("TORQA_PEC.LOTE_ABATE_CURRAL"), {{"ID_ITEM_RECEBIMENTO_GADO", kId, ""}});
    c.addColumns(QStringLiteral("TORQA_PEC.PROPRIEDADE_RURAL"), {{"HABILITADO_UE", kFlag, ""}});
    // The typification's default discount in percent.
    c.addColumns(QStringLiteral("TORQA_PEC.TIPIFICACAO_GADO"), {{"DESCONTO", kPercentual, ""}});
    // A band's discount: TIPO_DESCONTO 'P' a percentage, else a value per currency index (below).
    c.addColumns(QStringLiteral("TORQA_PEC.CLASSIFICACAO_PESAGEM"),
                 {{"TIPO_DESCONTO", "VARCHAR2(1)", ""}, {"PERCENTUAL_DESCONTO", kPercentual, ""}});
    c.add(table("CLASSIFICACAO_PESAGEM_INDICE",
                {{"ID_CLASSIFICACAO_PESAGEM", kId, "NOT NULL"},
                 {"CODIGO_INDICE", kId, "NOT NULL"},
                 {"VALOR_DESCONTO", kPreco, ""}},
                {"ID_CLASSIFICACAO_PESAGEM", "CODIGO_INDICE"}));
    c.add(table("IDADE", {{"ID_IDADE", kId, "NOT NULL"}, {"DESCRICAO", "VARCHAR2(60)", ""}}, {"ID_IDADE"}));
    c.add(table("LINHA_ABATE", {{"ID_LINHA_ABATE", kId, "NOT NULL"}, {"DESCRICAO", "VARCHAR2(60)", ""}},
                {"ID_LINHA_ABATE"}));

    // One priced line of a lot: TIPO_PESO 'M' carcass weight, 'V' live weight. A row of condemned animals
    // points at the row it was split from.
    c.addColumns(QStringLiteral("TORQA_PEC.LOTE_ABATE_PRECO"),
                 {{"ID_CLASSIFICACAO_PESAGEM", kId, ""},
                  {"ID_QUALIDADE_CARCACA", kId, ""},
                  {"ID_IDADE", kId, ""},
                  {"TIPO_PESO", "VARCHAR2(1)", ""},
                  {"PERCENTUAL_APROVEITAMENTO", kPercentual, ""},
                  {"ID_ESPECIE_GADO_NOTA", kId, ""},
                  {"ESPECIE_PAUTA", kId, ""},
                  {"VALOR_DESCONTO_FUNRURAL", kPreco, ""},
                  {"ID_LOTE_ABATE_PRECO_CONDENACAO", kId, ""},
                  {"JUSTIFICATIVA_ALTERACAO_VALOR", "VARCHAR2(500)", ""},
                  {"SITUACAO_APROVACAO", "VARCHAR2(1)", ""},
                  {"VALOR_BONUS_DESCONTO", kPreco, ""},
                  {"TIPO_VALOR", "VARCHAR2(1)", ""},
                  {"ACRESCIMO_HABILITACAO", kPreco, ""},
                  {"TP_ACRESCIMO_HABILITACAO", "VARCHAR2(1)", ""},
                  {"TIPO_BONUS", "VARCHAR2(1)", ""},
                  {"VALOR_BONUS", kPreco, ""},
                  {"RASTREADO", kFlag, ""},
                  {"ID_LINHA_ABATE", kId, ""},
                  {"ID_DESTINO_ABATE", kId, ""}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_LOTE_ABATE_PRECO", 1});

    // Each half of a carcass with its typification and quality; the B half's NULL means the A half's.
    c.addColumns(QStringLiteral("TORQA_PEC.CARCACA_PESAGEM"), {{"ID_ESPECIE_GADO", kId, ""},
                                                               {"ID_CLASSIFICACAO_PESAGEM", kId, ""},
                                                               {"ID_TIPIFICACAO_GADO", kId, ""},
                                                               {"ID_QUALIDADE_CARCACA", kId, ""},
                                                               {"ID_TIPIFICACAO_GADO_B", kId, ""},
                                                               {"ID_QUALIDADE_CARCACA_B", kId, ""},
                                                               {"MODIFICADO", kFlag, ""}});
    c.add(IndexDecl{"TORQA_PEC.CARCACA_PESAGEM", "IX_CARCACA_PESAGEM_LOTE", {"ID_LOTE_ABATE"}});
    // Kilograms discounted at the slaughter of a lot (bruises, trimming).
    c.add(table("REGISTRO_ABATE_OCORRENCIA",
                {{"ID_REGISTRO_ABATE_OCORRENCIA", kId, "NOT NULL"},
                 {"ID_REGISTRO_ABATE", kId, "NOT NULL"},
                 {"DESCONTO_QUILOS", "NUMBER(15,3)", ""}},
                {"ID_REGISTRO_ABATE_OCORRENCIA"}));
    // 1: a lot price's Funrural is its total times the rate, recomputed as the row is edited.
    c.addColumns(QStringLiteral("TORQA_PEC.PARAMETROS"), {{"DIGITA_FUNRURAL_ORDEM_COMPRA", kFlag, ""}});
    // The symbol of a currency index ("R$", "US$").
    c.addColumns(QStringLiteral("TORQA_FIN.INDICE"), {{"CIFRA", "VARCHAR2(10)", ""}});
    // The settlement's own figures the lot totals read.
    c.addColumns(QStringLiteral("TORQA_PEC.ACERTO"),
                 {{"VALOR_FUNRURAL", kPreco, ""}, {"VALOR_DESPESAS", kPreco, ""}});

    // The producers' bonus programme: the percentages granted to a lot.
    c.add(table("BONUS_PECUARISTA",
                {{"ID_BONUS_PECUARISTA", kId, "NOT NULL"},
                 {"BONUS_FIDELIDADE", kPercentual, ""},
                 {"BONUS_UE", kPercentual, ""},
                 {"BONUS_PESO", kPercentual, ""},
                 {"BONUS_ACABAMENTO", kPercentual, ""},
                 {"BONUS_IDADE", kPercentual, ""}},
                {"ID_BONUS_PECUARISTA"}));
    c.add(table("BONUS_PECUARISTA_LOTE",
                {{"ID_BONUS_PECUARISTA", kId, "NOT NULL"}, {"ID_LOTE_ABATE", kId, "NOT NULL"}},
                {"ID_BONUS_PECUARISTA", "ID_LOTE_ABATE"}));

    // Truck-scale weights of a weighing's lot: what the lot's carcasses weigh on the scale, gross and net
    // of the lot's slaughter discounts.
    c.add(ViewDecl{"TORQA_PEC.V_CARCACA_PESAGEM_BALANCAO",
                   "SELECT C.ID_CARCACA_PESAGEM, C.ID_LOTE_ABATE,"
                   " (SELECT NVL(SUM(C2.PESO1 + NVL(C2.PESO2, 0)), 0) FROM TORQA_PEC.CARCACA_PESAGEM C2"
                   "   WHERE C2.ID_LOTE_ABATE = C.ID_LOTE_ABATE) BALANCAO_LOTE_BRUTO,"
                   " (SELECT NVL(SUM(C2.PESO1 + NVL(C2.PESO2, 0)), 0) FROM TORQA_PEC.CARCACA_PESAGEM C2"
                   "   WHERE C2.ID_LOTE_ABATE = C.ID_LOTE_ABATE)"
                   " - (SELECT NVL(SUM(O.DESCONTO_QUILOS), 0) FROM TORQA_PEC.REGISTRO_ABATE R,"
                   "    TORQA_PEC.REGISTRO_ABATE_OCORRENCIA O WHERE O.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE"
                   "    AND R.ID_LOTE_ABATE = C.ID_LOTE_ABATE) BALANCAO_LOTE_LIQUIDO"
                   " FROM TORQA_PEC.CARCACA_PESAGEM C"});
}

} // namespace erp::erpdb
