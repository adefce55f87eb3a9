/*
 * Holds the Oracle text behind closing, cancelling, calculating and approving an order, and behind
 * the checks around them. State changes go through stored package procedures whose call is
 * assembled from a name; the rest are fixed queries and small writes with named parameters that
 * the caller binds before running them. Some checks answer by the mere presence of a row, others
 * by a count or a sum that comes back even when nothing matches, so a caller has to know which
 * kind it is reading.
 */
#pragma once
// Statements of an order's state operations, from the order detail and from the order list.
#include <QString>

namespace erp::purchase_orders::sql::estados {

// The state procedures: three lines each, the order as :ID_ORDEM_COMPRA_GADO.
inline QString chamada(const char* procedimento, bool comEmpresa = false) {
    // %1 takes the procedure and %2 the optional second argument: chamada("CALCULAR", true) calls
    // CALCULAR(:ID_ORDEM_COMPRA_GADO,:CODIGO_EMPRESA), and without the flag the company parameter
    // does not exist and must not be bound. The name is pasted into the text as it is, so pass
    // literals from the code.
    return QStringLiteral("BEGIN\nTORQA_PEC.PKG_ORDEM_COMPRA_GADO.%1(:ID_ORDEM_COMPRA_GADO%2);\nEND;")
        .arg(QString::fromLatin1(procedimento), comEmpresa ? QStringLiteral(",:CODIGO_EMPRESA") : QString());
}

// The sum of the payment percentages; no row when the order has no payment form.
inline const QString ValidaFormaPagamento = QStringLiteral(R"SQL(SELECT SUM(PORCENTAGEM) SOMA_PORCENTAGEM
  FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 GROUP BY ID_ORDEM_COMPRA_GADO)SQL");

// Without GROUP BY the aggregate returns one row in any case: an order with no payment form reads
// 0. ValidaFormaPagamento groups, so there the same order gives no row, which lets its caller tell
// "no form" from "below 100".
inline const QString PercentualPagamento =
    QStringLiteral(R"SQL(SELECT /*PRG# 7173*/ NVL(SUM(PORCENTAGEM), 0) SOMA_PORCENTAGEM
  FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)SQL");

// Each instalment against the cash stored on it and the day's allowance of the company.
inline const QString ParcelasCaixa = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ F.DATA "Data", F.PORCENTAGEM "Percentual", NVL(F.VALOR_PARCELA, 0) VALOR_PARCELA,
       NVL((SELECT MAX(A.CAIXA_DISPONIVEL) FROM TORQA_PEC.ALCADA_COMPRA_DIARIA A
             WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.DATA = TRUNC(F.DATA)), 0) CAIXA_DISPONIVEL,
       DECODE(SIGN(NVL(F.VALOR_PARCELA, 0) - NVL(F.CAIXA_DISPONIVEL, 0)), 1, 'Excedido', 'OK') STATUS_CX
  FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F
 WHERE F.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY F.DATA, F.ID_FORMA_PAGAMEN_ORDEM_COMPRA)SQL");

// COUNT returns a row even when nothing matches, so test the number and not the emptiness of the
// result.
inline const QString PlanejamentosFinalizados = QStringLiteral(R"SQL(SELECT /*PRG# 3356*/ COUNT(*) QUANTIDADE
  FROM TORQA_PEC.TRANSPORTE_ANIMAL
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND DATA_ENCERRAMENTO IS NOT NULL)SQL");

// Automatic approval configured while the company does not use approvals.
inline const QString AprovacaoAutomaticaSemAprovacao = QStringLiteral(R"SQL(SELECT 1 T
  FROM TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P, TORQA_PEC.PARAMETROS X
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND X.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   AND P.APROVACAO_PRECO_ACIMA_WF = 1
   AND P.VALIDAR_COTA_OC = 2
   AND X.APROVACAO_ORDEM_COMPRA = 0)SQL");

// Items above the price-table margin, or negotiated prices above the table plus its margin.
inline const QString PrecisaJustificativa = QStringLiteral(R"SQL(SELECT COUNT(*) QUANTIDADE FROM (
SELECT 1 T FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I
 WHERE I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND I.SITUACAO = 'AM'
UNION ALL
SELECT 1 T FROM TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC O, TORQA_PEC.PRECO_ORIGINACAO_ITEM P
 WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND P.ID_PRECO_ORIGINACAO_ITEM = O.ID_PRECO_ORIGINACAO_ITEM
   AND O.VALOR_NEGOCIADO > NVL(O.VALOR_TABELA, 0) + NVL(P.VALOR_MARGEM_NEGOCIACAO, 0)))SQL");

// The key is drawn from the sequence inside the statement; the caller binds only the order and the
// type.
inline const QString InsereHistorico = QStringLiteral(
    R"SQL(INSERT /*PRG# 3356*/ INTO TORQA_PEC.HISTORICO_APROVACAO_COMPRA
  (ID_HISTORICO_APROVACAO_COMPRA, ID_ORDEM_COMPRA_GADO, TIPO)
VALUES (TORQA_PEC.SQ_HISTORICO_APROVACAO_COMPRA.NEXTVAL, :id_ordem_compra_gado, :tipo))SQL");

