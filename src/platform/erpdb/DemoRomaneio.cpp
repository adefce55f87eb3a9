// Demo rows of the romaneio reports: a rendering typification with a condemned carcass and a sanitary
// slaughter on every weighed lot, so that the reports print every block on first run.
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"

namespace erp::erpdb {

void generateDemoRomaneio(db::Session& s) {
    for (const char* sql : {
             "UPDATE TORQA_PEC.TIPIFICACAO_GADO SET GRAXARIA = 0",
             "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, "
             "PERCENTUAL_APROVEITAMENTO, DESCONTO, GRAXARIA) VALUES (9, 'Graxaria', 0, 0, 1)",
             // The heaviest weighing of each lot condemned.
             "UPDATE TORQA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO = 9 WHERE ID_CARCACA_PESAGEM IN"
             " (SELECT MAX(ID_CARCACA_PESAGEM) FROM TORQA_PEC.CARCACA_PESAGEM GROUP BY ID_LOTE_ABATE"
             "  HAVING COUNT(*) > 3)",
             "INSERT INTO TORQA_PEC.ABATE_SANITARIO (ID_ABATE_SANITARIO, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
             " ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, PESO_MEDIO) SELECT MIN(C.ID_CARCACA_PESAGEM),"
             " C.ID_LOTE_ABATE, MIN(C.ID_ESPECIE_GADO), MIN(C.ID_TIPIFICACAO_GADO), 1, 210.5"
             " FROM TORQA_PEC.CARCACA_PESAGEM C GROUP BY C.ID_LOTE_ABATE HAVING COUNT(*) > 3",
         })
        s.execute(QString::fromUtf8(sql), {});
}

} // namespace erp::erpdb
