/*
 * Oracle statements that load, save and total an order's payment rows and feed the lookups and
 * limits used while editing them. The quoted column names of the main query, such as "Código",
 * return as bind names in its update and insert, so renaming one means changing all three.
 * Instalment values and available cash are stored on the row, which lets `AtualizaParcela` refresh
 * them without a full row update. Most lookups give no row when nothing matches, whereas those
 * built on DUAL or on a plain aggregate still give one.
 */
#pragma once
// Statements of the order's payment forms and totals. Values are bound; the order is :ID_ORDEM_COMPRA_GADO.
#include <QString>

namespace erp::purchase_orders::sql::pagamento {

// The order's payment forms, as the page edits them.
inline const QString FormaPagamento = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ P.CODIGO_FORMA_PAGAMENTO "Código", F.DESCRICAO "Descrição", P.DATA "Data",
       P.PORCENTAGEM "Percentual", P.ID_FORMA_PAGAMEN_ORDEM_COMPRA, P.ID_ORDEM_COMPRA_GADO,
       P.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE ESPECIE_TITULO, P.FORMA_PAGAMENTO, F.DIAS,
       DECODE(P.FORMA_PAGAMENTO, 'VI', 'A Vista', 'PR', 'A Prazo') DESCRICAO_FORMA_PAGAMENTO,
       NVL(P.VALOR_PARCELA, 0) VALOR_PARCELA,
       NVL((SELECT A.CAIXA_DISPONIVEL FROM TORQA_PEC.ALCADA_COMPRA_DIARIA A
             WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.DATA = TRUNC(P.DATA)), 0) CAIXA_DISPONIVEL,
       CASE WHEN NVL(P.VALOR_PARCELA, 0) <= NVL(P.CAIXA_DISPONIVEL, 0) THEN 'OK' ELSE 'Excedido' END STATUS_CX
  FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P, TORQA_MAT.FORMA_PAGAMENTO F, TORQA_FIN.ESPECIE_TITULO E
 WHERE P.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO (+)
   AND P.SEQUENCIAL_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO (+)
   AND P.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY P.DATA, P.ID_FORMA_PAGAMEN_ORDEM_COMPRA)SQL");
// The row is found by the key it had when loaded, since the key is itself among the columns set.
// Description, days and species code come from joined tables and are not written here.
inline const QString FormaPagamentoModifica = QStringLiteral(
    R"SQL(UPDATE /*PRG# 3362*/ TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
   SET CODIGO_FORMA_PAGAMENTO = :"Código", PORCENTAGEM = :"Percentual",
       ID_FORMA_PAGAMEN_ORDEM_COMPRA = :ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO,
       SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO, FORMA_PAGAMENTO = :FORMA_PAGAMENTO, DATA = :"Data",
       VALOR_PARCELA = :VALOR_PARCELA, CAIXA_DISPONIVEL = :CAIXA_DISPONIVEL
 WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA)SQL");
// The key is an ordinary bind, so it must have its value before the insert runs.
inline const QString FormaPagamentoInsere = QStringLiteral(
    R"SQL(INSERT /*PRG# 3362*/ INTO TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
       (CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO,
        SEQUENCIAL_ESPECIE_TITULO, FORMA_PAGAMENTO, DATA, VALOR_PARCELA, CAIXA_DISPONIVEL)
VALUES (:"Código", :"Percentual", :ID_FORMA_PAGAMEN_ORDEM_COMPRA, :ID_ORDEM_COMPRA_GADO,
        :SEQUENCIAL_ESPECIE_TITULO, :FORMA_PAGAMENTO, :"Data", :VALOR_PARCELA, :CAIXA_DISPONIVEL))SQL");
// The old key alone picks the row; no order id is bound.
inline const QString FormaPagamentoExclui = QStringLiteral(
    "DELETE /*PRG# 3362*/ FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = "
    ":OLD_ID_FORMA_PAGAMEN_ORDEM_COMPRA");
// Only the sequence's name, not a statement that can be run as it is.
inline const QString SequenciaFormaPagamento = QStringLiteral("TORQA_PEC.SQ_FORMA_PAGAMENTO_COMPRA");

// The stored percentages of the order's other rows: the row being saved counts with its new value only.
inline const QString Porcentagem = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ SUM(PORCENTAGEM) TOTAL
  FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND ID_FORMA_PAGAMEN_ORDEM_COMPRA <> :ID_FORMA_PAGAMEN_ORDEM_COMPRA)SQL");

