#pragma once
// Statements of a title's payment-modality rows.
#include <QString>

namespace erp::payables::sql {

// The rows of one title with the favoured account's fallbacks (the row's, the supplier's, the first
// active account of the supplier's entity), the banks' names and layout, and the title's totals.
QString modalidadesDoTitulo();

inline const char* const TotalModalidade =
    "SELECT /*PRG #4044*/"
    " NVL((SELECT SUM(M.VALOR) FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M"
    "       WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR), 0)"
    " - NVL((SELECT SUM(M.VALOR) FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M"
    "         WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
    "           AND EXISTS (SELECT 1 FROM TORQA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    "                        WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE"
    "                          AND I.RETORNO = 'R')), 0) VALOR_TOTAL,"
    " NVL((SELECT SUM(M.VALOR) FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M"
    "       WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
    "         AND EXISTS (SELECT 1 FROM TORQA_FIN.PAGAMENTO_TITULO P"
    "                      WHERE P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE)), 0)"
    " VALOR_MODALIDADE_BAIXADA"
    " FROM DUAL";

inline const char* const TipoContaFornecedor =
    "SELECT /*PRG #4044*/ TIPO_CONTA FROM TORQA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";

inline const char* const PagoSemModalidade =
    "SELECT /*PRG #4044*/"
    " NVL((SELECT SUM(P.VALOR_BRUTO) FROM TORQA_FIN.PAGAMENTO_TITULO P"
    "       WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND P.ID_TITULO_PAGAR_MODALIDADE IS NULL), 0)"
    " + NVL((SELECT SUM(P.VALOR_BRUTO) FROM TORQA_FIN.PAGAMENTO_FATURA P"
    "         WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL), 0)"
    " + NVL((SELECT SUM(P.VALOR_BRUTO) FROM TORQA_GER.PAGAMENTO_FATURA_WF P"
    "         WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND P.SITUACAO = 'P'), 0) PAGO"
    " FROM DUAL";

} // namespace erp::payables::sql
