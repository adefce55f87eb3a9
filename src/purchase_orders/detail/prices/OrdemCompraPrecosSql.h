/*
 * Holds the Oracle statement texts behind the order's price rules and screens; nothing is executed
 * here. Bind names and column aliases are the contract with the code that runs them, so renaming
 * one means changing its users too. Most of the texts are lookups, and the writes differ in who
 * ends the transaction: the blocks that link and unlink discount tables commit by themselves,
 * while the plain updates leave that to the caller. Several results line up with the inputs of the
 * rule functions, such as the payment form counts and the lot prices.
 */
#pragma once
// Statements of the order's items, discount tables, negotiated prices, quotas and commission rates. Values
// are bound; the order is :ID_ORDEM_COMPRA_GADO throughout.
#include <QString>

namespace erp::purchase_orders::sql::precos {

// Existence probe: it gives back the code it was asked for, and no row means the code is not
// registered.
inline const QString RacaCadastrada =
    QStringLiteral("SELECT /*PRG# 3362*/ CODIGO_RACA FROM TORQA_PEC.RACA WHERE CODIGO_RACA = :CODIGO_RACA");
inline const QString EspecieCadastrada =
    QStringLiteral("SELECT /*PRG# 3362*/ ID_ESPECIE_GADO FROM TORQA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = "
                   ":ID_ESPECIE_GADO");
// Counts the other items of the order with the same species. The item's own id is left out so that
// saving it again does not count itself. That id must not be null: a comparison with null is never
// true in SQL, and the count would be 0 whatever the order holds.
inline const QString EspecieRepetida = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ COUNT(*) QTDE
  FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND ID_ITEM_ORDEM_COMPRA_GADO <> :ID_ITEM_ORDEM_COMPRA_GADO)SQL");
// DISTINCT folds repeated equal values into one row, but differing values for the same state and
// species still give several rows, in no set order.
inline const QString AtualizaPauta = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ DISTINCT P.VALOR
  FROM TORQA_PEC.PAUTA_COMPRA_GADO P, TORQA_MAT.ESTADO E
 WHERE P.UF = E.UF
   AND E.UF = :UF
   AND P.ID_ESPECIE_GADO = :ID_ESPECIE_GADO)SQL");
// Gives for each item the species that AtualizaPauta looks up and the id that AtualizaPautaItem
// updates.
inline const QString ItensOrdem =
    QStringLiteral("SELECT /*PRG# 3362*/ ID_ITEM_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO FROM "
                   "TORQA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE "
                   "ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
// The value's bind is a quoted name with a space in it, so it has to be supplied exactly as Valor
// Pauta. It changes one item and does not commit.
inline const QString AtualizaPautaItem = QStringLiteral(
    "update /*PRG# 3362*/ TORQA_PEC.ITEM_ORDEM_COMPRA_GADO set   VALOR_PAUTA = :\"Valor Pauta\" where "
    "  ID_ITEM_ORDEM_COMPRA_GADO = :ID_ITEM_ORDEM_COMPRA_GADO ");
// No row means the species is not in that price table, which differs from a row holding a zero
// price.
inline const QString PrecoOriginacaoItem = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ valor_base, valor_margem_negociacao
  FROM torqa_pec.preco_originacao_item
 WHERE id_preco_originacao = :id_preco_originacao
   AND id_especie_gado = :id_especie_gado)SQL");
// COUNT gives a row even when nothing matches, so read the value: 0 means the species has no
// weighing class at that company.
inline const QString ClassificacaoPesagem = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ COUNT(*) QTDE
  FROM torqa_pec.classificacao_pesagem
 WHERE id_especie_gado = :id_especie_gado
   AND codigo_empresa = :codigo_empresa)SQL");
// MAX without a GROUP BY always gives exactly one row: 1 when at least one lot of the order is
// closed, null when none is. Testing for the presence of a row would therefore be wrong. A lot
// counts as closed only with both the date and the user filled in.
inline const QString LoteEncerrado = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ max(1) encerrado
  FROM torqa_pec.lote_abate
 WHERE id_ordem_compra_gado = :id_ordem_compra_gado
   AND data_encerramento IS NOT NULL
   AND usuario_encerramento IS NOT NULL)SQL");

// The daily quota of a date, company, species and state, newest first.
inline const QString ValorCota = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ I.PRECO_AVISTA, I.PRECO_APRAZO
  FROM TORQA_PEC.ITEM_COTA_COMPRA_GADO I, TORQA_PEC.COTA_COMPRA_GADO C
 WHERE I.ID_COTA_COMPRA_GADO = C.ID_COTA_COMPRA_GADO
   AND TRUNC(C.DATA) = TRUNC(:DATA)
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND I.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND I.UF = :UF
 ORDER BY C.ID_COTA_COMPRA_GADO DESC)SQL");
