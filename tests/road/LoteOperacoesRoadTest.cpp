// The lot operations' road as the buyer drives it on the demo: a closed, priced lot released for invoicing
// and the release undone from the "Lotes Abate" page; then a slaughtered lot whose weighings lost their
// weight band opened in "Alterar Classificação", one weighing's quality picked from its cell's list and
// the whole lot confirmed. Widgets only (see Road.h); the database is read to check what was stored.
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/controls/DbGrid.h"
#include "road/DemoSession.h"
#include "road/Road.h"

namespace erp::test::road {
namespace {

// Lots of the list's four weeks around today, of company 1's carcass-weight orders without a settlement
// whose producer and adviser are active (the order saves before its lots are worked on).
const QString kLotesDaLista = QStringLiteral(
    " FROM TORQA_PEC.LOTE_ABATE L, TORQA_PEC.ORDEM_COMPRA_GADO C WHERE C.ID_ORDEM_COMPRA_GADO ="
    " L.ID_ORDEM_COMPRA_GADO AND C.CODIGO_EMPRESA = 1 AND C.TIPO_REGISTRO = 'C' AND NVL(C.PESO_MORTO, 0) = 1"
    " AND C.DATA_ABATE BETWEEN TRUNC(SYSDATE) - 14 AND TRUNC(SYSDATE) + 14 AND NOT EXISTS (SELECT 1 FROM"
    " TORQA_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) AND NOT EXISTS (SELECT 1 FROM"
    " TORQA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE IN (C.ID_ENTIDADE_PROPRIETARIO, C.ID_ENTIDADE_ACESSOR) AND"
    " NVL(E.ATIVA, 0) <> 1)");

struct Lote {
    double id = 0, ordem = 0;
    int linha = 0;    // its row in the page's lot grid
    int producao = 0; // its order's production line in the list's choice, counted from 0
};

Lote lote(DemoSession& demo, const QString& condicao) {
    Lote l;
    l.id = demo.scalar(QStringLiteral("SELECT MIN(L.ID_LOTE_ABATE)") + kLotesDaLista + condicao).toDouble();
    db::Binds b;
    b.set(QStringLiteral("L"), l.id);
    l.ordem = demo.scalar(QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO FROM TORQA_PEC.LOTE_ABATE WHERE"
                                         " ID_LOTE_ABATE = :L"),
                          b)
                  .toDouble();
    // The page lists an order's lots by sequence, then key.
    l.linha =
        demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.LOTE_ABATE X, TORQA_PEC.LOTE_ABATE L"
                                   " WHERE L.ID_LOTE_ABATE = :L AND X.ID_ORDEM_COMPRA_GADO ="
                                   " L.ID_ORDEM_COMPRA_GADO AND (X.SEQUENCIA < L.SEQUENCIA OR"
                                   " (X.SEQUENCIA = L.SEQUENCIA AND X.ID_LOTE_ABATE < L.ID_LOTE_ABATE))"),
                    b)
            .toInt();
    // The list offers company 1's lines by name.
    l.producao =
        demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PCP.LINHA_PRODUCAO X,"
                                   " TORQA_PCP.LINHA_PRODUCAO P, TORQA_PEC.LOTE_ABATE L,"
                                   " TORQA_PEC.ORDEM_COMPRA_GADO C WHERE L.ID_LOTE_ABATE = :L AND"
                                   " C.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND"
                                   " P.ID_LINHA_PRODUCAO = C.ID_LINHA_PRODUCAO AND X.CODIGO_EMPRESA = 1"
                                   " AND X.ATIVA = 1 AND X.TIPO_PROCESSO = 'M' AND (X.DESCRICAO <"
                                   " P.DESCRICAO OR (X.DESCRICAO = P.DESCRICAO AND"
                                   " X.ID_LINHA_PRODUCAO < P.ID_LINHA_PRODUCAO))"),
                    b)
            .toInt();
    return l;
}