// Kept as a separate name because InsereAnexo takes its key as a parameter, unlike
// InsereHistorico, which calls NEXTVAL itself.
inline const QString SequenciaAnexo = QStringLiteral("TORQA_GER.SQ_WORKFLOW_ANEXO");
// Removes all attachments stored under the key, whatever their name. The 8 has to stay equal to
// the one written by InsereAnexo, or the delete would miss the rows that the insert creates.
inline const QString ExcluiAnexo =
    QStringLiteral("DELETE FROM TORQA_GER.WORKFLOW_ANEXO WHERE ID_TABELA_BASE = 8 AND CHAVE = :CHAVE");
inline const QString InsereAnexo = QStringLiteral(R"SQL(INSERT INTO TORQA_GER.WORKFLOW_ANEXO
  (ID_WORKFLOW_ANEXO, ID_TABELA_BASE, CHAVE, DATA_CRIACAO, USUARIO_CRIACAO, NOME_ANEXO, ANEXO)
VALUES (:ID_WORKFLOW_ANEXO, 8, :CHAVE, :DATA_CRIACAO, :USUARIO_CRIACAO, :NOME_ANEXO, :ANEXO))SQL");

// Overwrites the column whatever it held, so binding a null :PDF clears the stored document.
inline const QString GravaPdfAceite = QStringLiteral(
    R"SQL(UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET PDF_ACEITE_NEGOCIACAO_M_FUTURO = :PDF
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)SQL");

// Touches the reason alone; the order's state is left to the package procedures.
inline const QString LimpaJustificativaCancelamento = QStringLiteral(
    R"SQL(UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET JUSTIFICATIVA_CANCELAMENTO = NULL
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)SQL");

// Any row blocks the cancelling; t tells a receiving (1) from a producer's invoice (2). The
// parameter stands in both halves, and Cancelar() binds it once by name.
inline const QString RecebimentoOuNota = QStringLiteral("SELECT 1 t FROM TORQA_PEC.RECEBIMENTO_GADO "
                                                        "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
                                                        "UNION ALL "
                                                        "SELECT 2 t FROM TORQA_PEC.NOTA_FISCAL_PRODUTOR "
                                                        "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");

// Only rows with cancelado equal to 0 are found; a null does not match the comparison.
inline const QString AcertoNaoCancelado =
    QStringLiteral(" select /*PRG# 3362*/ 1 from torqa_pec.acerto \n"
                   " where id_ordem_compra_gado =  :id_ordem_compra_gado\n"
                   "   and cancelado = 0");

// The column is compared as stored, without UPPER, so the caller passes the name in upper case, as
// AutorizaAlteracaoNegociacao() does.
inline const QString FuncionarioAlteraValor =
    QStringLiteral(" select /*PRG# 3362*/ 1 from torqa_rh.funcionario\n"
                   "  where alterar_valor_negociado = 1\n"
                   "    and username = :usuario");

// The approval right of one user for one company, read when it is used.
inline const QString PermissaoAprovacao = QStringLiteral(R"SQL(SELECT /*PRG# 3356*/ TRIM(USUARIO) USUARIO
  FROM TORQA_PEC.PERMISSAO_APROVACAO
 WHERE CODIGO_EMPRESA = :EMPRESA
   AND UPPER(TRIM(USUARIO)) = :USUARIO)SQL");

// ALL_USERS is Oracle's dictionary view of accounts and keeps ordinary names in upper case, so
// :usuario has to arrive in upper case to match.
inline const QString IdUsuario =
    QStringLiteral("SELECT user_id id FROM all_users\nWHERE  username = :usuario ");

// Takes no parameter and filters nothing: all the reasons come back, sorted by description.
inline const QString MotivosReclassificacao =
    QStringLiteral(R"SQL(SELECT /*PRG# 8018*/ ID_MOTIVO_RECLASSIFICACAO, DESCRICAO
  FROM TORQA_PEC.MOTIVO_RECLASSIFICACAO
 ORDER BY DESCRICAO)SQL");
// A null reason clears the one stored on the lot price.
inline const QString AtualizaMotivoLotePreco =
    QStringLiteral(R"SQL(update /*PRG# 8018*/ torqa_pec.lote_abate_preco
   set id_motivo_reclassificacao = :id_motivo_reclassificacao
 where id_lote_abate_preco = :id_lote_abate_preco)SQL");

// Settlement grouped by the animals' age.
inline const QString AcertoPorIdade = QStringLiteral(
    R"SQL(SELECT NVL(ACERTO_POR_IDADE_ANIMAL, 0) ACERTO_POR_IDADE_ANIMAL
  FROM TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL");

} // namespace erp::purchase_orders::sql::estados
