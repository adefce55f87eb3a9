// The lot operations on the order detail's "Lotes Abate" page, through its buttons: the release acts on the
// lot the page's grid shows, checks the price rows the grid shows, locks the price grid left open for
// editing and shows the released lot; its undo gives the page back.
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "AdiantamentoFixture.h"
#include "lots_settlement/lot_operations/LiberacaoFaturamento.h"
#include "lots_settlement/lot_operations/U_ReclassificacaoPesagens.h"
#include "lots_settlement/lots/PaginaLotes.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/dialogs/U_LoginOrdemCompra.h"

namespace erp::test {
namespace {

using namespace erp::lots_settlement;
using Detalhe = TF_OrdemCompraDetalhe;
using ui::DbGrid;
using ui::DialogResult;

// Drives the lots page of order 700 by clicking its buttons, then compares what the database
// stores with what the grids show. The fixture stores the order and its lots, noDetalhe runs each
// test's steps on the detail window, and the texts and errors gathered meanwhile are checked
// afterwards. Answers to questions and handlers for modal dialogs must be in place before the
// click that needs them, since that click does not return until the dialog is dealt with.
const QString kLibera = QStringLiteral("Deseja liberar a ordem de compra para o faturamento?");
// Both questions are compared word for word, so a new wording on the screen has to be copied here.
const QString kDesfaz = QStringLiteral("Deseja desfazer a liberação da ordem de compra para o faturamento?");

// Lot 800 is the one released and undone, lot 801 the one a test tries to close; the tests rely on
// 800 being the first grid row and 801 the second.
class OperacoesLoteDetalhe : public AdiantamentoFixture {
protected:
    OperacoesLoteDetalhe() {
        // The species columns of the price row all hold 1, so the release finds nothing to object
        // to; a test that wants a refusal changes just one of them.
        for (const char* sql : {
                 "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
                 "PERMITE_ALTERAR_PRECOS_LOTE, PERMISSAO_ORDEM_COMPRA_GADO) VALUES (7, 'Comprador', 'TESTE', "
                 "1, 1)",
                 "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                 " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, TIPO_DESCONTO, PERCENTUAL_DESCONTO)"
                 " VALUES (91, 1, 1, 'Boi', 0, 600, 'P', 0)",
                 "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO) VALUES "
                 "(91, 'Macho', 0)",
                 "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (91, "
                 "'Padrão')",
                 // Lot 800 closed at slaughter with one complete price row; lot 801 still in the pens.
                 "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                 "SEQUENCIA, DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO) VALUES (800, 700, 7, 1, 46000, "
                 "'TESTE')",
                 "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                 "SEQUENCIA) VALUES (801, 700, 8, 2)",
                 "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
                 " ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, "
                 "TIPO_PESO, QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, DESCONTO_PESO, PESO_LIQUIDO,"
                 " VALOR_UNITARIO_ORIGINAL, VALOR_UNITARIO, VALOR_DESCONTO_FUNRURAL, ID_ESPECIE_GADO_NOTA,"
                 " ESPECIE_PAUTA) VALUES (8000, 800, 91, 1, 91, 91, 'M', 3, 3, 900, 0, 0, 900, 300, 300, 0,"
                 " 1, 1)",
             })
            banco.exec(QString::fromUtf8(sql));
        // PESO_MORTO 1 goes with the 'M' weight type of lot 800's price row.
        insereOrdem(ordemDeHoje(700, QStringLiteral("FE")).com(QStringLiteral("PESO_MORTO"), 1));
    }

    // Reads the stored release date of lot 800 past the screen; null means not released.
    QVariant liberacao() {
        return banco.scalar(
            QStringLiteral("SELECT DATA_LIBERACAO_FAT FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 800"));
    }
    // Asks the model about the first row without opening an editor. An invalid index has no flags
    // and so counts as locked, which is why a test should see true before it relies on false.
    static bool editavel(DbGrid* g, const char* campo) {
        const QModelIndex i = g->dataModel()->index(0, g->columnIndex(QString::fromUtf8(campo)));
        return i.flags() & Qt::ItemIsEditable;
    }
    // What the lot grid shows of its current lot.
    static QVariant loteNaGrade(Detalhe& d, const char* campo) {
        // Takes the value from the grid's model, so a grid that was not refreshed after a save
        // gives itself away against the database.
        DbGrid* g = d.cxGrid2;
        return g->dataModel()->valueAt(g->dataModel()->currentRow(), QString::fromUtf8(campo));
    }
};