// The order's production line picked in the list's choice (the list searches again), the order in the
// planner, its lots, the lot.
void abreLotes(Road& r, const Lote& l) {
    r.in(QStringLiteral("TF_OrdemCompra")).click(QStringLiteral("DBLookupComboBox1"));
    r.in(QString()).key(Qt::Key_Home); // in the list it opened
    for (int i = 0; i < l.producao; ++i)
        r.key(Qt::Key_Down);
    r.key(Qt::Key_Return);
    r.in(QStringLiteral("TF_OrdemCompra")).clickItem(QStringLiteral("DBPlanner2"), l.ordem);
    r.click(QStringLiteral("B_Altera"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"))
        .tab(QStringLiteral("Lotes Abate"))
        .tab(QStringLiteral("Acerto"));
    r.clickCell(QStringLiteral("cxGrid2"), l.linha, QStringLiteral("Lote"));
}

// Leaving the detail (the order was saved as its lots opened): the carcass rows' net weights agree with
// their weights, so nothing is offered to correct.
void sai(Road& r) {
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
}

TEST(LoteOperacoesRoad, LiberacaoDesfeitaEPesagensReclassificadas) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    // Closed at slaughter, its carcass prices complete, not released; an order under contract has its prices
    // released for the settlement (company 1 works with contracts).
    const Lote liberar = lote(
        demo, QStringLiteral(" AND (C.LIBERADO_PARA_ACERTO = 1 OR NVL(C.ID_CONTRATO_MP, 0) = 0) AND "
                             "L.DATA_ENCERRAMENTO IS NOT NULL AND"
                             " L.DATA_LIBERACAO_FAT IS NULL AND"
                             " EXISTS (SELECT 1 FROM TORQA_PEC.LOTE_ABATE_PRECO P WHERE P.ID_LOTE_ABATE ="
                             " L.ID_LOTE_ABATE AND P.TIPO_PESO = 'M' AND P.QUANTIDADE > 0)"));
    // Slaughtered, with weighings that lost their band; the order's settlement not released.
    const Lote reclassificar = lote(
        demo, QStringLiteral(" AND NVL(C.LIBERADO_PARA_ACERTO, 0) = 0 AND EXISTS (SELECT 1 FROM "
                             "TORQA_PEC.CARCACA_PESAGEM P WHERE"
                             " P.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND P.ID_CLASSIFICACAO_PESAGEM IS NULL)"));
    ASSERT_GT(liberar.id, 0);
    ASSERT_GT(reclassificar.id, 0);
    db::Binds b;
    b.set(QStringLiteral("L"), liberar.id);
    db::Binds rb;
    rb.set(QStringLiteral("L"), reclassificar.id);

    Road r;
    abreLotes(r, liberar);
    r.expectText(QStringLiteral("b_LiberaFaturamento"), QStringLiteral("Libera Faturamento"));
    r.click(QStringLiteral("b_LiberaFaturamento"));
    r.answer(QStringLiteral("Deseja liberar a ordem de compra para o faturamento?"), QStringLiteral("Sim"));
    r.expectText(QStringLiteral("b_LiberaFaturamento"), QStringLiteral("Desfaz Liberação"));
    QVariant liberada;
    r.note(QStringLiteral("the release stored"), [&] {
        liberada = demo.scalar(
            QStringLiteral("SELECT DATA_LIBERACAO_FAT FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L"),
            b);
    });
    r.click(QStringLiteral("b_LiberaFaturamento"));
    r.answer(QStringLiteral("Deseja desfazer a liberação da ordem de compra para o faturamento?"),
             QStringLiteral("Sim"));
    r.expectText(QStringLiteral("b_LiberaFaturamento"), QStringLiteral("Libera Faturamento"));
    sai(r);

    abreLotes(r, reclassificar);
    r.click(QStringLiteral("SpeedButton4"));
    r.in(QStringLiteral("TF_ReclassificacaoPesagens"));
    auto primeira = std::make_shared<double>(0);
    r.check(QStringLiteral("the lot's weighings in the grid"), [primeira](QWidget& w) {
        ui::DbGrid* g = Road::grid(w, QStringLiteral("CXG_Pesagens"));
        if (!g || g->dataModel()->rowCount() == 0) return QStringLiteral("no weighing shown");
        *primeira = g->dataModel()->valueAt(0, QStringLiteral("ID_CARCACA_PESAGEM")).toDouble();
        return QString();
    });
    // The first weighing's band-A quality, picked from its list.
    r.clickCell(QStringLiteral("CXG_Pesagens"), 0, QStringLiteral("Qualidade"));
    r.key(Qt::Key_F2).type(QStringLiteral("FRACO")).key(Qt::Key_Return);
    r.click(QStringLiteral("B_Confirma"));
    r.answer(QStringLiteral("Carcaças Abatidas atualizadas com Sucesso!"));
    r.click(QStringLiteral("B_Sair"));
    sai(r);
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();

    EXPECT_FALSE(liberada.isNull()) << "the release was not stored";
    EXPECT_TRUE(
        demo.scalar(QStringLiteral(
                        "SELECT DATA_LIBERACAO_FAT FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L"),
                    b)
            .isNull());
    // Every weighing of the lot rewritten, each in the band of its kilograms.
    EXPECT_EQ(
        demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE ="
                                   " :L AND (ID_CLASSIFICACAO_PESAGEM IS NULL OR NVL(MODIFICADO, 0) <> 1)"),
                    rb)
            .toInt(),
        0);
    EXPECT_EQ(
        demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM C,"
                                   " TORQA_PEC.CLASSIFICACAO_PESAGEM B WHERE C.ID_LOTE_ABATE = :L AND"
                                   " B.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM AND"
                                   " C.PESO1 + C.PESO2 BETWEEN B.PESO_INICIAL AND B.PESO_FINAL"),
                    rb)
            .toInt(),
        demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L"),
                    rb)
            .toInt());
    db::Binds pb;
    pb.set(QStringLiteral("P"), *primeira);
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT Q.DESCRICAO FROM TORQA_PEC.CARCACA_PESAGEM C,"
                                         " TORQA_PEC.QUALIDADE_CARCACA Q WHERE Q.ID_QUALIDADE_CARCACA ="
                                         " C.ID_QUALIDADE_CARCACA AND C.ID_CARCACA_PESAGEM = :P"),
                          pb)
                  .toString()
                  .toStdString(),
              "FRACO");
}

} // namespace
} // namespace erp::test::road
