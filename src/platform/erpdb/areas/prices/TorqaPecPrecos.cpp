// Schema TORQA_PEC (prices of cattle purchases): the reference prices per state, the daily purchase quotas
// and their releases, the discount tables of a company and their links to orders, the negotiated prices of
// an order, the weighing classifications and the assessors' commission types.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

namespace {
TableDecl table(const char* schema, const char* name, std::vector<ColumnDecl> columns, QStringList key) {
    return TableDecl{
        QString::fromLatin1(schema), QString::fromLatin1(name), std::move(columns), std::move(key), {}};
}
const char* const kId = "NUMBER(10)";
const char* const kPreco = "NUMBER(15,2)";
} // namespace

void declareTorqaPecPrecos(Catalogue& c) {
    c.add(table("TORQA_MAT", "ESTADO", {{"UF", "VARCHAR2(2)", "NOT NULL"}, {"NOME", "VARCHAR2(60)", ""}},
                {"UF"}));
    // The tax reference price of a species in a state.
    c.add(table("TORQA_PEC", "PAUTA_COMPRA_GADO",
                {{"ID_PAUTA_COMPRA_GADO", kId, "NOT NULL"},
                 {"UF", "VARCHAR2(2)", "NOT NULL"},
                 {"ID_ESPECIE_GADO", kId, "NOT NULL"},
                 {"VALOR", kPreco, ""}},
                {"ID_PAUTA_COMPRA_GADO"}));

    // The daily purchase quota of a company: a price per species and state, cash and term.
    c.add(table("TORQA_PEC", "COTA_COMPRA_GADO",
                {{"ID_COTA_COMPRA_GADO", kId, "NOT NULL"},
                 {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                 {"DATA", "DATE", "NOT NULL"}},
                {"ID_COTA_COMPRA_GADO"}));
    c.add(SequenceDecl{"TORQA_PEC.SQ_COTA_COMPRA_GADO", 1});
    c.add(table("TORQA_PEC", "ITEM_COTA_COMPRA_GADO",
                {{"ID_ITEM_COTA_COMPRA_GADO", kId, "NOT NULL"},
                 {"ID_COTA_COMPRA_GADO", kId, "NOT NULL"},
                 {"ID_ESPECIE_GADO", kId, "NOT NULL"},
                 {"UF", "VARCHAR2(2)", "NOT NULL"},
                 {"PRECO_AVISTA", kPreco, ""},
                 {"PRECO_APRAZO", kPreco, ""}},
                {"ID_ITEM_COTA_COMPRA_GADO"}));
    c.add(SequenceDecl{"TORQA_PEC.SQ_ITEM_COTA_COMPRA_GADO", 1});
    // A price above the quota released for one order, species, payment kind and date.
    c.add(table("TORQA_PEC", "LIBERACAO_COTA",
                {{"ID_LIBERACAO_COTA", kId, "NOT NULL"},
                 {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"ID_ESPECIE_GADO", kId, "NOT NULL"},
                 {"FORMA_PAGAMENTO", "VARCHAR2(2)", "NOT NULL"},
                 {"DATA", "DATE", "NOT NULL"},
                 {"VALOR_ARROBA_LIBERADO", kPreco, ""},
                 {"USUARIO", "VARCHAR2(30)", ""}},
                {"ID_LIBERACAO_COTA"}));
    c.add(SequenceDecl{"TORQA_PEC.SQ_LIBERACAO_COTA", 1});
    // A price released for one lot price.
    c.add(table("TORQA_PEC", "LOTE_ABATE_PRECO_LIBERADO",
                {{"ID_LOTE_ABATE_PRECO_LIBERADO", kId, "NOT NULL"},
                 {"ID_LOTE_ABATE_PRECO", kId, "NOT NULL"},
                 {"PRECO_LIBERADO", kPreco, ""},
                 {"USUARIO", "VARCHAR2(30)", ""}},
                {"ID_LOTE_ABATE_PRECO_LIBERADO"}));
    c.add(SequenceDecl{"TORQA_PEC.SQ_LOTE_ABATE_PRECO_LIBERADO", 1});

    // Weight bands of a species per company, and the company's discount tables per band, typification and
    // carcass quality.
    c.add(table("TORQA_PEC", "CLASSIFICACAO_PESAGEM",
                {{"ID_CLASSIFICACAO_PESAGEM", kId, "NOT NULL"},
                 {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                 {"ID_ESPECIE_GADO", kId, "NOT NULL"},
                 {"DESCRICAO", "VARCHAR2(60)", ""},
                 {"PESO_INICIAL", "NUMBER(15,3)", ""},
                 {"PESO_FINAL", "NUMBER(15,3)", ""}},
                {"ID_CLASSIFICACAO_PESAGEM"}));
    c.add(table("TORQA_PEC", "QUALIDADE_CARCACA",
                {{"ID_QUALIDADE_CARCACA", kId, "NOT NULL"}, {"DESCRICAO", "VARCHAR2(60)", ""}},
                {"ID_QUALIDADE_CARCACA"}));
    c.add(table("TORQA_PEC", "TABELA_DESCONTO",
                {{"ID_TABELA_DESCONTO", kId, "NOT NULL"},
                 {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                 {"ID_CLASSIFICACAO_PESAGEM", kId, "NOT NULL"},
                 {"ID_TIPIFICACAO_GADO", kId, ""},
                 {"ID_QUALIDADE_CARCACA", kId, ""},
                 {"PERCENTUAL_DESCONTO", "NUMBER(7,4)", ""}},
                {"ID_TABELA_DESCONTO"}));
    c.add(table("TORQA_PEC", "ORDEM_COMPRA_TABELA_DESCONTO",
                {{"ID_OC_TABELA_DESCONTO", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"ID_TABELA_DESCONTO", kId, "NOT NULL"},
                 {"PERCENTUAL_DESCONTO", "NUMBER(7,4)", ""},
                 {"DATA_CRIACAO", "DATE", ""},
                 {"USUARIO_CRIACAO", "VARCHAR2(30)", ""},
                 {"DATA_ALTERACAO", "DATE", ""},
                 {"USUARIO_ALTERACAO", "VARCHAR2(30)", ""}},
                {"ID_OC_TABELA_DESCONTO"}));
    c.add(IndexDecl{
        "TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO", "IX_OC_TABELA_DESCONTO_OC", {"ID_ORDEM_COMPRA_GADO"}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT", 1});

    // The negotiated prices of an order, one row per species of its price table: the table's value and unit
    // when the order was negotiated and the price agreed; UNIDADE_COMPRA "A" arroba, "KG".
    c.add(table("TORQA_PEC", "PRECO_ORIGINACAO_ITEM_OC",
                {{"ID_PRECO_ORIGINACAO_ITEM_OC", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"ID_PRECO_ORIGINACAO_ITEM", kId, "NOT NULL"},
                 {"VALOR_TABELA", kPreco, ""},
                 {"VALOR_NEGOCIADO", kPreco, ""},
                 {"UNIDADE_COMPRA", "VARCHAR2(2)", ""}},
                {"ID_PRECO_ORIGINACAO_ITEM_OC"}));
    c.add(IndexDecl{
        "TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC", "IX_PRECO_ORIGINACAO_ITEM_OC_OC", {"ID_ORDEM_COMPRA_GADO"}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_PRECO_ORIGINACAO_ITEM_OC", 1});

    // Commission types of the assessors: METODO_CALCULO 'F' typed value, 'P' percentage; with
    // TIPO_VALOR_PERCENTUAL 'E' the percentage is set per species.
    c.add(table("TORQA_PEC", "TIPO_COMISSAO",
                {{"ID_TIPO_COMISSAO", kId, "NOT NULL"},
                 {"DESCRICAO", "VARCHAR2(60)", ""},
                 {"METODO_CALCULO", "VARCHAR2(1)", ""},
                 {"TIPO_VALOR_PERCENTUAL", "VARCHAR2(1)", ""},
                 {"ALTERAR_ALIQUOTA_NEGOCIACAO", "NUMBER(1)", ""}},
                {"ID_TIPO_COMISSAO"}));
    c.add(table("TORQA_PEC", "TIPO_COMISSAO_ESPECIE",
                {{"ID_TIPO_COMISSAO", kId, "NOT NULL"},
                 {"ID_ESPECIE_GADO", kId, "NOT NULL"},
                 {"ALIQUOTA_COMISSAO", "NUMBER(7,4)", ""}},
                {"ID_TIPO_COMISSAO", "ID_ESPECIE_GADO"}));
    c.add(table("TORQA_PEC", "ASSESSOR_PECUARIO",
                {{"ID_ENTIDADE", kId, "NOT NULL"}, {"ID_TIPO_COMISSAO", kId, ""}}, {"ID_ENTIDADE"}));
}

} // namespace erp::erpdb