// The releases of the order and of one lot price, newest first.
inline const QString LiberacaoCota = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ L.ID_LIBERACAO_COTA, L.VALOR_ARROBA_LIBERADO, L.FORMA_PAGAMENTO
  FROM TORQA_PEC.LIBERACAO_COTA L
 WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND L.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND L.FORMA_PAGAMENTO = :FORMA_PAGAMENTO
   AND TRUNC(L.DATA) = TRUNC(:DATA)
UNION
SELECT P.ID_LOTE_ABATE_PRECO_LIBERADO, P.PRECO_LIBERADO, 'V'
  FROM TORQA_PEC.LOTE_ABATE_PRECO_LIBERADO P
 WHERE P.ID_LOTE_ABATE_PRECO = :ID_LOTE_ABATE_PRECO
 ORDER BY 1 DESC)SQL");
// Sets the same situation on every item of the order at once, which suits the single situacaoItens
// code that validaValorCota returns. Unlike the discount table blocks, this one has no COMMIT.
inline const QString AtualizaItem = QStringLiteral(
    "BEGIN\n  UPDATE /*PRG# 3362*/ torqa_pec.item_ordem_compra_gado SET SITUACAO = :SITUACAO WHERE "
    "ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO;\nEND;");
// DECODE gives null for other kinds and COUNT ignores nulls, so each column is 0 or 1 however many
// forms exist: three 'VI' rows and one 'PR' row give 1 and 1. validaValorCota relies on this when
// it compares the cash count with 1.
inline const QString FormasPagamentoOrdem = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ COUNT(DISTINCT DECODE(FORMA_PAGAMENTO, 'VI', 1)) AVISTA,
       COUNT(DISTINCT DECODE(FORMA_PAGAMENTO, 'PR', 1)) APRAZO
  FROM torqa_pec.forma_pagamento_ordem_compra
 WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)SQL");
// The fixed order matters because validaValorCota stops at the first price that fails; the same
// data then gives the same message each time.
inline const QString PrecosLote = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ ID_LOTE_ABATE_PRECO, ID_ESPECIE_GADO, VALOR_UNITARIO_ORIGINAL, VALOR_UNITARIO,
       UNITARIO_CALCULADO
  FROM TORQA_PEC.LOTE_ABATE_PRECO
 WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE
 ORDER BY ID_LOTE_ABATE_PRECO)SQL");

// Discount tables of the company for a species not yet linked to the order.
inline const QString ConsultaTabelaDescontoInclui = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ T.ID_TABELA_DESCONTO, T.PERCENTUAL_DESCONTO
  FROM TORQA_PEC.TABELA_DESCONTO T, TORQA_PEC.CLASSIFICACAO_PESAGEM C
 WHERE T.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
   AND C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO O
                    WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
                      AND O.ID_TABELA_DESCONTO = T.ID_TABELA_DESCONTO)
 ORDER BY T.ID_TABELA_DESCONTO)SQL");
// Linked discount tables of a species that another item of the order still needs.
inline const QString ConsultaTabelaDescontoExclui = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ O.ID_TABELA_DESCONTO
  FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO O, TORQA_PEC.TABELA_DESCONTO T,
       TORQA_PEC.CLASSIFICACAO_PESAGEM C
 WHERE O.ID_TABELA_DESCONTO = T.ID_TABELA_DESCONTO
   AND T.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
   AND O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
   AND C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND EXISTS (SELECT 1 FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I
                WHERE I.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                  AND I.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO
                  AND I.ID_ITEM_ORDEM_COMPRA_GADO <> :ID_ITEM_ORDEM_COMPRA_GADO))SQL");
