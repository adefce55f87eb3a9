/*
 * Holds the SQL that prices an order by contract, links hedge negotiations to it and releases or
 * undoes its settlement. The reads feed the price calculation: slaughter weight, indicators inside
 * a date window, and the weight and value of the order's hedge links. The writes fall into two
 * groups, the cached updates of the link grid and the blocks run by the release and its undoing.
 * Values arrive through named parameters, so a name changed here must change where the parameter
 * is set.
 */
#pragma once
// The statements of the contract page of the order detail.
#include <QString>

namespace erp::lots_settlement::sql {

// The weighings of all the order's lots are summed first and rounded once, to one decimal: a sum
// of 1234 gives 1234 / 15 = 82.3. An order without weighings still returns one row, with a null
// weight.
inline const QString PesoAbateArroba = QStringLiteral(
    R"SQL(select /*PRG# 3362*/ round((sum(cp.peso1 + cp.peso2) / 15),1)  peso_abate_arroba
  from TORQA_PEC.CARCACA_PESAGEM cp, TORQA_PEC.LOTE_ABATE l
 where cp.id_lote_abate = l.id_lote_abate
   and l.id_ordem_compra_gado = :id_ordem_compra_gado)SQL");

// The outer join keeps indicators whose contract link names no region. Both ends of the date range
// are included, and the movement id closes the sort so that rows with equal date, description and
// state keep a stable order.
inline const QString Indice = QStringLiteral(
    R"SQL(select /*PRG# 3362*/ distinct m.id_indice_preco_mp_movimento, m.data_indicador, m.uf, m.valor_macho,
       m.valor_femea, m.id_regiao_compra_materia_prima, i.descricao descricao_indice, r.descricao regiao
  from torqa_pec.contrato_mp_indice_preco_mp ci, TORQA_PEC.INDICE_PRECO_MP i,
       torqa_pec.indice_preco_mp_movimento m, TORQA_PEC.REGIAO_COMPRA_MATERIA_PRIMA r
 where ci.id_contrato_mp = :id_contrato_mp
   and i.id_indice_preco_mp = ci.id_indice_preco_mp
   and m.id_indice_preco_mp = ci.id_indice_preco_mp
   and r.id_regiao_compra_materia_prima(+) = ci.id_regiao_compra_materia_prima
   and m.data_indicador between :data_inicial and :data_final
 order by m.data_indicador, i.descricao, m.uf, m.id_indice_preco_mp_movimento)SQL");

// Being an aggregate, it returns one row even when no indicator falls in the window; the averages
// are then null.
inline const QString ValorIndicadores = QStringLiteral(
    R"SQL(select /*PRG# 3362*/ avg(m.valor_macho) valor_macho, avg(m.valor_femea) valor_femea
  from torqa_pec.contrato_mp_indice_preco_mp ci, torqa_pec.indice_preco_mp_movimento m
 where ci.id_contrato_mp = :id_contrato_mp
   and m.id_indice_preco_mp = ci.id_indice_preco_mp
   and m.data_indicador between :data_inicial and :data_final)SQL");

// Run once for each window tried while the averaging window is widened, so its cost is multiplied
// by the number of steps.
inline const QString DiasUteis = QStringLiteral(
    "select torqa.dias_uteis( :codigo_empresa  , :data_inicial  , :data_final  ) dias  from dual");

// The left joins keep a link in the grid even if its negotiation or hedge is not found. The weight
// belongs to the link, while the prices and the lock date belong to the negotiation.
inline const QString ContratoHedge = QStringLiteral(
    R"SQL(select /*PRG# 3362*/ o.id_contrato_hedge_negociado_oc, o.id_contrato_hedge_negociado, o.id_ordem_compra_gado,
       o.peso_utilizado, n.observacao, n.valor_arroba_liberado, n.data_trava, n.valor_arroba,
       h.id_contrato_hedge, h.codigo_hedge
  from torqa_pec.contrato_hedge_negociado_oc o
  left join TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO n on n.id_contrato_hedge_negociado = o.id_contrato_hedge_negociado
  left join TORQA_PEC.CONTRATO_HEDGE h on h.id_contrato_hedge = n.id_contrato_hedge
 where o.id_ordem_compra_gado = :id_ordem_compra_gado
 order by o.id_contrato_hedge_negociado_oc)SQL");

// Only the link's own four columns are written; the negotiation and hedge columns of the grid's
// select are there for display.
inline const QString UpdContratoHedgeInsert = QStringLiteral(
    R"SQL(insert into torqa_pec.contrato_hedge_negociado_oc
  (id_contrato_hedge_negociado_oc, id_contrato_hedge_negociado, id_ordem_compra_gado, peso_utilizado)
values
  (:id_contrato_hedge_negociado_oc, :id_contrato_hedge_negociado, :id_ordem_compra_gado, :peso_utilizado))SQL");
// The row is found by the key's old value, so the three update statements agree on which stored
// row a cached change belongs to.
inline const QString UpdContratoHedgeModify = QStringLiteral(
    R"SQL(update torqa_pec.contrato_hedge_negociado_oc
   set id_contrato_hedge_negociado = :id_contrato_hedge_negociado,
       id_ordem_compra_gado = :id_ordem_compra_gado,
       peso_utilizado = :peso_utilizado
 where id_contrato_hedge_negociado_oc = :OLD_id_contrato_hedge_negociado_oc)SQL");
inline const QString UpdContratoHedgeDelete = QStringLiteral(
    R"SQL(delete from torqa_pec.contrato_hedge_negociado_oc
 where id_contrato_hedge_negociado_oc = :OLD_id_contrato_hedge_negociado_oc)SQL");

// The hedge links' weighted price and weight.
inline const QString MediaHedge = QStringLiteral(
    R"SQL(select /*PRG# 3362*/ nvl(sum(n.valor_arroba_liberado * o.peso_utilizado), 0) valor_peso,
       nvl(sum(o.peso_utilizado), 0) peso
  from torqa_pec.contrato_hedge_negociado_oc o, TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO n
 where n.id_contrato_hedge_negociado = o.id_contrato_hedge_negociado
   and o.id_ordem_compra_gado = :id_ordem_compra_gado)SQL");

// Sums the links without joining the negotiations, since only the weight is needed; an order with
// no links gives 0, not null.
inline const QString PesoUtilizado = QStringLiteral(
    R"SQL(select /*PRG# 3362*/ nvl(sum(peso_utilizado), 0) peso
  from torqa_pec.contrato_hedge_negociado_oc
 where id_ordem_compra_gado = :id_ordem_compra_gado)SQL");

// Linkers of one order wait for each other here, so that the weight still to price is read whole.
inline const QString TravaOrdem =
    QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_COMPRA_GADO = ID_ORDEM_COMPRA_GADO WHERE "
                   "ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado");
