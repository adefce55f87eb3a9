// The order detail's item include and alter open the item dialog on the detail's item dataset: the item is
// written, read back into the grid and counted in the totals.
#include <QLabel>
#include <QToolButton>

#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/items/OrdemCompraItensRegras.h"
#include "purchase_orders/detail/items/U_OrdemCompraItens.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;

class OrdemCompraDetalheItens : public OrdemCompraFixture {
protected:
    QVariant gravado(const QString& sql) { return banco.scalar(sql); }
    const QDate hoje = QDate::currentDate();
};

TEST_F(OrdemCompraDetalheItens, IncluiEAlteraItemPeloDialogo) {
    insereOrdem(5, hoje, "PE");
    // What every item needs: a known breed and a weighing classification of its species. The breed's id
    // differs from its code, so the item is seen taking the id.
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.RACA (CODIGO_RACA, DESCRICAO, ID_RACA) VALUES (1, 'Nelore', 41)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, "
                              "CODIGO_EMPRESA, ID_ESPECIE_GADO) VALUES (1, 1, 2)"));
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        ModalStep<TF_OrdemCompraItens> inclui([&](TF_OrdemCompraItens& f) {
            EXPECT_EQ(f.Caption(), QStringLiteral("Itens da Compra de Gado"));
            EXPECT_EQ(f.LabelUnidade->text(), QStringLiteral("@"));
            f.MainTable->FieldByName(QStringLiteral("CODIGO_RACA"))->SetAsFloat(1);
            f.MainTable->FieldByName(QStringLiteral("Código"))->SetAsFloat(2);
            f.DBEdit1Exit();
            f.MainTable->FieldByName(QStringLiteral("Média de Peso"))->SetAsFloat(15);
            f.MainTable->FieldByName(QStringLiteral("Valor Arroba"))->SetAsFloat(300);
            // A fraction typed in the head count is refused, not cut to a whole number.
            f.MainTable->FieldByName(QStringLiteral("Quantidade"))->SetAsString(QStringLiteral("2,5"));
            f.B_Grava->click();
            EXPECT_EQ(dialogos->texts(), QStringList{purchase_orders::msg::QuantidadeInvalida});
            if (!f.isVisible()) return;
            f.MainTable->FieldByName(QStringLiteral("Quantidade"))->SetAsString(QStringLiteral("10"));
            f.B_Grava->click();
        });
        d.SpeedButton6->click();
        EXPECT_TRUE(inclui.ran());
        EXPECT_EQ(d.Q_Item_Ordem_Compra_Gado.RecordCount(), 1);
        EXPECT_EQ(d.LabelCabecas->text(), QStringLiteral("Cabeças: 10"));

        ModalStep<TF_OrdemCompraItens> altera([&](TF_OrdemCompraItens& f) {
            EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("Espécie do Gado"))->AsString(),
                      QStringLiteral("Vaca"));
            f.MainTable->FieldByName(QStringLiteral("Quantidade"))->SetAsFloat(14);
            f.B_Grava->click();
        });
        // The grid's popup item alters as the button does.
        d.Modifica1->trigger();
        EXPECT_TRUE(altera.ran());
        EXPECT_EQ(d.LabelCabecas->text(), QStringLiteral("Cabeças: 14"));
        EXPECT_EQ(
            gravado(QStringLiteral("SELECT OBSERVACAO FROM TORQA.LOG_TORQA WHERE FORM = 'F_OrdemCompraItens'"
                                   " AND ACTION = 'update'"))
                .toString(),
            QStringLiteral("Espécie: Vaca - Quantidade: 10 - Peso: 15 - Valor: 300"));
        // The order's totals were stored with the items: leaving has nothing left to save.
        EXPECT_EQ(
            gravado(QStringLiteral(
                        "SELECT CABECA FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 5"))
                .toInt(),
            14);
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gravado(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"
                                     " WHERE ID_ORDEM_COMPRA_GADO = 5 AND ID_ESPECIE_GADO = 2"
                                     " AND QUANTIDADE = 14 AND PESO_MEDIO = 15 AND VALOR_ARROBA = 300"
                                     " AND CODIGO_RACA = 1 AND ID_RACA = 41"))
                  .toInt(),
              1);
    EXPECT_EQ(
        gravado(QStringLiteral(
                    "SELECT VALOR_TOTAL FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 5"))
            .toDouble(),
        14 * 15 * 300.0);
}

} // namespace
} // namespace erp::test
