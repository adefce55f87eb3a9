// Demo rows of the operations on a lot: the price rows of the closed lots carry their invoice and
// price-list species, so they can be released (and the released ones undone); the slaughtered lots that
// are not closed have weighings without a band, to be reclassified; company 1 asks for the dead animals,
// with its two dead-animal typifications, and its first open lot has a pen's dead head and a weighing of
// an animal that died on the way.
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"

namespace erp::erpdb {

void generateDemoOperacoesLote(db::Session& s) {
    for (const char* sql : {
             "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, "
             "PERCENTUAL_APROVEITAMENTO,"
             " DESCONTO, SIGLA, CONDENACAO, GRAXARIA) VALUES (21, 'Morto em viagem', 0, 0, 'MV', 0, 0)",
             "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, "
             "PERCENTUAL_APROVEITAMENTO,"
             " DESCONTO, SIGLA, CONDENACAO, GRAXARIA) VALUES (22, 'Morto em sequestro', 0, 0, 'MS', 0, 0)",
             "UPDATE TORQA_PEC.PARAMETROS SET TIPIFICACAO_MORTOS = 21, TIPIFICACAO_SEQUESTRO = 22,"
             " INFORMAR_ANIMAIS_MORTOS = DECODE(CODIGO_EMPRESA, 1, 1, 0), UTILIZA_DESCLASSIFICACAO_BANDA ="
             " DECODE(CODIGO_EMPRESA, 1, 1, 0)",
             "UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET ID_ESPECIE_GADO_NOTA = ID_ESPECIE_GADO, ESPECIE_PAUTA ="
             " ID_ESPECIE_GADO WHERE ID_LOTE_ABATE IN (SELECT ID_LOTE_ABATE FROM TORQA_PEC.LOTE_ABATE WHERE"
             " DATA_ENCERRAMENTO IS NOT NULL)",
             "UPDATE TORQA_PEC.CARCACA_PESAGEM SET ID_CLASSIFICACAO_PESAGEM = NULL WHERE"
             " MOD(ID_CARCACA_PESAGEM, 5) = 0 AND ID_LOTE_ABATE IN (SELECT ID_LOTE_ABATE FROM"
             " TORQA_PEC.LOTE_ABATE WHERE DATA_ENCERRAMENTO IS NULL)",
         })
        s.execute(QString::fromUtf8(sql), {});

    db::ResultSet rs;
    s.execute(QStringLiteral(
                  "SELECT MIN(L.ID_LOTE_ABATE) FROM TORQA_PEC.LOTE_ABATE L, TORQA_PEC.ORDEM_COMPRA_GADO O"
                  " WHERE O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = 1"
                  " AND L.DATA_ENCERRAMENTO IS NULL AND EXISTS (SELECT 1 FROM"
                  " TORQA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE)"),
              {}, &rs);
    if (rs.rows.empty() || rs.rows.front().front().isNull()) return;
    db::Binds b;
    b.set(QStringLiteral("LOTE"), rs.rows.front().front());
    s.execute(QStringLiteral("UPDATE TORQA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO = 21 WHERE"
                             " ID_CARCACA_PESAGEM = (SELECT MAX(ID_CARCACA_PESAGEM) FROM"
                             " TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :LOTE)"),
              b);
    s.execute(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE_MORTO = 1 WHERE"
                             " ID_LOTE_ABATE_CURRAL = (SELECT MIN(ID_LOTE_ABATE_CURRAL) FROM"
                             " TORQA_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :LOTE)"),
              b);
}

} // namespace erp::erpdb