// Links one discount table to the order with its own copy of the percentage;
// ConsultaTabelaDescontoInclui returns the table id and percentage bound here. The COMMIT inside
// the block also makes permanent whatever else is pending in the same session, so a later rollback
// cannot undo it.
inline const QString InsereTabelaDesconto = QStringLiteral(
    R"SQL(BEGIN
  INSERT /*PRG# 3362*/ INTO TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO
         (ID_OC_TABELA_DESCONTO, ID_TABELA_DESCONTO, ID_ORDEM_COMPRA_GADO, PERCENTUAL_DESCONTO, DATA_CRIACAO,
          USUARIO_CRIACAO)
  VALUES (TORQA_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT.NEXTVAL, :ID_TABELA_DESCONTO, :ID_ORDEM_COMPRA_GADO,
          :PERCENTUAL_DESCONTO, SYSDATE, USER);
  COMMIT;
END;)SQL");
// Unlinks every discount table of the species at the company. The link row holds no species, hence
// the way through the weighing class. The statement does not look at whether another item still
// needs the tables: ConsultaTabelaDescontoExclui answers that, and has to be asked first because
// the COMMIT makes the removal final.
inline const QString ExcluiTabelaDesconto = QStringLiteral(
    R"SQL(BEGIN
  DELETE /*PRG# 3362*/ FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO
   WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
     AND ID_TABELA_DESCONTO IN (SELECT T.ID_TABELA_DESCONTO
                                  FROM TORQA_PEC.TABELA_DESCONTO T, TORQA_PEC.CLASSIFICACAO_PESAGEM C
                                 WHERE T.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
                                   AND C.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
                                   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA);
  COMMIT;
END;)SQL");
// The outer joins (+) keep a link whose typification, carcass quality or company has no match,
// leaving those descriptions blank; a missing class or species drops the row. The percentage comes
// from the link, not from the discount table, so it shows what was changed for this order. The
// DESC_ aliases are the field names of the grid's columns.
inline const QString TabelaDesconto = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ O.ID_OC_TABELA_DESCONTO, O.ID_ORDEM_COMPRA_GADO, O.ID_TABELA_DESCONTO,
       T.CODIGO_EMPRESA, TO_CHAR(T.CODIGO_EMPRESA, '09') || ' - ' || EM.RAZAO_SOCIAL DESC_EMPRESA,
       T.ID_CLASSIFICACAO_PESAGEM, C.DESCRICAO DESC_CLASSIFICACAO_PESAGEM, C.PESO_INICIAL, C.PESO_FINAL,
       C.ID_ESPECIE_GADO, E.DESCRICAO DESC_ESPECIE_GADO, T.ID_TIPIFICACAO_GADO,
       TG.DESCRICAO DESC_TIPIFICACAO_GADO, T.ID_QUALIDADE_CARCACA, Q.DESCRICAO DESC_QUALIDADE_CARCACA,
       O.PERCENTUAL_DESCONTO, O.DATA_ALTERACAO, O.USUARIO_ALTERACAO, O.DATA_CRIACAO, O.USUARIO_CRIACAO
  FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO O, TORQA_PEC.TABELA_DESCONTO T,
       TORQA_PEC.CLASSIFICACAO_PESAGEM C, TORQA_PEC.ESPECIE_GADO E, TORQA_PEC.TIPIFICACAO_GADO TG,
       TORQA_PEC.QUALIDADE_CARCACA Q, TORQA_FIS.EMPRESA EM
 WHERE O.ID_TABELA_DESCONTO = T.ID_TABELA_DESCONTO
   AND T.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM
   AND C.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO
   AND T.ID_TIPIFICACAO_GADO = TG.ID_TIPIFICACAO_GADO (+)
   AND T.ID_QUALIDADE_CARCACA = Q.ID_QUALIDADE_CARCACA (+)
   AND T.CODIGO_EMPRESA = EM.CODIGO_EMPRESA (+)
   AND O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY E.DESCRICAO, C.PESO_INICIAL, O.ID_OC_TABELA_DESCONTO)SQL");
// Changes the percentage for this order only; the discount table keeps its own. The OLD_ bind
// takes the key of the row as it was read.
inline const QString TabelaDescontoModifica = QStringLiteral(
    R"SQL(UPDATE /*PRG# 3362*/ TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO
   SET PERCENTUAL_DESCONTO = :PERCENTUAL_DESCONTO, DATA_ALTERACAO = SYSDATE, USUARIO_ALTERACAO = USER
 WHERE ID_OC_TABELA_DESCONTO = :OLD_ID_OC_TABELA_DESCONTO)SQL");

// Negotiated prices of the order and its price table.
inline const QString NegociacaoEspecie = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ N.id_preco_originacao_item_oc, N.valor_tabela, N.valor_negociado,
       N.unidade_compra, I.valor_margem_negociacao, I.id_especie_gado, E.descricao
  FROM TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC N, TORQA_PEC.PRECO_ORIGINACAO_ITEM I, TORQA_PEC.ESPECIE_GADO E
 WHERE N.ID_PRECO_ORIGINACAO_ITEM = I.ID_PRECO_ORIGINACAO_ITEM
   AND I.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO
   AND N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY I.id_especie_gado)SQL");
// Only the negotiated price is written, so the table price stored beside it remains for
// comparison.
inline const QString NegociacaoEspecieModifica = QStringLiteral(
    "UPDATE /*PRG# 3362*/ TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC SET VALOR_NEGOCIADO = :VALOR_NEGOCIADO WHERE "
    "ID_PRECO_ORIGINACAO_ITEM_OC = :OLD_ID_PRECO_ORIGINACAO_ITEM_OC");
