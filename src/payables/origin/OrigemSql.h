/*
 * Holds the SQL text for the origin part of a title. The search statements feed pick lists, whose
 * callers name the result column by position, while the conversion statements feed grids and a
 * header that read columns by alias. Changing a column's order or alias therefore means changing
 * the calling code too.
 */
#pragma once
// Statements of a title's origin: contracts, enrolments, conversions, sales orders and clearings.

namespace erp::payables::sql {

// A contract without a supplier passes the last filter for whichever supplier is given: with
// :FORNECEDOR = 50, contracts of supplier 50 and those with none are listed, those of 51 are not.
// The supplier name for such a contract comes from its type, through the first NVL. The contract
// id must stay the second column.
inline const char* const PesquisaContrato =
    " select /*PRG #4044*/ C.codigo_empresa \"Empresa\", C.id_contrato \"Contrato\", F.razao_social "
    "\"Fornecedor\","
    " C.data \"Emissão\", C.data_vencimento \"Vencimento\", C.valor \"Valor\""
    " from torqa_fin.contrato C, torqa_fin.tipo_contrato T, torqa_mat.fornecedor F"
    " where C.id_tipo_contrato = T.id_tipo_contrato"
    " and NVL(C.codigo_fornecedor,T.CODIGO_FORNECEDOR_TIT) = F.codigo_fornecedor"
    " and T.tipo IN ('FO','DP','CG')"
    " and NVL(C.codigo_fornecedor, :FORNECEDOR) = :FORNECEDOR"
    " order by C.id_contrato";

// Returns a row when the contract suits the supplier and nothing otherwise. Its type and supplier
// conditions repeat those of PesquisaContrato; if they drift apart, a contract picked in the
// search could be refused on leaving the field.
inline const char* const ContratoDoFornecedor =
    " select /*PRG #4044*/ id_contrato from torqa_fin.contrato C, torqa_fin.tipo_contrato T"
    " where C.id_tipo_contrato = T.id_tipo_contrato and T.tipo IN ('FO','DP','CG')"
    " and C.id_contrato = :p_id_contrato and NVL(C.codigo_fornecedor,:p_fornecedor) = :p_fornecedor";

// The enrolment has no company filter of its own here: the company is reached through the grade
// and its course. The enrolment id must stay the first column, since that is the one picked.
inline const char* const PesquisaMatricula =
    " SELECT /*PRG #4044*/ M.Id_Matricula \"Matricula\",        M.ano \"Ano\","
    "        M.id_pessoa_matriculada \"Código\",        P.Nome \"Aluno\",        M.Situacao \"Situação\""
    " FROM torqa_acad.matricula M, torqa_acad.pessoa P, torqa_acad.serie S, torqa_acad.curso C"
    " WHERE m.id_pessoa_matriculada = p.id_pessoa AND M.Id_Serie = S.Id_Serie AND S.Id_Curso = C.id_curso"
    " AND C.Codigo_Empresa = :CODIGO_EMPRESA"
    " ORDER BY P.nome, M.ano";

// Run one after the other: the first drops the title's link to the invoice, the second deletes the
// due dates tied to the title. Both take the same single parameter, so one loop can bind and
// execute them.
inline const char* const DesvinculaNotas[] = {"UPDATE TORQA_FIN.TITULO_PAGAR"
                                              "   SET SEQUENCIAL_NOTA_ENTRADA = NULL"
                                              " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                                              "DELETE FROM TORQA_MAT.VENCIMENTOS_NOTA"
                                              " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"};

// A title can stand on either side of a conversion, so both columns are compared with the same
// key.
inline const char* const ConversaoDoTitulo = "SELECT SEQUENCIAL_CONVERSAO"
                                             " FROM TORQA_FIN.ITEM_CONVERSAO_PAGAR"
                                             " WHERE SEQUENCIAL_TITULO_ORIGEM = :SEQUENCIAL_TITULO"
                                             " OR SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO";

// Shared SELECT and FROM of the two conversion grids; only the expression for the value differs,
// joined in as a string literal. The accented aliases are looked up by name, so the text has to be
// read as UTF-8.
#define TORQA_CONVERSAO_COLUNAS(VALOR)                                                                       \
    "SELECT A.SEQUENCIAL_TITULO_PAGAR \"Chave\", A.CODIGO_FORNECEDOR \"Fornecedor\","                        \
    " A.DATA_EMISSAO \"Emissão\", A.DATA_VENCIMENTO \"Vencimento\", " VALOR " \"Valor\","                    \
    " A.CODIGO_EMPRESA_LOCAL \"Local\", A.CODIGO_EMPRESA \"Empresa\", A.NUMERO_TITULO \"Número Título\","  \
    " C.SEQUENCIAL_CONVERSAO \"Conversão\", C.DATA \"Data\", E.CODIGO_ESPECIE \"Esp\""                      \
    " FROM TORQA_FIN.TITULO_PAGAR A, TORQA_FIN.ITEM_CONVERSAO_PAGAR B, TORQA_FIN.CONVERSAO_TITULO_PAGAR C,"  \
    " TORQA_FIN.ESPECIE_TITULO E"
// Shows the titles that went into the conversion, each with the value of its conversion item and
// not the title's own value.
inline const char* const ConversaoOrigem = TORQA_CONVERSAO_COLUNAS(
    "B.VALOR") " WHERE A.SEQUENCIAL_TITULO_PAGAR = B.SEQUENCIAL_TITULO_ORIGEM"
               " AND B.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO AND A.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
               " AND A.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
               " AND C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO";
// Shows the resulting titles with their own value. The grouping folds repeated items: if three
// items point to one title of 300.00, the grid has one row of 300.00 instead of three. A column
// added to the macro must be added to the GROUP BY as well.
inline const char* const ConversaoDestino = TORQA_CONVERSAO_COLUNAS(
    "A.VALOR") " WHERE A.SEQUENCIAL_TITULO_PAGAR = B.SEQUENCIAL_TITULO_DESTINO"
               " AND B.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO AND A.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
               " AND A.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
               " AND C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO"
               " GROUP BY A.SEQUENCIAL_TITULO_PAGAR, A.CODIGO_FORNECEDOR, A.DATA_EMISSAO, A.DATA_VENCIMENTO, "
               "A.VALOR,"
               " A.CODIGO_EMPRESA_LOCAL, A.CODIGO_EMPRESA, A.NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO, C.DATA, "
               "E.CODIGO_ESPECIE";
#undef TORQA_CONVERSAO_COLUNAS

// How many clearings between receivables and payables the title took part in.
inline const char* const TitulosCompensados =
    "SELECT count(1) qtde_titulos_compensados FROM ("
    " SELECT tp.sequencial_titulo_pagar"
    "   FROM torqa_fin.recebimento_fatura rf, torqa_fin.transacao_receber_pagar trp,"
    "        torqa_fin.transacao_titulo_pagar ttp, torqa_fin.TRANSACAO_TIPO_BAIXA ttb,"
    "        torqa_fin.transacao_liquidacao tl, torqa_fin.titulo_pagar tp, torqa_fin.cliente c,"
    "        torqa_fin.tipo_baixa tb, torqa_fin.indice i, torqa_fin.especie_titulo e"
    "  WHERE tb.codigo_tipo_baixa = ttb.codigo_tipo_baixa"
    "    and tb.tipo = 'CD'"
    "    and rf.sequencial_recebimento_fatura = trp.sequencial_recebimento_fatura"
    "    and ttb.id_transacao_liquidacao = trp.id_transacao_liquidacao"
    "    and trp.id_transacao_pagamento = ttp.id_transacao_pagamento"
    "    and ttp.sequencial_titulo_pagar = tp.sequencial_titulo_pagar"
    "    and c.codigo_cliente = tp.codigo_fornecedor"
    "    and trp.id_transacao_liquidacao = tl.id_transacao_liquidacao"
    "    and tp.codigo_indice = i.codigo_indice"
    "    and e.sequencial_especie_titulo = tp.sequencial_especie_titulo"
    "    and tp.sequencial_titulo_pagar = :sequencial_titulo_pagar"
    "  GROUP BY e.codigo_especie, tp.sequencial_titulo_pagar, tp.numero_titulo, tp.data_emissao,"
    "           tp.data_vencimento, c.nome, tp.valor, ttp.valor_liquido, ttp.id_transacao_pagamento,"
    "           trp.id_transacao_receber_pagar, i.cifra) X";

// Takes no parameter, so orders are not narrowed by company or customer. The order id must stay
// the second column.
inline const char* const PesquisaOrdemVenda =
    "SELECT /*PRG #7801*/ O.Descricao \"Descrição\", o.id_ordem_venda \"Nº Orden de Venda\","
    " O.numero_referencia_frigorifico \"N° Ref. Frigorífico\", O.numero_referencia_cliente \"N° Ref. "
    "Cliente\""
    " FROM torqa_ven.ordem_venda O";

} // namespace erp::payables::sql
