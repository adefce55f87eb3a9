/*
 * Holds the SQL that loads, writes and totals a title's cost rows, reads the permission and
 * invoice data, and calls the database packages that generate rows. The parameter names are the
 * contract with the callers: the insert, update and delete use the column names of the row query,
 * with an OLD_ prefix for the key. A renamed column therefore has to change in all of these
 * statements together.
 */
#pragma once
// The statements of the cost allocation: its rows, their totals and update statements, the permission and
// check reads, and the lookups of the row editor (tags as the screens carry them).
#include <QString>

namespace erp::payables::sql_rateio {

// The join to EMPENHO is an inner one, so a row whose commitment has no match is not listed, while
// a missing cost object or history still shows the row with empty descriptions.
inline const QString Custo = QStringLiteral(
    "SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.CODIGO_EMPENHO,"
    " C.CODIGO_OBJETO_CUSTO, C.VALOR, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,"
    " CASE WHEN C.CODIGO_OBJETO_CUSTO IS NULL THEN NULL"
    "  ELSE '(' || TRIM(TO_CHAR(C.CODIGO_OBJETO_CUSTO)) || ') ' || TRIM(O.DESCRICAO) END "
    "DESCRICAO_OBJETO_CUSTO,"
    " '(' || TRIM(TO_CHAR(C.CODIGO_EMPENHO)) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,"
    " H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO"
    "  FROM TORQA_FIN.CUSTO_TITULO_PAGAR C, TORQA_GER.EMPENHO E, TORQA_GER.OBJETO_CUSTO O, "
    "TORQA_FIS.HISTORICO H"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
    "   AND E.CODIGO_EMPENHO = C.CODIGO_EMPENHO"
    "   AND O.ID_OBJETO_CUSTO(+) = C.CODIGO_OBJETO_CUSTO"
    "   AND H.ID_HISTORICO(+) = C.ID_HISTORICO"
    " ORDER BY C.CODIGO_OBJETO_CUSTO, C.ID_CUSTO_TITULO_PAGAR");
// An amount left empty is stored as 0, which keeps it countable in the sums.
inline const QString CustoInsere = QStringLiteral(
    "INSERT /*PRG #4044*/ INTO TORQA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
    " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM, OBSERVACAO, ID_HISTORICO)"
    " VALUES (:ID_CUSTO_TITULO_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO,"
    " NVL(:VALOR, 0), :ORIGEM, :OBSERVACAO, :ID_HISTORICO)");
// ORIGEM is left out, so a changed row keeps the origin it was inserted with. The OLD_ key finds
// the row by the value it was loaded with.
inline const QString CustoAltera = QStringLiteral(
    "UPDATE /*PRG #4044*/ TORQA_FIN.CUSTO_TITULO_PAGAR SET SEQUENCIAL_TITULO_PAGAR = "
    ":SEQUENCIAL_TITULO_PAGAR,"
    " CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR,"
    " OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO"
    " WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
inline const QString CustoExclui = QStringLiteral("DELETE /*PRG #4044*/ FROM TORQA_FIN.CUSTO_TITULO_PAGAR "
                                                  "WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");

// No rows, no totals row.
inline const QString TotalCusto =
    QStringLiteral("SELECT /*PRG #4044*/ SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR"
                   "  FROM TORQA_FIN.CUSTO_TITULO_PAGAR C, TORQA_FIN.TITULO_PAGAR T"
                   " WHERE T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
                   "   AND C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
                   " GROUP BY T.VALOR");
// Without GROUP BY this returns one row even when the title has no cost rows, with TOTAL null,
// whereas TotalCusto returns no row then.
inline const QString SomaCusto =
    QStringLiteral("SELECT /*PRG #4044*/ SUM(VALOR) TOTAL FROM TORQA_FIN.CUSTO_TITULO_PAGAR"
                   " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
// USER is the connected database user, so the permission follows the login. A login without an
// employee gives no row, which permissaoRateio receives as invalid values.
inline const QString PermissaoFuncionario = QStringLiteral(
    "SELECT /*PRG #4050*/ PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO FROM TORQA_RH.FUNCIONARIO"
    " WHERE USERNAME = USER");
inline const QString NotaEntrada =
    QStringLiteral("SELECT /*PRG #1754*/ ORIGEM, DATA_ENTRADA FROM TORQA_MAT.NOTA_ENTRADA"
                   " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
inline const QString GeraCusto =
    QStringLiteral("BEGIN TORQA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,"
                   " :SEQUENCIAL_TITULO_PAGAR, :DATA_VENCIMENTO); END;");
inline const QString IncluiTabela =
    QStringLiteral("BEGIN TORQA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(:p_id_tabela_rateio,"
                   " :p_sequencial_titulo_pagar); END;");
inline const QString PesquisaTabela =
    QStringLiteral("SELECT /*PRG #4044*/ t.id_tabela_rateio \"Tabela\", t.descricao \"Descrição\" FROM "
                   "torqa_ger.tabela_rateio t");
inline const QString DescricaoTabela =
    QStringLiteral("SELECT descricao FROM torqa_ger.tabela_rateio WHERE id_tabela_rateio = :ID");

} // namespace erp::payables::sql_rateio
