/*
 * Holds the SQL texts the order detail runs against Oracle: items, company parameters, employee
 * rights, slaughter lots, lookups, and the PL/SQL blocks run on opening and closing. Callers load
 * a text into a query and bind its parameters by name, but GerarRegistros and PesquisaPropriedade
 * carry a %1 to fill with arg, and two entity searches end in an open comparison. The order's bind
 * is not spelt alike everywhere: LoteAbate takes :ID_ORDEM_COMPRA and Situacao takes :ID. Quoted
 * aliases such as "Quantidade" are the field names the form reads, so an alias and its readers
 * must change together.
 */
#pragma once
// Statements of the order detail. Values are bound; the order is :ID_ORDEM_COMPRA_GADO throughout.
#include <QString>

namespace erp::purchase_orders::sql::detalhe {

// The quoted aliases return as bind names in ItemModifica and ItemInsere, so "Código" here feeds
// :"Código" there. A null SITUACAO reads as 'O' and shows 'Ok'; a code outside the DECODE list
// gets a null description. An item without a matching species drops out through the inner join,
// while one without a breed stays with a null DESCRICAO_RACA.
inline const QString Itens = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ E.ID_ESPECIE_GADO "Código", E.DESCRICAO "Espécie do Gado", I.QUANTIDADE "Quantidade",
       I.PESO_MEDIO "Média de Peso", I.VALOR_PAUTA "Valor Pauta", I.VALOR_ARROBA "Valor Arroba",
       I.ID_ITEM_ORDEM_COMPRA_GADO, I.ID_ORDEM_COMPRA_GADO, I.OBSERVACAO, I.FORMA_PAGAMENTO,
       NVL(I.SITUACAO, 'O') SITUACAO,
       DECODE(NVL(I.SITUACAO, 'O'), 'O', 'Ok', 'L', 'Liberado', 'A', 'Ag. Liberação', 'PO', 'Preço Ok',
              'DM', 'Preço Dentro da Margem', 'AM', 'Preço Acima da Margem') DESCRICAO_SITUACAO,
       I.ALIQUOTA_COMISSAO, I.JUSTIFICATIVA, I.CODIGO_RACA, I.ID_RACA,
       (SELECT R.DESCRICAO FROM TORQA_PEC.RACA R WHERE R.CODIGO_RACA = I.CODIGO_RACA) DESCRICAO_RACA
  FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I, TORQA_PEC.ESPECIE_GADO E
 WHERE I.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO
   AND I.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY I.ID_ITEM_ORDEM_COMPRA_GADO)SQL");
// The row is found by the key as it was read. Neither the key nor ID_ORDEM_COMPRA_GADO is set, so
// an update cannot move an item to another order. Bound from an Itens row, a SITUACAO that was
// null is stored as 'O'.
inline const QString ItemModifica = QStringLiteral(
    R"SQL(UPDATE /*PRG# 3362*/ TORQA_PEC.ITEM_ORDEM_COMPRA_GADO
   SET ID_ESPECIE_GADO = :"Código", QUANTIDADE = :"Quantidade", PESO_MEDIO = :"Média de Peso",
       VALOR_ARROBA = :"Valor Arroba", OBSERVACAO = :OBSERVACAO, FORMA_PAGAMENTO = :FORMA_PAGAMENTO,
       VALOR_PAUTA = :"Valor Pauta", SITUACAO = :SITUACAO, ALIQUOTA_COMISSAO = :ALIQUOTA_COMISSAO,
       JUSTIFICATIVA = :JUSTIFICATIVA, CODIGO_RACA = :CODIGO_RACA, ID_RACA = :ID_RACA
 WHERE ID_ITEM_ORDEM_COMPRA_GADO = :OLD_ID_ITEM_ORDEM_COMPRA_GADO)SQL");
// The item key and the order number are plain binds, so both need a value before the insert runs;
// the statement draws nothing from a sequence.
inline const QString ItemInsere = QStringLiteral(
    R"SQL(INSERT /*PRG# 3362*/ INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO
       (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA,
        OBSERVACAO, FORMA_PAGAMENTO, VALOR_PAUTA, SITUACAO, ALIQUOTA_COMISSAO, JUSTIFICATIVA,
        CODIGO_RACA, ID_RACA)
VALUES (:ID_ITEM_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO, :"Código", :"Quantidade", :"Média de Peso",
        :"Valor Arroba", :OBSERVACAO, :FORMA_PAGAMENTO, :"Valor Pauta", :SITUACAO, :ALIQUOTA_COMISSAO,
        :JUSTIFICATIVA, :CODIGO_RACA, :ID_RACA))SQL");
