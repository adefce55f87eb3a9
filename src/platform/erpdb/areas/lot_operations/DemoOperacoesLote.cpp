// Demo rows of the operations on a lot: the price rows of the closed lots carry their invoice and
// price-list species and their orders the discounts negotiated for them, so they can be released (and the
// released ones undone); the slaughtered lots that are not closed have weighings without a band, to be
// reclassified; company 1 asks for the dead animals, with its two dead-animal typifications, and its first
// open lot has a pen's dead head and a weighing of an animal that died on the way.
#include "platform/db/Session.h"
#include "platform/erpdb/DemoData.h"

namespace erp::erpdb {

namespace {

// The orders of closed lots not released carry a negotiated discount for every band, typification and
// quality their prices hold, so that a company that controls discounts can release them.
void negociaDescontos(db::Session& s) {
    db::ResultSet chaves;
    s.execute(
        QStringLiteral(
            "SELECT DISTINCT O.CODIGO_EMPRESA, P.ID_CLASSIFICACAO_PESAGEM, P.ID_TIPIFICACAO_GADO,"
            " P.ID_QUALIDADE_CARCACA FROM TORQA_PEC.LOTE_ABATE_PRECO P, TORQA_PEC.LOTE_ABATE L,"
            " TORQA_PEC.ORDEM_COMPRA_GADO O WHERE L.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND"
            " O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND L.DATA_ENCERRAMENTO IS NOT NULL AND"
            " L.DATA_LIBERACAO_FAT IS NULL AND P.ID_TIPIFICACAO_GADO IS NOT NULL AND"
            " P.ID_QUALIDADE_CARCACA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.TABELA_DESCONTO T"
            " WHERE T.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND T.ID_CLASSIFICACAO_PESAGEM ="
            " P.ID_CLASSIFICACAO_PESAGEM AND T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO AND"
            " T.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA)"
            " ORDER BY 1, 2, 3, 4"),
        {}, &chaves);
    db::ResultSet ultimo;
    s.execute(QStringLiteral("SELECT NVL(MAX(ID_TABELA_DESCONTO), 0) FROM TORQA_PEC.TABELA_DESCONTO"), {},
              &ultimo);
    qlonglong id = ultimo.rows.front().front().toLongLong();
    for (const auto& c : chaves.rows) {
        db::Binds b;
        b.set(QStringLiteral("ID"), ++id);
        b.set(QStringLiteral("EMPRESA"), c.at(0));
        b.set(QStringLiteral("CLASSIFICACAO"), c.at(1));
        b.set(QStringLiteral("TIPIFICACAO"), c.at(2));
        b.set(QStringLiteral("QUALIDADE"), c.at(3));
        s.execute(QStringLiteral("INSERT INTO TORQA_PEC.TABELA_DESCONTO (ID_TABELA_DESCONTO, CODIGO_EMPRESA,"
                                 " ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA,"
                                 " PERCENTUAL_DESCONTO) VALUES (:ID, :EMPRESA, :CLASSIFICACAO, :TIPIFICACAO,"
                                 " :QUALIDADE, 1)"),
                  b);
    }
    s.execute(
        QStringLiteral(
            "INSERT INTO TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO (ID_OC_TABELA_DESCONTO, ID_ORDEM_COMPRA_GADO,"
            " ID_TABELA_DESCONTO, PERCENTUAL_DESCONTO, DATA_CRIACAO, USUARIO_CRIACAO)"
            " SELECT TORQA_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT.NEXTVAL, K.ID_ORDEM_COMPRA_GADO,"
            " K.ID_TABELA_DESCONTO, 1, K.DATA_COMPRA, 'COMPRADOR' FROM (SELECT DISTINCT "
            "O.ID_ORDEM_COMPRA_GADO,"
            " T.ID_TABELA_DESCONTO, O.DATA_COMPRA FROM TORQA_PEC.LOTE_ABATE_PRECO P, TORQA_PEC.LOTE_ABATE L,"
            " TORQA_PEC.ORDEM_COMPRA_GADO O, TORQA_PEC.TABELA_DESCONTO T WHERE L.ID_LOTE_ABATE ="
            " P.ID_LOTE_ABATE AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND L.DATA_ENCERRAMENTO IS"
            " NOT NULL AND L.DATA_LIBERACAO_FAT IS NULL AND T.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND"
            " T.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM AND T.ID_TIPIFICACAO_GADO ="
            " P.ID_TIPIFICACAO_GADO AND T.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA AND NOT EXISTS "
            "(SELECT"
            " 1 FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO X WHERE X.ID_ORDEM_COMPRA_GADO ="
            " O.ID_ORDEM_COMPRA_GADO AND X.ID_TABELA_DESCONTO = T.ID_TABELA_DESCONTO)) K"),
        {});
}

} // namespace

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
    negociaDescontos(s);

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
    // The lot's first weighing: the romaneio reports' demo condemns the last one of every lot.
    s.execute(QStringLiteral("UPDATE TORQA_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO = 21 WHERE"
                             " ID_CARCACA_PESAGEM = (SELECT MIN(ID_CARCACA_PESAGEM) FROM"
                             " TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :LOTE)"),
              b);
    s.execute(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE_MORTO = 1 WHERE"
                             " ID_LOTE_ABATE_CURRAL = (SELECT MIN(ID_LOTE_ABATE_CURRAL) FROM"
                             " TORQA_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :LOTE)"),
              b);
}

} // namespace erp::erpdb