TEST_F(OperacoesLoteDetalhe, ReleaseLocksThePricesLeftOpenAndShowsTheReleasedLotUndoGivesThemBack) {
    // A failed ASSERT leaves only this lambda; the checks after noDetalhe still run.
    noDetalhe(700, [&](Detalhe& d, PaginasDetalhe&) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        DbGrid* precos = d.cxGrid1;
        // No row is clicked: the page has to open on lot 800, the lot the release will act on.
        ASSERT_EQ(loteNaGrade(d, "ID_LOTE_ABATE").toInt(), 800);
        ASSERT_TRUE(d.b_LiberaFaturamento->isEnabled());
        // One button serves both directions, and its hint tells which comes next:
        // acaoLiberacao(true) is the release, acaoLiberacao(false) the undo.
        EXPECT_EQ(d.b_LiberaFaturamento->toolTip(), acaoLiberacao(true).dica);

        // Has to exist before the click on SpeedButton1, which opens the login.
        ModalStep<TF_LoginOrdemCompra> login([](TF_LoginOrdemCompra& f) {
            QTest::keyClicks(f.Edit2, QStringLiteral("segredo"));
            f.B_Ok->click();
        });
        d.SpeedButton1->click();
        ASSERT_TRUE(login.ran());
        // Shows the prices really were open, so the locked state found after the release is a
        // change.
        ASSERT_TRUE(editavel(precos, "VALOR_UNITARIO"));

        // The order in edit is saved first and stays open in edit.
        d.MainTable->Edit();
        dialogos->answer(DialogResult::Yes);
        d.b_LiberaFaturamento->click();
        EXPECT_FALSE(liberacao().isNull());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.MainTable->State(), db::DataSetState::Edit);
        EXPECT_FALSE(loteNaGrade(d, "DATA_LIBERACAO_FAT").isNull()) << "the grid shows the stored lot";
        // Showing the stored lot must not move the grid to another row, or the undo below would
        // act on the wrong lot.
        EXPECT_EQ(loteNaGrade(d, "ID_LOTE_ABATE").toInt(), 800);
        EXPECT_FALSE(editavel(precos, "VALOR_UNITARIO"));
        // Editing and focus are separate settings of the column, and the release has to take away
        // both.
        EXPECT_FALSE(precos->isColumnFocusable(precos->columnIndex(QStringLiteral("VALOR_UNITARIO"))));
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
        EXPECT_EQ(d.b_LiberaFaturamento->toolTip(), acaoLiberacao(false).dica);

        // The same button now asks the undo question, so it needs an answer of its own.
        dialogos->answer(DialogResult::Yes);
        d.b_LiberaFaturamento->click();
        EXPECT_TRUE(liberacao().isNull());
        EXPECT_TRUE(loteNaGrade(d, "DATA_LIBERACAO_FAT").isNull());
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        EXPECT_EQ(d.b_LiberaFaturamento->toolTip(), acaoLiberacao(true).dica);
    });
    // The whole list is compared: saving the open order or closing the window must not bring up a
    // further message.
    EXPECT_EQ(dialogos->texts(), (QStringList{kLibera, kDesfaz}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// The row pass reads the price rows the page's grid shows: one whose price-list species is not the
// slaughtered one stops the release.
TEST_F(OperacoesLoteDetalhe, TheRowPassReadsThePricesTheGridShows) {
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (92,"
                              " 'Vaca')"));
    // The row now has slaughtered species 1 against price-list species 92, the mismatch the
    // release must refuse.
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE_PRECO SET ESPECIE_PAUTA = 92 WHERE ID_LOTE_ABATE = 800"));
    noDetalhe(700, [&](Detalhe& d, PaginasDetalhe&) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        // With no row in the grid there would be no mismatch to find.
        ASSERT_EQ(d.cxGrid1->dataModel()->rowCount(), 1);
        dialogos->answer(DialogResult::Yes);
        d.b_LiberaFaturamento->click();
        EXPECT_TRUE(liberacao().isNull());
        EXPECT_EQ(d.b_LiberaFaturamento->toolTip(), acaoLiberacao(true).dica);
    });
    // The order shows that the rows are checked only after the user says yes.
    EXPECT_EQ(dialogos->texts(),
              (QStringList{kLibera, QStringLiteral("Existe Espécie Pauta diferente da Espécie Abatida.\r"
                                                   "Processo Interrompido")}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// "Encerrar Lote" from "Alterar Classificação" on the detail: the company asks for the dead animals, so their
// dialog comes first; left without saving, the lot stays open.
TEST_F(OperacoesLoteDetalhe, ClosingALotAsksForTheDeadAnimalsWhenTheCompanyDoes) {
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET INFORMAR_ANIMAIS_MORTOS = 1, TIPIFICACAO_MORTOS ="
                       " 91, TIPIFICACAO_SEQUESTRO = 91 WHERE CODIGO_EMPRESA = 1"));
    // Gives lot 801 a carcass to close with. Its weights, 120 each or 240 together, lie within the
    // 0 to 600 of classification 91.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1,"
                       " PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO,"
                       " ID_QUALIDADE_CARCACA) VALUES (1, 801, 120, 120, 1, 91, 91, 91)"));
    bool perguntou = false;
    noDetalhe(700, [&](Detalhe& d, PaginasDetalhe&) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        DbGrid* lotes = d.cxGrid2;
        // Selects the second row, as the reclassification opens for the current lot. The click
        // goes to the viewport because visualRect gives viewport coordinates.
        QTest::mouseClick(lotes->viewport(), Qt::LeftButton, {},
                          lotes->visualRect(lotes->dataModel()->index(1, 1)).center());
        ASSERT_EQ(lotes->dataModel()->valueAt(1, QStringLiteral("ID_LOTE_ABATE")).toInt(), 801);
        // This dialog opens from inside the reclassification dialog, so its handler must already
        // be waiting when btnEncerrarLote is clicked.
        ModalStep<TF_LoteAbateQuantidadeMortos> mortos([&](TF_LoteAbateQuantidadeMortos& m) {
            perguntou = true;
            m.B_Sair->click();
        });
        ModalStep<TF_ReclassificacaoPesagens> reclassificacao([&](TF_ReclassificacaoPesagens& r) {
            dialogos->answer(DialogResult::Yes);
            r.btnEncerrarLote->click();
            // Leaves the dialog if the abandoned closing kept it open; otherwise the click on
            // SpeedButton4 would never return.
            if (r.isVisible()) r.B_Sair->click();
        });
        d.SpeedButton4->click();
        EXPECT_TRUE(reclassificacao.ran());
    });
    // Without this, the null closing date below could just mean that the button did nothing.
    EXPECT_TRUE(perguntou);
    EXPECT_TRUE(banco
                    .scalar(QStringLiteral(
                        "SELECT DATA_ENCERRAMENTO FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 801"))
                    .isNull());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

} // namespace
} // namespace erp::test
