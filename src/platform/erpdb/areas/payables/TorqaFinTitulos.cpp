// Schema TORQA_FIN, payable titles: the title and its neighbours (species per user, approvals, payments,
// modality rows, entity accounts, contracts, the local-charge rule), the suppliers
// of TORQA_MAT and the permitted-companies view.
#include "platform/erpdb/areas/AreaSupport.h"

namespace erp::erpdb {

using namespace area;

// Fills the catalogue in one pass and touches no rows; Area.cpp hands this function over as the
// area's declare step. addColumns names a table and widens it, while add brings in a whole table,
// index, sequence or view. In each column the third text is the SQL constraint, so an empty one
// leaves the column nullable and without a default. The functions in PkgTituloPagar.cpp name these
// tables and columns inside SQL strings, so a rename here still compiles and shows up only when
// such a query runs. Change both sides together.
void declareTorqaFinTitulos(Catalogue& c) {
    // The supplier as titles read it: BLOQUEADO 1 makes TORQA_MAT.SITUACAO_FORNECEDOR answer "B".
    c.addColumns("TORQA_MAT.FORNECEDOR", {{"NOME_FANTASIA", "VARCHAR2(60)", ""},
                                          {"TIPO_PESSOA", "VARCHAR2(1)", ""},
                                          {"BLOQUEADO", "NUMBER(1)", ""}});
    // The holder of an entity's account, when another entity (the favoured party).
    c.addColumns("TORQA_FIN.CONTA_CORRENTE_ENTIDADE", {{"ID_ENTIDADE_FAVORECIDO", kId, ""}});

    // A title reaches its species through SEQUENCIAL_ESPECIE_TITULO. With no default, a species
    // that never had this flag set holds NULL, which matches neither = 0 nor = 1 in SQL; a query
    // that means "needs no approval" has to cover NULL as well, for example with
    // NVL(NECESSITA_APROVACAO, 0) = 0.
    c.addColumns("TORQA_FIN.ESPECIE_TITULO", {{"NECESSITA_APROVACAO", "NUMBER(1)", ""}});
    // TORQA_FIN.VALOR_INDICE does not read this table: it looks up COTACAO_INDICE by CODIGO_INDICE
    // alone. An index can therefore be valued without a mask, and changing the mask never changes
    // an amount.
    c.addColumns("TORQA_FIN.INDICE", {{"MASCARA", "VARCHAR2(30)", ""}});
    // This column does not decide which index counts as the national currency. VALOR_INDICE
    // compares its argument with CONFIG_TORQA.MOEDA_NACIONAL and answers 1 on a match, whatever
    // index the company carries here. A null taken from this column and passed on as the index
    // also gives 1.
    c.addColumns("TORQA_FIS.EMPRESA", {{"CODIGO_INDICE", kId, ""}});
    // The company code has the same NUMBER(5) as CODIGO_EMPRESA_LOCAL in TITULO_PAGAR and in
    // PARAMETRO_LOCAL_COBRANCA; widen all of them together, or a code above 99999 fits one table
    // and fails in another. NUMBER(1) limits ALTERA_TITULO_PAGAR to one digit, not to 0 and 1, so
    // the table itself does not refuse a 2. QTDE_APROVACAO_FINANCEIRA goes up to 99.
    c.addColumns("TORQA_FIN.PARAMETROS", {{"CODIGO_EMPRESA_LOCAL_TIT_PAGAR", "NUMBER(5)", ""},
                                          {"DIAS_VENCIMENTO_FUTURO_PAGAR", "NUMBER(5)", ""},
                                          {"ALTERA_TITULO_PAGAR", "NUMBER(1)", ""},
                                          {"QTDE_APROVACAO_FINANCEIRA", "NUMBER(2)", ""}});
    // Both rights belong to the employee's row, not to a title or a company. Employees whose row
    // never set them have NULL here, so code that reads them must decide what an unset right means
    // instead of relying on a stored 0.
    c.addColumns("TORQA_RH.FUNCIONARIO",
                 {{"VISUALIZAR_TITULO_PAGAR", "NUMBER(1)", ""}, {"ALTERAR_DISTRIBUICAO", "NUMBER(1)", ""}});
    // VALOR_INDICE selects MOEDA_NACIONAL from this table without a WHERE or an ORDER BY and takes
    // the first row it gets. The table therefore has to keep a single row: with a second one, it
    // would be undefined which row's settings apply. The columns added here follow the same rule
    // and hold for the whole installation, not for one company.
    c.addColumns("TORQA.CONFIG_TORQA", {{"APROVACAO_PAGAMENTO", "NUMBER(1)", ""},
                                        {"UTILIZA_REPLICACAO_DADOS", "NUMBER(1)", ""},
                                        {"UTILIZA_ACADEMICO", "NUMBER(1)", ""},
                                        {"CALCULO_FATURAMENTO", "VARCHAR2(20)", ""},
                                        {"RECIBO_TITULO_PAGAR", "NUMBER(1)", ""}});

    // Value of an index on a day; TORQA_FIN.VALOR_INDICE reads the latest on or before the day.
    c.add(tabela(
        "TORQA_FIN", "COTACAO_INDICE",
        {{"CODIGO_INDICE", kId, "NOT NULL"}, {"DATA", "DATE", "NOT NULL"}, {"VALOR", "NUMBER(15,6)", ""}},
        {"CODIGO_INDICE", "DATA"}));

    // The whole title (the advances' area declares the few columns it reads). Dates are whole days;
    // OBSERVACAO keeps up to 1024 characters.
    c.addColumns("TORQA_FIN.TITULO_PAGAR", {{"CODIGO_OBJETO_CUSTO", kId, ""},
                                            {"CODIGO_EMPENHO", "VARCHAR2(20)", ""},
                                            {"CODIGO_FORNECEDOR", kId, ""},
                                            {"DATA_EMISSAO", "DATE", ""},
                                            {"DATA_VENCIMENTO_ORIGINAL", "DATE", ""},
                                            {"NUMERO_TITULO", "VARCHAR2(30)", ""},
                                            {"MULTA", kValor, ""},
                                            {"MORA_DIARIA", kValor, ""},
                                            {"DESCONTO", kValor, ""},
                                            {"DATA_DESCONTO", "DATE", ""},
                                            {"VALOR_PAGO", kValor, ""},
                                            {"SEQUENCIAL_ESPECIE_TITULO", kId, ""},
                                            {"ORIGEM", "VARCHAR2(1)", ""},
                                            {"JUSTIFICATIVA", "VARCHAR2(255)", ""},
                                            {"USUARIO_BAIXA", "VARCHAR2(30)", ""},
                                            {"ABATIMENTO", kValor, ""},
                                            {"DESPESAS", kValor, ""},
                                            {"CODIGO_INDICE", kId, ""},
                                            {"NUMERO_TITULO_BANCO", "VARCHAR2(30)", ""},
                                            {"CODIGO_TIPO_BAIXA", kId, ""},
                                            {"NUMERO_RECNO_DATAFLEX", kId, ""},
                                            {"CODIGO_USUARIO", kId, ""},
                                            {"CODIGO_BANCO", "NUMBER(5)", ""},
                                            {"DESCONTO_DIARIO", kValor, ""},
                                            {"SEQUENCIAL_NOTA_ENTRADA", kId, ""},
                                            {"JUROS_MULTA", "NUMBER(7,4)", ""},
                                            {"JUROS_MORA", "NUMBER(7,4)", ""},
                                            {"FINALIDADE_CHEQUE", "VARCHAR2(100)", ""},
                                            {"OBSERVACAO", "VARCHAR2(1024)", ""},
                                            {"FINALIDADE_TITULO", "VARCHAR2(100)", ""},
                                            {"CODIGO_REPRESENTANTE", kId, ""},
                                            {"CODIGO_CLIENTE", kId, ""},
                                            {"PEDIDO_CHEQUE", "NUMBER(1)", ""},
                                            {"CODIGO_BANCO_FORNECEDOR", "NUMBER(5)", ""},
                                            {"CODIGO_AGENCIA_FORNECEDOR", "VARCHAR2(10)", ""},
                                            {"DIGITO_AGENCIA_FORNECEDOR", "VARCHAR2(2)", ""},
                                            {"CONTA_CORRENTE_FORNECEDOR", "VARCHAR2(20)", ""},
                                            {"DIGITO_CONTA_FORNECEDOR", "VARCHAR2(2)", ""},
                                            {"NOSSO_NUMERO", "VARCHAR2(30)", ""},
                                            {"ANO_NOSSO_NUMERO", "NUMBER(4)", ""},
                                            {"STATUS_PAGFOR", "VARCHAR2(2)", ""},
                                            {"DATA_BAIXA_PAGFOR", "DATE", ""},
                                            {"CARTEIRA", "VARCHAR2(5)", ""},
                                            {"VALOR_DOCUMENTO", kValor, ""},
                                            {"FATOR_VENCIMENTO", "VARCHAR2(4)", ""},
                                            {"MODALIDADE_PAGAMENTO", "VARCHAR2(2)", ""},
                                            {"CAMPO_LIVRE", "VARCHAR2(25)", ""},
                                            {"FINALIDADE_DOC", "VARCHAR2(2)", ""},
                                            {"DIGITO_CODIGO_BARRA", "VARCHAR2(1)", ""},
                                            {"TIPO_DOCUMENTO", "VARCHAR2(2)", ""},
                                            {"USUARIO_APROVACAO_PAGTO", "VARCHAR2(30)", ""},
                                            {"DATA_APROVACAO_PAGTO", "DATE", ""},
                                            {"INSTRUCAO", "VARCHAR2(40)", ""},
                                            {"ID_CONTRATO", kId, ""},
                                            {"VALOR_JUROS", kValor, ""},
                                            {"SITUACAO_APROVACAO", "VARCHAR2(1)", "DEFAULT 'N'"},
                                            {"DOCUMENTO", "VARCHAR2(30)", ""},
                                            {"USUARIO_CRIACAO", "VARCHAR2(30)", ""},
                                            {"CODIGO_EMPRESA_LOCAL", "NUMBER(5)", ""},
                                            {"TIPO_CONTA", "NUMBER(1)", ""},
                                            {"USUARIO_REDIRECIONAMENTO", "VARCHAR2(30)", ""},
                                            {"DATA_INTEGRACAO", "DATE", ""},
                                            {"DATA_ENVIO", "DATE", ""},
                                            {"DATA_CRIACAO", "DATE", ""},
                                            {"RAZAO_SOCIAL_FAVORECIDO", "VARCHAR2(100)", ""},
                                            {"TIPO_PESSOA_FAVORECIDO", "VARCHAR2(1)", ""},
                                            {"CNPJ_CPF_FAVORECIDO", "VARCHAR2(14)", ""},
                                            {"VALOR_CARTEIRA", kValor, ""},
                                            {"EXCLUIR_FLUXO_CAIXA", "NUMBER(1)", ""},
                                            {"DATA_REDIRECIONAMENTO", "DATE", ""},
                                            {"TAXA_BOLETO", kValor, ""},
                                            {"TIPO_DESCONTO", "VARCHAR2(1)", ""},
                                            {"DATA_FECHAMENTO_CAMBIO", "DATE", ""},
                                            {"VALOR_FECHAMENTO_CAMBIO", "NUMBER(15,4)", ""},
                                            {"COMPRA_GADO_APROVADA", "NUMBER(1)", ""},
                                            {"ID_INTEGRACAO_CONTABIL", kId, ""},
                                            {"ID_BOLETIM_OCORRENCIA_DEV", kId, ""},
                                            {"ID_BOLETIM_OCORRENCIA_GNRE", kId, ""},
                                            {"SEQUENCIAL_TRIBUTACAO_ENTRADA", kId, ""},
                                            {"CODIGO_FAVORECIDO", kId, ""},
                                            {"ID_CTE_VIAGEM", kId, ""},
                                            {"TITULO_ICMS_FRETE", "NUMBER(1)", ""},
                                            {"ID_ADIANTAMENTO_FORNECEDOR", kId, ""},
                                            {"PAGAMENTO_ANTECIPADO_LIBERADO", "NUMBER(1)", ""},
                                            {"SEQUENCIAL_ROMANEIO", kId, ""},
                                            {"OBSERVACAO_PAGFOR", "VARCHAR2(40)", ""},
                                            {"ID_CONTA_CORRENTE_ENTIDADE", kId, ""},
                                            {"ID_CONTRATO_CAMBIO", kId, ""},
                                            {"ID_ORDEM_VENDA", kId, ""}});
    // Title numbers must not be reused. The payment, approval, modality and electronic-payment
    // tables below refer to a title only by SEQUENCIAL_TITULO_PAGAR, and no foreign key is
    // declared for it here. If a deleted title left payments behind and its number came back,
    // liquidado would add those payments to the new title and lower its open value.
    c.add(SequenceDecl{"TORQA_FIN.SQ_TITULO_PAGAR", 1000});
    // Serves the way from a supplier to its titles. DESCRICAO_TITULO goes the other way, from one
    // title to its supplier, and gains nothing from it.
    c.add(IndexDecl{"TORQA_FIN.TITULO_PAGAR", "IX_TITULO_PAGAR_FORNECEDOR", {"CODIGO_FORNECEDOR"}});
    // The index holds the bare column, so a condition on TRUNC(DATA_VENCIMENTO) cannot search it
    // by value. Compare the column with a half-open range instead, as liquidado does for payments:
    // day 45000 becomes DATA_VENCIMENTO >= 45000 AND DATA_VENCIMENTO < 45001, which also catches a
    // date that carries a time.
    c.add(IndexDecl{"TORQA_FIN.TITULO_PAGAR", "IX_TITULO_PAGAR_VENCIMENTO", {"DATA_VENCIMENTO"}});

    // Endorsements ("V"), approvals ("A") and refusals ("R") of a title.
    c.add(tabela("TORQA_FIN", "TITULO_PAGAR_APROVACAO",
                 {{"ID_TITULO_PAGAR_APROVACAO", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                  {"TIPO", "VARCHAR2(1)", "NOT NULL"},
                  {"USUARIO", "VARCHAR2(30)", ""},
                  {"DATA", "DATE", ""}},
                 {"ID_TITULO_PAGAR_APROVACAO"}));
    // Not unique, since a title collects several rows, such as an endorsement and then approvals
    // by different users. The primary key is only the row's own id, so the table accepts the same
    // user approving the same title twice; code that counts approvals should count distinct users
    // if that matters.
    c.add(IndexDecl{
        "TORQA_FIN.TITULO_PAGAR_APROVACAO", "IX_TITULO_PAGAR_APROVACAO", {"SEQUENCIAL_TITULO_PAGAR"}});
    // Payments of a title, in the title's currency.
    c.add(tabela("TORQA_FIN", "PAGAMENTO_TITULO",
                 {{"ID_PAGAMENTO_TITULO", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                  {"DATA_PAGAMENTO", "DATE", ""},
                  {"VALOR", kValor, ""}},
                 {"ID_PAGAMENTO_TITULO"}));
    // No balance is stored for the stored functions to use: VALOR_PAGO, VALOR_ABERTO and
    // VALOR_ATUALIZADO sum these rows again through liquidado on each call for an unsettled title,
    // and a list that shows the open value does so once per title. Without the index each sum
    // would scan all payments. Part payments are separate rows: a title of 1000 with ABATIMENTO 50
    // and payments of 300 and 200 is open for 450. The VALOR_PAGO column of TITULO_PAGAR plays no
    // part in this.
    c.add(IndexDecl{"TORQA_FIN.PAGAMENTO_TITULO", "IX_PAGAMENTO_TITULO", {"SEQUENCIAL_TITULO_PAGAR"}});
    // The supplier-advance row the database keeps for an advance title.
    c.add(tabela("TORQA_FIN", "ADIANTAMENTO_FORNECEDOR",
                 {{"ID_ADIANTAMENTO_FORNECEDOR", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, ""},
                  {"CODIGO_FORNECEDOR", kId, ""},
                  {"VALOR", kValor, ""}},
                 {"ID_ADIANTAMENTO_FORNECEDOR"}));
    // Leads from a title to its advance. The link is held on both sides, here and in
    // TITULO_PAGAR.ID_ADIANTAMENTO_FORNECEDOR, and nothing declared here keeps the two in step, so
    // code that moves an advance to another title must update both. The index name has exactly 30
    // characters, the limit for identifiers in older Oracle releases.
    c.add(IndexDecl{
        "TORQA_FIN.ADIANTAMENTO_FORNECEDOR", "IX_ADIANTAMENTO_FORNECEDOR_TIT", {"SEQUENCIAL_TITULO_PAGAR"}});
    // Items of the electronic-payment files sent to the bank; DATA_RETORNO set once the bank answered.
    c.add(tabela("TORQA_FIN", "ITEM_PAGAMENTO_ELETRONICO",
                 {{"ID_ITEM_PAGAMENTO_ELETRONICO", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                  {"DATA_RETORNO", "DATE", ""}},
                 {"ID_ITEM_PAGAMENTO_ELETRONICO"}));
    // How a title's amount is split by modality, one row per part. These rows are not payments:
    // liquidado never reads them, so adding one leaves the open value as it was. Nothing here
    // makes the parts add up to the title's VALOR; the code that writes them has to see to that.
    c.add(tabela("TORQA_FIN", "TITULO_PAGAR_MODALIDADE",
                 {{"ID_TITULO_PAGAR_MODALIDADE", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                  {"DESCRICAO_MODALIDADE", "VARCHAR2(60)", ""},
                  {"VALOR", kValor, ""}},
                 {"ID_TITULO_PAGAR_MODALIDADE"}));
    // Contracts: types "FO", "DP", "CG" may pay a title of origin T.
    c.add(tabela("TORQA_FIN", "TIPO_CONTRATO",
                 {{"ID_TIPO_CONTRATO", kId, "NOT NULL"}, {"TIPO", "VARCHAR2(2)", ""}}, {"ID_TIPO_CONTRATO"}));
    // The two-letter type sits in TIPO_CONTRATO, so checking whether a contract may pay a title
    // takes a join through ID_TIPO_CONTRATO. That column may be null, and an inner join then drops
    // the contract, which leaves it out of the permitted types. The contract has its own
    // CODIGO_FORNECEDOR, and no constraint here compares it with the supplier of a title that
    // points to it by ID_CONTRATO.
    c.add(tabela("TORQA_FIN", "CONTRATO",
                 {{"ID_CONTRATO", kId, "NOT NULL"},
                  {"ID_TIPO_CONTRATO", kId, ""},
                  {"CODIGO_FORNECEDOR", kId, ""},
                  {"DESCRICAO", "VARCHAR2(60)", ""}},
                 {"ID_CONTRATO"}));
    // VALOR_CAMBIO keeps six decimals, like COTACAO_INDICE.VALOR, while VALOR_FECHAMENTO_CAMBIO on
    // the title keeps four. Copying from here to the title therefore rounds: 5.123456 becomes
    // 5.1235, and comparing the two for equality can fail.
    c.add(tabela("TORQA_FIN", "CONTRATO_CAMBIO",
                 {{"ID_CONTRATO_CAMBIO", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, ""},
                  {"VALOR_CAMBIO", "NUMBER(15,6)", ""}},
                 {"ID_CONTRATO_CAMBIO"}));
    // The local company that charges a company's titles for a user.
    c.add(tabela("TORQA_FIN", "PARAMETRO_LOCAL_COBRANCA",
                 {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                  {"USUARIO", "VARCHAR2(30)", "NOT NULL"},
                  {"CODIGO_EMPRESA_LOCAL", "NUMBER(5)", ""}},
                 {"CODIGO_EMPRESA", "USUARIO"}));
    // A user's release of a title's due date (TORQA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR).
    c.add(tabela("TORQA_FIN", "LIBERACAO_VENCIMENTO_PAGAR",
                 {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                  {"CODIGO_FORNECEDOR", kId, "NOT NULL"},
                  {"NUMERO_TITULO", "VARCHAR2(30)", "NOT NULL"},
                  {"USUARIO_LIBERADO", "VARCHAR2(30)", "NOT NULL"},
                  {"DATA_VENCIMENTO", "DATE", "NOT NULL"}},
                 {}));
    // Accounting parameters by name ("p$dias_emissao_titulo_avulso").
    c.add(tabela("TORQA_FIS", "PARAMETRO_CONTABIL",
                 {{"NOME", "VARCHAR2(60)", "NOT NULL"},
                  {"VALOR_N", "NUMBER(15,4)", ""},
                  {"VALOR_C", "VARCHAR2(200)", ""}},
                 {"NOME"}));
    // The companies the connected user may work with: all, unless TORQA.USUARIO_EMPRESA lists some.
    c.add(ViewDecl{"TORQA.EMPRESAS_PERMITIDAS",
                   "SELECT E.CODIGO_EMPRESA FROM TORQA_FIS.EMPRESA E"
                   " WHERE NOT EXISTS (SELECT 1 FROM TORQA.USUARIO_EMPRESA U WHERE U.USUARIO = USER)"
                   "    OR EXISTS (SELECT 1 FROM TORQA.USUARIO_EMPRESA U"
                   "                WHERE U.USUARIO = USER AND U.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"});
}

} // namespace erp::erpdb