// Reads the flag as stored, which may differ from the record held on screen; a null flag counts as
// not released.
inline const QString LiberadoParaAcerto =
    QStringLiteral("SELECT /*PRG# 3362*/ NVL(LIBERADO_PARA_ACERTO, 0) LIBERADO_PARA_ACERTO FROM "
                   "TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado");

// A lot counts as open while it has no closing date.
inline const QString LotesAbertos = QStringLiteral(
    R"SQL(select /*PRG# 3362*/ count(*) qtde from torqa_pec.lote_abate
 where id_ordem_compra_gado = :id_ordem_compra_gado and data_encerramento is null)SQL");

// The hedge search: the values come as bound parameters of the search's own statement.
inline const QString PesquisaHedge = QStringLiteral(
    R"SQL(select /*PRG# 3362*/ n.id_contrato_hedge_negociado "ID", h.codigo_hedge "Código", n.observacao "Observação",
       n.data_trava "Data", n.valor_arroba "Valor@"
  from TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO n, TORQA_PEC.CONTRATO_HEDGE h, TORQA_MAT.FORNECEDOR f
 where h.id_contrato_hedge = n.id_contrato_hedge
   and h.situacao_hedge = 'L'
   and f.codigo_fornecedor = h.codigo_fornecedor
   and f.id_entidade = :id_pecuarista
   and n.data_trava <= :data_abate
   and (n.peso_arroba_por_contrato * n.quantidade_contratos) -
       (select nvl(sum(o.peso_utilizado), 0) from torqa_pec.contrato_hedge_negociado_oc o
         where o.id_ordem_compra_gado = :id_ordem_compra_gado) > 0)SQL");

// The two factors are returned apart; the caller multiplies them to get the negotiation's total
// weight.
inline const QString Negociacao = QStringLiteral(
    R"SQL(select /*PRG# 3362*/ peso_arroba_por_contrato, quantidade_contratos
  from TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO where id_contrato_hedge_negociado = :id)SQL");

// Copies the indicator's values into the order's own row instead of only pointing at the movement,
// so the order keeps the figures it was released with. The key comes from the sequence inside the
// statement, so the caller supplies no id.
inline const QString InsereIndicador = QStringLiteral(
    R"SQL(BEGIN
  insert into TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR
    (id_ordem_compra_gado_indicador, id_indice_preco_mp_movimento, data_indicador,
     id_regiao_compra_materia_prima, uf, valor_macho, valor_femea, id_ordem_compra_gado)
  values
    (torqa_pec.SQ_ORDEM_COMPRA_GADO_INDICADOR.nextval, :id_indice_preco_mp_movimento, :data_indicador,
     :id_regiao_compra_materia_prima, :uf, :valor_macho, :valor_femea, :id_ordem_compra_gado);
END;)SQL");

inline const QString LiberarAcerto =
    QStringLiteral("BEGIN\n  TORQA_PEC.PKG_ORDEM_COMPRA_GADO.liberar_acerto(:ID_ORDEM_COMPRA_GADO); \nEND;");

// Removes every indicator row of the order, not a chosen set, which clears what the release
// inserted and lets a later release insert a fresh set.
inline const QString DesfazIndicadores =
    QStringLiteral("BEGIN\n  DELETE FROM TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE ID_ORDEM_COMPRA_GADO = "
                   ":id_ordem_compra_gado; \nEND;");

} // namespace erp::lots_settlement::sql