// With no GROUP BY, an order without items still yields one row, and NVL turns its null sums into
// zeros. Rounding is applied to the sum, not to each item: two items of 10.004 total 20.01, not
// 20.00. An item missing its weight, price or quantity adds nothing to VALOR_TOTAL, because SUM
// skips the null product.
inline const QString Totais = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ ROUND(NVL(SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE), 0), 2) VALOR_TOTAL,
       ROUND(NVL(SUM(I.QUANTIDADE * NVL(I.VALOR_PAUTA, 0)), 0), 2) VALOR_PAUTA,
       NVL(SUM(I.QUANTIDADE), 0) CABECAS, 0 VALOR_ICMS, 0 VALOR_FUNRURAL
  FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I
 WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)SQL");

// Database side of the working-day step in `dataVencimento`; the result column is named DATA.
inline const QString DiaUtil = QStringLiteral(
    "SELECT /*PRG# 3362*/ torqa_fin.pkg_financeiro.dia_util(:CODIGO_EMPRESA, :DATA) DATA FROM DUAL");
// TRUNC drops the time of the bound date, so the stored DATA must be at midnight to match. A day
// without an allowance gives no row here, while the main query shows it as 0.
inline const QString CaixaDisponivel = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ CAIXA_DISPONIVEL
  FROM TORQA_PEC.ALCADA_COMPRA_DIARIA
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND DATA = TRUNC(:DATA))SQL");

// The variant that follows keeps terms equal to the minimum, in line with `recusaPrazoNegociado`,
// which refuses only shorter ones; a form with null days drops out of it.
inline const QString PesquisaFormas = QStringLiteral(
    "SELECT /*PRG# 3362*/ codigo_forma_pagamento \"Código\", descricao \"Descrição\", data \"Data\", dias "
    "\"Dias\", tipo \"Tipo\" FROM torqa_mat.forma_pagamento ORDER BY descricao");
// %1: the negotiated minimum term, a whole number the screen read itself.
inline const QString PesquisaFormasPrazo = QStringLiteral(
    "SELECT /*PRG# 3362*/ codigo_forma_pagamento \"Código\", descricao \"Descrição\", data \"Data\", dias "
    "\"Dias\", tipo \"Tipo\" FROM torqa_mat.forma_pagamento WHERE dias >= %1 ORDER BY descricao");
// Same fields as the search lists, but under their plain column names, so code reading both must
// use different names.
inline const QString FormaPorCodigo = QStringLiteral(
    "SELECT /*PRG# 3362*/ codigo_forma_pagamento, descricao, data, dias, tipo FROM torqa_mat.forma_pagamento "
    "WHERE codigo_forma_pagamento = :codigo_forma_pagamento");

// The payment row stores the sequence number; the species code is what the main query shows as
// ESPECIE_TITULO.
inline const QString PesquisaEspecies = QStringLiteral(
    "SELECT /*PRG# 3362*/ SEQUENCIAL_ESPECIE_TITULO \"Sequência\", CODIGO_ESPECIE \"Código\", DESCRICAO "
    "\"Descrição\" FROM TORQA_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE");
// Turns a species code into the sequence number that the payment row stores.
inline const QString EspeciePorCodigo = QStringLiteral(
    "SELECT /*PRG# 3362*/ SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE FROM TORQA_FIN.ESPECIE_TITULO WHERE "
    "CODIGO_ESPECIE = :CODIGO_ESPECIE");

// The company's transfer commitment code.
inline const QString EmpenhoTransferencia = QStringLiteral(
    "SELECT /*PRG# 3362*/ empenho_transferencia FROM torqa_pec.parametros WHERE codigo_empresa = "
    ":codigo_empresa");
// Both minimums are scalar subqueries, so a missing setting arrives as null in the single row
// rather than as no row. Each may match one row at most, or Oracle raises an error. The outer join
// leaves dias_conta null when the commitment code has no entry, the case in which
// `recusaDiasMinimos` applies the default. The current date is the database server's, at midnight.
inline const QString DiasMinimos = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ (SELECT p.dias_minimo_vencimento FROM torqa_fin.parametros p
                             WHERE p.codigo_empresa = :codigo_empresa) dias_padrao,
       (SELECT e.dias_minimo_vencimento
          FROM torqa_fin.parametros p, torqa_fin.parametros_empenho e
         WHERE p.codigo_empresa = :codigo_empresa
           AND e.id_parametros (+) = p.id_parametros
           AND e.codigo_empenho (+) = :codigo_empenho) dias_conta,
       TRUNC(SYSDATE) data_atual
  FROM DUAL)SQL");

// Touches just the two calculated columns, leaving the row's code, percentage, date and species
// alone. Both ids must match, so a key belonging to another order updates nothing.
inline const QString AtualizaParcela = QStringLiteral(
    R"SQL(UPDATE /*PRG# 3362*/ TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
   SET VALOR_PARCELA = :VALOR_PARCELA, CAIXA_DISPONIVEL = :CAIXA_DISPONIVEL
 WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :ID_FORMA_PAGAMEN_ORDEM_COMPRA
   AND ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)SQL");

} // namespace erp::purchase_orders::sql::pagamento
