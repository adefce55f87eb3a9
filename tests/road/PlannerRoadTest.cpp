// The order list's planner as the buyer uses it: an item clicked, then "Altera", opens that item's order;
// one after another, across the period and down a crowded day, each time back from the last one's detail.
// Widgets only (see Road.h).
#include <gtest/gtest.h>

#include "road/DemoSession.h"
#include "road/Road.h"

namespace erp::test::road {
namespace {

TEST(PlannerRoad, OItemClicadoEOQueAlteraAbre) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    const QString daLinha = QStringLiteral(
        " FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 1 AND"
        " ID_LINHA_PRODUCAO = 1 AND TIPO_REGISTRO = 'C' AND DATA_ABATE BETWEEN TRUNC(SYSDATE) - 14"
        " AND TRUNC(SYSDATE) + 14");
    // The first and the last order of the period, and the last of a crowded day (below the planner's fold).
    const double primeira =
        demo.scalar(QStringLiteral("SELECT MIN(ID_ORDEM_COMPRA_GADO)") + daLinha).toDouble();
    const double ultima =
        demo.scalar(QStringLiteral("SELECT MAX(ID_ORDEM_COMPRA_GADO)") + daLinha).toDouble();
    const double fundo =
        demo.scalar(QStringLiteral("SELECT MAX(ID_ORDEM_COMPRA_GADO)") + daLinha +
                    QStringLiteral(" AND TRUNC(DATA_ABATE) IN (SELECT TRUNC(DATA_ABATE)") + daLinha +
                    QStringLiteral(" GROUP BY TRUNC(DATA_ABATE) HAVING COUNT(*) >= 6)"))
            .toDouble();
    ASSERT_GT(primeira, 0);
    ASSERT_LT(primeira, ultima);
    ASSERT_GT(fundo, 0);

    Road r;
    for (const double ordem : {ultima, primeira, fundo, ultima}) {
        r.in(QStringLiteral("TF_OrdemCompra")).clickItem(QStringLiteral("DBPlanner2"), ordem);
        r.click(QStringLiteral("B_Altera"));
        r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
        r.expectText(QStringLiteral("DBText5"), QString::number(qint64(ordem)));
        r.click(QStringLiteral("B_Sair"));
    }
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();
}

} // namespace
} // namespace erp::test::road
