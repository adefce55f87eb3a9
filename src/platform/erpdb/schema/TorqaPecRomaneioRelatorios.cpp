// Schema TORQA_PEC (romaneio reports): what the report romaneios read of a lot beyond the text romaneio's
// rows: each slaughtered animal's record (sex, age, carcass typification, destination, storage address and
// chamber) with its quality occurrences and their kilo discounts, the producer's invoices and transit permits
// of a lot, and the per-head levy of a species.
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

void declareTorqaPecRomaneioRelatorios(Catalogue& c) {
    // What the slaughter line records of each animal beyond its weighing, typification and quality: SEXO
    // 'F' female, else male; the age, the carcass typification and the storage address (its chamber).
    c.addColumns(QStringLiteral("TORQA_PEC.REGISTRO_ABATE"),
                 {{"SEXO", "VARCHAR2(1)", ""},
                  {"ID_IDADE", "NUMBER(10)", ""},
                  {"ID_TIPIFICACAO_CARCACA", "NUMBER(10)", ""},
                  {"ID_ENDERECO_ALMOXARIFADO", "NUMBER(10)", ""}});
    c.addColumns(QStringLiteral("TORQA_PEC.IDADE"), {{"CODIGO", "VARCHAR2(10)", ""}});
    c.add(TableDecl{"TORQA_PEC",
                    "TIPIFICACAO_CARCACA",
                    {{"ID_TIPIFICACAO_CARCACA", "NUMBER(10)", "NOT NULL"}, {"DESCRICAO", "VARCHAR2(60)", ""}},
                    {"ID_TIPIFICACAO_CARCACA"},
                    {}});
    c.add(TableDecl{"TORQA_MAT",
                    "CAMARA",
                    {{"ID_CAMARA", "NUMBER(10)", "NOT NULL"},
                     {"CODIGO", "VARCHAR2(10)", ""},
                     {"DESCRICAO", "VARCHAR2(60)", ""}},
                    {"ID_CAMARA"},
                    {}});
    // The chamber an address of the store lies in.
    c.add(TableDecl{"TORQA_MAT",
                    "ENDERECO_CAMARA",
                    {{"ID_ENDERECO_ALMOXARIFADO", "NUMBER(10)", "NOT NULL"}, {"ID_CAMARA", "NUMBER(10)", ""}},
                    {"ID_ENDERECO_ALMOXARIFADO"},
                    {}});
    // Quality occurrences: a type, a code and the kilos it discounts.
    c.add(TableDecl{
        "TORQA_PEC",
        "TIPO_OCORRENCIA_QUALIDADE",
        {{"ID_TIPO_OCORRENCIA_QUALIDADE", "NUMBER(10)", "NOT NULL"}, {"DESCRICAO", "VARCHAR2(60)", ""}},
        {"ID_TIPO_OCORRENCIA_QUALIDADE"},
        {}});
    c.add(TableDecl{"TORQA_PEC",
                    "OCORRENCIA_QUALIDADE",
                    {{"ID_OCORRENCIA_QUALIDADE", "NUMBER(10)", "NOT NULL"},
                     {"ID_TIPO_OCORRENCIA_QUALIDADE", "NUMBER(10)", ""},
                     {"CODIGO", "VARCHAR2(10)", ""},
                     {"DESCONTO_QUILO", "NUMBER(1)", ""}},
                    {"ID_OCORRENCIA_QUALIDADE"},
                    {}});
    c.addColumns(QStringLiteral("TORQA_PEC.REGISTRO_ABATE_OCORRENCIA"),
                 {{"ID_OCORRENCIA_QUALIDADE", "NUMBER(10)", ""}});
    // The producer's invoices and the transit permits (GTA) of a lot.
    c.add(TableDecl{"TORQA_PEC",
                    "LOTE_ABATE_DOCUMENTO",
                    {{"ID_LOTE_ABATE_DOCUMENTO", "NUMBER(10)", "NOT NULL"},
                     {"ID_LOTE_ABATE", "NUMBER(10)", "NOT NULL"},
                     {"TIPO", "VARCHAR2(3)", "NOT NULL"}, // 'NF' or 'GTA'
                     {"NUMERO", "VARCHAR2(20)", ""}},
                    {"ID_LOTE_ABATE_DOCUMENTO"},
                    {}});
    // The per-head levy of a species (Fundesa) and whether the negotiation groups items by unit value.
    c.addColumns(QStringLiteral("TORQA_PEC.ESPECIE_GADO"), {{"VALOR_FUNDESA_CABECA", "NUMBER(15,2)", ""}});
    c.addColumns(QStringLiteral("TORQA_PEC.PARAMETROS"), {{"AGRUPAR_ITENS_VALOR_UNITARIO", "NUMBER(1)", ""}});
}

} // namespace erp::erpdb