// Uses the same :OLD_ key as the update, so the stored row is hit even if the key field was
// changed in memory.
inline const QString ItemExclui = QStringLiteral(
    "DELETE /*PRG# 3362*/ FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ITEM_ORDEM_COMPRA_GADO = "
    ":OLD_ID_ITEM_ORDEM_COMPRA_GADO");

// One company's switches. The columns wrapped in NVL come back as 0 when unset; the others can
// still be null, so their readers have to cope with that.
inline const QString Parametros = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ CODIGO_EMPRESA, FILTRA_ORDEM_FECHADA, APROVACAO_ORDEM_COMPRA, UTILIZA_ALIQUOTA_DESCONTO,
       DESCRICAO_FUNRURAL, IMPRIME_INSS, FUNRURAL_PESSOA_FISICA, FUNRURAL_PESSOA_JURIDICA, BLOQ_NEGOCIACAO_OC_APROVADA,
       IMPRIME_DESPESAS_ACESSORIAS_OC, NVL(ATIVA_ALCADA_COMPRA, 0) ATIVA_ALCADA_COMPRA, FUNCAO,
       NVL(VALIDAR_ESPECIE_NEGOCIADA_OC, 0) VALIDAR_ESPECIE_NEGOCIADA_OC,
       NVL(UTILIZA_MOTIVO_RECLASSIFICACAO, 0) UTILIZA_MOTIVO_RECLASSIFICACAO,
       NVL(INFORMAR_ANIMAIS_MORTOS, 0) INFORMAR_ANIMAIS_MORTOS
  FROM TORQA_PEC.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)SQL");
// Looked up by database user name. A user without an employee record yields no row, so the form
// tests for an empty result before it reads the lot permission.
inline const QString Funcionario = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ PERMITE_ALTERAR_PRECOS_LOTE, CANCELAR_ORDEM_COMPRA_GADO, ALTERA_TAB_DESCONTO_GADO,
       PERMISSAO_ORDEM_COMPRA_GADO
  FROM TORQA_RH.FUNCIONARIO
 WHERE USERNAME = :USERNAME)SQL");
// Selecting from DUAL gives one row even when a code is unknown; the column for that code is then
// null. The form binds 6 for the adviser and 5 for the owner, using the parameter names exactly as
// spelt here.
inline const QString TipoEntidade = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ (SELECT ID_TIPO_ENTIDADE FROM TORQA_VEN.TIPO_ENTIDADE
                           WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ASSESSOR) "Assessor",
       (SELECT ID_TIPO_ENTIDADE FROM TORQA_VEN.TIPO_ENTIDADE
         WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_POPRIETARIO) "Proprietario"
  FROM DUAL)SQL");
// EXISTE_ACERTO counts the settlement links of a lot without looking at the settlement itself, so
// cancelled ones count too: two links give 2, and the form tests for at least 1. The ordering
// makes the first row the lowest lot id, which the form's checks on the first lot rely on.
inline const QString LoteAbate = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ L.ID_LOTE_ABATE, L.DATA_LIBERACAO_FAT, L.DATA "Data",
       (SELECT COUNT(*) FROM TORQA_PEC.ACERTO_LOTE AL WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE) EXISTE_ACERTO
  FROM TORQA_PEC.LOTE_ABATE L
 WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA
 ORDER BY L.ID_LOTE_ABATE)SQL");
// Returns the stored state as it is, possibly null; situacao_ordem_compra trims it and supplies
// the default.
inline const QString Situacao = QStringLiteral(
    "SELECT /*PRG# 3362*/ SITUACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID");
// The %1 becomes 1 when the detail opens and 0 when it closes. A package variable keeps its value
// for the database session, so a switch to 1 needs its matching switch to 0.
inline const QString GerarRegistros =
    QStringLiteral("Begin\nTORQA_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros ::= %1;\nEnd;");
// The property's distances to the company.
inline const QString RetornaKM = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/
       TORQA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(:ID_PROPRIEDADE_RURAL, :codigo_empresa, 'T') DISTANCIA_TERRA,
       TORQA_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(:ID_PROPRIEDADE_RURAL, :codigo_empresa, 'A') DISTANCIA_ASFALTO
  FROM DUAL)SQL");
