// The tables the settlement report reads beyond the settlement list: the funds of a settlement (Fundepec,
// Fundeinfra, Fundesa per head) and of its invoice items, the layout parameters, the commission and
// freight credits of the current accounts, the transit permits' fees, fetus weighings, age bands in
// months, discounts per species, typification and quality, and the e-mail notification queue.
#include "platform/erpdb/areas/AreaSupport.h"

namespace erp::erpdb {

using namespace area;

namespace {
const char* const kPercentual = "NUMBER(9,4)";
} // namespace

void declareTorqaAcertoRelatorio(Catalogue& c) {
    // ACERTO_PESSOA_JURIDICA 1: the producer invoices as a legal person (its funds come from the invoices
    // listed for the settlement); VALOR_FUNDESA_CABECA: the Fundesa charged per head.
    c.addColumns(QStringLiteral("TORQA_PEC.ACERTO"), {{"ACERTO_PESSOA_JURIDICA", kFlag, ""},
                                                      {"ALIQUOTA_FUNDEPEC", kPercentual, ""},
                                                      {"ALIQUOTA_FUNDEINFRA", kPercentual, ""},
                                                      {"VALOR_FUNDESA_CABECA", kValor, ""}});
    // LAYOUT_ACERTO 'A', 'B' or 'C'; the captions of the fund lines and the default fund rates.
    c.addColumns(QStringLiteral("TORQA_PEC.PARAMETROS"), {{"LAYOUT_ACERTO", "VARCHAR2(1)", ""},
                                                          {"IMPR_FRETE_COMISS_DESPESA_GTA", kFlag, ""},
                                                          {"DESCRICAO_CAMPO_FUNDEPEC", "VARCHAR2(30)", ""},
                                                          {"DESCRICAO_CAMPO_FUNDEINFRA", "VARCHAR2(30)", ""},
                                                          {"ALIQUOTA_FUNDEPEC", kPercentual, ""},
                                                          {"ALIQUOTA_FUNDEINFRA", kPercentual, ""}});
    // A lot price's own discount percentages (empty: the band's, the destination's, the quality's).
    c.addColumns(QStringLiteral("TORQA_PEC.LOTE_ABATE_PRECO"),
                 {{"PERC_DESCONTO_FPESO", kPercentual, ""},
                  {"PERC_DESCONTO_DESTINO", kPercentual, ""},
                  {"PERC_DESCONTO_QUALIDADE_DEST", kPercentual, ""}});
    c.addColumns(QStringLiteral("TORQA_PEC.IDADE"), {{"MESES_INICIO", "NUMBER(5)", ""}});
    c.addColumns(QStringLiteral("TORQA_MAT.NOTA_ENTRADA"), {{"DESCONTO_TFSA", kValor, ""}});
    c.addColumns(QStringLiteral("TORQA_PEC.NOTA_FISCAL_PRODUTOR"), {{"VALOR_TOTAL", kValor, ""}});
    c.addColumns(QStringLiteral("TORQA.CONFIG_TORQA"), {{"CODIGO_PAIS_EMPRESA", "NUMBER(5)", ""}});
    c.add(TableDecl{"TORQA_PEC",
                    "ESPECIE_GADO_DESCONTO",
                    {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                     {"ID_ESPECIE_GADO", kId, "NOT NULL"},
                     {"ID_TIPIFICACAO_GADO", kId, "NOT NULL"},
                     {"ID_QUALIDADE_CARCACA", kId, "NOT NULL"},
                     {"DESCONTO", kPercentual, ""}},
                    {"CODIGO_EMPRESA", "ID_ESPECIE_GADO", "ID_TIPIFICACAO_GADO", "ID_QUALIDADE_CARCACA"},
                    {}});
    // The species items of an entry invoice with the reference values per head of the two funds.
    c.add(TableDecl{"TORQA_PEC",
                    "ITEM_ESPECIE_NOTA",
                    {{"ID_ITEM_ESPECIE_NOTA", kId, "NOT NULL"},
                     {"SEQUENCIAL_NOTA_ENTRADA", kId, "NOT NULL"},
                     {"ID_ESPECIE_GADO", kId, "NOT NULL"},
                     {"QUANTIDADE", "NUMBER(7)", ""},
                     {"VALOR_UNIT_PAUTA_FUNDEPEC", kValor, ""},
                     {"VALOR_UNIT_PAUTA_FUNDEINFRA", kValor, ""}},
                    {"ID_ITEM_ESPECIE_NOTA"},
                    {}});
    c.add(IndexDecl{"TORQA_PEC.ITEM_ESPECIE_NOTA", "IX_ITEM_ESPECIE_NOTA_NOTA", {"SEQUENCIAL_NOTA_ENTRADA"}});
    // Fetus found at a slaughter (net weight and tare); a reversed weighing keeps its row with DATA_ESTORNO.
    c.add(TableDecl{"TORQA_PEC",
                    "PESAGEM_FETO",
                    {{"ID_PESAGEM_FETO", kId, "NOT NULL"},
                     {"ID_REGISTRO_ABATE", kId, "NOT NULL"},
                     {"PESO", "NUMBER(9,3)", ""},
                     {"TARA", "NUMBER(9,3)", ""},
                     {"DATA_ESTORNO", "DATE", ""}},
                    {"ID_PESAGEM_FETO"},
                    {}});
    // The fee paid for an animal-transit permit of a cattle receipt.
    c.add(TableDecl{"TORQA_PEC",
                    "GTA",
                    {{"ID_GTA", kId, "NOT NULL"},
                     {"ID_RECEBIMENTO_GADO", kId, "NOT NULL"},
                     {"NUMERO", "VARCHAR2(30)", ""},
                     {"VALOR_GTA", kValor, ""}},
                    {"ID_GTA"},
                    {}});
    // An entity's further e-mail addresses; TIPO 'PE' personal.
    c.add(TableDecl{"TORQA_VEN",
                    "ENTIDADE_EMAIL",
                    {{"ID_ENTIDADE_EMAIL", kId, "NOT NULL"},
                     {"ID_ENTIDADE", kId, "NOT NULL"},
                     {"TIPO", "VARCHAR2(2)", ""},
                     {"E_MAIL", "VARCHAR2(200)", ""}},
                    {"ID_ENTIDADE_EMAIL"},
                    {}});
    // Kinds of commission and freight entries: OPERACAO 'C' credit, 'D' debit.
    c.add(TableDecl{"TORQA_FIN",
                    "ESPECIE_COMISSAO",
                    {{"ID_ESPECIE_COMISSAO", kId, "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(60)", ""},
                     {"OPERACAO", "VARCHAR2(1)", ""}},
                    {"ID_ESPECIE_COMISSAO"},
                    {}});
    // Current-account entries of agents: ID_TIPO_ENTIDADE 10 buyer's commission (TIPO 'CG'), 7 freight
    // (TIPO 'FG'); DOCUMENTO names a cattle receipt (ID_RECEBIMENTO_GADO set) or an entry invoice's number.
    c.add(TableDecl{"TORQA_VEN",
                    "CONTA_CORRENTE_ENTIDADE",
                    {{"ID_CONTA_CORRENTE_ENTIDADE", kId, "NOT NULL"},
                     {"ID_ENTIDADE", kId, ""},
                     {"ID_TIPO_ENTIDADE", "NUMBER(5)", ""},
                     {"TIPO", "VARCHAR2(2)", ""},
                     {"ID_ACERTO", kId, ""},
                     {"ID_RECEBIMENTO_GADO", kId, ""},
                     {"DOCUMENTO", "VARCHAR2(30)", ""},
                     {"ID_ESPECIE_COMISSAO", kId, ""},
                     {"VALOR", kValor, ""},
                     {"SEQUENCIAL_NOTA_SAIDA", kId, ""}},
                    {"ID_CONTA_CORRENTE_ENTIDADE"},
                    {}});

    // The notification processes with their default sender, and their texts' subject and message.
    c.add(TableDecl{"TORQA",
                    "PROCESSO_NOTIFICACAO",
                    {{"ID_PROCESSO_NOTIFICACAO", "NUMBER(5)", "NOT NULL"},
                     {"DESCRICAO", "VARCHAR2(100)", ""},
                     {"REMETENTE_DEFAULT", "VARCHAR2(200)", ""}},
                    {"ID_PROCESSO_NOTIFICACAO"},
                    {}});
    c.addColumns(QStringLiteral("TORQA.AUTO_TEXTO"),
                 {{"ASSUNTO", "VARCHAR2(500)", ""}, {"MENSAGEM", "VARCHAR2(4000)", ""}});
    // The queue the ERP's notification service reads and sends (ENVIADO 0 until it does).
    c.add(TableDecl{"TORQA",
                    "NOTIFICACAO",
                    {{"ID_NOTIFICACAO", kId, "NOT NULL"},
                     {"ID_PROCESSO_NOTIFICACAO", "NUMBER(5)", ""},
                     {"DATA_CRIACAO", "DATE", ""},
                     {"USUARIO_CRIACAO", "VARCHAR2(30)", ""},
                     {"TIPO", "VARCHAR2(1)", ""},
                     {"REMETENTE", "VARCHAR2(200)", ""},
                     {"DESTINATARIO", "VARCHAR2(2000)", ""},
                     {"ASSUNTO", "VARCHAR2(500)", ""},
                     {"MENSAGEM", "VARCHAR2(4000)", ""},
                     {"ENVIADO", kFlag, ""},
                     {"TABELA", "VARCHAR2(60)", ""},
                     {"CHAVE", kId, ""},
                     {"CODIGO_EMPRESA", "NUMBER(5)", ""}},
                    {"ID_NOTIFICACAO"},
                    {}});
    c.add(SequenceDecl{"TORQA.SQ_NOTIFICACAO", 1});
    c.add(TableDecl{"TORQA",
                    "NOTIFICACAO_ANEXO",
                    {{"ID_NOTIFICACAO_ANEXO", kId, "NOT NULL"},
                     {"ID_NOTIFICACAO", kId, "NOT NULL"},
                     {"ANEXO", "BLOB", ""},
                     {"NOME_ARQUIVO", "VARCHAR2(200)", ""}},
                    {"ID_NOTIFICACAO_ANEXO"},
                    {}});
    c.add(IndexDecl{"TORQA.NOTIFICACAO_ANEXO", "IX_NOTIFICACAO_ANEXO_NOT", {"ID_NOTIFICACAO"}});
    c.add(SequenceDecl{"TORQA.SQ_NOTIFICACAO_ANEXO", 1});
}

} // namespace erp::erpdb
