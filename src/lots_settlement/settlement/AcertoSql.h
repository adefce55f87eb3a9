/*
 * Keeps the Oracle statement texts for settlements and their instalments as constants; binding and
 * running them is left to the code that includes them. The list query yields an order's
 * settlements, and the ID_ACERTO of one of them selects its instalments, which the modify, insert
 * and delete texts write back. To check a total, TravaAcerto has to run first in the same
 * transaction, then ValorTotal and ValorLiquido: the row lock holds other writers until commit or
 * rollback. The remaining texts serve lookups and the checks on a typed commitment.
 */
#pragma once
// The statements of the settlement list, its editor and the instalment editor.
#include <QString>

namespace erp::lots_settlement::sql_acerto {

// The computed settlements of an order; nothing of this list is written back (its header fields are shown
// only).
inline const QString Acerto = QStringLiteral(
    R"SQL(SELECT X.* FROM (
SELECT /*PRG# 7347*/ DISTINCT A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, E.CODIGO_ENTIDADE, E.NOME PROPRIETARIO,
       A.DATA, A.USUARIO, A.ID_PROPRIEDADE_RURAL, PR.INSCRICAO_PRODUTOR, PR.DESCRICAO,
       A.SEQUENCIAL_NOTA_ENTRADA, NE.SEQUENCIAL_NOTA_ENTRADA NOTA_ENTRADA, NE.SITUACAO,
       A.VALOR_BRUTO, A.ICMS_ORIGEM, A.ALIQUOTA_FUNRURAL, A.VALOR_ADIANTAMENTO, A.VALOR_FUNRURAL,
       A.VALOR_LIQUIDO, A.VALOR_DESPESAS, A.ENCERRADO, A.SITUACAO_ACERTO, A.CANCELADO,
       NVL(O.COMPRA_TRANSFERENCIA, 0) COMPRA_TRANSFERENCIA, O.CODIGO_EMPRESA "Empresa",
       SUBSTR(TORQA_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(AL.ID_LOTE_ABATE), 1, 70) NFP,
       A.VALOR_LIQUIDO "Valor Total",
       DECODE((SELECT COUNT(*) FROM TORQA_PEC.ACERTO_LOTE L WHERE L.ID_ACERTO = A.ID_ACERTO), 0, 1, 0) DEVOLUCAO,
       A.DATA_ICMS, A.CIDADE_ICMS, A.ESPECIE_ICMS, SUBSTR(A.DOCUMENTO_ICMS, 1, 400) DOCUMENTO_ICMS, A.SERIE_ICMS,
       CI.UF,
       NVL((SELECT T.IMPOSTO_CREDITADO FROM TORQA_MAT.TRIBUTACAO_ENTRADA T
             WHERE T.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 5
               AND T.CODIGO_TIPO_TRIBUTACAO = 1), 0) VALOR_IRRF,
       NVL((SELECT T.IMPOSTO_CREDITADO FROM TORQA_MAT.TRIBUTACAO_ENTRADA T
             WHERE T.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO = 11
               AND T.CODIGO_TIPO_TRIBUTACAO = 1), 0) VALOR_CSLL
  FROM TORQA_PEC.ACERTO A
  JOIN TORQA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
  JOIN TORQA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL
  JOIN TORQA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE
  LEFT JOIN TORQA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN TORQA_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO
  LEFT JOIN TORQA_FIN.CEP CP ON CP.CEP = PR.CEP
  LEFT JOIN TORQA_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE
 WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND A.SITUACAO_ACERTO = 'C'
) X
/* Clausula WHERE */
/* Clausula ORDER BY */)SQL");

// Takes all columns of one company's parameter row, so a renamed column shows up only where its
// value is read, not in this statement.
inline const QString Parametros =
    QStringLiteral("select /*PRG# 7347*/ * from torqa_pec.parametros where codigo_empresa = :codigo_empresa");