// A closed, not cancelled settlement holding the slaughter lot.
inline const QString ConsultaAcerto = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ A.ENCERRADO
  FROM TORQA_PEC.ACERTO A, TORQA_PEC.ACERTO_LOTE AL
 WHERE AL.ID_ACERTO = A.ID_ACERTO
   AND AL.ID_LOTE_ABATE = :id_lote_abate
   AND A.ENCERRADO = 1
   AND NVL(A.CANCELADO, 0) = 0)SQL");
// The block commits by itself, which also makes permanent whatever else is pending in the same
// session. Run it after the order's own save has finished, not inside a transaction that may still
// roll back.
inline const QString GeraAprovacaoModificacao = QStringLiteral(
    "Begin\n   torqa_pec.pkg_ordem_compra_gado.gera_aprov_modificacao_oc(:id_ordem_compra_gado); "
    "commit;\nEnd;");
// Unlike the approval block above, this one issues no commit of its own.
inline const QString ReprocessaAlcada =
    QStringLiteral("Begin\n   torqa_pec.pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(:codigo_empresa, "
                   ":id_ordem_compra_gado);\nEnd;");

} // namespace erp::purchase_orders::sql::detalhe

namespace erp::purchase_orders::sql::detalhe {

// Turns the code a user types into the internal ID_ENTIDADE that the other statements join on.
inline const QString Entidade = QStringLiteral(
    "SELECT /*PRG# 3362*/ ID_ENTIDADE, CODIGO_ENTIDADE, NOME FROM TORQA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = "
    ":ENTIDADE");
// A returned row means the entity is registered under that type; the type ids are the ones
// TipoEntidade reads.
inline const QString Relacionamento = QStringLiteral(
    "SELECT /*PRG# 3362*/ * FROM TORQA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE AND "
    "ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE");
// The searches: the type id is a number the screen read itself.
inline const QString PesquisaAssessor = QStringLiteral(
    " Select /*PRG# 3362*/ distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ  from "
    "torqa_ven.v_entidade e, torqa_ven.relacionamento_entidade r  where e.id_entidade = r.id_entidade and "
    "r.id_tipo_entidade = ");
// Also joins the producer table, so an entity of the right type without a producer record is not
// offered. DISTINCT folds repeated relationship rows. The text stops after the equals sign, so the
// type id must be the very next thing appended: id 12 ends it as "= 12".
inline const QString PesquisaPecuarista = QStringLiteral(
    " Select /*PRG# 3362*/ distinct e.codigo_entidade \"Entidade\", e.nome \"Nome\", e.CPF_CNPJ  from "
    "torqa_ven.v_entidade e, torqa_ven.relacionamento_entidade r, torqa_pec.pecuarista p  where "
    "e.id_entidade = "
    "r.id_entidade and e.id_entidade = p.id_entidade and r.id_tipo_entidade = ");
// Filled with the owner's entity id. A property is hidden when a 'B' row stands at the latest date
// of its block history. With 'B' on day 1 and another type on day 5, the latest date holds no 'B',
// the count is 0 and the property is listed. Without history MAX is null, nothing matches and it
// is listed as well. If two rows share the latest date, one 'B' is enough to hide it.
inline const QString PesquisaPropriedade = QStringLiteral(
    " SELECT A.id_propriedade_rural \"Propriedade Rural\",         A.descricao \"Descrição\",         A.cep "
    "\"Cep\",         A.endereco||' '||A.numero \"Endereço\",         A.telefone \"Telefone\"    FROM "
    "torqa_pec.propriedade_rural A   WHERE A.id_entidade = %1"
    "   AND (SELECT COUNT(*) FROM TORQA_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H"
    "         WHERE H.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL AND H.TIPO = 'B'"
    "           AND H.DATA = (SELECT MAX(H2.DATA) FROM TORQA_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H2"
    "                          WHERE H2.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL)) = 0");
// The bind is a LIKE pattern, so the caller supplies the wildcards. Dismissed employees and those
// without a linked entity are left out.
inline const QString PesquisaComprador = QStringLiteral(
    "SELECT /*PRG #1754*/ E.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\" FROM TORQA_RH.FUNCIONARIO F, "
    "torqa_ven.v_entidade E WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND F.DATA_DEMISSAO IS NULL AND E.NOME LIKE "
    ":wordsearch");
// Null and unlisted codes both fall to 'Não Informado'. An entity without a producer record gives
// no row rather than that text.
inline const QString Previdencia = QStringLiteral(
    "SELECT /*PRG# 3362*/ DECODE(PREVIDENCIA,'I','Contribuinte Individual','S','Segurado Especial','Não "
    "Informado') PREVIDENCIA FROM TORQA_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE");
// The outer joins keep the property when its postal code or city is missing. DISTANCIA_TOTAL is
// null as soon as one part is null: 12 plus null is null, not 12.
inline const QString CidadePropriedade = QStringLiteral(
    " SELECT /*PRG# 3362*/ C.DESCRICAO \"Cidade\", P.DISTANCIA_ASFALTO, P.DISTANCIA_TERRA, P.NUMERO_CAR, "
    "P.LATITUDE, P.LONGITUDE, C.UF, (P.DISTANCIA_ASFALTO + P.DISTANCIA_TERRA) DISTANCIA_TOTAL, P.DESCRICAO"
    "   FROM TORQA_PEC.PROPRIEDADE_RURAL P, TORQA_FIN.CIDADE C, TORQA_FIN.CEP CP"
    "  WHERE P.CEP = CP.CEP (+) AND CP.CODIGO_CIDADE = C.ID_CIDADE (+) AND P.ID_PROPRIEDADE_RURAL = "
    ":ID_PROPRIEDADE_RURAL");
// The sales-contract links of the order with the contract's data and its currency's mask.
inline const QString ContratoVenda = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ OC.ID_ORDEM_COMPRA_GADO_CONTRATO, OC.ID_ORDEM_COMPRA_GADO, OC.ID_CONTRATO,
       C.DESCRICAO, C.DATA_CONTRATO, C.VALOR,
       DECODE(C.SITUACAO, 1, 'Ag. Liberação', 2, 'Em Produção', 3, 'Suspenso', 4, 'Concluído', NULL) SITUACAO,
       DECODE(C.TIPO, 'I', 'Consumo Interno', 'E', 'Exportação', NULL) TIPO,
       NVL(I.MASCARA, ',0.00') MASCARA_MOEDA, CL.NOME CLIENTE, R.NOME REPRESENTANTE
  FROM TORQA_PEC.ORDEM_COMPRA_GADO_CONTRATO OC, TORQA_VEN.CONTRATO_VENDA C, TORQA_FIN.INDICE I,
       TORQA_VEN.ENTIDADE CL, TORQA_VEN.ENTIDADE R
 WHERE C.ID_CONTRATO = OC.ID_CONTRATO
   AND I.CODIGO_INDICE(+) = C.CODIGO_INDICE
   AND CL.ID_ENTIDADE(+) = C.ID_ENTIDADE_CLIENTE
   AND R.ID_ENTIDADE(+) = C.ID_ENTIDADE_REPRESENTANTE
   AND OC.ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado
 ORDER BY OC.ID_CONTRATO)SQL");

