/*
 * Supplies the SQL that loads a lot's weighings for editing, writes corrected rows back,
 * recalculates or closes the lot, and stores its dead-animal counts. Values reach the statements
 * as named binds, and a name that occurs several times, such as :ID_LOTE_ABATE in the weighings
 * query, stands for one value throughout. That query repeats the lot's totals on each row and
 * gives the two bands aliases ending in _A and _B, which the grid columns use as field names. Both
 * row updates key on the ID_CARCACA_PESAGEM it selects.
 */
#pragma once
// Statements of the reclassification of a lot's weighings and of its dead animals.
#include <QString>

namespace erp::lots_settlement::sql {

// The lot's figures (weighings, dead ones and their weights, the pens' dead) are read once in T, and the
// row number in N over the keys alone: windows over the whole joined row cost more than the rows.
inline const QString Pesagens = QStringLiteral(R"SQL(
SELECT NVL(R.SEQUENCIA_ABATE, N.RN) SEQ,
       C.ID_CARCACA_PESAGEM, C.ID_ESPECIE_GADO ESPECIE_A,
       C.ID_ESPECIE_GADO || '-' || E.DESCRICAO DESCRICAO_ESPECIE,
       C.ID_TIPIFICACAO_GADO TIPIFICACAO_A, C.ID_QUALIDADE_CARCACA QUALIDADE_A, C.PESO1 PESO_A,
       C.ID_TIPIFICACAO_GADO_B TIPIFICACAO_B, C.ID_QUALIDADE_CARCACA_B QUALIDADE_B, C.PESO2 PESO_B,
       NVL(C.PESO1, 0) + NVL(C.PESO2, 0) PESO_TOTAL, C.ID_CLASSIFICACAO_PESAGEM CLASSIFICACAO,
       O.CODIGO_EMPRESA, L.DATA_ENCERRAMENTO, L.ID_ORDEM_COMPRA_GADO, L.ID_LOTE_ABATE,
       T."Pesadas", T.QUANTIDADE_MORTOS_VIAGEM, T.PESO_MORTOS_VIAGEM, T.QUANTIDADE_MORTOS_SEQUESTRO,
       T.PESO_MORTOS_SEQUESTRO, T."quantidade_morto"
  FROM TORQA_PEC.CARCACA_PESAGEM C
  JOIN TORQA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
  JOIN TORQA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE
  JOIN TORQA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO
  JOIN (SELECT ID_CARCACA_PESAGEM, ROW_NUMBER() OVER (ORDER BY ID_CARCACA_PESAGEM) RN
          FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE) N
    ON N.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM
  LEFT JOIN TORQA_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM
 CROSS JOIN (SELECT COUNT(*) "Pesadas",
                    SUM(CASE WHEN X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS THEN 1 ELSE 0 END)
                      QUANTIDADE_MORTOS_VIAGEM,
                    SUM(CASE WHEN X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS
                             THEN NVL(X.PESO1, 0) + NVL(X.PESO2, 0) ELSE 0 END) PESO_MORTOS_VIAGEM,
                    SUM(CASE WHEN X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO THEN 1 ELSE 0 END)
                      QUANTIDADE_MORTOS_SEQUESTRO,
                    SUM(CASE WHEN X.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO
                             THEN NVL(X.PESO1, 0) + NVL(X.PESO2, 0) ELSE 0 END) PESO_MORTOS_SEQUESTRO,
                    (SELECT NVL(SUM(LC.QUANTIDADE_MORTO), 0) FROM TORQA_PEC.LOTE_ABATE_CURRAL LC
                      WHERE LC.ID_LOTE_ABATE = :ID_LOTE_ABATE) "quantidade_morto"
               FROM TORQA_PEC.CARCACA_PESAGEM X
               JOIN TORQA_PEC.LOTE_ABATE LX ON LX.ID_LOTE_ABATE = X.ID_LOTE_ABATE
               JOIN TORQA_PEC.ORDEM_COMPRA_GADO OX ON OX.ID_ORDEM_COMPRA_GADO = LX.ID_ORDEM_COMPRA_GADO
               LEFT JOIN TORQA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = OX.CODIGO_EMPRESA
              WHERE X.ID_LOTE_ABATE = :ID_LOTE_ABATE) T
 WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE
 ORDER BY 1, C.ID_CARCACA_PESAGEM)SQL");

// A null ATIVO counts as active: NVL turns it into 1, so null and 1 are listed and 0 is left out.
// The key must stay the first column and the description the second, because the loader of the
// grid's choices reads them by position.
inline const QString EspecieAtiva =
    QStringLiteral("SELECT ID_ESPECIE_GADO, DESCRICAO FROM TORQA_PEC.ESPECIE_GADO WHERE NVL(ATIVO, 1) = 1"
                   " ORDER BY ID_ESPECIE_GADO");
// Null ATIVO passes here too. One result serves the typification columns of both bands, so a
// filter added here narrows both.
inline const QString TipificacaoAtiva = QStringLiteral(
    "SELECT ID_TIPIFICACAO_GADO, DESCRICAO FROM TORQA_PEC.TIPIFICACAO_GADO WHERE NVL(ATIVO, 1) = 1"
    " ORDER BY ID_TIPIFICACAO_GADO");
// Neither an active flag nor a company restricts the qualities, so the whole table is offered.
inline const QString Qualidade = QStringLiteral(
    "SELECT ID_QUALIDADE_CARCACA, DESCRICAO FROM TORQA_PEC.QUALIDADE_CARCACA ORDER BY ID_QUALIDADE_CARCACA");
// The test on ATIVO has no NVL, so a classification with a null flag is left out, unlike species
// and typifications. The loader of the choices looks for the text :CODIGO_EMPRESA to decide
// whether to bind the company, so renaming the bind here means changing it there.
inline const QString ClassificacaoAtiva = QStringLiteral(
    "SELECT ID_CLASSIFICACAO_PESAGEM, DESCRICAO FROM TORQA_PEC.CLASSIFICACAO_PESAGEM WHERE ATIVO = 1"
    " AND CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY ID_CLASSIFICACAO_PESAGEM");

// Bounds inclusive; where bands overlap, the band declared first (lowest key) is taken.
inline const QString ClassifPesagem = QStringLiteral(
    "SELECT ID_CLASSIFICACAO_PESAGEM FROM TORQA_PEC.CLASSIFICACAO_PESAGEM WHERE :PESO_TOTAL BETWEEN"
    " PESO_INICIAL AND PESO_FINAL AND ATIVO = 1 AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO AND CODIGO_EMPRESA ="
    " :CODIGO_EMPRESA ORDER BY ID_CLASSIFICACAO_PESAGEM");

// A company without a parameters row gives an empty result, while a row with the flag unset gives
// null; the reader has to handle both.
inline const QString UtilizaDesclassificacaoBanda = QStringLiteral(
    "SELECT P.UTILIZA_DESCLASSIFICACAO_BANDA FROM TORQA_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = "
    ":CODIGO_EMPRESA");

// The row updates run between these two, once per confirmation: the replication mode is on for all of
// them and off again whatever happens.
inline const QString HabilitaReplicacao = QStringLiteral("BEGIN torqa.pkg_rpl.enable_replication_mode; END;");
// Kept as a block of its own, so that it can still run after a row update has failed; inside the
// same block as the updates, an exception would skip it.
inline const QString DesabilitaReplicacao =
    QStringLiteral("BEGIN torqa.pkg_rpl.disable_replication_mode; END;");

// All six columns are overwritten on each run, so an unchanged one has to be bound with its
// current value; a null bind would erase it. The bind names follow the table and not the grid's
// aliases: TIPIFICACAO_A goes to :ID_TIPIFICACAO_GADO and TIPIFICACAO_B to :ID_TIPIFICACAO_GADO_B.
// MODIFICADO becomes 1 even when the values are the same as before, and the weights are not
// touched.
inline const QString Reclassifica = QStringLiteral(
    "UPDATE TORQA_PEC.CARCACA_PESAGEM SET ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM,"
    " ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO,"
    " ID_ESPECIE_GADO = :ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO_B = :ID_TIPIFICACAO_GADO_B,"
    " ID_QUALIDADE_CARCACA_B = :ID_QUALIDADE_CARCACA_B, MODIFICADO = 1 WHERE ID_CARCACA_PESAGEM ="
    " :ID_CARCACA_PESAGEM");

// Carries species, quality and typification over to the slaughter record of the same weighing; the
// classification is not part of it. A weighing without such a record, which the weighings query
// allows through its outer join, updates zero rows and raises no error. The species bind is
// :id_especie here but :ID_ESPECIE_GADO in the weighing's update.
inline const QString AtualizaRegistro = QStringLiteral(
    "update torqa_pec.registro_abate set id_especie = :id_especie, id_qualidade = :ID_QUALIDADE_CARCACA,"
    " id_qualidade_b = :ID_QUALIDADE_CARCACA_B, id_tipificacao = :ID_TIPIFICACAO_GADO, id_tipificacao_b ="
    " :ID_TIPIFICACAO_GADO_B WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM");

// The order matters: the bonuses are updated first, then the weighing is released and closed
// again. An exception in one call stops the ones after it. There is no COMMIT, so the transaction
// stays in the caller's hands.
inline const QString RecalculaLote = QStringLiteral(R"SQL(BEGIN
  torqa_pec.pkg_carcaca_pesagem.atualiza_bonus_tipificacao(:p_id_lote_abate, :p_codigo_empresa);
  torqa_pec.pkg_lote_abate.liberar_pesagem(:p_id_lote_abate, :p_codigo_empresa);
  torqa_pec.pkg_lote_abate.encerrar_pesagem(:p_id_lote_abate, :p_codigo_empresa);
END;)SQL");

// Closes without releasing first, and commits inside the block. That COMMIT covers everything
// still pending in the session, not just these two calls, so nothing can be rolled back
// afterwards; if either call raises, it is not reached.
inline const QString EncerraLote = QStringLiteral(R"SQL(BEGIN
  torqa_pec.pkg_carcaca_pesagem.atualiza_bonus_tipificacao(:p_id_lote_abate, :p_codigo_empresa);
  torqa_pec.pkg_lote_abate.encerrar_pesagem(:p_id_lote_abate, :p_codigo_empresa);
  COMMIT;
end;)SQL");

// ---- dead animals of a lot ------------------------------------------------------------------------------

inline const QString LoteMortos = QStringLiteral(R"SQL(
SELECT ID_LOTE_ABATE, NVL(QTDE_MORTOS_VIAGEM, 0) QTDE_MORTOS_VIAGEM,
       NVL(QTDE_MORTOS_SEQUESTRO, 0) QTDE_MORTOS_SEQUESTRO,
       NVL(QTDE_MORTOS_VIAGEM, 0) + NVL(QTDE_MORTOS_SEQUESTRO, 0) TOTAL_MORTOS,
       0.0 PESO_MORTOS_VIAGEM, 0.0 PESO_MORTOS_SEQUESTRO, 0.0 PESO_TOTAL_MORTOS, 0 CODIGO_EMPRESA,
       0 QTDE_PESADAS
  FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE)SQL");

// Only the two counts are stored. The total is derived again on reading, so 2 and 1 come back as
// 3, and the weights, company and weighed count start as constants in the select and are not
// written.
inline const QString GravaMortos = QStringLiteral(
    "update TORQA_PEC.LOTE_ABATE set QTDE_MORTOS_VIAGEM = :QTDE_MORTOS_VIAGEM, QTDE_MORTOS_SEQUESTRO = "
    ":QTDE_MORTOS_SEQUESTRO where ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE");

// No row for a company reads as both typifications 0.
inline const QString ValidaDados = QStringLiteral(R"SQL(
SELECT NVL(P.TIPIFICACAO_MORTOS, 0) TIPIFICACAO_MORTOS, NVL(P.TIPIFICACAO_SEQUESTRO, 0) TIPIFICACAO_SEQUESTRO,
       (SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE
           AND C.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO) QTDE_MORTOS_SEQUESTRO,
       (SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE
           AND C.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS) QTDE_MORTOS_VIAGEM,
       (SELECT SUM(NVL(LC.QUANTIDADE_MORTO, 0) + NVL(LC.QUANTIDADE, 0)) FROM TORQA_PEC.LOTE_ABATE_CURRAL LC
         WHERE LC.ID_LOTE_ABATE = :ID_LOTE_ABATE) QTDE_RECEBIDA
  FROM TORQA_PEC.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL");

} // namespace erp::lots_settlement::sql
