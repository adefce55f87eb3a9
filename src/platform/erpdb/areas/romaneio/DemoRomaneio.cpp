// Demo rows of the slaughter romaneio, after the lots: the typifications' codes and a condemning one, the
// qualities the weighing report ranks, halves numbered and some typified or qualified apart, weight
// discounts, the slaughter-register sequence of each carcass, sanitary slaughters, and the layout the
// installation prints: TORQA_ROMANEIO_LAYOUT and TORQA_ROMANEIO_SUBLAYOUT, read when the demo database is
// created, name the romaneio layout and the default layout's sub-layout (both empty by default).
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"

namespace erp::erpdb {

void generateDemoRomaneio(db::Session& s) {
    for (
        const char* sql : {
            "UPDATE TORQA_PEC.TIPIFICACAO_GADO SET SIGLA = DECODE(ID_TIPIFICACAO_GADO, 1, 'MI', 2, 'C', 3,"
            " 'F', 'N'), CONDENACAO = 0, GRAXARIA = 0",
            "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, "
            "PERCENTUAL_APROVEITAMENTO,"
            " DESCONTO, SIGLA, CONDENACAO, GRAXARIA) VALUES (11, 'TF', 50, 10, 'TF', 1, 0)",
            "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, "
            "PERCENTUAL_APROVEITAMENTO,"
            " DESCONTO, SIGLA, CONDENACAO, GRAXARIA) VALUES (12, 'CONSERVA', 40, 30, 'CS', 1, 1)",
            "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA VALUES (11, 'NORMAL')",
            "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA VALUES (12, 'REGULAR')",
            "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA VALUES (13, 'FRACO')",
            "UPDATE TORQA_PEC.ESPECIE_GADO SET PESAGEM_UNICA = 'D'",
            // The halves' tags follow the weighing; one carcass in seven is discounted, one in eleven
            // condemned, one in five has its B half typified apart.
            "UPDATE TORQA_PEC.CARCACA_PESAGEM SET CARCACA1 = MOD(ID_CARCACA_PESAGEM, 10000),"
            " CARCACA2 = MOD(ID_CARCACA_PESAGEM, 10000),"
            " PERCENTUAL_DESCONTO_PESO = DECODE(MOD(ID_CARCACA_PESAGEM, 7), 0, 2.5, 0),"
            " ID_QUALIDADE_CARCACA = 11 + MOD(ID_CARCACA_PESAGEM, 3)",
            "UPDATE TORQA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO = 11 WHERE MOD(ID_CARCACA_PESAGEM, 11) "
            "= 0",
            "UPDATE TORQA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO_B = 2 WHERE MOD(ID_CARCACA_PESAGEM, 5) "
            "= 0"
            " AND ID_TIPIFICACAO_GADO <> 2",
            // Every weighed lot has its register; the carcasses in weighing order.
            "INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, DATA)"
            " SELECT L.ID_LOTE_ABATE + 500000, L.ID_LOTE_ABATE, L.DATA FROM TORQA_PEC.LOTE_ABATE L"
            " WHERE EXISTS (SELECT 1 FROM TORQA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = "
            "L.ID_LOTE_ABATE)"
            " AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = "
            "L.ID_LOTE_ABATE)",
            "INSERT INTO TORQA_PEC.REGISTRO_ABATE_SEQUENCIA (ID_REGISTRO_ABATE_SEQUENCIA, ID_REGISTRO_ABATE,"
            " ID_CARCACA_PESAGEM, SEQUENCIA_ABATE) SELECT C.ID_CARCACA_PESAGEM, R.ID_REGISTRO_ABATE,"
            " C.ID_CARCACA_PESAGEM, (SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM C2"
            " WHERE C2.ID_LOTE_ABATE = C.ID_LOTE_ABATE AND C2.ID_CARCACA_PESAGEM <= C.ID_CARCACA_PESAGEM)"
            " FROM TORQA_PEC.CARCACA_PESAGEM C, TORQA_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = "
            "C.ID_LOTE_ABATE"
            " AND R.ID_REGISTRO_ABATE = (SELECT MIN(R2.ID_REGISTRO_ABATE) FROM TORQA_PEC.REGISTRO_ABATE R2"
            " WHERE R2.ID_LOTE_ABATE = C.ID_LOTE_ABATE)",
            // One sanitary slaughter on every third weighed lot.
            "INSERT INTO TORQA_PEC.ABATE_SANITARIO (ID_ABATE_SANITARIO, ID_LOTE_ABATE, ID_ESPECIE_GADO,"
            " ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, PESO_MEDIO) SELECT L.ID_LOTE_ABATE, L.ID_LOTE_ABATE,"
            " (SELECT MIN(C.ID_ESPECIE_GADO) FROM TORQA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE ="
            " L.ID_LOTE_ABATE), 1, 11, 231.5 FROM TORQA_PEC.LOTE_ABATE L WHERE MOD(L.ID_LOTE_ABATE, 3) = 0"
            " AND EXISTS (SELECT 1 FROM TORQA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE)",
        })
        s.execute(QString::fromUtf8(sql));
    db::Binds b;
    b.set(QStringLiteral("LAYOUT"), qEnvironmentVariable("TORQA_ROMANEIO_LAYOUT"));
    b.set(QStringLiteral("SUB"), qEnvironmentVariable("TORQA_ROMANEIO_SUBLAYOUT"));
    s.execute(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET LAYOUT_ROMANEIO_ORDEM_COMPRA = :LAYOUT,"
                             " LAYOUT_PESAGEM_CARCACA = :SUB"),
              b);
}

} // namespace erp::erpdb
