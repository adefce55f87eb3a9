// What the order's printed documents read besides the order itself: the advances paid to the producer, the
// bank register they name, and the prices negotiated per species against the order's price table.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaPecDocumentos(Catalogue& c) {
    // TIPO "COMPRA", "ICMS COMPRA", "FRETE", "ICMS FRETE", "TAXA", "GTA", "OUTROS"; TIPO_CONTA 1 current
    // account, 2 savings, 3 PIX, 4 bank slip; DEDUZ_ACERTO_FINAL 1 when the settlement deducts it.
    c.add(TableDecl{"TORQA_PEC",
                    "ADIANTAMENTO_COMPRA_GADO",
                    {{"ID_ADIANTAMENTO_COMPRA_GADO", "NUMBER(10)", "NOT NULL"},
                     {"ID_ORDEM_COMPRA_GADO", "NUMBER(10)", "NOT NULL"},
                     {"DATA_PAGAMENTO", "DATE", ""},
                     {"VALOR", "NUMBER(15,2)", ""},
                     {"TIPO", "VARCHAR2(20)", ""},
                     {"FAVORECIDO", "VARCHAR2(100)", ""},
                     {"CNPJ_CPF_FAVORECIDO", "VARCHAR2(14)", ""},
                     {"TIPO_PESSOA_FAVORECIDO", "VARCHAR2(1)", ""},
                     {"CODIGO_BANCO", "NUMBER(5)", ""},
                     {"AGENCIA", "VARCHAR2(10)", ""},
                     {"DIGITO_AGENCIA", "VARCHAR2(2)", ""},
                     {"CONTA_CORRENTE", "VARCHAR2(20)", ""},
                     {"DIGITO_CONTA_CORRENTE", "VARCHAR2(2)", ""},
                     {"TIPO_CONTA", "NUMBER(1)", ""},
                     {"TIPO_CHAVE", "VARCHAR2(2)", ""},
                     {"CHAVE_PIX", "VARCHAR2(100)", ""},
                     {"DEDUZ_ACERTO_FINAL", "NUMBER(1)", "DEFAULT 1"},
                     {"SEQUENCIAL_ESPECIE_TITULO", "NUMBER(10)", ""},
                     {"CODIGO_EMPENHO", "NUMBER(10)", ""},
                     {"CODIGO_EMPRESA_LOCAL", "NUMBER(5)", ""},
                     {"SEQUENCIAL_TITULO_PAGAR", "NUMBER(10)", ""}},
                    {"ID_ADIANTAMENTO_COMPRA_GADO"},
                    {}});
    c.add(IndexDecl{
        "TORQA_PEC.ADIANTAMENTO_COMPRA_GADO", "IX_ADIANTAMENTO_COMPRA_GADO_OC", {"ID_ORDEM_COMPRA_GADO"}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_ADIANTAMENTO_COMPRA_GADO", 1});

    c.add(TableDecl{"TORQA_FIN",
                    "BANCO",
                    {{"CODIGO_BANCO", "NUMBER(5)", "NOT NULL"}, {"NOME", "VARCHAR2(100)", "NOT NULL"}},
                    {"CODIGO_BANCO"},
                    {}});
}

} // namespace erp::erpdb