// NVL lets a flag never filled in read as 0. Oracle treats null as empty text when joining
// strings, so a missing final date leaves the validity ending in " à " instead of making it all
// null.
inline const QString PrecoOriginacao = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ id_preco_originacao, descricao, NVL(utiliza_preco_dias_prazo, 0) utiliza_preco_dias_prazo,
       TO_CHAR(vigencia_inicial, 'DD/MM/YYYY') || ' à ' || TO_CHAR(vigencia_final, 'DD/MM/YYYY') vigencia
  FROM torqa_pec.preco_originacao
 WHERE id_preco_originacao = :id_preco_originacao)SQL");
// The work is done by a stored procedure in the database. Its bind is :p_id_ordem_compra_gado, not
// the name the other statements use for the order.
inline const QString CarregarPrecosNegociacao = QStringLiteral(
    "BEGIN\n  torqa_pec.pkg_preco_originacao.carregar_precos_negociacao(:p_id_ordem_compra_gado);\nEND;");

// Commission of the assessor.
inline const QString ComissaoEspecie = QStringLiteral(
    " select case when  t.metodo_calculo = 'P' and t.tipo_valor_percentual = 'E' then 1 else 0 end "
    "utiliza_aliquota_especie , t.alterar_aliquota_negociacao, t.id_tipo_comissao from "
    "torqa_pec.tipo_comissao "
    "t, torqa_pec.assessor_pecuario a, torqa_ven.entidade e where t.id_tipo_comissao = a.id_tipo_comissao "
    "and "
    "a.id_entidade = e.id_entidade and e.codigo_entidade = :codigo_entidade");
// No row and a null rate are different results: the first means the species is not registered
// under that commission type.
inline const QString AliquotaComissaoEspecie = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ aliquota_comissao
  FROM torqa_pec.tipo_comissao_especie
 WHERE id_tipo_comissao = :id_tipo_comissao
   AND id_especie_gado = :id_especie_gado)SQL");
// Finds the assessor by ID_ENTIDADE, while ComissaoEspecie takes the entity's code; the two values
// are not interchangeable.
inline const QString MetodoCalculo =
    QStringLiteral("SELECT T.METODO_CALCULO FROM TORQA_PEC.ASSESSOR_PECUARIO A, TORQA_PEC.TIPO_COMISSAO T "
                   "WHERE A.ID_ENTIDADE "
                   "= :ID_ENTIDADE AND A.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO");
// A settlement whose cancelado is null is not counted, since null never equals 0.
inline const QString AcertoNaoCancelado =
    QStringLiteral("SELECT /*PRG# 3362*/ COUNT(*) QTDE FROM torqa_pec.acerto WHERE id_ordem_compra_gado = "
                   ":id_ordem_compra_gado AND cancelado = 0");

// Lookups of the negotiation tab.
inline const QString PesquisaMoeda = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ codigo_indice "Código", descricao "Descrição"
  FROM torqa_fin.indice
 WHERE codigo_indice IN (SELECT moeda_nacional FROM torqa.config_torqa
                         UNION SELECT moeda_estrangeira1 FROM torqa.config_torqa
                         UNION SELECT moeda_estrangeira2 FROM torqa.config_torqa)
 ORDER BY codigo_indice)SQL");
// Repeats the currency filter of PesquisaMoeda, so a typed code that the search would not list
// finds no row even if the index exists. Change the two together.
inline const QString DescricaoMoeda = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ descricao
  FROM torqa_fin.indice
 WHERE codigo_indice = :codigo_indice
   AND codigo_indice IN (SELECT moeda_nacional FROM torqa.config_torqa
                         UNION SELECT moeda_estrangeira1 FROM torqa.config_torqa
                         UNION SELECT moeda_estrangeira2 FROM torqa.config_torqa))SQL");
// The quoted aliases are the column names of the result, accents and capitals included, so code
// reading a column by name must use them exactly.
inline const QString PesquisaTransportadora = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ sequencial_transportadora "Código", razao_social "Razão Social" FROM torqa_ven.transportadora)SQL");
// Resolves a typed code of the kind PesquisaTransportadora lists; an unknown code gives no row.
inline const QString RazaoTransportadora = QStringLiteral(
    "SELECT /*PRG# 3362*/ razao_social FROM torqa_ven.transportadora WHERE sequencial_transportadora = "
    ":sequencial_transportadora");

} // namespace erp::purchase_orders::sql::precos
