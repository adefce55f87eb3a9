#pragma once
// The statements of an order's discount-table forms: the company shown, the candidate rows and their link,
// the key searches and the descriptions read when a key edit is left.
#include <QString>

namespace erp::lots_settlement::sql_desconto {

inline const QString Empresa = QStringLiteral(
    "SELECT TO_CHAR(CODIGO_EMPRESA, '09') || ' - ' || RAZAO_SOCIAL EMPRESA FROM TORQA_FIS.EMPRESA"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

// The company's discount rows that match the filters (0: any) and are not linked to the order yet.
inline const QString Consulta = QStringLiteral(
    R"SQL(SELECT TD.*
  FROM TORQA_PEC.TABELA_DESCONTO TD, TORQA_PEC.CLASSIFICACAO_PESAGEM CP
 WHERE TD.ID_CLASSIFICACAO_PESAGEM = CP.ID_CLASSIFICACAO_PESAGEM
   AND CP.ID_ESPECIE_GADO = DECODE(:ID_ESPECIE_GADO, 0, CP.ID_ESPECIE_GADO, :ID_ESPECIE_GADO)
   AND TD.ID_CLASSIFICACAO_PESAGEM = DECODE(:ID_CLASSIFICACAO_PESAGEM, 0, TD.ID_CLASSIFICACAO_PESAGEM,
                                            :ID_CLASSIFICACAO_PESAGEM)
   AND TD.ID_TIPIFICACAO_GADO = DECODE(:ID_TIPIFICACAO_GADO, 0, TD.ID_TIPIFICACAO_GADO, :ID_TIPIFICACAO_GADO)
   AND TD.ID_QUALIDADE_CARCACA = DECODE(:ID_QUALIDADE_CARCACA, 0, TD.ID_QUALIDADE_CARCACA,
                                        :ID_QUALIDADE_CARCACA)
   AND TD.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO OT
                    WHERE OT.ID_TABELA_DESCONTO = TD.ID_TABELA_DESCONTO
                      AND OT.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)
 ORDER BY TD.CODIGO_EMPRESA, CP.ID_ESPECIE_GADO, TD.ID_CLASSIFICACAO_PESAGEM, TD.ID_TIPIFICACAO_GADO,
          TD.ID_QUALIDADE_CARCACA)SQL");

// One link, committed on its own. A row another workstation linked in the meantime is not linked twice.
inline const QString InsereVinculo = QStringLiteral(
    R"SQL(BEGIN
  INSERT /*PRG# 8968*/ INTO TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO (ID_OC_TABELA_DESCONTO, ID_TABELA_DESCONTO,
         ID_ORDEM_COMPRA_GADO, PERCENTUAL_DESCONTO, DATA_CRIACAO, USUARIO_CRIACAO)
  SELECT TORQA_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT.NEXTVAL, :ID_TABELA_DESCONTO, :ID_ORDEM_COMPRA_GADO,
         :PERCENTUAL_DESCONTO, SYSDATE, USER
    FROM DUAL
   WHERE NOT EXISTS (SELECT 1 FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO
                      WHERE ID_TABELA_DESCONTO = :ID_TABELA_DESCONTO
                        AND ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO);
  COMMIT;
END;)SQL");

// The key searches: "Código" is returned, "Descrição" searched.
inline const QString PesquisaEspecie = QStringLiteral(
    "SELECT /*PRG# %1*/ ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\" FROM TORQA_PEC.ESPECIE_GADO"
    " ORDER BY DESCRICAO");
inline const QString PesquisaTipificacao =
    QStringLiteral("SELECT /*PRG# %1*/ ID_TIPIFICACAO_GADO \"Código\", DESCRICAO \"Descrição\" FROM "
                   "TORQA_PEC.TIPIFICACAO_GADO"
                   " ORDER BY DESCRICAO");
inline const QString PesquisaQualidade =
    QStringLiteral("SELECT /*PRG# %1*/ ID_QUALIDADE_CARCACA \"Código\", DESCRICAO \"Descrição\" FROM"
                   " TORQA_PEC.QUALIDADE_CARCACA ORDER BY DESCRICAO");
// The company's bands of a species; species 0 lists every species' bands.
inline const QString PesquisaClassificacao = QStringLiteral(
    "SELECT /*PRG# %1*/ ID_CLASSIFICACAO_PESAGEM \"Código\", DESCRICAO \"Descrição\", PESO_INICIAL \"Peso"
    " Inicial\", PESO_FINAL \"Peso Final\" FROM TORQA_PEC.CLASSIFICACAO_PESAGEM WHERE CODIGO_EMPRESA ="
    " :CODIGO_EMPRESA AND ID_ESPECIE_GADO = DECODE(:ID_ESPECIE_GADO, 0, ID_ESPECIE_GADO, :ID_ESPECIE_GADO)"
    " ORDER BY DESCRICAO");
// The editor's band search: exactly the typed species.
inline const QString PesquisaClassificacaoEspecie = QStringLiteral(
    "SELECT /*PRG# 8970*/ ID_CLASSIFICACAO_PESAGEM \"Código\", DESCRICAO \"Descrição\", PESO_INICIAL \"Peso"
    " Inicial\", PESO_FINAL \"Peso Final\" FROM TORQA_PEC.CLASSIFICACAO_PESAGEM WHERE CODIGO_EMPRESA ="
    " :CODIGO_EMPRESA AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO ORDER BY DESCRICAO");

inline const QString Faixa = QStringLiteral("SELECT DESCRICAO DESC_CLASSIFICACAO_PESAGEM, PESO_INICIAL, "
                                            "PESO_FINAL FROM TORQA_PEC.CLASSIFICACAO_PESAGEM"
                                            " WHERE ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM");

} // namespace erp::lots_settlement::sql_desconto
