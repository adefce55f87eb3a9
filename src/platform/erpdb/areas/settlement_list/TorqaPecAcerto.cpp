// The settlement of an order as the database computes it (gross value, ICMS, Funrural, advances, net value
// and the ICMS demonstration), its payment instalments, the taxes withheld on its entry invoice and the
// expense commitments an instalment is charged to, in groups.
#include "platform/erpdb/areas/AreaSupport.h"

namespace erp::erpdb {

using namespace area;

void declareTorqaPecAcerto(Catalogue& c) {
    // SITUACAO_ACERTO 'C' computed (the ones the list shows).
    c.addColumns(QStringLiteral("TORQA_PEC.ACERTO"), {{"DATA", "DATE", ""},
                                                      {"USUARIO", "VARCHAR2(30)", ""},
                                                      {"ID_PROPRIEDADE_RURAL", kId, ""},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", kId, ""},
                                                      {"VALOR_BRUTO", kValor, ""},
                                                      {"ICMS_ORIGEM", kValor, ""},
                                                      {"ALIQUOTA_FUNRURAL", "NUMBER(9,4)", ""},
                                                      {"VALOR_LIQUIDO", kValor, ""},
                                                      {"SITUACAO_ACERTO", "VARCHAR2(1)", ""},
                                                      {"DATA_ICMS", "DATE", ""},
                                                      {"CIDADE_ICMS", "VARCHAR2(60)", ""},
                                                      {"ESPECIE_ICMS", "VARCHAR2(20)", ""},
                                                      {"DOCUMENTO_ICMS", "VARCHAR2(2000)", ""},
                                                      {"SERIE_ICMS", "VARCHAR2(10)", ""}});
    c.addColumns(QStringLiteral("TORQA_MAT.NOTA_ENTRADA"), {{"SITUACAO", "VARCHAR2(1)", ""}});
    // The producer's own invoice of a lot.
    c.addColumns(QStringLiteral("TORQA_PEC.NOTA_FISCAL_PRODUTOR"),
                 {{"NUMERO", "VARCHAR2(20)", ""}, {"ID_LOTE_ABATE", kId, ""}});
    // Taxes of an entry invoice: CODIGO_TIPO_IMPOSTO 5 IRRF, 11 CSLL; CODIGO_TIPO_TRIBUTACAO 1 withheld.
    c.add(TableDecl{"TORQA_MAT",
                    "TRIBUTACAO_ENTRADA",
                    {{"SEQUENCIAL_NOTA_ENTRADA", kId, "NOT NULL"},
                     {"CODIGO_TIPO_IMPOSTO", "NUMBER(5)", "NOT NULL"},
                     {"CODIGO_TIPO_TRIBUTACAO", "NUMBER(5)", "NOT NULL"},
                     {"IMPOSTO_CREDITADO", kValor, ""}},
                    {"SEQUENCIAL_NOTA_ENTRADA", "CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_TRIBUTACAO"},
                    {}});
    // Expense commitments (the advances' area declares them when it comes first); their group.
    if (!c.findTable(QStringLiteral("TORQA_GER.EMPENHO")))
        c.add(TableDecl{"TORQA_GER",
                        "EMPENHO",
                        {{"CODIGO_EMPENHO", kId, "NOT NULL"},
                         {"DESCRICAO", "VARCHAR2(100)", ""},
                         {"CODIGO_EMPRESA", "NUMBER(5)", ""},
                         {"ATIVO", kFlag, ""},
                         {"TIPO_EMPENHO_FINANCEIRO", kFlag, ""}},
                        {"CODIGO_EMPENHO"},
                        {}});
    c.addColumns(QStringLiteral("TORQA_GER.EMPENHO"), {{"CODIGO_GRUPO_EMPENHO", "NUMBER(5)", ""}});
    // The commitment group the settlement's commitment search lists.
    c.addColumns(QStringLiteral("TORQA.CONFIG_TORQA"), {{"GRUPO_EMPENHO", "VARCHAR2(20)", ""}});
    // A settlement's payment instalments: SITUACAO_PAGAMENTO 'C' to be paid.
    c.add(TableDecl{"TORQA_PEC",
                    "ACERTO_FORMA_PAGAMENTO",
                    {{"ID_ACERTO_FORMA_PAGAMENTO", kId, "NOT NULL"},
                     {"ID_ACERTO", kId, "NOT NULL"},
                     {"CODIGO_FORMA_PAGAMENTO", kId, ""},
                     {"SEQUENCIAL_ESPECIE_TITULO", kId, ""},
                     {"DATA", "DATE", ""},
                     {"PERCENTAGEM", "NUMBER(7,4)", ""},
                     {"VALOR", kValor, ""},
                     {"CODIGO_EMPENHO", kId, ""},
                     {"SITUACAO_PAGAMENTO", "VARCHAR2(1)", ""},
                     {"SEQUENCIAL_TITULO_PAGAR", kId, ""}},
                    {"ID_ACERTO_FORMA_PAGAMENTO"},
                    {}});
    c.add(IndexDecl{"TORQA_PEC.ACERTO_FORMA_PAGAMENTO", "IX_ACERTO_FORMA_PAGAMENTO_AC", {"ID_ACERTO"}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_ACERTO_FORMA_PAGAMENTO", 1});
}

} // namespace erp::erpdb
