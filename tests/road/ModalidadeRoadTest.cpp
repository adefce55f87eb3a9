// The road of a title's payment-modality row as the buyer drives it: the order picked in the list, its
// advance's "Título" reopening the title, the row on Banco Real opened from the modality tab, its payment
// code changed from the list by the keyboard and saved. Widgets only (see Road.h).
#include <gtest/gtest.h>

#include "road/DemoSession.h"
#include "road/Road.h"
#include "road/RoadSteps.h"

namespace erp::test::road {
namespace {

TEST(ModalidadeRoad, LinhaDoBancoRealTrocaDeTributoEGrava) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    // The demo's Banco Real row (a GPS tribute), on the dollar title of an advance of a pending order.
    const ModalidadeDoTitulo modalidade = modalidadeDoBanco(demo, 356);
    ASSERT_GT(modalidade.titulo, 0);
    db::Binds t;
    t.set(QStringLiteral("T"), modalidade.titulo);

    Road r;
    abreModalidade(r, modalidade);
    r.check(QStringLiteral("Banco Real's tab with the tax sub-tab"), [](QWidget& w) {
        QWidget* aba = Road::find(w, QStringLiteral("TabReal"));
        QWidget* sub = Road::find(w, QStringLiteral("TabTributoReal"));
        return aba && aba->isVisible() && sub && sub->isVisible()
                   ? QString()
                   : QStringLiteral("the tax sub-tab is not shown");
    });
    r.expectText(QStringLiteral("lblExercicio"), QString::fromUtf8("Exercício (\"MMAAAA\")"));
    // The next item of the list, "Tributo - DARF Simples", by the keyboard: back from the amount to the list.
    r.clickOn(QStringLiteral("dbeValorReal")).key(Qt::Key_Backtab).key(Qt::Key_Down);
    r.expectText(QStringLiteral("lblExercicio"), QString::fromUtf8("Exercício (\"DDMMAAAA\")"));
    r.click(QStringLiteral("B_Grava"));
    // The row is saved with the title: leaving asks nothing.
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();
    EXPECT_EQ(
        demo.scalar(QStringLiteral("SELECT MODALIDADE_PAGAMENTO || '/' || DESCRICAO_MODALIDADE FROM"
                                   " TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :T"
                                   " AND CODIGO_BANCO_MODALIDADE = 356"),
                    t)
            .toString(),
        QString::fromUtf8("18/Tributo - DARF Simples"));
}

} // namespace
} // namespace erp::test::road