// Every instalment to be paid, also one without a commitment or a title species.
inline const QString FormaPagamento = QStringLiteral(
    R"SQL(SELECT /*PRG# 7347*/ AF.ID_ACERTO_FORMA_PAGAMENTO, AF.ID_ACERTO, AF.CODIGO_FORMA_PAGAMENTO,
       FP.DESCRICAO "Forma Pagamento", FP.DIAS, AF.SEQUENCIAL_ESPECIE_TITULO, ET.CODIGO_ESPECIE "Especie Titulo",
       ET.DESCRICAO "Descrição Espécie Titulo", AF.DATA, AF.PERCENTAGEM, AF.VALOR, AF.SEQUENCIAL_TITULO_PAGAR,
       AF.CODIGO_EMPENHO, EM.DESCRICAO "Empenho", AF.SITUACAO_PAGAMENTO
  FROM TORQA_PEC.ACERTO_FORMA_PAGAMENTO AF
  LEFT JOIN TORQA_MAT.FORMA_PAGAMENTO FP ON FP.CODIGO_FORMA_PAGAMENTO = AF.CODIGO_FORMA_PAGAMENTO
  LEFT JOIN TORQA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = AF.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN TORQA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = AF.CODIGO_EMPENHO
 WHERE AF.ID_ACERTO = :ID_ACERTO
   AND AF.SITUACAO_PAGAMENTO = 'C'
 ORDER BY AF.ID_ACERTO_FORMA_PAGAMENTO)SQL");

// The row is located by the key value it was read with, the OLD_ parameter. The settlement, the
// payment status and the payable title are left out of the SET list, so an edit cannot move an
// instalment to another settlement or change its status. The joined descriptions of the
// FormaPagamento query belong to other tables and are not written.
inline const QString FormaPagamentoModify = QStringLiteral(
    R"SQL(UPDATE TORQA_PEC.ACERTO_FORMA_PAGAMENTO SET
       CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,
       SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,
       DATA = :DATA,
       PERCENTAGEM = :PERCENTAGEM,
       VALOR = :VALOR,
       CODIGO_EMPENHO = :CODIGO_EMPENHO
 WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO)SQL");
// The key is a parameter, so it has to be known before the insert runs. SITUACAO_PAGAMENTO must be
// given as 'C' for the new row to appear in the instalment list and count in ValorTotal, since
// both filter on it. The payable title is not among the columns, so a new row starts with that
// column's default.
inline const QString FormaPagamentoInsert = QStringLiteral(
    R"SQL(INSERT INTO TORQA_PEC.ACERTO_FORMA_PAGAMENTO
  (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM,
   VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO)
VALUES
  (:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, :DATA,
   :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO))SQL");
// Removes the row itself instead of changing its status, again found by the key it was read with.
inline const QString FormaPagamentoDelete =
    QStringLiteral("DELETE FROM TORQA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = "
                   ":OLD_ID_ACERTO_FORMA_PAGAMENTO");
// A sequence name, not a statement: it cannot be opened as a query like the texts around it.
inline const QString SequenciaFormaPagamento = QStringLiteral("TORQA_PEC.SQ_ACERTO_FORMA_PAGAMENTO");

// SUM over no rows is NULL in SQL, so NVL turns a settlement without instalments into 0. The
// status filter is the same as in the instalment list, which keeps the total equal to the rows
// shown there: 400.00 and 350.50 give 750.50. Changes not yet posted to the table are not in the
// sum.
inline const QString ValorTotal = QStringLiteral(
    R"SQL(SELECT /*PRG# 7347*/ NVL(SUM(VALOR), 0) VALOR FROM TORQA_PEC.ACERTO_FORMA_PAGAMENTO
 WHERE ID_ACERTO = :ID_ACERTO AND SITUACAO_PAGAMENTO = 'C')SQL");
// Writers of one settlement's instalments wait for each other here, so that the total is read whole.
inline const QString TravaAcerto =
    QStringLiteral("UPDATE TORQA_PEC.ACERTO SET ID_ACERTO = ID_ACERTO WHERE ID_ACERTO = :ID_ACERTO");
// A NULL net value is read as 0, and against 0 recusaTotalParcelas refuses a total of one cent or
// more. NVL does not help when the settlement is missing: the query then returns no row at all.
inline const QString ValorLiquido = QStringLiteral("SELECT /*PRG# 7347*/ NVL(VALOR_LIQUIDO, 0) VALOR_LIQUIDO "
                                                   "FROM TORQA_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO");

