// Schema TORQA_PEC: cattle purchase orders and what the order list reads around them (items, species,
// producers and properties, receivings, lots, settlements, price tables, contracts, approval rights).
#include "platform/erpdb/Catalogue.h"

namespace erp::erpdb {

namespace {
// Describes the cattle-purchase tables of TORQA_PEC to the catalogue, with the indexes and
// sequences that serve them. The helper supplies the schema name for tables, whereas indexes and
// sequences spell it out in full. Most tables hang on the order through ID_ORDEM_COMPRA_GADO, and
// prices and carcasses hang on its slaughter lots. No call passes extra clauses, so these links
// exist as matching id columns, not as declared foreign keys, and the code that writes the rows
// has to keep them consistent.
TableDecl table(const char* name, std::vector<ColumnDecl> columns, QStringList key, QStringList extra = {}) {
    return TableDecl{QStringLiteral("TORQA_PEC"), QString::fromLatin1(name), std::move(columns),
                     std::move(key), std::move(extra)};
}
// Also serves for codes and numbers such as CODIGO_FUNCIONARIO and NUMERO_LOTE, so a change here
// reaches beyond the keys. Ten digits go up to 9,999,999,999, more than a 32-bit integer holds.
const char* const kId = "NUMBER(10)";
// Holds one digit and, in the columns declared with it, may be null. A test such as FLAG = 0 does
// not match a null, so readers need NVL or an explicit null check.
const char* const kFlag = "NUMBER(1)";
} // namespace

// Each column is a name, a type and a constraint, where an empty constraint means nullable and
// without default. Column order matters: the demo inserts into PERMISSAO_APROVACAO and
// ESCALA_PREVISAO_ABATE by position, so a column added there breaks those inserts. Names stay
// within 30 characters, the identifier limit of older Oracle databases, which is why some are cut
// short.
void declareTorqaPecOrdemCompra(Catalogue& c) {
    // TIPO_REGISTRO 'C' is a purchase; SITUACAO PE, FE, RE, AC, AP, CA. The slaughter date is always set.
    c.add(table("ORDEM_COMPRA_GADO",
                {{"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"TIPO_REGISTRO", "VARCHAR2(1)", "DEFAULT 'C'"},
                 {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                 {"ID_LINHA_PRODUCAO", kId, ""},
                 {"DATA_COMPRA", "DATE", ""},
                 {"DATA_EMISSAO", "DATE", ""},
                 {"DATA_EMBARQUE", "DATE", ""},
                 {"DATA_ABATE", "DATE", "NOT NULL"},
                 {"DATA_FECHAMENTO", "DATE", ""},
                 {"USUARIO_FECHAMENTO", "VARCHAR2(30)", ""},
                 {"DATA_APROVACAO", "DATE", ""},
                 {"USUARIO_APROVACAO", "VARCHAR2(30)", ""},
                 {"DATA_VALIDADE", "DATE", ""},
                 {"USUARIO", "VARCHAR2(30)", ""},
                 {"CODIGO_FUNCIONARIO", kId, ""},
                 {"ID_ENTIDADE_ACESSOR", kId, ""},
                 {"ID_ENTIDADE_PROPRIETARIO", kId, ""},
                 {"ID_PROPRIEDADE_RURAL", kId, ""},
                 {"ID_ENTIDADE_PROPRIETARIO_RECEB", kId, ""},
                 {"ID_PROPRIEDADE_RURAL_RECEB", kId, ""},
                 {"ID_ENTIDADE_RESPONSAVEL_ABATE", kId, ""},
                 {"SITUACAO", "VARCHAR2(2)", "NOT NULL"},
                 {"VALOR_TOTAL", "NUMBER(15,2)", ""},
                 {"QUANTIDADE_CAMINHAO", "NUMBER(5)", ""},
                 {"PESAR_BALANCA", kFlag, ""},
                 {"PESO_MORTO", kFlag, ""},
                 {"FUNRURAL_LIVRE", kFlag, ""},
                 {"OBSERVACAO", "VARCHAR2(2000)", ""},
                 {"OBSERVACAO_RECEBIMENTO", "VARCHAR2(2000)", ""},
                 {"ALIQUOTA_ICMS", "NUMBER(7,4)", ""},
                 {"REDUCAO_ICMS", "NUMBER(7,4)", ""},
                 {"VALOR_ICMS", "NUMBER(15,2)", ""},
                 {"ALIQUOTA_FUNRURAL", "NUMBER(7,4)", ""},
                 {"VALOR_FUNRURAL", "NUMBER(15,2)", ""},
                 {"PORCENTAGEM_COMISSAO", "NUMBER(7,4)", ""},
                 {"VALOR_COMISSAO", "NUMBER(15,2)", ""},
                 {"KM_FRETE", "NUMBER(9,2)", ""},
                 {"VALOR_TOTAL_FRETE", "NUMBER(15,2)", ""},
                 {"TOTAL_PAUTA", "NUMBER(15,2)", ""},
                 {"CABECA", "NUMBER(7)", ""},
                 {"COMPRA_TRANSFERENCIA", kFlag, ""},
                 {"CODIGO_INDICE", kId, ""},
                 {"TIPO_FRETE", "VARCHAR2(1)", ""},
                 {"SEQUENCIAL_TRANSPORTADORA", kId, ""},
                 {"TIPO_ABATE", "VARCHAR2(1)", ""},
                 {"PARTICIPA_PROGRAMA_BONUS", kFlag, ""},
                 {"JUSTIFICATIVA_CANCELAMENTO", "VARCHAR2(2000)", ""},
                 {"ID_ORDEM_RECEBIMENTO", kId, ""},
                 {"ID_MODIFICA_OC", kId, ""},
                 {"DESCONSIDERA_DESPESA_ACESSORIA", kFlag, ""},
                 {"RASTREADO", kFlag, ""},
                 {"ID_DESTINO_ABATE", kId, ""},
                 {"NUMERO_MONITORAMENTO_TAC", "VARCHAR2(30)", ""},
                 {"NUMERO_MONIT_TAC_RECEB", "VARCHAR2(30)", ""},
                 {"ID_ORDEM_COMPRA_INTEGRACAO", "VARCHAR2(60)", ""},
                 {"PESO_ORIGEM", "NUMBER(15,3)", ""},
                 {"RENDIMENTO_NEGOCIADO", "NUMBER(9,2)", ""},
                 {"RENDIMENTO_REAL", "NUMBER(9,2)", ""},
                 {"QUEBRA_PESO_VIAGEM_CB", "NUMBER(15,3)", ""},
                 {"QUEBRA_SOBRA_CB", "NUMBER(15,3)", ""},
                 {"PREJUIZO_LUCRO_LOTE", "NUMBER(15,2)", ""},
                 {"OBSERVACAO_TRANSPORTE", "VARCHAR2(2000)", ""},
                 {"AUMENTO_DIMINUICAO_CUSTO", "NUMBER(15,2)", ""},
                 {"PESO_LIQUIDO_BALANCAO", "NUMBER(15,3)", ""},
                 {"PRIORIDADE_SOLICITACAO", kFlag, ""},
                 {"ID_PRECO_ORIGINACAO", kId, ""},
                 {"JUSTIFICATIVA_ACIMA_TABELA", "VARCHAR2(2000)", ""},
                 {"NEGOCIACAO_MERCADO_FUTURO", kFlag, ""},
                 {"SITUACAO_NEGOCIACAO_M_FUTURO", "VARCHAR2(1)", ""},
                 {"RESPOSTA_NEGOCIACAO_M_FUTURO", "DATE", ""},
                 {"JUSTIFICA_RECUSA_NEGOCIACAO", "VARCHAR2(2000)", ""},
                 {"PDF_ACEITE_NEGOCIACAO_M_FUTURO", "BLOB", ""}, // the order PDF the producer accepts
                 {"IMPRIMIR_ETIQUETA_COURO", kFlag, ""},
                 {"DIAS_PRAZO_NEGOCIADO", "NUMBER(5)", ""},
                 {"ID_CONTRATO_MP", kId, ""},
                 {"LIBERADO_PARA_ACERTO", kFlag, ""},
                 {"PESO_APLICADO_CONTRATO", "NUMBER(15,3)", ""},
                 {"VALOR_BASE_MACHO", "NUMBER(15,2)", ""},
                 {"PERCENTUAL_ACRESCIMO_FUNRURAL", "NUMBER(7,4)", ""},
                 {"AJUSTE_MACHO_PRAZO", "NUMBER(15,2)", ""},
                 {"TIPO_AJUSTE_MACHO_PRAZO", "VARCHAR2(1)", ""},
                 {"USUARIO_LIBERACAO_ACERTO", "VARCHAR2(30)", ""},
                 {"DATA_LIBERACAO_ACERTO", "DATE", ""},
                 // The origin of a receiving order ('R'); TIPO_PROCEDENCIA 'C' names the producer instead.
                 {"PROCEDENCIA", "VARCHAR2(200)", ""},
                 {"TIPO_PROCEDENCIA", "VARCHAR2(1)", ""}},
                {"ID_ORDEM_COMPRA_GADO"}));
    // The list reads a window of slaughter dates; the position of a new order counts one date.
    c.add(IndexDecl{
        "TORQA_PEC.ORDEM_COMPRA_GADO", "IX_ORDEM_COMPRA_GADO_ABATE", {"DATA_ABATE", "CODIGO_EMPRESA"}});
    // The demo rows take the order id from here but store their own counter, starting at 1, in the
    // child rows. Another starting value, or an earlier draw, would attach those items and
    // payments to the wrong orders.
    c.add(SequenceDecl{"TORQA_PEC.SQ_ORDEM_COMPRA_GADO", 1});

    // Items, price tables and lot prices refer to a species by this id. No sequence is declared
    // for it here, so whoever inserts a species picks the id, as the demo does with 1 to 4. A
    // species inserted without ATIVO becomes active through the default.
    c.add(table("ESPECIE_GADO",
                {{"ID_ESPECIE_GADO", kId, "NOT NULL"},
                 {"DESCRICAO", "VARCHAR2(60)", "NOT NULL"},
                 {"SEXO", "VARCHAR2(1)", ""},
                 {"ATIVO", "NUMBER(1)", "DEFAULT 1"},
                 // The material the receiving books the species under (sent with the order's webhook).
                 {"CODIGO_MATERIAL_RECEBIMENTO", kId, ""}},
                {"ID_ESPECIE_GADO"}));
    // ID_RACA: the breed as the plant's integrations know it (sent with the order's webhook).
    c.add(table("RACA",
                {{"CODIGO_RACA", kId, "NOT NULL"}, {"DESCRICAO", "VARCHAR2(60)", ""}, {"ID_RACA", kId, ""}},
                {"CODIGO_RACA"}));
    // An order's total is the sum of QUANTIDADE * PESO_MEDIO * VALOR_ARROBA over its items: 65
    // head of 20 arrobas at 300 make 390,000. If one of the three is null, the product is null and
    // SUM passes over the item. The key is the item's own id, so one item per species is a rule
    // for the writing code. CODIGO_RACA and ID_RACA are different numbers for one breed, 1 and 11
    // for the demo's Nelore, and must not be swapped.
    c.add(table("ITEM_ORDEM_COMPRA_GADO",
                {{"ID_ITEM_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"ID_ESPECIE_GADO", kId, ""},
                 {"QUANTIDADE", "NUMBER(7)", ""},
                 {"PESO_MEDIO", "NUMBER(9,3)", ""}, // average weight in arrobas
                 {"VALOR_ARROBA", "NUMBER(15,2)", ""},
                 {"SITUACAO", "VARCHAR2(2)", ""},
                 {"VALOR_PAUTA", "NUMBER(15,2)", ""},
                 {"OBSERVACAO", "VARCHAR2(500)", ""},
                 {"FORMA_PAGAMENTO", "VARCHAR2(2)", ""},
                 {"ALIQUOTA_COMISSAO", "NUMBER(7,4)", ""},
                 {"JUSTIFICATIVA", "VARCHAR2(500)", ""},
                 {"CODIGO_RACA", kId, ""},
                 {"ID_RACA", kId, ""}},
                {"ID_ITEM_ORDEM_COMPRA_GADO"}));
    // The demo's total update looks up the items of each order in a correlated subquery; without
    // this index each order would mean a scan of the whole item table.
    c.add(IndexDecl{
        "TORQA_PEC.ITEM_ORDEM_COMPRA_GADO", "IX_ITEM_ORDEM_COMPRA_GADO_OC", {"ID_ORDEM_COMPRA_GADO"}});
    // Advances faster than the order sequence, as an order may have several items. An item id
    // therefore says nothing about its order; the link is ID_ORDEM_COMPRA_GADO.
    c.add(SequenceDecl{"TORQA_PEC.SQ_ITEM_ORDEM_COMPRA_GADO", 1});
    // Payment terms of an order; FORMA_PAGAMENTO 'VI' cash, 'PR' term. The percentages add up to 100.
    c.add(table("FORMA_PAGAMENTO_ORDEM_COMPRA",
                {{"ID_FORMA_PAGAMEN_ORDEM_COMPRA", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"CODIGO_FORMA_PAGAMENTO", "NUMBER(10)", ""},
                 {"PORCENTAGEM", "NUMBER(7,4)", ""},
                 {"SEQUENCIAL_ESPECIE_TITULO", "NUMBER(10)", ""},
                 {"FORMA_PAGAMENTO", "VARCHAR2(2)", ""},
                 {"DATA", "DATE", ""},
                 {"VALOR_PARCELA", "NUMBER(15,2)", ""},
                 {"CAIXA_DISPONIVEL", "NUMBER(15,2)", ""}},
                {"ID_FORMA_PAGAMEN_ORDEM_COMPRA"}));
    // Finds all the instalments of an order together, which is needed to check that their
    // percentages reach 100; the table itself accepts any sum. The demo orders have a single row
    // of 100.
    c.add(IndexDecl{
        "TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA", "IX_FORMA_PAGAMENTO_OC", {"ID_ORDEM_COMPRA_GADO"}});
    // The name is shorter than its table's, so it cannot be derived by putting SQ_ before the
    // table name; inserts must spell it as it stands here.
    c.add(SequenceDecl{"TORQA_PEC.SQ_FORMA_PAGAMENTO_COMPRA", 1});

    // The daily cash allowance for cattle purchases: one row per company and day. CAIXA_DISPONIVEL is the
    // foreseen cash less what was bought, invoiced and realised.
    c.add(table("ALCADA_COMPRA_DIARIA",
                {{"ID_ALCADA_COMPRA_DIARIA", kId, "NOT NULL"},
                 {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                 {"DATA", "DATE", "NOT NULL"},
                 {"CAIXA_PREVISTO", "NUMBER(15,2)", ""},
                 {"VALOR_COMPRADO", "NUMBER(15,2)", ""},
                 {"VALOR_FATURADO", "NUMBER(15,2)", ""},
                 {"REALIZADO", "NUMBER(15,2)", ""},
                 {"CAIXA_DISPONIVEL", "NUMBER(15,2)", ""}},
                {"ID_ALCADA_COMPRA_DIARIA"}));
    // With the company first, the days of one company lie next to each other, so a range of
    // instalment dates reads one stretch of the index. The primary key is the row's own id and
    // does not by itself stop a second row for the same company and day.
    c.add(IndexDecl{"TORQA_PEC.ALCADA_COMPRA_DIARIA", "IX_ALCADA_COMPRA_DIARIA", {"CODIGO_EMPRESA", "DATA"}});
    // Supplies a bare row id without meaning for the date: days without a row, such as the demo's
    // weekends, take no number.
    c.add(SequenceDecl{"TORQA_PEC.SQ_ALCADA_COMPRA_DIARIA", 1});

    // The livestock row of a producer entity; PREVIDENCIA 'I' individual contributor, 'S' special.
    c.add(table("PECUARISTA",
                {{"ID_PECUARISTA", kId, "NOT NULL"},
                 {"ID_ENTIDADE", kId, "NOT NULL"},
                 {"PREVIDENCIA", "VARCHAR2(1)", ""},
                 // Funrural shown apart (1); 'F' natural person; incidence 'R' on the revenue at the
                 // company's rate, 'F' at the producer's own ALIQUOTA_FUNRURAL.
                 {"DESTACA_FUNRURAL", kFlag, ""},
                 {"TIPO_PESSOA", "VARCHAR2(1)", ""},
                 {"INCIDENCIA_FUNRURAL", "VARCHAR2(1)", "DEFAULT 'R'"},
                 {"ALIQUOTA_FUNRURAL", "NUMBER(7,4)", "DEFAULT 0"},
                 // The producer's own document, and a CNPJ a natural person may hold (POSSUI_CNPJ 1).
                 {"CPF_CNPJ", "VARCHAR2(18)", ""},
                 {"POSSUI_CNPJ", kFlag, ""},
                 {"CNPJ", "VARCHAR2(14)", ""}},
                {"ID_PECUARISTA"}));
    // Orders name the producer by entity id, in ID_ENTIDADE_PROPRIETARIO, so this row is found by
    // ID_ENTIDADE and not by its primary key. Signature cards, by contrast, use ID_PECUARISTA. In
    // the demo both ids are equal, which hides a mix-up of the two.
    c.add(IndexDecl{"TORQA_PEC.PECUARISTA", "IX_PECUARISTA_ENTIDADE", {"ID_ENTIDADE"}});
    // ID_ENTIDADE is the owner, who may have several properties, so an order stores the property
    // as well as the producer. CEP has room for nine characters, the form with the hyphen that
    // TORQA_FIN.CEP also uses; without it the two would not match. CNPJ has 14 places, enough for
    // the digits alone, unlike the 18 of PECUARISTA.CPF_CNPJ, which fit the punctuated form.
    c.add(table("PROPRIEDADE_RURAL",
                {{"ID_PROPRIEDADE_RURAL", kId, "NOT NULL"},
                 {"ID_ENTIDADE", kId, "NOT NULL"},
                 {"DESCRICAO", "VARCHAR2(100)", "NOT NULL"},
                 {"CNPJ", "VARCHAR2(14)", ""},
                 {"CEP", "VARCHAR2(9)", ""},
                 {"NUMERO_CAR", "VARCHAR2(60)", ""},
                 {"LONGITUDE", "NUMBER(12,8)", ""},
                 {"LATITUDE", "NUMBER(12,8)", ""},
                 {"DISTANCIA_TERRA", "NUMBER(9,2)", ""},
                 {"DISTANCIA_ASFALTO", "NUMBER(9,2)", ""},
                 {"ENDERECO", "VARCHAR2(200)", ""},
                 {"NUMERO", "VARCHAR2(20)", ""},
                 {"TELEFONE", "VARCHAR2(20)", ""},
                 {"INSCRICAO_PRODUTOR", "VARCHAR2(20)", ""}},
                {"ID_PROPRIEDADE_RURAL"}));
    c.add(SequenceDecl{"TORQA_PEC.SQ_PROPRIEDADE_RURAL", 1});
    // Distances of a property to one company's plant; without a row the property's own figures hold.
    c.add(table("PROPRIEDADE_RURAL_DISTANCIA",
                {{"ID_PROPRIEDADE_RURAL", kId, "NOT NULL"},
                 {"CODIGO_EMPRESA", "NUMBER(3)", "NOT NULL"},
                 {"DISTANCIA_TERRA", "NUMBER(9,2)", ""},
                 {"DISTANCIA_ASFALTO", "NUMBER(9,2)", ""}},
                {"ID_PROPRIEDADE_RURAL", "CODIGO_EMPRESA"}));
    // TIPO 'B' blocks the property until an unblocking is approved (SITUACAO_APROVACAO 'A').
    c.add(table("HISTORICO_BLOQUEIO_PROPRIEDADE",
                {{"ID_HISTORICO_BLOQUEIO", kId, "NOT NULL"},
                 {"ID_PROPRIEDADE_RURAL", kId, "NOT NULL"},
                 {"DATA", "DATE", "NOT NULL"},
                 {"TIPO", "VARCHAR2(1)", ""},
                 {"SITUACAO_APROVACAO", "VARCHAR2(1)", ""},
                 {"MOTIVO", "VARCHAR2(500)", ""}},
                {"ID_HISTORICO_BLOQUEIO"}));

    // Cattle parameters per company.
    c.add(table("PARAMETROS",
                {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                 {"FILTRA_ORDEM_FECHADA", kFlag, ""},
                 {"APROVACAO_ORDEM_COMPRA", kFlag, ""},
                 {"FUNCAO", "VARCHAR2(30)", ""},
                 {"BLOQ_NEGOCIACAO_OC_APROVADA", kFlag, ""},
                 {"IMPRIME_DESPESAS_ACESSORIAS_OC", kFlag, ""},
                 {"ATIVA_ALCADA_COMPRA", kFlag, ""},
                 {"UTILIZA_VALIDADE_OC", kFlag, ""},
                 {"HABILITADO_UE", kFlag, ""},
                 {"DIAS_LIMITE_ABATE", "NUMBER(5)", ""},
                 {"UTILIZA_ALIQUOTA_DESCONTO", kFlag, ""},
                 {"IMPRIME_INSS", kFlag, ""},
                 {"DESCRICAO_FUNRURAL", "VARCHAR2(60)", ""},
                 {"FUNRURAL_PESSOA_FISICA", "NUMBER(7,4)", ""},
                 {"FUNRURAL_PESSOA_JURIDICA", "NUMBER(7,4)", ""},
                 {"VALIDAR_ESPECIE_NEGOCIADA_OC", kFlag, ""},
                 // 1: a changed lot unit price on a carcass-weight order asks for its reason.
                 {"UTILIZA_MOTIVO_RECLASSIFICACAO", kFlag, ""},
                 // 1: a day's slaughter sequence is frozen once its carcasses are weighed.
                 {"FECHAMENTO_ESCALA_ABATE", kFlag, ""},
                 // Commitment code of the payments of transfer purchases.
                 {"EMPENHO_TRANSFERENCIA", "VARCHAR2(20)", ""}},
                {"CODIGO_EMPRESA"}));
    // An insert that leaves out TIPO_DESTINO gets 'P', as the three demo rows do, but one that
    // names the column and passes NULL stores NULL. ATIVO and RASTREADO have no default, so they
    // stay null in such rows and must not be read as 0.
    c.add(table("DESTINO_ABATE",
                {{"ID_DESTINO_ABATE", kId, "NOT NULL"},
                 {"SIGLA", "VARCHAR2(10)", "NOT NULL"},
                 {"DESCRICAO", "VARCHAR2(100)", ""},
                 {"EXIGE_CONFERENCIA_ASSINATURA", kFlag, ""},
                 // 'P' origins of the cattle; RASTREADO says the cattle of that origin are traced.
                 {"TIPO_DESTINO", "VARCHAR2(1)", "DEFAULT 'P'"},
                 {"ATIVO", kFlag, ""},
                 {"RASTREADO", kFlag, ""}},
                {"ID_DESTINO_ABATE"}));
    // The producer's signature cards; the newest by DATA_INCLUSAO counts.
    c.add(table("PECUARISTA_ASSINATURA",
                {{"ID_PECUARISTA_ASSINATURA", kId, "NOT NULL"},
                 {"ID_PECUARISTA", kId, "NOT NULL"},
                 {"DATA_INCLUSAO", "DATE", ""},
                 {"DATA_VIGENCIA", "DATE", ""},
                 {"CARTAO_ASSINATURA_NOME", "VARCHAR2(255)", ""},
                 {"CARTAO_ASSINATURA_ARQUIVO", "BLOB", ""}},
                {"ID_PECUARISTA_ASSINATURA"}));
    // Database users allowed to approve the orders of a company.
    c.add(table("PERMISSAO_APROVACAO",
                {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"}, {"USUARIO", "VARCHAR2(30)", "NOT NULL"}},
                {"CODIGO_EMPRESA", "USUARIO"}));
    // The slaughter-schedule forecast of a company's line and day: 'P' open, 'F' closed.
    c.add(table("ESCALA_PREVISAO_ABATE",
                {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                 {"ID_LINHA_PRODUCAO", kId, "NOT NULL"},
                 {"DATA_ABATE", "DATE", "NOT NULL"},
                 {"SITUACAO", "VARCHAR2(1)", ""}},
                {"CODIGO_EMPRESA", "ID_LINHA_PRODUCAO", "DATA_ABATE"}));
    // Socio-environmental monitoring answers per order: STATUS_MONITORAMENTO '0' open, '1' released,
    // '2' alert, '3' blocked.
    c.add(table("ORDEM_COMPRA_MONITORAMENTO",
                {{"ID_ORDEM_COMPRA_MONITORAMENTO", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"DATA", "DATE", ""},
                 {"STATUS_MONITORAMENTO", "VARCHAR2(1)", ""}},
                {"ID_ORDEM_COMPRA_MONITORAMENTO"}));
    // An order can have several answers, as the key is the answer's own id; this index brings them
    // together. An order may also have none, so joins from the order have to be outer ones or they
    // drop it.
    c.add(IndexDecl{
        "TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO", "IX_OC_MONITORAMENTO_OC", {"ID_ORDEM_COMPRA_GADO"}});

    // Receivings of an order and their signature checks.
    c.add(table("RECEBIMENTO_GADO_ASSINATURA",
                {{"ID_RECEBIMENTO_GADO_ASSINATURA", kId, "NOT NULL"}, {"DOCUMENTACAO_ACEITA", kFlag, ""}},
                {"ID_RECEBIMENTO_GADO_ASSINATURA"}));
    // One order can arrive in several receivings, each with an owner and a property of its own
    // that may differ from the order's. PECUARISTA_PRINCIPAL is a flag on the receiving, so the
    // main producer is found by searching the order's receivings. The signature check is optional:
    // a null ID_RECEBIMENTO_GADO_ASSINATURA means that none is linked, which is not the same as a
    // linked one with DOCUMENTACAO_ACEITA 0.
    c.add(table("RECEBIMENTO_GADO",
                {{"ID_RECEBIMENTO_GADO", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"ID_ENTIDADE_PROPRIETARIO", kId, ""},
                 {"ID_PROPRIEDADE_RURAL", kId, ""},
                 {"PECUARISTA_PRINCIPAL", kFlag, ""},
                 {"ID_RECEBIMENTO_GADO_ASSINATURA", kId, ""}},
                {"ID_RECEBIMENTO_GADO"}));
    // Serves the step from an order to its receivings, the direction in which the order list reads
    // them.
    c.add(IndexDecl{"TORQA_PEC.RECEBIMENTO_GADO", "IX_RECEBIMENTO_GADO_OC", {"ID_ORDEM_COMPRA_GADO"}});
    // Belongs to the order directly and has no column for a receiving or a lot, so a note cannot
    // be traced to one of several receivings from this table. It names property and entity itself,
    // and both may be null.
    c.add(table("NOTA_FISCAL_PRODUTOR",
                {{"ID_NOTA_FISCAL_PRODUTOR", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"ID_PROPRIEDADE_RURAL", kId, ""},
                 {"ID_ENTIDADE", kId, ""}},
                {"ID_NOTA_FISCAL_PRODUTOR"}));

    // Slaughter lots (ORIGEM 'A': lots of the daily purchase allowance), weighings and settlements.
    c.add(table("LOTE_ABATE",
                {{"ID_LOTE_ABATE", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"DATA_FECHAMENTO", "DATE", ""},
                 {"DATA_LIBERACAO_FAT", "DATE", ""},
                 {"ORIGEM", "VARCHAR2(1)", ""},
                 {"DATA_ENCERRAMENTO", "DATE", ""},
                 {"USUARIO_ENCERRAMENTO", "VARCHAR2(30)", ""},
                 // The lot's place in the slaughter schedule of its day.
                 {"DATA", "DATE", ""},
                 {"SEQUENCIA", "NUMBER(5)", ""},
                 {"NUMERO_LOTE", kId, ""},
                 {"SITUACAO_LOTE", "VARCHAR2(1)", ""},
                 {"DATA_INICIO", "DATE", ""},
                 {"DATA_FIM", "DATE", ""},
                 {"PROPRIEDADE_RURAL_LOTE", "VARCHAR2(200)", ""},
                 {"NOME_PECUARISTA_LOTE", "VARCHAR2(200)", ""},
                 {"OBSERVACOES", "VARCHAR2(2000)", ""},
                 {"RASTREADO", kFlag, ""}},
                {"ID_LOTE_ABATE"}));
    // A lot has no company or producer id of its own, so these come from the order. This index
    // serves the opposite direction, from an order to its lots.
    c.add(IndexDecl{"TORQA_PEC.LOTE_ABATE", "IX_LOTE_ABATE_OC", {"ID_ORDEM_COMPRA_GADO"}});
    // Gives the internal id that prices, carcasses and settlements refer to. NUMERO_LOTE is a
    // separate, nullable number and cannot stand in for it.
    c.add(SequenceDecl{"TORQA_PEC.SQ_LOTE_ABATE", 1});
    // Prices and weights of a lot per weight band and typification; PESO_LIQUIDO is the net weight after
    // the discounts and the typification's yield.
    c.add(table("TIPIFICACAO_GADO",
                {{"ID_TIPIFICACAO_GADO", kId, "NOT NULL"},
                 {"DESCRICAO", "VARCHAR2(60)", ""},
                 {"PERCENTUAL_APROVEITAMENTO", "NUMBER(7,4)", ""}},
                {"ID_TIPIFICACAO_GADO"}));
    // DESCONTO_PESO has the format of a weight and DESCONTO that of a rate, so the two cannot be
    // added. Unit prices have four decimals: 20.6667 is kept here, where the two decimals of the
    // order's items would make it 20.67. VALOR_UNITARIO_ORIGINAL and UNITARIO_CALCULADO sit beside
    // VALOR_UNITARIO, so a changed price can be compared with them. LOTE_ABATE_PRECO_LIBERADO
    // refers to this row's id, so deleting and reinserting a price under a new id loses its
    // release.
    c.add(table("LOTE_ABATE_PRECO",
                {{"ID_LOTE_ABATE_PRECO", kId, "NOT NULL"},
                 {"ID_LOTE_ABATE", kId, "NOT NULL"},
                 {"ID_TIPIFICACAO_GADO", kId, ""},
                 {"QUANTIDADE", "NUMBER(7)", ""},
                 {"QUANTIDADE_ACERTO", "NUMBER(7)", ""},
                 {"PESO", "NUMBER(15,3)", ""},
                 {"DESCONTO_PESO", "NUMBER(15,3)", ""},
                 {"DESCONTO", "NUMBER(7,4)", ""},
                 {"PESO_LIQUIDO", "NUMBER(15,3)", ""},
                 {"VALOR_UNITARIO", "NUMBER(15,4)", ""},
                 {"ID_ESPECIE_GADO", kId, ""},
                 {"VALOR_UNITARIO_ORIGINAL", "NUMBER(15,4)", ""},
                 {"UNITARIO_CALCULADO", "NUMBER(15,4)", ""},
                 {"ID_MOTIVO_RECLASSIFICACAO", kId, ""}},
                {"ID_LOTE_ABATE_PRECO"}));
    // The prices of a lot are read together, and an order reaches them in two steps: its lots by
    // IX_LOTE_ABATE_OC, then the prices of each lot here.
    c.add(IndexDecl{"TORQA_PEC.LOTE_ABATE_PRECO", "IX_LOTE_ABATE_PRECO_LOTE", {"ID_LOTE_ABATE"}});
    // The carcass weight is the sum of the two halves, and either may be null. In Oracle 120.5 +
    // NULL is NULL, so a carcass with one half weighed drops out of a plain SUM(PESO1 + PESO2)
    // unless each half goes through NVL.
    c.add(table("CARCACA_PESAGEM",
                {{"ID_CARCACA_PESAGEM", kId, "NOT NULL"},
                 {"ID_LOTE_ABATE", kId, "NOT NULL"},
                 {"LIBERADO_ENTRADA", kFlag, ""},
                 {"PESO1", "NUMBER(9,3)", ""}, // the carcass halves
                 {"PESO2", "NUMBER(9,3)", ""}},
                {"ID_CARCACA_PESAGEM"}));
    // These weighings hang on the order, not on a lot, so their net weight cannot be split by lot.
    // PESO_LIQUIDO here and PESO_LIQUIDO in LOTE_ABATE_PRECO belong to different levels and are
    // not interchangeable.
    c.add(table("PESAGEM_GADO",
                {{"ID_PESAGEM_GADO", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"PESO_LIQUIDO", "NUMBER(15,3)", ""}},
                {"ID_PESAGEM_GADO"}));
    // An order can have several weighings, so its weight is a sum over the rows found here. With
    // no row that sum is NULL, not 0.
    c.add(IndexDecl{"TORQA_PEC.PESAGEM_GADO", "IX_PESAGEM_GADO_OC", {"ID_ORDEM_COMPRA_GADO"}});
    // A cancelled settlement stays as a row with CANCELADO set, so sums and existence checks have
    // to leave it out themselves. The flag is nullable: CANCELADO = 0 misses rows where it was
    // never set, while NVL(CANCELADO, 0) = 0 finds them. The settled lots are not listed here but
    // in ACERTO_LOTE.
    c.add(table("ACERTO",
                {{"ID_ACERTO", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                 {"CANCELADO", kFlag, ""},
                 {"VALOR_ADIANTAMENTO", "NUMBER(15,2)", ""},
                 {"ENCERRADO", kFlag, ""}},
                {"ID_ACERTO"}));
    // The pair as key keeps a lot from entering the same settlement twice, yet allows it in two
    // different ones, so a lot of a cancelled settlement can be settled again. A query from lot to
    // settlement should also look at CANCELADO, or it may return both.
    c.add(table("ACERTO_LOTE", {{"ID_ACERTO", kId, "NOT NULL"}, {"ID_LOTE_ABATE", kId, "NOT NULL"}},
                {"ID_ACERTO", "ID_LOTE_ABATE"}));
    // TIPO_NOTA 'C' is a complement; the others carry the producer's entry note.
    c.add(table("ACERTO_NOTA_FISCAL",
                {{"ID_ACERTO", kId, "NOT NULL"},
                 {"SEQUENCIAL_NOTA_ENTRADA", kId, "NOT NULL"},
                 {"TIPO_NOTA", "VARCHAR2(1)", ""}},
                {"ID_ACERTO", "SEQUENCIAL_NOTA_ENTRADA"}));

    // Modification requests of approved orders.
    c.add(table("MODIFICA_OC",
                {{"ID_MODIFICA_OC", kId, "NOT NULL"}, {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"}},
                {"ID_MODIFICA_OC"}));
    // Repeats the order id of its MODIFICA_OC header, which lets the items be found by order
    // without a join. The two values must name the same order, and the code that inserts the rows
    // has to see to that.
    c.add(table("MODIFICA_OC_ITEM",
                {{"ID_MODIFICA_OC_ITEM", kId, "NOT NULL"},
                 {"ID_MODIFICA_OC", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"}},
                {"ID_MODIFICA_OC_ITEM"}));
    // The counterpart for payment terms, with the same repeated order id. The order itself points
    // back through ID_MODIFICA_OC, which is nullable, so the order can be saved first, then the
    // request, and the link set afterwards.
    c.add(table("MODIFICA_OC_PRAZO",
                {{"ID_MODIFICA_OC_PRAZO", kId, "NOT NULL"},
                 {"ID_MODIFICA_OC", kId, "NOT NULL"},
                 {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"}},
                {"ID_MODIFICA_OC_PRAZO"}));

    // Price tables ('A' active) and their items per species.
    c.add(table("PRECO_ORIGINACAO",
                {{"ID_PRECO_ORIGINACAO", kId, "NOT NULL"},
                 {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                 {"DESCRICAO", "VARCHAR2(100)", ""},
                 {"SITUACAO", "VARCHAR2(1)", ""},
                 {"ENCERRADA", kFlag, ""},
                 {"VIGENCIA_INICIAL", "DATE", ""},
                 {"VIGENCIA_FINAL", "DATE", ""},
                 {"UTILIZA_PRECO_DIAS_PRAZO", kFlag, ""}},
                {"ID_PRECO_ORIGINACAO"}));
    // Each row prices one species of a table, in the unit given by UNIDADE_COMPRA, so VALOR_BASE
    // is meaningless without it. An order points at the table through ID_PRECO_ORIGINACAO, and
    // PRECO_ORIGINACAO_ITEM_OC keeps the value and unit from the time of negotiation. A later
    // change of VALOR_BASE therefore does not alter the prices recorded for older orders.
    c.add(table("PRECO_ORIGINACAO_ITEM",
                {{"ID_PRECO_ORIGINACAO_ITEM", kId, "NOT NULL"},
                 {"ID_PRECO_ORIGINACAO", kId, "NOT NULL"},
                 {"ID_ESPECIE_GADO", kId, ""},
                 {"VALOR_BASE", "NUMBER(15,2)", ""},
                 {"VALOR_MARGEM_NEGOCIACAO", "NUMBER(15,2)", ""},
                 {"UNIDADE_COMPRA", "VARCHAR2(2)", ""}},
                {"ID_PRECO_ORIGINACAO_ITEM"}));

    // Raw-material contracts ('A' approved) and the properties they cover.
    c.add(table("CONTRATO_MP",
                {{"ID_CONTRATO_MP", kId, "NOT NULL"},
                 {"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                 {"ID_ENTIDADE", kId, ""},
                 {"SITUACAO_APROVACAO", "VARCHAR2(1)", ""},
                 {"DATA_VIGENCIA_INICIAL", "DATE", ""},
                 {"DATA_VIGENCIA_FINAL", "DATE", ""},
                 {"DIAS_MEDIA_INDICADORES", "NUMBER(5)", ""},
                 {"AJUSTE_PRECO_MACHO_APRAZO", "NUMBER(15,2)", ""},
                 {"TP_AJUSTE_PRECO_MACHO_APRAZO", "VARCHAR2(1)", ""},
                 {"ACRESCIMO_PERCENTUAL_FUNRURAL", "NUMBER(7,4)", ""}},
                {"ID_CONTRATO_MP"}));
    // The pair is the whole row: a property is either covered by the contract or absent, and the
    // key prevents listing it twice. A contract found through its producer in CONTRATO_MP does not
    // by that alone cover the order's property; this table has to be asked as well.
    c.add(table("CONTRATO_MP_PROPRIEDADES",
                {{"ID_CONTRATO_MP", kId, "NOT NULL"}, {"ID_PROPRIEDADE_RURAL", kId, "NOT NULL"}},
                {"ID_CONTRATO_MP", "ID_PROPRIEDADE_RURAL"}));
}

} // namespace erp::erpdb
