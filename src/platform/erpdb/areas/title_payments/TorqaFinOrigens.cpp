// Where a payable title comes from and what it compensates: entry invoices with their due dates and
// categories, cattle settlements paying with titles, supplier advances with their refunds (receivables)
// and the titles they paid, travel advances, contracts, conversions, academic enrolments, sales orders and
// the clearing of receivables against payables.
#include "platform/erpdb/areas/AreaSupport.h"

namespace erp::erpdb {

using namespace area;

void declareTorqaFinOrigens(Catalogue& c) {
    // Entry invoices as the title reads them; NOTA_ENTRADA is the invoice's number.
    c.addColumns("TORQA_MAT.NOTA_ENTRADA", {{"NOTA_ENTRADA", kId, ""},
                                            {"ESPECIE", "VARCHAR2(5)", ""},
                                            {"SERIE", "VARCHAR2(5)", ""},
                                            {"DATA_ENTRADA", "DATE", ""},
                                            {"DATA_EMISSAO", "DATE", ""},
                                            {"SEQUENCIAL_CATEGORIA_ENTRADA", kId, ""},
                                            {"VALOR_TOTAL", kValor, ""}});
    // The due dates of an entry invoice and the titles that paid them.
    c.add(tabela("TORQA_MAT", "VENCIMENTOS_NOTA",
                 {{"ID_VENCIMENTOS_NOTA", kId, "NOT NULL"},
                  {"SEQUENCIAL_NOTA_ENTRADA", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, ""},
                  {"DATA_VENCIMENTO", "DATE", ""},
                  {"VALOR_PAGO", kValor, ""}},
                 {"ID_VENCIMENTOS_NOTA"}));
    c.add(IndexDecl{"TORQA_MAT.VENCIMENTOS_NOTA", "IX_VENCIMENTOS_NOTA_TITULO", {"SEQUENCIAL_TITULO_PAGAR"}});
    c.add(IndexDecl{"TORQA_MAT.VENCIMENTOS_NOTA", "IX_VENCIMENTOS_NOTA_NOTA", {"SEQUENCIAL_NOTA_ENTRADA"}});
    // Which purchase orders an invoice delivered
    // (TORQA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA).
    c.add(tabela("TORQA_MAT", "ORDEM_COMPRA_ENTREGUE",
                 {{"ID_ORDEM_COMPRA_ENTREGUE", kId, "NOT NULL"},
                  {"SEQUENCIAL_NOTA_ENTRADA", kId, "NOT NULL"},
                  {"NUMERO_ORDEM_COMPRA", "VARCHAR2(20)", ""}},
                 {"ID_ORDEM_COMPRA_ENTREGUE"}));

    // Supplier advances: their value, refunds by receivables, travel advances, titles they paid.
    c.addColumns("TORQA_FIN.ADIANTAMENTO_FORNECEDOR", {{"VALOR_ADIANTAMENTO", kValor, ""}});
    c.add(tabela("TORQA_FIN", "TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", kId, "NOT NULL"},
                  {"CODIGO_CLIENTE", kId, ""},
                  {"NUMERO_TITULO", "VARCHAR2(30)", ""},
                  {"VALOR", kValor, ""},
                  {"DATA_EMISSAO", "DATE", ""},
                  {"DATA_VENCIMENTO", "DATE", ""}},
                 {"SEQUENCIAL_TITULO_RECEBER"}));
    // What was collected of a receivable (TORQA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO).
    c.add(tabela("TORQA_FIN", "RECEBIMENTO_TITULO",
                 {{"ID_RECEBIMENTO_TITULO", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_RECEBER", kId, "NOT NULL"},
                  {"DATA", "DATE", ""},
                  {"VALOR", kValor, ""}},
                 {"ID_RECEBIMENTO_TITULO"}));
    c.add(tabela("TORQA_FIN", "ADIANTAMENTO_RESARCIMENTO",
                 {{"ID_ADIANTAMENTO_RESARCIMENTO", kId, "NOT NULL"},
                  {"ID_ADIANTAMENTO_FORNECEDOR", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_RECEBER", kId, ""}},
                 {"ID_ADIANTAMENTO_RESARCIMENTO"}));
    c.add(tabela("TORQA_VEN", "ADIANTAMENTO_VIAGEM",
                 {{"ID_ADIANTAMENTO_VIAGEM", kId, "NOT NULL"}, {"ID_ADIANTAMENTO_FORNECEDOR", kId, ""}},
                 {"ID_ADIANTAMENTO_VIAGEM"}));
    c.add(tabela("TORQA_FIN", "PAGAMENTO_TIT_COM_ADIANTAMENTO",
                 {{"ID_PAGAMENTO_TIT_COM_ADIANTAMENTO", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_ADIANTAMENTO", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, "NOT NULL"},
                  {"CODIGO_FORNECEDOR", kId, ""},
                  {"VALOR_PAGO", kValor, ""}},
                 {"ID_PAGAMENTO_TIT_COM_ADIANTAMENTO"}));
    // The occurrence that compensates an advance, per company.
    c.addColumns("TORQA_FIN.PARAMETROS", {{"OCORRENCIA_ADIANTAMENTO", kId, ""}});

    // Contracts that pay titles of origin T.
    c.addColumns("TORQA_FIN.CONTRATO", {{"CODIGO_EMPRESA", "NUMBER(5)", ""},
                                        {"DATA", "DATE", ""},
                                        {"DATA_VENCIMENTO", "DATE", ""},
                                        {"VALOR", kValor, ""}});
    c.addColumns("TORQA_FIN.TIPO_CONTRATO", {{"CODIGO_FORNECEDOR_TIT", kId, ""}});
    // Conversions: origin titles become destination titles.
    c.add(tabela("TORQA_FIN", "CONVERSAO_TITULO_PAGAR",
                 {{"SEQUENCIAL_CONVERSAO", kId, "NOT NULL"},
                  {"CODIGO_EMPRESA", "NUMBER(5)", ""},
                  {"DATA", "DATE", ""},
                  {"VALOR", kValor, ""}},
                 {"SEQUENCIAL_CONVERSAO"}));
    c.add(tabela("TORQA_FIN", "ITEM_CONVERSAO_PAGAR",
                 {{"ID_ITEM_CONVERSAO_PAGAR", kId, "NOT NULL"},
                  {"SEQUENCIAL_CONVERSAO", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_ORIGEM", kId, ""},
                  {"SEQUENCIAL_TITULO_DESTINO", kId, ""},
                  {"VALOR", kValor, ""}},
                 {"ID_ITEM_CONVERSAO_PAGAR"}));
    // Academic enrolments (titles of origin C).
    c.add(tabela("TORQA_ACAD", "PESSOA", {{"ID_PESSOA", kId, "NOT NULL"}, {"NOME", "VARCHAR2(100)", ""}},
                 {"ID_PESSOA"}));
    c.add(tabela("TORQA_ACAD", "CURSO",
                 {{"ID_CURSO", kId, "NOT NULL"},
                  {"CODIGO_EMPRESA", "NUMBER(5)", ""},
                  {"DESCRICAO", "VARCHAR2(60)", ""}},
                 {"ID_CURSO"}));
    c.add(
        tabela("TORQA_ACAD", "SERIE", {{"ID_SERIE", kId, "NOT NULL"}, {"ID_CURSO", kId, ""}}, {"ID_SERIE"}));
    c.add(tabela("TORQA_ACAD", "MATRICULA",
                 {{"ID_MATRICULA", kId, "NOT NULL"},
                  {"ANO", "NUMBER(4)", ""},
                  {"ID_PESSOA_MATRICULADA", kId, ""},
                  {"ID_SERIE", kId, ""},
                  {"SITUACAO", "VARCHAR2(1)", ""}},
                 {"ID_MATRICULA"}));
    // Sales orders and the clearing of receivables against payables ("CD" kinds of settlement).
    c.add(tabela("TORQA_VEN", "ORDEM_VENDA",
                 {{"ID_ORDEM_VENDA", kId, "NOT NULL"},
                  {"DESCRICAO", "VARCHAR2(100)", ""},
                  {"NUMERO_REFERENCIA_FRIGORIFICO", "VARCHAR2(30)", ""},
                  {"NUMERO_REFERENCIA_CLIENTE", "VARCHAR2(30)", ""}},
                 {"ID_ORDEM_VENDA"}));
    c.add(tabela("TORQA_FIN", "RECEBIMENTO_FATURA",
                 {{"SEQUENCIAL_RECEBIMENTO_FATURA", kId, "NOT NULL"}, {"VALOR", kValor, ""}},
                 {"SEQUENCIAL_RECEBIMENTO_FATURA"}));
    c.add(tabela("TORQA_FIN", "TRANSACAO_LIQUIDACAO",
                 {{"ID_TRANSACAO_LIQUIDACAO", kId, "NOT NULL"}, {"DATA", "DATE", ""}},
                 {"ID_TRANSACAO_LIQUIDACAO"}));
    c.add(tabela("TORQA_FIN", "TRANSACAO_TITULO_PAGAR",
                 {{"ID_TRANSACAO_PAGAMENTO", kId, "NOT NULL"},
                  {"SEQUENCIAL_TITULO_PAGAR", kId, ""},
                  {"VALOR_LIQUIDO", kValor, ""}},
                 {"ID_TRANSACAO_PAGAMENTO"}));
    c.add(tabela("TORQA_FIN", "TRANSACAO_RECEBER_PAGAR",
                 {{"ID_TRANSACAO_RECEBER_PAGAR", kId, "NOT NULL"},
                  {"SEQUENCIAL_RECEBIMENTO_FATURA", kId, ""},
                  {"ID_TRANSACAO_PAGAMENTO", kId, ""},
                  {"ID_TRANSACAO_LIQUIDACAO", kId, ""}},
                 {"ID_TRANSACAO_RECEBER_PAGAR"}));
    c.add(tabela("TORQA_FIN", "TRANSACAO_TIPO_BAIXA",
                 {{"ID_TRANSACAO_TIPO_BAIXA", kId, "NOT NULL"},
                  {"ID_TRANSACAO_LIQUIDACAO", kId, ""},
                  {"CODIGO_TIPO_BAIXA", kId, ""}},
                 {"ID_TRANSACAO_TIPO_BAIXA"}));
}

} // namespace erp::erpdb