// Under the unified chart: an active financial commitment that is a leaf ledger account of the company or
// of one whose branch register names it.
inline const QString EmpenhoContaContabil = QStringLiteral(
    R"SQL(SELECT /*PRG# 7347*/ COUNT(*) QTDE FROM TORQA_GER.EMPENHO E
 WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO
   AND E.ATIVO = 1
   AND E.TIPO_EMPENHO_FINANCEIRO = 1
   AND EXISTS (SELECT 1 FROM TORQA_FIS.CONTA_CONTABIL C
                WHERE C.CONTA = E.CODIGO_EMPENHO
                  AND (C.CODIGO_EMPRESA = :EMPRESA
                       OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TORQA_FIS.FILIAL F
                                                WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))
                  AND TORQA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_EMPRESA, C.CONTA) = 0))SQL");

// Takes no parameter and lists every species by its code, while the instalment stores the
// sequential key from the first column.
inline const QString EspecieTitulo = QStringLiteral(
    R"SQL(SELECT /*PRG# 7347*/ SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO
  FROM TORQA_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE)SQL");

// Oracle keeps quoted aliases exactly as written, accents and case included, so code that reads
// these columns by name has to use the same spelling.
inline const QString PesquisaFormaPagamento =
    QStringLiteral("SELECT /*PRG# 7347*/ CODIGO_FORMA_PAGAMENTO \"Código\",DESCRICAO \"Descrição\" FROM "
                   "TORQA_MAT.FORMA_PAGAMENTO");
// DIAS is the value that vencimento and origemEmpenho take as `dias`. A form with 30 days gives
// today plus 30 and a term commitment, one with 10 days gives today plus 10 and a cash one. When
// no row is found, `dias` has to be passed empty, not as 0, because 0 would set today as the due
// date.
inline const QString FormaPagamentoDias =
    QStringLiteral("select /*PRG# 7347*/ descricao, dias from torqa_mat.forma_pagamento where "
                   "codigo_forma_pagamento = :forma");
// The group is read by the statement itself from the setting, as a number: nothing typed in the setting
// reaches the SQL text.
inline const QString PesquisaEmpenho = QStringLiteral(
    " SELECT X.* FROM( select /*PRG# 7347*/ codigo_empenho \"Código\", descricao \"Descrição\" from "
    "torqa_ger.empenho   where codigo_grupo_empenho = (select to_number(grupo_empenho) from "
    "torqa.config_torqa)    And ativo = 1   And tipo_empenho_financeiro = 1      )X ");
// Under the unified chart the search offers only what the instalment's save accepts: the group's
// commitments that are leaf ledger accounts of the settlement's company or of one whose branch register
// names it.
inline const QString PesquisaEmpenhoPlanoUnificado = QStringLiteral(
    " SELECT X.* FROM( select /*PRG# 7347*/ e.codigo_empenho \"Código\", e.descricao \"Descrição\" from "
    "torqa_ger.empenho e  where e.codigo_grupo_empenho = (select to_number(grupo_empenho) from "
    "torqa.config_torqa)    And e.ativo = 1   And e.tipo_empenho_financeiro = 1 "
    "  And exists (select 1 from torqa_fis.conta_contabil c where c.conta = e.codigo_empenho"
    "   and (c.codigo_empresa = :EMPRESA or c.codigo_empresa in (select f.codigo_empresa from "
    "torqa_fis.filial f"
    "   where f.codigo_empresa_filial = :EMPRESA))"
    "   and torqa_fis.pkg_conta_contabil.possui_filhos(c.codigo_empresa, c.conta) = 0)     )X ");
// Reads the two flags instead of filtering on them, unlike the searches above. An inactive or
// non-financial commitment is therefore still found, and recusaEmpenho can say which check it
// failed. With the conditions in the WHERE clause such a code would look unknown, and
// recusaEmpenho returns no warning for an unknown one.
inline const QString Empenho = QStringLiteral(
    "select /*PRG# 7347*/ descricao, ativo, tipo_empenho_financeiro from torqa_ger.empenho where "
    "codigo_empenho = :codigo_empenho");

} // namespace erp::lots_settlement::sql_acerto
