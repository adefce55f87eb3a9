/*
 * Holds the query behind the cash-availability view. It joins real allowance rows with zero rows
 * for generated working days, then adds both up by day. The caller binds data_base and
 * codigo_empresa.
 */
#pragma once
// The cash-availability consult: the first seven working days from a base date with the company's daily
// allowance rows summed by day (a day without a row shows zeros).
#include <QString>

namespace erp::purchase_orders::sql {

// UNION drops identical rows, so linha and origem keep two equal allowances of one day apart
// before the sum. A day with allowances of 100 and 50 gives 100 + 50 + 0 = 150, and a day with
// only its zero row gives 0. NVL guards valor_total because NULL plus a number is NULL in Oracle.
inline const QString AlcadaCompraDiaria = QStringLiteral(
    R"SQL(WITH dias (dia) AS (
       SELECT TRUNC(:data_base) FROM dual
       UNION ALL
       SELECT dia + 1 FROM dias
        WHERE dia + 1 <= torqa_fin.pkg_financeiro.dia_util(:codigo_empresa, TRUNC(:data_base) + 30))
SELECT data, SUM(caixa_previsto) caixa_previsto, SUM(valor_comprado) valor_comprado,
       SUM(valor_faturado) valor_faturado, SUM(valor_total) valor_total, SUM(realizado) realizado,
       SUM(caixa_disponivel) caixa_disponivel
  FROM (SELECT data, caixa_previsto, valor_comprado, valor_faturado, valor_total, realizado,
               caixa_disponivel, linha, 'A' origem
          FROM (SELECT TRUNC(a.data) data, a.caixa_previsto, a.valor_comprado, a.valor_faturado,
                       NVL(a.valor_comprado, 0) + NVL(a.valor_faturado, 0) valor_total,
                       NVL(a.realizado, 0) realizado, a.caixa_disponivel,
                       ROW_NUMBER() OVER (ORDER BY a.data, a.id_alcada_compra_diaria) linha
                  FROM torqa_pec.alcada_compra_diaria a
                 WHERE a.codigo_empresa = :codigo_empresa
                   AND a.data >= TRUNC(:data_base)
                   AND a.data < torqa_fin.pkg_financeiro.dia_util(:codigo_empresa, TRUNC(:data_base) + 30) + 1
                   AND torqa.dias_uteis(a.codigo_empresa, a.data, a.data) = 1)
         WHERE linha <= 7
        UNION
        SELECT data, 0, 0, 0, 0, 0, 0, linha, 'D' origem
          FROM (SELECT d.dia data, ROW_NUMBER() OVER (ORDER BY d.dia) linha
                  FROM dias d
                 WHERE torqa.dias_uteis(:codigo_empresa, d.dia, d.dia) = 1)
         WHERE linha <= 7)
 GROUP BY data
 ORDER BY data)SQL");

} // namespace erp::purchase_orders::sql