// Has no dismissal filter, unlike PesquisaComprador, so the buyer of an old order still resolves
// after leaving the company.
inline const QString Funcionario1 = QStringLiteral(
    "SELECT /*PRG# 3362*/ NOME, ID_ENTIDADE FROM TORQA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO");

} // namespace erp::purchase_orders::sql::detalhe

namespace erp::purchase_orders::sql::detalhe {

// The lot-price rows of the order with what their net weight is worked out from; the closing compares and
// corrects them.
inline const QString PesosLotes = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ LP.ID_LOTE_ABATE_PRECO, L.ID_LOTE_ABATE, LP.PESO, LP.DESCONTO_PESO, LP.DESCONTO,
       LP.PESO_LIQUIDO, T.PERCENTUAL_APROVEITAMENTO, LP.TIPO_PESO
  FROM TORQA_PEC.LOTE_ABATE_PRECO LP, TORQA_PEC.LOTE_ABATE L, TORQA_PEC.TIPIFICACAO_GADO T
 WHERE LP.ID_LOTE_ABATE = L.ID_LOTE_ABATE
   AND LP.ID_TIPIFICACAO_GADO = T.ID_TIPIFICACAO_GADO (+)
   AND L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY L.ID_LOTE_ABATE, LP.ID_LOTE_ABATE_PRECO)SQL");
