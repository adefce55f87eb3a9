// Schema TORQA_PEC: cattle purchasing.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

// Puts two purchasing parameter tables of schema TORQA_PEC into the catalogue, each followed by a
// sequence for its keys. A PARAMETRO_FORMA_PAGAMENTO row belongs to a PARAMETRO_ORDEM_COMPRA_GADO
// row through its NOT NULL ID_PARAMETRO_ORDEM_COMPRA_GADO, so the parameter row's key has to be
// known before its payment forms are inserted. Columns without NOT NULL may stay empty, so code
// that reads a flag has to expect NULL besides 0 and 1. The column types limit only the size:
// NUMBER(1) would also take a 5, and keeping to 0 and 1 is up to the writer.
void declareTorqaPec(Catalogue& c) {
    // One row per company; flags are 0/1 numbers. UNIDADE_COMPRA stores "A" for the arroba and "KG".
    c.add(TableDecl{"TORQA_PEC",
                    "PARAMETRO_ORDEM_COMPRA_GADO",
                    {{"ID_PARAMETRO_ORDEM_COMPRA_GADO", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                     {"SEQUENCIAL_ESPECIE_TITULO", "NUMBER(10)", ""},
                     {"NATUREZA_OPERACAO_CT", "NUMBER(10)", ""},
                     {"CATEGORIA_ENTRADA_CT", "NUMBER(10)", ""},
                     {"UNIDADE_COMPRA", "VARCHAR2(2)", ""},
                     {"VISUALIZA_COMPRA_TRANSFERENCIA", "NUMBER(1)", ""},
                     {"UTILIZA_LIBERACAO_PRECO", "NUMBER(1)", ""},
                     {"PROGRAMA_BONUS", "NUMBER(1)", ""},
                     {"VALIDA_CADAST_AMBIENTAL_RURAL", "NUMBER(1)", ""},
                     {"INFORMAR_COMPRADOR_OC", "NUMBER(1)", ""},
                     {"CONTROLE_DESCONTO", "NUMBER(1)", ""},
                     {"CONTA_BANCARIA_FAVORECIDO", "NUMBER(1)", ""},
                     {"UTILIZA_FECHAMENTO_PREVISAO", "NUMBER(1)", ""},
                     {"VISUALIZA_NEGOCIACAO_PESO_VIVO", "NUMBER(1)", ""},
                     {"SEGMENTAR_ACERTO_VIVO_DESTINO", "NUMBER(1)", ""},
                     {"NEGOCIACAO_PESO_VIVO_LOTE", "NUMBER(1)", ""},
                     {"ACERTO_POR_IDADE_ANIMAL", "NUMBER(1)", ""},
                     {"WORKFLOW_TABELA_PRECO", "NUMBER(1)", ""},
                     {"INFORMAR_GUIA_RECOLHIMENTO", "NUMBER(1)", ""},
                     {"VALIDAR_COTA_OC", "NUMBER(1)", ""},
                     {"COTA_ABATE_DATA_DIGITACAO", "NUMBER(1)", ""},
                     {"VALIDAR_COTA_METODO", "VARCHAR2(1)", ""},
                     {"APROVACAO_PRECO_ACIMA_WF", "NUMBER(1)", ""},
                     {"INFORMAR_PRECO_TABELA_OC", "NUMBER(1)", ""},
                     {"UTILIZA_CONTRATO_MP", "NUMBER(1)", ""},
                     {"UTILIZA_INTEGRACAO_NICEPLANET", "NUMBER(1)", ""},
                     {"NICEPLANET_ID_API", "NUMBER(10)", ""},
                     {"NICEPLANET_CODIGO_UNIDADE", "VARCHAR2(50)", ""},
                     {"OBRIGAT_NUMERO_MONITORAMENTO", "NUMBER(1)", ""},
                     {"ID_AUTO_TEXTO_PROPRIEDADE", "NUMBER(10)", ""},
                     {"EMAIL_DEST_BLOQ_PROPRIEDADE", "VARCHAR2(2000)", ""},
                     {"EXIBICAO_ASSESSOR_RECEBIMENTO", "VARCHAR2(1)", ""},
                     {"ACEITE_NEGOCIACAO_FUTURA", "NUMBER(1)", ""},
                     {"ID_AUTO_TEXTO_ACEITE_OC", "NUMBER(10)", ""},
                     {"URL_CRIPTOGRAFIA_ACEITE_OC", "VARCHAR2(500)", ""},
                     {"URL_PROCESSO_WEB_ACEITE_OC", "VARCHAR2(500)", ""},
                     {"TERMO_DE_ACEITE", "VARCHAR2(4000)", ""},
                     {"PRECO_TABELA_ESPECIE_DIF_OC", "NUMBER(1)", ""}},
                    {"ID_PARAMETRO_ORDEM_COMPRA_GADO"},
                    {}});
    // The key column is NOT NULL and its declaration gives no default, so an insert has to bring
    // the key itself, which is what this sequence is for. The schema is part of the sequence's
    // name here, while TableDecl takes schema and table as two strings.
    c.add(SequenceDecl{"TORQA_PEC.SQ_PARAMETRO_ORDEM_COMPRA_GADO", 1});

    // Default payment forms of a company's orders.
    c.add(TableDecl{"TORQA_PEC",
                    "PARAMETRO_FORMA_PAGAMENTO",
                    {{"ID_PARAMETRO_FORMA_PAGAMENTO", "NUMBER(10)", "NOT NULL"},
                     {"ID_PARAMETRO_ORDEM_COMPRA_GADO", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO_FORMA_PAGAMENTO", "NUMBER(10)", ""},
                     {"SEQUENCIAL_ESPECIE_TITULO", "NUMBER(10)", ""},
                     {"PORCENTAGEM", "NUMBER(9,4)", ""}},
                    {"ID_PARAMETRO_FORMA_PAGAMENTO"},
                    {}});
    // PORCENTAGEM is NUMBER(9,4), which rounds to four decimals: three equal shares are stored as
    // 33.3333 each and add up to 99.9999, so a test for a total of exactly 100 would fail on them.
    c.add(SequenceDecl{"TORQA_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO", 1});
}

} // namespace erp::erpdb
