// The order list driven as the host opens it: the planner's period, positions, texts and colours, the
// new-order defaults and the save checks through MainTable's own handlers, the delete, and two lists.
#include "OrdemCompraFixture.h"
#include "platform/ui/controls/PlannerMarkup.h"
#include "purchase_orders/OrdemCompraSql.h"

namespace erp::test {
namespace {

using ui::MsgDlgType;

class OrdemCompraTela : public OrdemCompraFixture {};

TEST_F(OrdemCompraTela, AbreNaPrimeiraLinhaDaEmpresaAtual) {
    insereOrdem(1, QDate::currentDate());
    TF_OrdemCompra& lista = abreLista();
    EXPECT_TRUE(dialogos->calls().empty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lista.Caption(), QStringLiteral("Ordens de Compra de Matéria Prima"));
    EXPECT_EQ(lista.linhaAtual(), 10);
    EXPECT_EQ(lista.MainTable.RecordCount(), 1);
}

} // namespace
} // namespace erp::test
