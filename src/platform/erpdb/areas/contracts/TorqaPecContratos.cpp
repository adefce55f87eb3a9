// Schema TORQA_PEC (contracts): the price indicators of raw-material contracts with their daily values per
// state and purchase region, the hedge contracts of a producer with their negotiated price locks, the
// order's hedge links and the indicator values recorded when its settlement is released; the sales
// contracts (TORQA_VEN) an order's cattle are bought for.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

namespace {
TableDecl table(const char* name, std::vector<ColumnDecl> columns, QStringList key) {
    return TableDecl{
        QStringLiteral("TORQA_PEC"), QString::fromLatin1(name), std::move(columns), std::move(key), {}};
}
const char* const kId = "NUMBER(10)";
const char* const kPreco = "NUMBER(15,2)";
const char* const kPeso = "NUMBER(15,3)";
} // namespace

void declareTorqaPecContratos(Catalogue& c) {
    c.add(table("REGIAO_COMPRA_MATERIA_PRIMA",
                {{"ID_REGIAO_COMPRA_MATERIA_PRIMA", kId, "NOT NULL"}, {"DESCRICAO", "VARCHAR2(100)", ""}},
                {"ID_REGIAO_COMPRA_MATERIA_PRIMA"}));
    // A market indicator (an index of the arroba's price) and its value per day, state and region.
    c.add(table("INDICE_PRECO_MP",
                {{"ID_INDICE_PRECO_MP", kId, "NOT NULL"}, {"DESCRICAO", "VARCHAR2(100)", ""}},
                {"ID_INDICE_PRECO_MP"}));
    c.add(table("INDICE_PRECO_MP_MOVIMENTO",
                {{"ID_INDICE_PRECO_MP_MOVIMENTO", kId, "NOT NULL"},
                 {"ID_INDICE_PRECO_MP", kId, "NOT NULL"},
                 {"DATA_INDICADOR", "DATE", "NOT NULL"},
                 {"UF", "VARCHAR2(2)", ""},
                 {"VALOR_MACHO", kPreco, ""},
                 {"VALOR_FEMEA", kPreco, ""},
                 {"ID_REGIAO_COMPRA_MATERIA_PRIMA", kId, ""}},
                {"ID_INDICE_PRECO_MP_MOVIMENTO"}));
    c.add(IndexDecl{"TORQA_PEC.INDICE_PRECO_MP_MOVIMENTO",
                    "IX_INDICE_PRECO_MP_MOV_DATA",
                    {"ID_INDICE_PRECO_MP", "DATA_INDICADOR"}});
    // The indicators a contract averages, each with the purchase region it stands for.
    c.add(table("CONTRATO_MP_INDICE_PRECO_MP",
                {{"ID_CONTRATO_MP_INDICE_PRECO_MP", kId, "NOT NULL"},
                 {"ID_CONTRATO_MP", kId, "NOT NULL"},
                 {"ID_INDICE_PRECO_MP", kId, "NOT NULL"},
                 {"ID_REGIAO_COMPRA_MATERIA_PRIMA", kId, ""}},
                {"ID_CONTRATO_MP_INDICE_PRECO_MP"}));

    // Hedge contracts of a supplier (SITUACAO_HEDGE 'L' released) and their negotiations: a lock of
    // QUANTIDADE_CONTRATOS contracts of PESO_ARROBA_POR_CONTRATO arroba each at VALOR_ARROBA.
    c.add(table("CONTRATO_HEDGE",
                {{"ID_CONTRATO_HEDGE", kId, "NOT NULL"},
                 {"CODIGO_HEDGE", "VARCHAR2(30)", ""},
                 {"SITUACAO_HEDGE", "VARCHAR2(1)", ""},
                 {"CODIGO_FORNECEDOR", kId, ""}},
                {"ID_CONTRATO_HEDGE"}));
    c.add(table("CONTRATO_HEDGE_NEGOCIADO",
                {{"ID_CONTRATO_HEDGE_NEGOCIADO", kId, "NOT NULL"},
                 {"ID_CONTRATO_HEDGE", kId, "NOT NULL"},
                 {"OBSERVACAO", "VARCHAR2(200)", ""},
                 {"DATA_TRAVA", "DATE", ""},
                 {"VALOR_ARROBA", kPreco, ""},
                 {"VALOR_ARROBA_LIBERADO", kPreco, ""},
                 {"PESO_ARROBA_POR_CONTRATO", kPeso, ""},
                 {"QUANTIDADE_CONTRATOS", "NUMBER(5)", ""}},
                {"ID_CONTRATO_HEDGE_NEGOCIADO"}));
    // The weight in arroba of an order priced by a negotiation.
    c.add(table("CONTRATO_HEDGE_NEGOCIADO_OC",
                {{"ID_CONTRATO_HEDGE_NEGOCIADO_OC", kId, "NOT NULL"},
                 {"ID_CONTRATO_HEDGE_NEGOCIADO", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"PESO_UTILIZADO", kPeso, ""}},
                {"ID_CONTRATO_HEDGE_NEGOCIADO_OC"}));
    c.add(IndexDecl{
        "TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC", "IX_CONTRATO_HEDGE_NEG_OC_OC", {"ID_ORDEM_COMPRA_GADO"}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_CONTRATO_HEDGE_NEGOCIADO_OC", 1});

    // The indicator values an order's settlement was released with.
    c.add(table("ORDEM_COMPRA_GADO_INDICADOR",
                {{"ID_ORDEM_COMPRA_GADO_INDICADOR", kId, "NOT NULL"},
                 {"ID_INDICE_PRECO_MP_MOVIMENTO", kId, ""},
                 {"DATA_INDICADOR", "DATE", ""},
                 {"ID_REGIAO_COMPRA_MATERIA_PRIMA", kId, ""},
                 {"UF", "VARCHAR2(2)", ""},
                 {"VALOR_MACHO", kPreco, ""},
                 {"VALOR_FEMEA", kPreco, ""},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"}},
                {"ID_ORDEM_COMPRA_GADO_INDICADOR"}));
    c.add(IndexDecl{
        "TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR", "IX_OC_GADO_INDICADOR_OC", {"ID_ORDEM_COMPRA_GADO"}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_ORDEM_COMPRA_GADO_INDICADOR", 1});

    // Sales contracts of the plant (SITUACAO 1 awaiting release, 2 in production, 3 suspended, 4 finished;
    // TIPO 'I' home market, 'E' export) in a currency of TORQA_FIN.INDICE, and the orders bought for them.
    c.add(TableDecl{QStringLiteral("TORQA_VEN"),
                    QStringLiteral("CONTRATO_VENDA"),
                    {{"ID_CONTRATO", kId, "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(100)", ""},
                     {"DATA_CONTRATO", "DATE", ""},
                     {"VALOR", kPreco, ""},
                     {"SITUACAO", "NUMBER(1)", ""},
                     {"TIPO", "VARCHAR2(1)", ""},
                     {"CODIGO_INDICE", kId, ""},
                     {"ID_ENTIDADE_CLIENTE", kId, ""},
                     {"ID_ENTIDADE_REPRESENTANTE", kId, ""}},
                    {QStringLiteral("ID_CONTRATO")},
                    {}});
    c.add(table("ORDEM_COMPRA_GADO_CONTRATO",
                {{"ID_ORDEM_COMPRA_GADO_CONTRATO", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"ID_CONTRATO", kId, "NOT NULL"}},
                {"ID_ORDEM_COMPRA_GADO_CONTRATO"}));
    c.add(IndexDecl{
        "TORQA_PEC.ORDEM_COMPRA_GADO_CONTRATO", "IX_OC_GADO_CONTRATO_OC", {"ID_ORDEM_COMPRA_GADO"}});
}

} // namespace erp::erpdb
