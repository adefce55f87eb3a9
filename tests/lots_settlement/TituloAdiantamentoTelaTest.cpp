// "Gera Título" on the order detail's advances page: the advance becomes a payable title saved in the
// title detail, its key shows in the advances' grid, and the button then reopens that title.
#include <QToolButton>

#include "AdiantamentoFixture.h"
#include "lots_settlement/advances/TituloAdiantamento.h"
#include "payables/advance/GeradorTituloPagar.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "platform/ui/controls/DbEdit.h"

namespace erp::test {
namespace {

// Follows one advance of order 601 from no title to a linked one, through the same button on the
// detail's advances page. The first click generates a title and shows it for saving. The second
// finds the key stored on the advance and opens that title instead of making another. The page
// reaches the generator through a global pointer, which this fixture sets for the length of each
// test.
class TituloDoAdiantamento : public AdiantamentoFixture {
protected:
    // The generator is registered before any detail opens. Advance 700 is stored without a title
    // key, which is what makes the first click generate one.
    TituloDoAdiantamento() {
        lots_settlement::setGeradorTituloAdiantamento(&gerador);
        ordem(601);
        banco.exec("INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, "
                   "ID_ORDEM_COMPRA_GADO,"
                   " DATA_PAGAMENTO, VALOR, TIPO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPRESA_LOCAL) VALUES"
                   " (700, 601, 46010, 1200, 'COMPRA', 4, 1)");
    }
    // The pointer is cleared before `gerador` is destroyed, as a destructor's body runs before its
    // members go, so it never points to a dead object.
    ~TituloDoAdiantamento() override { lots_settlement::setGeradorTituloAdiantamento(nullptr); }
    payables::GeradorTituloPagar gerador;
};

TEST_F(TituloDoAdiantamento, GeraTituloSalvaVinculaEReabre) {
    noDetalhe(601, [&](TF_OrdemCompraDetalhe& d, lots_settlement::PaginasDetalhe& paginas) {
        ASSERT_TRUE(d.SpeedButton7->isEnabled());
        bool salvou = false;
        // The flag proves that the title dialog really came up. Without it, the checks inside the
        // step could be skipped unnoticed.
        ModalStep<TF_Titulo_Pagar_Detalhe> titulo([&](TF_Titulo_Pagar_Detalhe& t) {
            salvou = true;
            EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(),
                      "PRODUTOR ATIVO");
            t.B_Grava->click();
        });
        d.SpeedButton7->click();
        EXPECT_TRUE(salvou);
        const QVariant chave =
            banco.scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO"
                         " WHERE ID_ADIANTAMENTO_COMPRA_GADO = 700");
        // Without a key the remaining checks have nothing to look for, so the callback ends here.
        ASSERT_FALSE(chave.isNull());
        // The title takes its value from the advance, 1200, and its number from the order, 601.
        EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR",
                              QStringLiteral("SEQUENCIAL_TITULO_PAGAR = %1 AND ORIGEM = 'A' AND VALOR = 1200"
                                             " AND NUMERO_TITULO = '601'")
                                  .arg(chave.toInt())),
                  1);
        // The grid shows the key at once, on the same advance.
        db::Query& linhas = paginas.adiantamentos().Q_Adiantamento;
        EXPECT_EQ(linhas.FieldByName("ID_ADIANTAMENTO_COMPRA_GADO")->AsInteger(), 700);
        EXPECT_EQ(linhas.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), chave.toInt());
        bool reabriu = false;
        ModalStep<TF_Titulo_Pagar_Detalhe> altera([&](TF_Titulo_Pagar_Detalhe& t) {
            reabriu = true;
            EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(),
                      chave.toInt());
            // Leaves without saving: reopening alone must not change or add anything.
            t.B_Sair->click();
        });
        d.SpeedButton7->click();
        EXPECT_TRUE(reabriu);
        // Still one title in the whole table after two clicks, so the second didn't generate a
        // duplicate.
        EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR"), 1);
    });
}

} // namespace
} // namespace erp::test
