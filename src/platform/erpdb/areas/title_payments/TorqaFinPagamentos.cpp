// Schemas TORQA_FIN, TORQA_GER, TORQA_MAT and TORQA_RH after a title is written: the whole
// payment-modality row and its sequence, the payments with their bank movements (account, agency),
// reversals, invoice payments (also those waiting for approval, and abatements by a return note), the
// kinds of settlement, electronic payments and their cancellations, cancelled settlements, and the
// configuration the modality rows and the payment history read.
#include "platform/erpdb/areas/AreaSupport.h"

namespace erp::erpdb {

using namespace area;

namespace {
// Rates keep six decimals and leave nine digits before the point: 5.123456 is stored whole.
// Payments and their reversals share this type for VALOR_COTACAO, so a rate copied from one to the
// other loses nothing.
const char* const kTaxa = "NUMBER(15,6)";
// One width for every user column declared here, in histories, movements, payments and reversals,
// so a user name that fits one table fits the others.
const char* const kUsuario = "VARCHAR2(30)";

// A payment's kind of settlement and amounts, between the columns before and after them, in the order every
// table of payments keeps them.
std::vector<ColumnDecl> comValores(std::vector<ColumnDecl> antes, const std::vector<ColumnDecl>& depois) {
    // Each table that takes these columns gets all seven, in this order. VALOR_LIQUIDO is stored
    // like the rest and not derived by the declaration, so whoever writes a row has to supply a
    // net that agrees with the other amounts.
    const std::vector<ColumnDecl> valores{{"CODIGO_TIPO_BAIXA", kId, ""}, {"VALOR_BRUTO", kValor, ""},
                                          {"ACRESCIMO1", kValor, ""},     {"ACRESCIMO2", kValor, ""},
                                          {"DESCONTO1", kValor, ""},      {"DESCONTO2", kValor, ""},
                                          {"VALOR_LIQUIDO", kValor, ""}};
    // antes arrives by value, so growing it leaves the caller's list as it was. The amounts go in
    // first and depois after them; swapping the two inserts would move the amounts behind the
    // closing columns. ESTORNO_PAGAMENTO_TITULO, for example, comes out as 3 + 7 + 2 = 12 columns.
    antes.insert(antes.end(), valores.begin(), valores.end());
    antes.insert(antes.end(), depois.begin(), depois.end());
    return antes;
}
} // namespace

// Fills the catalogue in two ways: tabela describes a whole table with its primary key, while
// addColumns names only further columns of a table whose key is not given here. Tables refer to
// each other through plain id columns, with no foreign key declared here, so code that writes or
// deletes rows must keep them consistent.
void declareTorqaFinPagamentos(Catalogue& c) {
    c.addColumns("TORQA.CONFIG_TORQA",
                 {{"VALIDAR_CNPJ_CPF", "NUMBER(1)", ""}, {"CONTA_MOEDA_INTERNACIONAL", "NUMBER(1)", ""}});
    // The paying bank's file layout ("CNAB 240").
    c.addColumns("TORQA_FIN.BANCO", {{"LEIAUTE_PAGFOR", "VARCHAR2(20)", ""}});

    // Every column the modality editor stores: favoured party and account, PIX, bank slip, tributes.
    c.addColumns("TORQA_FIN.TITULO_PAGAR_MODALIDADE", {{"MODALIDADE_PAGAMENTO", "VARCHAR2(2)", ""},
                                                       {"CODIGO_BANCO_MODALIDADE", "NUMBER(5)", ""},
                                                       {"CODIGO_BANCO", "NUMBER(5)", ""},
                                                       {"CODIGO_COMPENSACAO", "VARCHAR2(10)", ""},
                                                       {"CODIGO_EMPRESA_LOCAL", "NUMBER(5)", ""},
                                                       {"CODIGO_INDICE", kId, ""},
                                                       {"RAZAO_SOCIAL_FAVORECIDO", "VARCHAR2(100)", ""},
                                                       {"TIPO_PESSOA_FAVORECIDO", "VARCHAR2(1)", ""},
                                                       {"CNPJ_CPF_FAVORECIDO", "VARCHAR2(18)", ""},
                                                       {"CODIGO_BANCO_FORNECEDOR", "NUMBER(5)", ""},
                                                       {"CODIGO_AGENCIA_FORNECEDOR", "VARCHAR2(10)", ""},
                                                       {"DIGITO_AGENCIA_FORNECEDOR", "VARCHAR2(2)", ""},
                                                       {"CONTA_CORRENTE_FORNECEDOR", "VARCHAR2(20)", ""},
                                                       {"DIGITO_CONTA_FORNECEDOR", "VARCHAR2(2)", ""},
                                                       {"TIPO_CONTA", "VARCHAR2(2)", ""},
                                                       {"TIPO_DOCUMENTO", "VARCHAR2(2)", ""},
                                                       {"FINALIDADE_DOC", "VARCHAR2(5)", ""},
                                                       {"FINALIDADE_TED", "VARCHAR2(5)", ""},
                                                       {"COMP_TIPO_SERVICO", "VARCHAR2(5)", ""},
                                                       {"INDICATIVO_FORMA_PAGAMENTO", "VARCHAR2(2)", ""},
                                                       {"TIPO_CHAVE", "VARCHAR2(2)", ""},
                                                       {"CHAVE_PIX", "VARCHAR2(100)", ""},
                                                       {"PIX_QRCODE", "VARCHAR2(500)", ""},
                                                       {"CODIGO_BARRA_BOLETO", "VARCHAR2(60)", ""},
                                                       {"LINHA_DIGITAVEL_BOLETO", "VARCHAR2(60)", ""},
                                                       {"ID_TIPO_CODBAR", kId, ""},
                                                       {"VALOR_DOCUMENTO", kValor, ""},
                                                       {"FATOR_VENCIMENTO", "VARCHAR2(4)", ""},
                                                       {"DIGITO_CODIGO_BARRA", "VARCHAR2(1)", ""},
                                                       {"CAMPO_LIVRE", "VARCHAR2(25)", ""},
                                                       {"NOSSO_NUMERO", "VARCHAR2(30)", ""},
                                                       {"CARTEIRA", "VARCHAR2(5)", ""},
                                                       {"INSTRUCAO", "VARCHAR2(40)", ""},
                                                       {"MOEDA", "VARCHAR2(2)", ""},
                                                       {"DATA_VENCIMENTO_BOLETO", "DATE", ""},
                                                       {"DATA_PAGAMENTO_BOLETO", "DATE", ""},
                                                       {"RAZAO_SOCIAL_PAGADOR", "VARCHAR2(100)", ""},
                                                       {"TIPO_PESSOA_PAGADOR", "VARCHAR2(1)", ""},
                                                       {"CNPJ_CPF_PAGADOR", "VARCHAR2(18)", ""},
                                                       {"RAZAO_SOCIAL_SACADOR", "VARCHAR2(100)", ""},
                                                       {"TIPO_PESSOA_SACADOR", "VARCHAR2(1)", ""},
                                                       {"CNPJ_CPF_SACADOR", "VARCHAR2(18)", ""},
                                                       {"CODIGO_RASTREAMENTO", "VARCHAR2(30)", ""},
                                                       {"RECONHECIMENTO_DIVIDA", "VARCHAR2(1)", ""},
                                                       {"CODIGO_MOTIVO_ALEGACAO", "VARCHAR2(5)", ""},
                                                       {"TIPO_CONTRIBUINTE", "VARCHAR2(2)", ""},
                                                       {"ID_CONTRIBUINTE", "VARCHAR2(18)", ""},
                                                       {"NOME_CONTRIBUINTE", "VARCHAR2(100)", ""},
                                                       {"CODIGO_RECEITA_TRIBUTO", "VARCHAR2(10)", ""},
                                                       {"NUMERO_REFERENCIA_TRIBUTO", "VARCHAR2(30)", ""},
                                                       {"CODIGO_DIVIDA_ATIVA", "VARCHAR2(30)", ""},
                                                       {"INSCRICAO_ESTADUAL", "VARCHAR2(20)", ""},
                                                       {"NUMERO_PARCELA_NOTIFICACAO", "VARCHAR2(20)", ""},
                                                       {"EXERCICIO", "NUMBER(4)", ""},
                                                       {"RENAVAM", "VARCHAR2(11)", ""},
                                                       {"NOVO_RENAVAM", "VARCHAR2(11)", ""},
                                                       {"UNIDADE_FEDERATIVA", "VARCHAR2(2)", ""},
                                                       {"CODIGO_MUNICIPIO", kId, ""},
                                                       {"PLACA", "VARCHAR2(10)", ""},
                                                       {"VALOR_RECEITA_BRUTA_ACUMULADA", kValor, ""},
                                                       {"PAGAMENTO_FGTS", "NUMBER(1)", ""},
                                                       {"ID_FGTS", "VARCHAR2(20)", ""},
                                                       {"NUMERO_LACRE_CONECT_SOCIAL", "VARCHAR2(20)", ""},
                                                       {"DIGITO_LACRE_CONECT_SOCIAL", "VARCHAR2(2)", ""},
                                                       {"CODIGO_FILIAL", "VARCHAR2(10)", ""},
                                                       {"VALOR_HONORARIO", kValor, ""},
                                                       {"VALOR_OUTRAS_ENTIDADES", kValor, ""},
                                                       {"ID_PARAMETRO_PAGAMENTO_INSS", kId, ""},
                                                       {"HORA_CONSULTA_SALDO", "VARCHAR2(8)", ""}});
    // The ids of modality rows are stored again as ID_TITULO_PAGAR_MODALIDADE in the electronic
    // payment items, their cancellations and the payments. A number reused for another row would
    // attach that history to the wrong modality.
    c.add(SequenceDecl{"TORQA_FIN.SQ_TITULO_PAGAR_MODALIDADE", 1});
    // SEQUENCIAL_TITULO_PAGAR is not among the columns added above, so the index relies on the
    // table's own declaration to bring it. It serves the search for the modality rows of one
    // title.
    c.add(IndexDecl{
        "TORQA_FIN.TITULO_PAGAR_MODALIDADE", "IX_TITULO_PAGAR_MODALIDADE_TIT", {"SEQUENCIAL_TITULO_PAGAR"}});
    // A modality row stores the id of this table and not the code, so changing CODIGO or DESCRICAO
    // also changes what already stored modality rows show when joined to it.
    c.add(tabela("TORQA_RH", "PARAMETRO_PAGAMENTO_INSS",
                 {{"ID_PARAMETRO_PAGAMENTO_INSS", kId, "NOT NULL"},
                  {"CODIGO", "VARCHAR2(10)", ""},
                  {"DESCRICAO", "VARCHAR2(500)", ""}},
                 {"ID_PARAMETRO_PAGAMENTO_INSS"}));

    // Electronic payments: a file's items answer "O" (paid) or "R" (rejected) per modality row.
    c.addColumns("TORQA_FIN.ITEM_PAGAMENTO_ELETRONICO", {{"ID_TITULO_PAGAR_MODALIDADE", kId, ""},
                                                         {"SEQUENCIAL_PAGAMENTO", kId, ""},
                                                         {"RETORNO", "VARCHAR2(1)", ""}});
    // The head of an electronic payment; its items point to it through SEQUENCIAL_PAGAMENTO.
    // NUMERO_PAGAMENTO is text and sorts as text, with "10" before "9".
    c.add(tabela("TORQA_FIN", "PAGAMENTO_ELETRONICO",
                 {{"SEQUENCIAL_PAGAMENTO", kId, "NOT NULL"},
                  {"NUMERO_PAGAMENTO", "VARCHAR2(20)", ""},
                  {"DATA_PAGAMENTO", "DATE", ""}},
                 {"SEQUENCIAL_PAGAMENTO"}));
    // Keeps its own copy of the payment, the modality and the RETORNO answer, so a cancellation
    // can still be read if the item changes. Only the key and the title are marked NOT NULL, so a
    // reader has to allow for the others being absent.
    c.add(tabela("TORQA_FIN", "HISTORICO_CANCELAMENTO_PAGFOR",
                 {{"ID_HISTORICO_CANCELAMENTO", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                  {"SEQUENCIAL_PAGAMENTO", kId, ""},
                  {"ID_TITULO_PAGAR_MODALIDADE", kId, ""},
                  {"RETORNO", "VARCHAR2(1)", ""},
                  {"DATA_BAIXA", "DATE", ""},
                  {"DATA_CANCELAMENTO", "DATE", ""},
                  {"USUARIO_CANCELAMENTO", kUsuario, ""}},
                 {"ID_HISTORICO_CANCELAMENTO"}));
    // Settlements undone: TIPO "P" for a payable title, ID_DOCUMENTO its key.
    c.add(tabela("TORQA_FIN", "HISTORICO_CANCELAMENTO_LIQUIDA",
                 {{"ID_HISTORICO_CANCELAMENTO_LIQUIDA", kId, "NOT NULL"},
                  {"TIPO", "VARCHAR2(1)", ""},
                  {"ID_DOCUMENTO", kId, ""},
                  {"DATA", "DATE", ""},
                  {"VALOR", kValor, ""},
                  {"USUARIO", kUsuario, ""},
                  {"DATA_CRIACAO", "DATE", ""}},
                 {"ID_HISTORICO_CANCELAMENTO_LIQUIDA"}));

    // Kinds of settlement ("CD" clears receivables against payables).
    c.add(tabela("TORQA_FIN", "TIPO_BAIXA",
                 {{"CODIGO_TIPO_BAIXA", kId, "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(60)", ""},
                  {"TIPO", "VARCHAR2(2)", ""}},
                 {"CODIGO_TIPO_BAIXA"}));
    // Bank movements with their account and agency; SITUACAO "C" reconciled.
    c.add(tabela("TORQA_FIN", "AGENCIA",
                 {{"ID_AGENCIA", kId, "NOT NULL"},
                  {"CODIGO_BANCO", "NUMBER(5)", ""},
                  {"CODIGO_AGENCIA", "VARCHAR2(10)", ""}},
                 {"ID_AGENCIA"}));
    // The middle step from a movement to its bank: ID_CONTA_CORRENTE leads here, ID_AGENCIA leads
    // on to AGENCIA, and that holds CODIGO_BANCO. In all three tables only the key is marked NOT
    // NULL, so an inner join along this path drops movements whose account or agency is not
    // filled.
    c.add(tabela("TORQA_FIN", "CONTA_CORRENTE",
                 {{"ID_CONTA_CORRENTE", kId, "NOT NULL"},
                  {"ID_AGENCIA", kId, ""},
                  {"NUMERO_CONTA", "VARCHAR2(20)", ""}},
                 {"ID_CONTA_CORRENTE"}));
    // No amount is declared on the movement. The amounts sit on the PAGAMENTO_TITULO rows that
    // carry its SEQUENCIAL_MOVIMENTO_BANCARIO, and since the link is on the payment side, several
    // payments may share one movement.
    c.add(tabela("TORQA_FIN", "MOVIMENTO_BANCARIO",
                 {{"SEQUENCIAL_MOVIMENTO_BANCARIO", kId, "NOT NULL"},
                  {"ID_CONTA_CORRENTE", kId, ""},
                  {"DATA", "DATE", ""},
                  {"ESPECIE", "VARCHAR2(5)", ""},
                  {"DOCUMENTO", "VARCHAR2(30)", ""},
                  {"SITUACAO", "VARCHAR2(1)", ""},
                  {"USUARIO_CRIACAO", kUsuario, ""},
                  {"DATA_CRIACAO", "DATE", ""}},
                 {"SEQUENCIAL_MOVIMENTO_BANCARIO"}));
    // A payment in full: gross, additions, discounts, net, currency and rate, the movement and the modality.
    c.addColumns("TORQA_FIN.PAGAMENTO_TITULO",
                 comValores({{"DATA", "DATE", ""}, {"USUARIO", kUsuario, ""}, {"DATA_CRIACAO", "DATE", ""}},
                            {{"MOEDA_PAGAMENTO", kId, ""},
                             {"VALOR_COTACAO", kTaxa, ""},
                             {"OBSERVACAO", "VARCHAR2(255)", ""},
                             {"SEQUENCIAL_MOVIMENTO_BANCARIO", kId, ""},
                             {"ID_TITULO_PAGAR_MODALIDADE", kId, ""}}));
    // A reversal undoes a bank movement: the reversed one and the one it generated.
    c.add(tabela("TORQA_FIN", "ESTORNO_PAGAMENTO",
                 {{"ID_ESTORNO_PAGAMENTO", kId, "NOT NULL"},
                  {"ID_MOVIMENTO_ESTORNADO", kId, ""},
                  {"ID_MOVIMENTO_GERADO", kId, ""},
                  {"DATA", "DATE", ""},
                  {"USUARIO_CRIACAO", kUsuario, ""},
                  {"DATA_CRIACAO", "DATE", ""}},
                 {"ID_ESTORNO_PAGAMENTO"}));
    // Holds the titles of a reversal, so a movement that paid three titles can be undone by one
    // ESTORNO_PAGAMENTO with three rows here. comValores gives them the same amount columns as
    // PAGAMENTO_TITULO, so payment and reversal can be compared column by column.
    c.add(tabela("TORQA_FIN", "ESTORNO_PAGAMENTO_TITULO",
                 comValores({{"ID_ESTORNO_PAGAMENTO_TITULO", kId, "NOT NULL"},
                             {"ID_ESTORNO_PAGAMENTO", kId, "NOT NULL"},
                             {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"}},
                            {{"MOEDA_PAGAMENTO", kId, ""}, {"VALOR_COTACAO", kTaxa, ""}}),
                 {"ID_ESTORNO_PAGAMENTO_TITULO"}));
    // A title's history is searched by the title's key, and the primary key on
    // ID_ESTORNO_PAGAMENTO_TITULO does not help that search.
    c.add(IndexDecl{
        "TORQA_FIN.ESTORNO_PAGAMENTO_TITULO", "IX_ESTORNO_PAGAMENTO_TITULO", {"SEQUENCIAL_TITULO_PAGAR"}});
    // Invoice payments that paid a title; ORIGEM_LANCAMENTO 'LTR' came from receivables.
    const std::vector<ColumnDecl> fatura =
        comValores({{"ID_PAGAMENTO_FATURA", kId, "NOT NULL"},
                    {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                    {"DATA", "DATE", ""},
                    {"USUARIO", kUsuario, ""},
                    {"DATA_CRIACAO", "DATE", ""}},
                   {{"OBSERVACAO", "VARCHAR2(255)", ""}, {"ORIGEM_LANCAMENTO", "VARCHAR2(3)", ""}});
    // Five columns before the amounts and two after them make fourteen. The list is const and must
    // stay as it is after this call, because the approval table below is built from it too.
    c.add(tabela("TORQA_FIN", "PAGAMENTO_FATURA", fatura, {"ID_PAGAMENTO_FATURA"}));
    // Covers only the table in TORQA_FIN. An index belongs to one table, so PAGAMENTO_FATURA_WF
    // does not get it by sharing the column list.
    c.add(IndexDecl{"TORQA_FIN.PAGAMENTO_FATURA", "IX_PAGAMENTO_FATURA_TIT", {"SEQUENCIAL_TITULO_PAGAR"}});
    // auto drops the const and copies the list, so the column added next reaches only the waiting
    // payments. A column added to fatura itself appears in both tables, which keeps them in step.
    auto espera = fatura;
    // Being last, it leaves the first fourteen columns of both tables in the same order and types,
    // so a query can put paid and waiting payments together with UNION ALL over those.
    espera.push_back({"SITUACAO", "VARCHAR2(1)", ""});
    // The key has the same name as in PAGAMENTO_FATURA but is a separate one, so the same id may
    // occur in both tables. A query that mixes them has to carry along which table a row came
    // from.
    c.add(tabela("TORQA_GER", "PAGAMENTO_FATURA_WF", espera, {"ID_PAGAMENTO_FATURA"}));
    c.add(tabela("TORQA_MAT", "NOTA_DEVOLUCAO",
                 {{"ID_NOTA_DEVOLUCAO", kId, "NOT NULL"}, {"NUMERO_NOTA_SAIDA", "VARCHAR2(20)", ""}},
                 {"ID_NOTA_DEVOLUCAO"}));
    // From a title the path to the return note is PAGAMENTO_FATURA, then this table by
    // ID_PAGAMENTO_FATURA, then NOTA_DEVOLUCAO for the number. As the table has a key of its own,
    // a payment may have several notes, and joining through it then repeats the payment row; sum
    // the amounts before the join.
    c.add(tabela("TORQA_MAT", "NOTA_DEVOLUCAO_ABATIMENTO",
                 {{"ID_NOTA_DEVOLUCAO_ABATIMENTO", kId, "NOT NULL"},
                  {"ID_NOTA_DEVOLUCAO", kId, ""},
                  {"ID_PAGAMENTO_FATURA", kId, ""}},
                 {"ID_NOTA_DEVOLUCAO_ABATIMENTO"}));
}

} // namespace erp::erpdb
