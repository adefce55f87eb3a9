/*
 * Oracle queries for a title's updated value, its currency settings and its exchange rates;
 * parameters are bound by name, but several results are read by column position, so the column
 * order must stay.
 */
#pragma once
// Statements of the title's values and charges.

namespace erp::payables::sql {

inline const char* const ValorAtualizado =
    "select /* PRG #4044 */ TORQA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR,"
    " TRUNC(SYSDATE) ) valor_atualizado from torqa_fin.titulo_pagar t"
    " where t.sequencial_titulo_pagar = :sequencial_titulo_pagar";

inline const char* const ValorIndiceHoje = "SELECT TORQA_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL";

inline const char* const CifraMoeda =
    "SELECT CIFRA FROM TORQA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA";

inline const char* const MoedaNacional = "SELECT /*PRG #4044*/ moeda_nacional FROM torqa.config_torqa";

inline const char* const Moedas =
    "SELECT /*PRG #4044*/ moeda_nacional, moeda_estrangeira1 FROM torqa.config_torqa";

// An ORIGEM of 'T' returns the VALOR passed in; otherwise both columns carry the rate.
inline const char* const Cotacao =
    "SELECT DECODE(:ORIGEM, 'T', :VALOR, TORQA_FIN.VALOR_INDICE(:CODIGO_INDICE,:HOJE)) VALOR_CAMBIO,"
    " TORQA_FIN.VALOR_INDICE(:CODIGO_INDICE,:HOJE) COTACAO_HOJE FROM DUAL";

inline const char* const CotacaoDia =
    "SELECT /*PRG #4044*/ trunc(sysdate) || ' - ' ||"
    " TO_CHAR(torqa_fin.valor_indice(:codigo_indice,TRUNC(SYSDATE)),'FM9990D000') Cotacao_Dia From dual";

// The code must stay the second column, because b_IndiceClick asks the search for result field 2.
inline const char* const PesquisaIndice =
    "SELECT /*PRG #4044*/ descricao \"Descricao\", codigo_indice \"Código\""
    "  FROM TORQA_FIN.Indice";

} // namespace erp::payables::sql