// Besides the net weight it copies the row's quantity into quantidade_acerto, so correcting a
// weight also overwrites the settlement quantity.
inline const QString AtualizaPeso = QStringLiteral(
    "UPDATE /*PRG# 3362*/ torqa_pec.lote_abate_preco SET peso_liquido = :PESO_LIQUIDO, quantidade_acerto = "
    "quantidade WHERE id_lote_abate_preco = :ID_LOTE_ABATE_PRECO");

} // namespace erp::purchase_orders::sql::detalhe

namespace erp::purchase_orders::sql::detalhe {

// A null ATIVO counts as active, so just the rows explicitly switched off disappear.
inline const QString Procedencias =
    QStringLiteral("SELECT /*PRG# 3362*/ SIGLA \"Sigla\", DESCRICAO \"Descrição\" FROM "
                   "TORQA_PEC.DESTINO_ABATE WHERE TIPO_DESTINO "
                   "= 'P' AND NVL(ATIVO,1) = 1");
// Applies the same filter as Procedencias, so a typed code is found just when the list would offer
// it; one switched off later gives no row.
inline const QString Procedencia = QStringLiteral(
    "SELECT /*PRG# 3362*/ SIGLA, DESCRICAO, RASTREADO, ID_DESTINO_ABATE, EXIGE_CONFERENCIA_ASSINATURA FROM "
    "TORQA_PEC.DESTINO_ABATE WHERE TIPO_DESTINO = 'P' AND NVL(ATIVO,1) = 1 AND SIGLA = :SIGLA");
// Here a null ATIVA does not count as active, in contrast to the origins above. No entity type is
// asked for.
inline const QString EntidadesAtivas =
    QStringLiteral("SELECT /*PRG# 3362*/ CODIGO_ENTIDADE \"Entidade\", NOME \"Nome\", CNPJ_CPF CPF_CNPJ FROM "
                   "TORQA_VEN.ENTIDADE "
                   "WHERE ATIVA = 1");
// Newest card first, with the higher id winning when two were added at the same moment, so the
// first row is the latest. DATA_VIGENCIA is returned but not filtered on; judging the validity is
// left to the reader.
inline const QString PecuaristaCartaoAssinatura = QStringLiteral(
    R"SQL(SELECT /*PRG# 3362*/ A.DATA_VIGENCIA, A.CARTAO_ASSINATURA_NOME, A.CARTAO_ASSINATURA_ARQUIVO, A.ID_PECUARISTA,
       P.ID_ENTIDADE
  FROM TORQA_PEC.PECUARISTA_ASSINATURA A, TORQA_PEC.PECUARISTA P
 WHERE A.ID_PECUARISTA = P.ID_PECUARISTA
   AND P.ID_ENTIDADE = :id_entidade_proprietario
 ORDER BY A.DATA_INCLUSAO DESC, A.ID_PECUARISTA_ASSINATURA DESC)SQL");

} // namespace erp::purchase_orders::sql::detalhe

namespace erp::purchase_orders::sql::detalhe {

// The constant 1 carries no data; the form merely asks whether a row exists. ENCERRADO is not
// tested, so a settlement still open counts too.
inline const QString AcertoAtivo = QStringLiteral(
    " select /*PRG# 3362*/ 1 from torqa_pec.acerto  where id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO   and "
    "cancelado = 0");

} // namespace erp::purchase_orders::sql::detalhe

namespace erp::purchase_orders::sql::detalhe {

// The defaults 'R' and 0 replace null columns of an existing producer; an entity without a
// producer record still gives no row.
inline const QString FunruralPecuarista = QStringLiteral(
    "SELECT /*PRG# 3362*/ DESTACA_FUNRURAL, TIPO_PESSOA, NVL(INCIDENCIA_FUNRURAL,'R') INCIDENCIA_FUNRURAL, "
    "NVL(ALIQUOTA_FUNRURAL,0) ALIQUOTA_FUNRURAL FROM torqa_pec.pecuarista p WHERE ID_ENTIDADE = "
    ":ID_ENTIDADE");

} // namespace erp::purchase_orders::sql::detalhe

namespace erp::purchase_orders::sql::detalhe {

// The slaughter weight and heads of the carcass weighings of all lots of the order.
inline const QString PesagensOrdem = QStringLiteral(
    "SELECT /*PRG# 3362*/ NVL(SUM(C.PESO1 + NVL(C.PESO2,0)),0) PESO_ABATE, COUNT(*) CABECAS FROM "
    "torqa_pec.carcaca_pesagem C, torqa_pec.lote_abate L WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND "
    "L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");

} // namespace erp::purchase_orders::sql::detalhe
