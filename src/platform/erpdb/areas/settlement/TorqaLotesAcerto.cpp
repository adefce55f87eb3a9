// What the order's advances, payee accounts, receivings and ICMS guides read and write: the producer's
// account registry, the supplier record with its preferred bank, PIX or bank-slip data, commitments and
// ledger accounts, branches, title species per user, paid titles, the settlement's payee links,
// receivings with their items and the ICMS collection guides of the order's entry invoices.
#include "platform/erpdb/areas/AreaSupport.h"

namespace erp::erpdb {

using namespace area;

void declareTorqaLotesAcerto(Catalogue& c) {
    // An entity's registered accounts. TIPO_CONTA 1 current, 2 savings, 3 PIX, 4 bank slip; TIPO_CHAVE "01"
    // phone .. "05" bank data; ATIVA NULL counts as active; TIPO the kind of advance it was registered for.
    c.add(tabela("TORQA_FIN", "CONTA_CORRENTE_ENTIDADE",
                 {{"ID_CONTA_CORRENTE_ENTIDADE", kId, "NOT NULL"},
                  {"ID_ENTIDADE", kId, "NOT NULL"},
                  {"CODIGO_BANCO", "NUMBER(5)", ""},
                  {"AGENCIA", "VARCHAR2(10)", ""},
                  {"DIGITO_AGENCIA", "VARCHAR2(2)", ""},
                  {"CONTA", "VARCHAR2(20)", ""},
                  {"DIGITO_CONTA", "VARCHAR2(2)", ""},
                  {"NOME", "VARCHAR2(100)", ""},
                  {"CNPJ_CPF_FAVORECIDO", "VARCHAR2(14)", ""},
                  {"TIPO_PESSOA_FAVORECIDO", "VARCHAR2(1)", ""},
                  {"TIPO_CONTA", kFlag, ""},
                  {"TIPO_CHAVE", "VARCHAR2(2)", ""},
                  {"CHAVE_PIX", "VARCHAR2(100)", ""},
                  {"TIPO", "VARCHAR2(20)", ""},
                  {"ATIVA", kFlag, ""}},
                 {"ID_CONTA_CORRENTE_ENTIDADE"}));
    c.add(IndexDecl{"TORQA_FIN.CONTA_CORRENTE_ENTIDADE", "IX_CONTA_CORRENTE_ENTIDADE_ENT", {"ID_ENTIDADE"}});
    c.add(SequenceDecl{"TORQA_FIN.SQ_CONTA_CORRENTE_ENTIDADE", 1000});

    // The supplier record of an entity: CODIGO_FORNECEDOR is the entity's code; FORMA_LANCAMENTO "D"
    // deposit, "P" PIX, "B" bank slip; SITUACAO "A" active.
    c.add(tabela("TORQA_MAT", "FORNECEDOR",
                 {{"CODIGO_FORNECEDOR", kId, "NOT NULL"},
                  {"ID_ENTIDADE", kId, "NOT NULL"},
                  {"RAZAO_SOCIAL", "VARCHAR2(100)", ""},
                  {"CGC", "VARCHAR2(18)", ""},
                  {"SITUACAO", "VARCHAR2(1)", ""},
                  {"CODIGO_BANCO", "NUMBER(5)", ""},
                  {"CODIGO_AGENCIA", "VARCHAR2(10)", ""},
                  {"DIGITO_AGENCIA", "VARCHAR2(2)", ""},
                  {"CONTA_CORRENTE_FORNECEDOR", "VARCHAR2(20)", ""},
                  {"DIGITO_CONTA_CORRENTE", "VARCHAR2(2)", ""},
                  {"TIPO_CONTA", kFlag, ""},
                  {"FORMA_LANCAMENTO", "VARCHAR2(1)", ""},
                  {"TIPO_CHAVE", "VARCHAR2(2)", ""},
                  {"CHAVE_PIX", "VARCHAR2(100)", ""}},
                 {"CODIGO_FORNECEDOR"}));
    c.add(IndexDecl{"TORQA_MAT.FORNECEDOR", "IX_FORNECEDOR_ENTIDADE", {"ID_ENTIDADE"}});

    // Commitments (expense accounts); under the unified chart their code is a ledger account's.
    c.add(tabela("TORQA_GER", "EMPENHO",
                 {{"CODIGO_EMPENHO", kId, "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(100)", ""},
                  {"CODIGO_EMPRESA", "NUMBER(5)", ""},
                  {"ATIVO", kFlag, ""},
                  {"TIPO_EMPENHO_FINANCEIRO", kFlag, ""}},
                 {"CODIGO_EMPENHO"}));
    // The cost objects an employee may charge and the commitments of each.
    c.add(tabela("TORQA_GER", "OBJETO_CUSTO_FUNCIONARIO",
                 {{"ID_OBJETO_CUSTO", kId, "NOT NULL"}, {"CODIGO_FUNCIONARIO", kId, "NOT NULL"}},
                 {"ID_OBJETO_CUSTO", "CODIGO_FUNCIONARIO"}));
    c.add(tabela("TORQA_GER", "EMPENHO_CONTA",
                 {{"ID_OBJETO_CUSTO", kId, "NOT NULL"}, {"CODIGO_EMPENHO", kId, "NOT NULL"}},
                 {"ID_OBJETO_CUSTO", "CODIGO_EMPENHO"}));
    // Ledger accounts per company ("3.1.01.001"); an account with children is not a leaf.
    c.add(tabela("TORQA_FIS", "CONTA_CONTABIL",
                 {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"},
                  {"CONTA", kId, "NOT NULL"},
                  {"CLASSIFICACAO", "VARCHAR2(30)", ""},
                  {"DESCRICAO", "VARCHAR2(100)", ""}},
                 {"CODIGO_EMPRESA", "CONTA"}));
    // CODIGO_EMPRESA_FILIAL is a branch of CODIGO_EMPRESA.
    c.add(tabela(
        "TORQA_FIS", "FILIAL",
        {{"CODIGO_EMPRESA", "NUMBER(5)", "NOT NULL"}, {"CODIGO_EMPRESA_FILIAL", "NUMBER(5)", "NOT NULL"}},
        {"CODIGO_EMPRESA", "CODIGO_EMPRESA_FILIAL"}));

    // Title species a database user may use.
    c.add(tabela("TORQA_FIN", "ESPECIE_TITULO_USUARIO",
                 {{"ID_ESPECIE_TITULO", kId, "NOT NULL"}, {"USUARIO", "VARCHAR2(30)", "NOT NULL"}},
                 {"ID_ESPECIE_TITULO", "USUARIO"}));
    // Payable titles as the advances read them: DATA_BAIXA set once the title is paid.
    c.add(tabela("TORQA_FIN", "TITULO_PAGAR",
                 {{"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                  {"CODIGO_EMPRESA", "NUMBER(5)", ""},
                  {"VALOR", "NUMBER(15,2)", ""},
                  {"DATA_VENCIMENTO", "DATE", ""},
                  {"DATA_BAIXA", "DATE", ""}},
                 {"SEQUENCIAL_TITULO_PAGAR"}));

    // The accounts the settlement of an order is paid into.
    c.add(tabela("TORQA_PEC", "ACERTO_CONTA_BANCARIA",
                 {{"ID_ACERTO_CONTA_BANCARIA", kId, "NOT NULL"},
                  {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                  {"ID_CONTA_CORRENTE_ENTIDADE", kId, ""}},
                 {"ID_ACERTO_CONTA_BANCARIA"}));
    c.add(IndexDecl{
        "TORQA_PEC.ACERTO_CONTA_BANCARIA", "IX_ACERTO_CONTA_BANCARIA_OC", {"ID_ORDEM_COMPRA_GADO"}});
    c.add(SequenceDecl{"TORQA_PEC.SQ_ACERTO_CONTA_BANCARIA", 1});

    // What the receivings tab shows of a receiving.
    c.addColumns(QStringLiteral("TORQA_PEC.RECEBIMENTO_GADO"), {{"DATA_EMISSAO", "DATE", ""},
                                                                {"SEQUENCIAL_TRANSPORTADORA", kId, ""},
                                                                {"PLACA", "VARCHAR2(10)", ""},
                                                                {"CONFERENTE", "VARCHAR2(60)", ""},
                                                                {"OBSERVACAO", "VARCHAR2(2000)", ""}});

    // ICMS collection guides paid for the order's entry invoices.
    c.addColumns(
        QStringLiteral("TORQA_MAT.NOTA_ENTRADA"),
        {{"NUMERO_NOTA", kId, ""}, {"CODIGO_EMPRESA", "NUMBER(5)", ""}, {"ID_NOTA_FISCAL", kId, ""}});
    c.add(tabela("TORQA_NFE", "NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", kId, "NOT NULL"}, {"VALOR_ICMS", "NUMBER(15,2)", ""}},
                 {"ID_NOTA_FISCAL"}));
    c.add(tabela("TORQA_PEC", "ORDEM_COMPRA_GUIA_REC_ICMS",
                 {{"ID_ORDEM_COMPRA_GUIA_REC_ICMS", kId, "NOT NULL"},
                  {"ID_ORDEM_COMPRA_GADO", kId, "NOT NULL"},
                  {"SEQUENCIAL_NOTA_ENTRADA", kId, "NOT NULL"},
                  {"CODIGO_NATUREZA_OPERACAO", "NUMBER(7,3)", ""},
                  {"NUMERO_GUIA", "VARCHAR2(30)", ""},
                  {"VALOR_PAGAMENTO", "NUMBER(15,2)", ""},
                  {"FRETE", "NUMBER(15,2)", ""},
                  {"ICMS_PAUTA", "NUMBER(15,2)", ""},
                  {"TAXA", "NUMBER(15,2)", ""},
                  {"APROVEITAMENTO", "NUMBER(15,2)", ""}},
                 {"ID_ORDEM_COMPRA_GUIA_REC_ICMS"}));
    c.add(IndexDecl{
        "TORQA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS", "IX_OC_GUIA_REC_ICMS_OC", {"ID_ORDEM_COMPRA_GADO"}});

    // The payment parameter of the advances, the commitment of ICMS advances and the rate the database
    // proposes an ICMS advance with (per cent of the order's total; NULL 12).
    c.addColumns(QStringLiteral("TORQA_PEC.PARAMETROS"), {{"ATIVA_VALIDACAO_PAGAMENTO_OC", kFlag, ""},
                                                          {"EMPENHO_ADIANTAMENTO_ICMS", kId, ""},
                                                          {"ALIQUOTA_ADIANTAMENTO_ICMS", "NUMBER(7,4)", ""}});
}

} // namespace erp::erpdb
