/*
 * Gives the search lists for species and breed, the key lookups that turn a typed code into its
 * description, and the sequence that numbers new items.
 */
#pragma once
// Statements of the order item entry dialog.
#include <QString>

namespace erp::purchase_orders::sql {

inline const QString PesquisaEspecie = QStringLiteral(
    R"(SELECT /*PRG# 3362*/ id_especie_gado "Código", descricao "Descrição" FROM torqa_pec.especie_gado WHERE ativo = 1)");
// Returns ativo instead of filtering on it, so an inactive species can still be named when
// refused.
inline const QString CadastroEspecie =
    QStringLiteral("SELECT /*PRG# 3362*/ descricao, ativo FROM torqa_pec.especie_gado WHERE id_especie_gado "
                   "= :ID_ESPECIE_GADO");
inline const QString PesquisaRaca =
    QStringLiteral(R"(SELECT /*PRG# 3362*/ codigo_raca "Código", descricao "Descrição" FROM torqa_pec.raca)");
inline const QString DescricaoRaca =
    QStringLiteral("SELECT /*PRG# 3362*/ descricao FROM torqa_pec.raca WHERE codigo_raca = :CODIGO_RACA");
inline const QString SequenciaItem = QStringLiteral("TORQA_PEC.SQ_ITEM_ORDEM_COMPRA_GADO");

} // namespace erp::purchase_orders::sql
